// Reference-counted dynamic array with an element type code and an optional destroy
// function (the framework's ArrayPtr1).
//
// Copies share one block. Shrinking only lowers the size. Growing an array made without
// a destroy function throws ZOVSystemException_22 with code 2000000630.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "ZOV/ZOVException.h"

namespace ZOV::DynamicArray {

inline constexpr int32_t kResizeRefused = 2000000630;
inline constexpr const char* kResizeRefusedText =
    "DynamicArrays cannot be resized to be larger unless they were created with a "
    "DestroyFunction";

// Releases `count` elements starting at `data`; its presence allows an array to grow.
using DestroyFunction = void (*)(void* data, std::size_t count);

template <class T>
class ArrayPtr1 {
public:
    // An empty handle: no block, size 0.
    ArrayPtr1() = default;

    static ArrayPtr1 create(std::size_t size, int32_t typeCode = 0,
                            DestroyFunction destroy = nullptr) {
        ArrayPtr1 a;
        a.block_ = std::make_shared<Block>();
        a.block_->data = std::vector<T>(size);
        a.block_->typeCode = typeCode;
        a.block_->destroy = destroy;
        return a;
    }
    static ArrayPtr1 fromValues(const std::vector<T>& values, int32_t typeCode = 0,
                                DestroyFunction destroy = nullptr) {
        ArrayPtr1 a = create(values.size(), typeCode, destroy);
        a.block_->data = values;
        return a;
    }

    bool isNull() const { return block_ == nullptr; }
    std::size_t size() const { return block_ ? block_->data.size() : 0; }
    int32_t typeCode() const { return block_ ? block_->typeCode : 0; }
    bool hasDestroyFunction() const { return block_ && block_->destroy != nullptr; }

    T& operator[](std::size_t i) { return block_->data[i]; }
    const T& operator[](std::size_t i) const { return block_->data[i]; }
    T* data() { return block_ ? block_->data.data() : nullptr; }
    const T* data() const { return block_ ? block_->data.data() : nullptr; }
    std::vector<T> values() const { return block_ ? block_->data : std::vector<T>(); }

    // New size n: n at or below the size lowers it; above it needs a destroy function.
    void resize(std::size_t n) {
        if (n <= size()) {
            if (block_) block_->data.resize(n);
            return;
        }
        if (!hasDestroyFunction()) throw ZOVSystemException_22(kResizeRefused, kResizeRefusedText);
        block_->data.resize(n);
    }

    // A deep copy with its own block.
    ArrayPtr1 clone() const {
        if (!block_) return ArrayPtr1();
        ArrayPtr1 a;
        a.block_ = std::make_shared<Block>(*block_);
        return a;
    }
    long shareCount() const { return block_.use_count(); }

private:
    struct Block {
        std::vector<T> data;
        int32_t typeCode = 0;
        DestroyFunction destroy = nullptr;
    };
    std::shared_ptr<Block> block_;
};

// A destroy function for arrays whose elements need nothing beyond their own destructors.
inline void destroyTrivially(void*, std::size_t) {}

}  // namespace ZOV::DynamicArray

// Reference-counted, copy-on-write sequence: the list type of every interface.
//
// Copies of a sequence share one block; a change made through a handle whose block is
// shared first gives that handle a private copy, so other holders never see it.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "ZOV/ZOVUUID.h"

namespace ZOV {

template <class T>
class ZOVSequence {
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;

    ZOVSequence() : block_(std::make_shared<std::vector<T>>()) {}
    ZOVSequence(std::initializer_list<T> items)
        : block_(std::make_shared<std::vector<T>>(items)) {}
    explicit ZOVSequence(std::vector<T> items)
        : block_(std::make_shared<std::vector<T>>(std::move(items))) {}

    std::size_t size() const { return block_->size(); }
    bool empty() const { return block_->empty(); }
    const T& operator[](std::size_t i) const { return (*block_)[i]; }
    const T& at(std::size_t i) const { return block_->at(i); }
    const_iterator begin() const { return block_->cbegin(); }
    const_iterator end() const { return block_->cend(); }
    const std::vector<T>& items() const { return *block_; }

    // True while another handle holds the same block.
    bool isShared() const { return block_.use_count() > 1; }
    long shareCount() const { return block_.use_count(); }
    // Gives this handle a private copy of a shared block.
    void makeUnique() {
        if (isShared()) block_ = std::make_shared<std::vector<T>>(*block_);
    }

    // Writable element (makes the block private first).
    T& mutableAt(std::size_t i) {
        makeUnique();
        return block_->at(i);
    }
    void set(std::size_t i, T value) { mutableAt(i) = std::move(value); }
    void append(T value) {
        makeUnique();
        block_->push_back(std::move(value));
    }
    // Appends the items of [first, last) (makes the block private first).
    template <class It>
    void appendRange(It first, It last) {
        makeUnique();
        block_->insert(block_->end(), first, last);
    }
    // Room for n entries without further allocation (makes the block private first).
    void reserve(std::size_t n) {
        makeUnique();
        block_->reserve(n);
    }
    // Entries beyond n are destroyed; missing ones are added default-constructed.
    void resize(std::size_t n) {
        makeUnique();
        block_->resize(n);
    }
    // Empties the sequence. A private block destroys its elements and releases its
    // storage; a shared block is left to its other holders and this handle gets a
    // fresh empty block.
    void clear() {
        if (isShared()) {
            block_ = std::make_shared<std::vector<T>>();
        } else {
            std::vector<T>().swap(*block_);
        }
    }

    friend bool operator==(const ZOVSequence& a, const ZOVSequence& b) {
        return *a.block_ == *b.block_;
    }

private:
    std::shared_ptr<std::vector<T>> block_;
};

using ZOVUUIDSequence = ZOVSequence<ZOVUUID>;

}  // namespace ZOV

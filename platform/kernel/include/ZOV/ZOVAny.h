// ZOVAny_22_9: a value of any type that crosses a generic interface (attribute values,
// query values).
#pragma once

#include <unicode/unistr.h>

#include <cstdint>
#include <variant>

#include "ZOV/DynamicArray.h"
#include "ZOV/Units.h"
#include "ZOV/ZOVIService.h"

namespace ZOV {

class ZOVAny_22_9 {
public:
    using Value = std::variant<std::monostate, bool, int32_t, uint32_t, int64_t, uint64_t, double,
                               icu::UnicodeString, Util::Units::FloatValue,
                               Util::Units::FloatValuePair, Util::Units::FloatValDynamicArray,
                               DynamicArray::ArrayPtr1<uint32_t>, ZOVIService>;

    ZOVAny_22_9() = default;
    template <class T, class = std::enable_if_t<std::is_constructible_v<Value, T&&> &&
                                                !std::is_same_v<std::decay_t<T>, ZOVAny_22_9>>>
    ZOVAny_22_9(T&& value) : value_(std::forward<T>(value)) {}  // NOLINT: any value converts

    bool isEmpty() const { return std::holds_alternative<std::monostate>(value_); }
    template <class T>
    bool holds() const {
        return std::holds_alternative<T>(value_);
    }
    // The value as T, or null when it holds another type.
    template <class T>
    const T* get() const {
        return std::get_if<T>(&value_);
    }
    const Value& value() const { return value_; }

private:
    Value value_;
};

}  // namespace ZOV

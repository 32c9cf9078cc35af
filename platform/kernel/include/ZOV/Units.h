// Dimensioned values: a 32-bit unit word followed by a double.
#pragma once

#include <array>
#include <cstdint>

#include "ZOV/DynamicArray.h"

namespace ZOV::Util::Units {

struct FloatValue {
    uint32_t unit = 0;
    double value = 0.0;
    friend constexpr bool operator==(const FloatValue&, const FloatValue&) = default;
};

// A fixed pair of values (locations: first and second coordinate).
using FloatValuePair = std::array<FloatValue, 2>;

using FloatValDynamicArray = ZOV::DynamicArray::ArrayPtr1<FloatValue>;

}  // namespace ZOV::Util::Units

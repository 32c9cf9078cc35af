// The framework's units interface: conversion of raw numbers into dimensioned values.
//
// One call converts one value. Quantity codes name what a number measures:
//
//   code  quantity                      length power  angle
//      0  dimensionless                 0             -
//      1  length                        1             -
//    171  area                          2             -
//    326  area moment of inertia        4             -
//    336  torsion constant              4             -
//     61  angle in radians              0             radian
//     62  angle in degrees              0             degree
//
// Unit-system codes name the system a number is expressed in:
//
//   code  system
//      1  the model's unit system (switchable, SI-millimetre at first)
//      2  SI-metre      (length unit 1 m = 1000 mm)
//      3  SI-millimetre (length unit 1 mm): the system of raw section values
//      4  inch          (length unit 1 in = 25.4 mm exactly)
//
// convertValue(value, fromQuantity, toQuantity, fromSystem, toSystem, out): `value`, a
// `fromQuantity` in `fromSystem`, becomes `out`, a `toQuantity` in `toSystem`: lengths
// scale by (from length unit / to length unit) to the power of the quantity's length
// power; degrees become radians by pi/180 and radians degrees by 180/pi, whatever the
// systems. `out.unit` is unitWord(toQuantity, toSystem). The two quantities must have the
// same length power and both be angles or neither (kIncompatibleQuantities); an unknown
// quantity or system code fails with kUnknownQuantity or kUnknownUnitSystem. `out` is
// written only on success.
//
// So the section properties' call (value, q, q, 3, 1) gives a raw SI-millimetre value in
// the model's units: unchanged in an SI-millimetre model, divided by 25.4^p in an inch one.
#pragma once

#include <unicode/unistr.h>

#include <cstdint>

#include "ZOV/Units.h"
#include "ZOV/ZOVIService.h"
#include "ZOV/ZOVResult.h"

namespace ZOV::Util::Units {

namespace Quantity {
inline constexpr int16_t kDimensionless = 0;
inline constexpr int16_t kLength = 1;
inline constexpr int16_t kAngleRadians = 61;
inline constexpr int16_t kAngleDegrees = 62;
inline constexpr int16_t kArea = 171;
inline constexpr int16_t kAreaMomentOfInertia = 326;
inline constexpr int16_t kTorsionConstant = 336;
}  // namespace Quantity

namespace UnitSystem {
inline constexpr int8_t kModel = 1;
inline constexpr int8_t kSIMetre = 2;
inline constexpr int8_t kSIMillimetre = 3;
inline constexpr int8_t kInch = 4;
}  // namespace UnitSystem

// Unit word of a quantity in the model's system: 0x1800000 | quantity (a length in model
// units is 0x1800001); in an explicit system s: 0x1000000 | (s << 16) | quantity.
inline constexpr uint32_t kModelUnitWordBase = 0x1800000u;

class ZOV_SHARED ZOVIUnitsInterface : public ZOV::ZOVIServiceInterface {
    ZOV_INTERFACE("fec10e77-0fbe-3ef2-9d31-c5dd65edbeaa", "ZOV.Util.Units.ZOVIUnits",
                  ZOV::ZOVIServiceInterface)
public:
    virtual ZOV::ZOVResult_22_9 convertValue(double value, int16_t fromQuantity,
                                             int16_t toQuantity, int8_t fromSystem,
                                             int8_t toSystem, FloatValue& out) = 0;  // 5
    // Switches the model's unit system to system 2, 3 or 4 (kUnknownUnitSystem otherwise).
    virtual ZOV::ZOVResult_22_9 setModelUnitSystem(int8_t system) = 0;  // 6
    // The system the model's unit system is now (2, 3 or 4).
    virtual int8_t getModelUnitSystem() = 0;  // 7
    // "SI-metre", "SI-millimetre", "inch"; "" for an unknown code (1 names the model's).
    virtual icu::UnicodeString getUnitSystemName(int8_t system) = 0;  // 8
    // The unit word of a quantity in a system (see kModelUnitWordBase); 0 when unknown.
    virtual uint32_t unitWord(int16_t quantity, int8_t system) = 0;  // 9

protected:
    ~ZOVIUnitsInterface() = default;
};

}  // namespace ZOV::Util::Units

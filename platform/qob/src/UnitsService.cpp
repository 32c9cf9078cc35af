/*
 * Converts values between quantities and unit systems by way of two small tables: one gives each
 * quantity its power of length and its kind of angle, the other gives each explicit system its
 * length unit in millimetres. A conversion is logged, may be replaced by an injected fault, is
 * checked, and only then computed and tagged with a unit word. The model system is a placeholder
 * code that is resolved to the service's current setting where a factor or a name is needed.
 */
#include "UnitsService.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

#include "ZOV/QOB/QOBException.h"
#include "ZOV/QOB/Testing.h"
#include "ZOV/StringUtility.h"

namespace ZOV::Util::Units::detail {

namespace {

namespace Code = ZOV::QOB::ResultCode;

struct QuantityInfo {
    int lengthPower;
    int angle;  // 0 none, 1 radians, 2 degrees
};

// Quantities with the same length power and angle class convert into each other, so a torsion
// constant and an area moment of inertia, both of power 4, are interchangeable. An unknown code
// gives nullopt, which callers turn into an error or a zero unit word.
std::optional<QuantityInfo> quantityInfo(int16_t code) {
    switch (code) {
        case Quantity::kDimensionless: return QuantityInfo{0, 0};
        case Quantity::kLength: return QuantityInfo{1, 0};
        case Quantity::kArea: return QuantityInfo{2, 0};
        case Quantity::kAreaMomentOfInertia: return QuantityInfo{4, 0};
        case Quantity::kTorsionConstant: return QuantityInfo{4, 0};
        case Quantity::kAngleRadians: return QuantityInfo{0, 1};
        case Quantity::kAngleDegrees: return QuantityInfo{0, 2};
        default: return std::nullopt;
    }
}

// The length unit of an explicit system, in millimetres.
std::optional<double> lengthUnitInMillimetres(int8_t system) {
    switch (system) {
        case UnitSystem::kSIMetre: return 1000.0;
        case UnitSystem::kSIMillimetre: return 1.0;
        case UnitSystem::kInch: return 25.4;
        default: return std::nullopt;
    }
}

ZOVResult_22_9 fail(int32_t code, const std::string& text) {
    return QOB::failure(code, fromUtf8(text));
}

}  // namespace

// Every failure returns before out is written, so the caller's old value and unit survive.
ZOVResult_22_9 UnitsService::convertValue(double value, int16_t fromQuantity, int16_t toQuantity,
                                          int8_t fromSystem, int8_t toSystem, FloatValue& out) {
    if (QOB::Testing::callLogEnabled()) {
        char detail[128];
        std::snprintf(detail, sizeof detail, "%.17g %d->%d %d->%d", value, fromQuantity,
                      toQuantity, fromSystem, toSystem);
        QOB::Testing::recordCall("convertValue", detail);
    }
    // Taken after logging, so a call that fails by injection still appears in the call log.
    if (auto f = QOB::Testing::takeFault("convertValue")) return *f;

    const auto from = quantityInfo(fromQuantity);
    const auto to = quantityInfo(toQuantity);
    if (!from || !to) {
        return fail(Code::kUnknownQuantity,
                    "convertValue: unknown quantity code " +
                        std::to_string(!from ? fromQuantity : toQuantity));
    }
    // Angles may differ in kind, radians against degrees, but an angle never converts into a
    // non-angle, although both have length power 0.
    if (from->lengthPower != to->lengthPower || (from->angle == 0) != (to->angle == 0)) {
        return fail(Code::kIncompatibleQuantities, "convertValue: quantity " +
                                                       std::to_string(fromQuantity) +
                                                       " cannot be converted into quantity " +
                                                       std::to_string(toQuantity));
    }
    const int8_t fromReal = fromSystem == UnitSystem::kModel ? modelSystem_ : fromSystem;
    const int8_t toReal = toSystem == UnitSystem::kModel ? modelSystem_ : toSystem;
    const auto fromUnit = lengthUnitInMillimetres(fromReal);
    const auto toUnit = lengthUnitInMillimetres(toReal);
    // Both systems are checked even for angles and dimensionless values, where no length factor is
    // used. The message names the code the caller passed, not the resolved one.
    if (!fromUnit || !toUnit) {
        return fail(Code::kUnknownUnitSystem,
                    "convertValue: unknown unit system code " +
                        std::to_string(!fromUnit ? fromSystem : toSystem));
    }
    double converted = value;
    if (from->angle != to->angle) {
        converted = from->angle == 2 ? value * (std::numbers::pi / 180.0)
                                     : value * (180.0 / std::numbers::pi);
    } else if (from->lengthPower != 0 && *fromUnit != *toUnit) {
        // Each length unit is raised to the quantity's power: an area of 2 in square inches
        // becomes 2 * 25.4^2 / 1^2 = 1290.32 square millimetres. Equal units skip this step, so
        // the value comes back without rounding.
        converted = value * std::pow(*fromUnit, from->lengthPower) /
                    std::pow(*toUnit, from->lengthPower);
    }
    // Uses the system as requested, so a result in model units carries the model unit word and not
    // that of the system behind it.
    out.unit = unitWord(toQuantity, toSystem);
    out.value = converted;
    return ZOVResult_22_9();
}

ZOVResult_22_9 UnitsService::setModelUnitSystem(int8_t system) {
    if (!lengthUnitInMillimetres(system)) {
        return fail(Code::kUnknownUnitSystem,
                    "setModelUnitSystem: unknown unit system code " + std::to_string(system));
    }
    modelSystem_ = system;
    return ZOVResult_22_9();
}

icu::UnicodeString UnitsService::getUnitSystemName(int8_t system) {
    switch (system == UnitSystem::kModel ? modelSystem_ : system) {
        case UnitSystem::kSIMetre: return u"SI-metre";
        case UnitSystem::kSIMillimetre: return u"SI-millimetre";
        case UnitSystem::kInch: return u"inch";
        default: return icu::UnicodeString();
    }
}

// Packs the quantity into the low 16 bits and the system into the next 8, below a marker bit:
// system code 2 with quantity code 5, if both are known, would give 0x1020005. An unknown quantity
// or system gives 0. The unsigned casts stop a negative code from spreading its sign into the
// higher bits.
uint32_t UnitsService::unitWord(int16_t quantity, int8_t system) {
    if (!quantityInfo(quantity)) return 0;
    const auto q = static_cast<uint32_t>(static_cast<uint16_t>(quantity));
    if (system == UnitSystem::kModel) return kModelUnitWordBase | q;
    if (!lengthUnitInMillimetres(system)) return 0;
    return 0x1000000u | (static_cast<uint32_t>(static_cast<uint8_t>(system)) << 16) | q;
}

}  // namespace ZOV::Util::Units::detail

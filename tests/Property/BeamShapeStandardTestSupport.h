// What the tests of standard beam shapes share (besides BeamShapeTestSupport.h): a fixture
// that makes shapes through the typed manager, the request with dimensions, and independent
// reference values.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "BeamShapeTestSupport.h"
#include "PropertyFixture.h"
#include "ZOV/QOB/IQOBBeamShapeStandardInterface.h"
#include "ZOV/QOB/IQOBBeamShapeStandardManagerInterface.h"
#include "ZOV/QOB/IQOBCoreAccessorInterface.h"
#include "ZOV/Util/Units/ZOVIUnitsInterface.h"

namespace OrvaneClient {

using StandardShapePtr = ZOVSmartPointer<QOB::IQOBBeamShapeStandardInterface>;

// Shape numbers of the standard library.
namespace Shape {
inline constexpr int32_t kROD = 0, kTUBE = 1, kTUBE2 = 2, kL = 3, kI = 4, kCHAN = 5, kT = 6,
                         kBOX = 7, kBAR = 8, kCROSS = 9, kH = 10, kT1 = 11, kI1 = 12, kCHAN1 = 13,
                         kZ = 14, kCHAN2 = 15, kT2 = 16, kBOX1 = 17, kHEXA = 18, kHAT = 19,
                         kHAT1 = 20, kDBOX = 21;
}

// Unit words of the model's units (0x1800000 | quantity).
namespace UnitWord {
inline constexpr uint32_t kLength = 0x1800001u;
inline constexpr uint32_t kArea = 0x1800000u | 171u;
inline constexpr uint32_t kInertia = 0x1800000u | 326u;
inline constexpr uint32_t kTorsion = 0x1800000u | 336u;
inline constexpr uint32_t kRadians = 0x1800000u | 61u;
}  // namespace UnitWord

inline SectionProperties requestWith(QOB::IQOBBeamShapeStandardInterface& shape,
                                     const Util::Units::FloatValDynamicArray& dimensions) {
    SectionProperties p;
    shape.getAreaGeomPropertiesWithDimensions(
        dimensions, p.area, p.areaMoment1, p.areaMoment2, p.areaProduct, p.torsionConstant,
        p.geometricCenterLoc, p.shearCenterLoc, p.anglePrincipalAxis,
        p.shearStiffnessFactorInPlane1, p.shearStiffnessFactorInPlane2,
        p.torsionalStressCoefficient);
    return p;
}

// Dimensions as lengths in the model's units.
inline Util::Units::FloatValDynamicArray dimensionsOf(std::initializer_list<double> values) {
    std::vector<Util::Units::FloatValue> items;
    for (double v : values) items.push_back(Util::Units::FloatValue{UnitWord::kLength, v});
    return Util::Units::FloatValDynamicArray::fromValues(items);
}

inline std::vector<double> numbersOf(const Util::Units::FloatValDynamicArray& array) {
    std::vector<double> out;
    for (std::size_t i = 0; i < array.size(); ++i) out.push_back(array[i].value);
    return out;
}

// What the counting engine (countingengine/) records for an "L" section of dimensions
// d1 to d4: a beam of two identical stations, at 0 and 1, in eleven blocks of seven values
// (the block of a station: 1, its position, the four dimensions, a zero mass).
inline std::string angleEngineInputs(double d1, double d2, double d3, double d4) {
    std::string inputs = "entype=2 type='L       ' ndimi=77 dimi=";
    char station[160];
    for (int s = 0; s < 2; ++s) {
        std::snprintf(station, sizeof station, "%s1 %d %g %g %g %g 0", s == 0 ? "" : " ", s, d1, d2,
                      d3, d4);
        inputs += station;
    }
    for (int i = 0; i < 77 - 14; ++i) inputs += " 0";
    return inputs;
}

// Saint-Venant torsion constant of an a x b rectangle (a >= b), from the series
// J = (a b^3 / 3) [1 - (192 / pi^5) (b / a) sum over odd n of tanh(n pi a / 2b) / n^5].
inline double rectangleTorsionConstant(double a, double b) {
    if (a < b) std::swap(a, b);
    double sum = 0.0;
    for (int n = 1; n < 400; n += 2) {
        sum += std::tanh(n * std::numbers::pi * a / (2.0 * b)) / std::pow(n, 5);
    }
    return a * b * b * b / 3.0 * (1.0 - 192.0 / std::pow(std::numbers::pi, 5) * (b / a) * sum);
}

// A client of standard shapes: shapes made through the typed manager under the model.
class StandardShapes : public PropertyComponent {
  protected:
    StandardShapePtr newShape(const char16_t* name = u"Shape") {
        return present(
            manager<QOB::IQOBBeamShapeStandardManagerInterface>(u"Property::BeamShapeStandard")
                ->create(icu::UnicodeString(name), root()));
    }
    StandardShapePtr shapeOf(int32_t type, std::initializer_list<double> dimensions,
                             const char16_t* name = u"Shape") {
        StandardShapePtr shape = newShape(name);
        shape->setShapeType(type);
        shape->setShapeDimensions(dimensionsOf(dimensions));
        return shape;
    }
    // The model's units interface (through the object factory's core accessor).
    Util::Units::UnitsPtr units() {
        return present(interface_cast<QOB::IQOBCoreAccessorInterface>(factory_)->getUnits());
    }
};

}  // namespace OrvaneClient

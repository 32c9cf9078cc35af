// The standard-shape call of BeamShapeStandard: from a shape number and its dimensions to
// the twelve raw section values, through the section-property engine's standard-shape
// routines (StandardShapes.h). The engine knows nothing of attributes or units; this file
// knows nothing of objects: it takes the stored values and gives back raw values and a
// result.
//
// Shape numbers (the stored "ShapeType") and the engine's names, blank-padded to eight
// characters when handed over:
//    0 ROD    1 TUBE   2 TUBE2  3 L      4 I      5 CHAN   6 T      7 BOX
//    8 BAR    9 CROSS 10 H     11 T1    12 I1    13 CHAN1 14 Z     15 CHAN2
//   16 T2    17 BOX1  18 HEXA  19 HAT   20 HAT1  21 DBOX
//
// Raw values, in this order (SI-millimetre numbers as the engine gives them, single
// precision widened to double):
//    0 area A, 1 I1, 2 I2, 3 J, 4 I12,
//    5, 6 geometric centre (first, second coordinate) relative to the shape's mid point,
//    7, 8 shear centre relative to the centroid (first, second coordinate),
//    9 principal angle in degrees, in (0, 180], 10 K1, 11 K2.
//
// Nothing here keeps state between calls; the engine is re-entrant, so calls may overlap.
// Nothing is printed, except the one line of getBeamAreaGeomProp for a shape number outside
// 0 to 21.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "ZOV/Units.h"
#include "ZOV/ZOVResult.h"

namespace ZOV::QOB::standardshape {

inline constexpr int32_t kShapeCount = 22;
inline constexpr int32_t kShapeL = 3;
inline constexpr int32_t kShapeDBOX = 21;

// The engine's input kinds: one set of dimensions, or stations along a span.
inline constexpr int32_t kBarSection = 1;
inline constexpr int32_t kBeamSection = 2;

// The engine takes at most ten dimensions per station; a longer list is given the engine's
// own refusal (-3) without calling it.
inline constexpr std::size_t kMaxDimensions = 10;
inline constexpr int32_t kDimensionCountRefused = -3;
// The code of a shape number outside 0 to 21.
inline constexpr int32_t kUnknownShapeNumber = -1;

using RawValues = std::array<double, 12>;

// The shape's name, blank-padded to eight characters ("ROD     "), for a number from 0 to
// 21; nothing for any other number.
std::optional<std::string_view> paddedShapeName(int32_t shapeNumber);
// The name without its padding ("ROD"); "" for a number outside 0 to 21.
std::string_view shapeName(int32_t shapeNumber);

// The point of reference the geometric centre is reported against, from the shape number
// and the dimensions (DIM1 is dimensions[0]; a dimension the list does not have counts as
// 0). A number outside 0 to 21 prints
// " ===    BeamShapeStandard::getMidPoint ShapeType case not found === " and gives (0, 0).
std::array<double, 2> getMidPoint(int32_t shapeNumber, std::span<const double> dimensions);

// The engine's principal angle (degrees) as reported: exactly 0 becomes 180 when I2 < I1
// and 90 otherwise; a negative angle gets 180 added; any other angle stays.
double fixedPrincipalAngle(double angle, double i1, double i2);

// The raw values of shape `shapeNumber` with `dimensions` (only the numeric values are
// used; units are not read). A number outside 0 to 21 prints the line
// " ===    BeamShapeStandard::getShapeName ShapeType Case not found === " to standard output
// and fails with code -1 and the text "<number> is not a valid ShapeType number for
// BeamShapeStandard::getAreaGeomProperties"; "L" is computed as a beam (two identical
// stations), every other shape as a bar, "DBOX" by its own routine. An engine failure gives
// its code with the text "BeamShapeStandard::getAreaGeomProperties got internal error
// <code>". `raw` is written only on success.
ZOVResult_22_9 getBeamAreaGeomProp(int32_t shapeNumber,
                                   const Util::Units::FloatValDynamicArray& dimensions,
                                   RawValues& raw);

// The engine call itself for a known shape: `entype` kBarSection or kBeamSection, the padded
// name, the shape number (21 selects the "DBOX" routine), the dimensions. Same result and
// texts as getBeamAreaGeomProp.
ZOVResult_22_9 getAreaGeomProp(int32_t entype, std::string_view paddedName, int32_t shapeNumber,
                               std::span<const double> dimensions, RawValues& raw);

}  // namespace ZOV::QOB::standardshape

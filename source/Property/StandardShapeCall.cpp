#include "StandardShapeCall.h"

#include <unicode/unistr.h>

#include <cstdio>
#include <string>

#include "StandardShapes.h"

namespace ZOV::QOB::standardshape {

namespace {

// The engine's names by shape number, each exactly eight characters.
constexpr std::array<std::string_view, kShapeCount> kPaddedNames = {
    "ROD     ", "TUBE    ", "TUBE2   ", "L       ", "I       ", "CHAN    ", "T       ", "BOX     ",
    "BAR     ", "CROSS   ", "H       ", "T1      ", "I1      ", "CHAN1   ", "Z       ", "CHAN2   ",
    "T2      ", "BOX1    ", "HEXA    ", "HAT     ", "HAT1    ", "DBOX    "};

// One coordinate of a mid point: half the sum of at most two signed dimensions,
// (sign1 DIMa + sign2 DIMb) / 2; dimension number 0 is no term.
struct HalfSum {
    int8_t dimA = 0;
    int8_t signA = 1;
    int8_t dimB = 0;
    int8_t signB = 1;
};
struct MidPointRow {
    HalfSum first;
    HalfSum second;
};

constexpr HalfSum kZero{};
constexpr HalfSum half(int8_t dim) {
    return HalfSum{dim, 1, 0, 1};
}
constexpr HalfSum halfSum(int8_t a, int8_t b) {
    return HalfSum{a, 1, b, 1};
}
constexpr HalfSum halfDifference(int8_t a, int8_t b) {
    return HalfSum{a, 1, b, -1};
}

// The mid points by shape number.
constexpr std::array<MidPointRow, kShapeCount> kMidPoints = {{
    {kZero, kZero},                 //  0 ROD
    {kZero, kZero},                 //  1 TUBE
    {kZero, kZero},                 //  2 TUBE2
    {half(1), half(2)},             //  3 L
    {kZero, half(1)},               //  4 I
    {half(1), half(2)},             //  5 CHAN
    {kZero, half(2)},               //  6 T
    {kZero, half(2)},               //  7 BOX
    {kZero, half(2)},               //  8 BAR
    {kZero, kZero},                 //  9 CROSS
    {kZero, kZero},                 // 10 H
    {halfDifference(3, 2), kZero},  // 11 T1:    (DIM3 - DIM2)/2
    {kZero, half(4)},               // 12 I1
    {halfSum(1, 2), half(4)},       // 13 CHAN1: (DIM1 + DIM2)/2
    {half(2), half(4)},             // 14 Z
    {kZero, half(3)},               // 15 CHAN2
    {kZero, half(2)},               // 16 T2
    {kZero, half(2)},               // 17 BOX1
    {kZero, half(3)},               // 18 HEXA
    {kZero, half(1)},               // 19 HAT
    {kZero, halfDifference(2, 5)},  // 20 HAT1:  (DIM2 - DIM5)/2
    {half(1), half(2)},             // 21 DBOX
}};

double dimensionOf(std::span<const double> dimensions, int8_t number) {
    if (number <= 0 || static_cast<std::size_t>(number) > dimensions.size()) return 0.0;
    return dimensions[static_cast<std::size_t>(number) - 1];
}

double evaluate(const HalfSum& h, std::span<const double> dimensions) {
    if (h.dimA == 0) return 0.0;
    double sum = h.signA * dimensionOf(dimensions, h.dimA);
    if (h.dimB != 0) sum += h.signB * dimensionOf(dimensions, h.dimB);
    return sum / 2.0;
}

bool isKnown(int32_t shapeNumber) {
    return static_cast<uint32_t>(shapeNumber) < static_cast<uint32_t>(kShapeCount);
}

ZOVResult_22_9 engineFailure(int32_t code) {
    ZOVResult_22_9 result(code);
    result.addParam(icu::UnicodeString::fromUTF8(
        "BeamShapeStandard::getAreaGeomProperties got internal error " + std::to_string(code)));
    return result;
}

// The engine's room: identifiers, results and the five centroid values.
constexpr int32_t kIdentifierRoom = 4;
constexpr int32_t kResultRoom = 200;
// Eleven station blocks of at most ten dimensions with flag, position and mass.
constexpr std::size_t kBeamBlocks = 11;
constexpr std::size_t kInputRoom = kBeamBlocks * (kMaxDimensions + 3);

}  // namespace

std::optional<std::string_view> paddedShapeName(int32_t shapeNumber) {
    if (!isKnown(shapeNumber)) return std::nullopt;
    return kPaddedNames[static_cast<std::size_t>(shapeNumber)];
}

std::string_view shapeName(int32_t shapeNumber) {
    const std::optional<std::string_view> padded = paddedShapeName(shapeNumber);
    if (!padded) return {};
    return padded->substr(0, padded->find(' '));
}

std::array<double, 2> getMidPoint(int32_t shapeNumber, std::span<const double> dimensions) {
    if (!isKnown(shapeNumber)) {
        std::fputs(" ===    BeamShapeStandard::getMidPoint ShapeType case not found === \n",
                   stdout);
        std::fflush(stdout);
        return {0.0, 0.0};
    }
    const MidPointRow& row = kMidPoints[static_cast<std::size_t>(shapeNumber)];
    return {evaluate(row.first, dimensions), evaluate(row.second, dimensions)};
}

double fixedPrincipalAngle(double angle, double i1, double i2) {
    if (angle == 0.0) return i2 < i1 ? 180.0 : 90.0;
    if (angle < 0.0) return angle + 180.0;
    return angle;
}

ZOVResult_22_9 getBeamAreaGeomProp(int32_t shapeNumber,
                                   const Util::Units::FloatValDynamicArray& dimensions,
                                   RawValues& raw) {
    const std::optional<std::string_view> name = paddedShapeName(shapeNumber);
    if (!name) {
        std::fputs(" ===    BeamShapeStandard::getShapeName ShapeType Case not found === \n",
                   stdout);
        std::fflush(stdout);
        ZOVResult_22_9 result(kUnknownShapeNumber);
        result.addParam(icu::UnicodeString::fromUTF8(
            std::to_string(shapeNumber) +
            " is not a valid ShapeType number for BeamShapeStandard::getAreaGeomProperties"));
        return result;
    }
    // Only the numbers: the unit field of a dimension is not read.
    const std::size_t count = dimensions.size();
    if (count > kMaxDimensions) return engineFailure(kDimensionCountRefused);
    std::array<double, kMaxDimensions> values{};
    for (std::size_t i = 0; i < count; ++i) values[i] = dimensions[i].value;
    return getAreaGeomProp(shapeNumber == kShapeL ? kBeamSection : kBarSection, *name, shapeNumber,
                           std::span<const double>(values.data(), count), raw);
}

ZOVResult_22_9 getAreaGeomProp(int32_t entype, std::string_view paddedName, int32_t shapeNumber,
                               std::span<const double> dimensions, RawValues& raw) {
    if (dimensions.size() > kMaxDimensions || paddedName.size() != 8) {
        return engineFailure(kDimensionCountRefused);
    }
    const int32_t n = static_cast<int32_t>(dimensions.size());
    const bool beam = entype == kBeamSection;

    // Bar: DIM1 ... DIMn, then the non-structural mass 0. Beam: eleven blocks of n + 3
    // values, all zero but end A (1, 0, DIM1 ... DIMn, 0) and end B (1, 1, DIM1 ... DIMn, 0);
    // the third block's DIM1 of zero ends the stations.
    std::array<double, kInputRoom> input{};
    int32_t inputCount = 0;
    if (beam) {
        const std::size_t block = dimensions.size() + 3;
        for (std::size_t station = 0; station < 2; ++station) {
            double* b = input.data() + station * block;
            b[0] = 1.0;
            b[1] = station == 0 ? 0.0 : 1.0;
            for (std::size_t i = 0; i < dimensions.size(); ++i) b[2 + i] = dimensions[i];
        }
        inputCount = static_cast<int32_t>(kBeamBlocks * block);
    } else {
        for (std::size_t i = 0; i < dimensions.size(); ++i) input[i] = dimensions[i];
        inputCount = n + 1;
    }

    const int32_t ids[2] = {1, 1};
    const int32_t idCount = 2;
    const int32_t identifierRoom = kIdentifierRoom;
    const int32_t resultRoom = kResultRoom;
    const int32_t debug = 0;
    int32_t identifiers[kIdentifierRoom] = {};
    double out[kResultRoom] = {};
    double cgEtc[5] = {};
    int32_t error = 0;
    if (shapeNumber == kShapeDBOX) {
        areageomprop_dbox_f2c(ids, &idCount, input.data(), &inputCount, &identifierRoom,
                              &resultRoom, &debug, identifiers, out, cgEtc, &error);
    } else {
        areageomprop_f2c(&entype, paddedName.data(), ids, &idCount, input.data(), &inputCount,
                         &identifierRoom, &resultRoom, &debug, identifiers, out, cgEtc, &error);
    }
    if (error != 0) return engineFailure(error);

    // Dimo(k) is out[k - 1]: the bar layout, or station A and the means of the beam layout.
    const double area = beam ? out[3] : out[0];
    const double i1 = beam ? out[4] : out[1];
    const double i2 = beam ? out[5] : out[2];
    const double j = beam ? out[7] : out[3];
    const double i12 = beam ? out[6] : out[16];
    const double k1 = beam ? out[177] : out[14];
    const double k2 = beam ? out[178] : out[15];
    const std::array<double, 2> mid = getMidPoint(shapeNumber, dimensions);
    raw = RawValues{area,
                    i1,
                    i2,
                    j,
                    i12,
                    cgEtc[0] - mid[0],
                    cgEtc[1] - mid[1],
                    cgEtc[3],
                    cgEtc[4],
                    fixedPrincipalAngle(cgEtc[2], i1, i2),
                    k1,
                    k2};
    return ZOVResult_22_9();
}

}  // namespace ZOV::QOB::standardshape

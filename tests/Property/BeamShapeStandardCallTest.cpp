// The standard-shape call of BeamShapeStandard on its own (StandardShapeCall.h): shape
// names, the mid-point table, the principal-angle rule, the refusals, and the two input
// layouts giving the same section.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "StandardShapeCall.h"
#include "ZOV/QOB/Testing.h"
#include "ZOV/StringUtility.h"

namespace {

namespace S = ZOV::QOB::standardshape;
using ZOV::Util::Units::FloatValDynamicArray;
using ZOV::Util::Units::FloatValue;

// Gives all values the same unit word. getBeamAreaGeomProp takes this array with units, while
// getMidPoint and getAreaGeomProp are handed plain doubles.
FloatValDynamicArray dimensionsOf(const std::vector<double>& values) {
    std::vector<FloatValue> items;
    for (double v : values) items.push_back(FloatValue{0x1800001u, v});
    return FloatValDynamicArray::fromValues(items);
}

TEST(StandardShapeCall, ShapeNumbersNameTheTwentyTwoShapesPaddedToEightCharacters) {
    // The position in this list is the shape number: ROD is 0, L is 3, BAR is 8 and DBOX is 21.
    // Reordering the names would change what a stored number means.
    const std::vector<std::string> names = {
        "ROD", "TUBE", "TUBE2", "L", "I",     "CHAN", "T",    "BOX",  "BAR", "CROSS", "H",
        "T1",  "I1",   "CHAN1", "Z", "CHAN2", "T2",   "BOX1", "HEXA", "HAT", "HAT1",  "DBOX"};
    ASSERT_EQ(names.size(), std::size_t{S::kShapeCount});
    for (int32_t n = 0; n < S::kShapeCount; ++n) {
        SCOPED_TRACE(n);
        const auto padded = S::paddedShapeName(n);
        ASSERT_TRUE(padded.has_value());
        // Blanks fill the name up to eight characters, seven after "L" and three after "TUBE2".
        // The subtraction is unsigned, so it relies on no name being longer than eight.
        EXPECT_EQ(std::string(*padded),
                  names[static_cast<std::size_t>(n)] +
                      std::string(8 - names[static_cast<std::size_t>(n)].size(), ' '));
        EXPECT_EQ(std::string(S::shapeName(n)), names[static_cast<std::size_t>(n)]);
    }
    // The nearest invalid numbers on both sides and the extremes of the type. An unknown number
    // gives no padded name and an empty plain one, without an exception.
    for (const int32_t n :
         {-1, 22, 1000, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(S::paddedShapeName(n).has_value());
        EXPECT_EQ(S::shapeName(n), "");
    }
}

TEST(StandardShapeCall, MidPointsFollowTheTableOfShapes) {
    // DIMk all different, so that every entry shows which dimensions it takes.
    const std::vector<double> d = {0, 2, 3, 5, 7, 11, 13, 17, 19, 23, 29};  // d[k] is DIMk
    // Skips the placeholder at d[0], so the span starts with DIM1 = 2 and holds the ten values up
    // to DIM10 = 29.
    const std::span<const double> dims(d.data() + 1, 10);
    struct Row {
        int32_t shape;
        double first, second;
    };
    // Worked with these dimensions, T1 gives (5 - 3) / 2 = 1 and CHAN1 gives 2.5 and 3.5. HAT1
    // gives (3 - 11) / 2 = -4: a negative offset is kept as it is.
    const std::vector<Row> rows = {
        {0, 0, 0},                          // ROD
        {1, 0, 0},                          // TUBE
        {2, 0, 0},                          // TUBE2
        {3, d[1] / 2, d[2] / 2},            // L
        {4, 0, d[1] / 2},                   // I
        {5, d[1] / 2, d[2] / 2},            // CHAN
        {6, 0, d[2] / 2},                   // T
        {7, 0, d[2] / 2},                   // BOX
        {8, 0, d[2] / 2},                   // BAR
        {9, 0, 0},                          // CROSS
        {10, 0, 0},                         // H
        {11, (d[3] - d[2]) / 2, 0},         // T1
        {12, 0, d[4] / 2},                  // I1
        {13, (d[1] + d[2]) / 2, d[4] / 2},  // CHAN1
        {14, d[2] / 2, d[4] / 2},           // Z
        {15, 0, d[3] / 2},                  // CHAN2
        {16, 0, d[2] / 2},                  // T2
        {17, 0, d[2] / 2},                  // BOX1
        {18, 0, d[3] / 2},                  // HEXA
        {19, 0, d[1] / 2},                  // HAT
        {20, 0, (d[2] - d[5]) / 2},         // HAT1
        {21, d[1] / 2, d[2] / 2},           // DBOX
    };
    ASSERT_EQ(rows.size(), std::size_t{S::kShapeCount});
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(S::shapeName(row.shape)));
        const std::array<double, 2> mid = S::getMidPoint(row.shape, dims);
        // Exact comparison is sound here, because sums and halves of small whole numbers have no
        // rounding in a double.
        EXPECT_EQ(mid[0], row.first);
        EXPECT_EQ(mid[1], row.second);
    }
    // The examples: BAR 3 x 7 and L 10 x 20.
    const std::array<double, 2> bar = S::getMidPoint(8, std::vector<double>{3, 7});
    EXPECT_EQ(bar, (std::array<double, 2>{0, 3.5}));
    const std::array<double, 2> angle = S::getMidPoint(3, std::vector<double>{10, 20, 1, 1});
    EXPECT_EQ(angle, (std::array<double, 2>{5, 10}));
    // A dimension the list lacks counts as zero.
    EXPECT_EQ(S::getMidPoint(20, std::vector<double>{8, 4}), (std::array<double, 2>{0, 2}));
}

TEST(StandardShapeCall, AMidPointOfAnUnknownShapeIsTheOriginAfterOneLine) {
    // Started before the call so that the printed line is caught. That line is the one sign of an
    // unknown shape: the returned origin is also the regular answer for ROD, TUBE and CROSS.
    ZOV::QOB::Testing::StdoutCapture capture;
    EXPECT_EQ(S::getMidPoint(22, std::vector<double>{3, 7}), (std::array<double, 2>{0, 0}));
    EXPECT_EQ(capture.finish(),
              " ===    BeamShapeStandard::getMidPoint ShapeType case not found === \n");
}

TEST(StandardShapeCall, ThePrincipalAngleLiesAboveZeroUpToHalfATurn) {
    struct Row {
        const char* name;
        double angle, i1, i2, expected;
    };
    // Three rules are covered. A negative angle gets 180 added, so -30 becomes 150. A zero angle
    // becomes 180 when I2 is smaller than I1 and 90 otherwise, equal moments included. A positive
    // angle stays, 180 among them.
    const std::vector<Row> rows = {
        {"0 with I2 < I1", 0.0, 85.75, 15.75, 180.0},
        {"0 with I2 > I1", 0.0, 15.75, 85.75, 90.0},
        {"0 with I2 = I1", 0.0, 490.9, 490.9, 90.0},
        {"-0 is zero", -0.0, 2.0, 1.0, 180.0},
        {"-30", -30.0, 2.0, 1.0, 150.0},
        {"-89.5", -89.5, 1.0, 2.0, 90.5},
        {"45 stays", 45.0, 1.0, 1.0, 45.0},
        {"15.14 stays", 15.14, 1227.6, 217.6, 15.14},
        {"180 stays", 180.0, 1.0, 2.0, 180.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(S::fixedPrincipalAngle(row.angle, row.i1, row.i2), row.expected);
    }
}

TEST(StandardShapeCall, AnUnknownShapeNumberFailsWithMinusOneAndLeavesTheRawValues) {
    for (const int32_t n : {22, -1, std::numeric_limits<int32_t>::max()}) {
        SCOPED_TRACE(n);
        S::RawValues raw;
        // A marker value that no call here should overwrite: the loop at the end shows that a
        // refused call leaves the caller's array untouched, with no partial or zeroed results.
        raw.fill(-7.0);
        ZOV::QOB::Testing::StdoutCapture capture;
        const ZOV::ZOVResult_22_9 result = S::getBeamAreaGeomProp(n, dimensionsOf({3, 7}), raw);
        EXPECT_EQ(capture.finish(),
                  " ===    BeamShapeStandard::getShapeName ShapeType Case not found === \n");
        EXPECT_EQ(result.getCode(), -1);
        // The readable text travels as the first parameter of the result; the code alone is just
        // -1.
        ASSERT_EQ(result.getParams().size(), 1u);
        EXPECT_EQ(
            ZOV::toUtf8(result.getParams()[0]),
            std::to_string(n) +
                " is not a valid ShapeType number for BeamShapeStandard::getAreaGeomProperties");
        for (double v : raw) EXPECT_EQ(v, -7.0);
    }
}

TEST(StandardShapeCall, EngineRefusalsGiveTheirCodeWithTheInternalErrorText) {
    struct Row {
        const char* name;
        int32_t shape;
        std::vector<double> dims;
        int32_t code;
    };
    // The codes fall in two groups. A wrong number of dimensions gives -3, whether BAR has one
    // instead of two, DBOX nine instead of ten, or the list eleven. Dimensions right in number but
    // impossible as a section give a code of their own, such as 5107 for an L with thickness 11 on
    // a leg 10 wide.
    const std::vector<Row> rows = {
        {"BAR with DIM1 = 0", 8, {0, 7}, 5103},
        {"L whose leg is thicker than it is wide", 3, {10, 20, 1, 11}, 5107},
        {"BAR one dimension short", 8, {3}, -3},
        {"eleven dimensions", 8, {3, 7, 1, 1, 1, 1, 1, 1, 1, 1, 1}, -3},
        {"DBOX with nine", 21, {10, 6, 4, 0.5, 0.6, 0.7, 0.4, 0.3, 0.5}, -3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        S::RawValues raw;
        raw.fill(-7.0);
        const ZOV::ZOVResult_22_9 result =
            S::getBeamAreaGeomProp(row.shape, dimensionsOf(row.dims), raw);
        EXPECT_EQ(result.getCode(), row.code);
        ASSERT_EQ(result.getParams().size(), 1u);
        EXPECT_EQ(ZOV::toUtf8(result.getParams()[0]),
                  "BeamShapeStandard::getAreaGeomProperties got internal error " +
                      std::to_string(row.code));
        for (double v : raw) EXPECT_EQ(v, -7.0);
    }
}

// The beam layout of two identical stations reads the same section from other places of
// the engine's output: a BAR computed both ways gives the same twelve values.
TEST(StandardShapeCall, TheBarAndBeamLayoutsGiveTheSameSection) {
    const std::vector<double> dims = {3, 7};
    S::RawValues bar{}, beam{};
    // Calls the level below the shape number, where the layout can be chosen freely; through its
    // number a BAR goes in the bar layout. The name has to be passed already padded, with its
    // length of 8.
    ASSERT_TRUE(S::getAreaGeomProp(S::kBarSection, "BAR     ", 8, dims, bar).isOk());
    ASSERT_TRUE(S::getAreaGeomProp(S::kBeamSection, "BAR     ", 8, dims, beam).isOk());
    for (std::size_t i = 0; i < bar.size(); ++i) {
        SCOPED_TRACE(i);
        // Allows a difference in the last bits, since the two results are read from different
        // places of the output.
        EXPECT_DOUBLE_EQ(beam[i], bar[i]);
    }
    EXPECT_EQ(bar[0], 21.0);
    // For 3 x 7, I1 is 3 * 343 / 12 = 85.75 and I2 is 7 * 27 / 12 = 15.75. I2 is the smaller, so
    // the zero angle becomes 180 and not 90.
    EXPECT_EQ(bar[9], 180.0);  // the angle 0 of a bar deeper than wide, fixed up
}

}  // namespace

// The generated attribute lists (X-macro files per class): keys, stored types, bits and
// special rules in bit order, as the class implementations expand them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Expands the generated attribute lists into tables of plain strings and bit numbers, then
// compares the tables with literal expectations. Each table is filled at namespace scope by
// defining the row macro and including a list inside the initializer braces, so row order is the
// order of the list. The tests then index rows by position, which makes a reordered list fail as
// well as a changed one.
struct Attribute {
    std::string key;
    std::string stored;
    int bit;
    std::string special;
};

// Stringizing keeps the argument's spelling without expanding it, so stored types and rules need
// no declarations here; an empty Special becomes an empty string. Bit stays an integer expression,
// and ValueType is dropped.
#define ORVANE_ATTRIBUTE(Key, Stored, Bit, Special, ValueType) {#Key, #Stored, Bit, #Special},

const std::vector<Attribute> kBarBehavior = {
#include "ZOV/QOB/generated/BarBehaviorAttributes.def"
};
#define ORVANE_ATTRIBUTE(Key, Stored, Bit, Special, ValueType) {#Key, #Stored, Bit, #Special},
const std::vector<Attribute> kProfile = {
#include "ZOV/QOB/generated/BeamShapeProfile1DAttributes.def"
};
#define ORVANE_ATTRIBUTE(Key, Stored, Bit, Special, ValueType) {#Key, #Stored, Bit, #Special},
// The access style comes first, as an entry of bit -1.
#define ORVANE_ATTRIBUTE_ACCESS(Style) {"access", #Style, -1, ""},
const std::vector<Attribute> kShellBehavior = {
#include "ZOV/QOB/generated/ShellBehaviorAttributes.def"
};

TEST(AttributeLists, BarBehaviorInBitOrder) {
    const char* keys[] = {"Description",
                          "CrossSectionStiffness",
                          "AreaMomentofInertiaInPlane1",
                          "AreaMomentofInertiaInPlane2",
                          "CrossProductOfInertia",
                          "TorsionalConstant",
                          "TorsionalStressCoeff",
                          "NonstructuralMass",
                          "TransverseShearAreaFactorInPlane1",
                          "TransverseShearAreaFactorInPlane2",
                          "StressRecoveryPointOneLocation",
                          "StressRecoveryPointTwoLocation",
                          "StressRecoveryPointThreeLocation",
                          "StressRecoveryPointFourLocation"};
    // Must stop the test on a mismatch, because the loop below indexes keys by the table's size.
    ASSERT_EQ(kBarBehavior.size(), std::size(keys));
    for (std::size_t i = 0; i < kBarBehavior.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(kBarBehavior[i].key, keys[i]);
        // Position equals bit here, so row 13 must have bit 13; a shared or skipped bit would
        // fail.
        EXPECT_EQ(kBarBehavior[i].bit, static_cast<int>(i));
    }
    EXPECT_EQ(kBarBehavior[1].stored, "Bool");
    EXPECT_EQ(kBarBehavior[2].stored, "FloatValue");
    EXPECT_EQ(kBarBehavior[13].stored, "FloatValuePair");
}

TEST(AttributeLists, SharedBitAndSpecialRules) {
    ASSERT_EQ(kProfile.size(), 3u);
    EXPECT_EQ(kProfile[0].key, "Profile");
    EXPECT_EQ(kProfile[0].bit, 2);  // after the two of BeamShape
    EXPECT_EQ(kProfile[0].stored, "Ref");
    // Rows 1 and 2 both carry bit 3, so three rows span only bits 2 and 3.
    EXPECT_EQ(kProfile[1].bit, 3);
    EXPECT_EQ(kProfile[2].key, "EdgeIds");
    EXPECT_EQ(kProfile[2].bit, 3);
    EXPECT_EQ(kProfile[2].special, "shares_bit_3");
    ASSERT_EQ(kShellBehavior.size(), 13u);
    EXPECT_EQ(kShellBehavior[0].key, "access");
    EXPECT_EQ(kShellBehavior[0].stored, "descriptor");
    EXPECT_EQ(kShellBehavior[12].key, "Shear");
    // The access row shifts positions by one: row 12 holds bit 11.
    EXPECT_EQ(kShellBehavior[12].bit, 11);
    EXPECT_EQ(kShellBehavior[12].special, "shear_rule");
    EXPECT_EQ(kShellBehavior[4].special, "locked_by_shear");
}

}  // namespace

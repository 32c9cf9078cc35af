/*
 * Pins down when the containers share storage and when they part. Copies of a sequence share one
 * block until one handle changes it or reserves room, and that handle then goes on with a block of
 * its own. Copies of a dynamic array see each other's writes, and clone is the way to a separate
 * block. Each test builds its own values, so the order of the tests does not matter.
 */
#include <gtest/gtest.h>

#include <unicode/unistr.h>

#include "ZOV/DynamicArray.h"
#include "ZOV/Units.h"
#include "ZOV/ZOVSequence.h"

namespace {

TEST(Sequence, ChangingACopyLeavesTheOriginalUnchanged) {
    ZOV::ZOVSequence<int> original{1, 2, 3};
    ZOV::ZOVSequence<int> copy = original;
    EXPECT_TRUE(original.isShared());
    copy.set(0, 10);
    copy.append(4);
    EXPECT_EQ(original.items(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(copy.items(), (std::vector<int>{10, 2, 3, 4}));
    // Both changes went to copy's own block, so original is again the sole handle on the first
    // one.
    EXPECT_FALSE(original.isShared());
}

TEST(Sequence, ClearOfASharedBlockKeepsTheOtherHandlesElements) {
    ZOV::ZOVSequence<icu::UnicodeString> table{icu::UnicodeString(u"a"), icu::UnicodeString(u"b")};
    ZOV::ZOVSequence<icu::UnicodeString> other = table;
    table.clear();
    EXPECT_TRUE(table.empty());
    ASSERT_EQ(other.size(), 2u);
    EXPECT_EQ(other[1], icu::UnicodeString(u"b"));
    EXPECT_FALSE(other.isShared());
}

TEST(Sequence, ResizeDropsAndAddsEntries) {
    ZOV::ZOVSequence<int> s{1, 2, 3, 4};
    s.resize(2);
    EXPECT_EQ(s.items(), (std::vector<int>{1, 2}));
    s.resize(3);
    // The third entry comes back as 0, not as the 3 that the shrink dropped.
    EXPECT_EQ(s.items(), (std::vector<int>{1, 2, 0}));
}

TEST(Sequence, RangesAndReservationsGoToAPrivateBlock) {
    ZOV::ZOVSequence<double> s{1.0};
    const ZOV::ZOVSequence<double> other = s;
    s.reserve(5);
    // Reserving room is enough to part the handles, before any element is written.
    EXPECT_FALSE(other.isShared());
    const double more[] = {2.0, 3.0};
    s.appendRange(std::begin(more), std::end(more));
    EXPECT_EQ(s.items(), (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_EQ(other.items(), (std::vector<double>{1.0}));
    const ZOV::ZOVSequence<double> shared = s;
    s.appendRange(std::begin(more), std::begin(more) + 1);
    EXPECT_EQ(s.items(), (std::vector<double>{1.0, 2.0, 3.0, 2.0}));
    EXPECT_EQ(shared.items(), (std::vector<double>{1.0, 2.0, 3.0}));
}

TEST(DynamicArray, GrowingWithoutDestroyFunctionThrowsShrinkingLowersSize) {
    auto array = ZOV::DynamicArray::ArrayPtr1<uint32_t>::create(4);
    array[3] = 7;
    array.resize(2);
    EXPECT_EQ(array.size(), 2u);
    try {
        array.resize(3);
        FAIL() << "no exception";
    } catch (const ZOV::ZOVSystemException_22& e) {
        EXPECT_EQ(e.getCode(), 2000000630);
        EXPECT_EQ(e.getText(),
                  "DynamicArrays cannot be resized to be larger unless they were created with a "
                  "DestroyFunction");
    }
    // The refused growth leaves the size at 2, even though the array was created with 4 entries.
    EXPECT_EQ(array.size(), 2u);
}

TEST(DynamicArray, GrowsWhenMadeWithADestroyFunctionAndCopiesShareTheBlock) {
    auto array = ZOV::DynamicArray::ArrayPtr1<double>::create(
        1, 5, ZOV::DynamicArray::destroyTrivially);
    array.resize(3);
    EXPECT_EQ(array.size(), 3u);
    auto shared = array;
    shared[2] = 4.5;
    EXPECT_EQ(array[2], 4.5);
    auto deep = array.clone();
    deep[2] = 1.0;
    EXPECT_EQ(array[2], 4.5);
    // This is the 5 given to create as its second argument; the 1 before it was the size.
    EXPECT_EQ(array.typeCode(), 5);
}

TEST(FloatValue, DefaultIsUnitWordZeroAndValueZero) {
    const ZOV::Util::Units::FloatValue v;
    EXPECT_EQ(v.unit, 0u);
    EXPECT_EQ(v.value, 0.0);
    EXPECT_EQ(ZOV::Util::Units::FloatValDynamicArray().size(), 0u);
}

}  // namespace

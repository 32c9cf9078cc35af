/*
 * Checks the text form of the 128-bit identifier, held as two 64-bit halves: parsing, printing,
 * comparison and the rejection of malformed input.
 */
#include <gtest/gtest.h>

#include "ZOV/ZOVUUID.h"

namespace {

using ZOV::ZOVUUID;
using namespace ZOV::literals;

TEST(Identifier, ParsesHighHalfFirstAndPrintsBack) {
    const auto id = ZOVUUID::parse("c9f46a80-f689-37bb-8d17-ec216d9f556c");
    ASSERT_TRUE(id.has_value());
    // The first 16 hexadecimal digits, dashes skipped, form the high half.
    EXPECT_EQ(id->high, 0xc9f46a80f68937bbULL);
    EXPECT_EQ(id->low, 0x8d17ec216d9f556cULL);
    EXPECT_EQ(id->toString(), "c9f46a80-f689-37bb-8d17-ec216d9f556c");
    // Upper-case digits parse to the same value, while toString() prints lower case.
    EXPECT_EQ(ZOVUUID::parse("C9F46A80-F689-37BB-8D17-EC216D9F556C"), id);
    constexpr ZOVUUID literal = "c9f46a80-f689-37bb-8d17-ec216d9f556c"_uuid;
    EXPECT_EQ(literal, *id);
}

TEST(Identifier, EqualityAndOrderingCompareHighHalfFirst) {
    const ZOVUUID a{1, 9};
    const ZOVUUID b{1, 10};
    const ZOVUUID c{2, 0};
    EXPECT_NE(a, b);  // differing only in the low half
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);  // the high half decides before the low half
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(a, (ZOVUUID{1, 9}));
}

TEST(Identifier, RejectsMalformedTexts) {
    // The last three entries have the correct length of 36, so a length check alone would not
    // reject them.
    const char* bad[] = {
        "",
        "c9f46a80f68937bb8d17ec216d9f556c",       // no dashes
        "c9f46a80-f689-37bb-8d17-ec216d9f556",    // short
        "c9f46a80-f689-37bb-8d17-ec216d9f556cc",  // long
        "c9f46a80-f689-37bb-8d17_ec216d9f556c",   // wrong separator
        "g9f46a80-f689-37bb-8d17-ec216d9f556c",   // not hexadecimal
        "c9f46a8-0f689-37bb-8d17-ec216d9f556c",   // dash misplaced
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ZOVUUID::parse(text).has_value());
    }
}

}  // namespace

/*
 * Checks that exceptions keep their concrete type when raised through a base reference, that
 * creators can be registered, used and removed by type text, and that message text is held as
 * UTF-8.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ZOV/ZOVException.h"

namespace {

ZOV::ZOVException_22* makeUser() { return new ZOV::ZOVUserException_22(); }

TEST(Exceptions, ThrowitRaisesTheDynamicType) {
    const ZOV::ZOVUserException_22 user(17, "bad input");
    const ZOV::ZOVException_22& base = user;
    try {
        // A plain throw of base would slice the object to ZOVException_22 and miss the handler
        // below; the argument only ends up as the raise type text.
        base.throwit("ZOVException");
        FAIL() << "no exception";
    } catch (const ZOV::ZOVUserException_22& e) {
        EXPECT_EQ(e.getCode(), 17);
        EXPECT_EQ(e.getText(), "bad input");
        EXPECT_STREQ(e.what(), "bad input");
        EXPECT_EQ(e.getRaiseTypeText(), "ZOVException");
        EXPECT_STREQ(e.getTypeText(), "ZOV.ZOVUserException");
    }
}

TEST(Exceptions, CreatorRegistryByTypeText) {
    const char* type = "Test.Registered";
    EXPECT_FALSE(ZOV::hasCreator(type));
    EXPECT_TRUE(ZOV::registerCreator(type, makeUser));
    EXPECT_FALSE(ZOV::registerCreator(type, makeUser));  // already there
    EXPECT_FALSE(ZOV::registerCreator("", makeUser));
    EXPECT_FALSE(ZOV::registerCreator("Test.Null", nullptr));
    std::unique_ptr<ZOV::ZOVException_22> created(ZOV::createException(type));
    ASSERT_NE(created, nullptr);
    // The type text comes from the object that makeUser built, not from the key it was registered
    // under.
    EXPECT_STREQ(created->getTypeText(), "ZOV.ZOVUserException");
    EXPECT_TRUE(ZOV::unregisterCreator(type));
    EXPECT_FALSE(ZOV::unregisterCreator(type));
    EXPECT_EQ(ZOV::createException(type), nullptr);
}

TEST(Exceptions, UnicodeTextIsStoredAsUtf8) {
    ZOV::ZOVSystemException_22 e;
    e.setText(icu::UnicodeString(u"m\u00b2"));
    // U+00B2 takes two bytes in UTF-8, C2 B2, so the two characters become three bytes.
    EXPECT_EQ(e.getText(), "m\xc2\xb2");
}

}  // namespace

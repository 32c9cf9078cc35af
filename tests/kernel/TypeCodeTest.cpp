/*
 * Checks the type code cache, which fills a caller's cell from an identifier or a name. A filled
 * cell is returned without a lookup, while a cell left empty by a failure is looked up again on
 * the next call. TypeCodeTesting counts lookups and injects failures.
 */
#include <gtest/gtest.h>

#include "ZOV/TypeCode.h"
#include "ZOV/ZOVException.h"

namespace {

using namespace ZOV::literals;

class TypeCodes : public ::testing::Test {
protected:
    // The counters and injected failures are shared by the tests, so they must not leak into the
    // next one.
    void TearDown() override { ZOV::TypeCodeTesting::reset(); }
};

TEST_F(TypeCodes, ACellIsFilledOnceAndSharedByIdentifier) {
    const ZOV::ZOVUUID id = "358aea52-4af5-3b4f-97d8-c00872628f16"_uuid;
    ZOV::ZOVTypeCode_22_9 cell;
    ZOV::getCachedTypeCodeInit_22_9(id.high, id.low, &cell);
    ASSERT_FALSE(cell.isEmpty());
    EXPECT_EQ(cell.id(), id);
    const long lookups = ZOV::TypeCodeTesting::lookupCount();
    ZOV::getCachedTypeCodeInit_22_9(id.high, id.low, &cell);  // already filled: no lookup
    EXPECT_EQ(ZOV::TypeCodeTesting::lookupCount(), lookups);
    // A second, empty cell for the same identifier must end up with an equal type code.
    ZOV::ZOVTypeCode_22_9 other;
    ZOV::getCachedTypeCodeInit_22_9(id.high, id.low, &other);
    EXPECT_EQ(other, cell);
}

TEST_F(TypeCodes, AnUnavailableTypeLeavesTheCellEmptyAndIsRetried) {
    const ZOV::ZOVUUID id = "18038b78-0740-3a0b-978c-37015e4840db"_uuid;
    ZOV::TypeCodeTesting::setUnavailable(id, true);
    ZOV::ZOVTypeCode_22_9 cell;
    ZOV::getCachedTypeCodeInit_22_9(id.high, id.low, &cell);
    EXPECT_TRUE(cell.isEmpty());
    // The earlier miss must not be remembered, or this second call would leave the cell empty.
    ZOV::TypeCodeTesting::setUnavailable(id, false);
    ZOV::getCachedTypeCodeInit_22_9(id.high, id.low, &cell);
    EXPECT_FALSE(cell.isEmpty());
}

TEST_F(TypeCodes, InjectedFailureThrowsOnce) {
    const ZOV::ZOVUUID id{5, 6};
    ZOV::TypeCodeTesting::throwOnNextLookup(id);
    ZOV::ZOVTypeCode_22_9 cell;
    EXPECT_THROW(ZOV::getCachedTypeCodeInit_22_9(id.high, id.low, &cell),
                 ZOV::ZOVSystemException_22);
    EXPECT_TRUE(cell.isEmpty());
    // The injected failure was used up by the throw, so the same call now succeeds.
    ZOV::getCachedTypeCodeInit_22_9(id.high, id.low, &cell);
    EXPECT_FALSE(cell.isEmpty());
}

TEST_F(TypeCodes, KernelTypesAndTextsAreStable) {
    EXPECT_EQ(ZOV::getTC_ZOV_ZOVIService_22_9(), ZOV::getTC_ZOV_ZOVIService_22_9());
    EXPECT_NE(ZOV::getTC_ZOV_ZOVIService_22_9(), ZOV::getTC_ZOV_ZOVInt64Sequence_22_9());
    ZOV::ZOVTypeCode_22_9 cell;
    ZOV::getCachedTypeCode_22_9("ZOV.Test.Type", &cell);
    EXPECT_EQ(cell.name(), "ZOV.Test.Type");
}

}  // namespace

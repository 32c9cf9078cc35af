// Repeated calls of the standard-shape routine hold no memory. After a warm-up (caches
// that the engine fills on first use stay allocated and may still grow a little), 1,200
// further calls may not grow the heap in use by 16 KiB: a leak of even 16 bytes per call
// would. (Under AddressSanitizer the heap statistics are the sanitizer's; LeakSanitizer
// covers that build.)
#include <gtest/gtest.h>
#include <malloc.h>

#include "StandardShapeCalls.h"

#if defined(__SANITIZE_ADDRESS__)
#define ORVANE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVANE_ASAN 1
#endif
#endif

namespace {

TEST(StandardShapeMemory, RepeatedCallsKeepTheHeapFlat) {
#ifdef ORVANE_ASAN
    GTEST_SKIP() << "heap statistics are the sanitizer's";
#else
    auto round = [] {
        int failures = 0;
        failures += shapecalls::bar("I", {10, 6, 5, 1, 1.5, 0.75}).error != 0;
        failures += shapecalls::bar("TUBE", {3, 2}).error != 0;
        failures += shapecalls::bar("BOX1", {6, 5, 1, 0.75, 0.75, 0.625}).error != 0;
        failures += shapecalls::uniformBeam("L", {6, 8, 1.125, 0.875}).error != 0;
        failures += shapecalls::dbox({10, 4, 4, 1, 0.75, 1.25, 0.75, 0.875, 0.625, 0.5}).error != 0;
        failures += shapecalls::bar("BAR", {0, 7}).error != 5103;
        return failures;
    };
    for (int i = 0; i < 30; ++i) ASSERT_EQ(round(), 0);
    const long before = static_cast<long>(mallinfo2().uordblks);
    int failures = 0;
    for (int i = 0; i < 200; ++i) failures += round();
    const long growth = static_cast<long>(mallinfo2().uordblks) - before;
    EXPECT_EQ(failures, 0);
    EXPECT_LT(growth, 16 * 1024);
#endif
}

}  // namespace

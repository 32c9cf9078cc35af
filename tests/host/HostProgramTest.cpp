// The zovhost program run in this process, for what its output cannot show (its use of the
// object model's test seams). Its forms and output are tested by running it as a user
// does (tests/Property/BeamShapeStandardHostTest.py).
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>

#include "Program.h"
#include "ZOV/QOB/Testing.h"

namespace {

namespace Testing = ZOV::QOB::Testing;

// The call log is on from the start for tests; the host switches it off before it loads
// the component, so that nothing is recorded however many requests it makes.
TEST(HostProgram, SwitchesTheObjectModelsCallLogOff) {
    Testing::reset();
    Testing::setCallLogEnabled(true);
    char program[] = "zovhost";
    char shape[] = "BAR";
    char width[] = "3";
    char depth[] = "7";
    char* argv[] = {program, shape, width, depth, nullptr};
    EXPECT_EQ(ZOV::Host::zovhostMain(4, argv), 0);
    EXPECT_FALSE(Testing::callLogEnabled());
    EXPECT_TRUE(Testing::callLog().empty()) << Testing::callLog().size() << " calls recorded";
    Testing::setCallLogEnabled(true);
}

// The component starts no threads in the host's process: a section on the sparse solver's
// path (a box of 12,336 mesh nodes) leaves the process with the threads it had.
TEST(HostProgram, TheComponentStartsNoThreads) {
    const auto threads = [] {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& task :
             std::filesystem::directory_iterator("/proc/self/task"))
            ++n;
        return n;
    };
    const std::size_t before = threads();
    char program[] = "zovhost";
    char shape[] = "BOX";
    char width[] = "1000";
    char depth[] = "1000";
    char wall[] = "1.0001";
    char* argv[] = {program, shape, width, depth, wall, wall, nullptr};
    EXPECT_EQ(ZOV::Host::zovhostMain(6, argv), 0);
    EXPECT_EQ(threads(), before);
}

}  // namespace

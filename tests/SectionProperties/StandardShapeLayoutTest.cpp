// Output layouts of the standard-shape routine: the bar layout (NSM, the I12 rules,
// "DBOX"), the beam layout (station slots, K means, end values, station counts), and
// independence of one call from another, also between threads on both solver paths.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "StandardShapeCalls.h"

namespace {

using shapecalls::BeamStation;
using shapecalls::Result;

const std::vector<double> kI = {10, 6, 5, 1, 1.5, 0.75};
const std::vector<double> kZ = {2, 1, 6, 8};

TEST(StandardShapeBarLayout, NsmAndZeroPlaces) {
    const Result r = shapecalls::bar("I", kI, 2.5);
    ASSERT_EQ(r.error, 0);
    EXPECT_EQ(r.dim(5), 2.5);  // NSM, unchanged
    EXPECT_EQ(r.dim(6), 0.0);
    for (int k = 18; k <= 200; ++k) EXPECT_EQ(r.dim(k), 0.0) << k;
    EXPECT_EQ(r.iout[0], 1);
    EXPECT_EQ(r.iout[1], 1);
}

// I12 is 0 for "ROD", "TUBE", "BAR" and "HEXA" whatever was computed, and for any shape
// whose |I12 / A| is below 1e-5 (single precision) times A; otherwise it is reported.
TEST(StandardShapeBarLayout, ProductOfInertiaRules) {
    struct Case {
        const char* shape;
        std::vector<double> dims;
        bool zero;
    };
    const Case cases[] = {
        {"BAR", {3, 7}, true},  {"HEXA", {1, 4, 3}, true}, {"ROD", {2.5}, true},
        {"TUBE", {3, 2}, true}, {"I", kI, true},           {"CHAN", {4, 8, 0.875, 1.125}, true},
        {"Z", kZ, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        const Result r = shapecalls::bar(c.shape, c.dims);
        ASSERT_EQ(r.error, 0);
        if (c.zero) {
            EXPECT_EQ(r.dim(17), 0.0);
        } else {
            EXPECT_GT(std::fabs(r.dim(17)) / r.dim(1), 1e-5 * r.dim(1));
        }
    }
}

// "DBOX" reports the bridge's vector as it is: no NSM (Dimo(5) = 0), I12 without the
// tolerance rule, zeros after the bar layout.
TEST(StandardShapeBarLayout, Dbox) {
    const std::vector<double> symmetric = {10, 4, 5, 1, 1, 1, 1, 1, 1, 1};
    const Result r = shapecalls::dbox(symmetric, 3.0);
    ASSERT_EQ(r.error, 0);
    EXPECT_EQ(r.dim(5), 0.0);
    for (int k = 18; k <= 30; ++k) EXPECT_EQ(r.dim(k), 0.0) << k;
    // The same section through the general routine: NSM reported, the rest identical.
    const Result g = shapecalls::bar("DBOX", symmetric, 3.0);
    ASSERT_EQ(g.error, 0);
    EXPECT_EQ(g.dim(5), 3.0);
    for (int k = 1; k <= 16; ++k) {
        if (k != 5) {
            EXPECT_EQ(r.dim(k), g.dim(k)) << k;
        }
    }
    // A symmetric box: tiny I12 that the general routine rounds to 0; DBOX keeps it.
    EXPECT_EQ(g.dim(17), 0.0);
    EXPECT_LT(std::fabs(r.dim(17)), 1e-5 * r.dim(1) * r.dim(1));
}

// ---------------------------------------------------------------------------------------
// Beam layout

TEST(StandardShapeBeamLayout, TwoIdenticalStations) {
    const Result bar = shapecalls::bar("I", kI);
    const Result r = shapecalls::beam("I", {{1, 0, kI, 0.25}, {2, 1, kI, 0.5}});
    ASSERT_EQ(bar.error, 0);
    ASSERT_EQ(r.error, 0);
    EXPECT_EQ(r.dim(1), 0.0);
    // Slot 0 (end A) at b = 0 and slot 10 (the last station) at b = 160.
    for (int b : {0, 160}) {
        SCOPED_TRACE(b);
        EXPECT_EQ(r.dim(b + 4), bar.dim(1));  // A
        EXPECT_EQ(r.dim(b + 5), bar.dim(2));  // I1
        EXPECT_EQ(r.dim(b + 6), bar.dim(3));  // I2
        EXPECT_EQ(r.dim(b + 8), bar.dim(4));  // J
    }
    EXPECT_EQ(r.dim(2), 1.0);
    EXPECT_EQ(r.dim(3), 0.0);
    EXPECT_EQ(r.dim(9), 0.25);
    EXPECT_EQ(r.dim(162), 2.0);
    EXPECT_EQ(r.dim(163), 1.0);
    EXPECT_EQ(r.dim(169), 0.5);
    for (int k = 18; k <= 161; ++k) EXPECT_EQ(r.dim(k), 0.0) << k;  // slots 1 to 9
    // (K/2 + K/2) / 1 is the station's K.
    EXPECT_EQ(r.dim(178), bar.dim(15));
    EXPECT_EQ(r.dim(179), bar.dim(16));
    // End values: warping constant and shear-centre terms of both ends.
    EXPECT_GT(r.dim(184), 0.0);
    EXPECT_EQ(r.dim(184), r.dim(185));
    EXPECT_EQ(r.dim(190), r.dim(192));
    EXPECT_EQ(r.dim(191), r.dim(193));
    EXPECT_EQ(r.dim(190), -r.cgetc[4]);  // -(vs - vc)
    EXPECT_EQ(r.dim(191), -r.cgetc[3]);  // -(us - uc)
    for (int k : {180, 181, 182, 183, 186, 187, 188, 189}) EXPECT_EQ(r.dim(k), 0.0) << k;
    EXPECT_EQ(r.iout[2], 1);
    EXPECT_EQ(r.iout[3], 1);
}

// K1 and K2 are trapezoidal means over the stations; the intermediate stations take the
// slots 1 to 9 in order and the last one slot 10.
TEST(StandardShapeBeamLayout, MeansOverStations) {
    const std::vector<std::vector<double>> dims = {{3, 7}, {2, 6}, {2.5, 4}, {1, 5}};
    std::vector<BeamStation> stations;
    std::vector<Result> bars;
    for (std::size_t j = 0; j < dims.size(); ++j) {
        stations.push_back({1.0, j / 3.0, dims[j], 0.0});
        bars.push_back(shapecalls::bar("BAR", dims[j]));
        ASSERT_EQ(bars.back().error, 0);
    }
    const Result r = shapecalls::beam("BAR", stations);
    ASSERT_EQ(r.error, 0);
    for (int k = 0; k < 2; ++k) {
        const int bk = 15 + k;
        const double mean =
            (bars[0].dim(bk) / 2 + bars[1].dim(bk) + bars[2].dim(bk) + bars[3].dim(bk) / 2) / 3;
        EXPECT_DOUBLE_EQ(r.dim(178 + k), mean);
    }
    const int slots[] = {0, 1, 2, 10};
    for (std::size_t j = 0; j < dims.size(); ++j) {
        const int b = 16 * slots[j];
        EXPECT_EQ(r.dim(b + 3), j / 3.0);
        EXPECT_EQ(r.dim(b + 4), bars[j].dim(1));
        EXPECT_EQ(r.dim(b + 7), 0.0);  // "BAR": no I12
    }
    EXPECT_EQ(r.dim(16 * 3 + 4), 0.0);  // slot 3 unused
    // "BAR" has no warping constant or shear-centre terms at the ends.
    for (int k = 180; k <= 193; ++k) EXPECT_EQ(r.dim(k), 0.0) << k;
    EXPECT_EQ(r.iout[2], 2);
    EXPECT_EQ(r.iout[3], 0);
}

// A single station is end A and the last station at once, and its K values are the means.
TEST(StandardShapeBeamLayout, SingleStation) {
    const Result bar = shapecalls::bar("I", kI);
    const Result r = shapecalls::beam("I", {{1, 0, kI, 0}});
    ASSERT_EQ(r.error, 0);
    EXPECT_EQ(r.dim(178), bar.dim(15));
    EXPECT_EQ(r.dim(179), bar.dim(16));
    for (int k = 2; k <= 17; ++k) EXPECT_EQ(r.dim(k), r.dim(160 + k)) << k;
    EXPECT_EQ(r.dim(184), r.dim(185));
    EXPECT_EQ(r.dim(190), r.dim(192));
    // No station counts are defined for one station: iout(3), iout(4) stay as they were.
    EXPECT_EQ(r.iout[2], -7);
    EXPECT_EQ(r.iout[3], -7);
}

// A station that the bridge refuses leaves cgetc with the last station computed.
TEST(StandardShapeBeamLayout, RefusedStationKeepsTheLastCentroid) {
    const std::vector<double> good = {4, 6, 1, 1};
    const std::vector<double> closed = {4, 6, 1, 2};  // 2 DIM4 = DIM1: a hole of no width
    const Result first = shapecalls::bar("BOX", good);
    ASSERT_EQ(first.error, 0);
    EXPECT_EQ(shapecalls::bar("BOX", closed).error, 6);
    const Result r = shapecalls::beam("BOX", {{1, 0, good, 0}, {1, 1, closed, 0}});
    EXPECT_EQ(r.error, 6);
    EXPECT_EQ(r.cgetc, first.cgetc);
    EXPECT_NEAR(r.cgetc[1], 3.0, 1e-6);  // centroid at mid-depth of the symmetric box
}

// "L" is computed as a beam and reports its I12 without a tolerance test.
TEST(StandardShapeBeamLayout, AngleReportsItsProduct) {
    const Result r = shapecalls::uniformBeam("L", {6, 8, 1.125, 0.875});
    ASSERT_EQ(r.error, 0);
    EXPECT_LT(r.dim(7), 0.0);  // legs along +u and +v: negative product about the centroid
    EXPECT_EQ(r.dim(7), r.dim(167));
}

// iout(3), iout(4) from the station count (set before any station is computed).
TEST(StandardShapeBeamLayout, StationCounts) {
    struct Case {
        int stations;
        bool lastTwoEqual;
        int a, b;
    };
    const Case cases[] = {
        {2, false, 1, 1},  {3, false, 1, 2},   {4, false, 2, 0}, {7, false, 5, 0},
        {10, false, 8, 0}, {11, false, 10, 0}, {11, true, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stations) + (c.lastTwoEqual ? " equal" : ""));
        std::vector<BeamStation> stations;
        for (int j = 0; j < c.stations; ++j) {
            double position = j / 10.0;
            if (c.lastTwoEqual && j == c.stations - 1) position = (j - 1) / 10.0;
            stations.push_back({1.0, position, {3, 7}, 0.0});
        }
        const Result r = shapecalls::beam("BAR", stations);
        EXPECT_EQ(r.iout[2], c.a);
        EXPECT_EQ(r.iout[3], c.b);
    }
}

// ---------------------------------------------------------------------------------------
// No call depends on another

bool sameResult(const Result& a, const Result& b) {
    return a.error == b.error && a.iout == b.iout && a.dimo == b.dimo && a.cgetc == b.cgetc;
}

TEST(StandardShapeCalls, ResultsDoNotDependOnEarlierCalls) {
    auto i = [] { return shapecalls::bar("I", kI, 1.0); };
    auto tube = [] { return shapecalls::bar("TUBE", {3, 2}); };
    auto angle = [] { return shapecalls::uniformBeam("L", {6, 8, 1.125, 0.875}); };
    auto dbox = [] { return shapecalls::dbox({10, 4, 4, 1, 0.75, 1.25, 0.75, 0.875, 0.625, 0.5}); };
    auto failing = [] { return shapecalls::bar("BAR", {0, 7}); };

    const Result i1 = i();
    const Result t1 = tube();
    const Result l1 = angle();
    const Result d1 = dbox();
    const Result f1 = failing();
    ASSERT_EQ(i1.error, 0);
    ASSERT_EQ(t1.error, 0);
    ASSERT_EQ(l1.error, 0);
    ASSERT_EQ(d1.error, 0);
    ASSERT_EQ(f1.error, 5103);
    // The other order, and each after a failing call.
    EXPECT_TRUE(sameResult(failing(), f1));
    EXPECT_TRUE(sameResult(dbox(), d1));
    EXPECT_TRUE(sameResult(angle(), l1));
    EXPECT_TRUE(sameResult(tube(), t1));
    EXPECT_TRUE(sameResult(i(), i1));
    failing();
    EXPECT_TRUE(sameResult(i(), i1));
    failing();
    EXPECT_TRUE(sameResult(angle(), l1));
}

// The number of threads of this process.
std::size_t threadCount() {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

// Sections on both solver paths: meshes of up to 2000 nodes are solved on the profile
// path, larger ones on the sparse path (the node counts of today's meshes in brackets).
const std::vector<std::function<Result()>>& bothPaths() {
    static const std::vector<std::function<Result()>> calls = {
        // profile path
        [] {
            return shapecalls::bar("TUBE", {3, 2});
        },  // (1468)
        [] { return shapecalls::bar("I", kI, 1.0); },
        [] {
            return shapecalls::dbox({10, 4, 4, 1, 0.75, 1.25, 0.75, 0.875, 0.625, 0.5});
        },
        [] { return shapecalls::bar("ROD", {2.5}); },
        [] {
            return shapecalls::bar("BAR", {0, 7});
        },  // refused by the shape's checks
        // sparse path
        [] {
            return shapecalls::bar("BOX", {1000, 1000, 1.0001, 1.0001});
        },  // (12336)
        [] {
            return shapecalls::bar("I", {10, 6, 6, 0.01001, 0.8, 0.8});
        },  // (3417)
        [] {
            return shapecalls::bar("TUBE", {200, 1});
        },  // (2068)
        [] {
            return shapecalls::uniformBeam("L", {6, 8, 0.01, 0.01});
        },  // (5301)
    };
    return calls;
}

// Threads computing sections at the same time (sharing the engine's kept work arrays and
// the sparse solver's libraries) get what each call gives alone, bit for bit.
TEST(StandardShapeCalls, ConcurrentCallsGiveTheSerialResults) {
    const std::vector<std::function<Result()>>& calls = bothPaths();
    std::vector<Result> serial;
    for (const auto& call : calls) serial.push_back(call());
    for (size_t c = 0; c < calls.size(); ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(serial[c].error, c == 4 ? 5103 : 0);
    }
    constexpr int kThreads = 8;
    constexpr int kRounds = 3;
    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                for (size_t k = 0; k < calls.size(); ++k) {
                    const size_t c = (k + static_cast<size_t>(t)) % calls.size();
                    if (!sameResult(calls[c](), serial[c])) ++mismatches[static_cast<size_t>(t)];
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(mismatches[static_cast<size_t>(t)], 0) << "thread " << t;
}

// The engine starts no threads of its own in its caller's process, on either path.
TEST(StandardShapeCalls, SectionsStartNoThreads) {
    const std::size_t before = threadCount();
    for (const auto& call : bothPaths()) call();
    EXPECT_EQ(threadCount(), before);
}

}  // namespace

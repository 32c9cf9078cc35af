// The section bridge's own work: loop orientation by the shoelace area, reversal,
// recovery points, the statuses it gives before and around the module, and its working
// memory.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Arprop.h"
#include "BeamSect.h"

namespace {

using Loop = std::vector<double>;  // closed (u, v) pairs

// Rectangle [u0, u1] x [v0, v1], counter-clockwise or clockwise, closed.
Loop rect(double u0, double u1, double v0, double v1, bool ccw = true) {
    // Both orders start and end at (u0, v0), and the clockwise list is the counter-clockwise one
    // read backwards. Each has 5 vertices because the closing one is repeated.
    if (ccw) return {u0, v0, u1, v0, u1, v1, u0, v1, u0, v0};
    return {u0, v0, u0, v1, u1, v1, u1, v0, u0, v0};
}

// vert holds the (u, v) pairs of all loops back to back. sizes holds the vertex count of each
// loop, closing vertex included, so the start of a loop is the sum of the sizes before it. The
// first loop is the outer one, later loops are holes. Round sections use the same type
// differently, see round().
struct Polygon {
    std::vector<double> vert;
    std::vector<int32_t> sizes;
};

// Sizes count vertices, not doubles: a rectangle contributes 10 doubles and the size 5.
Polygon polygon(const std::vector<Loop>& loops) {
    Polygon p;
    for (const Loop& l : loops) {
        p.vert.insert(p.vert.end(), l.begin(), l.end());
        p.sizes.push_back(static_cast<int32_t>(l.size() / 2));
    }
    return p;
}

struct Areas {
    int32_t status = -1;
    double net = 0.0;
    std::vector<int32_t> reverse;
    std::vector<double> loops;
};

// A negative count stands for the one that follows from p. An explicit 0 passes through unchanged,
// which the "no loop" case relies on.
Areas loopArea(const Polygon& p, int32_t nvert = -1, int32_t nloop = -1) {
    Areas a;
    if (nvert < 0) nvert = static_cast<int32_t>(p.vert.size() / 2);
    if (nloop < 0) nloop = static_cast<int32_t>(p.sizes.size());
    // Filled with values the call does not produce on success, where a flag is 0 or 1 and an area
    // is positive, so an entry left unwritten shows up. One entry more than there are loops.
    a.reverse.assign(p.sizes.size() + 1, -1);
    a.loops.assign(p.sizes.size() + 1, -1.0);
    ARPROP_LoopArea(&nvert, &nloop, p.vert.data(), p.sizes.data(), a.reverse.data(), a.loops.data(),
                    &a.net, &a.status);
    return a;
}

TEST(ArpropLoopArea, OrientationAndNetArea) {
    struct Case {
        const char* what;
        Polygon p;
        double net;
        std::vector<int32_t> reverse;
    };
    // Net area is the first loop minus the others, whatever their winding. Two holes: 10 * 4 - 3 *
    // 2 - 3 * 2 = 28. A flag of 1 marks a loop entered clockwise; a hole is flagged by the same
    // rule as the outer loop, not by the opposite one.
    const Case cases[] = {
        {"counter-clockwise rectangle", polygon({rect(0, 3, 0, 7)}), 21.0, {0}},
        {"clockwise rectangle", polygon({rect(0, 3, 0, 7, false)}), 21.0, {1}},
        {"hole given counter-clockwise",
         polygon({rect(0, 4, 0, 6), rect(1, 3, 1, 5)}),
         16.0,
         {0, 0}},
        {"hole given clockwise",
         polygon({rect(0, 4, 0, 6), rect(1, 3, 1, 5, false)}),
         16.0,
         {0, 1}},
        {"both clockwise",
         polygon({rect(0, 4, 0, 6, false), rect(1, 3, 1, 5, false)}),
         16.0,
         {1, 1}},
        {"two holes",
         polygon({rect(0, 10, 0, 4), rect(1, 4, 1, 3), rect(6, 9, 1, 3, false)}),
         28.0,
         {0, 0, 1}},
        {"triangle", polygon({{0, 0, 2, 0, 0, 2, 0, 0}}), 2.0, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Areas a = loopArea(c.p);
        EXPECT_EQ(a.status, 0);
        EXPECT_DOUBLE_EQ(a.net, c.net);
        for (std::size_t i = 0; i < c.reverse.size(); ++i) {
            EXPECT_EQ(a.reverse[i], c.reverse[i]) << "loop " << i;
            // Loop areas are magnitudes: a clockwise loop also reports a positive one, so its
            // direction can only be read from the flag.
            EXPECT_GT(a.loops[i], 0.0);
        }
    }
}

TEST(ArpropLoopArea, Refusals) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        Polygon p;
        int32_t nvert;  // -1: as given
        int32_t nloop;  // -1: as given
        int32_t status;
    };
    // Status 1 is for counts that do not fit together, 6 for geometry without a usable area. The
    // small square has area 1e-8 * 1e-8 = 1e-16, under the limit; the huge one overflows double.
    // The degenerate hole leaves a net area of 24, so each loop has to be checked and not just the
    // result. A hole of 24 in an outer loop of 8 would leave a negative net area. A bad size
    // inside the list (1 or -3) counts as geometry, while a list asking for 5 vertices when 4 are
    // given is a count error.
    const Case cases[] = {
        {"collinear loop", polygon({{0, 0, 1, 1, 2, 2, 0, 0}}), -1, -1, 6},
        {"area below 1e-15", polygon({rect(0, 1e-8, 0, 1e-8)}), -1, -1, 6},
        {"loop of one vertex", {{0, 0, 1, 0, 1, 1, 0, 0}, {1}}, -1, -1, 6},
        {"negative loop size", {{0, 0, 1, 0, 1, 1, 0, 0}, {-3}}, -1, -1, 6},
        {"degenerate hole", polygon({rect(0, 4, 0, 6), {1, 1, 2, 2, 1, 1}}), -1, -1, 6},
        {"hole larger than the outer loop", polygon({rect(1, 3, 1, 5), rect(0, 4, 0, 6)}), -1, -1,
         6},
        {"hole equal to the outer loop", polygon({rect(0, 4, 0, 6), rect(0, 4, 0, 6, false)}), -1,
         -1, 6},
        {"NaN coordinate", polygon({{0, 0, 3, 0, nan, 7, 0, 7, 0, 0}}), -1, -1, 6},
        {"overflowing area", polygon({rect(-1e300, 1e300, -1e300, 1e300)}), -1, -1, 6},
        {"loops need more vertices than given", polygon({rect(0, 3, 0, 7)}), 4, -1, 1},
        {"no loop", polygon({rect(0, 3, 0, 7)}), -1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(loopArea(c.p, c.nvert, c.nloop).status, c.status);
    }
}

TEST(ArpropReverseLoop, MarkedLoopsRunTheOtherWay) {
    // One loop of each kind: the clockwise outer loop is flagged 1 and must be turned, the
    // counter-clockwise hole is flagged 0 and must be copied as it is.
    const Polygon p = polygon({rect(0, 4, 0, 6, false), rect(1, 3, 1, 5)});
    const Areas a = loopArea(p);
    ASSERT_EQ(a.status, 0);
    // No coordinate of this polygon is negative, so an entry that is never written cannot pass as
    // a copied one.
    std::vector<double> out(p.vert.size(), -1.0);
    const int32_t nloop = 2;
    ARPROP_ReverseLoop(&nloop, p.vert.data(), p.sizes.data(), a.reverse.data(), out.data());
    const Loop outer = rect(0, 4, 0, 6, false);
    // Vertex k of the turned loop is vertex 4 - k of the entered one. The loop is closed, so first
    // and last are the same point and the result still starts at (0, 0).
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(out[2 * k], outer[2 * (4 - k)]);
        EXPECT_EQ(out[2 * k + 1], outer[2 * (4 - k) + 1]);
    }
    // The outer loop takes 5 vertices, 10 doubles, so the hole starts at index 10.
    for (std::size_t i = 10; i < out.size(); ++i) EXPECT_EQ(out[i], p.vert[i]);
    // The copy now runs counter-clockwise everywhere.
    const Areas again = loopArea({out, p.sizes});
    EXPECT_EQ(again.reverse[0], 0);
    EXPECT_EQ(again.reverse[1], 0);
    EXPECT_DOUBLE_EQ(again.net, a.net);
}

TEST(ArpropRecoveryPoint, VertexRelativeToReference) {
    const std::vector<double> vert = {1.5, 0.0, 1.5, 7.0, -1.5, 7.0, -1.5, 0.0, 1.5, 0.0};
    const int32_t nvert = 5;
    const double uref = 0.25, vref = 3.5;
    struct Case {
        int32_t number;
        double v, u;
    };
    // Numbers count from 1 and the result is (v - vref, u - uref), v first. Number 2 is (1.5, 7):
    // 7 - 3.5 = 3.5 and 1.5 - 0.25 = 1.25. Number 5 is the closing vertex and gives the same point
    // as number 1. Numbers outside 1 to nvert give (0, 0).
    const Case cases[] = {
        {2, 3.5, 1.25},  {1, -3.5, 1.25}, {4, -3.5, -1.75}, {3, 3.5, -1.75},
        {5, -3.5, 1.25}, {0, 0.0, 0.0},   {6, 0.0, 0.0},    {-1, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // Preset so that the zeros expected for numbers out of range must have been written by the
        // call.
        double point[2] = {-9, -9};
        ARPROP_RecoveryPoint(&nvert, vert.data(), &c.number, &uref, &vref, point);
        EXPECT_DOUBLE_EQ(point[0], c.v);
        EXPECT_DOUBLE_EQ(point[1], c.u);
    }
}

// ---------------------------------------------------------------------------------------
// Statuses of ARPROP itself

constexpr int32_t kAsGiven = std::numeric_limits<int32_t>::min();

// Inputs of one ARPROP call. The default for the counts is kAsGiven and not -1, because a negative
// nloop has a meaning of its own here: -1 selects a circle and -2 a tube.
struct BridgeCall {
    int32_t entype = 1;
    Polygon p;
    int32_t nvert = kAsGiven;
    int32_t nloop = kAsGiven;
    std::vector<int32_t> recovery = {1, 2, 3, 4};
};

// Every output starts with a value that the checks can tell from a written one. out has room for
// the beam layout of 30 values, the longer of the two; a bar reports 17.
struct BridgeResult {
    int32_t status = -1;
    int32_t nout = -1;
    std::vector<double> out = std::vector<double>(30, -7.0);
    std::vector<double> cgetc = std::vector<double>(5, -7.0);
};

// Counts left at kAsGiven are derived from the polygon; anything else, 0 and negative values
// included, goes to ARPROP as it stands. recovery has to hold four numbers, one for each pair in
// out[6] to out[13].
BridgeResult bridge(const BridgeCall& c) {
    BridgeResult r;
    const int32_t nvert = c.nvert != kAsGiven ? c.nvert : static_cast<int32_t>(c.p.vert.size() / 2);
    const int32_t nloop = c.nloop != kAsGiven ? c.nloop : static_cast<int32_t>(c.p.sizes.size());
    ARPROP(&c.entype, &nvert, &nloop, c.p.vert.data(), c.p.sizes.data(), c.recovery.data(),
           r.out.data(), &r.nout, r.cgetc.data(), &r.status);
    return r;
}

// A round section has no loops: vert carries the radius and the wall thickness, and sizes is
// empty. The caller must pass nvert 0 and the kind as nloop, since the derived counts would
// describe a polygon.
Polygon round(double radius, double wall = 0.0) {
    return {{radius, wall}, {}};
}

TEST(Arprop, StatusesBeforeTheModule) {
    const double huge = 1e39;  // beyond single precision
    struct Case {
        const char* what;
        BridgeCall call;
        int32_t status;
    };
    // The geometry is judged before the entype: entype 3 with a degenerate loop gives 6, not the 5
    // that a sound section gets. Three vertices are too few because a closed triangle needs four.
    // Sizes {5, 5} ask for 10 vertices where 5 are given. The rectangle 1e39 by 1 has a finite
    // area in double, so the shoelace sum alone would let it through. A wall equal to the radius
    // leaves no bore and is refused like a thicker one.
    const Case cases[] = {
        {"polygon of three vertices", {1, polygon({{0, 0, 1, 0, 0, 1}})}, 1},
        {"kind 0", {1, polygon({rect(0, 3, 0, 7)}), kAsGiven, 0}, 1},
        {"kind -3", {1, round(1.0), 0, -3}, 1},
        {"entype 3 and a degenerate loop", {3, polygon({{0, 0, 1, 1, 2, 2, 0, 0}})}, 6},
        {"degenerate loop", {1, polygon({{0, 0, 1, 1, 2, 2, 0, 0}})}, 6},
        {"hole as large as the outer loop",
         {1, polygon({rect(0, 4, 0, 6), rect(0, 4, 0, 6, false)})},
         6},
        {"loop sizes beyond the vertex list", {1, {rect(0, 3, 0, 7), {5, 5}}}, 1},
        {"coordinates beyond single precision", {1, polygon({rect(0, huge, 0, 1)})}, 6},
        {"circle of radius 0", {1, round(0.0), 0, -1}, 6},
        {"circle of negative radius", {1, round(-2.0), 0, -1}, 6},
        {"circle of NaN radius", {1, round(std::numeric_limits<double>::quiet_NaN()), 0, -1}, 6},
        {"circle beyond single precision", {1, round(huge), 0, -1}, 6},
        {"tube wall as thick as the radius", {1, round(2.0, 2.0), 0, -2}, 6},
        {"tube wall thicker than the radius", {1, round(2.0, 3.0), 0, -2}, 6},
        {"tube of zero wall", {1, round(2.0, 0.0), 0, -2}, 6},
        {"tube of negative wall", {1, round(2.0, -0.5), 0, -2}, 6},
        {"tube wall 1e-5 of the radius", {1, round(1.0, 1e-5), 0, -2}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BridgeResult r = bridge(c.call);
        EXPECT_EQ(r.status, c.status);
        // On these early returns the count and the centroid array keep their preset values.
        EXPECT_EQ(r.nout, -1);
        for (double v : r.cgetc) EXPECT_EQ(v, -7.0);
    }
}

// An entype other than bar or beam is found after the computation: the outputs are
// zeroed, no count or centroid is written.
TEST(Arprop, UnknownEntypeIsRefusedAfterTheComputation) {
    const std::pair<const char*, BridgeCall> cases[] = {
        {"entype 0, polygon", {0, polygon({rect(0, 3, 0, 7)})}},
        {"entype 3, circle", {3, round(1.0), 0, -1}},
    };
    for (const auto& [what, call] : cases) {
        SCOPED_TRACE(what);
        const BridgeResult r = bridge(call);
        EXPECT_EQ(r.status, 5);
        EXPECT_EQ(r.nout, -1);
        // All 30 positions are zeroed, the full beam length, although no count was reported.
        for (double v : r.out) EXPECT_EQ(v, 0.0);
        for (double v : r.cgetc) EXPECT_EQ(v, -7.0);
    }
}

// An exhausted heap: the block request fails, the line goes to standard error, the
// station fails with status 4 and nothing is read or written through a missing block.
TEST(Arprop, AllocationFailureFailsTheStation) {
    // The allocator is a global shared by all tests, so it is restored before any check. An ASSERT
    // placed between the swap and the restore could return early and leave later tests with an
    // allocator that fails.
    const ARPROP_AllocatorFn saved = ARPROP_Allocator;
    ARPROP_Allocator = [](std::size_t) -> void* { return nullptr; };
    testing::internal::CaptureStderr();
    const BridgeResult r = bridge({1, polygon({rect(0, 3, 0, 7)})});
    const std::string err = testing::internal::GetCapturedStderr();
    ARPROP_Allocator = saved;
    EXPECT_EQ(r.status, 4);
    // Comparing the whole captured text also shows that the message is printed just once for the
    // failed call.
    EXPECT_EQ(err, " ERROR: Dulcet malloc failure \n");
    EXPECT_EQ(r.nout, -1);
}

TEST(Arprop, MallocAndFree) {
    void* block = ARPROP_Malloc(64);
    ASSERT_NE(block, nullptr);
    // Touches the last of the 64 bytes requested.
    static_cast<char*>(block)[63] = 1;
    ARPROP_Free(block);
    ARPROP_Free(nullptr);  // ignored

    const ARPROP_AllocatorFn saved = ARPROP_Allocator;
    ARPROP_Allocator = [](std::size_t) -> void* { return nullptr; };
    testing::internal::CaptureStderr();
    void* none = ARPROP_Malloc(64);
    const std::string err = testing::internal::GetCapturedStderr();
    ARPROP_Allocator = saved;
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(err, " ERROR: Dulcet malloc failure \n");
}

// Outlines the module could not mesh are refused before it sees them; sound ones with
// repeated or collinear points pass on to it.
TEST(Arprop, OutlineCheck) {
    constexpr int32_t kAccepted = -100;  // any status other than 1 and 6
    struct Case {
        const char* what;
        Polygon p;
        int32_t status;
    };
    // Most of the refused outlines have a positive net area, so loopArea's kind of check would not
    // catch them. The figure eight has area 2, the spike 12, and the hole outside the outer loop
    // leaves 16 - 1 = 15. Contact counts as crossing, whether along an edge or at a single corner.
    // For slenderness, the strips give 200000 and 1000, and the slit 8 / 1e-5 = 800000; only 1000
    // passes.
    const Case cases[] = {
        {"bow tie", polygon({{0, 0, 2, 2, 2, 0, 0, 2, 0, 0}}), 6},
        {"figure eight through one point", polygon({{0, 0, 2, 0, 1, 1, 2, 2, 0, 2, 1, 1, 0, 0}}),
         6},
        {"spike folding back", polygon({{0, 0, 4, 0, 4, 2, 4, 1, 4, 3, 0, 3, 0, 0}}), 6},
        {"hole crossing the outer loop", polygon({rect(0, 4, 0, 4), rect(3, 5, 1, 2)}), 6},
        {"hole touching the outer loop", polygon({rect(0, 4, 0, 4), rect(0, 2, 1, 2)}), 6},
        {"hole outside the outer loop", polygon({rect(0, 4, 0, 4), rect(5, 6, 0, 1)}), 6},
        {"hole inside another hole",
         polygon({rect(0, 10, 0, 10), rect(1, 9, 1, 9), rect(2, 3, 2, 3)}), 6},
        {"overlapping holes", polygon({rect(0, 10, 0, 10), rect(1, 5, 1, 5), rect(4, 8, 4, 8)}), 6},
        {"holes sharing a corner",
         polygon({rect(0, 10, 0, 10), rect(1, 5, 1, 5), rect(5, 8, 5, 8)}), 6},
        {"hole of repeated points", polygon({rect(0, 4, 0, 4), {1, 1, 1, 1, 1, 1, 1, 1}}), 6},
        {"repeated consecutive point", polygon({{0, 0, 3, 0, 3, 0, 3, 7, 0, 7, 0, 0}}), kAccepted},
        {"collinear points along an edge", polygon({{0, 0, 1, 0, 2, 0, 3, 0, 3, 7, 0, 7, 0, 0}}),
         kAccepted},
        {"rectangle with two holes",
         polygon({rect(0, 10, 0, 4), rect(1, 4, 1, 3), rect(6, 9, 1, 3, false)}), kAccepted},
        // Slenderness: the length over which walls face each other, over their gap.
        {"strip 200000 by 1", polygon({rect(0, 2e5, 0, 1)}), 6},
        {"strip 1000 by 1", polygon({rect(0, 1000, 0, 1)}), kAccepted},
        {"slit hole 8 by 1e-5", polygon({rect(0, 10, 0, 10), rect(1, 9, 5, 5 + 1e-5)}), 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BridgeResult r = bridge({1, c.p});
        // Passing the check is all that is asked here: the station may still end with another
        // status, so 0 is not required.
        if (c.status == kAccepted) {
            EXPECT_NE(r.status, 6);
            EXPECT_NE(r.status, 1);
        } else {
            EXPECT_EQ(r.status, c.status);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Computed sections

// The module's own 16 properties for a polygon, asked for directly.
std::vector<float> moduleProperties(const Polygon& p) {
    // Does by hand what the bridge does for a polygon, to get reference values. Loops are handed
    // over as entered, without turning them, so p must already be counter-clockwise throughout for
    // the results to match the bridge's.
    BeamSect* m = vis_BeamSectBegin();
    vis_BeamSectDef(m, BEAMSECT_POLYGON);
    int32_t id = 1;
    std::size_t offset = 0;
    for (std::size_t i = 0; i < p.sizes.size(); ++i) {
        std::vector<int32_t> ids;
        // The closing vertex is left out, since the module gets each corner once. Ids run on
        // across loops: an outer loop of 7 vertices takes ids 1 to 6 and a rectangular hole after
        // it 7 to 10.
        for (int32_t k = 0; k + 1 < p.sizes[i]; ++k) {
            const float uv[2] = {static_cast<float>(p.vert[2 * (offset + k)]),
                                 static_cast<float>(p.vert[2 * (offset + k) + 1])};
            vis_BeamSectSetPoint(m, id, uv);
            ids.push_back(id++);
        }
        vis_BeamSectSetLoop(m, static_cast<int32_t>(i) + 1, i == 0 ? 1 : 0,
                            static_cast<int32_t>(ids.size()), ids.data());
        // Advances by the full size, closing vertex included, although that vertex was not passed
        // on.
        offset += static_cast<std::size_t>(p.sizes[i]);
    }
    vis_BeamSectProps(m);
    std::vector<float> props(16), stiff(21);
    vis_BeamSectGetProps(m, props.data(), stiff.data());
    // The error has to be read before vis_BeamSectEnd, which ends the object.
    EXPECT_EQ(vis_ObjectError(m), 0);
    vis_BeamSectEnd(m);
    return props;
}

// An angle-like section with an off-centre hole: every property is non-zero.
Polygon asymmetric() {
    return polygon({{0, 0, 6, 0, 6, 1, 1.5, 1, 1.5, 8, 0, 8, 0, 0}, rect(0.25, 1, 2, 5)});
}

// Each output position holds the module's value the layout names, bar and beam.
TEST(ArpropSection, OutputPositions) {
    const Polygon p = asymmetric();
    const std::vector<float> m = moduleProperties(p);
    // The centroid (uc, vc) is in input coordinates, while (us, vs) is the shear centre measured
    // from the centroid. The shear centre in input coordinates is therefore (uc + us, vc + vs).
    const double uc = m[9], vc = m[10], us = m[11], vs = m[12];
    const BridgeResult bar = bridge({1, p});
    const BridgeResult beam = bridge({2, p});
    ASSERT_EQ(bar.status, 0);
    ASSERT_EQ(beam.status, 0);
    EXPECT_EQ(bar.nout, 17);
    EXPECT_EQ(beam.nout, 30);
    // 6 + 10.5 - 2.25 = 14.25. All terms are exact in binary, which allows the comparison for
    // equality below.
    const double area = 6.0 + 7 * 1.5 - 0.75 * 3;  // shoelace, exact
    for (const BridgeResult* r : {&bar, &beam}) {
        EXPECT_EQ(r->out[0], area);
        // Widening float to double is exact, so the module's values can be compared for equality.
        EXPECT_EQ(r->out[1], double(m[1]));  // I1 about the first axis: integral of v^2
        EXPECT_EQ(r->out[2], double(m[2]));
        EXPECT_EQ(r->out[14], double(m[7]));  // K1: shear along the second axis
        EXPECT_EQ(r->out[15], double(m[6]));
        const double cgetc[5] = {uc, vc, m[4], us, vs};
        for (int k = 0; k < 5; ++k) EXPECT_EQ(r->cgetc[k], cgetc[k]) << k;
    }
    // The two layouts differ from here on: out[3] is J for a bar but I12 for a beam, whose J
    // follows in out[4]. A reader of out must know the entype.
    EXPECT_EQ(bar.out[3], double(m[5]));   // J
    EXPECT_EQ(bar.out[16], double(m[3]));  // I12
    EXPECT_EQ(beam.out[3], double(m[3]));
    EXPECT_EQ(beam.out[4], double(m[5]));
    EXPECT_EQ(beam.out[20], double(m[13]));  // warping constant
    EXPECT_EQ(beam.out[21], double(m[13]));
    // The centroid as seen from the shear centre, v before u, written twice.
    EXPECT_EQ(beam.out[26], -vs);
    EXPECT_EQ(beam.out[27], -us);
    EXPECT_EQ(beam.out[28], -vs);
    EXPECT_EQ(beam.out[29], -us);
    // Positions a layout does not use are zeroed, and for a bar also those beyond its count of 17.
    for (int k : {4, 5, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29}) {
        EXPECT_EQ(bar.out[k], 0.0) << k;
    }
    for (int k : {5, 16, 17, 18, 19, 22, 23, 24, 25}) EXPECT_EQ(beam.out[k], 0.0) << k;
    // Recovery vertices 1 to 4: (0, 0), (6, 0), (6, 1), (1.5, 1), from the centroid for a
    // bar and from the shear centre for a beam.
    const double corners[4][2] = {{0, 0}, {6, 0}, {6, 1}, {1.5, 1}};
    // Pair k sits at 6 + 2k (v) and 7 + 2k (u). For k = 1, vertex (6, 0), a bar has out[8] = 0 -
    // vc and out[9] = 6 - uc.
    for (int k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(bar.out[6 + 2 * k], corners[k][1] - vc);
        EXPECT_DOUBLE_EQ(bar.out[7 + 2 * k], corners[k][0] - uc);
        EXPECT_DOUBLE_EQ(beam.out[6 + 2 * k], corners[k][1] - (vc + vs));
        EXPECT_DOUBLE_EQ(beam.out[7 + 2 * k], corners[k][0] - (uc + us));
    }
}

// A 3 by 7 rectangle: the area is the exact shoelace value, the inertias the module's.
TEST(ArpropSection, Rectangle) {
    const BridgeResult r =
        bridge({1, polygon({rect(-1.5, 1.5, 0, 7)}), kAsGiven, kAsGiven, {2, 0, 9, 3}});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.out[0], 21.0);
    // b h^3 / 12 with b = 3 and h = 7 gives 85.75; the other axis gives 7 * 27 / 12 = 15.75. The
    // tolerance is relative because the module returns single precision.
    EXPECT_NEAR(r.out[1], 3.0 * 343.0 / 12.0, 1e-6 * 85.75);
    EXPECT_NEAR(r.out[2], 7.0 * 27.0 / 12.0, 1e-6 * 15.75);
    EXPECT_NEAR(r.cgetc[1], 3.5, 1e-6);
    // Vertex 2 is (1.5, 0); 0 and 9 are outside the list; vertex 3 is (1.5, 7).
    EXPECT_NEAR(r.out[6], -3.5, 1e-6);
    EXPECT_NEAR(r.out[7], 1.5, 1e-6);
    // The two invalid numbers leave zeros in their own pairs; vertex 3 stays in the fourth pair
    // and does not move up.
    for (int k = 8; k < 12; ++k) EXPECT_EQ(r.out[k], 0.0) << k;
    EXPECT_NEAR(r.out[12], 3.5, 1e-6);
    EXPECT_NEAR(r.out[13], 1.5, 1e-6);
}

// Loops reach the module counter-clockwise whichever way they were entered; recovery
// numbers refer to the list as entered.
TEST(ArpropSection, OrientationDoesNotMatter) {
    const Loop outerCcw = {0, 0, 6, 0, 6, 1, 1.5, 1, 1.5, 8, 0, 8, 0, 0};
    Loop outerCw;
    // Walks back pair by pair, keeping u before v. The index is unsigned, so it stays one pair
    // ahead of the element read and the loop ends at 0 without wrapping.
    for (std::size_t k = outerCcw.size(); k >= 2; k -= 2) {
        outerCw.push_back(outerCcw[k - 2]);
        outerCw.push_back(outerCcw[k - 1]);
    }
    // The same physical corners: (6, 0), (6, 1), (1.5, 8), (0, 8).
    const std::vector<int32_t> ccwNumbers = {2, 3, 5, 6};
    // Reversing a list of 7 vertices moves number n to 8 - n, so 2, 3, 5, 6 become 6, 5, 3, 2.
    const std::vector<int32_t> cwNumbers = {6, 5, 3, 2};
    BridgeResult reference;
    bool first = true;
    for (bool outerIsCcw : {true, false}) {
        for (bool holeIsCcw : {true, false}) {
            SCOPED_TRACE(std::string(outerIsCcw ? "outer ccw" : "outer cw") +
                         (holeIsCcw ? ", hole ccw" : ", hole cw"));
            const Polygon p =
                polygon({outerIsCcw ? outerCcw : outerCw, rect(0.25, 1, 2, 5, holeIsCcw)});
            const BridgeResult r =
                bridge({1, p, kAsGiven, kAsGiven, outerIsCcw ? ccwNumbers : cwNumbers});
            ASSERT_EQ(r.status, 0);
            // The first pass, with both loops counter-clockwise, supplies the reference for the
            // other three combinations.
            if (first) {
                reference = r;
                first = false;
                continue;
            }
            for (int k = 0; k < 17; ++k) {
                // The absolute part is for entries whose reference is 0, such as out[4] of a bar,
                // where a relative tolerance alone would vanish.
                EXPECT_NEAR(r.out[k], reference.out[k], 1e-6 * std::fabs(reference.out[k]) + 1e-9)
                    << k;
            }
            for (int k = 0; k < 5; ++k) {
                EXPECT_NEAR(r.cgetc[k], reference.cgetc[k],
                            1e-6 * std::fabs(reference.cgetc[k]) + 1e-9)
                    << k;
            }
        }
    }
}

// Circles and tubes: recovery points on the outer radius, whatever the reference point.
TEST(ArpropSection, RoundRecoveryPoints) {
    // Pairs are (v, u) as in the polygon layouts: (5, 0) is the top point, then (0, 5), (-5, 0)
    // and (0, -5). They are compared for equality, so they must come from the radius itself and
    // not from meshed coordinates.
    const double expected[8] = {5, 0, 0, 5, -5, 0, 0, -5};
    for (int32_t entype : {1, 2}) {
        for (int32_t kind : {-1, -2}) {
            SCOPED_TRACE(std::to_string(entype) + " " + std::to_string(kind));
            // Both kinds get the same radius and wall. The tube's points must lie at radius 5, not
            // at the inner radius 4.
            const BridgeResult r = bridge({entype, round(5.0, 1.0), 0, kind});
            ASSERT_EQ(r.status, 0);
            for (int k = 0; k < 8; ++k) EXPECT_EQ(r.out[6 + k], expected[k]) << k;
            EXPECT_GT(r.out[0], 0.0);
        }
    }
}

}  // namespace

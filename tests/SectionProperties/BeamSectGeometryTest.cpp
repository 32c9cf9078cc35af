// Boundary geometry of the beam-section module: circle and tube boundaries, the loops the
// mesher gets, the enclosed area and the sizes at re-entrant corners.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "BeamSect.h"
#include "BeamSectFixture.h"
#include "BeamSectGeometry.h"
#include "BeamSectObject.h"

namespace {

using beamsecttest::Loop;

// Exercises the boundary code directly, without any meshing. Each test fills p through the vis_
// functions, then either reads the stored points and loops or has collectBoundary turn them into
// clean loops, which boundaryArea and cornerSizes take as input. Tests that expect a fault call
// collectBoundary themselves, because collect counts a fault as a test failure.
class BeamSectGeometry : public beamsecttest::BeamSectFixture {
  protected:
    // A failed ASSERT here only returns from this helper, so the calling test still runs on.
    void polygon(const std::vector<Loop>& loops) {
        definePolygon(loops);
        ASSERT_EQ(vis_ObjectError(p), 0);
    }
    // EXPECT is used because ASSERT cannot return from a function with a result; after a fault the
    // test goes on with whatever loops were filled in.
    std::vector<beamsect::BoundaryLoop> collect() {
        std::vector<beamsect::BoundaryLoop> loops;
        EXPECT_EQ(beamsect::collectBoundary(*p, &loops).fault, beamsect::BoundaryFault::None);
        return loops;
    }
};

// Counter-clockwise from the lower left corner. Swapping the second and fourth corners reverses
// the direction but keeps the start, so square(1, 1, 1, true) runs (1,1), (1,2), (2,2), (2,1).
Loop square(double u0, double v0, double w, bool clockwise = false) {
    Loop l = {{u0, v0}, {u0 + w, v0}, {u0 + w, v0 + w}, {u0, v0 + w}};
    if (clockwise) std::swap(l[1], l[3]);
    return l;
}

TEST_F(BeamSectGeometry, CircleAndTubeBoundaries) {
    struct Case {
        int32_t type;
        // Outer radius, then wall thickness: the tube {2.0, 0.5} has an inner radius of 1.5, hence
        // the 2.25 in its area.
        double dims[2];
        int32_t points;
        double area;
    } const cases[] = {
        {BEAMSECT_CIRCLE, {5.0, 0.0}, 128, M_PI * 25.0},
        {BEAMSECT_TUBE, {2.0, 0.5}, 256, M_PI * (4.0 - 2.25)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        vis_BeamSectDef(p, c.type);
        vis_BeamSectSetDimensionsdv(p, c.dims);
        ASSERT_EQ(vis_ObjectError(p), 0);
        ASSERT_EQ(p->maxPoint, c.points);
        ASSERT_EQ(p->nloops, c.points / 128);
        for (int32_t k = 0; k < c.points; ++k) {
            const beamsect::Point& pt = p->points[static_cast<size_t>(k)];
            // Points of the outer circle come first. For the tube, k = 130 is position 2 on circle
            // 1, the inner one, and has id 131.
            const int32_t circle = k / 128;
            const double r = circle == 0 ? c.dims[0] : c.dims[0] - c.dims[1];
            const double angle = 2.0 * M_PI * (k % 128) / 128.0;
            EXPECT_NEAR(pt.u, r * std::cos(angle), 1e-14 * r);
            EXPECT_NEAR(pt.v, r * std::sin(angle), 1e-14 * r);
            EXPECT_EQ(pt.arc, circle + 1);
            EXPECT_EQ(p->loops[static_cast<size_t>(circle)].ids[static_cast<size_t>(k % 128)], k + 1);
        }
        EXPECT_EQ(p->loops[0].flag, 1);
        if (c.points == 256) {
            EXPECT_EQ(p->loops[1].flag, 0);
        }
        ASSERT_EQ(p->nlines, 1);
        // The one line takes every 16th point of the outer circle, for the tube as well.
        EXPECT_EQ(p->lines[0].ids, (std::vector<int32_t>{1, 17, 33, 49, 65, 81, 97, 113}));
        // The polygon plus its circular segments is the exact area of the disc or ring.
        EXPECT_NEAR(beamsect::boundaryArea(*p, collect()), c.area, 1e-12 * c.area);
    }
}

TEST_F(BeamSectGeometry, RepeatedPointsAreDropped) {
    // Point 3 repeats point 2 and point 6 repeats point 1. The first of each pair stays, and the
    // survivors keep their ids instead of being renumbered.
    polygon({{{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}});
    const auto loops = collect();
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0].ids, (std::vector<int32_t>{1, 2, 4, 5}));
    EXPECT_DOUBLE_EQ(beamsect::boundaryArea(*p, loops), 1.0);

    // Only two distinct points remain after merging, too few to enclose an area.
    polygon({{{0, 0}, {1, 0}, {1, 0}, {0, 0}}});
    std::vector<beamsect::BoundaryLoop> degenerate;
    const beamsect::BoundaryResult r = beamsect::collectBoundary(*p, &degenerate);
    EXPECT_EQ(r.fault, beamsect::BoundaryFault::Degenerate);
    EXPECT_EQ(r.id, 1);
}

TEST_F(BeamSectGeometry, LoopsNamingUnsetOrBadPointsAreRejected) {
    vis_BeamSectDef(p, BEAMSECT_POLYGON);
    const double a[2] = {0, 0}, b[2] = {1, 0}, nan[2] = {NAN, 1};
    vis_BeamSectSetPointdv(p, 1, a);
    vis_BeamSectSetPointdv(p, 2, b);
    vis_BeamSectSetPointdv(p, 4, nan);
    // Point 3 was skipped although point 4 is set, so a number below the highest one in use can
    // still be undefined.
    const int32_t unset[3] = {1, 2, 3};
    vis_BeamSectSetLoop(p, 1, 1, 3, unset);
    std::vector<beamsect::BoundaryLoop> loops;
    beamsect::BoundaryResult r = beamsect::collectBoundary(*p, &loops);
    EXPECT_EQ(r.fault, beamsect::BoundaryFault::UndefinedPoint);
    EXPECT_EQ(r.id, 3);
    const int32_t bad[3] = {1, 2, 4};
    vis_BeamSectSetLoop(p, 1, 1, 3, bad);
    r = beamsect::collectBoundary(*p, &loops);
    EXPECT_EQ(r.fault, beamsect::BoundaryFault::BadCoordinate);
    EXPECT_EQ(r.id, 4);
}

TEST_F(BeamSectGeometry, ReentrantCornersGetReducedSizes) {
    const double h = 0.3;
    struct Case {
        const char* what;
        std::vector<Loop> loops;
        // Point id and expected size, (0.8 d + 0.2) h, where d is the cosine of the angle between
        // the edge directions into and out of the corner. A right angle has d = 0 and gets 0.06;
        // the shallow notch has d = 0.923 and gets about 0.2815, close to the full h.
        std::vector<std::pair<int32_t, double>> sizes;
        double longest;
    } const cases[] = {
        {"convex square", {square(0, 0, 2)}, {}, 2.0},
        {"L shape", {{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}}, {{4, 0.2 * h}}, 2.0},
        // A shallow notch: the corner turns into the material by a small angle,
        // d = e1 . e2 = (1 - 0.04) / 1.04.
        {"shallow notch",
         {{{0, 0}, {2, 0}, {2, 1}, {1, 0.8}, {0, 1}}},
         {{4, (0.8 * 0.96 / 1.04 + 0.2) * h}},
         2.0},
        // Every corner of a hole turns into the material, whichever way the hole runs.
        {"square hole", {square(0, 0, 3), square(1, 1, 1)}, {{5, 0.2 * h}, {6, 0.2 * h}, {7, 0.2 * h}, {8, 0.2 * h}}, 3.0},
        {"clockwise hole",
         {square(0, 0, 3), square(1, 1, 1, true)},
         {{5, 0.2 * h}, {6, 0.2 * h}, {7, 0.2 * h}, {8, 0.2 * h}},
         3.0},
        {"clockwise outer loop", {{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}}, {{4, 0.2 * h}}, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case redefines the same object, so the definition must drop the loops before it; a
        // hole left over from the previous case would add four corners to the last one.
        polygon(c.loops);
        std::vector<beamsect::CornerSize> sizes;
        double longest = 0.0;
        beamsect::cornerSizes(*p, collect(), h, &sizes, &longest);
        ASSERT_EQ(sizes.size(), c.sizes.size());
        for (size_t k = 0; k < sizes.size(); ++k) {
            EXPECT_EQ(sizes[k].id, c.sizes[k].first);
            EXPECT_NEAR(sizes[k].size, c.sizes[k].second, 1e-14);
        }
        EXPECT_DOUBLE_EQ(longest, c.longest);
    }
}

}  // namespace

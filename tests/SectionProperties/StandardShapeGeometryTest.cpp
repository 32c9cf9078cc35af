// Geometry of the 22 standard shapes against exact moments. Each reference section is
// written here from the roles of its dimensions, as non-overlapping rectangles and
// triangles less its holes, and integrated by Green's theorem; circles and tubes are
// compared with their closed forms, within the error of a 128-point boundary.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "../support/PolygonMoments.h"
#include "StandardShapeCalls.h"

namespace {

using shapecalls::Result;

// u runs across the section and v upwards. The routine reports recovery points with v first, so
// the order is swapped wherever a Pt is compared with its output.
struct Pt {
    double u, v;
};

// A loop in either orientation, without the closing vertex; +1 material, -1 hole.
struct Piece {
    // The last vertex joins back to the first inside green; repeating the first one would only add
    // an edge of no length.
    std::vector<Pt> loop;
    int sign = 1;
};

// Corners run counterclockwise when u0 < u1 and v0 < v1. Swapped limits would do no harm, as green
// corrects the orientation; only sign decides between material and hole.
Piece rect(double u0, double u1, double v0, double v1, int sign = 1) {
    return {{{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}, sign};
}

// Material only; the slanted ends of HEXA are its only use.
Piece tri(Pt a, Pt b, Pt c) {
    return {{a, b, c}, 1};
}

using Moments = OrvaneTesting::CentroidalMoments;

// Each loop taken with the orientation that makes material count positive.
Moments green(const std::vector<Piece>& pieces) {
    OrvaneTesting::AreaIntegrals total;
    for (const Piece& p : pieces) {
        const OrvaneTesting::AreaIntegrals loop = OrvaneTesting::loopIntegrals(p.loop);
        total.add(loop, loop.a < 0 ? -p.sign : p.sign);
    }
    return OrvaneTesting::centroidal(total);
}

using shapecalls::Call;

// The reference section and its stress-recovery points C, D, E, F.
struct Reference {
    // Material pieces must not overlap, since a shared region would be counted twice; holes must
    // lie fully within material.
    std::vector<Piece> pieces;
    // The order matters, as the test compares the points by position with consecutive pairs of the
    // output.
    std::array<Pt, 4> recovery;
};

using D = std::vector<double>;

struct ShapeCase {
    const char* shape;
    Call call;
    D dims;
    // A plain function pointer, so the lambdas in the table cannot capture anything and must take
    // all they need from the dimensions.
    Reference (*reference)(const D&);
};

// Dimensions are multiples of 1/8, so that shapes describing the same outline in other
// terms produce the same coordinates.
// clang-format off
const ShapeCase kPolygons[] = {
    {"BAR", Call::Bar, {3, 7},
     [](const D& d) -> Reference {
         // The origin lies at the middle of the bottom edge. It has to agree with the routine's
         // own origin in each shape, because the centroid is compared in absolute coordinates.
         const double b = d[0] / 2, h = d[1];
         return {{rect(-b, b, 0, h)}, {{{b, h}, {b, 0}, {-b, 0}, {-b, h}}}};
     }},
    {"BOX", Call::Bar, {4, 6, 1, 0.5},
     [](const D& d) -> Reference {
         const double w = d[0] / 2, h = d[1], t = d[2], s = d[3];
         return {{rect(-w, w, 0, h), rect(-w + s, w - s, t, h - t, -1)},
                 {{{w, h}, {w, 0}, {-w, 0}, {-w, h}}}};
     }},
    {"I", Call::Bar, {10, 6, 5, 1, 1.5, 0.75},
     [](const D& d) -> Reference {
         // DIM2 and DIM5 belong to the bottom flange, DIM3 and DIM6 to the top one. All four
         // differ in the row, so a mix-up of top and bottom moves the centroid.
         const double depth = d[0], b1 = d[1] / 2, b2 = d[2] / 2, tw = d[3] / 2;
         const double t1 = d[4], t2 = d[5];
         return {{rect(-b1, b1, 0, t1), rect(-tw, tw, t1, depth - t2),
                  rect(-b2, b2, depth - t2, depth)},
                 {{{b2, depth}, {b1, 0}, {-b1, 0}, {-b2, depth}}}};
     }},
    {"T", Call::Bar, {6, 8, 1.25, 0.875},
     [](const D& d) -> Reference {
         // The web ends where the flange begins, at 8 - 1.25 = 6.75, so that the joint is not
         // counted twice.
         const double bf = d[0] / 2, depth = d[1], tf = d[2], tw = d[3] / 2;
         return {{rect(-tw, tw, 0, depth - tf), rect(-bf, bf, depth - tf, depth)},
                 {{{0, depth}, {bf, depth}, {0, 0}, {-bf, depth}}}};
     }},
    {"L", Call::Beam, {6, 8, 1.125, 0.875},
     [](const D& d) -> Reference {
         const double w = d[0], h = d[1], th = d[2], tv = d[3];
         return {{rect(0, w, 0, th), rect(0, tv, th, h)}, {{{tv, h}, {w, 0}, {0, 0}, {0, h}}}};
     }},
    {"CHAN", Call::Bar, {4, 8, 0.875, 1.125},
     [](const D& d) -> Reference {
         const double bf = d[0], depth = d[1], tw = d[2], tf = d[3];
         return {{rect(0, tw, 0, depth), rect(tw, bf, 0, tf), rect(tw, bf, depth - tf, depth)},
                 {{{bf, depth}, {bf, 0}, {0, 0}, {0, depth}}}};
     }},
    {"CROSS", Call::Bar, {4, 1, 6, 1.5},
     [](const D& d) -> Reference {
         // DIM1 is the sum of both arms without the upright, which makes the full width DIM1 +
         // DIM2 = 5 and w = 2.5.
         const double w = (d[0] + d[1]) / 2, c = d[1] / 2, h = d[2] / 2, t = d[3] / 2;
         return {{rect(-c, c, -h, h), rect(c, w, -t, t), rect(-w, -c, -t, t)},
                 {{{0, h}, {w, 0}, {0, -h}, {-w, 0}}}};
     }},
    {"H", Call::Bar, {4, 2, 6, 1},
     [](const D& d) -> Reference {
         // DIM1 is the clear distance between the uprights and DIM2 the width of both together: g
         // = 2 and w = 3 leave 1 for each.
         const double g = d[0] / 2, w = (d[0] + d[1]) / 2, h = d[2] / 2, t = d[3] / 2;
         return {{rect(-g, g, -t, t), rect(g, w, -h, h), rect(-w, -g, -h, h)},
                 {{{w, h}, {w, -h}, {-w, -h}, {-w, h}}}};
     }},
    {"T1", Call::Bar, {6, 4, 1, 1.25},
     [](const D& d) -> Reference {
         const double h = d[0] / 2, len = d[1], tf = d[2], tw = d[3] / 2;
         return {{rect(0, tf, -h, h), rect(-len, 0, -tw, tw)},
                 {{{tf, 0}, {tf, -h}, {-len, 0}, {tf, h}}}};
     }},
    {"I1", Call::Bar, {2, 1, 6, 8},
     [](const D& d) -> Reference {
         // DIM3 is the clear height between the flanges, so each flange is (8 - 6) / 2 = 1 thick.
         // DIM1 counts both overhangs together, one on each side of the web.
         const double b = (d[0] + d[1]) / 2, tw = d[1] / 2, depth = d[3];
         const double tf = (d[3] - d[2]) / 2;
         return {{rect(-b, b, 0, tf), rect(-tw, tw, tf, depth - tf),
                  rect(-b, b, depth - tf, depth)},
                 {{{b, depth}, {b, 0}, {-b, 0}, {-b, depth}}}};
     }},
    {"CHAN1", Call::Bar, {2, 1, 6, 8},
     [](const D& d) -> Reference {
         const double tw = d[1], b = d[0] + d[1], depth = d[3], tf = (d[3] - d[2]) / 2;
         return {{rect(0, tw, 0, depth), rect(tw, b, 0, tf), rect(tw, b, depth - tf, depth)},
                 {{{b, depth}, {b, 0}, {0, 0}, {0, depth}}}};
     }},
    {"Z", Call::Bar, {2, 1, 6, 8},
     [](const D& d) -> Reference {
         // The bottom flange points to positive u and the top one to negative u, so I12 is
         // negative here and a wrong sign in the routine would show.
         const double a = d[0], tw = d[1], depth = d[3], tf = (d[3] - d[2]) / 2;
         return {{rect(0, tw, 0, depth), rect(tw, a + tw, 0, tf), rect(-a, 0, depth - tf, depth)},
                 {{{tw, depth}, {a + tw, 0}, {0, 0}, {-a, depth}}}};
     }},
    {"CHAN2", Call::Bar, {1, 1.5, 6, 8},
     [](const D& d) -> Reference {
         const double t = d[0], base = d[1], h = d[2], w = d[3] / 2;
         return {{rect(-w, w, 0, base), rect(w - t, w, base, h), rect(-w, -w + t, base, h)},
                 {{{w, h}, {w, 0}, {-w, 0}, {-w, h}}}};
     }},
    {"T2", Call::Bar, {6, 8, 1.25, 0.875},
     [](const D& d) -> Reference {
         const double b = d[0] / 2, depth = d[1], tf = d[2], tw = d[3] / 2;
         return {{rect(-b, b, 0, tf), rect(-tw, tw, tf, depth)},
                 {{{tw, depth}, {b, 0}, {-b, 0}, {-tw, depth}}}};
     }},
    {"BOX1", Call::Bar, {6, 5, 1, 0.75, 0.75, 0.625},
     [](const D& d) -> Reference {
         // Top and bottom differ, and so do right and left, so exchanging the walls of either pair
         // shifts the hole and with it the centroid.
         const double w = d[0] / 2, h = d[1], top = d[2], bottom = d[3];
         const double right = d[4], left = d[5];
         return {{rect(-w, w, 0, h), rect(-w + left, w - right, bottom, h - top, -1)},
                 {{{w, h}, {w, 0}, {-w, 0}, {-w, h}}}};
     }},
    {"HEXA", Call::Bar, {1, 4, 3},
     [](const D& d) -> Reference {
         // DIM1 is the horizontal run of a slanted side: a = 2 - 1 = 1 is half of the flat edge.
         const double w = d[1] / 2, a = w - d[0], h = d[2];
         return {{rect(-a, a, 0, h), tri({a, 0}, {w, h / 2}, {a, h}),
                  tri({-a, h}, {-w, h / 2}, {-a, 0})},
                 {{{0, h}, {0, 0}, {w, h / 2}, {-w, h / 2}}}};
     }},
    {"HAT", Call::Bar, {4, 0.75, 6, 2},
     [](const D& d) -> Reference {
         const double h = d[0], t = d[1], w = d[2] / 2, lip = d[3];
         return {{rect(-w, w, h - t, h), rect(w - t, w, 0, h - t), rect(-w, -w + t, 0, h - t),
                  rect(w, w + lip, 0, t), rect(-w - lip, -w, 0, t)},
                 {{{w, h}, {w + lip, 0}, {-w - lip, 0}, {-w, h}}}};
     }},
    {"HAT1", Call::Bar, {8, 5, 4, 1, 0.75},
     [](const D& d) -> Reference {
         // The plate of thickness tp lies below the lips of the hat, which together make the
         // full-width layer up to t + tp. The hole starts at tp and so reaches down into that
         // layer: it spans v from 0.75 to 4 and u from -1 to 1.
         const double plate = d[0] / 2, h = d[1], hat = d[2] / 2, t = d[3], tp = d[4];
         const double g = hat - t;
         return {{rect(-plate, plate, 0, t + tp), rect(-hat, hat, t + tp, h),
                  rect(-g, g, tp, h - t, -1)},
                 {{{-plate, 0}, {plate, 0}, {-hat, h}, {hat, h}}}};
     }},
    {"DBOX", Call::Dbox, {10, 4, 4, 1, 0.75, 1.25, 0.75, 0.875, 0.625, 0.5},
     [](const D& d) -> Reference {
         // DIM3 is measured from the left edge to the centre line of the middle web, so half of
         // DIM5 goes to either side. The left hole runs from u = 1 to 3.625 and the right one from
         // 4.375 to 8.75; each cell has its own top and bottom thickness.
         const double w = d[0], h = d[1], mid = d[2], half = d[4] / 2;
         return {{rect(0, w, 0, h), rect(d[3], mid - half, d[7], h - d[6], -1),
                  rect(mid + half, w - d[5], d[9], h - d[8], -1)},
                 {{{0, 0}, {w, 0}, {w, h}, {0, h}}}};
     }},
};
// clang-format on

Result run(const ShapeCase& c) {
    return shapecalls::call(c.call, c.shape, c.dims);
}

// Area, second moments and product, centroid and recovery points of every polygon shape.
TEST(StandardShapeGeometry, PolygonsMatchExactMoments) {
    constexpr double kRel = 1e-6;
    for (const ShapeCase& c : kPolygons) {
        SCOPED_TRACE(c.shape);
        const Reference ref = c.reference(c.dims);
        const Moments m = green(ref.pieces);
        const Result r = run(c);
        // Ends the whole test at the first shape that fails to compute, as its outputs hold
        // nothing worth comparing; later shapes are then not tried.
        ASSERT_EQ(r.error, 0);
        const bool beam = c.call == Call::Beam;
        // Bar: A I1 I2 at 1-3, I12 at 17; beam station A: A I1 I2 I12 at 4-7.
        const double area = r.dim(beam ? 4 : 1);
        const double i1 = r.dim(beam ? 5 : 2);
        const double i2 = r.dim(beam ? 6 : 3);
        const double i12 = r.dim(beam ? 7 : 17);
        // A length that is always above zero. The centroid and the recovery points can be 0, where
        // a tolerance relative to the value itself would allow no rounding.
        const double size = std::sqrt(m.area);
        // Scale for I12, which is 0 for symmetric sections and so cannot supply its own tolerance.
        const double inertia = std::sqrt(m.i1 * m.i2);
        EXPECT_NEAR(area, m.area, kRel * m.area);
        EXPECT_NEAR(i1, m.i1, kRel * m.i1);
        EXPECT_NEAR(i2, m.i2, kRel * m.i2);
        EXPECT_NEAR(i12, m.i12, kRel * inertia);
        EXPECT_NEAR(r.cgetc[0], m.uc, kRel * size);
        EXPECT_NEAR(r.cgetc[1], m.vc, kRel * size);
        // Recovery points (second coordinate first) from the centroid (bar) or the shear
        // centre (beam).
        const double uref = m.uc + (beam ? r.cgetc[3] : 0.0);
        const double vref = m.vc + (beam ? r.cgetc[4] : 0.0);
        // Four pairs follow from here: positions 7 to 14 for a bar and 10 to 17 for a beam
        // station.
        const int first = beam ? 10 : 7;
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE("recovery point " + std::to_string(k));
            // For the 3 by 7 bar the point C is (1.5, 7) and the centroid (0, 3.5), so position 7
            // holds 3.5 and position 8 holds 1.5.
            EXPECT_NEAR(r.dim(first + 2 * k), ref.recovery[k].v - vref, kRel * size);
            EXPECT_NEAR(r.dim(first + 2 * k + 1), ref.recovery[k].u - uref, kRel * size);
        }
    }
}

// Regular 128-gon of circumradius r, as the module places its boundary points.
Piece polygon128(double r, int sign = 1) {
    Piece p;
    p.sign = sign;
    for (int k = 0; k < 128; ++k) {
        // The first vertex lies at (r, 0). As 128 is a multiple of four, the polygon is symmetric
        // about both axes and has i1 equal to i2.
        const double a = k * 2.0 * std::numbers::pi / 128.0;
        p.loop.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

// Circles and tubes: closed forms, allowed to differ by no more than the 128-point
// boundary polygon does; centroid at the origin, recovery points on the outer radius.
TEST(StandardShapeGeometry, CirclesAndTubesMatchClosedForms) {
    const double pi = std::numbers::pi;
    struct Case {
        const char* shape;
        D dims;
        // Written as radii, because DIM2 means the inner radius for TUBE but the wall for TUBE2,
        // where 3 - 0.5 gives 2.5.
        double outer, inner;
    };
    const Case cases[] = {
        {"ROD", {2.5}, 2.5, 0.0},
        {"TUBE", {3, 2}, 3.0, 2.0},
        {"TUBE2", {3, 0.5}, 3.0, 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        const double ro = c.outer, ri = c.inner;
        const double area = pi * (ro * ro - ri * ri);
        const double inertia = pi * (std::pow(ro, 4) - std::pow(ri, 4)) / 4;
        std::vector<Piece> polygon{polygon128(ro)};
        if (ri > 0) polygon.push_back(polygon128(ri, -1));
        const Moments m = green(polygon);
        // For the rod of radius 2.5 the circle has about 19.635 and the polygon about 0.008 less,
        // some 0.04 percent, so the tolerance is far from loose.
        const double areaTol = area - m.area;  // what the inscribed polygon misses
        // One value serves both axes, since the polygon has the same moment about each.
        const double inertiaTol = inertia - m.i1;
        // Guards the comparisons below, which could not pass with a tolerance below zero.
        ASSERT_GT(areaTol, 0.0);

        const Result r = shapecalls::bar(c.shape, c.dims);
        ASSERT_EQ(r.error, 0);
        EXPECT_NEAR(r.dim(1), area, areaTol);
        EXPECT_NEAR(r.dim(2), inertia, inertiaTol);
        EXPECT_NEAR(r.dim(3), inertia, inertiaTol);
        // Must be exactly zero: rounding noise from a numerical integration would fail here.
        EXPECT_EQ(r.dim(17), 0.0);
        EXPECT_NEAR(r.cgetc[0], 0.0, 1e-6 * ro);
        EXPECT_NEAR(r.cgetc[1], 0.0, 1e-6 * ro);
        // Pairs with v first, so the points are top, right, bottom and left. They are compared
        // exactly, which requires the true radius and not a value taken from the mesh.
        const double points[8] = {ro, 0, 0, ro, -ro, 0, 0, -ro};
        for (int k = 0; k < 8; ++k) EXPECT_EQ(r.dim(7 + k), points[k]) << k;
    }
}

// ---------------------------------------------------------------------------------------
// Shapes that describe the same polygon give the same section.

// Compares the bar layout and the five centre values, each to 1e-6 of its own scale.
void expectSameSection(const Result& a, const Result& b) {
    // Inside this helper an ASSERT leaves only the helper, so the remaining pairs of the calling
    // test still run.
    ASSERT_EQ(a.error, 0);
    ASSERT_EQ(b.error, 0);
    const double size = std::sqrt(a.dim(1));
    const double inertia = std::sqrt(a.dim(2) * a.dim(3));
    // Entry k - 1 belongs to dim(k). Position 4 is scaled by its own value, which therefore has to
    // be above zero; positions with 1.0 are compared to an absolute 1e-6.
    const double scale[17] = {a.dim(1), inertia, inertia, a.dim(4), 1.0,  1.0, size, size,   size,
                              size,     size,    size,    size,     size, 1.0, 1.0,  inertia};
    for (int k = 1; k <= 17; ++k) {
        EXPECT_NEAR(a.dim(k), b.dim(k), 1e-6 * scale[k - 1]) << "Dimo(" << k << ")";
    }
    const double cscale[5] = {size, size, 180.0, size, size};
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(a.cgetc[k], b.cgetc[k], 1e-6 * cscale[k]) << "cgetc " << k;
    }
}

TEST(StandardShapeGeometry, SamePolygonSameSection) {
    // Channel: flange width 4, depth 8, web 0.875, flanges 1.125.
    {
        SCOPED_TRACE("CHAN and CHAN1");
        // CHAN1 counts the flange beyond the web and the clear height between flanges, so its
        // dimensions become {3.125, 0.875, 5.75, 8}.
        expectSameSection(shapecalls::bar("CHAN", {4, 8, 0.875, 1.125}),
                          shapecalls::bar("CHAN1", {4 - 0.875, 0.875, 8 - 2 * 1.125, 8}));
    }
    // I: depth 10, flanges 6 wide and 1.25 thick, web 1.
    {
        SCOPED_TRACE("I and I1");
        expectSameSection(shapecalls::bar("I", {10, 6, 6, 1, 1.25, 1.25}),
                          shapecalls::bar("I1", {6 - 1, 1, 10 - 2 * 1.25, 10}));
    }
    // Box: 4 by 6, walls 0.75 at top and bottom, 0.5 at the sides.
    {
        SCOPED_TRACE("BOX and BOX1");
        expectSameSection(shapecalls::bar("BOX", {4, 6, 0.75, 0.5}),
                          shapecalls::bar("BOX1", {4, 6, 0.75, 0.75, 0.5, 0.5}));
    }
    // Tube: outer radius 3, inner 2.
    {
        SCOPED_TRACE("TUBE and TUBE2");
        expectSameSection(shapecalls::bar("TUBE", {3, 2}), shapecalls::bar("TUBE2", {3, 1}));
    }
}

}  // namespace

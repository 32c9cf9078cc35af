// Section properties of the beam-section module against closed forms (E = 1, nu = 0).
//
// The module hands its results out in single precision, so every comparison allows at
// least a few units in the last place of a float (about 1e-7 relative) on top of the
// accuracy the finite-element solution itself has.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "../support/PolygonMoments.h"
#include "BeamSect.h"
#include "BeamSectFixture.h"
#include "BeamSectMesh.h"

namespace {

using beamsecttest::Loop;

struct Result {
    int32_t status = -1;
    float props[16] = {};
    float stiff[21] = {};
};

// Exact moments of the polygon (loops counter-clockwise, the first outer, the others holes).
OrvaneTesting::CentroidalMoments polygonMoments(const std::vector<Loop>& loops) {
    OrvaneTesting::AreaIntegrals total;
    for (size_t l = 0; l < loops.size(); ++l)
        total.add(OrvaneTesting::loopIntegrals(loops[l]), l == 0 ? 1 : -1);
    return OrvaneTesting::centroidal(total);
}

class BeamSectProps : public beamsecttest::BeamSectFixture {
  protected:
    // Defines a polygon from loops (first outer, the others holes) and computes.
    Result polygon(const std::vector<Loop>& loops, const std::vector<int32_t>& flags = {}) {
        definePolygon(loops, flags);
        EXPECT_EQ(vis_ObjectError(p), 0);
        return compute();
    }
    Result shape(int32_t type, std::vector<double> dims) {
        vis_BeamSectDef(p, type);
        vis_BeamSectSetDimensionsdv(p, dims.data());
        EXPECT_EQ(vis_ObjectError(p), 0);
        return compute();
    }
    Result compute() {
        Result r;
        vis_BeamSectProps(p);
        r.status = vis_ObjectError(p);
        vis_BeamSectGetProps(p, r.props, r.stiff);
        return r;
    }
    // The one report a failed computation must have made.
    void expectReport(int32_t code, const std::string& detail) {
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.back().name, "vis_BeamSectProps");
        EXPECT_EQ(reports.back().code, code);
        EXPECT_EQ(reports.back().detail, detail);
    }
    // Every boundary point that the mesh took over (its first nodes, in point order)
    // still sits where the point was given.
    void expectNodesAtPoints(const std::vector<Loop>& loops) {
        const dulcet::Connect* mesh = beamsect::qualityMesh(*p);
        ASSERT_NE(mesh, nullptr);
        int32_t node = 0;
        for (const Loop& loop : loops) {
            for (const auto& [u, v] : loop) {
                ++node;
                ASSERT_LE(node, mesh->numNodes());
                const double* xyz = mesh->coordData() + 3 * (node - 1);
                EXPECT_EQ(xyz[0], u) << node;
                EXPECT_EQ(xyz[1], v) << node;
            }
        }
    }
};

Loop rectangle(double u0, double v0, double w, double h) {
    return {{u0, v0}, {u0 + w, v0}, {u0 + w, v0 + h}, {u0, v0 + h}};
}

// Channel: web along v at u in [0, tw], flanges of width b towards +u, height h.
Loop channel(double b, double h, double tf, double tw) {
    return {{0, 0}, {b, 0}, {b, tf}, {tw, tf}, {tw, h - tf}, {b, h - tf}, {b, h}, {0, h}};
}

// I section: flanges b by tf, overall height h, web tw, symmetric about both axes.
Loop iSection(double b, double h, double tf, double tw) {
    const double x = b / 2, y = h / 2, w = tw / 2, f = h / 2 - tf;
    // clang-format off
    return {{-x, -y}, {x, -y}, {x, -f}, {w, -f}, {w, f}, {x, f},
            {x, y},   {-x, y}, {-x, f}, {-w, f}, {-w, -f}, {-x, -f}};
    // clang-format on
}

// Angle: legs along +u (length a) and +v (length b), thickness t, corner at the origin.
Loop angle(double a, double b, double t) {
    return {{0, 0}, {a, 0}, {a, t}, {t, t}, {t, b}, {0, b}};
}

// Saint-Venant torsion constant of an a by b rectangle (a >= b) from its series.
double rectangleTorsion(double a, double b) {
    double sum = 0.0;
    for (int n = 1; n < 200; n += 2) sum += std::tanh(n * M_PI * a / (2.0 * b)) / std::pow(n, 5);
    return a * b * b * b / 3.0 * (1.0 - 192.0 / std::pow(M_PI, 5) * (b / a) * sum);
}

TEST_F(BeamSectProps, Bar) {
    const Loop bar = rectangle(3.0, -1.0, 1.0, 2.0);  // 1 wide along u, 2 high along v
    const Result r = polygon({bar});
    ASSERT_EQ(r.status, 0);
    const double j = rectangleTorsion(2.0, 1.0);
    EXPECT_NEAR(j, 0.457363354, 1e-9);  // the series reproduces the published value
    EXPECT_NEAR(r.props[BEAMSECT_AREA], 2.0, 1e-6);
    EXPECT_NEAR(r.props[BEAMSECT_IVV], 2.0 / 3.0, 1e-6);
    EXPECT_NEAR(r.props[BEAMSECT_IUU], 1.0 / 6.0, 1e-6);
    EXPECT_NEAR(r.props[BEAMSECT_IUV], 0.0, 1e-6);
    EXPECT_EQ(r.props[BEAMSECT_ANGLE], 0.0f);
    EXPECT_NEAR(r.props[BEAMSECT_UC], 3.5, 1e-6);
    EXPECT_NEAR(r.props[BEAMSECT_VC], 0.0, 1e-6);
    // A displacement solution over-estimates J: within 0.1 % and not below (float rounding
    // allowed for).
    EXPECT_NEAR(r.props[BEAMSECT_J], j, 1e-3 * j);
    EXPECT_GE(r.props[BEAMSECT_J], j * (1.0 - 1e-7));
    EXPECT_NEAR(r.props[BEAMSECT_KU], 5.0 / 6.0, 1e-3 * 5.0 / 6.0);
    EXPECT_NEAR(r.props[BEAMSECT_KV], 5.0 / 6.0, 1e-3 * 5.0 / 6.0);
    EXPECT_NEAR(r.props[BEAMSECT_KUV], 0.0, 1e-5);
    EXPECT_NEAR(r.props[BEAMSECT_US], 0.0, 1e-5);
    EXPECT_NEAR(r.props[BEAMSECT_VS], 0.0, 1e-5);
    // Stiffness: E A, E I and G J on the diagonal (G = 0.5), shear k G A.
    EXPECT_NEAR(r.stiff[0], 2.0, 1e-6);
    EXPECT_NEAR(r.stiff[2], 2.0 / 3.0, 1e-6);
    EXPECT_NEAR(r.stiff[5], 1.0 / 6.0, 1e-6);
    EXPECT_NEAR(r.stiff[9], 0.5 * r.props[BEAMSECT_J], 1e-5);
    EXPECT_NEAR(r.stiff[14], 0.5 * 2.0 * r.props[BEAMSECT_KU], 1e-6);
    EXPECT_NEAR(r.stiff[20], 0.5 * 2.0 * r.props[BEAMSECT_KV], 1e-6);
}

TEST_F(BeamSectProps, SolidCircle) {
    const Result r = shape(BEAMSECT_CIRCLE, {1.0});
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(r.props[BEAMSECT_AREA], M_PI, 1e-5);
    EXPECT_NEAR(r.props[BEAMSECT_IVV], M_PI / 4.0, 1e-5);
    EXPECT_NEAR(r.props[BEAMSECT_IUU], M_PI / 4.0, 1e-5);
    EXPECT_NEAR(r.props[BEAMSECT_J], M_PI / 2.0, 1e-5);
    EXPECT_NEAR(r.props[BEAMSECT_KU], 6.0 / 7.0, 1e-3);
    EXPECT_NEAR(r.props[BEAMSECT_KV], 6.0 / 7.0, 1e-3);
    EXPECT_LT(std::fabs(r.props[BEAMSECT_GAMMA]), 1e-6);
    EXPECT_NEAR(r.props[BEAMSECT_UC], 0.0, 1e-6);
    EXPECT_NEAR(r.props[BEAMSECT_VC], 0.0, 1e-6);
    EXPECT_NEAR(r.props[BEAMSECT_US], 0.0, 1e-5);
    EXPECT_NEAR(r.props[BEAMSECT_VS], 0.0, 1e-5);
}

TEST_F(BeamSectProps, Tube) {
    const double m = 0.5;
    const Result r = shape(BEAMSECT_TUBE, {1.0, 0.5});
    ASSERT_EQ(r.status, 0);
    const double k = 6.0 * std::pow(1 + m * m, 2) / (7.0 * std::pow(1 + m * m, 2) + 20.0 * m * m);
    EXPECT_NEAR(r.props[BEAMSECT_AREA], M_PI * (1.0 - m * m), 1e-5);
    EXPECT_NEAR(r.props[BEAMSECT_J], M_PI * (1.0 - std::pow(m, 4)) / 2.0, 1e-5);
    EXPECT_NEAR(r.props[BEAMSECT_KU], k, 2e-3);
    EXPECT_NEAR(r.props[BEAMSECT_KV], k, 2e-3);
    EXPECT_LT(std::fabs(r.props[BEAMSECT_GAMMA]), 1e-6);
}

TEST_F(BeamSectProps, CircleBoundaryNodesLieOnTheCircle) {
    const Result r = shape(BEAMSECT_CIRCLE, {5.0});
    ASSERT_EQ(r.status, 0);
    int32_t npts = 0, nloops = 0, nlines = 0, ntris = 0, nnodes = 0, nelems = 0;
    vis_BeamSectGetNum(p, &npts, &nloops, &nlines, &ntris, &nnodes, &nelems);
    EXPECT_EQ(npts, 128);
    EXPECT_EQ(nloops, 1);
    EXPECT_EQ(nlines, 1);
    EXPECT_EQ(ntris, 126);  // a boundary-only triangulation of a convex 128-gon
    const dulcet::Connect* mesh = beamsect::qualityMesh(*p);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(nnodes, mesh->numNodes());
    EXPECT_EQ(nelems, mesh->numElems());
    int32_t onArc = 0;
    for (int32_t e = 1; e <= mesh->numElems(); ++e) {
        for (int32_t k = 0; k < 3; ++k) {
            if (mesh->assocData()[3 * (e - 1) + k].arc != 1) continue;
            int32_t nodes[3];
            const int32_t n = const_cast<dulcet::Connect*>(mesh)->edgeNodes(e, k + 1, nodes);
            for (int32_t i = 0; i < n; ++i) {
                const double* q = mesh->coordData() + 3 * (nodes[i] - 1);
                EXPECT_NEAR(std::hypot(q[0], q[1]), 5.0, 1e-12);
            }
            ++onArc;
        }
    }
    EXPECT_EQ(onArc, 128);
}

TEST_F(BeamSectProps, ChannelShearCentreLiesBehindTheWeb) {
    const double b = 1.0, h = 2.0, tf = 0.1, tw = 0.08;
    const Result r = polygon({channel(b, h, tf, tw)});
    ASSERT_EQ(r.status, 0);
    const double us = r.props[BEAMSECT_UC] + r.props[BEAMSECT_US];
    const double vs = r.props[BEAMSECT_VC] + r.props[BEAMSECT_VS];
    EXPECT_LT(us, 0.0);  // outside the web, on the side away from the flanges
    EXPECT_NEAR(vs, h / 2.0, 1e-4);
    // Thin-walled estimate of the distance from the web's mid-line.
    const double bf = b - tw / 2.0, hw = h - tf;
    const double e = 3.0 * bf * bf * tf / (6.0 * bf * tf + hw * tw);
    EXPECT_NEAR(tw / 2.0 - us, e, 0.05 * e);
}

TEST_F(BeamSectProps, ISectionWarpingConstant) {
    const double b = 1.0, h = 1.0, tf = 0.04, tw = 0.03;
    const Result r = polygon({iSection(b, h, tf, tw)});
    ASSERT_EQ(r.status, 0);
    const double hf = h - tf;
    const double gamma = tf * b * b * b * hf * hf / 24.0;
    EXPECT_NEAR(r.props[BEAMSECT_GAMMA], gamma, 0.01 * gamma);
    EXPECT_NEAR(r.props[BEAMSECT_US], 0.0, 1e-5);
    EXPECT_NEAR(r.props[BEAMSECT_VS], 0.0, 1e-5);
}

TEST_F(BeamSectProps, AnglePrincipalAxes) {
    struct Case {
        const char* what;
        double a, b, t;
    } const cases[] = {{"unequal legs", 2.0, 1.0, 0.2},
                       {"legs swapped", 1.0, 2.0, 0.2},
                       {"equal legs", 1.0, 1.0, 0.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Loop loop = angle(c.a, c.b, c.t);
        const OrvaneTesting::CentroidalMoments m = polygonMoments({loop});
        const Result r = polygon({loop});
        ASSERT_EQ(r.status, 0);
        EXPECT_NEAR(r.props[BEAMSECT_IVV], m.i1, 1e-6 * m.i1);
        EXPECT_NEAR(r.props[BEAMSECT_IUU], m.i2, 1e-6 * m.i2);
        EXPECT_NEAR(r.props[BEAMSECT_IUV], m.i12, 1e-6 * std::fabs(m.i12));
        const double expected =
            c.a == c.b ? 45.0 : 0.5 * std::atan(2.0 * m.i12 / (m.i2 - m.i1)) * 180.0 / M_PI;
        EXPECT_NEAR(r.props[BEAMSECT_ANGLE], expected, 1e-4);
    }
}

TEST_F(BeamSectProps, ThinAngleShearCentreAndWarping) {
    // Thin-walled theory: the shear centre is where the legs' mid-lines meet, and the
    // warping constant is t^3 (a'^3 + b'^3) / 36 with the legs a', b' to the mid-lines.
    const double a = 2.0, b = 1.0, t = 0.02;
    const Result r = polygon({angle(a, b, t)});
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(r.props[BEAMSECT_UC] + r.props[BEAMSECT_US], t / 2.0, 0.1 * t);
    EXPECT_NEAR(r.props[BEAMSECT_VC] + r.props[BEAMSECT_VS], t / 2.0, 0.1 * t);
    const double ap = a - t / 2.0, bp = b - t / 2.0;
    const double gamma = t * t * t * (ap * ap * ap + bp * bp * bp) / 36.0;
    EXPECT_NEAR(r.props[BEAMSECT_GAMMA], gamma, 0.02 * gamma);
}

TEST_F(BeamSectProps, CircleShearFactorWithPoissonsRatio) {
    // The shear problem of a solid circle has the closed solution
    // Psi = a (3 R^2 / 4 + nu R^2 / 2 - r^2 / 4) r cos(theta), a = 1 / (E I), which gives
    // k = 6 (1 + nu)^2 / (7 + 14 nu + 8 nu^2); J does not depend on nu.
    const double nu = 0.3;
    vis_BeamSectDef(p, BEAMSECT_CIRCLE);
    const float mat[2] = {2.0f, static_cast<float>(nu)};
    vis_BeamSectSetElasProp(p, 1, 0, mat);
    const double r1 = 1.0;
    vis_BeamSectSetDimensionsdv(p, &r1);
    const Result r = compute();
    ASSERT_EQ(r.status, 0);
    const double n = static_cast<float>(nu);
    const double k = 6.0 * (1 + n) * (1 + n) / (7.0 + 14.0 * n + 8.0 * n * n);
    EXPECT_NEAR(r.props[BEAMSECT_KU], k, 1e-3);
    EXPECT_NEAR(r.props[BEAMSECT_KV], k, 1e-3);
    EXPECT_NEAR(r.props[BEAMSECT_J], M_PI / 2.0, 1e-5);
    const double g = 2.0 / (2.0 * (1.0 + n));
    EXPECT_NEAR(r.stiff[0], 2.0 * M_PI, 1e-5);               // E A
    EXPECT_NEAR(r.stiff[9], g * r.props[BEAMSECT_J], 1e-5);  // G J
    EXPECT_NEAR(r.stiff[14], k * g * M_PI, 1e-3);            // k G A
}

TEST_F(BeamSectProps, VeryThinTubeHasInvertedElements) {
    // A wall of 8e-4 of the radius is one element thick; the inner edges, moved onto their
    // arc, bulge through it.
    const Result r = shape(BEAMSECT_TUBE, {1.0, 0.0008});
    EXPECT_EQ(r.status, 7);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().name, "vis_BeamSectProps");
    const std::string prefix = "Negative Jacobian, element= ";
    ASSERT_EQ(reports.back().detail.rfind(prefix, 0), 0u) << reports.back().detail;
    const int element = std::stoi(reports.back().detail.substr(prefix.size()));
    int32_t n[6] = {};
    vis_BeamSectGetNum(p, &n[0], &n[1], &n[2], &n[3], &n[4], &n[5]);
    EXPECT_EQ(n[3], 256);  // boundary-only triangulation of a ring of 2 x 128 points
    EXPECT_GE(element, 1);
    EXPECT_LE(element, n[5]);
    for (float v : r.props) EXPECT_EQ(v, 0.0f);
}

TEST_F(BeamSectProps, DisconnectedSectionIsSingular) {
    const std::vector<Loop> loops = {rectangle(0, 0, 1, 1), rectangle(2, 0, 1, 1)};
    const Result r = polygon(loops, {1, 1});
    EXPECT_EQ(r.status, 7);
    expectReport(7, "Factorization singular");
    for (float v : r.props) EXPECT_EQ(v, 0.0f);  // results untouched
    expectNodesAtPoints(loops);
}

TEST_F(BeamSectProps, HoleOutsideTheSectionIsAnAreaMismatch) {
    const std::vector<Loop> loops = {rectangle(0, 0, 1, 1), rectangle(2, 0, 0.5, 0.5)};
    const Result r = polygon(loops);
    EXPECT_EQ(r.status, 7);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().detail.rfind("Mesh area= ", 0), 0u) << reports.back().detail;
    expectNodesAtPoints(loops);
}

TEST_F(BeamSectProps, BoundariesBeyondDoublePrecisionAreRefused) {
    // Circles with some of their points moved, and polygons, each beyond what a mesh in
    // doubles can resolve: both meshing steps refuse them with the points at fault before
    // any meshing, the results stay as they were and the object stays usable. (The
    // mesher's own defences against such boundaries are the toolkit's tests.)
    struct Case {
        const char* what;
        double radius;  // a circle with points moved, or 0 for the polygon
        std::vector<std::pair<int32_t, std::pair<double, double>>> moved;
        Loop polygon;
        const char* refusal;
        // Where the fault was the time taken, a bound on it in seconds (0: none). The
        // bounds leave a wide margin over a debug build under the sanitizers; without the
        // mend such a meshing ran for minutes even in a release build.
        double seconds = 0.0;
    };
    const std::vector<Case> cases = {
        // Features of about 1e-15 next to coordinates of 1e74 (point 19 merges into 18).
        {"far magnitudes",
         1.1063499420336611e+74,
         {{18, {-4, -4}},
          {19, {2261634.509803928, 2}},
          {20, {0.75, 3.535379126283386e+72}},
          {21, {0.75, 0.75}}},
         {},
         "Points closer than 1e-12 of the section's extent, id= 18 and 21"},
        // Coordinates whose cubes, in a circumcentre, overflow.
        {"huge coordinates",
         578978434.50980556,
         {{1, {3.75, -6.6776141455008222e+153}},
          {2, {-6.6776141455008222e+153, -6.6776141455008222e+153}}},
         {},
         "Point coordinate beyond 1e+100, id= 1"},
        // A sliver along the v axis a few units in the last place wide: a circle of a
        // radius next to the smallest normal double, two of its points moved out.
        {"vanishing lengths",
         2.2251162990706414e-308,
         {{1, {0.0, -4.0}}, {2, {2.718276643135e-311, 1.0}}},
         {},
         "Point coordinate below 1e-140, id= 2"},
        // A circle of a subnormal radius with points moved out to lengths up to 1e14 (the
        // circle's points and points 1 to 20 merge into point 1, 24 into 23): points
        // crowded where doubles cannot tell them apart.
        {"crowded points",
         1.206e-321,
         // clang-format off
         {{1, {-4, -4}}, {2, {-4, -4}}, {3, {-4, -4}}, {4, {-4, -4}}, {5, {-4, -4}},
          {6, {-4, -4}}, {7, {-4, -4}}, {8, {-4, -4}}, {9, {-4, -4}}, {10, {-4, -4}},
          {11, {-4, -4}}, {12, {-4, -4}}, {13, {-4, -4}}, {14, {-4, -4}}, {15, {-4, -4}},
          {16, {-4, -4}},
          {17, {-3.5, 7.2488516e-317}},
          {18, {0.80859375, 0.7578125}},
          {19, {-3.0, 0.515625}},
          {20, {-3.5, -3.5}},
          {21, {-140171081121663.48, -3.5}},
          {22, {-4.0, 3.2e-06}},
          {23, {9046538.039215712, -4.0}},
          {24, {-3.75, -3.75}}},
         // clang-format on
         {},
         "Points closer than 1e-12 of the section's extent, id= 1 and 22",
         10.0},
        // Three collinear points, one of them a hair above the line: the outline runs
        // back along itself.
        {"collinear points",
         0.0,
         {},
         {{8.3e-275, 8.3e-275}, {1, 0}, {-3.75, 0}, {0, 2}},
         "Point coordinate below 1e-140, id= 1"},
        // A notch from the top down to 1e-13 above the bottom edge of a 4 by 4 square.
        {"a notch all but touching the edge",
         0.0,
         {},
         {{0, 0}, {4, 0}, {4, 4}, {2, 1e-13}, {0, 4}},
         "Point closer than 1e-12 of the section's extent to an edge, id= 4, edge= 1 to 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reports.clear();
        if (c.radius > 0.0) {
            vis_BeamSectDef(p, BEAMSECT_CIRCLE);
            vis_BeamSectSetDimensionsdv(p, &c.radius);
            for (const auto& [id, uv] : c.moved) {
                const double at[2] = {uv.first, uv.second};
                vis_BeamSectSetPointdv(p, id, at);
            }
        } else {
            definePolygon({c.polygon});
        }
        ASSERT_EQ(vis_ObjectError(p), 0);
        Result before;
        vis_BeamSectGetProps(p, before.props, before.stiff);
        const auto start = std::chrono::steady_clock::now();
        Result r = compute();
        const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
        if (c.seconds > 0.0) {
            EXPECT_LT(taken.count(), c.seconds);
        }
        EXPECT_EQ(r.status, 7);
        expectReport(7, c.refusal);
        for (int k = 0; k < BEAMSECT_NPROPS; ++k) EXPECT_EQ(r.props[k], before.props[k]) << k;
        int32_t counts[6] = {};
        vis_BeamSectGetNum(p, &counts[0], &counts[1], &counts[2], &counts[3], &counts[4],
                           &counts[5]);
        EXPECT_EQ(vis_ObjectError(p), 7);
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.back().name, "vis_BeamSectGetNum");
        EXPECT_EQ(reports.back().detail, c.refusal);
        EXPECT_EQ(counts[3], 0);  // no minimum tessellation
        r = polygon({rectangle(0, 0, 1, 2)});
        ASSERT_EQ(r.status, 0);
        EXPECT_NEAR(r.props[BEAMSECT_AREA], 2.0, 1e-6);
    }
}

// The results go out in single precision: a section whose area, second moments or
// torsion constant would come out as zero or subnormal floats, or with a result beyond
// the floats, is refused with the value at fault; one just inside gives its closed form.
TEST_F(BeamSectProps, SectionsBeyondSinglePrecisionAreRefused) {
    struct Case {
        const char* what;
        double radius;  // a circle, or 0 for the polygon
        Loop polygon;
        const char* refusal;  // the detail's first word ("" for a success), "below" or
        const char* range;    // "beyond" single precision
    };
    const Case cases[] = {
        // Area pi 1e-40, a subnormal float: its digits, and the moments, are lost.
        {"a circle of radius 1e-20", 1e-20, {}, "Area= ", "below"},
        // Area 2e-20, I_vv = 2e-10 (1e-10)^3 / 12 = 1.7e-41.
        {"a rectangle 2e-10 by 1e-10", 0.0, rectangle(0, 0, 2e-10, 1e-10),
         "Moment of inertia= ", "below"},
        // Warping constant of the order of a side to the sixth power, 1e44.
        {"a square of side 3e7", 0.0, rectangle(0, 0, 3e7, 3e7), "Warping constant= ", "beyond"},
        // I = pi r^4 / 4 = 7.9e-37, J = pi r^4 / 2: normal floats.
        {"a circle of radius 1e-9", 1e-9, {}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reports.clear();
        vis_BeamSectEnd(p);
        p = vis_BeamSectBegin();
        const Result r = c.radius > 0.0 ? shape(BEAMSECT_CIRCLE, {c.radius}) : polygon({c.polygon});
        if (*c.refusal == '\0') {
            ASSERT_EQ(r.status, 0);
            const double i = std::numbers::pi * std::pow(c.radius, 4) / 4;
            EXPECT_NEAR(r.props[BEAMSECT_IVV], i, 1e-3 * i);
            EXPECT_NEAR(r.props[BEAMSECT_J], 2 * i, 1e-3 * i);
            continue;
        }
        EXPECT_EQ(r.status, 7);
        ASSERT_FALSE(reports.empty());
        const std::string& detail = reports.back().detail;
        EXPECT_EQ(reports.back().name, "vis_BeamSectProps");
        EXPECT_EQ(detail.rfind(c.refusal, 0), 0u) << detail;
        EXPECT_NE(detail.find(std::string(" ") + c.range + " single precision"), std::string::npos)
            << detail;
        for (float v : r.props) EXPECT_EQ(v, 0.0f);  // nothing stored
        for (float v : r.stiff) EXPECT_EQ(v, 0.0f);
    }
}

TEST_F(BeamSectProps, RepeatedPointsAreMerged) {
    const Loop plain = channel(1.0, 2.0, 0.1, 0.08);
    Loop repeated;
    for (const auto& pt : plain) {
        repeated.push_back(pt);
        if (repeated.size() == 3) repeated.push_back(pt);  // a zero-length edge
    }
    repeated.push_back(plain.front());  // closing point repeated
    const Result a = polygon({plain});
    const Result b = polygon({repeated});
    ASSERT_EQ(a.status, 0);
    ASSERT_EQ(b.status, 0);
    for (int k = 0; k < 14; ++k)
        EXPECT_NEAR(b.props[k], a.props[k], 1e-6 * (1.0 + std::fabs(a.props[k]))) << k;
}

TEST_F(BeamSectProps, MaterialIsResetByTheDefinition) {
    const float mat[2] = {3.0f, 0.3f};
    vis_BeamSectSetElasProp(p, 1, 0, mat);
    EXPECT_EQ(vis_ObjectError(p), 0);
    const Result r = polygon({rectangle(0, 0, 1, 2)});
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(r.stiff[0], 2.0, 1e-6);                        // E A with E = 1
    EXPECT_NEAR(r.stiff[9], 0.5 * r.props[BEAMSECT_J], 1e-6);  // G J with G = 0.5
}

TEST_F(BeamSectProps, NoSectionNoProperties) {
    Result r = compute();
    EXPECT_EQ(r.status, 8);
    vis_BeamSectDef(p, BEAMSECT_POLYGON);
    r = compute();
    EXPECT_EQ(r.status, 7);
    expectReport(7, "Quality tesselation");
    // A modulus of 0 is accepted as a material value but leaves nothing to compute with.
    const float zero[2] = {0.0f, 0.0f};
    vis_BeamSectSetElasProp(p, 1, 0, zero);
    const double r1 = 1.0;
    vis_BeamSectDef(p, BEAMSECT_CIRCLE);
    vis_BeamSectSetElasProp(p, 1, 0, zero);
    vis_BeamSectSetDimensionsdv(p, &r1);
    EXPECT_EQ(vis_ObjectError(p), 0);
    r = compute();
    EXPECT_EQ(r.status, 1);
    expectReport(1, "Young's modulus= 0.000000e+00");
}

}  // namespace

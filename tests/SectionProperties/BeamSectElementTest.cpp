// Element kernels of the beam-section module against exact integrals over triangles.
#include <gtest/gtest.h>

#include <cmath>

#include "BeamSectElement.h"
#include "BeamSectRule.h"

namespace {

using beamsect::kElementNodes;

// A straight-sided six-node triangle from its three corners (middle nodes at midpoints).
struct Tri6 {
    double x[kElementNodes];
    double y[kElementNodes];
    Tri6(double x1, double y1, double x2, double y2, double x3, double y3)
        : x{x1, x2, x3, 0.5 * (x1 + x2), 0.5 * (x2 + x3), 0.5 * (x3 + x1)},
          y{y1, y2, y3, 0.5 * (y1 + y2), 0.5 * (y2 + y3), 0.5 * (y3 + y1)} {}
};

// Exact moments of a triangle: area, first moments, second moments from the corners.
struct Exact {
    double a, su, sv, suu, svv, suv;
};
Exact exactMoments(const Tri6& t) {
    const double* x = t.x;
    const double* y = t.y;
    const double a = 0.5 * ((x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]));
    Exact e{};
    e.a = a;
    e.su = a * (x[0] + x[1] + x[2]) / 3.0;
    e.sv = a * (y[0] + y[1] + y[2]) / 3.0;
    // Integral of p q over a triangle: A/12 (sum p_i q_i + sum_i p_i * sum_j q_j).
    auto second = [&](const double* p, const double* q) {
        return a / 12.0 *
               (p[0] * q[0] + p[1] * q[1] + p[2] * q[2] + (p[0] + p[1] + p[2]) * (q[0] + q[1] + q[2]));
    };
    e.suu = second(x, x);
    e.svv = second(y, y);
    e.suv = second(x, y);
    return e;
}

class BeamSectElement : public ::testing::Test {
protected:
    void SetUp() override { beamsect::buildRule(rule); }
    beamsect::Rule rule;
};

TEST_F(BeamSectElement, ReferenceTriangleStiffnessIsTheTextbookMatrix) {
    // Laplacian of the quadratic triangle on (0,0), (1,0), (0,1), times 6.
    const double six[6][6] = {
        {6, 1, 1, -4, 0, -4}, {1, 3, 0, -4, 0, 0},  {1, 0, 3, 0, 0, -4},
        {-4, -4, 0, 16, -8, 0}, {0, 0, 0, -8, 16, -8}, {-4, 0, -4, 0, -8, 16},
    };
    const Tri6 t(0, 0, 1, 0, 0, 1);
    beamsect::ShearConstants sc;
    beamsect::ElementMatrices em;
    ASSERT_TRUE(vis_BeamSect_ElementMatrix(&rule, t.x, t.y, &sc, &em));
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j) EXPECT_NEAR(em.k[i][j], six[i][j] / 6.0, 1e-14) << i << "," << j;
    }
}

TEST_F(BeamSectElement, MomentsAreExactOnStraightTriangles) {
    const Tri6 tris[] = {
        Tri6(0, 0, 1, 0, 0, 1),
        Tri6(-2.5, 1.0, 3.0, -0.5, 0.75, 4.0),
        Tri6(10.0, 10.0, 10.2, 10.05, 9.9, 10.3),
    };
    for (const Tri6& t : tris) {
        SCOPED_TRACE(t.x[0]);
        const Exact e = exactMoments(t);
        beamsect::Moments m;
        ASSERT_TRUE(vis_BeamSect_ElementMoments(&rule, t.x, t.y, &m));
        const double tol = 1e-13 * (std::fabs(e.suu) + std::fabs(e.svv));
        EXPECT_NEAR(m.a, e.a, 1e-13 * e.a);
        EXPECT_NEAR(m.su, e.su, tol);
        EXPECT_NEAR(m.sv, e.sv, tol);
        EXPECT_NEAR(m.suu, e.suu, tol);
        EXPECT_NEAR(m.svv, e.svv, tol);
        EXPECT_NEAR(m.suv, e.suv, tol);

        double area = 0.0, su = 0.0, sv = 0.0;
        const double corners[6] = {t.x[0], t.y[0], t.x[1], t.y[1], t.x[2], t.y[2]};
        ASSERT_TRUE(vis_BeamSect_MeshIntegrals(&rule, 1, corners, &area, &su, &sv));
        EXPECT_NEAR(area, e.a, 1e-13 * e.a);
        EXPECT_NEAR(su, e.su, tol);
        EXPECT_NEAR(sv, e.sv, tol);
    }
}

TEST_F(BeamSectElement, ClockwiseElementIsRejected) {
    const Tri6 t(0, 0, 0, 1, 1, 0);
    beamsect::Moments m;
    beamsect::ElementMatrices em;
    beamsect::ShearConstants sc;
    EXPECT_FALSE(vis_BeamSect_ElementMoments(&rule, t.x, t.y, &m));
    EXPECT_EQ(m.a, 0.0);
    EXPECT_FALSE(vis_BeamSect_ElementMatrix(&rule, t.x, t.y, &sc, &em));
    double area = 0.0, su = 0.0, sv = 0.0;
    const double corners[6] = {0, 0, 0, 1, 1, 0};
    EXPECT_FALSE(vis_BeamSect_MeshIntegrals(&rule, 1, corners, &area, &su, &sv));
}

TEST_F(BeamSectElement, LoadsMatchTheirIntegrals) {
    // With sum N_i = 1, sum u_i grad N_i = (1, 0) and sum v_i grad N_i = (0, 1):
    //   sum f0_i = 0, sum u_i f0_i = integral of v, sum v_i f0_i = -integral of u,
    //   sum f1_i = 2 (1 + nu) (a Su - c Sv), sum f2_i = 2 (1 + nu) (b Sv - c Su);
    // and the stiffness annihilates constants.
    const Tri6 t(-0.3, -0.2, 0.9, 0.1, 0.2, 0.8);
    const Exact e = exactMoments(t);
    beamsect::ShearConstants sc;
    sc.nu = 0.3;
    sc.a = 1.7;
    sc.b = 0.6;
    sc.c = -0.4;
    beamsect::ElementMatrices em;
    ASSERT_TRUE(vis_BeamSect_ElementMatrix(&rule, t.x, t.y, &sc, &em));
    double s0 = 0, su0 = 0, sv0 = 0, s1 = 0, s2 = 0;
    for (int i = 0; i < 6; ++i) {
        s0 += em.f0[i];
        su0 += t.x[i] * em.f0[i];
        sv0 += t.y[i] * em.f0[i];
        s1 += em.f1[i];
        s2 += em.f2[i];
        double row = 0.0;
        for (int j = 0; j < 6; ++j) row += em.k[i][j];
        EXPECT_NEAR(row, 0.0, 1e-13);
    }
    EXPECT_NEAR(s0, 0.0, 1e-14);
    EXPECT_NEAR(su0, e.sv, 1e-14);
    EXPECT_NEAR(sv0, -e.su, 1e-14);
    EXPECT_NEAR(s1, 2.0 * (1.0 + sc.nu) * (sc.a * e.su - sc.c * e.sv), 1e-14);
    EXPECT_NEAR(s2, 2.0 * (1.0 + sc.nu) * (sc.b * e.sv - sc.c * e.su), 1e-14);
}

TEST_F(BeamSectElement, SolutionIntegralsOfQuadraticFields) {
    // omega = k u v is exact in the element: the torsion integral is
    // Iuu + Ivv + k (Iuu - Ivv) and the integrals of omega and omega^2 are exact
    // polynomial moments; Psi1 = u, Psi2 = v (nu = 0) give |e1|^2 = |e2|^2 = 1, e1.e2 = 0,
    // us = integral of u and vs = integral of v.
    const Tri6 t(0.1, -0.4, 1.2, 0.3, -0.2, 0.9);
    const Exact e = exactMoments(t);
    const double k = 0.7;
    double om[6], p1[6], p2[6];
    for (int i = 0; i < 6; ++i) {
        om[i] = k * t.x[i] * t.y[i];
        p1[i] = t.x[i];
        p2[i] = t.y[i];
    }
    beamsect::ShearConstants sc;
    beamsect::SolutionIntegrals s;
    vis_BeamSect_ElementIntegrals(&rule, t.x, t.y, &sc, om, p1, p2, &s);
    EXPECT_NEAR(s.t, e.suu + e.svv + k * (e.suu - e.svv), 1e-14);
    EXPECT_NEAR(s.w, k * e.suv, 1e-14);
    EXPECT_NEAR(s.us, e.su, 1e-14);
    EXPECT_NEAR(s.vs, e.sv, 1e-14);
    EXPECT_NEAR(s.e11, e.a, 1e-14);
    EXPECT_NEAR(s.e22, e.a, 1e-14);
    EXPECT_NEAR(s.e12, 0.0, 1e-14);
    // omega^2 = k^2 u^2 v^2 is of degree 4: the rule is exact for it. Reference value from
    // the area-coordinate formula, integral of L1^a L2^b L3^c = 2A a! b! c! / (a+b+c+2)!.
    double ww = 0.0;
    {
        // Expand (u v)^2 with u = sum x_i L_i, v = sum y_i L_i by brute force over all index
        // quadruples (i, j, k, l): x_i x_j y_k y_l L_i L_j L_k L_l.
        auto fact = [](int n) {
            double f = 1.0;
            for (int i = 2; i <= n; ++i) f *= i;
            return f;
        };
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int a = 0; a < 3; ++a)
                    for (int b = 0; b < 3; ++b) {
                        int pows[3] = {0, 0, 0};
                        ++pows[i];
                        ++pows[j];
                        ++pows[a];
                        ++pows[b];
                        const double integral =
                            2.0 * e.a * fact(pows[0]) * fact(pows[1]) * fact(pows[2]) / fact(6);
                        ww += t.x[i] * t.x[j] * t.y[a] * t.y[b] * integral;
                    }
        ww *= k * k;
    }
    EXPECT_NEAR(s.ww, ww, 1e-14);
}

TEST_F(BeamSectElement, CurvedElementStiffnessReproducesLinearFields) {
    // Middle node of edge 2-3 pushed out by (0.1, 0.1): the edge becomes a parabola that
    // adds 2/3 chord * offset = 2/3 * 2 sqrt(2) * 0.1 sqrt(2) to the area. For any
    // isoparametric element u^T K u = v^T K v = area and u^T K v = 0.
    Tri6 t(0, 0, 2, 0, 0, 2);
    t.x[4] += 0.1;
    t.y[4] += 0.1;
    const double area = 2.0 + 2.0 / 3.0 * 2.0 * std::sqrt(2.0) * 0.1 * std::sqrt(2.0);
    beamsect::ShearConstants sc;
    beamsect::ElementMatrices em;
    ASSERT_TRUE(vis_BeamSect_ElementMatrix(&rule, t.x, t.y, &sc, &em));
    double uku = 0, vkv = 0, ukv = 0;
    for (int i = 0; i < 6; ++i) {
        double row = 0.0;
        for (int j = 0; j < 6; ++j) {
            EXPECT_DOUBLE_EQ(em.k[i][j], em.k[j][i]);
            row += em.k[i][j];
            uku += t.x[i] * em.k[i][j] * t.x[j];
            vkv += t.y[i] * em.k[i][j] * t.y[j];
            ukv += t.x[i] * em.k[i][j] * t.y[j];
        }
        EXPECT_NEAR(row, 0.0, 1e-13);
    }
    EXPECT_NEAR(uku, area, 1e-13);
    EXPECT_NEAR(vkv, area, 1e-13);
    EXPECT_NEAR(ukv, 0.0, 1e-13);
    beamsect::Moments m;
    ASSERT_TRUE(vis_BeamSect_ElementMoments(&rule, t.x, t.y, &m));
    EXPECT_NEAR(m.a, area, 1e-13);
}

TEST_F(BeamSectElement, StraightAndNearlyStraightElementsAgree) {
    // The constant-Jacobian paths (exact midpoints; with nu = 0 the loads and the solution
    // integrals come from tables of the rule) and the general one (middle nodes off by
    // 1e-9) must give the same matrices, loads and integrals to that order.
    const Tri6 straight(0.2, -0.1, 1.3, 0.4, -0.5, 1.1);
    Tri6 nudged = straight;
    nudged.x[3] += 1e-9;
    nudged.y[5] -= 1e-9;
    const double om[6] = {0.3, -0.7, 0.2, 0.5, -0.1, 0.9};
    const double p1[6] = {-0.4, 0.6, 1.1, 0.0, 0.3, -0.8};
    const double p2[6] = {0.7, 0.2, -0.6, 0.4, -0.9, 0.1};
    for (const double nu : {0.25, 0.0}) {
        SCOPED_TRACE(testing::Message() << "nu " << nu);
        beamsect::ShearConstants sc;
        sc.nu = nu;
        sc.a = 0.9;
        sc.b = 1.4;
        sc.c = 0.2;
        beamsect::ElementMatrices a, b;
        ASSERT_TRUE(vis_BeamSect_ElementMatrix(&rule, straight.x, straight.y, &sc, &a));
        ASSERT_TRUE(vis_BeamSect_ElementMatrix(&rule, nudged.x, nudged.y, &sc, &b));
        for (int i = 0; i < 6; ++i) {
            for (int j = 0; j < 6; ++j) EXPECT_NEAR(a.k[i][j], b.k[i][j], 1e-7);
            EXPECT_NEAR(a.f0[i], b.f0[i], 1e-7);
            EXPECT_NEAR(a.f1[i], b.f1[i], 1e-7);
            EXPECT_NEAR(a.f2[i], b.f2[i], 1e-7);
        }
        beamsect::SolutionIntegrals s, r;
        vis_BeamSect_ElementIntegrals(&rule, straight.x, straight.y, &sc, om, p1, p2, &s);
        vis_BeamSect_ElementIntegrals(&rule, nudged.x, nudged.y, &sc, om, p1, p2, &r);
        EXPECT_NEAR(s.t, r.t, 1e-7);
        EXPECT_NEAR(s.w, r.w, 1e-7);
        EXPECT_NEAR(s.ww, r.ww, 1e-7);
        EXPECT_NEAR(s.us, r.us, 1e-7);
        EXPECT_NEAR(s.vs, r.vs, 1e-7);
        EXPECT_NEAR(s.e11, r.e11, 1e-7);
        EXPECT_NEAR(s.e22, r.e22, 1e-7);
        EXPECT_NEAR(s.e12, r.e12, 1e-7);
    }
}

TEST_F(BeamSectElement, SolutionPassKernelsAgreeWithTheRulePointByPoint) {
    // With nu = 0 the solution pass takes the element matrix, the loads and the terms of
    // the solution integrals from one kernel (all rule points at once on curved elements)
    // and the integrals from those terms and the products K psi. Reference: the rule point
    // by point through vis_BeamSect_Transform2D, and vis_BeamSect_ElementIntegrals.
    const Tri6 straight(0.2, -0.1, 1.3, 0.4, -0.5, 1.1);
    Tri6 curved = straight;
    curved.x[3] += 0.08;  // two curved edges
    curved.y[4] -= 0.05;
    const double om[6] = {0.3, -0.7, 0.2, 0.5, -0.1, 0.9};
    const double p1[6] = {-0.4, 0.6, 1.1, 0.0, 0.3, -0.8};
    const double p2[6] = {0.7, 0.2, -0.6, 0.4, -0.9, 0.1};
    beamsect::ShearConstants sc;
    sc.a = 0.9;
    sc.b = 1.4;
    sc.c = 0.2;
    const double tol = 1e-13;
    for (const Tri6* t : {&straight, static_cast<const Tri6*>(&curved)}) {
        SCOPED_TRACE(t == &straight ? "straight" : "curved");
        double k[6][6] = {}, f0[6] = {}, f1[6] = {}, f2[6] = {};
        beamsect::SolutionIntegrals ref;  // nu = 0: e1 = grad Psi1, e2 = grad Psi2
        for (int p = 0; p < rule.npts; ++p) {
            const beamsect::RulePoint& rp = rule.pts[p];
            double du[6], dv[6], u = 0.0, v = 0.0;
            const double da = rp.weight * vis_BeamSect_Transform2D(&rp, t->x, t->y, du, dv);
            double o = 0.0, ou = 0.0, ov = 0.0, a1u = 0.0, a1v = 0.0, a2u = 0.0, a2v = 0.0;
            for (int i = 0; i < 6; ++i) {
                u += rp.n[i] * t->x[i];
                v += rp.n[i] * t->y[i];
                o += rp.n[i] * om[i];
                ou += du[i] * om[i];
                ov += dv[i] * om[i];
                a1u += du[i] * p1[i];
                a1v += dv[i] * p1[i];
                a2u += du[i] * p2[i];
                a2v += dv[i] * p2[i];
            }
            ref.t += (u * u + v * v + u * ov - v * ou) * da;
            ref.w += o * da;
            ref.ww += o * o * da;
            ref.us += (u * a2v - v * a2u) * da;
            ref.vs += (v * a1u - u * a1v) * da;
            ref.e11 += (a1u * a1u + a1v * a1v) * da;
            ref.e22 += (a2u * a2u + a2v * a2v) * da;
            ref.e12 += (a1u * a2u + a1v * a2v) * da;
            for (int i = 0; i < 6; ++i) {
                for (int j = 0; j < 6; ++j) k[i][j] += (du[i] * du[j] + dv[i] * dv[j]) * da;
                f0[i] += (v * du[i] - u * dv[i]) * da;
                f1[i] += 2.0 * (sc.a * u - sc.c * v) * rp.n[i] * da;
                f2[i] += 2.0 * (sc.b * v - sc.c * u) * rp.n[i] * da;
            }
        }
        beamsect::ElementMatrices em;
        beamsect::TabledTerms terms;
        bool tabled = false;
        ASSERT_TRUE(vis_BeamSect_ElementMatrixTerms(&rule, t->x, t->y, &sc, &em, &terms, &tabled));
        EXPECT_TRUE(tabled);
        for (int i = 0; i < 6; ++i) {
            for (int j = 0; j < 6; ++j) {
                EXPECT_NEAR(em.k[i][j], k[i][j], tol) << i << "," << j;
                EXPECT_EQ(em.k[i][j], em.k[j][i]);
            }
            EXPECT_NEAR(em.f0[i], f0[i], tol);
            EXPECT_NEAR(em.f1[i], f1[i], tol);
            EXPECT_NEAR(em.f2[i], f2[i], tol);
        }

        double kom[6], kp1[6], kp2[6], rowAbs[6];
        vis_BeamSect_ElementProducts(&em, om, p1, p2, kom, kp1, kp2, rowAbs);
        for (int i = 0; i < 6; ++i) {
            double a0 = 0.0, a1 = 0.0, a2 = 0.0, an = 0.0;
            for (int j = 0; j < 6; ++j) {
                a0 += k[i][j] * om[j];
                a1 += k[i][j] * p1[j];
                a2 += k[i][j] * p2[j];
                an += std::fabs(k[i][j]);
            }
            EXPECT_NEAR(kom[i], a0, tol);
            EXPECT_NEAR(kp1[i], a1, tol);
            EXPECT_NEAR(kp2[i], a2, tol);
            EXPECT_NEAR(rowAbs[i], an, tol);
        }
        beamsect::SolutionIntegrals s, r;
        vis_BeamSect_TabledIntegrals(&rule, &terms, om, p1, p2, kp1, kp2, &s);
        vis_BeamSect_ElementIntegrals(&rule, t->x, t->y, &sc, om, p1, p2, &r);
        EXPECT_NEAR(s.t, r.t, tol);
        EXPECT_NEAR(s.w, r.w, tol);
        EXPECT_NEAR(s.ww, r.ww, tol);
        EXPECT_NEAR(s.us, r.us, tol);
        EXPECT_NEAR(s.vs, r.vs, tol);
        EXPECT_NEAR(s.e11, r.e11, tol);
        EXPECT_NEAR(s.e22, r.e22, tol);
        EXPECT_NEAR(s.e12, r.e12, tol);
        // And against the rule point by point (on the straight element the reference above
        // takes the same tables).
        EXPECT_NEAR(s.t, ref.t, tol);
        EXPECT_NEAR(s.w, ref.w, tol);
        EXPECT_NEAR(s.ww, ref.ww, tol);
        EXPECT_NEAR(s.us, ref.us, tol);
        EXPECT_NEAR(s.vs, ref.vs, tol);
        EXPECT_NEAR(s.e11, ref.e11, tol);
        EXPECT_NEAR(s.e22, ref.e22, tol);
        EXPECT_NEAR(s.e12, ref.e12, tol);

        // With nu other than 0 the integrals are left to vis_BeamSect_ElementIntegrals.
        beamsect::ShearConstants withNu = sc;
        withNu.nu = 0.3;
        ASSERT_TRUE(
            vis_BeamSect_ElementMatrixTerms(&rule, t->x, t->y, &withNu, &em, &terms, &tabled));
        EXPECT_FALSE(tabled);
    }
}

TEST_F(BeamSectElement, TransformReproducesLinearFields) {
    Tri6 t(0.0, 0.0, 2.0, 0.5, 0.4, 1.5);
    t.x[3] += 0.05;  // a curved edge
    t.y[4] -= 0.03;
    for (int k = 0; k < rule.npts; ++k) {
        double du[6], dv[6];
        const double det = vis_BeamSect_Transform2D(&rule.pts[k], t.x, t.y, du, dv);
        ASSERT_GT(det, 0.0);
        double sxu = 0, sxv = 0, syu = 0, syv = 0;
        for (int i = 0; i < 6; ++i) {
            sxu += t.x[i] * du[i];
            sxv += t.x[i] * dv[i];
            syu += t.y[i] * du[i];
            syv += t.y[i] * dv[i];
        }
        EXPECT_NEAR(sxu, 1.0, 1e-14);
        EXPECT_NEAR(sxv, 0.0, 1e-14);
        EXPECT_NEAR(syu, 0.0, 1e-14);
        EXPECT_NEAR(syv, 1.0, 1e-14);
    }
}

TEST(BeamSectPrincipalAngle, FollowsTheMomentsRelativeToTheirSize) {
    const double half = 0.5 * 180.0 / M_PI;
    struct Case {
        const char* what;
        double ivv, iuu, iuv, expected, tol;
    } const cases[] = {
        {"no product", 2.0, 1.0, 0.0, 0.0, 0.0},
        {"product below 1e-5 of the sum", 1.0, 1.0, 1.9e-5, 0.0, 0.0},
        {"equal moments", 1.0, 1.0, 0.3, 0.785398164 * 180.0 / M_PI, 1e-12},
        {"iuu larger", 1.0, 3.0, 0.5, half * std::atan(2.0 * 0.5 / (3.0 - 1.0)), 1e-12},
        {"ivv larger", 3.0, 1.0, 0.5, half * std::atan(2.0 * 0.5 / (1.0 - 3.0)), 1e-12},
        {"negative product", 1.0, 3.0, -0.5, half * std::atan(-2.0 * 0.5 / (3.0 - 1.0)), 1e-12},
        // A small section in large units: the moment difference is far below 1e-8 in
        // absolute terms, yet the angle is well defined.
        {"small section", 2e-9, 1e-9, 5e-10, half * std::atan(2.0 * 5e-10 / (1e-9 - 2e-9)), 1e-9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(vis_BeamSect_PrincipalAngle(c.ivv, c.iuu, c.iuv), c.expected, c.tol);
    }
}

TEST(BeamSectStiffness, TermsAreFilledColumnByColumn) {
    double props[16] = {};
    props[0] = 2.0;   // A
    props[1] = 3.0;   // Ivv
    props[2] = 5.0;   // Iuu
    props[3] = 0.5;   // Iuv
    props[5] = 7.0;   // J
    props[6] = 0.8;   // ku
    props[7] = 0.9;   // kv
    props[8] = 0.1;   // kuv
    const double e = 2.0, g = 0.75;
    double s[21];
    vis_BeamSect_StiffnessTerms(e, g, props, s);
    // Term (i, j) of the upper triangle at j (j - 1) / 2 + i - 1.
    const double expected[21] = {e * 2.0, 0, e * 3.0, 0, e * 0.5, e * 5.0, 0, 0, 0, g * 7.0, 0, 0, 0,
                                 0, 0.8 * g * 2.0, 0, 0, 0, 0, 0.1 * g * 2.0, 0.9 * g * 2.0};
    for (int k = 0; k < 21; ++k) EXPECT_DOUBLE_EQ(s[k], expected[k]) << k;

    // A shear centre away from the centroid couples twist and shear.
    props[11] = 0.2;   // us
    props[12] = -0.3;  // vs
    vis_BeamSect_StiffnessTerms(e, g, props, s);
    const double s55 = 0.8 * g * 2.0, s56 = 0.1 * g * 2.0, s66 = 0.9 * g * 2.0;
    const double s45 = s56 * 0.2 - s55 * -0.3;
    const double s46 = s66 * 0.2 - s56 * -0.3;
    EXPECT_DOUBLE_EQ(s[13], s45);
    EXPECT_DOUBLE_EQ(s[18], s46);
    EXPECT_DOUBLE_EQ(s[9], g * 7.0 + s46 * 0.2 - s45 * -0.3);
}

}  // namespace

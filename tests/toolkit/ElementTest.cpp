// Element library: the seven-point rule against exact monomial integrals, six- and
// three-node shape functions, Jacobian, Cartesian derivatives and interpolation.
#include <gtest/gtest.h>

#include <cmath>

#include "dulcet/element.h"

namespace {

using dulcet::kTri6Nodes;

// For 0 and 1 the loop does not run and the result is 1, as the integral formula below needs. A
// double holds the values used here, up to 8! = 40320, exactly.
double factorial(int n) {
    double f = 1.0;
    for (int i = 2; i <= n; ++i) f *= i;
    return f;
}

// Sums w * r^a * s^b over the rule's points. The weights already contain the area of the reference
// triangle, so a = b = 0 gives 0.5 and no further factor is needed.
double ruleIntegral(int a, int b) {
    double sum = 0.0;
    for (const dulcet::QuadPoint& p : dulcet::triangleRule7()) {
        sum += p.w * std::pow(p.r, a) * std::pow(p.s, b);
    }
    return sum;
}

TEST(TriangleRule7, IntegratesEveryMonomialUpToDegreeFiveExactly) {
    for (int a = 0; a <= 5; ++a) {
        // The bound on a + b limits the total degree, not each exponent, which gives 21 monomials.
        for (int b = 0; a + b <= 5; ++b) {
            SCOPED_TRACE(testing::Message() << "x^" << a << " y^" << b);
            // The integral of x^a y^b over the reference triangle is a! b! / (a + b + 2)!. For x^2
            // y that is 2 * 1 / 120 = 1/60.
            const double exact = factorial(a) * factorial(b) / factorial(a + b + 2);
            EXPECT_NEAR(ruleIntegral(a, b), exact, 1e-14);
        }
    }
}

TEST(TriangleRule7, IsNotExactForDegreeSix) {
    // This is 720 / 40320 = 1/56. A clear error at degree six shows that the comparison can tell
    // an exact rule from an inexact one.
    const double exact = factorial(6) / factorial(8);  // x^6 over the reference triangle
    EXPECT_GT(std::fabs(ruleIntegral(6, 0) - exact), 1e-6);
}

TEST(TriangleRule7, HasRadonsWeights) {
    const auto& rule = dulcet::triangleRule7();
    // The tabulated weights add up to 1, so they are halved for a triangle of area 1/2. The centre
    // point must come first in the rule.
    EXPECT_NEAR(rule[0].w, 0.5 * 0.225, 1e-15);
    int small = 0;
    int large = 0;
    // The other six points are counted by weight, so the test does not depend on their order.
    for (int i = 1; i < 7; ++i) {
        if (std::fabs(rule[i].w - 0.5 * 0.125939180544827) < 1e-15) ++small;
        if (std::fabs(rule[i].w - 0.5 * 0.132394152788506) < 1e-15) ++large;
    }
    EXPECT_EQ(small, 3);
    EXPECT_EQ(large, 3);
}

// Natural coordinates of the six nodes.
constexpr double kNodeR[6] = {0.0, 1.0, 0.0, 0.5, 0.5, 0.0};
// Corners come first, then the midsides of edges 1-2, 2-3 and 3-1. The three-node test uses only
// the first three entries, so the corners must stay in front.
constexpr double kNodeS[6] = {0.0, 0.0, 1.0, 0.0, 0.5, 0.5};

TEST(ShapeTri6, IsKroneckerAtTheNodes) {
    for (int j = 0; j < kTri6Nodes; ++j) {
        double N[6];
        // Null pointers stand for outputs the caller does not want, here both sets of derivatives.
        dulcet::shapeTri6(kNodeR[j], kNodeS[j], N, nullptr, nullptr);
        for (int i = 0; i < kTri6Nodes; ++i) {
            SCOPED_TRACE(testing::Message() << "function " << i << " at node " << j);
            EXPECT_NEAR(N[i], i == j ? 1.0 : 0.0, 1e-15);
        }
    }
}

TEST(ShapeTri6, IsAPartitionOfUnityWithDerivativesMatchingFiniteDifferences) {
    const double points[][2] = {{0.2, 0.3}, {0.05, 0.9}, {0.7, 0.1}, {1.0 / 3, 1.0 / 3}};
    // The functions are quadratic, so a central difference has no truncation error. What remains
    // is rounding of about 1e-16 / 1e-6 = 1e-10, well below the 1e-8 allowed.
    const double h = 1e-6;
    for (const auto& p : points) {
        SCOPED_TRACE(testing::Message() << "at (" << p[0] << ", " << p[1] << ")");
        double N[6], dr[6], ds[6];
        dulcet::shapeTri6(p[0], p[1], N, dr, ds);
        double sum = 0.0, sumR = 0.0, sumS = 0.0;
        for (int i = 0; i < 6; ++i) {
            sum += N[i];
            sumR += dr[i];
            sumS += ds[i];
        }
        // The functions add up to 1 at every point, so their derivatives in each direction must
        // add up to 0.
        EXPECT_NEAR(sum, 1.0, 1e-15);
        EXPECT_NEAR(sumR, 0.0, 1e-14);
        EXPECT_NEAR(sumS, 0.0, 1e-14);
        double rp[6], rm[6], sp[6], sm[6];
        dulcet::shapeTri6(p[0] + h, p[1], rp, nullptr, nullptr);
        dulcet::shapeTri6(p[0] - h, p[1], rm, nullptr, nullptr);
        dulcet::shapeTri6(p[0], p[1] + h, sp, nullptr, nullptr);
        dulcet::shapeTri6(p[0], p[1] - h, sm, nullptr, nullptr);
        for (int i = 0; i < 6; ++i) {
            EXPECT_NEAR(dr[i], (rp[i] - rm[i]) / (2 * h), 1e-8) << "dN" << i << "/dr";
            EXPECT_NEAR(ds[i], (sp[i] - sm[i]) / (2 * h), 1e-8) << "dN" << i << "/ds";
        }
    }
}

TEST(ShapeTri3, IsLinearAndKronecker) {
    double N[3], dr[3], ds[3];
    dulcet::shapeTri3(0.25, 0.5, N, dr, ds);
    // The functions are 1 - r - s, r and s, so (0.25, 0.5) gives 0.25, 0.25 and 0.5.
    EXPECT_DOUBLE_EQ(N[0], 0.25);
    EXPECT_DOUBLE_EQ(N[1], 0.25);
    EXPECT_DOUBLE_EQ(N[2], 0.5);
    EXPECT_EQ(dr[0] + dr[1] + dr[2], 0.0);
    EXPECT_EQ(ds[0] + ds[1] + ds[2], 0.0);
    for (int j = 0; j < 3; ++j) {
        dulcet::shapeTri3(kNodeR[j], kNodeS[j], N, nullptr, nullptr);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(N[i], i == j ? 1.0 : 0.0);
    }
}

// Area of an element by the rule: sum of w * detJ.
double ruleArea(const double* x, const double* y) {
    // The shape derivatives are tabulated per rule point. The determinant is taken anew at each
    // point because it varies over a curved element.
    const dulcet::Tri6RuleTable& t = dulcet::tri6Rule7();
    double area = 0.0;
    for (int p = 0; p < 7; ++p) {
        area += t.points[p].w * dulcet::jacobian(6, x, y, t.dNdr[p], t.dNds[p]).det;
    }
    return area;
}

TEST(Jacobian, GivesAreasOfStraightAndCurvedElements) {
    // Straight-sided triangle (1,1), (4,2), (2,5): area 5.5.
    const double xs[6] = {1, 4, 2, 2.5, 3, 1.5};
    const double ys[6] = {1, 2, 5, 1.5, 3.5, 3};
    // The sides from the first corner are (3, 1) and (1, 4), and half their cross product is (12 -
    // 1) / 2 = 5.5.
    EXPECT_NEAR(ruleArea(xs, ys), 5.5, 1e-13);
    // Right triangle (0,0), (2,0), (0,2) with the middle node of the hypotenuse pushed out
    // by d along its normal: a parabolic edge adds 2/3 * d * L.
    const double d = 0.1;
    // The midpoint of the hypotenuse is (1, 1) and its unit normal is (1, 1) / sqrt(2), so both
    // coordinates grow by d / sqrt(2), to about 1.0707.
    const double m = 1.0 + d / std::sqrt(2.0);
    const double xc[6] = {0, 2, 0, 1, m, 0};
    const double yc[6] = {0, 0, 2, 0, m, 1};
    // With L = 2 * sqrt(2) the bulge adds about 0.1886. The determinant is a polynomial of degree
    // two, which the rule integrates exactly, so the tolerance can stay at rounding level.
    EXPECT_NEAR(ruleArea(xc, yc), 2.0 + 2.0 / 3.0 * d * 2.0 * std::sqrt(2.0), 1e-13);
}

TEST(Jacobian, InverseAndCartesianDerivativesReproduceALinearField) {
    // Curved element; an isoparametric element reproduces f = 2x - 3y + 1 exactly.
    const double x[6] = {0, 2, 0.2, 1.0, 1.3, 0.0};
    const double y[6] = {0, 0.1, 1.8, -0.1, 1.1, 0.9};
    double f[6];
    for (int i = 0; i < 6; ++i) f[i] = 2 * x[i] - 3 * y[i] + 1;
    for (const dulcet::QuadPoint& p : dulcet::triangleRule7()) {
        double N[6], dr[6], ds[6], dx[6], dy[6];
        dulcet::shapeTri6(p.r, p.s, N, dr, ds);
        const dulcet::Jacobian2 jac = dulcet::jacobian(6, x, y, dr, ds);
        // The checks on the inverse and the derivatives mean nothing for a folded element, so a
        // determinant that is not positive ends the test.
        ASSERT_GT(jac.det, 0.0);
        // inv * j is the identity.
        for (int i = 0; i < 2; ++i) {
            for (int k = 0; k < 2; ++k) {
                const double e = jac.inv[i][0] * jac.j[0][k] + jac.inv[i][1] * jac.j[1][k];
                EXPECT_NEAR(e, i == k ? 1.0 : 0.0, 1e-14);
            }
        }
        dulcet::cartesianDerivatives(jac, 6, dr, ds, dx, dy);
        // interpolate only forms the sum of weights times nodal values. Given the derivatives in
        // place of the shape functions, it returns the slope of the field, 2 in x and -3 in y.
        EXPECT_NEAR(dulcet::interpolate(6, dx, f), 2.0, 1e-13);
        EXPECT_NEAR(dulcet::interpolate(6, dy, f), -3.0, 1e-13);
    }
}

TEST(Jacobian, IsZeroForADegenerateElement) {
    // The three corners lie on the line y = x, so the determinant is 1 * 2 - 1 * 2 = 0 exactly.
    // The inverse must then be zeros and not the infinities a division would give.
    const double x[3] = {0, 1, 2};
    const double y[3] = {0, 1, 2};
    double dr[3], ds[3];
    dulcet::shapeTri3(0.3, 0.3, nullptr, dr, ds);
    const dulcet::Jacobian2 jac = dulcet::jacobian(3, x, y, dr, ds);
    EXPECT_EQ(jac.det, 0.0);
    EXPECT_EQ(jac.inv[0][0], 0.0);
    EXPECT_EQ(jac.inv[1][1], 0.0);
}

// With the midside nodes at the edge midpoints the map from (r, s) to (x, y) is affine. A
// quadratic field therefore stays quadratic in (r, s), which six nodes represent exactly; on a
// curved element this would not hold in general.
TEST(Interpolate, ReproducesAQuadraticFieldOnAStraightElement) {
    const double x[6] = {1, 4, 2, 2.5, 3, 1.5};
    const double y[6] = {1, 2, 5, 1.5, 3.5, 3};
    auto field = [](double u, double v) { return 1 + u - 2 * v + 0.5 * u * u + u * v - v * v; };
    double f[6];
    for (int i = 0; i < 6; ++i) f[i] = field(x[i], y[i]);
    const double pts[][2] = {{0.1, 0.2}, {0.6, 0.3}, {0.25, 0.7}};
    for (const auto& p : pts) {
        double N[6], px, py;
        dulcet::shapeTri6(p[0], p[1], N, nullptr, nullptr);
        // The position comes from the same shape functions as the field value, so both sides of
        // the comparison refer to one point.
        dulcet::interpolatePoint(6, N, x, y, &px, &py);
        EXPECT_NEAR(dulcet::interpolate(6, N, f), field(px, py), 1e-13);
    }
}

}  // namespace

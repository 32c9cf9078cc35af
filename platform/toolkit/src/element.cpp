/*
 * Evaluates three-node and six-node triangle shape functions, supplies a seven-point integration
 * rule and maps reference derivatives to physical ones. The usual path runs from a shape function
 * through jacobian to cartesianDerivatives, while the interpolation helpers need only the shape
 * values. For six-node elements, tri6Rule7 keeps the values at the rule's points so they are
 * computed once. Those two tables, built on first use, are the only lasting state.
 */
#include "dulcet/element.h"

#include <cmath>

namespace dulcet {

namespace {

std::array<QuadPoint, kTriRule7Points> makeRule7() {
    // Radon's rule: the centroid and two orbits of three points (a, a, 1 - 2a).
    const double root15 = std::sqrt(15.0);
    // Here a1 is about 0.101 and b1 about 0.797, which puts the first orbit near the corners; a2
    // at about 0.470 and b2 at about 0.060 put the second near the edge midpoints.
    const double a1 = (6.0 - root15) / 21.0;
    const double a2 = (6.0 + root15) / 21.0;
    const double w0 = 0.225;
    // Before halving, the weights sum to one: 0.225 + 3 * (w1 + w2) = 0.225 + 0.775.
    const double w1 = (155.0 - root15) / 1200.0;  // 0.125939180544827
    const double w2 = (155.0 + root15) / 1200.0;  // 0.132394152788506
    const double b1 = 1.0 - 2.0 * a1;
    const double b2 = 1.0 - 2.0 * a2;
    // Weights are halved: the reference triangle's area is 1/2.
    return {{{1.0 / 3.0, 1.0 / 3.0, 0.5 * w0},
             {a1, a1, 0.5 * w1},
             {b1, a1, 0.5 * w1},
             {a1, b1, 0.5 * w1},
             {a2, a2, 0.5 * w2},
             {b2, a2, 0.5 * w2},
             {a2, b2, 0.5 * w2}}};
}

Tri6RuleTable makeTri6Table() {
    Tri6RuleTable table{};
    table.points = triangleRule7();
    for (int p = 0; p < kTriRule7Points; ++p) {
        shapeTri6(table.points[p].r, table.points[p].s, table.N[p], table.dNdr[p],
                  table.dNds[p]);
    }
    return table;
}

}  // namespace

const std::array<QuadPoint, kTriRule7Points>& triangleRule7() {
    static const std::array<QuadPoint, kTriRule7Points> rule = makeRule7();
    return rule;
}

const Tri6RuleTable& tri6Rule7() {
    // Initialisation runs once, even with concurrent first calls, and fetches the point rule
    // itself, so callers need no set-up order.
    static const Tri6RuleTable table = makeTri6Table();
    return table;
}

// Each output may be null to skip it. Corners come first, then the midsides of edges 1-2, 2-3 and
// 3-1, the same order Connect::edgeNodes uses.
void shapeTri6(double r, double s, double* N, double* dNdr, double* dNds) {
    const double t = 1.0 - r - s;
    if (N != nullptr) {
        N[0] = t * (2.0 * t - 1.0);
        N[1] = r * (2.0 * r - 1.0);
        N[2] = s * (2.0 * s - 1.0);
        N[3] = 4.0 * r * t;
        N[4] = 4.0 * r * s;
        N[5] = 4.0 * s * t;
    }
    if (dNdr != nullptr) {
        // Since t falls as r grows, the chain rule flips the sign of 4t - 1; at the first corner t
        // = 1 gives -3.
        dNdr[0] = 1.0 - 4.0 * t;
        dNdr[1] = 4.0 * r - 1.0;
        dNdr[2] = 0.0;
        dNdr[3] = 4.0 * (t - r);
        dNdr[4] = 4.0 * s;
        dNdr[5] = -4.0 * s;
    }
    if (dNds != nullptr) {
        dNds[0] = 1.0 - 4.0 * t;
        dNds[1] = 0.0;
        dNds[2] = 4.0 * s - 1.0;
        dNds[3] = -4.0 * r;
        dNds[4] = 4.0 * r;
        dNds[5] = 4.0 * (t - s);
    }
}

void shapeTri3(double r, double s, double* N, double* dNdr, double* dNds) {
    if (N != nullptr) {
        N[0] = 1.0 - r - s;
        N[1] = r;
        N[2] = s;
    }
    if (dNdr != nullptr) {
        dNdr[0] = -1.0;
        dNdr[1] = 1.0;
        dNdr[2] = 0.0;
    }
    if (dNds != nullptr) {
        dNds[0] = -1.0;
        dNds[1] = 0.0;
        dNds[2] = 1.0;
    }
}

// Rows of j follow r and s, columns x and y. Corners (0,0), (2,0), (0,1) give det = 2, twice the
// area, which the halved rule weights account for. Clockwise corners make it negative.
Jacobian2 jacobian(int n, const double* x, const double* y, const double* dNdr,
                   const double* dNds) {
    Jacobian2 jac{};
    for (int i = 0; i < n; ++i) {
        jac.j[0][0] += dNdr[i] * x[i];
        jac.j[0][1] += dNdr[i] * y[i];
        jac.j[1][0] += dNds[i] * x[i];
        jac.j[1][1] += dNds[i] * y[i];
    }
    jac.det = jac.j[0][0] * jac.j[1][1] - jac.j[0][1] * jac.j[1][0];
    // A collapsed element skips the inverse, so det must be tested before inv is used.
    if (jac.det != 0.0) {
        const double inv = 1.0 / jac.det;
        jac.inv[0][0] = jac.j[1][1] * inv;
        jac.inv[0][1] = -jac.j[0][1] * inv;
        jac.inv[1][0] = -jac.j[1][0] * inv;
        jac.inv[1][1] = jac.j[0][0] * inv;
    }
    return jac;
}

void cartesianDerivatives(const Jacobian2& jac, int n, const double* dNdr, const double* dNds,
                          double* dNdx, double* dNdy) {
    for (int i = 0; i < n; ++i) {
        // The outputs must not overlap the inputs, because dNdr[i] is read again after dNdx[i] is
        // written.
        dNdx[i] = jac.inv[0][0] * dNdr[i] + jac.inv[0][1] * dNds[i];
        dNdy[i] = jac.inv[1][0] * dNdr[i] + jac.inv[1][1] * dNds[i];
    }
}

double interpolate(int n, const double* N, const double* values) {
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += N[i] * values[i];
    return sum;
}

void interpolatePoint(int n, const double* N, const double* x, const double* y, double* px,
                      double* py) {
    double sx = 0.0;
    double sy = 0.0;
    for (int i = 0; i < n; ++i) {
        sx += N[i] * x[i];
        sy += N[i] * y[i];
    }
    if (px != nullptr) *px = sx;
    if (py != nullptr) *py = sy;
}

}  // namespace dulcet

// Element library of the FE toolkit: shape functions of the three- and six-node triangles,
// Radon's seven-point triangle rule of degree 5, the Jacobian with its determinant and
// inverse, Cartesian derivatives and interpolation of nodal values at a point.
//
// Everything here is a pure function of its arguments: no objects, no status, no
// allocation. Local node numbers are 0-based:
//
//   corners 0, 1, 2 at natural coordinates (r, s) = (0, 0), (1, 0), (0, 1);
//   mid-edge nodes 3 (edge 0-1), 4 (edge 1-2), 5 (edge 2-0) of the six-node triangle.
//
// Natural coordinates (r, s) live on the reference triangle r >= 0, s >= 0, r + s <= 1,
// whose area is 1/2; the third area coordinate is t = 1 - r - s.
#pragma once

#include <array>

namespace dulcet {

inline constexpr int kTri3Nodes = 3;
inline constexpr int kTri6Nodes = 6;
inline constexpr int kTriRule7Points = 7;

// One point of a triangle rule: natural coordinates and weight. The weights include the
// reference triangle's area, so they sum to 1/2 and sum(w * f(r, s)) approximates the
// integral of f over the reference triangle; an element's integral is
// sum(w * f * detJ).
struct QuadPoint {
    double r;
    double s;
    double w;
};

// Radon's seven-point rule of degree 5 (centroid weight 0.225, then the two orbits of
// three with 0.132394152788506 and 0.125939180544827, each halved for the reference
// area). Exact for every polynomial of degree 5 or less.
const std::array<QuadPoint, kTriRule7Points>& triangleRule7();

// Shape functions of the six-node (quadratic) triangle at (r, s) and their derivatives
// with respect to r and s. Each output array holds 6 values in local node order; any of
// the three pointers may be null when that output is not wanted.
void shapeTri6(double r, double s, double* N, double* dNdr, double* dNds);

// The same for the three-node (linear) triangle: 3 values per output.
void shapeTri3(double r, double s, double* N, double* dNdr, double* dNds);

// Jacobian of the map from natural to Cartesian coordinates at one point:
//   j[0][0] = dx/dr, j[0][1] = dy/dr, j[1][0] = dx/ds, j[1][1] = dy/ds,
// its determinant (positive for an element whose corners run counter-clockwise) and its
// inverse, so that (dN/dx, dN/dy) = inv * (dN/dr, dN/ds). When det is 0 the inverse is
// all zero.
struct Jacobian2 {
    double j[2][2];
    double det;
    double inv[2][2];
};

// Jacobian of an element with `n` nodes (3 or 6) at a point, from the nodal coordinates
// x[n], y[n] and the natural derivatives dNdr[n], dNds[n] at that point.
Jacobian2 jacobian(int n, const double* x, const double* y, const double* dNdr,
                   const double* dNds);

// Cartesian derivatives of the n shape functions: dNdx[i], dNdy[i] from the natural
// ones through jac.inv.
void cartesianDerivatives(const Jacobian2& jac, int n, const double* dNdr, const double* dNds,
                          double* dNdx, double* dNdy);

// Interpolation of nodal values at a point: sum N[i] * values[i] over n nodes.
double interpolate(int n, const double* N, const double* values);

// Interpolated position of a point: (x, y) = sum N[i] * (x[i], y[i]).
void interpolatePoint(int n, const double* N, const double* x, const double* y, double* px,
                      double* py);

// The seven-point rule with the six-node triangle's shape functions and natural
// derivatives evaluated at each point, computed once.
struct Tri6RuleTable {
    std::array<QuadPoint, kTriRule7Points> points;
    double N[kTriRule7Points][kTri6Nodes];
    double dNdr[kTriRule7Points][kTri6Nodes];
    double dNds[kTriRule7Points][kTri6Nodes];
};
const Tri6RuleTable& tri6Rule7();

}  // namespace dulcet

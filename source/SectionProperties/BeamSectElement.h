// Element kernels of the beam-section module: pure functions on one six-node triangle (or
// one set of section values) with no knowledge of meshes, assembly or solvers.
//
// A kernel gets the integration rule (per point: weight, the six shape-function values and
// their derivatives in natural coordinates r, s) and the element's six node coordinates,
// corners first, then the middle nodes of the edges 1-2, 2-3 and 3-1. Coordinates are in
// the frame the caller wants the integrals in (the solution works from the centroid).
#pragma once

#include <cstdint>

namespace beamsect {

inline constexpr int kElementNodes = 6;
inline constexpr int kMaxRulePoints = 7;
inline constexpr int kRuleLanes = 8;

struct RulePoint {
    double weight = 0.0;
    double n[kElementNodes] = {};   // shape functions
    double dr[kElementNodes] = {};  // d/dr
    double ds[kElementNodes] = {};  // d/ds
};

struct Rule {
    int32_t npts = 0;
    RulePoint pts[kMaxRulePoints];
    // Integrals over the natural triangle of products of natural derivatives, for
    // straight-sided elements (constant Jacobian): krr = dN_i/dr dN_j/dr,
    // krs = dN_i/dr dN_j/ds + dN_i/ds dN_j/dr, kss = dN_i/ds dN_j/ds.
    double krr[kElementNodes][kElementNodes] = {};
    double krs[kElementNodes][kElementNodes] = {};
    double kss[kElementNodes][kElementNodes] = {};
    // Further integrals over the natural triangle by the rule, for the loads and the
    // solution integrals of straight-sided elements: mass = N_i N_j, nr = N_k dN_i/dr,
    // ns = N_k dN_i/ds (first index k), n1 = N_i.
    double mass[kElementNodes][kElementNodes] = {};
    double nr[kElementNodes][kElementNodes] = {};
    double ns[kElementNodes][kElementNodes] = {};
    double n1[kElementNodes] = {};
    // The same three tables folded onto the corners for nodal values that are linear
    // (middle values the means of their edge's corners, as the coordinates of a
    // straight-sided element): row c = row c + (rows of the two middle nodes at c) / 2.
    double mass3[3][kElementNodes] = {};
    double nr3[3][kElementNodes] = {};
    double ns3[3][kElementNodes] = {};
    // The points by lane for the curved-element kernels, which work on all points at once:
    // eight lanes, those after the rule's points copies of its first point with weight 0.
    alignas(32) double laneW[kRuleLanes] = {};
    alignas(32) double laneN[kElementNodes][kRuleLanes] = {};
    alignas(32) double laneDr[kElementNodes][kRuleLanes] = {};
    alignas(32) double laneDs[kElementNodes][kRuleLanes] = {};
};

// Fills the integrals krr, krs, kss, mass, nr, ns, n1 and the folded tables of a rule
// whose points are set.
void completeRule(Rule& rule);

// Whether the element is straight-sided with its middle nodes at the midpoints of its
// edges (to rounding), so that its Jacobian is constant.
bool isStraightSided(const double* x, const double* y);

// Constants of the shear loads: Poisson's ratio and, with D = I_vv I_uu - I_uv^2,
// a = I_vv / (E D), b = I_uu / (E D), c = I_uv / (E D).
struct ShearConstants {
    double nu = 0.0;
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
};

// Area moments over an element: A, then the integrals of u, v, u^2, v^2 and u v.
struct Moments {
    double a = 0.0;
    double su = 0.0;
    double sv = 0.0;
    double suu = 0.0;
    double svv = 0.0;
    double suv = 0.0;
};

// Element matrix (full symmetric 6 x 6) and the torsion and two shear loads.
struct ElementMatrices {
    double k[kElementNodes][kElementNodes];
    double f0[kElementNodes];
    double f1[kElementNodes];
    double f2[kElementNodes];
};

// What the solution integrals of an element take, with nu = 0, besides its element matrix
// and the nodal solutions (e1 = grad Psi1 and e2 = grad Psi2, so that the energies are
// quadratic forms of the element matrix): the polar moment (integral of u^2 + v^2) and
// the torsion terms t_i = integral of (u dN_i/dv - v dN_i/du), both sums of the rule; for
// a straight-sided element the constant Jacobian determinant (the integrals of omega and
// omega^2 from the rule's tables), for a curved one dA at each rule point.
struct TabledTerms {
    bool curved;
    double det;
    double polar;
    double t[kElementNodes];
    double da[kMaxRulePoints];
};

// Integrals over the solution, summed element by element (no G or A factors applied):
// t = integral of (u^2 + v^2 + u omega,v - v omega,u), w = integral of omega,
// ww = integral of omega^2, us = integral of u (Psi2,v - nu h2) - v (Psi2,u - nu d2),
// vs = integral of v (Psi1,u - nu d1) - u (Psi1,v - nu h1), e11 = integral of |e1|^2,
// e22 = integral of |e2|^2, e12 = integral of e1 . e2.
struct SolutionIntegrals {
    double t = 0.0;
    double w = 0.0;
    double ww = 0.0;
    double us = 0.0;
    double vs = 0.0;
    double e11 = 0.0;
    double e22 = 0.0;
    double e12 = 0.0;
};

}  // namespace beamsect

// Jacobian of the element at one rule point: returns its determinant and, when the
// determinant is not zero, the derivatives of the six shape functions with respect to u
// and v (natural derivatives times the inverse Jacobian).
double vis_BeamSect_Transform2D(const beamsect::RulePoint* rp, const double* x, const double* y,
                                double* dndu, double* dndv);

// Adds the element's area moments to *sums. Returns false (and adds nothing) when the
// Jacobian determinant is not above zero at some rule point.
bool vis_BeamSect_ElementMoments(const beamsect::Rule* rule, const double* x, const double* y,
                                 beamsect::Moments* sums);

// Area and first moments (dA, u dA, v dA) of straight-sided triangles, three corners
// (u, v pairs) per triangle, by the same rule. Returns false when a triangle's
// determinant is not above zero.
bool vis_BeamSect_MeshIntegrals(const beamsect::Rule* rule, int32_t ntris, const double* corners,
                                double* area, double* su, double* sv);

// Element matrix K_ij = integral of grad N_i . grad N_j, the torsion load
// f0_i = integral of (v N_i,u - u N_i,v) and the two shear loads. Returns false when the
// Jacobian determinant is not above zero at some rule point (the outputs are then
// incomplete).
bool vis_BeamSect_ElementMatrix(const beamsect::Rule* rule, const double* x, const double* y,
                                const beamsect::ShearConstants* sc,
                                beamsect::ElementMatrices* out);

// vis_BeamSect_ElementMatrix for the solution pass: the same outputs and, when nu = 0,
// also the terms of the element's solution integrals (*tabled true; false otherwise, and
// the integrals need vis_BeamSect_ElementIntegrals).
bool vis_BeamSect_ElementMatrixTerms(const beamsect::Rule* rule, const double* x, const double* y,
                                     const beamsect::ShearConstants* sc,
                                     beamsect::ElementMatrices* out, beamsect::TabledTerms* terms,
                                     bool* tabled);

// The products y_k = K x_k of the element matrix em->k with three nodal vectors, and the
// row sums of |K| (for the residuals of the solutions).
void vis_BeamSect_ElementProducts(const beamsect::ElementMatrices* em, const double* x0,
                                  const double* x1, const double* x2, double* y0, double* y1,
                                  double* y2, double* rowAbs);

// Adds the solution integrals of an element with nu = 0 to *sums, from the terms of
// vis_BeamSect_ElementMatrixTerms, the nodal solutions and the products kpsi1 = K psi1,
// kpsi2 = K psi2 of its element matrix: the sums of vis_BeamSect_ElementIntegrals (to
// rounding; the same rule points).
void vis_BeamSect_TabledIntegrals(const beamsect::Rule* rule, const beamsect::TabledTerms* terms,
                                  const double* omega, const double* psi1, const double* psi2,
                                  const double* kpsi1, const double* kpsi2,
                                  beamsect::SolutionIntegrals* sums);

// Adds the element's solution integrals to *sums, given the nodal values of the warping
// function and the two shear functions.
void vis_BeamSect_ElementIntegrals(const beamsect::Rule* rule, const double* x, const double* y,
                                   const beamsect::ShearConstants* sc, const double* omega,
                                   const double* psi1, const double* psi2,
                                   beamsect::SolutionIntegrals* sums);

// Principal angle in degrees from the centroidal second moments: 0 when I_uv is small
// against I_vv + I_uu, 45 degrees (from the rounded constant 0.785398164) when the two
// moments are equal relative to their sum, else asin(I_uv / R) / 2 with
// R = sqrt(d^2 + I_uv^2), d = (I_uu - I_vv) / 2, R negated when I_vv > I_uu.
double vis_BeamSect_PrincipalAngle(double ivv, double iuu, double iuv);

// The 21 terms of the section stiffness (upper triangle of the 6 x 6 matrix, column by
// column) from E, G and the property vector (A, I_vv, I_uu, I_uv, angle, J, k_u, k_v,
// k_uv, uc, vc, us, vs, ...).
void vis_BeamSect_StiffnessTerms(double e, double g, const double* props, double* stiff);

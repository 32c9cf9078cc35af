// Element kernels of the beam-section module (see BeamSectElement.h).
#include "BeamSectElement.h"

#include <cmath>

using beamsect::kElementNodes;

// The element kernels are compiled twice, for AVX2 and for the baseline (x86-64: SSE2),
// and the loader picks the one the processor runs (GCC and Clang target clones): the
// loops over an element's six nodes vectorise better four lanes wide.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define BEAMSECT_KERNEL_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define BEAMSECT_KERNEL_CLONES
#endif

// Helpers of the cloned kernels are inlined into each clone, so that they are compiled
// for the clone's target too (a call would run the baseline code).
#if defined(__GNUC__) || defined(__clang__)
#define BEAMSECT_INLINE inline __attribute__((always_inline))
#else
#define BEAMSECT_INLINE inline
#endif

namespace {

// Coordinates of the rule point: u = sum N_i x_i, v = sum N_i y_i.
BEAMSECT_INLINE void pointCoords(const beamsect::RulePoint& rp, const double* x, const double* y, double* u,
                        double* v) {
    double pu = 0.0;
    double pv = 0.0;
    for (int i = 0; i < kElementNodes; ++i) {
        pu += rp.n[i] * x[i];
        pv += rp.n[i] * y[i];
    }
    *u = pu;
    *v = pv;
}

BEAMSECT_INLINE double dot6(const double* a, const double* b) {
    double s = 0.0;
    for (int i = 0; i < kElementNodes; ++i) s += a[i] * b[i];
    return s;
}

// Whether the middle nodes sit at the midpoints of the edges (to rounding): the element is
// straight-sided with a constant Jacobian.
BEAMSECT_INLINE bool straightSided(const double* x, const double* y) {
    const double scale = std::fabs(x[1] - x[0]) + std::fabs(y[1] - y[0]) + std::fabs(x[2] - x[0]) +
                         std::fabs(y[2] - y[0]);
    const double tol = 1.0e-12 * scale;
    static constexpr int kEnds[3][2] = {{0, 1}, {1, 2}, {2, 0}};
    for (int k = 0; k < 3; ++k) {
        const int a = kEnds[k][0];
        const int b = kEnds[k][1];
        if (!(std::fabs(x[3 + k] - 0.5 * (x[a] + x[b])) <= tol)) return false;
        if (!(std::fabs(y[3 + k] - 0.5 * (y[a] + y[b])) <= tol)) return false;
    }
    return true;
}

}  // namespace

namespace beamsect {

void completeRule(Rule& rule) {
    for (int i = 0; i < kElementNodes; ++i) {
        for (int j = 0; j < kElementNodes; ++j) {
            double rr = 0.0, rs = 0.0, ss = 0.0;
            for (int k = 0; k < rule.npts; ++k) {
                const RulePoint& rp = rule.pts[k];
                rr += rp.weight * rp.dr[i] * rp.dr[j];
                rs += rp.weight * (rp.dr[i] * rp.ds[j] + rp.ds[i] * rp.dr[j]);
                ss += rp.weight * rp.ds[i] * rp.ds[j];
            }
            // The rule's sums in the order (i, j) with i <= j, mirrored: the tables are
            // exactly symmetric (the sums for (j, i) could differ in the last place).
            if (j >= i) {
                rule.krr[i][j] = rule.krr[j][i] = rr;
                rule.krs[i][j] = rule.krs[j][i] = rs;
                rule.kss[i][j] = rule.kss[j][i] = ss;
            }
            double mm = 0.0, nr = 0.0, ns = 0.0;
            for (int k = 0; k < rule.npts; ++k) {
                const RulePoint& rp = rule.pts[k];
                mm += rp.weight * rp.n[i] * rp.n[j];
                nr += rp.weight * rp.n[i] * rp.dr[j];
                ns += rp.weight * rp.n[i] * rp.ds[j];
            }
            rule.mass[i][j] = mm;
            rule.nr[i][j] = nr;
            rule.ns[i][j] = ns;
        }
        double n1 = 0.0;
        for (int k = 0; k < rule.npts; ++k) n1 += rule.pts[k].weight * rule.pts[k].n[i];
        rule.n1[i] = n1;
    }
    // Middle node 3 + c sits on edge (c, c + 1): corner c meets middles 3 + c and
    // 3 + (c + 2) % 3.
    for (int c = 0; c < 3; ++c) {
        const int m1 = 3 + c, m2 = 3 + (c + 2) % 3;
        for (int i = 0; i < kElementNodes; ++i) {
            rule.mass3[c][i] = rule.mass[c][i] + 0.5 * (rule.mass[m1][i] + rule.mass[m2][i]);
            rule.nr3[c][i] = rule.nr[c][i] + 0.5 * (rule.nr[m1][i] + rule.nr[m2][i]);
            rule.ns3[c][i] = rule.ns[c][i] + 0.5 * (rule.ns[m1][i] + rule.ns[m2][i]);
        }
    }
    for (int l = 0; l < kRuleLanes; ++l) {
        const bool real = l < rule.npts;
        const RulePoint& rp = rule.pts[real ? l : 0];
        rule.laneW[l] = real ? rp.weight : 0.0;
        for (int i = 0; i < kElementNodes; ++i) {
            rule.laneN[i][l] = rp.n[i];
            rule.laneDr[i][l] = rp.dr[i];
            rule.laneDs[i][l] = rp.ds[i];
        }
    }
}

bool isStraightSided(const double* x, const double* y) { return straightSided(x, y); }

}  // namespace beamsect

namespace {

using beamsect::Rule;
using beamsect::RulePoint;

// One rule point of one element: dA = detJ w, the point's coordinates and the inverse
// Jacobian, so that dN/du = i11 dN/dr + i12 dN/ds and dN/dv = i21 dN/dr + i22 dN/ds.
struct Frame {
    double da;
    double u;
    double v;
    double i11, i12, i21, i22;
};

// The Poisson terms of the two shear functions at (u, v), before the factor nu: the
// vector (d1, h1) of the shear load along u and (d2, h2) of the one along v. The loads
// and the solution integrals take them from here, so both see the same field.
struct PoissonTerms {
    double d1, h1, d2, h2;
};

BEAMSECT_INLINE PoissonTerms poissonTerms(const beamsect::ShearConstants& sc, double u, double v) {
    const double uu = u * u;
    const double vv = v * v;
    const double uv = u * v;
    return {0.5 * sc.a * (uu - vv) - sc.c * uv, sc.a * uv + 0.5 * sc.c * (uu - vv),
            sc.b * uv + 0.5 * sc.c * (vv - uu), 0.5 * sc.b * (vv - uu) - sc.c * uv};
}

// Fills the frames of all rule points; false when detJ is not above zero at one of them.
// A straight-sided element has one Jacobian for all points.
BEAMSECT_INLINE bool frames(const Rule& rule, const double* x, const double* y, bool affine, Frame* f) {
    double j11 = x[1] - x[0];
    double j12 = y[1] - y[0];
    double j21 = x[2] - x[0];
    double j22 = y[2] - y[0];
    for (int k = 0; k < rule.npts; ++k) {
        const RulePoint& rp = rule.pts[k];
        if (!affine) {
            j11 = j12 = j21 = j22 = 0.0;
            for (int i = 0; i < kElementNodes; ++i) {
                j11 += rp.dr[i] * x[i];
                j12 += rp.dr[i] * y[i];
                j21 += rp.ds[i] * x[i];
                j22 += rp.ds[i] * y[i];
            }
        }
        const double det = j11 * j22 - j12 * j21;
        if (!(det > 0.0)) return false;
        const double inv = 1.0 / det;
        Frame& fr = f[k];
        pointCoords(rp, x, y, &fr.u, &fr.v);
        fr.da = det * rp.weight;
        fr.i11 = j22 * inv;
        fr.i12 = -j12 * inv;
        fr.i21 = -j21 * inv;
        fr.i22 = j11 * inv;
    }
    return true;
}

// A straight-sided element's constant Jacobian: determinant and inverse (the same
// entries as Frame's), false when the determinant is not above zero.
struct AffineFrame {
    double det;
    double i11, i12, i21, i22;
};

BEAMSECT_INLINE bool affineFrame(const double* x, const double* y, AffineFrame* f) {
    const double j11 = x[1] - x[0];
    const double j12 = y[1] - y[0];
    const double j21 = x[2] - x[0];
    const double j22 = y[2] - y[0];
    const double det = j11 * j22 - j12 * j21;
    if (!(det > 0.0)) return false;
    const double inv = 1.0 / det;
    f->det = det;
    f->i11 = j22 * inv;
    f->i12 = -j12 * inv;
    f->i21 = -j21 * inv;
    f->i22 = j11 * inv;
    return true;
}

// out[i] = sum_k c[k] table[k][i].
using NodeTable = double[kElementNodes][kElementNodes];

// The element stiffness of a straight-sided element from the natural-derivative
// integrals: K = grr krr + grs krs + gss kss (full symmetric matrix).
// The three tables are exactly symmetric (completeRule mirrors them), so the whole square,
// evaluated in one flat loop that vectorises, is the symmetric matrix.
BEAMSECT_INLINE void affineStiffness(const Rule& rule, const AffineFrame& f, NodeTable& k) {
    const double grr = f.det * (f.i11 * f.i11 + f.i21 * f.i21);
    const double grs = f.det * (f.i11 * f.i12 + f.i21 * f.i22);
    const double gss = f.det * (f.i12 * f.i12 + f.i22 * f.i22);
    const double* rr = &rule.krr[0][0];
    const double* rs = &rule.krs[0][0];
    const double* ss = &rule.kss[0][0];
    double* out = &k[0][0];
    for (int n = 0; n < kElementNodes * kElementNodes; ++n) {
        out[n] = grr * rr[n] + grs * rs[n] + gss * ss[n];
    }
}

// For a straight-sided element, the integrals of u dN_i/du, u dN_i/dv, v dN_i/du and
// v dN_i/dv combined as t[i] = integral of (u dN_i/dv - v dN_i/du) (the torsion terms),
// and xm[i] = integral of u N_i, ym[i] = integral of v N_i: sums of the rule, taken over
// the tables folded onto the corners (u = sum x_k N_k with the middle coordinates the
// means of the corners', and the Jacobian is constant).
BEAMSECT_INLINE void affineTerms(const Rule& rule, const AffineFrame& f, const double* x, const double* y,
                 double* t, double* xm, double* ym) {
    for (int i = 0; i < kElementNodes; ++i) {
        double xr = 0.0, xs = 0.0, yr = 0.0, ys = 0.0, um = 0.0, vm = 0.0;
        for (int c = 0; c < 3; ++c) {
            xr += x[c] * rule.nr3[c][i];
            xs += x[c] * rule.ns3[c][i];
            yr += y[c] * rule.nr3[c][i];
            ys += y[c] * rule.ns3[c][i];
            um += x[c] * rule.mass3[c][i];
            vm += y[c] * rule.mass3[c][i];
        }
        t[i] = f.det * (f.i21 * xr + f.i22 * xs - f.i11 * yr - f.i12 * ys);
        xm[i] = f.det * um;
        ym[i] = f.det * vm;
    }
}

// The terms of a straight-sided element's solution integrals (nu = 0) from its affine
// terms t, xm and ym: the polar moment sum x_i xm_i + y_i ym_i, the torsion terms and the
// constant Jacobian determinant.
BEAMSECT_INLINE void straightTerms(const AffineFrame& f, const double* x, const double* y,
                                   const double* t, const double* xm, const double* ym,
                                   beamsect::TabledTerms* terms) {
    double polar = 0.0;
    for (int i = 0; i < kElementNodes; ++i) {
        polar += x[i] * xm[i] + y[i] * ym[i];
        terms->t[i] = t[i];
    }
    terms->curved = false;
    terms->det = f.det;
    terms->polar = polar;
}

// Four doubles as one vector (GCC and Clang vector extension): one AVX2 register in the
// AVX2 clones, two SSE2 registers in the baseline ones.
// The rule's lane tables are read through it (32-byte aligned rows of eight doubles).
typedef double Lanes4 __attribute__((vector_size(32), __may_alias__));

#define BEAMSECT_LANES(p) (*reinterpret_cast<const Lanes4*>(p))

// The sum of the eight lanes of a and b. (Vector arguments go by reference: by value they
// would take the AVX calling convention in one clone and not in the other.)
BEAMSECT_INLINE double laneSum(const Lanes4& a, const Lanes4& b) {
    const Lanes4 s = a + b;
    return (s[0] + s[1]) + (s[2] + s[3]);
}

// All rule points of a curved element at once, in two halves of four lanes (see
// Rule::laneW): dA, the point's coordinates and the derivatives of the six shape
// functions with respect to u and v, each lane as the other kernels form them at a point.
struct CurvedLanes {
    Lanes4 da[2], u[2], v[2];
    Lanes4 nx[kElementNodes][2], ny[kElementNodes][2];
};

// False when detJ is not above zero at some rule point. Without derivatives, only dA and
// the coordinates are formed.
template <bool kDerivatives = true>
BEAMSECT_INLINE bool curvedLanes(const Rule& rule, const double* x, const double* y,
                                 CurvedLanes* c) {
    bool ok = true;
    for (int h = 0; h < 2; ++h) {
        const int l0 = 4 * h;
        Lanes4 j11 = {}, j12 = {}, j21 = {}, j22 = {}, u = {}, v = {};
        for (int i = 0; i < kElementNodes; ++i) {
            const Lanes4 dr = BEAMSECT_LANES(&rule.laneDr[i][l0]);
            const Lanes4 ds = BEAMSECT_LANES(&rule.laneDs[i][l0]);
            const Lanes4 n = BEAMSECT_LANES(&rule.laneN[i][l0]);
            j11 += dr * x[i];
            j12 += dr * y[i];
            j21 += ds * x[i];
            j22 += ds * y[i];
            u += n * x[i];
            v += n * y[i];
        }
        const Lanes4 det = j11 * j22 - j12 * j21;
        for (int l = 0; l < 4; ++l) ok = ok && det[l] > 0.0;
        if constexpr (kDerivatives) {
            const Lanes4 inv = 1.0 / det;
            const Lanes4 i11 = j22 * inv, i12 = -j12 * inv, i21 = -j21 * inv, i22 = j11 * inv;
            for (int i = 0; i < kElementNodes; ++i) {
                const Lanes4 dr = BEAMSECT_LANES(&rule.laneDr[i][l0]);
                const Lanes4 ds = BEAMSECT_LANES(&rule.laneDs[i][l0]);
                c->nx[i][h] = i11 * dr + i12 * ds;
                c->ny[i][h] = i21 * dr + i22 * ds;
            }
        }
        c->da[h] = det * BEAMSECT_LANES(&rule.laneW[l0]);
        c->u[h] = u;
        c->v[h] = v;
    }
    return ok;
}

// Gradient (d/du, d/dv) of the nodal field f at a rule point.
BEAMSECT_INLINE void gradient(const RulePoint& rp, const Frame& fr, const double* f, double* gu, double* gv) {
    const double gr = dot6(rp.dr, f);
    const double gs = dot6(rp.ds, f);
    *gu = fr.i11 * gr + fr.i12 * gs;
    *gv = fr.i21 * gr + fr.i22 * gs;
}

}  // namespace

double vis_BeamSect_Transform2D(const beamsect::RulePoint* rp, const double* x, const double* y,
                                double* dndu, double* dndv) {
    double j11 = 0.0;  // du/dr
    double j12 = 0.0;  // dv/dr
    double j21 = 0.0;  // du/ds
    double j22 = 0.0;  // dv/ds
    for (int i = 0; i < kElementNodes; ++i) {
        j11 += rp->dr[i] * x[i];
        j12 += rp->dr[i] * y[i];
        j21 += rp->ds[i] * x[i];
        j22 += rp->ds[i] * y[i];
    }
    const double det = j11 * j22 - j12 * j21;
    if (det == 0.0) return det;
    const double inv = 1.0 / det;
    for (int i = 0; i < kElementNodes; ++i) {
        dndu[i] = (j22 * rp->dr[i] - j12 * rp->ds[i]) * inv;
        dndv[i] = (j11 * rp->ds[i] - j21 * rp->dr[i]) * inv;
    }
    return det;
}

namespace {

BEAMSECT_KERNEL_CLONES
bool elementMoments(const beamsect::Rule* rule, const double* x, const double* y,
                    beamsect::Moments* sums) {
    beamsect::Moments m;
    if (straightSided(x, y)) {
        // The rule is exact for these polynomials on a straight-sided triangle: the
        // closed forms give the same sums.
        const double det = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
        if (!(det > 0.0)) return false;
        const double a = 0.5 * det;
        const double sx = x[0] + x[1] + x[2];
        const double sy = y[0] + y[1] + y[2];
        m.a = a;
        m.su = a * sx / 3.0;
        m.sv = a * sy / 3.0;
        m.suu = a / 12.0 * (x[0] * x[0] + x[1] * x[1] + x[2] * x[2] + sx * sx);
        m.svv = a / 12.0 * (y[0] * y[0] + y[1] * y[1] + y[2] * y[2] + sy * sy);
        m.suv = a / 12.0 * (x[0] * y[0] + x[1] * y[1] + x[2] * y[2] + sx * sy);
    } else {
        // The seven-point rule on all points at once.
        CurvedLanes c;
        if (!curvedLanes<false>(*rule, x, y, &c)) return false;
        const Lanes4* u = c.u;
        const Lanes4* v = c.v;
        const Lanes4* da = c.da;
        m.a = laneSum(da[0], da[1]);
        m.su = laneSum(u[0] * da[0], u[1] * da[1]);
        m.sv = laneSum(v[0] * da[0], v[1] * da[1]);
        m.suu = laneSum(u[0] * u[0] * da[0], u[1] * u[1] * da[1]);
        m.svv = laneSum(v[0] * v[0] * da[0], v[1] * v[1] * da[1]);
        m.suv = laneSum(u[0] * v[0] * da[0], u[1] * v[1] * da[1]);
    }
    sums->a += m.a;
    sums->su += m.su;
    sums->sv += m.sv;
    sums->suu += m.suu;
    sums->svv += m.svv;
    sums->suv += m.suv;
    return true;
}

}  // namespace

bool vis_BeamSect_ElementMoments(const beamsect::Rule* rule, const double* x, const double* y,
                                 beamsect::Moments* sums) {
    return elementMoments(rule, x, y, sums);
}

bool vis_BeamSect_MeshIntegrals(const beamsect::Rule* rule, int32_t ntris, const double* corners,
                                double* area, double* su, double* sv) {
    beamsect::Moments m;
    bool ok = true;
    for (int32_t t = 0; t < ntris; ++t) {
        const double* c = corners + 6 * t;
        const double x[kElementNodes] = {c[0], c[2], c[4], 0.5 * (c[0] + c[2]),
                                         0.5 * (c[2] + c[4]), 0.5 * (c[4] + c[0])};
        const double y[kElementNodes] = {c[1], c[3], c[5], 0.5 * (c[1] + c[3]),
                                         0.5 * (c[3] + c[5]), 0.5 * (c[5] + c[1])};
        if (!vis_BeamSect_ElementMoments(rule, x, y, &m)) ok = false;
    }
    *area = m.a;
    *su = m.su;
    *sv = m.sv;
    return ok;
}

namespace {

// The element matrix and loads; with nu = 0 also, when terms is not null, the terms of
// the element's solution integrals (*tabled set true): from the tables for a
// straight-sided element, from all rule points at once for a curved one.
BEAMSECT_KERNEL_CLONES
bool elementMatrix(const beamsect::Rule* rule, const double* x, const double* y,
                   const beamsect::ShearConstants* sc, beamsect::ElementMatrices* out,
                   beamsect::TabledTerms* terms, bool* tabled) {
    const bool affine = straightSided(x, y);
    if (tabled != nullptr) *tabled = false;
    if (affine && sc->nu == 0.0) {
        // Straight-sided, nu = 0: the shear loads are 2 (a u - c v) N_i and 2 (b v - c u)
        // N_i, and every integral is a sum of the rule taken over the tables.
        AffineFrame fr;
        if (!affineFrame(x, y, &fr)) return false;
        affineStiffness(*rule, fr, out->k);
        double t[kElementNodes], xm[kElementNodes], ym[kElementNodes];
        affineTerms(*rule, fr, x, y, t, xm, ym);
        for (int i = 0; i < kElementNodes; ++i) {
            out->f0[i] = -t[i];
            out->f1[i] = 2.0 * (sc->a * xm[i] - sc->c * ym[i]);
            out->f2[i] = 2.0 * (sc->b * ym[i] - sc->c * xm[i]);
        }
        if (terms != nullptr) {
            straightTerms(fr, x, y, t, xm, ym, terms);
            *tabled = true;
        }
        return true;
    }
    if (!affine && sc->nu == 0.0) {
        // Curved, nu = 0: the seven-point rule on all points at once, with the
        // shape-function derivatives formed once for the stiffness and the loads.
        CurvedLanes c;
        if (!curvedLanes(*rule, x, y, &c)) return false;
        Lanes4 gx[kElementNodes][2], gy[kElementNodes][2];
        Lanes4 s1[2], s2[2];
        for (int h = 0; h < 2; ++h) {
            for (int i = 0; i < kElementNodes; ++i) {
                gx[i][h] = c.nx[i][h] * c.da[h];
                gy[i][h] = c.ny[i][h] * c.da[h];
            }
            s1[h] = 2.0 * (sc->a * c.u[h] - sc->c * c.v[h]) * c.da[h];
            s2[h] = 2.0 * (sc->b * c.v[h] - sc->c * c.u[h]) * c.da[h];
        }
        for (int i = 0; i < kElementNodes; ++i) {
            for (int j = i; j < kElementNodes; ++j) {
                const double kij = laneSum(gx[i][0] * c.nx[j][0] + gy[i][0] * c.ny[j][0],
                                           gx[i][1] * c.nx[j][1] + gy[i][1] * c.ny[j][1]);
                out->k[i][j] = kij;
                out->k[j][i] = kij;
            }
            const Lanes4 n0 = BEAMSECT_LANES(&rule->laneN[i][0]);
            const Lanes4 n1 = BEAMSECT_LANES(&rule->laneN[i][4]);
            out->f0[i] = laneSum(c.v[0] * gx[i][0] - c.u[0] * gy[i][0],
                                 c.v[1] * gx[i][1] - c.u[1] * gy[i][1]);
            out->f1[i] = laneSum(s1[0] * n0, s1[1] * n1);
            out->f2[i] = laneSum(s2[0] * n0, s2[1] * n1);
        }
        if (terms != nullptr) {
            for (int i = 0; i < kElementNodes; ++i) terms->t[i] = -out->f0[i];
            for (int h = 0; h < 2; ++h) {
                for (int l = 0; l < 4 && 4 * h + l < beamsect::kMaxRulePoints; ++l) {
                    terms->da[4 * h + l] = c.da[h][l];
                }
            }
            terms->curved = true;
            terms->det = 0.0;
            terms->polar = laneSum((c.u[0] * c.u[0] + c.v[0] * c.v[0]) * c.da[0],
                                   (c.u[1] * c.u[1] + c.v[1] * c.v[1]) * c.da[1]);
            *tabled = true;
        }
        return true;
    }
    Frame f[beamsect::kMaxRulePoints];
    if (!frames(*rule, x, y, affine, f)) return false;
    const double nu = sc->nu;
    const double a = sc->a;
    const double b = sc->b;
    const double c = sc->c;
    const double twoOnePlusNu = 2.0 * (1.0 + nu);

    // Stiffness: from the natural-derivative integrals when the Jacobian is constant.
    if (affine) {
        const Frame& m = f[0];
        const double det = m.da / rule->pts[0].weight;
        const double grr = det * (m.i11 * m.i11 + m.i21 * m.i21);
        const double grs = det * (m.i11 * m.i12 + m.i21 * m.i22);
        const double gss = det * (m.i12 * m.i12 + m.i22 * m.i22);
        for (int i = 0; i < kElementNodes; ++i) {
            for (int j = i; j < kElementNodes; ++j) {
                const double kij = grr * rule->krr[i][j] + grs * rule->krs[i][j] + gss * rule->kss[i][j];
                out->k[i][j] = kij;
                out->k[j][i] = kij;
            }
        }
    } else {
        double kup[kElementNodes][kElementNodes] = {};
        for (int k = 0; k < rule->npts; ++k) {
            const Frame& fr = f[k];
            const RulePoint& rp = rule->pts[k];
            double nx[kElementNodes];
            double ny[kElementNodes];
            for (int i = 0; i < kElementNodes; ++i) {
                nx[i] = fr.i11 * rp.dr[i] + fr.i12 * rp.ds[i];
                ny[i] = fr.i21 * rp.dr[i] + fr.i22 * rp.ds[i];
            }
            for (int i = 0; i < kElementNodes; ++i) {
                const double gx = nx[i] * fr.da;
                const double gy = ny[i] * fr.da;
                for (int j = i; j < kElementNodes; ++j) kup[i][j] += gx * nx[j] + gy * ny[j];
            }
        }
        for (int i = 0; i < kElementNodes; ++i) {
            for (int j = i; j < kElementNodes; ++j) {
                out->k[i][j] = kup[i][j];
                out->k[j][i] = kup[i][j];
            }
        }
    }

    // Loads. A term (p, q) . grad N_i dA is written as (P dN_i/dr + Q dN_i/ds) with
    // P = (i11 p + i21 q) dA and Q = (i12 p + i22 q) dA.
    double f0[kElementNodes] = {};
    double f1[kElementNodes] = {};
    double f2[kElementNodes] = {};
    for (int k = 0; k < rule->npts; ++k) {
        const Frame& fr = f[k];
        const RulePoint& rp = rule->pts[k];
        const double u = fr.u;
        const double v = fr.v;
        const double da = fr.da;
        // Torsion: (v, -u) . grad N_i.
        const double p0 = (fr.i11 * v - fr.i21 * u) * da;
        const double q0 = (fr.i12 * v - fr.i22 * u) * da;
        // Shear: nu (d, h) . grad N_i + s N_i.
        const PoissonTerms pt = poissonTerms(*sc, u, v);
        const double d1 = nu * pt.d1;
        const double h1 = nu * pt.h1;
        const double d2 = nu * pt.d2;
        const double h2 = nu * pt.h2;
        const double p1 = (fr.i11 * d1 + fr.i21 * h1) * da;
        const double q1 = (fr.i12 * d1 + fr.i22 * h1) * da;
        const double p2 = (fr.i11 * d2 + fr.i21 * h2) * da;
        const double q2 = (fr.i12 * d2 + fr.i22 * h2) * da;
        const double s1 = twoOnePlusNu * (a * u - c * v) * da;
        const double s2 = twoOnePlusNu * (b * v - c * u) * da;
        for (int i = 0; i < kElementNodes; ++i) {
            f0[i] += p0 * rp.dr[i] + q0 * rp.ds[i];
            f1[i] += p1 * rp.dr[i] + q1 * rp.ds[i] + s1 * rp.n[i];
            f2[i] += p2 * rp.dr[i] + q2 * rp.ds[i] + s2 * rp.n[i];
        }
    }
    for (int i = 0; i < kElementNodes; ++i) {
        out->f0[i] = f0[i];
        out->f1[i] = f1[i];
        out->f2[i] = f2[i];
    }
    return true;
}

}  // namespace

bool vis_BeamSect_ElementMatrix(const beamsect::Rule* rule, const double* x, const double* y,
                                const beamsect::ShearConstants* sc,
                                beamsect::ElementMatrices* out) {
    return elementMatrix(rule, x, y, sc, out, nullptr, nullptr);
}

bool vis_BeamSect_ElementMatrixTerms(const beamsect::Rule* rule, const double* x, const double* y,
                                     const beamsect::ShearConstants* sc,
                                     beamsect::ElementMatrices* out, beamsect::TabledTerms* terms,
                                     bool* tabled) {
    return elementMatrix(rule, x, y, sc, out, terms, tabled);
}

namespace {

// y = K x for a symmetric element matrix, summed over j in order as (K x)_i = sum_j K_ij x_j
// (K_ij = K_ji: the loop runs along rows of K for every i at once).
BEAMSECT_INLINE void matrixTimes(const double (&k)[kElementNodes][kElementNodes], const double* x,
                                 double* y) {
    double acc[kElementNodes] = {};
    for (int j = 0; j < kElementNodes; ++j) {
        for (int i = 0; i < kElementNodes; ++i) acc[i] += k[j][i] * x[j];
    }
    for (int i = 0; i < kElementNodes; ++i) y[i] = acc[i];
}

// The solution integrals of a straight-sided element with nu = 0 from its tabled terms and
// the products kpsi1 = K psi1, kpsi2 = K psi2 of its element matrix (e1 = grad Psi1,
// e2 = grad Psi2: the energies are quadratic forms of K).
BEAMSECT_INLINE void tabledIntegrals(const Rule& rule, const beamsect::TabledTerms& terms,
                                     const double* omega, const double* psi1, const double* psi2,
                                     const double* kpsi1, const double* kpsi2,
                                     beamsect::SolutionIntegrals* sums) {
    double twist = 0.0, w = 0.0, ww = 0.0, us = 0.0, vs = 0.0;
    double e11 = 0.0, e22 = 0.0, e12 = 0.0;
    for (int i = 0; i < kElementNodes; ++i) {
        twist += omega[i] * terms.t[i];
        us += psi2[i] * terms.t[i];
        vs -= psi1[i] * terms.t[i];
        e11 += psi1[i] * kpsi1[i];
        e22 += psi2[i] * kpsi2[i];
        e12 += psi1[i] * kpsi2[i];
    }
    if (terms.curved) {
        // omega at the rule points.
        for (int p = 0; p < rule.npts; ++p) {
            const double om = dot6(rule.pts[p].n, omega);
            w += om * terms.da[p];
            ww += om * om * terms.da[p];
        }
    } else {
        for (int i = 0; i < kElementNodes; ++i) {
            w += omega[i] * rule.n1[i];
            double mw = 0.0;
            for (int j = 0; j < kElementNodes; ++j) mw += rule.mass[i][j] * omega[j];
            ww += omega[i] * mw;
        }
        w *= terms.det;
        ww *= terms.det;
    }
    sums->t += terms.polar + twist;
    sums->w += w;
    sums->ww += ww;
    sums->us += us;
    sums->vs += vs;
    sums->e11 += e11;
    sums->e22 += e22;
    sums->e12 += e12;
}

BEAMSECT_KERNEL_CLONES
void elementIntegrals(const beamsect::Rule* rule, const double* x, const double* y,
                      const beamsect::ShearConstants* sc, const double* omega, const double* psi1,
                      const double* psi2, beamsect::SolutionIntegrals* sums) {
    const bool affine = straightSided(x, y);
    if (affine && sc->nu == 0.0) {
        // Straight-sided, nu = 0 (e1 = grad Psi1, e2 = grad Psi2): the integrals as
        // sums of the rule over the tables, the energies as quadratic forms of the element
        // stiffness.
        AffineFrame fr;
        if (!affineFrame(x, y, &fr)) return;
        beamsect::ElementMatrices em;
        affineStiffness(*rule, fr, em.k);
        double t[kElementNodes], xm[kElementNodes], ym[kElementNodes];
        affineTerms(*rule, fr, x, y, t, xm, ym);
        beamsect::TabledTerms terms{};
        straightTerms(fr, x, y, t, xm, ym, &terms);
        double k1[kElementNodes], k2[kElementNodes];
        matrixTimes(em.k, psi1, k1);
        matrixTimes(em.k, psi2, k2);
        tabledIntegrals(*rule, terms, omega, psi1, psi2, k1, k2, sums);
        return;
    }
    Frame f[beamsect::kMaxRulePoints];
    if (!frames(*rule, x, y, affine, f)) return;
    const double nu = sc->nu;
    beamsect::SolutionIntegrals s;
    for (int k = 0; k < rule->npts; ++k) {
        const Frame& fr = f[k];
        const RulePoint& rp = rule->pts[k];
        const double u = fr.u;
        const double v = fr.v;
        const double da = fr.da;
        const double uu = u * u;
        const double vv = v * v;
        const PoissonTerms pt = poissonTerms(*sc, u, v);
        const double om = dot6(rp.n, omega);
        double omU, omV, p1u, p1v, p2u, p2v;
        gradient(rp, fr, omega, &omU, &omV);
        gradient(rp, fr, psi1, &p1u, &p1v);
        gradient(rp, fr, psi2, &p2u, &p2v);
        const double e1u = p1u - nu * pt.d1;
        const double e1v = p1v - nu * pt.h1;
        const double e2u = p2u - nu * pt.d2;
        const double e2v = p2v - nu * pt.h2;
        s.t += (uu + vv + u * omV - v * omU) * da;
        s.w += om * da;
        s.ww += om * om * da;
        s.us += (u * e2v - v * e2u) * da;
        s.vs += (v * e1u - u * e1v) * da;
        s.e11 += (e1u * e1u + e1v * e1v) * da;
        s.e22 += (e2u * e2u + e2v * e2v) * da;
        s.e12 += (e1u * e2u + e1v * e2v) * da;
    }
    sums->t += s.t;
    sums->w += s.w;
    sums->ww += s.ww;
    sums->us += s.us;
    sums->vs += s.vs;
    sums->e11 += s.e11;
    sums->e22 += s.e22;
    sums->e12 += s.e12;
}

}  // namespace

void vis_BeamSect_ElementIntegrals(const beamsect::Rule* rule, const double* x, const double* y,
                                   const beamsect::ShearConstants* sc, const double* omega,
                                   const double* psi1, const double* psi2,
                                   beamsect::SolutionIntegrals* sums) {
    elementIntegrals(rule, x, y, sc, omega, psi1, psi2, sums);
}

namespace {

BEAMSECT_KERNEL_CLONES
void elementProducts(const beamsect::ElementMatrices* em, const double* x0, const double* x1,
                     const double* x2, double* y0, double* y1, double* y2, double* rowAbs) {
    matrixTimes(em->k, x0, y0);
    matrixTimes(em->k, x1, y1);
    matrixTimes(em->k, x2, y2);
    double an[kElementNodes] = {};
    for (int j = 0; j < kElementNodes; ++j) {
        for (int i = 0; i < kElementNodes; ++i) an[i] += std::fabs(em->k[j][i]);
    }
    for (int i = 0; i < kElementNodes; ++i) rowAbs[i] = an[i];
}

BEAMSECT_KERNEL_CLONES
void tabledElementIntegrals(const beamsect::Rule* rule, const beamsect::TabledTerms* terms,
                            const double* omega, const double* psi1, const double* psi2,
                            const double* kpsi1, const double* kpsi2,
                            beamsect::SolutionIntegrals* sums) {
    tabledIntegrals(*rule, *terms, omega, psi1, psi2, kpsi1, kpsi2, sums);
}

}  // namespace

void vis_BeamSect_ElementProducts(const beamsect::ElementMatrices* em, const double* x0,
                                  const double* x1, const double* x2, double* y0, double* y1,
                                  double* y2, double* rowAbs) {
    elementProducts(em, x0, x1, x2, y0, y1, y2, rowAbs);
}

void vis_BeamSect_TabledIntegrals(const beamsect::Rule* rule, const beamsect::TabledTerms* terms,
                                  const double* omega, const double* psi1, const double* psi2,
                                  const double* kpsi1, const double* kpsi2,
                                  beamsect::SolutionIntegrals* sums) {
    tabledElementIntegrals(rule, terms, omega, psi1, psi2, kpsi1, kpsi2, sums);
}

double vis_BeamSect_PrincipalAngle(double ivv, double iuu, double iuv) {
    constexpr double kQuarterPi = 0.785398164;  // the rounded constant of the toolkit
    constexpr double kDegrees = 180.0 / 3.14159265358979323846;
    const double sum = ivv + iuu;
    if (!(std::fabs(iuv) >= 1.0e-5 * sum)) return 0.0;
    const double d = 0.5 * (iuu - ivv);
    double theta = kQuarterPi;
    if (std::fabs(d) >= 1.0e-8 * sum) {
        double r = std::sqrt(d * d + iuv * iuv);
        if (!(r > 0.0)) return 0.0;
        if (ivv > iuu) r = -r;
        double q = iuv / r;
        if (q > 1.0) q = 1.0;
        if (q < -1.0) q = -1.0;
        theta = 0.5 * std::asin(q);
    }
    return theta * kDegrees;
}

void vis_BeamSect_StiffnessTerms(double e, double g, const double* props, double* stiff) {
    // Position of term (i, j), i <= j, 1-based, in the column-by-column upper triangle.
    auto at = [stiff](int i, int j) -> double& { return stiff[j * (j - 1) / 2 + i - 1]; };
    for (int k = 0; k < 21; ++k) stiff[k] = 0.0;
    const double area = props[0];
    const double ivv = props[1];
    const double iuu = props[2];
    const double iuv = props[3];
    const double j = props[5];
    const double ku = props[6];
    const double kv = props[7];
    const double kuv = props[8];
    const double us = props[11];
    const double vs = props[12];
    at(1, 1) = e * area;
    at(2, 2) = e * ivv;
    at(2, 3) = e * iuv;
    at(3, 3) = e * iuu;
    at(4, 4) = g * j;
    at(5, 5) = ku * g * area;
    at(5, 6) = kuv * g * area;
    at(6, 6) = kv * g * area;
    if (us != 0.0 || vs != 0.0) {
        at(4, 5) = at(5, 6) * us - at(5, 5) * vs;
        at(4, 6) = at(6, 6) * us - at(5, 6) * vs;
        at(4, 4) = g * j + at(4, 6) * us - at(4, 5) * vs;
    }
}

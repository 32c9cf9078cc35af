// Element kernels of the beam-section module (see BeamSectElement.h).
#include "BeamSectElement.h"

#include <cmath>

using beamsect::kElementNodes;

namespace {

// Coordinates of the rule point: u = sum N_i x_i, v = sum N_i y_i.
inline void pointCoords(const beamsect::RulePoint& rp, const double* x, const double* y, double* u,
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

inline double dot6(const double* a, const double* b) {
    double s = 0.0;
    for (int i = 0; i < kElementNodes; ++i) s += a[i] * b[i];
    return s;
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

bool vis_BeamSect_ElementMoments(const beamsect::Rule* rule, const double* x, const double* y,
                                 beamsect::Moments* sums) {
    beamsect::Moments m;
    for (int k = 0; k < rule->npts; ++k) {
        const beamsect::RulePoint& rp = rule->pts[k];
        double j11 = 0.0, j12 = 0.0, j21 = 0.0, j22 = 0.0;
        for (int i = 0; i < kElementNodes; ++i) {
            j11 += rp.dr[i] * x[i];
            j12 += rp.dr[i] * y[i];
            j21 += rp.ds[i] * x[i];
            j22 += rp.ds[i] * y[i];
        }
        const double det = j11 * j22 - j12 * j21;
        if (!(det > 0.0)) return false;
        double u = 0.0, v = 0.0;
        pointCoords(rp, x, y, &u, &v);
        const double da = det * rp.weight;
        m.a += da;
        m.su += u * da;
        m.sv += v * da;
        m.suu += u * u * da;
        m.svv += v * v * da;
        m.suv += u * v * da;
    }
    sums->a += m.a;
    sums->su += m.su;
    sums->sv += m.sv;
    sums->suu += m.suu;
    sums->svv += m.svv;
    sums->suv += m.suv;
    return true;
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

bool vis_BeamSect_ElementMatrix(const beamsect::Rule* rule, const double* x, const double* y,
                                const beamsect::ShearConstants* sc,
                                beamsect::ElementMatrices* out) {
    const double nu = sc->nu;
    const double a = sc->a;
    const double b = sc->b;
    const double c = sc->c;
    const double twoOnePlusNu = 2.0 * (1.0 + nu);
    double kup[kElementNodes][kElementNodes] = {};
    double f0[kElementNodes] = {};
    double f1[kElementNodes] = {};
    double f2[kElementNodes] = {};
    for (int k = 0; k < rule->npts; ++k) {
        const beamsect::RulePoint& rp = rule->pts[k];
        double nx[kElementNodes];
        double ny[kElementNodes];
        const double det = vis_BeamSect_Transform2D(&rp, x, y, nx, ny);
        if (!(det > 0.0)) return false;
        const double da = det * rp.weight;
        double u = 0.0, v = 0.0;
        pointCoords(rp, x, y, &u, &v);
        const double uu = u * u;
        const double vv = v * v;
        const double uv = u * v;
        const double d1 = 0.5 * a * (uu - vv) - c * uv;
        const double h1 = a * uv + 0.5 * c * (uu - vv);
        const double d2 = b * uv + 0.5 * c * (vv - uu);
        const double h2 = 0.5 * b * (vv - uu) - c * uv;
        const double s1 = twoOnePlusNu * (a * u - c * v);
        const double s2 = twoOnePlusNu * (b * v - c * u);
        for (int i = 0; i < kElementNodes; ++i) {
            const double gx = nx[i] * da;
            const double gy = ny[i] * da;
            for (int j = i; j < kElementNodes; ++j) kup[i][j] += gx * nx[j] + gy * ny[j];
            f0[i] += v * gx - u * gy;
            f1[i] += nu * (d1 * gx + h1 * gy) + s1 * rp.n[i] * da;
            f2[i] += nu * (d2 * gx + h2 * gy) + s2 * rp.n[i] * da;
        }
    }
    for (int i = 0; i < kElementNodes; ++i) {
        for (int j = i; j < kElementNodes; ++j) {
            out->k[i][j] = kup[i][j];
            out->k[j][i] = kup[i][j];
        }
        out->f0[i] = f0[i];
        out->f1[i] = f1[i];
        out->f2[i] = f2[i];
    }
    return true;
}

void vis_BeamSect_ElementIntegrals(const beamsect::Rule* rule, const double* x, const double* y,
                                   const beamsect::ShearConstants* sc, const double* omega,
                                   const double* psi1, const double* psi2,
                                   beamsect::SolutionIntegrals* sums) {
    const double nu = sc->nu;
    const double a = sc->a;
    const double b = sc->b;
    const double c = sc->c;
    beamsect::SolutionIntegrals s;
    for (int k = 0; k < rule->npts; ++k) {
        const beamsect::RulePoint& rp = rule->pts[k];
        double nx[kElementNodes];
        double ny[kElementNodes];
        const double det = vis_BeamSect_Transform2D(&rp, x, y, nx, ny);
        if (det == 0.0) continue;
        const double da = det * rp.weight;
        double u = 0.0, v = 0.0;
        pointCoords(rp, x, y, &u, &v);
        const double uu = u * u;
        const double vv = v * v;
        const double uv = u * v;
        const double d1 = 0.5 * a * (uu - vv) - c * uv;
        const double h1 = a * uv + 0.5 * c * (uu - vv);
        const double d2 = b * uv + 0.5 * c * (vv - uu);
        const double h2 = 0.5 * b * (vv - uu) - c * uv;
        const double om = dot6(rp.n, omega);
        const double omU = dot6(nx, omega);
        const double omV = dot6(ny, omega);
        const double e1u = dot6(nx, psi1) - nu * d1;
        const double e1v = dot6(ny, psi1) - nu * h1;
        const double e2u = dot6(nx, psi2) - nu * d2;
        const double e2v = dot6(ny, psi2) - nu * h2;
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

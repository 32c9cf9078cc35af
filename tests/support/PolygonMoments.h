// Exact area integrals of polygons by Green's theorem, the reference that section
// geometry is checked against.
//
// Over a closed loop of straight edges (u0, v0) -> (u1, v1), with c = u0 v1 - u1 v0:
//   A = sum c / 2,  integral of u = sum c (u0 + u1) / 6,
//   integral of u^2 = sum c (u0^2 + u0 u1 + u1^2) / 12,
//   integral of u v = sum c (u0 v1 + 2 u0 v0 + 2 u1 v1 + u1 v0) / 24,
// and likewise in v; positive for a counter-clockwise loop.
#pragma once

#include <cstddef>

namespace OrvaneTesting {

struct AreaIntegrals {
    double a = 0;             // area
    double su = 0, sv = 0;    // integrals of u and v
    double suu = 0, svv = 0;  // integrals of u^2 and v^2
    double suv = 0;           // integral of u v

    // Adds another region's integrals (sign -1 takes them away, as for a hole).
    AreaIntegrals& add(const AreaIntegrals& o, double sign = 1) {
        a += sign * o.a;
        su += sign * o.su;
        sv += sign * o.sv;
        suu += sign * o.suu;
        svv += sign * o.svv;
        suv += sign * o.suv;
        return *this;
    }
};

// The signed integrals of one loop: its vertices (anything that unpacks into u and v)
// in order, the last joined back to the first; a repeated closing vertex adds nothing.
template <class Loop>
AreaIntegrals loopIntegrals(const Loop& loop) {
    AreaIntegrals m;
    const std::size_t n = loop.size();
    for (std::size_t k = 0; k < n; ++k) {
        const auto [u0, v0] = loop[k];
        const auto [u1, v1] = loop[(k + 1) % n];
        const double c = u0 * v1 - u1 * v0;
        m.a += c / 2;
        m.su += c * (u0 + u1) / 6;
        m.sv += c * (v0 + v1) / 6;
        m.suu += c * (u0 * u0 + u0 * u1 + u1 * u1) / 12;
        m.svv += c * (v0 * v0 + v0 * v1 + v1 * v1) / 12;
        m.suv += c * (u0 * v1 + 2 * u0 * v0 + 2 * u1 * v1 + u1 * v0) / 24;
    }
    return m;
}

// Area, centroid and the moments about the centroid.
struct CentroidalMoments {
    double area = 0, uc = 0, vc = 0;
    double i1 = 0;   // integral of (v - vc)^2
    double i2 = 0;   // integral of (u - uc)^2
    double i12 = 0;  // integral of (u - uc)(v - vc)
};

inline CentroidalMoments centroidal(const AreaIntegrals& m) {
    CentroidalMoments c;
    c.area = m.a;
    c.uc = m.su / m.a;
    c.vc = m.sv / m.a;
    c.i1 = m.svv - m.a * c.vc * c.vc;
    c.i2 = m.suu - m.a * c.uc * c.uc;
    c.i12 = m.suv - m.a * c.uc * c.vc;
    return c;
}

}  // namespace OrvaneTesting

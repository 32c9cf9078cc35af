// Section bridge: loop orientation, the module calls and the output layout.
#include "Arprop.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "BeamSect.h"

ARPROP_AllocatorFn ARPROP_Allocator = std::malloc;

namespace {

constexpr double kMinArea = 1e-15;

// Walls longer than this many times their thickness are refused: the quality mesh needs
// elements in proportion (about 1 s of meshing at the limit), while the shapes' own ratio
// tests keep walls below 1000 times their thickness.
constexpr double kMaxSlenderness = 1e5;

// Single-precision value of x for the module; false when x has none (not finite or beyond
// the float range), which a plain conversion would leave undefined.
bool toFloat(double x, float& f) {
    if (!(std::fabs(x) <= static_cast<double>(FLT_MAX))) return false;
    f = static_cast<float>(x);
    return true;
}

bool allFinite(const float* values, int n) {
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(values[i])) return false;
    }
    return true;
}

// Owns the module object for the length of one call.
class Module {
  public:
    Module() : p_(vis_BeamSectBegin()) {}
    ~Module() { vis_BeamSectEnd(p_); }
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    BeamSect* get() const { return p_; }
    // Reads and clears the module's status.
    bool failed() const { return vis_ObjectError(p_) != 0; }

  private:
    BeamSect* p_;
};

// Working memory of a polygon: the counter-clockwise copy of the vertices, the
// single-precision points, the point numbers of the loops, the reversal marks, and the
// points and loop starts of the outline check.
class PolygonBuffers {
  public:
    PolygonBuffers(std::size_t nvert, std::size_t nloop) {
        if (nvert == 0) return;  // not a polygon
        // Sizes are rounded up to keep each part aligned for its type.
        const std::size_t coords = 2 * nvert * sizeof(double);
        const std::size_t points = ((2 * nvert * sizeof(float) + 7) / 8) * 8;
        const std::size_t ids = ((nvert * sizeof(int32_t) + 7) / 8) * 8;
        const std::size_t marks = ((nloop * sizeof(int32_t) + 7) / 8) * 8;
        const std::size_t starts = (nloop + 1) * sizeof(int32_t);
        block_ = ARPROP_Malloc(2 * coords + points + ids + marks + starts);
        if (block_ == nullptr) return;
        char* base = static_cast<char*>(block_);
        ccw = reinterpret_cast<double*>(base);
        distinct = reinterpret_cast<double*>(base + coords);
        base += 2 * coords;
        uv = reinterpret_cast<float*>(base);
        pointIds = reinterpret_cast<int32_t*>(base + points);
        reverse = reinterpret_cast<int32_t*>(base + points + ids);
        loopStart = reinterpret_cast<int32_t*>(base + points + ids + marks);
    }
    ~PolygonBuffers() { ARPROP_Free(block_); }
    PolygonBuffers(const PolygonBuffers&) = delete;
    PolygonBuffers& operator=(const PolygonBuffers&) = delete;

    bool ok() const { return block_ != nullptr; }

    double* ccw = nullptr;
    double* distinct = nullptr;
    float* uv = nullptr;
    int32_t* pointIds = nullptr;
    int32_t* reverse = nullptr;
    int32_t* loopStart = nullptr;

  private:
    void* block_ = nullptr;
};

// Counter-clockwise single-precision points for the module: closing vertices dropped,
// numbered from 1 in loop order. Returns a bridge status.
int32_t preparePolygon(int32_t nloop, const double* vert, const int32_t* loopSizes,
                       PolygonBuffers& buf) {
    ARPROP_ReverseLoop(&nloop, vert, loopSizes, buf.reverse, buf.ccw);
    int32_t npoint = 0;
    int32_t offset = 0;
    for (int32_t i = 0; i < nloop; ++i) {
        for (int32_t k = 0; k < loopSizes[i] - 1; ++k) {
            const int32_t v = offset + k;
            if (!toFloat(buf.ccw[2 * v], buf.uv[2 * npoint]) ||
                !toFloat(buf.ccw[2 * v + 1], buf.uv[2 * npoint + 1])) {
                return ARPROP_DEGENERATE;
            }
            buf.pointIds[npoint] = npoint + 1;
            ++npoint;
        }
        offset += loopSizes[i];
    }
    return ARPROP_OK;
}

// ---- Outline check --------------------------------------------------------------------
// The module meshes the region inside the outer loop and outside the holes; it needs each
// loop to be a simple polygon, the loops to keep apart from one another and every hole
// to lie inside the outer loop and outside the other holes. Outlines from dimensions that
// pass a shape's checks can still break this (negative values, walls of zero thickness),
// so the bridge checks the points the module would receive. Orientation signs come from
// the double-precision determinant with Shewchuk's error bound: a sign is used only when
// it is certain, and an uncertain one counts as "the points may touch", so the check may
// refuse an outline that is within rounding of touching itself, but never passes one that
// does.

struct Pt {
    double u, v;
};

// +1 when c lies left of a->b, -1 right, 0 collinear or too close to tell.
int orientation(Pt a, Pt b, Pt c) {
    const double left = (b.u - a.u) * (c.v - a.v);
    const double right = (b.v - a.v) * (c.u - a.u);
    const double det = left - right;
    const double bound = 3.3306690738754716e-16 * (std::fabs(left) + std::fabs(right));
    if (det > bound) return 1;
    if (-det > bound) return -1;
    return 0;
}

// True unless segments p and q certainly have no point in common.
bool mayMeet(Pt p1, Pt p2, Pt q1, Pt q2) {
    if (std::fmax(p1.u, p2.u) < std::fmin(q1.u, q2.u) ||
        std::fmax(q1.u, q2.u) < std::fmin(p1.u, p2.u) ||
        std::fmax(p1.v, p2.v) < std::fmin(q1.v, q2.v) ||
        std::fmax(q1.v, q2.v) < std::fmin(p1.v, p2.v)) {
        return false;
    }
    const int o1 = orientation(p1, p2, q1);
    if (o1 != 0 && o1 == orientation(p1, p2, q2)) return false;
    const int o3 = orientation(q1, q2, p1);
    if (o3 != 0 && o3 == orientation(q1, q2, p2)) return false;
    return true;
}

// Winding number of loop [first, end) about x: 1 inside, 0 outside, -1 when x is too
// close to an edge to tell.
int windingAbout(const Pt* pts, int32_t first, int32_t end, Pt x) {
    int wn = 0;
    for (int32_t k = first; k < end; ++k) {
        const Pt a = pts[k];
        const Pt b = pts[k + 1 < end ? k + 1 : first];
        if (a.v <= x.v) {
            if (b.v > x.v) {
                const int o = orientation(a, b, x);
                if (o == 0) return -1;
                if (o > 0) ++wn;
            }
        } else if (b.v <= x.v) {
            const int o = orientation(a, b, x);
            if (o == 0) return -1;
            if (o < 0) --wn;
        }
    }
    return wn != 0 ? 1 : 0;
}

// Slenderness of the outline: over all pairs of edges within 30 degrees of parallel, the
// length over which they face each other divided by their mean gap there. A wall (or a
// slit) of length L and thickness t counts about L / t.
double slenderness(const Pt* pts, int32_t nloop, const int32_t* start) {
    struct Edge {
        Pt a, d;  // start and unit direction
        double len;
    };
    auto edge = [&](int32_t i, int32_t e) {
        const Pt a = pts[e];
        const Pt b = pts[e + 1 < start[i + 1] ? e + 1 : start[i]];
        const double len = std::hypot(b.u - a.u, b.v - a.v);
        return Edge{a, {(b.u - a.u) / len, (b.v - a.v) / len}, len};
    };
    auto gap = [](const Edge& e, Pt p) {
        return std::fabs((p.u - e.a.u) * e.d.v - (p.v - e.a.v) * e.d.u);
    };
    double total = 0.0;
    for (int32_t i = 0; i < nloop; ++i) {
        for (int32_t e = start[i]; e < start[i + 1]; ++e) {
            const Edge ee = edge(i, e);
            for (int32_t j = i; j < nloop; ++j) {
                for (int32_t f = j == i ? e + 1 : start[j]; f < start[j + 1]; ++f) {
                    const Edge ef = edge(j, f);
                    if (std::fabs(ee.d.u * ef.d.v - ee.d.v * ef.d.u) > 0.5) continue;
                    // Where f projects onto e: parameters s1 (start of f) and s2 (its end).
                    const double s1 = (ef.a.u - ee.a.u) * ee.d.u + (ef.a.v - ee.a.v) * ee.d.v;
                    const double s2 = s1 + ef.len * (ef.d.u * ee.d.u + ef.d.v * ee.d.v);
                    const double lo = std::fmax(0.0, std::fmin(s1, s2));
                    const double hi = std::fmin(ee.len, std::fmax(s1, s2));
                    if (!(hi > lo)) continue;
                    auto onF = [&](double s) {
                        const double t = (s - s1) / (s2 - s1) * ef.len;
                        return Pt{ef.a.u + t * ef.d.u, ef.a.v + t * ef.d.v};
                    };
                    const double g = (gap(ee, onF(lo)) + gap(ee, onF(hi))) / 2;
                    if (g > 0.0) total += (hi - lo) / g;
                }
            }
        }
    }
    return total;
}

// Checks the module's points (buf.uv, loops of loopSizes[i] - 1 points). Repeated
// consecutive points count once, as the module merges them. Returns a bridge status.
int32_t checkOutline(int32_t nloop, const int32_t* loopSizes, PolygonBuffers& buf) {
    Pt* pts = reinterpret_cast<Pt*>(buf.distinct);
    int32_t* start = buf.loopStart;
    int32_t n = 0;
    int32_t from = 0;
    for (int32_t i = 0; i < nloop; ++i) {
        start[i] = n;
        const int32_t size = loopSizes[i] - 1;
        for (int32_t k = 0; k < size; ++k) {
            const Pt p{buf.uv[2 * (from + k)], buf.uv[2 * (from + k) + 1]};
            if (n > start[i] && p.u == pts[n - 1].u && p.v == pts[n - 1].v) continue;
            pts[n++] = p;
        }
        while (n - start[i] > 1 && pts[n - 1].u == pts[start[i]].u &&
               pts[n - 1].v == pts[start[i]].v) {
            --n;  // the last point repeats the first
        }
        if (n - start[i] < 3) return ARPROP_DEGENERATE;
        from += size;
    }
    start[nloop] = n;

    // Edge e of loop i runs from point e to the next point of the loop.
    auto next = [&](int32_t i, int32_t e) { return e + 1 < start[i + 1] ? e + 1 : start[i]; };
    for (int32_t i = 0; i < nloop; ++i) {
        for (int32_t e = start[i]; e < start[i + 1]; ++e) {
            const Pt a = pts[e], b = pts[next(i, e)], c = pts[next(i, next(i, e))];
            // Consecutive edges may continue straight on, not fold back on each other.
            if (orientation(a, b, c) == 0 &&
                (b.u - a.u) * (c.u - b.u) + (b.v - a.v) * (c.v - b.v) <= 0.0) {
                return ARPROP_DEGENERATE;
            }
            for (int32_t j = i; j < nloop; ++j) {
                for (int32_t f = j == i ? e + 1 : start[j]; f < start[j + 1]; ++f) {
                    if (j == i && (f == next(i, e) || e == next(j, f))) continue;  // neighbours
                    if (mayMeet(a, b, pts[f], pts[next(j, f)])) return ARPROP_DEGENERATE;
                }
            }
        }
    }
    if (slenderness(pts, nloop, start) > kMaxSlenderness) return ARPROP_DEGENERATE;
    // No edges meet, so one point of a hole tells where the whole hole lies.
    for (int32_t i = 1; i < nloop; ++i) {
        const Pt x = pts[start[i]];
        if (windingAbout(pts, start[0], start[1], x) != 1) return ARPROP_DEGENERATE;
        for (int32_t j = 1; j < nloop; ++j) {
            if (j != i && windingAbout(pts, start[j], start[j + 1], x) != 0) {
                return ARPROP_DEGENERATE;
            }
        }
    }
    return ARPROP_OK;
}

// Gives the module the points and the loops. Returns a bridge status.
int32_t definePolygon(const Module& m, int32_t nloop, const int32_t* loopSizes,
                      const PolygonBuffers& buf) {
    vis_BeamSectDef(m.get(), BEAMSECT_POLYGON);
    int32_t npoint = 0;
    for (int32_t i = 0; i < nloop; ++i) npoint += loopSizes[i] - 1;
    for (int32_t i = 0; i < npoint; ++i) vis_BeamSectSetPoint(m.get(), i + 1, &buf.uv[2 * i]);
    int32_t first = 0;
    for (int32_t i = 0; i < nloop; ++i) {
        const int32_t n = loopSizes[i] - 1;
        vis_BeamSectSetLoop(m.get(), i + 1, i == 0 ? 1 : 0, n, &buf.pointIds[first]);
        first += n;
    }
    return m.failed() ? ARPROP_MODULE_FAILED : ARPROP_OK;
}

// Defines a solid circle (kind -1) or a tube (kind -2). Returns a bridge status.
int32_t defineRound(const Module& m, int32_t kind, const double* vert) {
    float dims[2] = {0.0f, 0.0f};
    if (!toFloat(vert[0], dims[0]) || !(dims[0] > 0.0f)) return ARPROP_DEGENERATE;
    if (kind == -2) {
        // A wall of zero thickness or one that reaches the centre leaves no section; the
        // wall's mean circumference over its thickness is its slenderness.
        if (!toFloat(vert[1], dims[1]) || !(dims[1] > 0.0f) || !(dims[0] - dims[1] > 0.0f)) {
            return ARPROP_DEGENERATE;
        }
        const double r = dims[0], t = dims[1];
        if (std::numbers::pi * (2.0 * r - t) / t > kMaxSlenderness) return ARPROP_DEGENERATE;
    }
    vis_BeamSectDef(m.get(), kind == -1 ? BEAMSECT_CIRCLE : BEAMSECT_TUBE);
    if (m.failed()) return ARPROP_CIRCLE_DEF;
    vis_BeamSectSetDimensions(m.get(), dims);
    if (m.failed()) return ARPROP_CIRCLE_DIMS;
    return ARPROP_OK;
}

}  // namespace

void* ARPROP_Malloc(std::size_t bytes) {
    void* block = ARPROP_Allocator(bytes);
    if (block == nullptr) std::fputs(" ERROR: Dulcet malloc failure \n", stderr);
    return block;
}

void ARPROP_Free(void* block) {
    std::free(block);
}

void ARPROP_LoopArea(const int32_t* nvert, const int32_t* nloop, const double* vert,
                     const int32_t* loopSizes, int32_t* reverse, double* loopArea, double* netArea,
                     int32_t* status) {
    *status = ARPROP_OK;
    *netArea = 0.0;
    if (*nloop < 1) {
        *status = ARPROP_BAD_GEOMETRY;
        return;
    }
    double net = 0.0;
    int64_t offset = 0;
    for (int32_t i = 0; i < *nloop; ++i) {
        const int32_t n = loopSizes[i];
        if (n < 2) {
            *status = ARPROP_DEGENERATE;
            return;
        }
        if (offset + n > *nvert) {
            *status = ARPROP_BAD_GEOMETRY;
            return;
        }
        const double* p = vert + 2 * offset;
        double twice = 0.0;
        for (int32_t k = 0; k + 1 < n; ++k) {
            twice += p[2 * k] * p[2 * k + 3] - p[2 * k + 1] * p[2 * k + 2];
        }
        double area = 0.5 * twice;
        if (!(std::fabs(area) >= kMinArea) || !std::isfinite(area)) {
            *status = ARPROP_DEGENERATE;
            return;
        }
        reverse[i] = area < 0.0 ? 1 : 0;
        area = std::fabs(area);
        if (loopArea != nullptr) loopArea[i] = area;
        net += i == 0 ? area : -area;
        offset += n;
    }
    *netArea = net;
    if (!(net >= kMinArea)) *status = ARPROP_DEGENERATE;
}

void ARPROP_ReverseLoop(const int32_t* nloop, const double* vert, const int32_t* loopSizes,
                        const int32_t* reverse, double* outVert) {
    int64_t offset = 0;
    for (int32_t i = 0; i < *nloop; ++i) {
        const int32_t n = loopSizes[i];
        const double* from = vert + 2 * offset;
        double* to = outVert + 2 * offset;
        for (int32_t k = 0; k < n; ++k) {
            const int32_t src = reverse[i] != 0 ? n - 1 - k : k;
            to[2 * k] = from[2 * src];
            to[2 * k + 1] = from[2 * src + 1];
        }
        offset += n;
    }
}

void ARPROP_RecoveryPoint(const int32_t* nvert, const double* vert, const int32_t* number,
                          const double* uref, const double* vref, double point[2]) {
    if (*number < 1 || *number > *nvert) {
        point[0] = 0.0;
        point[1] = 0.0;
        return;
    }
    const double* p = vert + 2 * (*number - 1);
    point[0] = p[1] - *vref;
    point[1] = p[0] - *uref;
}

void ARPROP(const int32_t* entype, const int32_t* nvert, const int32_t* nloop, const double* vert,
            const int32_t* loopSizes, const int32_t* recovery, double* out, int32_t* nout,
            double* cgetc, int32_t* status) {
    const int32_t kind = *nloop;
    const bool polygon = kind > 0;
    *status = ARPROP_OK;
    if ((polygon && *nvert < 4) || (!polygon && kind != -1 && kind != -2)) {
        *status = ARPROP_BAD_GEOMETRY;
        return;
    }

    double netArea = 0.0;
    std::array<float, BEAMSECT_NPROPS> props{};
    std::array<float, BEAMSECT_NSTIFF> stiff{};
    {
        PolygonBuffers buf(polygon ? static_cast<std::size_t>(*nvert) : 0,
                           polygon ? static_cast<std::size_t>(kind) : 0);
        if (polygon) {
            if (!buf.ok()) {
                *status = ARPROP_MODULE_FAILED;
                return;
            }
            ARPROP_LoopArea(nvert, nloop, vert, loopSizes, buf.reverse, nullptr, &netArea, status);
            if (*status != ARPROP_OK) return;
            *status = preparePolygon(kind, vert, loopSizes, buf);
            if (*status == ARPROP_OK) *status = checkOutline(kind, loopSizes, buf);
            if (*status != ARPROP_OK) return;
        }

        const Module m;
        if (m.get() == nullptr) {
            *status = ARPROP_MODULE_FAILED;
            return;
        }
        const float material[2] = {1.0f, 0.0f};  // E, nu
        vis_BeamSectSetElasProp(m.get(), 1, 0, material);
        (void)m.failed();

        *status = polygon ? definePolygon(m, kind, loopSizes, buf) : defineRound(m, kind, vert);
        if (*status != ARPROP_OK) return;

        vis_BeamSectProps(m.get());
        if (m.failed()) {
            *status = ARPROP_MODULE_FAILED;
            return;
        }
        vis_BeamSectGetProps(m.get(), props.data(), stiff.data());
        if (m.failed() || !allFinite(props.data(), BEAMSECT_NPROPS)) {
            *status = ARPROP_MODULE_FAILED;
            return;
        }
        int32_t counts[6] = {};
        vis_BeamSectGetNum(m.get(), &counts[0], &counts[1], &counts[2], &counts[3], &counts[4],
                           &counts[5]);
        (void)m.failed();
    }

    for (int i = 0; i < 30; ++i) out[i] = 0.0;
    const double area = props[BEAMSECT_AREA];
    if (!(area > 0.0)) {
        *status = ARPROP_MODULE_FAILED;
        return;
    }
    // An unknown entype is found only here, after the computation: a geometry or module
    // failure reports first.
    if (*entype != 1 && *entype != 2) {
        *status = ARPROP_BAD_ENTYPE;
        return;
    }
    const bool beam = *entype == 2;
    *nout = beam ? 30 : 17;

    const double uc = props[BEAMSECT_UC];
    const double vc = props[BEAMSECT_VC];
    const double us = props[BEAMSECT_US];
    const double vs = props[BEAMSECT_VS];
    out[0] = polygon ? netArea : area;
    out[1] = props[BEAMSECT_IVV];
    out[2] = props[BEAMSECT_IUU];
    if (beam) {
        out[3] = props[BEAMSECT_IUV];
        out[4] = props[BEAMSECT_J];
    } else {
        out[3] = props[BEAMSECT_J];
        out[16] = props[BEAMSECT_IUV];
    }
    cgetc[0] = uc;
    cgetc[1] = vc;
    cgetc[2] = props[BEAMSECT_ANGLE];
    cgetc[3] = us;
    cgetc[4] = vs;

    if (polygon) {
        const double uref = beam ? uc + us : uc;
        const double vref = beam ? vc + vs : vc;
        for (int i = 0; i < 4; ++i) {
            ARPROP_RecoveryPoint(nvert, vert, &recovery[i], &uref, &vref, &out[6 + 2 * i]);
        }
    } else {
        const double r = static_cast<float>(vert[0]);  // checked to be in range above
        const double points[8] = {r, 0.0, 0.0, r, -r, 0.0, 0.0, -r};
        for (int i = 0; i < 8; ++i) out[6 + i] = points[i];
    }

    out[14] = props[BEAMSECT_KV];
    out[15] = props[BEAMSECT_KU];
    if (beam) {
        out[20] = props[BEAMSECT_GAMMA];
        out[21] = props[BEAMSECT_GAMMA];
        out[26] = -vs;
        out[27] = -us;
        out[28] = -vs;
        out[29] = -us;
    }
}

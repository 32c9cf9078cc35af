// Section bridge: loop orientation, the module calls and the output layout.
#include "Arprop.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "BeamSect.h"

ARPROP_AllocatorFn ARPROP_Allocator = std::malloc;

namespace {

constexpr double kMinArea = 1e-15;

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
// single-precision points, the point numbers of the loops and the reversal marks.
class PolygonBuffers {
public:
    PolygonBuffers(std::size_t nvert, std::size_t nloop) {
        if (nvert == 0) return;  // not a polygon
        // Sizes are rounded up to keep each part aligned for its type.
        const std::size_t coords = 2 * nvert * sizeof(double);
        const std::size_t points = ((2 * nvert * sizeof(float) + 7) / 8) * 8;
        const std::size_t ids = ((nvert * sizeof(int32_t) + 7) / 8) * 8;
        const std::size_t marks = nloop * sizeof(int32_t);
        block_ = ARPROP_Malloc(coords + points + ids + marks);
        if (block_ == nullptr) return;
        char* base = static_cast<char*>(block_);
        ccw = reinterpret_cast<double*>(base);
        uv = reinterpret_cast<float*>(base + coords);
        pointIds = reinterpret_cast<int32_t*>(base + coords + points);
        reverse = reinterpret_cast<int32_t*>(base + coords + points + ids);
    }
    ~PolygonBuffers() { ARPROP_Free(block_); }
    PolygonBuffers(const PolygonBuffers&) = delete;
    PolygonBuffers& operator=(const PolygonBuffers&) = delete;

    bool ok() const { return block_ != nullptr; }

    double* ccw = nullptr;
    float* uv = nullptr;
    int32_t* pointIds = nullptr;
    int32_t* reverse = nullptr;

private:
    void* block_ = nullptr;
};

// Gives the module the points (closing vertices dropped, numbered from 1 in loop order)
// and the loops. Returns a bridge status.
int32_t definePolygon(const Module& m, int32_t nloop, const double* vert,
                      const int32_t* loopSizes, PolygonBuffers& buf) {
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

    vis_BeamSectDef(m.get(), BEAMSECT_POLYGON);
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
        // A wall of zero thickness or one that reaches the centre leaves no section.
        if (!toFloat(vert[1], dims[1]) || !(dims[1] > 0.0f) || !(dims[0] - dims[1] > 0.0f)) {
            return ARPROP_DEGENERATE;
        }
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

void ARPROP_Free(void* block) { std::free(block); }

void ARPROP_LoopArea(const int32_t* nvert, const int32_t* nloop, const double* vert,
                     const int32_t* loopSizes, int32_t* reverse, double* loopArea,
                     double* netArea, int32_t* status) {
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

void ARPROP(const int32_t* entype, const int32_t* nvert, const int32_t* nloop,
            const double* vert, const int32_t* loopSizes, const int32_t* recovery, double* out,
            int32_t* nout, double* cgetc, int32_t* status) {
    const int32_t kind = *nloop;
    const bool polygon = kind > 0;
    *status = ARPROP_OK;
    if ((polygon && *nvert < 4) || (!polygon && kind != -1 && kind != -2)) {
        *status = ARPROP_BAD_GEOMETRY;
        return;
    }
    // Refused before any work: the result would be discarded.
    if (*entype != 1 && *entype != 2) {
        *status = ARPROP_BAD_ENTYPE;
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
            ARPROP_LoopArea(nvert, nloop, vert, loopSizes, buf.reverse, nullptr, &netArea,
                            status);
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

        *status = polygon ? definePolygon(m, kind, vert, loopSizes, buf)
                          : defineRound(m, kind, vert);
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

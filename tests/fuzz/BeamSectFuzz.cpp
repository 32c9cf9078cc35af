// Fuzz target of the beam-section module through its public functions: section type,
// material, points, loops and poly-lines as a caller enters them, then the computation,
// then optionally a moved point and a second computation on the same object.
//
// Input, read byte by byte (missing bytes read as 0):
//   type      % 4: 0 polygon; 1 circle; 2 tube; 3 the next byte as a signed type
//   material  % 4: E of 1, 210000 or 0, or 3 for no material; bits 2-3 pick nu of
//             0, 0.3, -0.99 or 0.5 (refused)
//   precision bit 0: the double-precision setters instead of the single-precision ones
//   dims      circle and tube only: two values
//   points    count % 40, id form % 4 (1..n; n..1; a byte + 1 each; a raw int32 each),
//             then two values per point
//   loops     count % 5; each: id form (as for points), flag % 3 (1 an outline, 0 a
//             hole, 2 refused), npts % 40, list form (even: consecutive ids from a
//             byte + 1; odd: a byte % 48 per id, 0 and undefined points included)
//   lines     count % 3; each: npts % 8 and a byte % 48 per id
//   again     bit 0: move point 1 to two new values and compute once more
// A value is a kind byte, then one byte (kinds 0 to 6) or eight bytes (kind 7):
//   0-3 a grid coordinate (b % 32) / 4 - 4, so that coincident and collinear points are
//   common; 4 a fine coordinate b / 256; 5 a tiny one (b + 1) 1e-7; 6 a special value
//   (zero, extremes, NaN, infinities ...); 7 the raw bits of a double
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "BeamSect.h"
#include "FuzzInput.h"

namespace {

class Reader : public FuzzInput {
  public:
    using FuzzInput::FuzzInput;

    double value() {
        const uint8_t kind = byte() % 8;
        if (kind == 7) return bits();
        const uint8_t b = byte();
        switch (kind) {
            case 4:
                return b / 256.0;
            case 5:
                return (b + 1) * 1e-7;
            case 6:
                return special(b, 1e6);
            default:
                return (b % 32) / 4.0 - 4.0;
        }
    }

    // Identifier number i (0-based) of n in the given form.
    int32_t id(uint8_t form, int32_t i, int32_t n) {
        switch (form % 4) {
            case 0:
                return i + 1;
            case 1:
                return n - i;
            case 2:
                return byte() + 1;
            default:
                return int32();
        }
    }
};

void quiet(const char*, int32_t, const char*) {}

void setPoint(BeamSect* p, bool dv, int32_t id, double u, double v) {
    if (dv) {
        const double uv[2] = {u, v};
        vis_BeamSectSetPointdv(p, id, uv);
    } else {
        const float uv[2] = {static_cast<float>(u), static_cast<float>(v)};
        vis_BeamSectSetPoint(p, id, uv);
    }
}

// Computes; a success must carry a usable section and a mesh. The properties come out in
// single precision, and the module refuses a section they cannot hold: every property and
// stiffness term of a success is a finite float, and the area, the second moments and the
// torsion constant are positive normal floats.
void computeAndCheck(BeamSect* p) {
    vis_BeamSectProps(p);
    if (vis_ObjectError(p) != 0) return;
    float props[BEAMSECT_NPROPS] = {};
    float stiff[BEAMSECT_NSTIFF] = {};
    vis_BeamSectGetProps(p, props, stiff);
    for (float v : props) {
        if (!std::isfinite(v)) __builtin_trap();
    }
    for (float v : stiff) {
        if (!std::isfinite(v)) __builtin_trap();
    }
    for (int k : {BEAMSECT_AREA, BEAMSECT_IVV, BEAMSECT_IUU, BEAMSECT_J}) {
        if (!(props[k] >= FLT_MIN)) __builtin_trap();
    }
    int32_t npts = 0, nloops = 0, nlines = 0, ntris = 0, nnodes = 0, nelems = 0;
    vis_BeamSectGetNum(p, &npts, &nloops, &nlines, &ntris, &nnodes, &nelems);
    if (nelems <= 0 || nnodes < 3) __builtin_trap();
    vis_ObjectError(p);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vsy_ErrorHook = quiet;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Reader in(data, size);
    BeamSect* p = vis_BeamSectBegin();
    if (p == nullptr) return 0;

    const uint8_t typeForm = in.byte() % 4;
    const int32_t type = typeForm == 0   ? int32_t{BEAMSECT_POLYGON}
                         : typeForm == 1 ? int32_t{BEAMSECT_CIRCLE}
                         : typeForm == 2 ? int32_t{BEAMSECT_TUBE}
                                         : int32_t{static_cast<int8_t>(in.byte())};
    vis_BeamSectDef(p, type);

    const uint8_t material = in.byte();
    if (material % 4 != 3) {
        const float e[] = {1.0f, 210000.0f, 0.0f};
        const float nu[] = {0.0f, 0.3f, -0.99f, 0.5f};
        const float values[2] = {e[material % 4], nu[(material >> 2) % 4]};
        vis_BeamSectSetElasProp(p, 1, 0, values);
    }
    const bool dv = in.byte() & 1;

    if (type == BEAMSECT_CIRCLE || type == BEAMSECT_TUBE) {
        const double dims[2] = {in.value(), in.value()};
        if (dv) {
            vis_BeamSectSetDimensionsdv(p, dims);
        } else {
            const float f[2] = {static_cast<float>(dims[0]), static_cast<float>(dims[1])};
            vis_BeamSectSetDimensions(p, f);
        }
    }

    const int32_t npoints = in.byte() % 40;
    const uint8_t pointForm = in.byte();
    for (int32_t i = 0; i < npoints; ++i) {
        const int32_t id = in.id(pointForm, i, npoints);
        const double u = in.value();
        setPoint(p, dv, id, u, in.value());
    }

    const int32_t nloops = in.byte() % 5;
    const uint8_t loopForm = in.byte();
    for (int32_t l = 0; l < nloops; ++l) {
        const int32_t id = in.id(loopForm, l, nloops);
        const int32_t flag = in.byte() % 3;
        const int32_t npts = in.byte() % 40;
        const uint8_t listForm = in.byte();
        std::vector<int32_t> ids(static_cast<std::size_t>(npts));
        const int32_t start = (listForm & 1) ? 0 : in.byte() + 1;
        for (int32_t k = 0; k < npts; ++k)
            ids[static_cast<std::size_t>(k)] = (listForm & 1) ? in.byte() % 48 : start + k;
        vis_BeamSectSetLoop(p, id, flag, npts, ids.data());
    }

    const int32_t nlines = in.byte() % 3;
    for (int32_t l = 0; l < nlines; ++l) {
        const int32_t npts = in.byte() % 8;
        std::vector<int32_t> ids(static_cast<std::size_t>(npts));
        for (int32_t& id : ids) id = in.byte() % 48;
        vis_BeamSectSetPolyLine(p, l + 1, 0, npts, ids.data());
    }
    vis_ObjectError(p);  // the computation is tried whatever the input steps reported

    computeAndCheck(p);
    if (in.byte() & 1) {
        const double u = in.value();
        setPoint(p, dv, 1, u, in.value());
        vis_ObjectError(p);
        computeAndCheck(p);
    }
    vis_BeamSectEnd(p);
    return 0;
}

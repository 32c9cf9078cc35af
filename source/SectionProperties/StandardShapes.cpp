// Standard-shape routine: argument checks, station layouts, the section bridge per station
// and the bar and beam output layouts. All working values live in this call's frame.
#include "StandardShapes.h"

#include <array>
#include <cmath>

#include "Arprop.h"
#include "ShapeCatalogue.h"

namespace {

using stdshape::StandardShape;

// These two sizes are the smallest dimo each layout accepts. The beam layout's highest index is
// dimo[192], hence 193.
constexpr int32_t kBarOut = 17;
constexpr int32_t kBeamOut = 193;
constexpr int32_t kBlocks = 11;  // station blocks of a beam input
// A slot fills dimo[b + 1] to dimo[b + 16] with b = 16 * slot, so neighbouring slots touch without
// overlapping. Slot 10 ends at dimo[176], just before the mean K1 at dimo[177].
constexpr int32_t kSlotStride = 16;
constexpr int32_t kLastSlot = 10;

// |I12 / A| below this times A reports I12 as 0 for a bar: the single-precision value
// nearest 1e-5.
constexpr double kI12Tolerance = 9.999999747378752e-06;

// Shapes whose I12, warping constant and shear-centre terms are reported as zero.
bool reportsNoProduct(const StandardShape& shape) {
    // Names are compared without padding, as the catalogue stores them. The bar path clears I12
    // for these shapes; the beam path also clears the warping and shear-centre terms.
    return shape.name == "ROD" || shape.name == "TUBE" || shape.name == "BAR" ||
           shape.name == "HEXA";
}

// Refuses NaN as well as both infinities. The callers establish the array length first, because
// this reads all n values.
bool allFinite(const double* values, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        if (!std::isfinite(values[i])) return false;
    }
    return true;
}

// What the bridge returned for one station.
struct Station {
    // The meaning of an index depends on the entype passed to the bridge: I12 is out[16] for a bar
    // but out[3] for a beam.
    std::array<double, 30> out{};
    std::array<double, 5> cgetc{};
    int32_t nout = 0;
    int32_t status = 0;
};

// Checks the station's dimensions and, when they pass, computes it through the bridge.
// Returns the station's error code (0 success). `bridged` tells whether the bridge ran.
// Every dimension of a shape is a length: a negative one that the shape's checks let
// through (they catch some, with their own codes) gives -3 before any geometry, which
// would otherwise be a mirrored or concave outline.
int32_t computeStation(const StandardShape& shape, const double* dims, int32_t entype, bool asBar,
                       Station& s, bool& bridged) {
    bridged = false;
    const int32_t code = stdshape::checkDimensions(shape, dims, asBar);
    if (code != 0) return code;
    for (int32_t i = 0; i < shape.dims; ++i) {
        if (dims[i] < 0.0) return -3;
    }
    stdshape::StationGeometry g = stdshape::buildGeometry(shape, dims);
    ARPROP(&entype, &g.vertexCount, &g.loops, g.vertices.data(), g.loopSizes.data(),
           g.recovery.data(), s.out.data(), &s.nout, s.cgetc.data(), &s.status);
    bridged = true;
    return s.status > 0 ? s.status : 0;
}

void copyCgetc(const Station& s, double* cgetc) {
    for (int i = 0; i < 5; ++i) cgetc[i] = s.cgetc[i];
}

int32_t barSection(const StandardShape& shape, const double* dimi, int32_t ndimi, double* dimo,
                   double* cgetc) {
    const int32_t n = ndimi - 1;
    // The range test comes first and short-circuits, so allFinite reads at most eleven values. A
    // shape with two dimensions accepts ndimi from 3 to 11.
    if (n < shape.dims || n > stdshape::kMaxDims || !allFinite(dimi, ndimi)) return -3;
    std::array<double, stdshape::kMaxDims> dims{};
    for (int32_t i = 0; i < n; ++i) dims[i] = dimi[i];

    Station s;
    bool bridged = false;
    const int32_t code = computeStation(shape, dims.data(), 1, true, s, bridged);
    // Copied before the code is tested, so cgetc also receives what the bridge left when it
    // reports an error.
    if (bridged) copyCgetc(s, cgetc);
    if (code != 0) return code;

    for (int32_t i = 0; i < kBarOut; ++i) dimo[i] = s.out[i];
    const double area = dimo[0];
    // The test amounts to |I12| < 1e-5 * A * A, which does not depend on the length unit. With A =
    // 2 and I12 = 3e-5, 1.5e-5 is below 2e-5 and I12 becomes 0.
    if (reportsNoProduct(shape) || std::fabs(dimo[16] / area) < kI12Tolerance * area) {
        dimo[16] = 0.0;
    }
    // Replaces the value the bridge left at this index, so it must follow the copy loop.
    dimo[4] = dimi[ndimi - 1];  // NSM
    return 0;
}

// iout(3), iout(4) from the number of stations; a single station writes neither.
void stationCounts(int32_t stations, const double* dimi, int32_t nb, int32_t* iout) {
    if (stations < 2) return;
    int32_t a = 0;
    int32_t b = 0;
    if (stations == 2) {
        a = 1;
        b = 1;
    } else if (stations == 3) {
        a = 1;
        b = 2;
    } else if (stations >= 4 && stations <= 10) {
        a = stations - 2;
    } else if (stations == kBlocks) {
        a = dimi[9 * nb + 1] == dimi[10 * nb + 1] ? 9 : 10;
    }
    iout[2] = a;
    iout[3] = b;
}

// Warping constant and the two shear-centre terms of an end station.
struct EndValues {
    double warping = 0.0;
    double shear1 = 0.0;
    double shear2 = 0.0;
};

int32_t beamSection(const StandardShape& shape, const double* dimi, int32_t ndimi, int32_t ndimo,
                    int32_t* iout, double* dimo, double* cgetc) {
    const int32_t nb = ndimi / kBlocks;
    const int32_t n = nb - 3;
    if (n < shape.dims || n > stdshape::kMaxDims) return -3;
    int32_t stations = 0;
    while (stations < kBlocks && dimi[stations * nb + 2] != 0.0) ++stations;
    if (stations == 0) return -3;
    for (int32_t j = 0; j < stations; ++j) {
        if (!allFinite(dimi + j * nb, nb)) return -3;
    }

    stationCounts(stations, dimi, nb, iout);
    for (int32_t i = 0; i < ndimo; ++i) dimo[i] = 0.0;

    const bool noProduct = reportsNoProduct(shape);
    double k1 = 0.0;
    double k2 = 0.0;
    EndValues endA;
    EndValues last;
    // One bridge buffer for all stations: a station the bridge refuses writes no cgetc,
    // so the routine's cgetc keeps the last station computed.
    Station s;
    for (int32_t j = 0; j < stations; ++j) {
        const double* block = dimi + j * nb;
        const bool first = j == 0;
        const bool lastStation = j == stations - 1;
        // A single station is end A and the last station at once.
        int32_t slots[2] = {first ? 0 : (lastStation ? kLastSlot : j), kLastSlot};
        const int32_t nslots = first && lastStation ? 2 : 1;
        for (int32_t k = 0; k < nslots; ++k) {
            const int32_t b = kSlotStride * slots[k];
            dimo[b + 1] = block[0];  // output flag
            dimo[b + 2] = block[1];  // station position
        }

        std::array<double, stdshape::kMaxDims> dims{};
        for (int32_t i = 0; i < n; ++i) dims[i] = block[2 + i];
        bool bridged = false;
        const int32_t code = computeStation(shape, dims.data(), 2, false, s, bridged);
        if (bridged) copyCgetc(s, cgetc);
        if (code != 0) return code;

        if (noProduct) s.out[3] = 0.0;
        for (int32_t k = 0; k < nslots; ++k) {
            const int32_t b = kSlotStride * slots[k];
            for (int32_t i = 0; i < 14; ++i) dimo[b + 3 + i] = s.out[i];
            dimo[b + 8] = block[nb - 1];  // NSM
        }

        const double weight = (first || lastStation) && stations > 1 ? 0.5 : 1.0;
        k1 += weight * s.out[14];
        k2 += weight * s.out[15];
        const EndValues ends = noProduct ? EndValues{} : EndValues{s.out[20], s.out[26], s.out[27]};
        if (first) endA = ends;
        if (lastStation) last = ends;
    }

    const double intervals =
        stations > 1 ? static_cast<double>(static_cast<float>(stations - 1)) : 1.0;
    dimo[177] = k1 / intervals;
    dimo[178] = k2 / intervals;
    dimo[183] = endA.warping;
    dimo[184] = last.warping;
    dimo[189] = endA.shear1;
    dimo[190] = endA.shear2;
    dimo[191] = last.shear1;
    dimo[192] = last.shear2;
    return 0;
}

// Copies the identifiers; false when iout has no room for them.
bool copyIds(const int32_t* id, int32_t nid, int32_t n_iout, int32_t* iout) {
    // Tested before anything is copied, so a refusal leaves iout as it was.
    if (nid < 0 || nid > n_iout) return false;
    for (int32_t i = 0; i < nid; ++i) iout[i] = id[i];
    return true;
}

}  // namespace

int32_t areageomprop_f2c(const int32_t* entype, const char* type, const int32_t* id,
                         const int32_t* nid, const double* dimi, const int32_t* ndimi,
                         const int32_t* n_iout, const int32_t* ndimo, const int32_t* idebug,
                         int32_t* iout, double* dimo, double* cgetc, int32_t* error) {
    (void)idebug;
    *error = 0;
    if (*entype != 1 && *entype != 2) {
        *error = ARPROP_BAD_ENTYPE;
        return 0;
    }
    const bool bar = *entype == 1;
    if (*n_iout < (bar ? 2 : 4)) {
        *error = -1;
        return 0;
    }
    if (*ndimo < (bar ? kBarOut : kBeamOut)) {
        *error = -2;
        return 0;
    }
    // Comes before the name lookup, so an unknown shape still returns with its identifiers in
    // iout.
    if (!copyIds(id, *nid, *n_iout, iout)) {
        *error = -1;
        return 0;
    }
    const StandardShape* shape = stdshape::findStandardShape(type);
    if (shape == nullptr) {
        *error = -4;
        return 0;
    }
    *error = bar ? barSection(*shape, dimi, *ndimi, dimo, cgetc)
                 : beamSection(*shape, dimi, *ndimi, *ndimo, iout, dimo, cgetc);
    return 0;
}

int32_t areageomprop_dbox_f2c(const int32_t* id, const int32_t* nid, const double* dimi,
                              const int32_t* ndimi, const int32_t* n_iout, const int32_t* ndimo,
                              const int32_t* idebug, int32_t* iout, double* dimo, double* cgetc,
                              int32_t* error) {
    (void)idebug;
    *error = 0;
    if (!copyIds(id, *nid, *n_iout, iout)) {
        *error = -1;
        return 0;
    }
    if (*ndimo < kBarOut) {
        *error = -2;
        return 0;
    }
    constexpr int32_t kDboxValues = stdshape::kMaxDims + 1;  // DIM1 ... DIM10, NSM
    // The exact count guarantees ten dimensions, so dimi can go to the checks directly without the
    // zero-padded copy the bar path makes.
    if (*ndimi != kDboxValues || !allFinite(dimi, kDboxValues)) {
        *error = -3;
        return 0;
    }
    const StandardShape* shape = stdshape::findStandardShape("DBOX    ");

    Station s;
    bool bridged = false;
    *error = computeStation(*shape, dimi, 1, true, s, bridged);
    if (bridged) copyCgetc(s, cgetc);
    if (*error != 0) return 0;
    // With ndimo = 17 only the bar layout is copied; with 40, thirty values are written and the
    // rest stay untouched.
    const int32_t n = *ndimo < 30 ? *ndimo : 30;
    for (int32_t i = 0; i < n; ++i) dimo[i] = s.out[i];
    return 0;
}

// Beam-section module: object lifetime, material, section definition, boundary input and
// the result accessors. The computation is vis_BeamSectProps (BeamSectProps.cpp).
#include "BeamSect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <string>

#include "BeamSectMesh.h"
#include "BeamSectObject.h"
#include "BeamSectRule.h"

namespace {

// Section type codes run from 0 to this value; the two dimension setters also refuse types below
// 2.
constexpr int32_t kMaxType = 25;

// Fails with the detail "<label>= <value>" (as "%d" or "%e").
void failf(BeamSect* p, const char* name, int32_t code, const char* label, int32_t value) {
    // snprintf cuts a longer text to the buffer and still terminates it, so a long label cannot
    // overrun it.
    char detail[96];
    std::snprintf(detail, sizeof detail, "%s= %d", label, value);
    dulcet::fail(*p, name, code, detail);
}

// The type of the last argument picks the overload: an int32_t number prints with %d, a double
// material value with %e.
void failf(BeamSect* p, const char* name, int32_t code, const char* label, double value) {
    char detail[96];
    std::snprintf(detail, sizeof detail, "%s= %e", label, value);
    dulcet::fail(*p, name, code, detail);
}

void failMemory(BeamSect* p, const char* name) { dulcet::fail(*p, name, dulcet::SYS_ERROR_MEMORY); }

// Number of dimension values a section type takes.
int32_t dimensionCount(int32_t type) {
    // A type that returns 0 takes no dimensions, so the setters accept a null array for it. The
    // largest count, 2, sets the size of the widening buffer in vis_BeamSectSetDimensions.
    switch (type) {
        case BEAMSECT_CIRCLE: return 1;
        case BEAMSECT_TUBE: return 2;
        default: return 0;
    }
}

// Stores the point list of a loop or poly-line with number id (>= 1) into lists, growing
// the array to 8 more than the number when needed.
void storeList(std::vector<beamsect::PointList>& lists, int32_t id, int32_t flag, int32_t npts,
               const int32_t* ids) {
    // Number 1 on an empty array gives 9 slots and number 10 then gives 18, so the array's size
    // says nothing about how many lists were set; the callers track the highest number themselves.
    // The resize has to come before the reference below is taken, as it may move the elements.
    if (static_cast<size_t>(id) > lists.size()) lists.resize(static_cast<size_t>(id) + 8);
    beamsect::PointList& list = lists[static_cast<size_t>(id - 1)];
    list.flag = flag;
    // The numbers are copied, so the caller may reuse its array after the call.
    list.ids.assign(ids, ids + npts);
}

}  // namespace

BeamSect::BeamSect() : rule(beamsect::moduleRule()) {}
BeamSect::~BeamSect() = default;

namespace beamsect {

// The point and loop setters call this after each change, so that vis_BeamSectGetNum does not
// count triangles of an earlier boundary.
void discardMinTessellation(BeamSect& p) { p.minTess = MinTessellation{}; }

// Empties the arrays together with the counters kept beside them, which would otherwise refer to
// entries that are gone. Type, dimensions, materials and the rule stay.
void releaseGeometry(BeamSect& p) {
    p.maxPoint = 0;
    p.points.clear();
    p.loops.clear();
    p.nloops = 0;
    p.loopPointTotal = 0;
    p.lines.clear();
    p.nlines = 0;
    p.arcs.clear();
    discardMinTessellation(p);
    p.mesh.reset();
}

}  // namespace beamsect

// An allocation failure goes to vsy_ErrorReport because there is no object yet to hold a status;
// the caller gets null. A non-null result must be released with vis_BeamSectEnd.
BeamSect* vis_BeamSectBegin() {
    BeamSect* p = nullptr;
    try {
        p = new BeamSect;
    } catch (const std::bad_alloc&) {
        p = nullptr;
    }
    if (p == nullptr) vsy_ErrorReport("BeamSect", dulcet::SYS_ERROR_MEMORY, "Creation Failure");
    return p;
}

// Null is accepted, which the bridge relies on: its Module destructor also runs when creation
// failed.
void vis_BeamSectEnd(BeamSect* p) { delete p; }

int32_t vis_ObjectError(BeamSect* p) {
    // The cast selects the overload for the base class; without it this function would call itself
    // without end.
    return vis_ObjectError(static_cast<dulcet::ToolkitObject*>(p));
}

// Starts a section afresh: dimensions, geometry and materials are all dropped, and material 1
// returns to its defaults. Material values meant for the new section therefore have to be set
// after this call.
void vis_BeamSectDef(BeamSect* p, int32_t type) {
    if (p == nullptr) return;
    // As unsigned, a negative type becomes a huge number (-1 turns into 4294967295), so one
    // comparison refuses both ends of the range.
    if (static_cast<uint32_t>(type) > static_cast<uint32_t>(kMaxType)) {
        failf(p, "vis_BeamSectDef", dulcet::SYS_ERROR_ENUM, "type", type);
        return;
    }
    try {
        p->type = type;
        p->dims.clear();
        beamsect::releaseGeometry(*p);
        p->materials.clear();
        p->materials[1] = beamsect::Material{};
    } catch (const std::bad_alloc&) {
        failMemory(p, "vis_BeamSectDef");
    }
}

void vis_BeamSectSetElasProp(BeamSect* p, int32_t mid, int32_t mtype, const float* values) {
    if (p == nullptr) return;
    static const char* kName = "vis_BeamSectSetElasProp";
    if (mid < 1 || mid > beamsect::kMaxId) {
        failf(p, kName, dulcet::SYS_ERROR_VALUE, "mid", mid);
        return;
    }
    if (mtype == 2) return;  // accepted, carries nothing this module uses
    if (mtype != 0) {
        dulcet::fail(*p, kName, dulcet::SYS_ERROR_ENUM, "Invalid material type");
        return;
    }
    if (values == nullptr) {
        dulcet::fail(*p, kName, dulcet::SYS_ERROR_NULLOBJECT);
        return;
    }
    const double e = values[0];
    const double nu = values[1];
    // Written as a negated test so that NaN, for which every comparison is false, is refused too.
    // Zero is allowed.
    if (!(e >= 0.0) || !std::isfinite(e)) {
        failf(p, kName, dulcet::SYS_ERROR_VALUE, "Young's modulus", e);
        return;
    }
    // Both bounds are exclusive; keeping nu above -1 also keeps the divisor 2 (1 + nu) below
    // greater than zero.
    if (!(nu < 0.5 && nu > -1.0)) {
        failf(p, kName, dulcet::SYS_ERROR_VALUE, "Poisson's ratio", nu);
        return;
    }
    try {
        // The third value is the isotropic shear modulus: E = 1 and nu = 0 give 0.5. Setting the
        // same number again replaces the material.
        p->materials[mid] = beamsect::Material{e, nu, e / (2.0 * (1.0 + nu))};
    } catch (const std::bad_alloc&) {
        failMemory(p, kName);
    }
}

void vis_BeamSectSetDimensions(BeamSect* p, const float* dims) {
    if (p == nullptr) return;
    if (p->type < 2 || p->type > kMaxType) {
        dulcet::fail(*p, "vis_BeamSectSetDimensions", dulcet::SYS_ERROR_OPERATION);
        return;
    }
    const int32_t n = dimensionCount(p->type);
    if (n > 0 && dims == nullptr) {
        dulcet::fail(*p, "vis_BeamSectSetDimensions", dulcet::SYS_ERROR_NULLOBJECT);
        return;
    }
    double wide[2] = {0.0, 0.0};
    // Reads only as many floats as the type takes, so a circle's caller may pass a single value.
    for (int32_t i = 0; i < n; ++i) wide[i] = dims[i];
    vis_BeamSectSetDimensionsdv(p, wide);
}

// All values are checked before anything is stored, so a refused call leaves the previous
// dimensions and boundary in place.
void vis_BeamSectSetDimensionsdv(BeamSect* p, const double* dims) {
    if (p == nullptr) return;
    static const char* kName = "vis_BeamSectSetDimensionsdv";
    if (p->type < 2 || p->type > kMaxType) {
        dulcet::fail(*p, kName, dulcet::SYS_ERROR_OPERATION);
        return;
    }
    const int32_t n = dimensionCount(p->type);
    if (n > 0 && dims == nullptr) {
        dulcet::fail(*p, kName, dulcet::SYS_ERROR_NULLOBJECT);
        return;
    }
    // A circle needs a radius above zero, a tube a wall thinner than its outer radius.
    for (int32_t i = 0; i < n; ++i) {
        // The first dimension is not compared with itself. A tube given 5 and 5 fails at the
        // second value with the detail "dimension 2= 5.000000e+00", while 5 and 4.9 pass.
        const bool ok = std::isfinite(dims[i]) && dims[i] > 0.0 &&
                        (i == 0 || dims[i] < dims[0]);
        if (!ok) {
            char detail[64];
            std::snprintf(detail, sizeof detail, "dimension %d= %e", i + 1, dims[i]);
            dulcet::fail(*p, kName, dulcet::SYS_ERROR_VALUE, detail);
            return;
        }
    }
    try {
        p->dims.assign(dims, dims + n);
        // The old geometry goes first and the dimensions are already stored, since
        // buildShapeBoundary receives nothing but the object.
        beamsect::releaseGeometry(*p);
        beamsect::buildShapeBoundary(*p);
    } catch (const std::bad_alloc&) {
        // Drops a boundary that may be only partly built when memory ran out.
        beamsect::releaseGeometry(*p);
        failMemory(p, kName);
    }
}

void vis_BeamSectSetPoint(BeamSect* p, int32_t id, const float uv[2]) {
    if (p == nullptr) return;
    if (uv == nullptr) {
        // Reported under the name of the double-precision setter, as are the errors found after
        // forwarding.
        dulcet::fail(*p, "vis_BeamSectSetPointdv", dulcet::SYS_ERROR_NULLOBJECT);
        return;
    }
    const double wide[2] = {uv[0], uv[1]};
    vis_BeamSectSetPointdv(p, id, wide);
}

void vis_BeamSectSetPointdv(BeamSect* p, int32_t id, const double uv[2]) {
    if (p == nullptr) return;
    static const char* kName = "vis_BeamSectSetPointdv";
    if (id < 1 || id > beamsect::kMaxId) {
        failf(p, kName, dulcet::SYS_ERROR_VALUE, "id", id);
        return;
    }
    if (uv == nullptr) {
        dulcet::fail(*p, kName, dulcet::SYS_ERROR_NULLOBJECT);
        return;
    }
    try {
        if (static_cast<size_t>(id) > p->points.size()) {
            // Doubling keeps point-by-point input cheap: numbers 1 to 5 in order give sizes 1, 2,
            // 4, 4 and 8. A number far ahead sizes the array to itself at once.
            p->points.resize(std::max(static_cast<size_t>(id), 2 * p->points.size()));
        }
        beamsect::Point& pt = p->points[static_cast<size_t>(id - 1)];
        // Replaces the whole slot, so the zeros also clear what an earlier point of this number
        // carried.
        pt = beamsect::Point{uv[0], uv[1], 0.0, 0, 0, true};
        // The highest number set, not the count of points; the array itself may be longer.
        if (id > p->maxPoint) p->maxPoint = id;
        beamsect::discardMinTessellation(*p);
    } catch (const std::bad_alloc&) {
        failMemory(p, kName);
    }
}

void vis_BeamSectSetLoop(BeamSect* p, int32_t id, int32_t flag, int32_t npts, const int32_t* ids) {
    if (p == nullptr) return;
    static const char* kName = "vis_BeamSectSetLoop";
    if (id < 1 || id > beamsect::kMaxId) {
        failf(p, kName, dulcet::SYS_ERROR_VALUE, "id", id);
        return;
    }
    if (npts < 3) {
        failf(p, kName, dulcet::SYS_ERROR_VALUE, "npts", npts);
        return;
    }
    if (flag != 0 && flag != 1) {
        failf(p, kName, dulcet::SYS_ERROR_VALUE, "flag", flag);
        return;
    }
    if (ids == nullptr) {
        dulcet::fail(*p, kName, dulcet::SYS_ERROR_NULLOBJECT);
        return;
    }
    try {
        // The old length has to be read before storeList overwrites it. Replacing a loop of 4
        // points by one of 6 then adds 2 to the total, not 6; a slot never set counts as 0.
        int32_t before = 0;
        if (static_cast<size_t>(id) <= p->loops.size()) {
            before = static_cast<int32_t>(p->loops[static_cast<size_t>(id - 1)].ids.size());
        }
        storeList(p->loops, id, flag, npts, ids);
        if (id > p->nloops) p->nloops = id;
        p->loopPointTotal += npts - before;
        beamsect::discardMinTessellation(*p);
    } catch (const std::bad_alloc&) {
        failMemory(p, kName);
    }
}

// Unlike a loop, a poly-line needs only two points, and its flag is stored without a range check.
void vis_BeamSectSetPolyLine(BeamSect* p, int32_t id, int32_t flag, int32_t npts,
                             const int32_t* ids) {
    if (p == nullptr) return;
    static const char* kName = "vis_BeamSectSetPolyLine";
    if (id < 1 || id > beamsect::kMaxId) {
        failf(p, kName, dulcet::SYS_ERROR_VALUE, "id", id);
        return;
    }
    if (npts < 2) {
        failf(p, kName, dulcet::SYS_ERROR_VALUE, "npts", npts);
        return;
    }
    if (ids == nullptr) {
        dulcet::fail(*p, kName, dulcet::SYS_ERROR_NULLOBJECT);
        return;
    }
    try {
        storeList(p->lines, id, flag, npts, ids);
        if (id > p->nlines) p->nlines = id;
    } catch (const std::bad_alloc&) {
        failMemory(p, kName);
    }
}

// Copies the stored results and computes nothing, so vis_BeamSectProps has to run first. Either
// array may be null to skip it.
void vis_BeamSectGetProps(BeamSect* p, float props[16], float stiff[21]) {
    if (p == nullptr) return;
    if (props != nullptr) {
        for (int i = 0; i < BEAMSECT_NPROPS; ++i) props[i] = static_cast<float>(p->props[i]);
    }
    if (stiff != nullptr) {
        for (int i = 0; i < BEAMSECT_NSTIFF; ++i) stiff[i] = static_cast<float>(p->stiff[i]);
    }
}

void vis_BeamSectGetNum(BeamSect* p, int32_t* npts, int32_t* nloops, int32_t* nlines,
                        int32_t* ntris, int32_t* nnodes, int32_t* nelems) {
    if (p == nullptr) return;
    if (!p->minTess.valid) {
        try {
            std::string refusal;
            if (!beamsect::makeMinTessellation(*p, &refusal)) {
                dulcet::fail(*p, "vis_BeamSectGetNum", dulcet::SYS_ERROR_COMPUTE,
                             refusal.empty() ? "Minimum tesselation" : refusal.c_str());
            }
        } catch (const std::bad_alloc&) {
            beamsect::discardMinTessellation(*p);
            failMemory(p, "vis_BeamSectGetNum");
        }
    }
    int32_t nodes = 0;
    int32_t elems = 0;
    beamsect::qualityMeshCounts(*p, &nodes, &elems);
    if (npts != nullptr) *npts = p->maxPoint;
    if (nloops != nullptr) *nloops = p->nloops;
    if (nlines != nullptr) *nlines = p->nlines;
    if (ntris != nullptr) *ntris = p->minTess.count();
    if (nnodes != nullptr) *nnodes = nodes;
    if (nelems != nullptr) *nelems = elems;
}

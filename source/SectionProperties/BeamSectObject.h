// Beam-section module object: the data behind the BeamSect handle of BeamSect.h.
//
// Private to the module. The object begins with the toolkit status word, so that it is
// a dulcet::ToolkitObject for the error report. Point, loop and poly-line numbers are
// 1-based as the public functions take them; the arrays below are indexed by number - 1.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "BeamSect.h"
#include "BeamSectElement.h"
#include "BeamSectGeometry.h"

struct BeamSectQualityMesh;

namespace beamsect {

// Largest point, loop or poly-line number the module accepts. Numbers index arrays that
// grow on demand, so an absurd number must not turn into an absurd allocation.
inline constexpr int32_t kMaxId = 1 << 22;

struct Material {
    double e = 1.0;   // Young's modulus
    double nu = 0.0;  // Poisson's ratio
    double g = 0.5;   // shear modulus E / (2 (1 + nu))
};

struct Point {
    double u = 0.0;
    double v = 0.0;
    double w = 0.0;     // third coordinate, always 0
    int32_t arc = 0;    // arc number (1-based), 0 when the point lies on no arc
    int32_t arcFlag = 0;
    bool defined = false;
};

// A boundary loop (flag 1 outer, 0 hole) or a display poly-line, as point numbers.
struct PointList {
    int32_t flag = 0;
    std::vector<int32_t> ids;
};

struct Arc {
    double cu = 0.0;
    double cv = 0.0;
    double radius = 0.0;
};

// Boundary-only linear triangulation of the loops: corner point numbers per triangle,
// with the total area and centroid of the triangles; also the loops as they were meshed
// and the area they enclose (arc segments included).
struct MinTessellation {
    std::vector<int32_t> tris;  // 3 point numbers per triangle
    double area = 0.0;
    double uc = 0.0;
    double vc = 0.0;
    std::vector<BoundaryLoop> loops;
    double boundaryArea = 0.0;
    bool valid = false;
    int32_t count() const { return static_cast<int32_t>(tris.size() / 3); }
};

}  // namespace beamsect

struct BeamSect : dulcet::ToolkitObject {
    int32_t type = 0;
    std::vector<double> dims;

    std::map<int32_t, beamsect::Material> materials;

    int32_t maxPoint = 0;                 // highest point number set
    std::vector<beamsect::Point> points;  // by number - 1
    std::vector<beamsect::PointList> loops;
    int32_t nloops = 0;                   // highest loop number set
    int32_t loopPointTotal = 0;           // points over all loops
    std::vector<beamsect::PointList> lines;
    int32_t nlines = 0;
    std::vector<beamsect::Arc> arcs;      // arc k is arcs[k - 1]

    beamsect::MinTessellation minTess;
    std::unique_ptr<BeamSectQualityMesh> mesh;

    // Seven-point rule with the shape functions at its points (shared, built once).
    const beamsect::Rule& rule;

    double props[BEAMSECT_NPROPS] = {};
    double stiff[BEAMSECT_NSTIFF] = {};

    BeamSect();
    ~BeamSect();
    BeamSect(const BeamSect&) = delete;
    BeamSect& operator=(const BeamSect&) = delete;
};

namespace beamsect {

// Releases points, loops, poly-lines, arcs, both meshes (not the material table).
void releaseGeometry(BeamSect& p);
// Forgets the minimum tessellation (after a change of the boundary).
void discardMinTessellation(BeamSect& p);
// Builds the boundary of a circle or a tube from p.dims (types 5 and 6); other types get
// no boundary. Numbers the points of the loops from 1, loop 1 outer, loop 2 a hole.
void buildShapeBoundary(BeamSect& p);

}  // namespace beamsect

// Meshing of the beam-section module (see BeamSectMesh.h).
#include "BeamSectMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <string>

#include "BeamSectGeometry.h"
#include "BeamSectObject.h"
#include "dulcet/trimesh.h"

namespace beamsect {

namespace {

// Elements per region of the quality mesh: N = kElementsPerRegion (loops + 1).
constexpr double kElementsPerRegion = 32.0;
// The longest boundary edge bounds the target size from below: h >= L / 64.
constexpr double kLongestEdgeFraction = 0.015625;
// Upper bound on the elements of a quality mesh. Meshing and solving that many take
// about half a second in a release build; the work of the refinement is bounded in
// proportion (see dulcet::TriMeshParams::maxElems), so that no boundary, however
// crowded, meshes for much longer.
constexpr int32_t kMaxQualityElements = 100000;

const Point& pointOf(const BeamSect& p, int32_t id) { return p.points[static_cast<size_t>(id - 1)]; }

// The common arc of two points, 0 when they do not lie on the same arc.
int32_t commonArc(const BeamSect& p, int32_t a, int32_t b) {
    const int32_t arc = pointOf(p, a).arc;
    if (arc < 1 || arc > static_cast<int32_t>(p.arcs.size()) || arc != pointOf(p, b).arc) return 0;
    return arc;
}

// Defines the mesher input: every loop point as a node with its number, one three-node
// boundary edge per loop point (holes in reverse order) with its middle node numbered
// after all points, at the midpoint or, on an arc, on the arc.
void defineBoundary(const BeamSect& p, const std::vector<BoundaryLoop>& loops, dulcet::TriMesh& mesher) {
    int32_t nedges = 0;
    for (const BoundaryLoop& loop : loops) nedges += static_cast<int32_t>(loop.ids.size());
    mesher.define(p.maxPoint + nedges, nedges);
    for (const BoundaryLoop& loop : loops) {
        for (int32_t id : loop.ids) mesher.setNode(id, pointOf(p, id).u, pointOf(p, id).v);
    }
    int32_t edge = 0;
    for (const BoundaryLoop& loop : loops) {
        const size_t n = loop.ids.size();
        for (size_t k = 0; k < n; ++k) {
            int32_t c1 = loop.ids[k];
            int32_t c2 = loop.ids[(k + 1) % n];
            if (loop.flag == 0) std::swap(c1, c2);
            ++edge;
            const int32_t middle = p.maxPoint + edge;
            const Point& a = pointOf(p, c1);
            const Point& b = pointOf(p, c2);
            double mu = 0.5 * (a.u + b.u);
            double mv = 0.5 * (a.v + b.v);
            const int32_t arc = commonArc(p, c1, c2);
            if (arc != 0) {
                const Arc& c = p.arcs[static_cast<size_t>(arc - 1)];
                const double len = std::hypot(mu - c.cu, mv - c.cv);
                if (len > 0.0) {
                    mu = c.cu + (mu - c.cu) * c.radius / len;
                    mv = c.cv + (mv - c.cv) * c.radius / len;
                }
            }
            mesher.setNode(middle, mu, mv);
            mesher.setEdge(edge, c1, middle, c2);
            mesher.setEdgeAssoc(edge, loop.flag, arc);
        }
    }
}

// sqrt(du^2 + dv^2), with std::hypot's care only where the squares could overflow or
// underflow (the nodes of a quality mesh are moved after meshing, so the rounding of the
// distance changes no mesh).
double distance(double du, double dv) {
    const double len = std::sqrt(du * du + dv * dv);
    if (len > 1.0e-150 && len < 1.0e150) return len;
    return std::hypot(du, dv);
}

// Moves every node of every element edge on an arc radially onto the arc.
void projectOntoArcs(const BeamSect& p, dulcet::Connect& mesh) {
    if (p.arcs.empty()) return;
    const int32_t narcs = static_cast<int32_t>(p.arcs.size());
    const dulcet::EdgeAssoc* assoc = mesh.assocData();
    double* xyz = mesh.coordData();
    int32_t nodes[3];
    for (int32_t e = 1; e <= mesh.numElems(); ++e) {
        for (int32_t k = 1; k <= 3; ++k) {
            const int32_t arc = assoc[3 * (e - 1) + (k - 1)].arc;
            if (arc < 1 || arc > narcs) continue;
            const Arc& c = p.arcs[static_cast<size_t>(arc - 1)];
            const int32_t n = mesh.edgeNodes(e, k, nodes);
            for (int32_t i = 0; i < n; ++i) {
                double* q = xyz + 3 * static_cast<size_t>(nodes[i] - 1);
                const double len = distance(q[0] - c.cu, q[1] - c.cv);
                if (!(len > 0.0)) continue;
                q[0] = c.cu + (q[0] - c.cu) * c.radius / len;
                q[1] = c.cv + (q[1] - c.cv) * c.radius / len;
            }
        }
    }
}

// The module's text for a boundary that doubles cannot mesh; empty when they can.
std::string refusalOf(const dulcet::TriMeshResolution& r) {
    using Kind = dulcet::TriMeshResolution::Kind;
    char text[128] = "";
    switch (r.kind) {
        case Kind::Resolved:
            break;
        case Kind::TinyCoordinate:
            std::snprintf(text, sizeof text, "Point coordinate below 1e-140, id= %d", r.node);
            break;
        case Kind::HugeCoordinate:
            std::snprintf(text, sizeof text, "Point coordinate beyond 1e+100, id= %d", r.node);
            break;
        case Kind::CloseNodes:
            std::snprintf(text, sizeof text,
                          "Points closer than 1e-12 of the section's extent, id= %d and %d", r.node,
                          r.other);
            break;
        case Kind::NodeNearEdge:
            std::snprintf(text, sizeof text,
                          "Point closer than 1e-12 of the section's extent to an edge, id= %d, "
                          "edge= %d to %d",
                          r.node, r.ends[0], r.ends[1]);
            break;
    }
    return text;
}

}  // namespace

bool makeMinTessellation(BeamSect& p, std::string* refusal) {
    discardMinTessellation(p);
    MinTessellation tess;
    const BoundaryResult collected = collectBoundary(p, &tess.loops);
    if (collected.fault != BoundaryFault::None) return false;

    dulcet::TriMesh mesher;
    defineBoundary(p, tess.loops, mesher);
    // Corners are nodes by their point numbers.
    if (std::string text = refusalOf(mesher.resolution()); !text.empty()) {
        if (refusal != nullptr) *refusal = std::move(text);
        return false;
    }
    dulcet::TriMeshParams params;
    params.order = 1;
    params.boundaryOnly = true;
    mesher.setParams(params);
    dulcet::Connect lin;
    if (vis_ObjectError(&mesher) == 0) mesher.generate(lin);
    if (vis_ObjectError(&mesher) != 0 || lin.numElems() == 0) return false;

    // Mesh node back to point number.
    std::vector<int32_t> pointOfNode(static_cast<size_t>(lin.numNodes()) + 1, 0);
    for (const BoundaryLoop& loop : tess.loops) {
        for (int32_t id : loop.ids) {
            const int32_t node = mesher.meshNode(id);
            if (node >= 1 && node <= lin.numNodes()) pointOfNode[static_cast<size_t>(node)] = id;
        }
    }
    const int32_t ntris = lin.numElems();
    tess.tris.resize(3 * static_cast<size_t>(ntris));
    std::vector<double> corners(6 * static_cast<size_t>(ntris));
    const int32_t* conn = lin.connData();
    const double* xyz = lin.coordData();
    for (size_t k = 0; k < 3 * static_cast<size_t>(ntris); ++k) {
        const int32_t node = conn[k];
        const int32_t id = pointOfNode[static_cast<size_t>(node)];
        if (id == 0) return false;
        tess.tris[k] = id;
        corners[2 * k] = xyz[3 * static_cast<size_t>(node - 1)];
        corners[2 * k + 1] = xyz[3 * static_cast<size_t>(node - 1) + 1];
    }
    double su = 0.0;
    double sv = 0.0;
    if (!vis_BeamSect_MeshIntegrals(&p.rule, ntris, corners.data(), &tess.area, &su, &sv) ||
        !(tess.area > 0.0)) {
        return false;
    }
    tess.uc = su / tess.area;
    tess.vc = sv / tess.area;
    tess.boundaryArea = boundaryArea(p, tess.loops);
    tess.valid = true;
    p.minTess = std::move(tess);
    return true;
}

bool makeQualityMesh(BeamSect& p, std::string* refusal) {
    p.mesh.reset();
    if (!p.minTess.valid && !makeMinTessellation(p, refusal)) return false;
    const std::vector<BoundaryLoop>& loops = p.minTess.loops;
    const double n = kElementsPerRegion * (static_cast<double>(loops.size()) + 1.0);
    double h = std::sqrt(2.0 * p.minTess.area / n);
    std::vector<CornerSize> sizes;
    double longest = 0.0;
    cornerSizes(p, loops, h, &sizes, &longest);
    h = std::max(h, longest * kLongestEdgeFraction);

    dulcet::TriMesh mesher;
    defineBoundary(p, loops, mesher);
    for (const CornerSize& s : sizes) mesher.setNodeSize(s.id, s.size);
    // The target size is the mesher's global area bound h^2 / 2, that is A0 / N before
    // the floor: N elements over the minimum tessellation's area, or somewhat more where
    // the boundary and the angle bound ask for them. The corner sizes are local sizes
    // (edge-length bounds at the corners, growing away from them).
    dulcet::TriMeshParams params;
    params.order = 2;
    params.boundaryOnly = false;
    params.maxArea = 0.5 * h * h;
    // A section that needs more elements than this is refused ("Quality tesselation")
    // rather than meshed for minutes: the standard shapes stay far below it.
    params.maxElems = kMaxQualityElements;
    mesher.setParams(params);
    auto mesh = std::make_unique<BeamSectQualityMesh>();
    if (vis_ObjectError(&mesher) == 0) mesher.generate(mesh->connect);
    if (vis_ObjectError(&mesher) != 0 || mesh->connect.numElems() == 0 ||
        mesh->connect.nodesPerElem() != kElementNodes) {
        return false;
    }
    projectOntoArcs(p, mesh->connect);
    p.mesh = std::move(mesh);
    return true;
}

const dulcet::Connect* qualityMesh(const BeamSect& p) { return p.mesh ? &p.mesh->connect : nullptr; }

void qualityMeshCounts(const BeamSect& p, int32_t* nodes, int32_t* elems) {
    *nodes = p.mesh ? p.mesh->connect.numNodes() : 0;
    *elems = p.mesh ? p.mesh->connect.numElems() : 0;
}

}  // namespace beamsect

// Triangulator of the FE toolkit: a constrained triangulation of a planar region bounded
// by loops of boundary edges, as a boundary-only linear triangulation or as a quality mesh
// of three- or six-node triangles, written into a mesh container.
//
// Input (numbers from 1):
//   - nodes with (x, y) coordinates; nodes at the same position are merged;
//   - boundary edges of three nodes (corner, middle, corner), each with a loop flag (1 for
//     an edge of an outer loop, 0 for a hole) and an arc number (0 for a straight edge).
//     The middle node lies on the edge (at its midpoint for a straight edge, on the arc
//     for an arc edge); 0 means "no given middle node" (one is made at the midpoint).
//     Edge direction does not matter. Edges may meet only at their corner nodes (loops
//     may touch at nodes or along shared edges); edges that cross fail the generation;
//   - optional sizes at nodes.
//
// Region: a point belongs to the region when more outer loops than holes enclose it, so
// touching loops, islands inside holes and several outer loops are all handled.
//
// Passes (TriMeshParams):
//   - boundaryOnly: the triangles of a constrained triangulation of the boundary corner
//     nodes alone that lie in the region (not necessarily Delaunay): no node is added, no
//     edge is split. A region with n corner nodes and h holes gets n + 2h - 2 triangles.
//   - quality: refinement of the constrained Delaunay triangulation of the boundary
//     (CGAL's Delaunay mesher, with a heap of bad triangles of our own) until every
//     triangle meets the angle bound, the area bound and the local size. The area bound
//     (maxArea) is global, as in Triangle's -a switch: a target size h given as an area
//     bound h^2 / 2 asks for elements of the area of a right isosceles triangle with legs
//     h, so a region of area A gets about A / (h^2 / 2) elements or somewhat more. The
//     local size, a longest-edge bound, at a point p is
//         size(p) = min(size, min over sized nodes i of (size_i + gradation * |p - p_i|)),
//     and a triangle is too large when its longest edge exceeds the size at its centroid
//     or at any of its sized corners; so every element edge at a sized node is no longer
//     than that node's size. Straight boundary edges are split where needed (at their
//     midpoints, or at powers of two from a sharp corner; a split vertex at the given
//     middle node's position takes that node's number); arc edges
//     are never split (split arc edges would turn inside out once projected onto the arc),
//     and a refinement point that would encroach on an arc edge is dropped instead. The
//     centre of a closed arc loop (a circle) enters as an added node first, which spares
//     the nearly co-circular boundary points their degenerate, exactly evaluated tests.
//
// Output (generate): nodes first take the input nodes that the mesh uses, in input order
// and renumbered compactly (the identity when every input node lies on an edge and none
// is merged; see meshNode), then the nodes the mesher adds, then the new mid-edge nodes.
// Six-node elements share their mid-edge nodes; a boundary edge that stays whole keeps
// its given middle node. All elements run counter-clockwise. Every element edge records
// the boundary edge it lies on, with that edge's loop flag and arc number (EdgeAssoc).
//
// Status: bad arguments set SYS_ERROR_VALUE (1); generate() before define() or with an
// incomplete edge sets SYS_ERROR_OPERATION (8); crossing edges, an empty region or a
// failure of the triangulation set SYS_ERROR_COMPUTE (7); passing maxElems sets
// SYS_ERROR_OVERFLOW (9); allocation failure SYS_ERROR_MEMORY (4). A failed generate()
// leaves the mesh container empty (define(0, 0, order's node count)).
#pragma once

#include <cstdint>
#include <vector>

#include "dulcet/connect.h"
#include "dulcet/error.h"

namespace dulcet {

// Whether doubles can resolve a boundary (TriMesh::resolution): what the meshing can
// tell apart, with tol = 1e-12 times the largest coordinate magnitude of the corners.
struct TriMeshResolution {
    enum class Kind {
        Resolved,
        TinyCoordinate,  // a coordinate neither 0 nor at least 1e-140 in magnitude (node)
        HugeCoordinate,  // a coordinate beyond 1e100 in magnitude (node)
        CloseNodes,      // two corners apart, but by less than tol (node, other)
        NodeNearEdge,    // a corner off an edge, but by less than tol (node; edge)
    };
    Kind kind = Kind::Resolved;
    int32_t node = 0;      // the corner node at fault
    int32_t other = 0;     // CloseNodes: the other corner node
    int32_t edge = 0;      // NodeNearEdge: the edge,
    int32_t ends[2] = {};  // and its corner nodes
};

struct TriMeshParams {
    // 1: three-node triangles; 2: six-node triangles with shared mid-edge nodes.
    int32_t order = 2;
    // true: boundary-only triangulation (no added nodes, no split edges, size ignored).
    bool boundaryOnly = false;
    // Global bound on the longest edge of a triangle in the quality pass; 0 means none.
    double size = 0.0;
    // Global bound on the area of a triangle in the quality pass; 0 means none.
    double maxArea = 0.0;
    // Lower bound on the triangles' smallest angle in degrees, 0 to 30 (above 30 the
    // refinement may not end). 0 disables the angle criterion.
    double minAngle = 20.7;
    // Growth of the local size away from a sized node (size units per unit distance).
    // The default 1 makes the size field 1-Lipschitz, like the local feature size and
    // CGAL's Lipschitz_sizing_field_2: element sizes may double from one element to the
    // next away from a small node size.
    double gradation = 1.0;
    // Upper bound on the number of triangles; the quality pass fails beyond it (status 9),
    // as it does when its refinement work (pending bad triangles, refinement steps)
    // outgrows what that many triangles can need.
    int32_t maxElems = 4000000;
    // Lloyd smoothing iterations after refinement (0: none). Boundary nodes stay put.
    int32_t smoothIterations = 0;
};

class TriMesh : public ToolkitObject {
public:
    TriMesh();
    ~TriMesh();
    TriMesh(const TriMesh&) = delete;
    TriMesh& operator=(const TriMesh&) = delete;

    // Starts a new input of `numNodes` nodes and `numEdges` boundary edges (both >= 0;
    // otherwise SYS_ERROR_VALUE). Clears sizes and the last result's node map.
    void define(int32_t numNodes, int32_t numEdges);

    void setNode(int32_t node, double x, double y);
    // Edge `edge` with corners c1, c2 and middle node `middle` (0: none). Node numbers
    // must be within 1 to numNodes (middle may be 0) and c1 != c2.
    void setEdge(int32_t edge, int32_t c1, int32_t middle, int32_t c2);
    // Loop flag (1 outer, 0 hole) and arc number (>= 0) of edge `edge`. Default: 1, 0.
    void setEdgeAssoc(int32_t edge, int32_t loopFlag, int32_t arc);
    // Size at node `node` (> 0); only corner nodes of boundary edges take effect.
    void setNodeSize(int32_t node, double size);

    // Pass parameters; values out of range give SYS_ERROR_VALUE and keep the old ones.
    void setParams(const TriMeshParams& params);
    const TriMeshParams& params() const { return params_; }

    // Meshes the region into `mesh` (redefined). See the file comment for the passes,
    // the numbering and the failures.
    void generate(Connect& mesh);

    // Checks the corner nodes of the boundary edges set so far against what doubles can
    // mesh: every coordinate 0 or of a magnitude from 1e-140 to 1e100 (so that squares of
    // coordinates and of the distances below stay normal doubles and the constructions
    // finite); two corners at the same position (they merge) or at least tol apart; a
    // corner on an edge (exactly, as where loops touch) or at least tol away from it, tol
    // being 1e-12 times the largest coordinate magnitude of the corners. Closer features
    // have no meshing in doubles: the refinement would crowd points where doubles cannot
    // tell them apart. Reports the first fault found, the kinds checked in the order
    // listed (corners and edges in the order of their numbers, for pairs of corners the
    // order of x); O(n log n + k) for n corners and k pairs of a corner and an edge that
    // overlap in x. generate() makes only the check of large coordinates itself.
    TriMeshResolution resolution() const;

    // After a successful generate(): the mesh node that input node `node` became (merged
    // duplicates give the same node), or 0 when the mesh does not use it (a node on no
    // edge, a middle node of a linear mesh, or a middle node of an edge that was split
    // elsewhere than at it). 0 also for numbers out of range.
    int32_t meshNode(int32_t node) const;

    int32_t numInputNodes() const { return numNodes_; }
    int32_t numInputEdges() const { return numEdges_; }

private:
    struct InputEdge {
        int32_t c1 = 0;
        int32_t middle = 0;
        int32_t c2 = 0;
        int32_t loopFlag = 1;
        int32_t arc = 0;
    };

    int32_t numNodes_ = 0;
    int32_t numEdges_ = 0;
    std::vector<double> xy_;     // 2 per node
    std::vector<double> sizes_;  // per node, 0 when none
    std::vector<InputEdge> edges_;
    std::vector<int32_t> meshNode_;
    TriMeshParams params_;
};

}  // namespace dulcet

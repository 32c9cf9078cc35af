// Input side of the triangulator; the meshing itself lives in trimesh_cgal.cpp.
#include <cmath>
#include <cstdio>
#include <new>

#include "dulcet/trimesh.h"

namespace dulcet {

// Holds the outline that generate() meshes: node coordinates, boundary edges, node sizes and
// parameters, each checked on entry. define() sets the counts and must come first, because the
// node and edge setters check their numbers against them. Callers number nodes and edges from 1,
// while the arrays start at 0. A rejected call reports through fail() and leaves the stored values
// as they were. After generate(), meshNode() translates an input node to its number in the mesh.
TriMesh::TriMesh() = default;
TriMesh::~TriMesh() = default;

void TriMesh::define(int32_t numNodes, int32_t numEdges) {
    if (numNodes < 0 || numEdges < 0) {
        char detail[64];
        std::snprintf(detail, sizeof detail, "numnp= %d numedge= %d", numNodes, numEdges);
        fail(*this, "TriMesh::define", SYS_ERROR_VALUE, detail);
        return;
    }
    try {
        // All three arrays are built as locals and swapped in only once every allocation has
        // succeeded, so running out of memory leaves the old arrays matching the old counts.
        std::vector<double> xy(2 * static_cast<size_t>(numNodes), 0.0);
        std::vector<double> sizes(static_cast<size_t>(numNodes), 0.0);
        std::vector<InputEdge> edges(static_cast<size_t>(numEdges));
        xy_.swap(xy);
        sizes_.swap(sizes);
        edges_.swap(edges);
    } catch (const std::bad_alloc&) {
        fail(*this, "TriMesh::define", SYS_ERROR_MEMORY);
        return;
    }
    // An empty map makes meshNode() return 0 until generate() fills it again.
    meshNode_.clear();
    numNodes_ = numNodes;
    numEdges_ = numEdges;
}

void TriMesh::setNode(int32_t node, double x, double y) {
    if (node < 1 || node > numNodes_) {
        char detail[32];
        std::snprintf(detail, sizeof detail, "node= %d", node);
        fail(*this, "TriMesh::setNode", SYS_ERROR_VALUE, detail);
        return;
    }
    if (!std::isfinite(x) || !std::isfinite(y)) {
        char detail[64];
        std::snprintf(detail, sizeof detail, "node= %d coordinates not finite", node);
        fail(*this, "TriMesh::setNode", SYS_ERROR_VALUE, detail);
        return;
    }
    // Coordinates are interleaved: node 3 goes to xy_[4] and xy_[5].
    xy_[2 * static_cast<size_t>(node - 1)] = x;
    xy_[2 * static_cast<size_t>(node - 1) + 1] = y;
}

void TriMesh::setEdge(int32_t edge, int32_t c1, int32_t middle, int32_t c2) {
    char detail[80];
    if (edge < 1 || edge > numEdges_) {
        std::snprintf(detail, sizeof detail, "edge= %d", edge);
        fail(*this, "TriMesh::setEdge", SYS_ERROR_VALUE, detail);
        return;
    }
    // Only node numbers are compared, so two nodes at one position pass here; generate() skips
    // such a zero-length edge. As c1 is at least 1, generate() can take a stored 0 as an edge
    // never set.
    const bool cornersOk = c1 >= 1 && c1 <= numNodes_ && c2 >= 1 && c2 <= numNodes_ && c1 != c2;
    // Middle 0 means the edge has no middle node.
    const bool middleOk = middle >= 0 && middle <= numNodes_ && middle != c1 && middle != c2;
    if (!cornersOk || !middleOk) {
        std::snprintf(detail, sizeof detail, "edge= %d nodes= %d %d %d", edge, c1, middle, c2);
        fail(*this, "TriMesh::setEdge", SYS_ERROR_VALUE, detail);
        return;
    }
    InputEdge& e = edges_[static_cast<size_t>(edge - 1)];
    e.c1 = c1;
    e.middle = middle;
    e.c2 = c2;
}

void TriMesh::setEdgeAssoc(int32_t edge, int32_t loopFlag, int32_t arc) {
    char detail[64];
    if (edge < 1 || edge > numEdges_) {
        std::snprintf(detail, sizeof detail, "edge= %d", edge);
        fail(*this, "TriMesh::setEdgeAssoc", SYS_ERROR_VALUE, detail);
        return;
    }
    // Arc 0 marks an edge on no arc; quality refinement keeps edges with a positive arc number
    // whole.
    if ((loopFlag != 0 && loopFlag != 1) || arc < 0) {
        std::snprintf(detail, sizeof detail, "edge= %d flag= %d arc= %d", edge, loopFlag, arc);
        fail(*this, "TriMesh::setEdgeAssoc", SYS_ERROR_VALUE, detail);
        return;
    }
    InputEdge& e = edges_[static_cast<size_t>(edge - 1)];
    e.loopFlag = loopFlag;
    e.arc = arc;
}

void TriMesh::setNodeSize(int32_t node, double size) {
    char detail[64];
    if (node < 1 || node > numNodes_) {
        std::snprintf(detail, sizeof detail, "node= %d", node);
        fail(*this, "TriMesh::setNodeSize", SYS_ERROR_VALUE, detail);
        return;
    }
    // Written as a negated comparison so that NaN is rejected too. Zero is refused because it is
    // the stored mark for a node without a size.
    if (!(size > 0.0) || !std::isfinite(size)) {
        std::snprintf(detail, sizeof detail, "node= %d size= %e", node, size);
        fail(*this, "TriMesh::setNodeSize", SYS_ERROR_VALUE, detail);
        return;
    }
    sizes_[static_cast<size_t>(node - 1)] = size;
}

void TriMesh::setParams(const TriMeshParams& params) {
    char detail[96];
    if (params.order != 1 && params.order != 2) {
        std::snprintf(detail, sizeof detail, "order= %d", params.order);
        fail(*this, "TriMesh::setParams", SYS_ERROR_VALUE, detail);
        return;
    }
    // Zero is allowed and means no global size limit.
    if (!(params.size >= 0.0) || !std::isfinite(params.size)) {
        std::snprintf(detail, sizeof detail, "size= %e", params.size);
        fail(*this, "TriMesh::setParams", SYS_ERROR_VALUE, detail);
        return;
    }
    // Zero switches the area bound off.
    if (!(params.maxArea >= 0.0) || !std::isfinite(params.maxArea)) {
        std::snprintf(detail, sizeof detail, "maximum area= %e", params.maxArea);
        fail(*this, "TriMesh::setParams", SYS_ERROR_VALUE, detail);
        return;
    }
    // In degrees; generate() turns it into a squared sine, so 30 becomes 0.25.
    if (!(params.minAngle >= 0.0 && params.minAngle <= 30.0)) {
        std::snprintf(detail, sizeof detail, "minimum angle= %e", params.minAngle);
        fail(*this, "TriMesh::setParams", SYS_ERROR_VALUE, detail);
        return;
    }
    // The permitted size grows by this much per unit of distance from a sized node: size 2 with
    // gradation 0.5 allows 4 at distance 4.
    if (!(params.gradation > 0.0) || !std::isfinite(params.gradation)) {
        std::snprintf(detail, sizeof detail, "gradation= %e", params.gradation);
        fail(*this, "TriMesh::setParams", SYS_ERROR_VALUE, detail);
        return;
    }
    if (params.maxElems < 1 || params.smoothIterations < 0) {
        std::snprintf(detail, sizeof detail, "maximum elements= %d smoothing= %d",
                      params.maxElems, params.smoothIterations);
        fail(*this, "TriMesh::setParams", SYS_ERROR_VALUE, detail);
        return;
    }
    // Reached only when every check has passed, so a bad set never replaces part of the old one.
    params_ = params;
}

int32_t TriMesh::meshNode(int32_t node) const {
    // Tested against the map's own length, which is 0 between define() and generate(). The node <
    // 1 test comes first, since a negative number cast to size_t would turn huge.
    if (node < 1 || static_cast<size_t>(node) > meshNode_.size()) return 0;
    return meshNode_[static_cast<size_t>(node - 1)];
}

}  // namespace dulcet

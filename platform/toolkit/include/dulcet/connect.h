// Mesh container of the FE toolkit: nodes with coordinates and triangles of three or six
// nodes, with the boundary association of every element edge.
//
// Numbering: nodes, elements and element edges are numbered from 1 (the toolkit's
// convention). Within an element the nodes follow the element library's local order
// (corners 1-3, then mid-edge nodes); element edge k (1 to 3) joins local corners k and
// k % 3 + 1, and on a six-node triangle its middle node is local node k + 3.
//
// Status: bad arguments (counts, ids out of range, node ids outside the mesh) set
// SYS_ERROR_VALUE (1) and report under the function's name; allocation failure sets
// SYS_ERROR_MEMORY (4). A failing call changes nothing. Read and clear the status with
// vis_ObjectError.
#pragma once

#include <cstdint>
#include <vector>

#include "dulcet/error.h"

namespace dulcet {

// What an element edge lies on. `line` is the number (from 1) of the input boundary edge
// the element edge is part of, 0 for an interior edge; `loopFlag` is that boundary
// edge's loop flag (1 outer, 0 hole) and `arc` its arc number (0 when none).
struct EdgeAssoc {
    int32_t line = 0;
    int32_t loopFlag = 0;
    int32_t arc = 0;
};

class Connect : public ToolkitObject {
public:
    Connect() = default;

    // Makes an empty mesh of `numNodes` nodes (coordinates 0) and `numElems` elements of
    // `nodesPerElem` nodes (3 or 6; element nodes 0 until set, all edges interior).
    // Counts below 0 or another node count: SYS_ERROR_VALUE.
    void define(int32_t numNodes, int32_t numElems, int32_t nodesPerElem);

    int32_t numNodes() const { return numNodes_; }
    int32_t numElems() const { return numElems_; }
    int32_t nodesPerElem() const { return nodesPerElem_; }

    // Nodes of element `elem`: writes nodesPerElem() node numbers into `nodes`.
    void elemNodes(int32_t elem, int32_t* nodes);
    void setElemNodes(int32_t elem, const int32_t* nodes);

    // Coordinates (x, y, z) of node `node`.
    void coords(int32_t node, double xyz[3]);
    void setCoords(int32_t node, const double xyz[3]);

    // Boundary association of edge `edge` (1 to 3) of element `elem`.
    void edgeAssoc(int32_t elem, int32_t edge, EdgeAssoc* assoc);
    void setEdgeAssoc(int32_t elem, int32_t edge, const EdgeAssoc& assoc);

    // Nodes of edge `edge` of element `elem` in the order corner, middle, corner (the
    // middle only on six-node elements). Writes 2 or 3 node numbers and returns how many;
    // returns 0 on bad arguments.
    int32_t edgeNodes(int32_t elem, int32_t edge, int32_t* nodes);

    // Unchecked views for loops over the whole mesh. Coordinates of node k are at
    // coordData()[3 * (k - 1)] (x, y, z); the nodes of element e at
    // connData()[nodesPerElem() * (e - 1)]; the associations of edge k of element e at
    // assocData()[3 * (e - 1) + (k - 1)]. Valid until the next define().
    const double* coordData() const { return coords_.data(); }
    double* coordData() { return coords_.data(); }
    const int32_t* connData() const { return conn_.data(); }
    const EdgeAssoc* assocData() const { return assoc_.data(); }

    // Builder access for the triangulator: the storage behind the views, resized by
    // define(). Writers must keep node numbers within 1 to numNodes().
    std::vector<double>& coordStore() { return coords_; }
    std::vector<int32_t>& connStore() { return conn_; }
    std::vector<EdgeAssoc>& assocStore() { return assoc_; }

private:
    bool checkElem(const char* function, int32_t elem);
    bool checkNode(const char* function, int32_t node);

    int32_t numNodes_ = 0;
    int32_t numElems_ = 0;
    int32_t nodesPerElem_ = 0;
    std::vector<double> coords_;
    std::vector<int32_t> conn_;
    std::vector<EdgeAssoc> assoc_;
};

}  // namespace dulcet

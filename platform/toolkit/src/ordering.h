// Node graphs and equation orderings of the system matrix (internal to the toolkit).
#pragma once

#include <cstdint>
#include <vector>

namespace dulcet::detail {

// Undirected node graph in compressed rows: the neighbours of node v (0-based) are
// adj[ptr[v]] .. adj[ptr[v + 1] - 1] (in no particular order), without v itself and
// without repeats.
struct NodeGraph {
    int32_t n = 0;
    std::vector<int32_t> ptr;
    std::vector<int32_t> adj;
};

// The graph of nodes that share an element. Elements are given in compressed rows:
// nodes (0-based) of element e are elemNodes[elemPtr[e]] .. elemNodes[elemPtr[e + 1] - 1].
NodeGraph buildNodeGraph(int32_t n, const std::vector<int32_t>& elemPtr,
                         const std::vector<int32_t>& elemNodes);

// The corners of a mesh whose elements name them: the first elemCorners[e] nodes of
// element e (elements in compressed rows as for buildNodeGraph). Corners are numbered
// 0 .. count - 1 in the order of their first appearance: node[c] is the node of corner c,
// of[v] the corner of node v (-1 for a node that is no element's corner); the corners of
// element e are elemCorner[elemPtr[e]] .. elemCorner[elemPtr[e + 1] - 1] (by corner
// number, with elemPtr over the corners); graph couples the corners of each element.
struct CornerGraph {
    NodeGraph graph;
    std::vector<int32_t> node;
    std::vector<int32_t> of;
    std::vector<int32_t> elemPtr;
    std::vector<int32_t> elemCorner;
};

CornerGraph buildCornerGraph(int32_t n, const std::vector<int32_t>& elemPtr,
                             const std::vector<int32_t>& elemNodes,
                             const std::vector<int32_t>& elemCorners);

// An ordering of all n nodes (order[k] = the node numbered k) from an ordering of the
// corners (cornerOrder[k] = the corner numbered k): every corner keeps its place, and
// every other node follows the earliest corner of its element (the latest such corner
// where it belongs to several elements), nodes after the same corner by the latest corner
// of their element (the earliest over their elements). A node of no element comes first.
// On a mesh of six-node triangles this numbers a mid-side node right after the earlier
// end of its edge, which gives a skyline about like that of an ordering of the whole node
// graph. earliest[e] is set to the node of element e that comes first in the ordering.
void expandCornerOrder(int32_t n, const std::vector<int32_t>& elemPtr,
                       const std::vector<int32_t>& elemNodes, const CornerGraph& corners,
                       const std::vector<int32_t>& cornerOrder, std::vector<int32_t>& order,
                       std::vector<int32_t>& earliest);

// Skyline first rows straight from the element lists: with eqOf[v] the equation of node
// v (-1 for a node without one) and earliest[e] a node of element e with the lowest
// equation in it, first[j] for each of the numEquations equations j is the lowest
// equation among j and the nodes that share an element with its node.
void firstRowsFromElements(int32_t numEquations, const std::vector<int32_t>& elemPtr,
                           const std::vector<int32_t>& elemNodes, const std::vector<int32_t>& eqOf,
                           const std::vector<int32_t>& earliest, std::vector<int32_t>& first);

// A connected component by its pseudo-peripheral pair: a profile ordering starts at
// `start` and heads for `end`.
struct Component {
    int32_t start;
    int32_t end;
};

// Every connected component (in the order of its lowest node) with its
// pseudo-peripheral pair, by the shrinking strategy of Sloan's ordering.
// With `estimate`, also an estimate of the sum of squared column heights of the reverse
// Cuthill-McKee skyline from those start nodes: a node of a level of w nodes followed by
// one of w' nodes gets a column of about (w + w') / 2.
std::vector<Component> peripheralPairs(const NodeGraph& g, int64_t* estimate = nullptr);

// Orderings return order[k] = the node numbered k (0-based), over every node of every
// component, the components one after the other.

// Sloan's profile-reducing ordering (weights 1 and 2).
std::vector<int32_t> sloanOrder(const NodeGraph& g, const std::vector<Component>& components);

// Reverse Cuthill-McKee (the whole ordering reversed). With `firstRows`, also the
// skyline of the ordering without its last node's row and column (the system matrix's),
// found as the ordering is built: (*firstRows)[e], for e = 0 .. n - 2, is the lowest
// number among e and its neighbours.
std::vector<int32_t> reverseCuthillMcKeeOrder(const NodeGraph& g,
                                              const std::vector<Component>& components,
                                              std::vector<int32_t>* firstRows = nullptr);

// Profile of the symmetric matrix with this ordering: the sum over nodes of the column
// height (own number minus the smallest number among itself and its neighbours, plus 1).
// With `squares`, also the sum of the squared heights (twice the multiply-adds of a
// profile factorisation, roughly).
int64_t profileOf(const NodeGraph& g, const std::vector<int32_t>& order,
                  int64_t* squares = nullptr);

// Approximate minimum degree ordering (SuiteSparse AMD). Returns false when AMD fails
// (memory or invalid graph).
bool minimumDegreeOrder(const NodeGraph& g, std::vector<int32_t>& order);

}  // namespace dulcet::detail

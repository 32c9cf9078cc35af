/*
 * Holds a triangle mesh in three flat arrays: node coordinates, element connectivity and one
 * association record per element edge. The define method sizes and clears all three, and the
 * accessors then read or write single entries. Callers pass ids that start at 1, which are
 * range-checked before they become zero-based offsets. A rejected argument goes to fail, which
 * records a status on the object and reports it, and the accessor returns without changing the
 * arrays or the caller's buffer.
 */
#include "dulcet/connect.h"

#include <cstdio>
#include <new>

namespace dulcet {

// A repeated call discards the old mesh even if the sizes are unchanged. Zero counts are accepted
// and give an empty mesh in which every id check fails.
void Connect::define(int32_t numNodes, int32_t numElems, int32_t nodesPerElem) {
    char detail[64];
    if (numNodes < 0 || numElems < 0) {
        std::snprintf(detail, sizeof detail, "numnp= %d numel= %d", numNodes, numElems);
        fail(*this, "Connect::define", SYS_ERROR_VALUE, detail);
        return;
    }
    // edgeNodes depends on this test, because it treats any size other than 6 as a plain
    // three-node triangle.
    if (nodesPerElem != 3 && nodesPerElem != 6) {
        std::snprintf(detail, sizeof detail, "nodes per element= %d", nodesPerElem);
        fail(*this, "Connect::define", SYS_ERROR_VALUE, detail);
        return;
    }
    // The arrays are built as locals and swapped in only after all three allocations succeed, so
    // running out of memory leaves the previous mesh and its counts intact.
    try {
        std::vector<double> coords(3 * static_cast<size_t>(numNodes), 0.0);
        // Zero is not a valid node id, so an element that has not been set reads back as zeros.
        std::vector<int32_t> conn(static_cast<size_t>(nodesPerElem) * numElems, 0);
        std::vector<EdgeAssoc> assoc(3 * static_cast<size_t>(numElems));
        coords_.swap(coords);
        conn_.swap(conn);
        assoc_.swap(assoc);
    } catch (const std::bad_alloc&) {
        fail(*this, "Connect::define", SYS_ERROR_MEMORY);
        return;
    }
    numNodes_ = numNodes;
    numElems_ = numElems;
    nodesPerElem_ = nodesPerElem;
}

// A false result means the error has already been reported under the caller's name, so the caller
// only has to return.
bool Connect::checkElem(const char* function, int32_t elem) {
    if (elem >= 1 && elem <= numElems_) return true;
    char detail[32];
    std::snprintf(detail, sizeof detail, "element= %d", elem);
    fail(*this, function, SYS_ERROR_VALUE, detail);
    return false;
}

bool Connect::checkNode(const char* function, int32_t node) {
    if (node >= 1 && node <= numNodes_) return true;
    char detail[32];
    std::snprintf(detail, sizeof detail, "node= %d", node);
    fail(*this, function, SYS_ERROR_VALUE, detail);
    return false;
}

// The buffer needs room for 3 or 6 ids, depending on the size given to define.
void Connect::elemNodes(int32_t elem, int32_t* nodes) {
    if (nodes == nullptr) {
        fail(*this, "Connect::elemNodes", SYS_ERROR_NULLOBJECT);
        return;
    }
    if (!checkElem("Connect::elemNodes", elem)) return;
    // With six nodes per element, element 3 starts at 6 * 2 = 12.
    const int32_t* src = conn_.data() + static_cast<size_t>(nodesPerElem_) * (elem - 1);
    for (int32_t i = 0; i < nodesPerElem_; ++i) nodes[i] = src[i];
}

void Connect::setElemNodes(int32_t elem, const int32_t* nodes) {
    if (nodes == nullptr) {
        fail(*this, "Connect::setElemNodes", SYS_ERROR_NULLOBJECT);
        return;
    }
    if (!checkElem("Connect::setElemNodes", elem)) return;
    // All ids are checked before the first write, so one bad id leaves the element's old
    // connectivity whole.
    for (int32_t i = 0; i < nodesPerElem_; ++i) {
        if (!checkNode("Connect::setElemNodes", nodes[i])) return;
    }
    int32_t* dst = conn_.data() + static_cast<size_t>(nodesPerElem_) * (elem - 1);
    for (int32_t i = 0; i < nodesPerElem_; ++i) dst[i] = nodes[i];
}

void Connect::coords(int32_t node, double xyz[3]) {
    if (xyz == nullptr) {
        fail(*this, "Connect::coords", SYS_ERROR_NULLOBJECT);
        return;
    }
    if (!checkNode("Connect::coords", node)) return;
    const double* src = coords_.data() + 3 * static_cast<size_t>(node - 1);
    xyz[0] = src[0];
    xyz[1] = src[1];
    xyz[2] = src[2];
}

void Connect::setCoords(int32_t node, const double xyz[3]) {
    if (xyz == nullptr) {
        fail(*this, "Connect::setCoords", SYS_ERROR_NULLOBJECT);
        return;
    }
    if (!checkNode("Connect::setCoords", node)) return;
    double* dst = coords_.data() + 3 * static_cast<size_t>(node - 1);
    dst[0] = xyz[0];
    dst[1] = xyz[1];
    dst[2] = xyz[2];
}

void Connect::edgeAssoc(int32_t elem, int32_t edge, EdgeAssoc* assoc) {
    if (assoc == nullptr) {
        fail(*this, "Connect::edgeAssoc", SYS_ERROR_NULLOBJECT);
        return;
    }
    if (!checkElem("Connect::edgeAssoc", elem)) return;
    if (edge < 1 || edge > 3) {
        char detail[32];
        std::snprintf(detail, sizeof detail, "edge= %d", edge);
        fail(*this, "Connect::edgeAssoc", SYS_ERROR_VALUE, detail);
        return;
    }
    *assoc = assoc_[3 * static_cast<size_t>(elem - 1) + (edge - 1)];
}

void Connect::setEdgeAssoc(int32_t elem, int32_t edge, const EdgeAssoc& assoc) {
    if (!checkElem("Connect::setEdgeAssoc", elem)) return;
    if (edge < 1 || edge > 3) {
        char detail[32];
        std::snprintf(detail, sizeof detail, "edge= %d", edge);
        fail(*this, "Connect::setEdgeAssoc", SYS_ERROR_VALUE, detail);
        return;
    }
    assoc_[3 * static_cast<size_t>(elem - 1) + (edge - 1)] = assoc;
}

// Returns the number of ids written in order along the edge, or 0 after an error. Six-node
// elements need room for three.
int32_t Connect::edgeNodes(int32_t elem, int32_t edge, int32_t* nodes) {
    if (nodes == nullptr) {
        fail(*this, "Connect::edgeNodes", SYS_ERROR_NULLOBJECT);
        return 0;
    }
    if (!checkElem("Connect::edgeNodes", elem)) return 0;
    if (edge < 1 || edge > 3) {
        char detail[32];
        std::snprintf(detail, sizeof detail, "edge= %d", edge);
        fail(*this, "Connect::edgeNodes", SYS_ERROR_VALUE, detail);
        return 0;
    }
    const int32_t* en = conn_.data() + static_cast<size_t>(nodesPerElem_) * (elem - 1);
    const int32_t a = edge - 1;
    // The remainder wraps the last edge back to the first corner: edge 3 gives a = 2 and b = 0.
    const int32_t b = edge % 3;
    if (nodesPerElem_ == 6) {
        nodes[0] = en[a];
        // Midside nodes follow the three corners, so edge 1 uses index 3 and edge 3 uses index 5.
        nodes[1] = en[edge + 2];
        nodes[2] = en[b];
        return 3;
    }
    nodes[0] = en[a];
    nodes[1] = en[b];
    return 2;
}

}  // namespace dulcet

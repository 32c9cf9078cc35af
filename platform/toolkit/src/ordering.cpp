#include "ordering.h"

#include <amd.h>

#include <algorithm>
#include <limits>

namespace dulcet::detail {

NodeGraph buildNodeGraph(int32_t n, const std::vector<int32_t>& elemPtr,
                         const std::vector<int32_t>& elemNodes) {
    const int32_t numElems = static_cast<int32_t>(elemPtr.size()) - 1;
    // Elements of each node, by counting.
    std::vector<int32_t> nodePtr(static_cast<size_t>(n) + 2, 0);
    for (int32_t v : elemNodes) ++nodePtr[static_cast<size_t>(v) + 2];
    for (int32_t v = 0; v < n; ++v) nodePtr[v + 2] += nodePtr[v + 1];
    std::vector<int32_t> nodeElems(elemNodes.size());
    size_t bound = 0;  // sum of squared element sizes: no node lists more
    for (int32_t e = 0; e < numElems; ++e) {
        const int32_t size = elemPtr[e + 1] - elemPtr[e];
        bound += static_cast<size_t>(size) * static_cast<size_t>(size);
        for (int32_t p = elemPtr[e]; p < elemPtr[e + 1]; ++p) {
            nodeElems[nodePtr[elemNodes[p] + 1]++] = e;
        }
    }
    // nodePtr[v] .. nodePtr[v + 1] now delimit node v's elements.
    NodeGraph g;
    g.n = n;
    g.ptr.assign(static_cast<size_t>(n) + 1, 0);
    g.adj.resize(bound);
    std::vector<int32_t> markStore(static_cast<size_t>(n), -1);
    int32_t* const mark = markStore.data();
    int32_t* const out = g.adj.data();
    const int32_t* const ep = elemPtr.data();
    const int32_t* const en = elemNodes.data();
    const int32_t* const ne = nodeElems.data();
    int32_t count = 0;
    for (int32_t v = 0; v < n; ++v) {
        mark[v] = v;
        for (int32_t q = nodePtr[v]; q < nodePtr[v + 1]; ++q) {
            const int32_t e = ne[q];
            for (int32_t p = ep[e]; p < ep[e + 1]; ++p) {
                const int32_t u = en[p];
                if (mark[u] != v) {
                    mark[u] = v;
                    out[count++] = u;
                }
            }
        }
        g.ptr[v + 1] = count;
    }
    g.adj.resize(static_cast<size_t>(count));
    return g;
}

namespace {

// Breadth-first level structure from `root` over its connected component. `level` must
// be -1 on the component's nodes on entry; on return it holds their levels and `visit`
// lists them in visiting order. Returns the depth (highest level) and, in *width, the
// largest level size. With a `widthLimit`, the search stops (returning -1) as soon as a
// level reaches that size; the levels of the nodes reached so far are then still set.
int32_t levelStructure(const NodeGraph& g, int32_t root, std::vector<int32_t>& level,
                       std::vector<int32_t>& visit, int32_t* width,
                       int32_t widthLimit = std::numeric_limits<int32_t>::max()) {
    visit.clear();
    visit.push_back(root);
    level[root] = 0;
    int32_t maxWidth = 1;
    size_t levelBegin = 0;
    int32_t depth = 0;
    while (levelBegin < visit.size()) {
        const size_t levelEnd = visit.size();
        for (size_t q = levelBegin; q < levelEnd; ++q) {
            const int32_t v = visit[q];
            const int32_t next = level[v] + 1;
            for (int32_t p = g.ptr[v]; p < g.ptr[v + 1]; ++p) {
                const int32_t u = g.adj[p];
                if (level[u] < 0) {
                    level[u] = next;
                    visit.push_back(u);
                }
            }
        }
        if (visit.size() > levelEnd) {
            ++depth;
            maxWidth = std::max(maxWidth, static_cast<int32_t>(visit.size() - levelEnd));
            if (maxWidth >= widthLimit) {
                if (width != nullptr) *width = maxWidth;
                return -1;
            }
        }
        levelBegin = levelEnd;
    }
    if (width != nullptr) *width = maxWidth;
    return depth;
}

void resetLevels(std::vector<int32_t>& level, const std::vector<int32_t>& visit) {
    for (int32_t v : visit) level[v] = -1;
}

int32_t degree(const NodeGraph& g, int32_t v) { return g.ptr[v + 1] - g.ptr[v]; }

}  // namespace

// The connected components (in the order of their lowest node) with their
// pseudo-peripheral pairs, by the shrinking strategy of Sloan's ordering: from the
// component's lowest-degree node, the last level of the level structure gives one
// candidate per degree (at most three, lowest degree first); a candidate with a deeper
// and narrower structure restarts the search, otherwise the narrowest candidate is the
// end node. Width searches stop early once they cannot win.
std::vector<Component> peripheralPairs(const NodeGraph& g) {
    std::vector<Component> components;
    std::vector<int32_t> level(static_cast<size_t>(g.n), -1);
    std::vector<uint8_t> seen(static_cast<size_t>(g.n), 0);
    std::vector<int32_t> visit, scratch, candidates;
    // Nodes by ascending degree (counting sort): each component starts from its
    // lowest-degree node, the first unseen one in this list.
    int32_t maxDegree = 0;
    for (int32_t v = 0; v < g.n; ++v) maxDegree = std::max(maxDegree, degree(g, v));
    std::vector<int32_t> byDegree(static_cast<size_t>(g.n));
    {
        std::vector<int32_t> start(static_cast<size_t>(maxDegree) + 2, 0);
        for (int32_t v = 0; v < g.n; ++v) ++start[degree(g, v) + 1];
        for (int32_t d = 0; d <= maxDegree; ++d) start[d + 1] += start[d];
        for (int32_t v = 0; v < g.n; ++v) byDegree[start[degree(g, v)]++] = v;
    }
    for (int32_t s : byDegree) {
        if (seen[s]) continue;
        int32_t e = s;
        for (int guard = 0; guard < 64; ++guard) {
            const int32_t depth = levelStructure(g, s, level, visit, nullptr);
            if (guard == 0) {
                for (int32_t v : visit) seen[v] = 1;
            }
            candidates.clear();
            for (auto it = visit.rbegin(); it != visit.rend() && level[*it] == depth; ++it) {
                candidates.push_back(*it);
            }
            resetLevels(level, visit);
            std::sort(candidates.begin(), candidates.end(), [&](int32_t a, int32_t b) {
                return degree(g, a) != degree(g, b) ? degree(g, a) < degree(g, b) : a < b;
            });
            size_t kept = 0;
            for (size_t i = 0; i < candidates.size() && kept < 3; ++i) {
                if (kept == 0 || degree(g, candidates[i]) != degree(g, candidates[kept - 1])) {
                    candidates[kept++] = candidates[i];
                }
            }
            candidates.resize(kept);
            bool restarted = false;
            int32_t bestWidth = std::numeric_limits<int32_t>::max();
            e = candidates.empty() ? s : candidates.front();
            for (int32_t c : candidates) {
                int32_t width = 0;
                const int32_t h = levelStructure(g, c, level, scratch, &width, bestWidth);
                resetLevels(level, scratch);
                if (h < 0) continue;  // at least as wide as the best so far
                if (h > depth) {
                    s = c;
                    restarted = true;
                    break;
                }
                bestWidth = width;
                e = c;
            }
            if (!restarted) break;
        }
        components.push_back({s, e});
    }
    return components;
}

namespace {

}  // namespace

// Sloan's ordering. The queue of eligible nodes (the front of the ordering: about the
// square root of the node count on a planar mesh) is a pair of plain arrays, nodes and a
// copy of their priorities, so raising a priority is one add and the highest is found by
// a linear scan over contiguous integers. A heap or bucket queue does more work here:
// raises outnumber pops several times, and their scattered memory accesses cost more
// than the scan.
std::vector<int32_t> sloanOrder(const NodeGraph& g, const std::vector<Component>& components) {
    constexpr int32_t kW1 = 1;
    constexpr int32_t kW2 = 2;
    enum : uint8_t { kInactive, kPreactive, kActive, kPostactive };
    const int32_t n = g.n;
    std::vector<int32_t> order;
    order.reserve(static_cast<size_t>(n));
    std::vector<int32_t> level(static_cast<size_t>(n), -1);
    std::vector<int32_t> visit;
    std::vector<uint8_t> stateStore(static_cast<size_t>(n), kInactive);
    std::vector<int32_t> priorityStore(static_cast<size_t>(n));
    std::vector<int32_t> posStore(static_cast<size_t>(n), -1);
    std::vector<int32_t> queueNodeStore(static_cast<size_t>(n)), queuePrioStore(static_cast<size_t>(n));
    uint8_t* const state = stateStore.data();
    int32_t* const priority = priorityStore.data();
    int32_t* const pos = posStore.data();
    int32_t* const queueNode = queueNodeStore.data();
    int32_t* const queuePrio = queuePrioStore.data();
    const int32_t* const ptr = g.ptr.data();
    const int32_t* const adj = g.adj.data();
    int32_t length = 0;

    const auto push = [&](int32_t v) {
        pos[v] = length;
        queueNode[length] = v;
        queuePrio[length] = priority[v];
        ++length;
    };
    const auto raise = [&](int32_t v) {
        priority[v] += kW2;
        if (pos[v] >= 0) queuePrio[pos[v]] += kW2;
    };
    const auto pop = [&]() {
        // Four running maxima (independent chains), then the first position holding it.
        int32_t m0 = queuePrio[0], m1 = m0, m2 = m0, m3 = m0;
        int32_t q = 0;
        for (; q + 4 <= length; q += 4) {
            m0 = std::max(m0, queuePrio[q]);
            m1 = std::max(m1, queuePrio[q + 1]);
            m2 = std::max(m2, queuePrio[q + 2]);
            m3 = std::max(m3, queuePrio[q + 3]);
        }
        for (; q < length; ++q) m0 = std::max(m0, queuePrio[q]);
        const int32_t best = std::max(std::max(m0, m1), std::max(m2, m3));
        int32_t at = 0;
        while (queuePrio[at] != best) ++at;
        const int32_t v = queueNode[at];
        --length;
        queueNode[at] = queueNode[length];
        queuePrio[at] = queuePrio[length];
        pos[queueNode[at]] = at;
        pos[v] = -1;
        return v;
    };

    for (const Component& component : components) {
        // Distances from the end node give the global part of the priority.
        levelStructure(g, component.end, level, visit, nullptr);
        for (int32_t v : visit) priority[v] = kW1 * level[v] - kW2 * (degree(g, v) + 1);
        resetLevels(level, visit);
        state[component.start] = kPreactive;
        push(component.start);
        while (length > 0) {
            const int32_t i = pop();
            if (state[i] == kPreactive) {
                for (int32_t p = ptr[i]; p < ptr[i + 1]; ++p) {
                    const int32_t j = adj[p];
                    raise(j);
                    if (state[j] == kInactive) {
                        state[j] = kPreactive;
                        push(j);
                    }
                }
            }
            order.push_back(i);
            state[i] = kPostactive;
            for (int32_t p = ptr[i]; p < ptr[i + 1]; ++p) {
                const int32_t j = adj[p];
                if (state[j] != kPreactive) continue;
                state[j] = kActive;
                raise(j);
                for (int32_t q = ptr[j]; q < ptr[j + 1]; ++q) {
                    const int32_t k = adj[q];
                    if (state[k] == kPostactive) continue;
                    raise(k);
                    if (state[k] == kInactive) {
                        state[k] = kPreactive;
                        push(k);
                    }
                }
            }
        }
    }
    return order;
}

std::vector<int32_t> reverseCuthillMcKeeOrder(const NodeGraph& g,
                                              const std::vector<Component>& components) {
    const int32_t n = g.n;
    std::vector<int32_t> order;
    order.reserve(static_cast<size_t>(n));
    std::vector<uint8_t> numbered(static_cast<size_t>(n), 0);
    std::vector<int32_t> neighbours;
    for (const Component& component : components) {
        const int32_t s = component.start;
        const size_t first = order.size();
        order.push_back(s);
        numbered[s] = 1;
        for (size_t q = first; q < order.size(); ++q) {
            const int32_t v = order[q];
            neighbours.clear();
            for (int32_t p = g.ptr[v]; p < g.ptr[v + 1]; ++p) {
                const int32_t u = g.adj[p];
                if (!numbered[u]) {
                    numbered[u] = 1;
                    neighbours.push_back(u);
                }
            }
            std::sort(neighbours.begin(), neighbours.end(), [&](int32_t a, int32_t b) {
                return degree(g, a) != degree(g, b) ? degree(g, a) < degree(g, b) : a < b;
            });
            order.insert(order.end(), neighbours.begin(), neighbours.end());
        }
    }
    std::reverse(order.begin(), order.end());
    return order;
}

int64_t profileOf(const NodeGraph& g, const std::vector<int32_t>& order) {
    std::vector<int32_t> number(static_cast<size_t>(g.n));
    for (int32_t k = 0; k < g.n; ++k) number[order[k]] = k;
    int64_t profile = 0;
    for (int32_t v = 0; v < g.n; ++v) {
        int32_t low = number[v];
        for (int32_t p = g.ptr[v]; p < g.ptr[v + 1]; ++p) low = std::min(low, number[g.adj[p]]);
        profile += number[v] - low + 1;
    }
    return profile;
}

bool minimumDegreeOrder(const NodeGraph& g, std::vector<int32_t>& order) {
    order.assign(static_cast<size_t>(g.n), 0);
    if (g.n == 0) return true;
    double control[AMD_CONTROL];
    double info[AMD_INFO];
    amd_defaults(control);
    const int status = amd_order(g.n, g.ptr.data(), g.adj.data(), order.data(), control, info);
    return status == AMD_OK || status == AMD_OK_BUT_JUMBLED;
}

}  // namespace dulcet::detail

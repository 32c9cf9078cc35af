#include "ordering.h"

#include <amd.h>

#include <algorithm>
#include <limits>

namespace dulcet::detail {

NodeGraph buildNodeGraph(int32_t n, const std::vector<int32_t>& elemPtr,
                         const std::vector<int32_t>& elemNodes) {
    const int32_t numElems = static_cast<int32_t>(elemPtr.size()) - 1;
    // Elements of each node, by counting.
    std::vector<int32_t> nodePtr(static_cast<size_t>(n) + 1, 0);
    for (int32_t v : elemNodes) ++nodePtr[static_cast<size_t>(v) + 1];
    for (int32_t v = 0; v < n; ++v) nodePtr[v + 1] += nodePtr[v];
    std::vector<int32_t> nodeElems(elemNodes.size());
    {
        std::vector<int32_t> fill(nodePtr.begin(), nodePtr.end() - 1);
        for (int32_t e = 0; e < numElems; ++e) {
            for (int32_t p = elemPtr[e]; p < elemPtr[e + 1]; ++p) {
                nodeElems[fill[elemNodes[p]]++] = e;
            }
        }
    }
    NodeGraph g;
    g.n = n;
    g.ptr.assign(static_cast<size_t>(n) + 1, 0);
    g.adj.reserve(elemNodes.size() * 3);
    std::vector<int32_t> mark(static_cast<size_t>(n), -1);
    for (int32_t v = 0; v < n; ++v) {
        mark[v] = v;
        for (int32_t q = nodePtr[v]; q < nodePtr[v + 1]; ++q) {
            const int32_t e = nodeElems[q];
            for (int32_t p = elemPtr[e]; p < elemPtr[e + 1]; ++p) {
                const int32_t u = elemNodes[p];
                if (mark[u] != v) {
                    mark[u] = v;
                    g.adj.push_back(u);
                }
            }
        }
        g.ptr[v + 1] = static_cast<int32_t>(g.adj.size());
    }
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
// candidate per degree (at most five, lowest degree first); a candidate with a deeper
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
            for (size_t i = 0; i < candidates.size() && kept < 5; ++i) {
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

// Sloan's ordering. The queue of eligible nodes is one stack per priority value, kept in
// a pool of entries, with the highest non-empty stack tracked. Priorities only rise, so a
// raise just pushes the node again; the entries left behind are stale (priority changed
// or node numbered) and skipped when they surface. The queue lives in local variables
// and plain arrays: as members, every int store into the arrays would force the compiler
// to reload them, which costs more than the rest of the work.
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
    std::vector<int32_t> priorityStore(static_cast<size_t>(n), 0);
    // Every node enters once, and each numbering step raises at most deg(i) + sum of
    // (1 + deg(j)) over the nodes j it activates: the pool never exceeds this.
    const size_t capacity = 2 * g.adj.size() + 2 * static_cast<size_t>(n) + 1;
    std::vector<int32_t> poolNodeStore(capacity), poolNextStore(capacity);
    std::vector<int32_t> headStore;
    uint8_t* const state = stateStore.data();
    int32_t* const priority = priorityStore.data();
    int32_t* const poolNode = poolNodeStore.data();
    int32_t* const poolNext = poolNextStore.data();
    const int32_t* const ptr = g.ptr.data();
    const int32_t* const adj = g.adj.data();

    for (const Component& component : components) {
        // Distances from the end node give the global part of the priority.
        levelStructure(g, component.end, level, visit, nullptr);
        int32_t low = 0;
        int32_t high = 0;
        for (int32_t v : visit) {
            priority[v] = kW1 * level[v] - kW2 * (degree(g, v) + 1);
            low = std::min(low, priority[v]);
            high = std::max(high, priority[v]);
        }
        resetLevels(level, visit);
        // Raises add at most 2 * (1 + 2 * maxdeg) per numbering step near a node; size
        // the stacks for the whole range a node can reach and grow when needed.
        headStore.assign(static_cast<size_t>(high - low) + 64, -1);
        int32_t* head = headStore.data();
        int32_t poolSize = 0;
        int32_t top = -1;
        auto push = [&](int32_t v) {
            const int32_t b = priority[v] - low;
            if (static_cast<size_t>(b) >= headStore.size()) {
                headStore.resize(2 * static_cast<size_t>(b) + 64, -1);
                head = headStore.data();
            }
            poolNode[poolSize] = v;
            poolNext[poolSize] = head[b];
            head[b] = poolSize++;
            top = std::max(top, b);
        };
        auto pop = [&]() -> int32_t {
            while (top >= 0) {
                const int32_t m = head[top];
                if (m < 0) {
                    --top;
                    continue;
                }
                head[top] = poolNext[m];
                const int32_t v = poolNode[m];
                if (state[v] != kPostactive && priority[v] - low == top) return v;
            }
            return -1;
        };
        state[component.start] = kPreactive;
        push(component.start);
        for (int32_t i = pop(); i >= 0; i = pop()) {
            if (state[i] == kPreactive) {
                for (int32_t p = ptr[i]; p < ptr[i + 1]; ++p) {
                    const int32_t j = adj[p];
                    if (state[j] == kPostactive) continue;
                    priority[j] += kW2;
                    if (state[j] == kInactive) state[j] = kPreactive;
                    push(j);
                }
            }
            order.push_back(i);
            state[i] = kPostactive;
            for (int32_t p = ptr[i]; p < ptr[i + 1]; ++p) {
                const int32_t j = adj[p];
                if (state[j] != kPreactive) continue;
                state[j] = kActive;
                priority[j] += kW2;
                push(j);
                for (int32_t q = ptr[j]; q < ptr[j + 1]; ++q) {
                    const int32_t k = adj[q];
                    if (state[k] == kPostactive) continue;
                    priority[k] += kW2;
                    if (state[k] == kInactive) state[k] = kPreactive;
                    push(k);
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

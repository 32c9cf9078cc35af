#include "ordering.h"

#include <amd.h>

#include <algorithm>
#include <limits>
#include <type_traits>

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
    const int32_t* const np = nodePtr.data();
    int32_t* const gp = g.ptr.data();
    // Elements of one size (six-node triangles, say) take a loop of fixed length.
    int32_t uniform = numElems > 0 ? ep[1] - ep[0] : 0;
    for (int32_t e = 1; e < numElems && uniform > 0; ++e) {
        if (ep[e + 1] - ep[e] != uniform) uniform = 0;
    }
    const auto gather = [&]<int32_t K>(std::integral_constant<int32_t, K>) {
        for (int32_t v = 0; v < n; ++v) {
            mark[v] = v;
            const int32_t qEnd = np[v + 1];
            for (int32_t q = np[v]; q < qEnd; ++q) {
                const int32_t e = ne[q];
                const int32_t size = K > 0 ? K : ep[e + 1] - ep[e];
                const int32_t* const nodes = en + ep[e];
                for (int32_t p = 0; p < size; ++p) {
                    const int32_t u = nodes[p];
                    if (mark[u] != v) {
                        mark[u] = v;
                        out[count++] = u;
                    }
                }
            }
            gp[v + 1] = count;
        }
    };
    if (uniform == 6) {
        gather(std::integral_constant<int32_t, 6>{});
    } else if (uniform == 3) {
        gather(std::integral_constant<int32_t, 3>{});
    } else {
        gather(std::integral_constant<int32_t, 0>{});
    }
    g.adj.resize(static_cast<size_t>(count));
    return g;
}

CornerGraph buildCornerGraph(int32_t n, const std::vector<int32_t>& elemPtr,
                             const std::vector<int32_t>& elemNodes,
                             const std::vector<int32_t>& elemCorners) {
    const int32_t numElems = static_cast<int32_t>(elemPtr.size()) - 1;
    CornerGraph c;
    c.of.assign(static_cast<size_t>(n), -1);
    c.node.reserve(static_cast<size_t>(n));
    c.elemPtr.resize(static_cast<size_t>(numElems) + 1);
    size_t total = 0;
    for (int32_t e = 0; e < numElems; ++e) total += static_cast<size_t>(elemCorners[e]);
    c.elemCorner.resize(total);
    int32_t* const of = c.of.data();
    int32_t* const out = c.elemCorner.data();
    int32_t at = 0;
    c.elemPtr[0] = 0;
    for (int32_t e = 0; e < numElems; ++e) {
        const int32_t* const en = elemNodes.data() + elemPtr[e];
        for (int32_t k = 0; k < elemCorners[e]; ++k) {
            const int32_t v = en[k];
            if (of[v] < 0) {
                of[v] = static_cast<int32_t>(c.node.size());
                c.node.push_back(v);
            }
            out[at++] = of[v];
        }
        c.elemPtr[e + 1] = at;
    }
    c.graph = buildNodeGraph(static_cast<int32_t>(c.node.size()), c.elemPtr, c.elemCorner);
    return c;
}

void expandCornerOrder(int32_t n, const std::vector<int32_t>& elemPtr,
                       const std::vector<int32_t>& elemNodes, const CornerGraph& corners,
                       const std::vector<int32_t>& cornerOrder, std::vector<int32_t>& order,
                       std::vector<int32_t>& earliest) {
    const int32_t numElems = static_cast<int32_t>(elemPtr.size()) - 1;
    const int32_t numCorners = static_cast<int32_t>(cornerOrder.size());
    std::vector<int32_t> posStore(static_cast<size_t>(numCorners));
    int32_t* const pos = posStore.data();
    for (int32_t k = 0; k < numCorners; ++k) pos[cornerOrder[k]] = k;
    // Bucket of each node: 0 for a node of no element, 2k + 1 for corner k, 2k + 2 for
    // the nodes that follow corner k; tie orders the nodes within a bucket.
    std::vector<int32_t> bucketStore(static_cast<size_t>(n));
    std::vector<int32_t> tieStore(static_cast<size_t>(n));
    int32_t* const bucket = bucketStore.data();
    int32_t* const tie = tieStore.data();
    const int32_t* const of = corners.of.data();
    for (int32_t v = 0; v < n; ++v) {
        bucket[v] = of[v] >= 0 ? 2 * pos[of[v]] + 1 : 0;
        tie[v] = std::numeric_limits<int32_t>::max();
    }
    earliest.resize(static_cast<size_t>(numElems));
    const int32_t* const ep = elemPtr.data();
    const int32_t* const cp = corners.elemPtr.data();
    const int32_t* const ec = corners.elemCorner.data();
    for (int32_t e = 0; e < numElems; ++e) {
        int32_t lo = std::numeric_limits<int32_t>::max(), hi = -1;
        for (int32_t q = cp[e]; q < cp[e + 1]; ++q) {
            const int32_t p = pos[ec[q]];
            lo = std::min(lo, p);
            hi = std::max(hi, p);
        }
        const int32_t* const en = elemNodes.data() + ep[e];
        const int32_t size = ep[e + 1] - ep[e];
        const int32_t after = 2 * lo + 2;
        int32_t low = corners.node[cornerOrder[lo]];
        int32_t lowBucket = after - 1;
        for (int32_t k = cp[e + 1] - cp[e]; k < size; ++k) {
            const int32_t v = en[k];
            // A corner's bucket is odd, a following node's even. A corner of other
            // elements among this one's other nodes may come before its corners.
            if ((bucket[v] & 1) != 0) {
                if (bucket[v] < lowBucket) {
                    lowBucket = bucket[v];
                    low = v;
                }
                continue;
            }
            bucket[v] = std::max(bucket[v], after);
            tie[v] = std::min(tie[v], hi);
        }
        earliest[e] = low;
    }
    // Counting sort by bucket (stable: ascending node within a bucket), then each
    // bucket of following nodes (a handful) by insertion sort on tie.
    const int32_t numBuckets = 2 * numCorners + 2;
    std::vector<int32_t> startStore(static_cast<size_t>(numBuckets) + 1, 0);
    int32_t* const start = startStore.data();
    for (int32_t v = 0; v < n; ++v) ++start[bucket[v] + 1];
    for (int32_t b = 0; b < numBuckets; ++b) start[b + 1] += start[b];
    order.resize(static_cast<size_t>(n));
    int32_t* const out = order.data();
    for (int32_t v = 0; v < n; ++v) out[start[bucket[v]]++] = v;
    // start[b] is now the end of bucket b.
    for (int32_t b = 2; b < numBuckets; b += 2) {
        const int32_t begin = start[b - 1], end = start[b];
        for (int32_t q = begin + 1; q < end; ++q) {
            const int32_t v = out[q];
            int32_t at = q;
            while (at > begin && tie[out[at - 1]] > tie[v]) {
                out[at] = out[at - 1];
                --at;
            }
            out[at] = v;
        }
    }
}

void firstRowsFromElements(int32_t numEquations, const std::vector<int32_t>& elemPtr,
                           const std::vector<int32_t>& elemNodes, const std::vector<int32_t>& eqOf,
                           const std::vector<int32_t>& earliest, std::vector<int32_t>& first) {
    first.resize(static_cast<size_t>(numEquations));
    int32_t* const f = first.data();
    for (int32_t j = 0; j < numEquations; ++j) f[j] = j;
    const int32_t numElems = static_cast<int32_t>(elemPtr.size()) - 1;
    const int32_t* const eq = eqOf.data();
    const int32_t* const ep = elemPtr.data();
    const int32_t* const en = elemNodes.data();
    for (int32_t e = 0; e < numElems; ++e) {
        const int32_t low = eq[earliest[e]];
        // Without an equation, the earliest node is the last one numbered: then so is
        // every node of the element, and it couples nothing.
        if (low < 0) continue;
        for (int32_t p = ep[e]; p < ep[e + 1]; ++p) {
            const int32_t j = eq[en[p]];
            if (j >= 0 && low < f[j]) f[j] = low;
        }
    }
}

namespace {

// Breadth-first level structure from `root` over its connected component. `level` must
// be -1 on the component's nodes on entry; on return it holds their levels, and the first
// *count entries of `visit` (sized to the node count here) list them in visiting order.
// Returns the depth (highest level) and, in *width, the largest level size. With a
// `widthLimit`, the search stops (returning -1) as soon as a level reaches that size; the
// levels of the nodes reached so far (the first *count of `visit`) are then still set.
int32_t levelStructure(const NodeGraph& g, int32_t root, std::vector<int32_t>& level,
                       std::vector<int32_t>& visit, int32_t* count, int32_t* width,
                       int32_t widthLimit = std::numeric_limits<int32_t>::max()) {
    if (visit.size() < static_cast<size_t>(g.n)) visit.resize(static_cast<size_t>(g.n));
    const int32_t* const ptr = g.ptr.data();
    const int32_t* const adj = g.adj.data();
    int32_t* const lev = level.data();
    int32_t* const out = visit.data();
    int32_t n = 0;
    out[n++] = root;
    lev[root] = 0;
    int32_t maxWidth = 1;
    int32_t levelBegin = 0;
    int32_t depth = 0;
    while (levelBegin < n) {
        const int32_t levelEnd = n;
        const int32_t next = depth + 1;
        for (int32_t q = levelBegin; q < levelEnd; ++q) {
            const int32_t v = out[q];
            const int32_t end = ptr[v + 1];
            for (int32_t p = ptr[v]; p < end; ++p) {
                const int32_t u = adj[p];
                if (lev[u] < 0) {
                    lev[u] = next;
                    out[n++] = u;
                }
            }
        }
        if (n > levelEnd) {
            ++depth;
            maxWidth = std::max(maxWidth, n - levelEnd);
            if (maxWidth >= widthLimit) {
                *count = n;
                if (width != nullptr) *width = maxWidth;
                return -1;
            }
        }
        levelBegin = levelEnd;
    }
    *count = n;
    if (width != nullptr) *width = maxWidth;
    return depth;
}

void resetLevels(std::vector<int32_t>& level, const std::vector<int32_t>& visit, int32_t count) {
    for (int32_t q = 0; q < count; ++q) level[visit[q]] = -1;
}

int32_t degree(const NodeGraph& g, int32_t v) { return g.ptr[v + 1] - g.ptr[v]; }

}  // namespace

// The connected components (in the order of their lowest node) with their
// pseudo-peripheral pairs, by the shrinking strategy of Sloan's ordering: from the
// component's lowest-degree node, the last level of the level structure gives one
// candidate per degree (at most three, lowest degree first); a candidate with a deeper
// and narrower structure restarts the search, otherwise the narrowest candidate is the
// end node. Width searches stop early once they cannot win.
std::vector<Component> peripheralPairs(const NodeGraph& g, int64_t* estimate) {
    std::vector<Component> components;
    std::vector<int64_t> widths;
    int64_t total = 0, componentEstimate = 0;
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
            int32_t count = 0;
            const int32_t depth = levelStructure(g, s, level, visit, &count, nullptr);
            if (guard == 0) {
                for (int32_t q = 0; q < count; ++q) seen[visit[q]] = 1;
            }
            if (estimate != nullptr) {
                // Level sizes of this structure (the one of the final start node when the
                // search ends here).
                widths.assign(static_cast<size_t>(depth) + 2, 0);
                for (int32_t q = 0; q < count; ++q) ++widths[static_cast<size_t>(level[visit[q]])];
                componentEstimate = 0;
                for (int32_t l = 0; l <= depth; ++l) {
                    const int64_t w = widths[l];
                    const int64_t h = (w + widths[l + 1] + 1) / 2;
                    componentEstimate += w * h * h;
                }
            }
            candidates.clear();
            for (int32_t q = count - 1; q >= 0 && level[visit[q]] == depth; --q) {
                candidates.push_back(visit[q]);
            }
            resetLevels(level, visit, count);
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
                int32_t width = 0, reached = 0;
                const int32_t h = levelStructure(g, c, level, scratch, &reached, &width, bestWidth);
                resetLevels(level, scratch, reached);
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
        total += componentEstimate;
    }
    if (estimate != nullptr) *estimate = total;
    return components;
}

namespace {

}  // namespace

// Sloan's ordering. The queue of eligible nodes (the front of the ordering: about the
// square root of the node count on a planar mesh) is a pair of plain arrays, nodes and a
// copy of their priorities, so raising a priority is one add and the highest is found by
// a scan over contiguous integers, in blocks of eight that the compiler vectorises. A
// heap or bucket queue does more work here: raises outnumber pops several times, and
// their scattered memory accesses cost more than the scan.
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
    // Queue priorities padded to whole blocks with a value below every priority.
    constexpr int32_t kBlock = 8;
    constexpr int32_t kNoPriority = std::numeric_limits<int32_t>::min();
    std::vector<int32_t> queueNodeStore(static_cast<size_t>(n));
    std::vector<int32_t> queuePrioStore(static_cast<size_t>(n) + kBlock, kNoPriority);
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
        // The largest priority block by block (the padding beyond the queue's end holds
        // kNoPriority), then the first position holding it within the first block that
        // reaches it: the same node as a scan for the first maximum.
        int32_t best = queuePrio[0];
        int32_t bestBlock = 0;
        for (int32_t b = 0; b < length; b += kBlock) {
            int32_t m = queuePrio[b];
            for (int32_t t = 1; t < kBlock; ++t) m = std::max(m, queuePrio[b + t]);
            if (m > best) {
                best = m;
                bestBlock = b;
            }
        }
        int32_t at = bestBlock;
        while (queuePrio[at] != best) ++at;
        const int32_t v = queueNode[at];
        --length;
        queueNode[at] = queueNode[length];
        queuePrio[at] = queuePrio[length];
        queuePrio[length] = kNoPriority;
        pos[queueNode[at]] = at;
        pos[v] = -1;
        return v;
    };

    for (const Component& component : components) {
        // Distances from the end node give the global part of the priority.
        int32_t count = 0;
        levelStructure(g, component.end, level, visit, &count, nullptr);
        for (int32_t q = 0; q < count; ++q) {
            const int32_t v = visit[q];
            priority[v] = kW1 * level[v] - kW2 * (degree(g, v) + 1);
        }
        resetLevels(level, visit, count);
        state[component.start] = kPreactive;
        push(component.start);
        while (length > 0) {
            const int32_t i = pop();
            const int32_t iBegin = ptr[i], iEnd = ptr[i + 1];
            if (state[i] == kPreactive) {
                for (int32_t p = iBegin; p < iEnd; ++p) {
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
            for (int32_t p = iBegin; p < iEnd; ++p) {
                const int32_t j = adj[p];
                if (state[j] != kPreactive) continue;
                state[j] = kActive;
                raise(j);
                const int32_t jEnd = ptr[j + 1];
                for (int32_t q = ptr[j]; q < jEnd; ++q) {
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
                                              const std::vector<Component>& components,
                                              std::vector<int32_t>* firstRows) {
    const int32_t n = g.n;
    const int32_t* const ptr = g.ptr.data();
    const int32_t* const adj = g.adj.data();
    std::vector<int32_t> order(static_cast<size_t>(n));
    int32_t* const out = order.data();
    int32_t count = 0;
    // Position in the Cuthill-McKee order (before the reversal), -1 while unnumbered.
    std::vector<int32_t> positionStore(static_cast<size_t>(n), -1);
    int32_t* const position = positionStore.data();
    const auto before = [ptr](int32_t a, int32_t b) {
        const int32_t da = ptr[a + 1] - ptr[a], db = ptr[b + 1] - ptr[b];
        return da != db ? da < db : a < b;
    };
    // Reversed, node v's column reaches from the latest position among v and its
    // neighbours down to v: the node at position q gets equation n - 1 - q, its column's
    // first row is n - 1 minus that latest position.
    int32_t* firstOut = nullptr;
    if (firstRows != nullptr) {
        firstRows->resize(static_cast<size_t>(std::max(n - 1, 0)));
        firstOut = firstRows->data();
    }
    for (const Component& component : components) {
        const int32_t s = component.start;
        int32_t q = count;
        position[s] = count;
        out[count++] = s;
        for (; q < count; ++q) {
            const int32_t v = out[q];
            // The unnumbered neighbours, by ascending degree (insertion sort: a handful).
            const int32_t first = count;
            int32_t latest = q;
            const int32_t end = ptr[v + 1];
            for (int32_t p = ptr[v]; p < end; ++p) {
                const int32_t u = adj[p];
                if (position[u] >= 0) {
                    latest = std::max(latest, position[u]);
                    continue;
                }
                position[u] = count;  // numbered; its final position is set below
                int32_t at = count++;
                while (at > first && before(u, out[at - 1])) {
                    out[at] = out[at - 1];
                    --at;
                }
                out[at] = u;
            }
            for (int32_t t = first; t < count; ++t) position[out[t]] = t;
            if (count > first) latest = count - 1;
            // The reversal's last node (position 0) is dropped from the skyline.
            if (firstOut != nullptr && q > 0) firstOut[n - 1 - q] = n - 1 - latest;
        }
    }
    order.resize(static_cast<size_t>(count));
    std::reverse(order.begin(), order.end());
    return order;
}

int64_t profileOf(const NodeGraph& g, const std::vector<int32_t>& order, int64_t* squares) {
    const int32_t* const ptr = g.ptr.data();
    const int32_t* const adj = g.adj.data();
    std::vector<int32_t> numberStore(static_cast<size_t>(g.n));
    int32_t* const number = numberStore.data();
    for (int32_t k = 0; k < g.n; ++k) number[order[k]] = k;
    int64_t profile = 0, sumSquares = 0;
    for (int32_t v = 0; v < g.n; ++v) {
        int32_t low = number[v];
        const int32_t end = ptr[v + 1];
        for (int32_t p = ptr[v]; p < end; ++p) low = std::min(low, number[adj[p]]);
        const int64_t height = number[v] - low + 1;
        profile += height;
        sumSquares += height * height;
    }
    if (squares != nullptr) *squares = sumSquares;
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

// TriMesh::resolution: whether doubles can resolve the boundary (see dulcet/trimesh.h).
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "dulcet/trimesh.h"
#include "trimesh_bounds.h"

namespace dulcet {

namespace {

using Point = CGAL::Exact_predicates_inexact_constructions_kernel::Point_2;

}  // namespace

// Tests corner positions in passes from cheap to costly and returns at the first failure: tiny
// coordinates, huge ones, corner pairs too close, then corners too near an edge. The order
// matters, since the magnitude checks bound the numbers that the later passes square, and the edge
// pass relies on distinct corners being at least the tolerance apart. The tolerance scales with
// the largest corner coordinate. Node and edge numbers in the result count from 1, while the
// indices used here count from 0.
TriMeshResolution TriMesh::resolution() const {
    using Kind = TriMeshResolution::Kind;
    const auto px = [this](int32_t n) { return xy_[2 * static_cast<size_t>(n)]; };
    const auto py = [this](int32_t n) { return xy_[2 * static_cast<size_t>(n) + 1]; };
    // The corners (0-based) in the order of their numbers.
    std::vector<uint8_t> isCorner(static_cast<size_t>(numNodes_), 0);
    for (const InputEdge& e : edges_) {
        // An edge whose c1 is 0 has no corner numbers to use; the edge pass skips it too, as a <
        // 0.
        if (e.c1 == 0) continue;
        isCorner[static_cast<size_t>(e.c1 - 1)] = 1;
        isCorner[static_cast<size_t>(e.c2 - 1)] = 1;
    }
    std::vector<int32_t> corners;
    for (int32_t n = 0; n < numNodes_; ++n) {
        if (isCorner[static_cast<size_t>(n)] != 0) corners.push_back(n);
    }
    double extent = 0.0;
    for (const int32_t n : corners) {
        for (const double c : {px(n), py(n)}) {
            const double m = std::fabs(c);
            // Zero is exempt from the lower limit, so corners may lie on an axis.
            if (m != 0.0 && m < kMinMagnitude) return {Kind::TinyCoordinate, n + 1};
            extent = std::max(extent, m);
        }
    }
    for (const int32_t n : corners) {
        // Written as a negated <= so that NaN fails as well; std::max above leaves extent
        // unchanged for a NaN.
        if (!(std::fabs(px(n)) <= kMaxMagnitude && std::fabs(py(n)) <= kMaxMagnitude)) {
            return {Kind::HugeCoordinate, n + 1};
        }
    }
    const double tol = kResolution * extent;
    // The tolerance is zero when there are no corners or all of them sit at the origin.
    if (!(tol > 0.0)) return {};
    // Squared distances: every coordinate and tol lie within 1e-152 to 1e100.
    const double tol2 = tol * tol;
    // The comparison is strict, so a distance of exactly tol passes.
    const auto closer = [tol2](double dx, double dy) { return dx * dx + dy * dy < tol2; };
    const auto samePosition = [&](int32_t a, int32_t b) {
        return px(a) == px(b) && py(a) == py(b);
    };
    // The corners sorted by x (then y), each position once (the lowest node number standing
    // for it), and each corner's place there: the corners near one corner, or near an
    // edge, lie in a slab of x next to the place of the corner or the edge's lower end.
    struct Corner {
        double x, y;
        int32_t node;
    };
    std::vector<Corner> sorted;
    sorted.reserve(corners.size());
    for (const int32_t n : corners) sorted.push_back({px(n), py(n), n});
    std::sort(sorted.begin(), sorted.end(), [](const Corner& a, const Corner& b) {
        return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.node < b.node;
    });
    std::vector<int32_t> placeOf(static_cast<size_t>(numNodes_), 0);
    size_t places = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        // Compacts in place: places never exceeds i, so no unread entry is overwritten. Nodes 0
        // and 3 at (0,0) and node 1 at (1,0) get places 0, 0 and 1.
        if (i > 0 && sorted[i].x == sorted[places - 1].x && sorted[i].y == sorted[places - 1].y) {
            placeOf[static_cast<size_t>(sorted[i].node)] = static_cast<int32_t>(places - 1);
            continue;
        }
        placeOf[static_cast<size_t>(sorted[i].node)] = static_cast<int32_t>(places);
        sorted[places++] = sorted[i];
    }
    sorted.resize(places);
    for (auto it = sorted.begin(); it != sorted.end(); ++it) {
        // With x ascending, the first gap of tol or more ends the search for this corner.
        for (auto jt = it + 1; jt != sorted.end() && jt->x - it->x < tol; ++jt) {
            if (closer(it->x - jt->x, it->y - jt->y)) {
                return {Kind::CloseNodes, std::min(it->node, jt->node) + 1,
                        std::max(it->node, jt->node) + 1};
            }
        }
    }
    for (size_t e = 0; e < edges_.size(); ++e) {
        const InputEdge& edge = edges_[e];
        const int32_t a = edge.c1 - 1, b = edge.c2 - 1;
        if (a < 0 || samePosition(a, b)) continue;
        const double xa = px(a), ya = py(a), xb = px(b), yb = py(b);
        const double ylo = std::min(ya, yb) - tol, yhi = std::max(ya, yb) + tol;
        const double xhi = std::max(xa, xb) + tol;
        const double dx = xb - xa, dy = yb - ya;
        const double xlo = std::min(xa, xb) - tol;
        auto it = sorted.begin() +
                  std::min(placeOf[static_cast<size_t>(a)], placeOf[static_cast<size_t>(b)]);
        while (it != sorted.begin() && (it - 1)->x >= xlo) --it;
        for (; it != sorted.end() && it->x <= xhi; ++it) {
            const Corner& c = *it;
            // Ends are compared by position, not number, because merged nodes share one entry.
            if (c.y < ylo || c.y > yhi || (c.x == xa && c.y == ya) || (c.x == xb && c.y == yb)) {
                continue;
            }
            // Exactly on the edge, as where loops touch.
            const Point p(c.x, c.y), pa(xa, ya), pb(xb, yb);
            if (CGAL::orientation(pa, pb, p) == CGAL::COLLINEAR &&
                CGAL::collinear_are_ordered_along_line(pa, p, pb)) {
                continue;
            }
            // Projects the corner onto the edge, clamped to its ends. For (0,0) to (4,0) and
            // corner (1,0.001), t is 4/16 = 0.25 and the nearest point is (1,0). The divisor
            // cannot be zero, as the ends differ and passed the pair check.
            const double t =
                std::clamp(((c.x - xa) * dx + (c.y - ya) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            if (closer(c.x - (xa + t * dx), c.y - (ya + t * dy))) {
                return {Kind::NodeNearEdge,
                        c.node + 1,
                        0,
                        static_cast<int32_t>(e) + 1,
                        {edge.c1, edge.c2}};
            }
        }
    }
    return {};
}

}  // namespace dulcet

// Boundary geometry of the beam-section module (see BeamSectGeometry.h).
#include "BeamSectGeometry.h"

#include <algorithm>
#include <cmath>

#include "BeamSectObject.h"

namespace beamsect {

namespace {

// Generates the loops of circles and tubes, reduces a section's stored loops to cleaned ones, and
// measures those for area and corner mesh sizes. The area and corner functions look up points
// without range checks, so they rely on loops that collectBoundary has accepted for the same,
// unchanged section. Loops are implicitly closed: the edge after the last point returns to the
// first. The step below has to stay 2 pi / kCirclePoints, or generated circles would overlap or
// leave a gap.
constexpr double kCircleStep = 0.04908738521234052;  // 2 pi / 128

// Appends one circle of kCirclePoints points on arc number arc (centre (0, 0)) as the
// next loop, numbering its points after the ones already set.
void appendCircle(BeamSect& p, double radius, int32_t flag) {
    p.arcs.push_back(Arc{0.0, 0.0, radius});
    // Read after the push, so the size is the new arc's 1-based number.
    const int32_t arc = static_cast<int32_t>(p.arcs.size());
    // Points are appended while ids come from maxPoint, so the two agree only if points holds
    // exactly maxPoint entries on entry.
    const int32_t first = p.maxPoint + 1;
    PointList loop;
    loop.flag = flag;
    for (int32_t k = 0; k < kCirclePoints; ++k) {
        const double angle = k * kCircleStep;
        p.points.push_back(Point{radius * std::cos(angle), radius * std::sin(angle), 0.0, arc, 1,
                                 true});
        loop.ids.push_back(first + k);
    }
    p.maxPoint += kCirclePoints;
    p.loops.push_back(std::move(loop));
    p.nloops += 1;
    p.loopPointTotal += kCirclePoints;
}

const Point& pointOf(const BeamSect& p, int32_t id) { return p.points[static_cast<size_t>(id - 1)]; }

// Shoelace sum, positive for a counterclockwise loop; the modulo supplies the closing edge.
double signedArea(const BeamSect& p, const BoundaryLoop& loop) {
    const size_t n = loop.ids.size();
    double twice = 0.0;
    for (size_t k = 0; k < n; ++k) {
        const Point& a = pointOf(p, loop.ids[k]);
        const Point& b = pointOf(p, loop.ids[(k + 1) % n]);
        twice += a.u * b.v - a.v * b.u;
    }
    return 0.5 * twice;
}

}  // namespace

void buildShapeBoundary(BeamSect& p) {
    if (p.type == BEAMSECT_CIRCLE) {
        appendCircle(p, p.dims[0], 1);
    } else if (p.type == BEAMSECT_TUBE) {
        appendCircle(p, p.dims[0], 1);
        // Dimensions 10 and 2 give a hole of radius 8 with points 129 to 256.
        appendCircle(p, p.dims[0] - p.dims[1], 0);
    } else {
        return;
    }
    // Display outline: every sixteenth point of the first circle.
    PointList line;
    line.flag = 1;
    // Gives ids 1, 17, ... 113, which belong to the first circle only if the section held no
    // points before.
    for (int32_t k = 0; k < kCirclePoints; k += 16) line.ids.push_back(k + 1);
    p.lines.push_back(std::move(line));
    p.nlines = 1;
}

BoundaryResult collectBoundary(const BeamSect& p, std::vector<BoundaryLoop>* loops) {
    loops->clear();
    // Extent of the section, for the tolerance of coincident points.
    double extent = 0.0;
    for (int32_t i = 0; i < p.nloops; ++i) {
        const PointList& list = p.loops[static_cast<size_t>(i)];
        for (int32_t id : list.ids) {
            // The range test must come first, since pointOf indexes the array directly.
            if (id < 1 || id > p.maxPoint || !pointOf(p, id).defined) {
                return {BoundaryFault::UndefinedPoint, id};
            }
            const Point& pt = pointOf(p, id);
            if (!std::isfinite(pt.u) || !std::isfinite(pt.v)) return {BoundaryFault::BadCoordinate, id};
            extent = std::max({extent, std::fabs(pt.u), std::fabs(pt.v)});
        }
    }
    // Relative to the whole section, so merging does not depend on units: an extent of 100 gives
    // 1e-10. It needs the complete first pass.
    const double tol = 1.0e-12 * extent;
    auto same = [&](int32_t a, int32_t b) {
        const Point& pa = pointOf(p, a);
        const Point& pb = pointOf(p, b);
        return std::fabs(pa.u - pb.u) <= tol && std::fabs(pa.v - pb.v) <= tol;
    };
    for (int32_t i = 0; i < p.nloops; ++i) {
        const PointList& list = p.loops[static_cast<size_t>(i)];
        if (list.ids.empty()) continue;  // a loop number that was skipped
        BoundaryLoop loop;
        loop.flag = list.flag;
        for (int32_t id : list.ids) {
            // Compares with the last point kept, not the last one read, so a slow drift of tiny
            // steps cannot collapse into one point.
            if (loop.ids.empty() || !same(loop.ids.back(), id)) loop.ids.push_back(id);
        }
        while (loop.ids.size() > 1 && same(loop.ids.back(), loop.ids.front())) loop.ids.pop_back();
        // Reports the number in p.loops, which differs from the position in the output once empty
        // loops are skipped.
        if (loop.ids.size() < 3) return {BoundaryFault::Degenerate, i + 1};
        loops->push_back(std::move(loop));
    }
    if (loops->empty()) return {BoundaryFault::NoLoops, 0};
    return {};
}

double boundaryArea(const BeamSect& p, const std::vector<BoundaryLoop>& loops) {
    double total = 0.0;
    for (const BoundaryLoop& loop : loops) {
        // Segments join the loop's absolute area before the sign is applied, so an arc-bounded
        // hole removes more than its polygon. For a unit circle of 128 points the polygon gives
        // about 3.14033 and the segments bring it to pi.
        double area = std::fabs(signedArea(p, loop));
        const size_t n = loop.ids.size();
        for (size_t k = 0; k < n; ++k) {
            const Point& a = pointOf(p, loop.ids[k]);
            const Point& b = pointOf(p, loop.ids[(k + 1) % n]);
            if (a.arc == 0 || a.arc != b.arc || a.arc > static_cast<int32_t>(p.arcs.size())) continue;
            const double r = p.arcs[static_cast<size_t>(a.arc - 1)].radius;
            const double chord = std::hypot(b.u - a.u, b.v - a.v);
            // Half the angle the chord subtends; the clamp keeps rounding on a diameter from
            // pushing asin out of its domain.
            const double half = std::asin(std::min(1.0, 0.5 * chord / r));
            area += 0.5 * r * r * (2.0 * half - std::sin(2.0 * half));
        }
        total += loop.flag != 0 ? area : -area;
    }
    return total;
}

void cornerSizes(const BeamSect& p, const std::vector<BoundaryLoop>& loops, double h,
                 std::vector<CornerSize>* sizes, double* longestEdge) {
    sizes->clear();
    double longest = 0.0;
    for (const BoundaryLoop& loop : loops) {
        // Corners turn into the material where the turn is against the loop's own sense
        // (for an outer loop) or with it (for a hole).
        const double sense = (signedArea(p, loop) >= 0.0 ? 1.0 : -1.0) * (loop.flag != 0 ? 1.0 : -1.0);
        const size_t n = loop.ids.size();
        for (size_t k = 0; k < n; ++k) {
            const Point& prev = pointOf(p, loop.ids[(k + n - 1) % n]);
            const Point& here = pointOf(p, loop.ids[k]);
            const Point& next = pointOf(p, loop.ids[(k + 1) % n]);
            double e1u = here.u - prev.u, e1v = here.v - prev.v;
            double e2u = next.u - here.u, e2v = next.v - here.v;
            const double l1 = std::hypot(e1u, e1v);
            const double l2 = std::hypot(e2u, e2v);
            // Each edge leaves exactly one point, so checking l2 alone covers them all.
            longest = std::max(longest, l2);
            if (!(l1 > 0.0) || !(l2 > 0.0)) continue;
            e1u /= l1;
            e1v /= l1;
            e2u /= l2;
            e2v /= l2;
            const double z = sense * (e1u * e2v - e1v * e2u);
            const double d = e1u * e2u + e1v * e2v;
            // A right-angled corner has d = 0 and gets 0.2 h; a 45 degree turn has d = 0.707 and
            // gets about 0.77 h. Straight runs give z = 0 and no entry.
            if (z < 0.0) sizes->push_back({loop.ids[k], d > 0.0 ? (0.8 * d + 0.2) * h : 0.2 * h});
        }
    }
    *longestEdge = longest;
}

}  // namespace beamsect

// Boundary geometry of the beam-section module: the circle and tube boundaries, the
// boundary loops as the mesher gets them, their area and the mesh sizes at corners.
#pragma once

#include <cstdint>
#include <vector>

struct BeamSect;

namespace beamsect {

// Points per circle of the circle and tube boundaries.
inline constexpr int32_t kCirclePoints = 128;

// A boundary loop as it reaches the mesher: its flag (1 outer, 0 hole) and its point
// numbers in input order, with consecutive points of equal coordinates merged (the
// later one dropped, the last point compared with the first).
struct BoundaryLoop {
    int32_t flag = 0;
    std::vector<int32_t> ids;
};

// Why the loops cannot be meshed. The meshing steps report every fault with their own
// text; the kind and number tell a caller that inspects the boundary which loop or point
// is at fault.
enum class BoundaryFault {
    None,
    NoLoops,         // no loop with points
    UndefinedPoint,  // a loop names a point that was never set (id: the point)
    BadCoordinate,   // a point with a coordinate that is not finite (id: the point)
    Degenerate,      // a loop with fewer than 3 distinct points (id: the loop)
};

struct BoundaryResult {
    BoundaryFault fault = BoundaryFault::None;
    int32_t id = 0;  // the point or loop number, 0 for None and NoLoops
};

// Collects the loops of p for meshing.
BoundaryResult collectBoundary(const BeamSect& p, std::vector<BoundaryLoop>* loops);

// Area enclosed by the loops: outer loops count positive, holes negative, each by the
// absolute shoelace area of its points plus the circular segment of every edge whose two
// end points lie on the same arc.
double boundaryArea(const BeamSect& p, const std::vector<BoundaryLoop>& loops);

// Mesh size at the re-entrant corners of the section for the target size h: a point where
// the boundary turns into the material gets (0.8 d + 0.2) h when d = e1 . e2 > 0 and
// 0.2 h otherwise (e1, e2 the unit vectors of the edges before and after it). Returns the
// (point number, size) pairs and the length of the longest boundary edge.
struct CornerSize {
    int32_t id = 0;
    double size = 0.0;
};
void cornerSizes(const BeamSect& p, const std::vector<BoundaryLoop>& loops, double h,
                 std::vector<CornerSize>* sizes, double* longestEdge);

}  // namespace beamsect

// Section bridge: hands the geometry of one station (closed boundary loops, a solid circle
// or a tube) to the beam-section module and returns its section properties in the
// standard-shape routine's output order, with the stress-recovery points.
//
// Engine style: every argument by pointer, vertex and loop numbers 1-based, the status in
// an output argument (0 success). All state is local to the call; the functions may run on
// several threads at once as long as each call has its own buffers.
#pragma once

#include <cstddef>
#include <cstdint>

// Bridge statuses.
enum : int32_t {
    ARPROP_OK = 0,
    ARPROP_BAD_GEOMETRY = 1,   // polygon of fewer than 4 vertices, unknown kind, bad loop sizes
    ARPROP_MODULE_FAILED = 4,  // module failure, allocation failure, area not above zero,
                               // a property that is not finite
    ARPROP_BAD_ENTYPE = 5,     // entype other than 1 (bar) and 2 (beam)
    ARPROP_DEGENERATE = 6,     // degenerate loop, net area below 1e-15, coordinates or radii
                               // without a single-precision value, an outline that is not
                               // simple loops with every hole inside the outer loop, or
                               // walls more than 100,000 times longer than thick
    ARPROP_CIRCLE_DEF = 40,    // the circle or tube definition failed
    ARPROP_CIRCLE_DIMS = 41,   // setting the circle or tube dimensions failed
};

// Computes the section properties of one station.
//   entype     1 bar, 2 beam
//   nvert      number of vertices in `vert` (polygons)
//   nloop      loop count (> 0: polygon, loop 1 outer, the others holes), -1 solid circle
//              (vert[0] = radius), -2 tube (vert[0] = outer radius, vert[1] = wall)
//   vert       pairs (u, v), each loop closed (last vertex repeats the first)
//   loopSizes  vertices per loop, closing vertex included (polygons)
//   recovery   four vertex numbers C, D, E, F into `vert`; a number outside 1 to nvert
//              gives the point (0, 0)
//   out        30 values, written on success and zeroed once the module has computed:
//                bar:  0 A, 1 I1, 2 I2, 3 J, 6-13 C..F as (v - vc, u - uc), 14 K1, 15 K2,
//                      16 I12
//                beam: 0 A, 1 I1, 2 I2, 3 I12, 4 J, 6-13 C..F relative to the shear
//                      centre, 14 K1, 15 K2, 20 and 21 warping constant, 26 and 28
//                      -(vs - vc), 27 and 29 -(us - uc)
//              A is the shoelace area for polygons and the module's for circles and tubes.
//              Circles and tubes report C..F as (r, 0), (0, r), (-r, 0), (0, -r).
//   nout       17 (bar) or 30 (beam) on success
//   cgetc      centroid u, v, principal angle (degrees), shear centre minus centroid u, v;
//              written on success only
//   status     0, or one of the codes above; bad input never touches memory beyond the
//              sizes it states. Before the module sees a polygon, its single-precision
//              points are checked: each loop simple (repeated consecutive points count
//              once), no two loops touching, every hole inside the outer loop and outside
//              the others; an outline within rounding of touching itself is refused too.
//              Walls (or slits) more than 100,000 times longer than thick are refused, as
//              is a tube whose mean circumference is that many times its wall: the module
//              would need elements in proportion. The checks cost O(n^2) in the number of
//              points.
void ARPROP(const int32_t* entype, const int32_t* nvert, const int32_t* nloop, const double* vert,
            const int32_t* loopSizes, const int32_t* recovery, double* out, int32_t* nout,
            double* cgetc, int32_t* status);

// Signed shoelace area of each polygon loop. Sets reverse[i] to 1 for a loop that runs
// clockwise and 0 otherwise, loopArea[i] (may be null) to the loop's unsigned area and
// *netArea to the outer loop's area minus those of the holes. Status 6 for a loop of fewer
// than two vertices, an area below 1e-15 in magnitude, a net area below 1e-15 or an area
// that is not finite; status 1 when nloop < 1 or the loops need more than nvert vertices.
// `reverse` and `loopArea` have room for nloop values.
void ARPROP_LoopArea(const int32_t* nvert, const int32_t* nloop, const double* vert,
                     const int32_t* loopSizes, int32_t* reverse, double* loopArea, double* netArea,
                     int32_t* status);

// Copies the loops of `vert` to `outVert` (same size), each loop marked in `reverse` in
// reverse order, so that every loop runs counter-clockwise. The loop sizes must have been
// accepted by ARPROP_LoopArea.
void ARPROP_ReverseLoop(const int32_t* nloop, const double* vert, const int32_t* loopSizes,
                        const int32_t* reverse, double* outVert);

// A block of `bytes` bytes from ARPROP_Allocator. When none is available, prints
// " ERROR: Dulcet malloc failure " and a newline to standard error and returns null.
void* ARPROP_Malloc(std::size_t bytes);

// Releases a block of ARPROP_Malloc; null is ignored.
void ARPROP_Free(void* block);

// The allocator behind ARPROP_Malloc (std::malloc unless replaced; blocks are released
// with std::free). Process-wide; tests replace it to simulate an exhausted heap.
using ARPROP_AllocatorFn = void* (*)(std::size_t bytes);
extern ARPROP_AllocatorFn ARPROP_Allocator;

// Stress-recovery point of vertex number `number` (1-based) relative to (uref, vref):
// point[0] = v - vref, point[1] = u - uref; (0, 0) for a number outside 1 to nvert.
void ARPROP_RecoveryPoint(const int32_t* nvert, const double* vert, const int32_t* number,
                          const double* uref, const double* vref, double point[2]);

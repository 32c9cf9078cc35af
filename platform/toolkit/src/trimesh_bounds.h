// What the triangulator can resolve in doubles (trimesh_cgal.cpp, trimesh_resolution.cpp).
#pragma once

namespace dulcet {

// Largest coordinate magnitude the mesher takes: the constructions (squared lengths,
// circumcentres with the cube of a length in their numerators) stay finite below it.
inline constexpr double kMaxMagnitude = 1e100;
// Smallest magnitude of a coordinate other than 0, and the distances below which two
// boundary features count as one, relative to the largest coordinate magnitude: with
// both, every nonzero coordinate and every distance the mesher must resolve is at least
// 1e-152, and its square a normal double.
inline constexpr double kMinMagnitude = 1e-140;
inline constexpr double kResolution = 1e-12;

}  // namespace dulcet

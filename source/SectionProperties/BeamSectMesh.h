// Meshing of the beam-section module: the boundary-only linear triangulation of the loops
// (the minimum tessellation) and the quality mesh of six-node triangles that the solution
// runs on, with boundary nodes on arcs moved onto their arcs.
#pragma once

#include <cstdint>
#include <string>

#include "dulcet/connect.h"

struct BeamSect;

// The quality mesh of a module object: six-node triangles in the toolkit's mesh container.
struct BeamSectQualityMesh {
    dulcet::Connect connect;
};

namespace beamsect {

// Makes the minimum tessellation of the loops of p (triangles, area, centroid); false
// when the boundary cannot be triangulated. The caller reports the failure under its
// own name and text, or, where `refusal` comes back not empty, with that text: the
// boundary has features that doubles cannot mesh (coordinates or distances beyond what
// the mesher resolves; see dulcet::TriMesh::resolution), and it says which points.
bool makeMinTessellation(BeamSect& p, std::string* refusal = nullptr);

// Releases any quality mesh and makes a new one (making the minimum tessellation first
// when there is none); false when either fails, with `refusal` as above.
bool makeQualityMesh(BeamSect& p, std::string* refusal = nullptr);

// The quality mesh of p, or null when there is none (for inspection of its nodes).
const dulcet::Connect* qualityMesh(const BeamSect& p);

// Node and element counts of the quality mesh; 0 and 0 without one.
void qualityMeshCounts(const BeamSect& p, int32_t* nodes, int32_t* elems);

}  // namespace beamsect

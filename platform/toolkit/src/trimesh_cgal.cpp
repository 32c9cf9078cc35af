// Meshing of the triangulator over CGAL (the only translation unit that includes CGAL).
#include "dulcet/trimesh.h"

namespace dulcet {

void TriMesh::generate(Connect& mesh) {
    mesh.define(0, 0, params_.order == 1 ? 3 : 6);
    fail(*this, "TriMesh::generate", SYS_ERROR_OPERATION, "not available yet");
}

}  // namespace dulcet

// The solution stages of vis_BeamSectProps on a quality mesh that is already made: area
// moments, centroid, principal angle, the torsion and shear problems, their integrals and
// the section stiffness.
#pragma once

#include <cstdint>

#include "BeamSectObject.h"

namespace beamsect {

// A failed stage: its status code and detail text (failed false on success).
struct Failure {
    bool failed = false;
    int32_t code = 0;
    char detail[128] = {};
};

// Runs the solution on p.mesh (which must exist) with material mat; on success stores the
// 16 properties and 21 stiffness terms in p, on failure leaves them as they were. The
// mesh's node coordinates are not changed in either case.
Failure solveOnMesh(BeamSect& p, const Material& mat);

}  // namespace beamsect

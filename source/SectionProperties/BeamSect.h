// Beam-section module: one cross-section model (material, boundary as points and loops,
// or a solid circle or tube), its meshes and its computed section properties.
//
// Toolkit style: every function takes the module object first and returns nothing; a
// failure leaves a status code in the object (read and cleared with vis_ObjectError) and
// is reported through the toolkit error report under the function's name.
#pragma once

#include <cstdint>

#include "dulcet/error.h"

struct BeamSect;

// Section types used by this system (0 to 25 are accepted by vis_BeamSectDef).
enum : int32_t {
    BEAMSECT_POLYGON = 1,
    BEAMSECT_CIRCLE = 5,
    BEAMSECT_TUBE = 6,
};

// Property vector of vis_BeamSectGetProps (16 values).
enum : int32_t {
    BEAMSECT_AREA = 0,
    BEAMSECT_IVV = 1,
    BEAMSECT_IUU = 2,
    BEAMSECT_IUV = 3,
    BEAMSECT_ANGLE = 4,
    BEAMSECT_J = 5,
    BEAMSECT_KU = 6,
    BEAMSECT_KV = 7,
    BEAMSECT_KUV = 8,
    BEAMSECT_UC = 9,
    BEAMSECT_VC = 10,
    BEAMSECT_US = 11,
    BEAMSECT_VS = 12,
    BEAMSECT_GAMMA = 13,
    BEAMSECT_NPROPS = 16,
    BEAMSECT_NSTIFF = 21,
};

// New object with the defaults (status 0, type 0, no geometry, empty material table).
// Returns null after reporting "Creation Failure" (code 4) under the name "BeamSect".
BeamSect* vis_BeamSectBegin();
// Releases the geometry, the meshes, the material table and the object. Null is ignored.
void vis_BeamSectEnd(BeamSect* p);

void vis_BeamSectDef(BeamSect* p, int32_t type);
void vis_BeamSectSetElasProp(BeamSect* p, int32_t mid, int32_t mtype, const float* values);
void vis_BeamSectSetDimensions(BeamSect* p, const float* dims);
void vis_BeamSectSetDimensionsdv(BeamSect* p, const double* dims);
void vis_BeamSectSetPoint(BeamSect* p, int32_t id, const float uv[2]);
void vis_BeamSectSetPointdv(BeamSect* p, int32_t id, const double uv[2]);
void vis_BeamSectSetLoop(BeamSect* p, int32_t id, int32_t flag, int32_t npts, const int32_t* ids);
void vis_BeamSectSetPolyLine(BeamSect* p, int32_t id, int32_t flag, int32_t npts,
                             const int32_t* ids);
void vis_BeamSectProps(BeamSect* p);
void vis_BeamSectGetProps(BeamSect* p, float props[16], float stiff[21]);
void vis_BeamSectGetNum(BeamSect* p, int32_t* npts, int32_t* nloops, int32_t* nlines,
                        int32_t* ntris, int32_t* nnodes, int32_t* nelems);

// Returns the module object's status code and resets it to 0.
int32_t vis_ObjectError(BeamSect* p);

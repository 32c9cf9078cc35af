// The whole FE toolkit stand-in: error report, element library, mesh container,
// triangulator and system matrix.
#pragma once

#include "dulcet/connect.h"
#include "dulcet/element.h"
#include "dulcet/error.h"
#include "dulcet/sysmat.h"
#include "dulcet/trimesh.h"

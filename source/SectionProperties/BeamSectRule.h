// The integration rule of the beam-section module: the seven-point triangle rule with the
// six-node triangle's shape functions and natural derivatives at its points, taken from
// the toolkit's element library once per module object.
#pragma once

#include "BeamSectElement.h"

namespace beamsect {

// Fills rule with the seven-point rule (weights summing to 1/2, the area of the natural
// triangle) and the shape functions at its points.
void buildRule(Rule& rule);

// The rule of buildRule, built once for the process (thread-safe) and shared by every
// module object.
const Rule& moduleRule();

}  // namespace beamsect

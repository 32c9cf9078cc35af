// Which implementation classes this component contains: one row per class of the
// interface catalogue. A row names the class once it is written; until then it names
// NotBuilt, and the class's creator fails with an exception naming the class, and the
// service passes over a manager that is not built. To make a class live, include its header
// here and change its row from NotBuilt to the class.
#pragma once

#include "BuiltClassesSupport.h"
#include "Orvane.h"

namespace ZOV::QOB::generated::built {

using Orvane = ZOV::QOB::Orvane;

using BarBehavior = NotBuilt;
using BarSection = NotBuilt;
using BeamShapeContainer = NotBuilt;
using BeamShapeNumerical = NotBuilt;
using BeamShapeProfile1D = NotBuilt;
using BeamShapeStandard = NotBuilt;
using BeamSpan = NotBuilt;
using CompositeZone = NotBuilt;
using ShellBehavior = NotBuilt;
using ShellSection = NotBuilt;

using BarBehaviorManager = NotBuilt;
using BarSectionManager = NotBuilt;
using BeamShapeContainerManager = NotBuilt;
using BeamShapeNumericalManager = NotBuilt;
using BeamShapeProfile1DManager = NotBuilt;
using BeamShapeStandardManager = NotBuilt;
using BeamSpanManager = NotBuilt;
using CompositeZoneManager = NotBuilt;
using ShellBehaviorManager = NotBuilt;
using ShellSectionManager = NotBuilt;

using BeamSpanQuery = NotBuilt;
using ShellSectionQuery = NotBuilt;

}  // namespace ZOV::QOB::generated::built

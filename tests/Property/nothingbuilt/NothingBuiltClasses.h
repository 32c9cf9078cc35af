// The classes of a test build of the component with no class built but its service
// (ZOV_QOB_Orvane_NothingBuilt): every creator but the service's refuses, naming its class,
// and the service starts without managers.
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

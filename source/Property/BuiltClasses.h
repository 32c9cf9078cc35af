// Which implementation classes this component contains: one row per class of the
// interface catalogue. A row names the class once it is written; until then it names
// NotBuilt, and the class's creator fails with an exception naming the class, and the
// service passes over a manager that is not built. To make a class live, include its header
// here and change its row from NotBuilt to the class.
#pragma once

#include "BuiltClassesSupport.h"
#include "BarBehavior.h"
#include "BarSection.h"
#include "BeamShapeContainer.h"
#include "BeamShapeNumerical.h"
#include "BeamShapeProfile1D.h"
#include "BeamShapeStandard.h"
#include "BeamSpan.h"
#include "BeamSpanQuery.h"
#include "CompositeZone.h"
#include "Orvane.h"
#include "PropertyManager.h"
#include "ShellBehavior.h"
#include "ShellSection.h"
#include "ShellSectionQuery.h"

namespace ZOV::QOB::generated::built {

using Orvane = ZOV::QOB::Orvane;

using BarBehavior = ZOV::QOB::BarBehavior;
using BarSection = ZOV::QOB::BarSection;
using BeamShapeContainer = ZOV::QOB::BeamShapeContainer;
using BeamShapeNumerical = ZOV::QOB::BeamShapeNumerical;
using BeamShapeProfile1D = ZOV::QOB::BeamShapeProfile1D;
using BeamShapeStandard = ZOV::QOB::BeamShapeStandard;
using BeamSpan = ZOV::QOB::BeamSpan;
using CompositeZone = ZOV::QOB::CompositeZone;
using ShellBehavior = ZOV::QOB::ShellBehavior;
using ShellSection = ZOV::QOB::ShellSection;

using BarBehaviorManager = ZOV::QOB::BarBehaviorManager;
using BarSectionManager = ZOV::QOB::BarSectionManager;
using BeamShapeContainerManager = ZOV::QOB::BeamShapeContainerManager;
using BeamShapeNumericalManager = ZOV::QOB::BeamShapeNumericalManager;
using BeamShapeProfile1DManager = ZOV::QOB::BeamShapeProfile1DManager;
using BeamShapeStandardManager = ZOV::QOB::BeamShapeStandardManager;
using BeamSpanManager = ZOV::QOB::BeamSpanManager;
using CompositeZoneManager = ZOV::QOB::CompositeZoneManager;
using ShellBehaviorManager = ZOV::QOB::ShellBehaviorManager;
using ShellSectionManager = ZOV::QOB::ShellSectionManager;

using BeamSpanQuery = ZOV::QOB::BeamSpanQuery;
using ShellSectionQuery = ZOV::QOB::ShellSectionQuery;

}  // namespace ZOV::QOB::generated::built

// BarBehavior: the behaviour property of bar elements ("Property::BarBehavior", reached
// through BarBehaviorTie as ZOV.QOB.IQOBBarBehaviorProperty). It stores section constants
// entered directly: moments and product of inertia (keys spelled with a lower-case "of",
// "AreaMomentofInertiaInPlane1"), torsional constant and stress coefficient, non-structural
// mass, transverse shear area factors, four stress-recovery points, the flag
// "CrossSectionStiffness" and a description, each with its set-flag bit; nothing is computed
// or checked. The property ID is kept by the core object. Everything is an attribute of the
// persistent object, read and written by key; objectUpgrade and updateReference are the
// object model's.
#pragma once

#include <cstdint>

#include "PropertyAttributes.h"
#include "ZOV/QOB/QOBExtendedCoreObject.h"

namespace ZOV::QOB {

class BarBehavior final : public QOBExtendedCoreObject {
  public:
    BarBehavior(Framework::ZOVIServiceAccess* serviceAccess, const ObjectManagerPtr& manager,
                const DynamicPersistentObjectPtr& persistentObject, ConstructOption option);
    ~BarBehavior() override;

    // The fours of the attribute list, in bit order ("Description" 0 to
    // "StressRecoveryPointFourLocation" 13).
#include "PropertyAttributes.inc"
#include "ZOV/QOB/generated/BarBehaviorAttributes.def"

    ORVANE_PROPERTY_ID
};

}  // namespace ZOV::QOB

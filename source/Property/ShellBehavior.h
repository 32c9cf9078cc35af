// ShellBehavior: the behaviour property of shell elements ("Property::ShellBehavior", reached
// through ShellBehaviorTie as ZOV.QOB.IQOBShellBehaviorProperty): a description (bit 0),
// which stiffness terms a shell carries with their ratios ("MembraneStiffness",
// "BendingStiffness", "BendingRatio", "TransverseShearFlexibility",
// "TransverseShearThicknessRatio", "MembraneBendingCoupling": bits 1 to 6), the fibre
// distances, the non-structural mass, "DefaultBehavior" and "Shear" (bits 7 to 11); values
// are not checked. The property ID is kept by the core object. Attributes are read and
// written through their descriptors; updateReference is the object model's.
//
// The Shear rule: while the stored "Shear" value is true, the setters of bits 1 to 6 throw
// the user error "ShellBehavior::set<Key> cannot be called when Shear is true" and store
// nothing. The stored value decides, not bit 11: a "Shear" written true without its setter
// locks as well, and setShear(false) or clearsetShear unlocks. setShear stores its value
// and sets bit 11 first; with true it then clears bits 1 to 6 in bit order, each as its
// clearset does. The getters, checksets and clearsets of the six are never locked.
//
// objectUpgrade: with the object's debug flag on, the line "ShellBehavior::objectUpgrade
// method called with versionIndex = <v>, localVersion = <n>" and nothing more; at local
// version 340 the stored object's own step of that version (upgradeLocalVersion340), once,
// when there is a stored object. A failed step, like any other exception, comes back as the
// result 108 with the parameters "ShellBehavior::objectUpgrade" and its text; nothing is
// thrown. Version index texts are not acted on, the object sequence is not touched.
#pragma once

#include <cstdint>
#include <string>

#include "PropertyAttributes.h"
#include "ZOV/QOB/QOBExtendedCoreObject.h"
#include "ZOV/ZOVResult.h"

namespace ZOV::QOB {

class ShellBehavior final : public QOBExtendedCoreObject {
  public:
    ShellBehavior(Framework::ZOVIServiceAccess* serviceAccess, const ObjectManagerPtr& manager,
                  const DynamicPersistentObjectPtr& persistentObject, ConstructOption option);
    ~ShellBehavior() override;

    // Bits 1 to 6: the setter refuses while Shear is true.
#define ORVANE_FOUR_locked_by_shear(Key)                          \
    void set##Key(const Key##Attribute::Value& value) {           \
        refuseWhileShear(#Key);                                   \
        ::ZOV::QOB::pattern::store<Key##Attribute>(*this, value); \
    }                                                             \
    ORVANE_GET(Key)                                               \
    ORVANE_CHECKSET(Key)                                          \
    ORVANE_CLEARSET(Key)
    // Bit 11: set to true resets the six locked attributes.
#define ORVANE_FOUR_shear_rule(Key)                               \
    void set##Key(const Key##Attribute::Value& value) {           \
        ::ZOV::QOB::pattern::store<Key##Attribute>(*this, value); \
        if (value) resetLockedByShear();                          \
    }                                                             \
    ORVANE_GET(Key)                                               \
    ORVANE_CHECKSET(Key)                                          \
    ORVANE_CLEARSET(Key)
#include "PropertyAttributes.inc"
#include "ZOV/QOB/generated/ShellBehaviorAttributes.def"
#undef ORVANE_FOUR_locked_by_shear
#undef ORVANE_FOUR_shear_rule

    ORVANE_PROPERTY_ID

    ZOVResult_22_9 objectUpgrade(const std::string& versionIndex, uint32_t localVersion,
                                 const PersistentObjectPtr& storedObject,
                                 IQOBObjectSequence& objects);

  private:
    // Throws the user error of the setter of `key` when the stored "Shear" is true.
    void refuseWhileShear(const char* key);
    // The clearsets of the attributes the list marks locked-by-shear, in bit order.
    void resetLockedByShear();
};

}  // namespace ZOV::QOB

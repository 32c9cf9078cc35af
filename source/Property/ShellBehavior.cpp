/*
 * Keeps the stiffness attributes of a shell behaviour in line with its Shear value and runs its
 * upgrade step. The setters generated in the class call refuseWhileShear before they store, and
 * the Shear setter calls resetLockedByShear once it has stored true. objectUpgrade hands its work
 * to the stored object instead.
 */
#include "ShellBehavior.h"

#include "PropertyErrors.h"
#include "PropertyUpgrade.h"

namespace ZOV::QOB {

ORVANE_CLASS_ERRORS(ShellBehavior)

ShellBehavior::ShellBehavior(Framework::ZOVIServiceAccess* serviceAccess,
                             const ObjectManagerPtr& manager,
                             const DynamicPersistentObjectPtr& persistentObject,
                             ConstructOption option)
    : QOBExtendedCoreObject(serviceAccess, manager, persistentObject, option, true) {}

ShellBehavior::~ShellBehavior() = default;

void ShellBehavior::refuseWhileShear(const char* key) {
    if (!pattern::load<ShearAttribute>(*this)) return;
    icu::UnicodeString message(u"ShellBehavior::set");
    message.append(icu::UnicodeString(key, -1, US_INV))
        .append(u" cannot be called when Shear is true");
    ShellBehaviorErrors::throwUserError(message);
}

void ShellBehavior::resetLockedByShear() {
#define ORVANE_RESET_none(Key)
#define ORVANE_RESET_shear_rule(Key)
// The clearset is used because the setter would refuse here: Shear is already stored as true when
// this runs.
#define ORVANE_RESET_locked_by_shear(Key) clearset##Key();
// Each list entry expands to the macro named by its Special word, so a new word in the list needs
// its own ORVANE_RESET_ macro or this does not compile.
#define ORVANE_ATTRIBUTE(Key, StoredType, Bit, Special, ValueType) ORVANE_RESET_##Special(Key)
#include "ZOV/QOB/generated/ShellBehaviorAttributes.def"
#undef ORVANE_RESET_none
#undef ORVANE_RESET_shear_rule
#undef ORVANE_RESET_locked_by_shear
}

ZOVResult_22_9 ShellBehavior::objectUpgrade(const std::string& versionIndex, uint32_t localVersion,
                                            const PersistentObjectPtr& storedObject,
                                            IQOBObjectSequence& objects) {
    const pattern::UpgradeCall call{"ShellBehavior", versionIndex, localVersion, storedObject,
                                    objects};
    return pattern::guardUpgrade(*this, call.className, [&] {
        if (getDebug(0) != 0) pattern::traceUpgradeCalled(call);
        if (localVersion == 340 && storedObject) {
            const ZOVResult_22_9 result = storedObject->upgradeLocalVersion340();
            // Thrown so that guardUpgrade turns the failed step into the returned result.
            if (result.getCode() != 0) ShellBehaviorErrors::throwResultError(result);
        }
        return ZOVResult_22_9();
    });
}

}  // namespace ZOV::QOB

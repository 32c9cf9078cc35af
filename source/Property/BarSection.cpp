/*
 * Gives the bar section property its construction, a query and region test with fixed answers, and
 * its upgrade entry point, which delegates to the shared pattern helpers.
 */
#include "BarSection.h"

#include "PropertyErrors.h"
#include "PropertyUpgrade.h"
#include "ZOV/QOB/IQOBBarSectionPropertyInterface.h"

namespace ZOV::QOB {

ORVANE_CLASS_ERRORS(BarSection)

BarSection::BarSection(Framework::ZOVIServiceAccess* serviceAccess, const ObjectManagerPtr& manager,
                       const DynamicPersistentObjectPtr& persistentObject, ConstructOption option)
    : QOBExtendedCoreObject(serviceAccess, manager, persistentObject, option, true) {}

BarSection::~BarSection() = default;

// Yields an empty pointer whatever the flag, so callers must test the result before dereferencing
// it.
ZOVSmartPointer<IQOBSectionPropertyQueryInterface> BarSection::createQuery(bool /*flag*/) {
    return {};
}

bool BarSection::hasDiscreteRegions() {
    return false;
}

ZOVResult_22_9 BarSection::objectUpgrade(const std::string& versionIndex, uint32_t localVersion,
                                         const PersistentObjectPtr& storedObject,
                                         IQOBObjectSequence& objects) {
    const pattern::UpgradeCall call{"BarSection", versionIndex, localVersion, storedObject,
                                    objects};
    // The lambda captures the local call by reference, so it must not be kept or run after
    // objectUpgrade returns.
    return pattern::runUpgrade<IQOBBarSectionPropertyInterface>(
        *this, call, [&](const auto& wrapped, bool debug) {
            return pattern::propertyIdStep(*this, call, wrapped, debug);
        });
}

}  // namespace ZOV::QOB

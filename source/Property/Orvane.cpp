#include "Orvane.h"

#include <unicode/unistr.h>

#include "BuiltClassesSupport.h"
#include "PropertyServiceAccess.h"
#include "ZOV/QOB/IQOBObjectFactoryInterface.h"
#include "ZOV/QOB/IQOBObjectManagerInterface.h"
#include "ZOV/QOB/ZOVIOrvaneServiceAccess.h"
#include ORVANE_BUILT_CLASSES_HEADER

namespace ZOV::QOB {

namespace generated {
#include "ZOV/QOB/generated/StartupManagers.inc"
}  // namespace generated

Orvane::Orvane(ZOV::Framework::ZOVIServiceAccess* serviceAccess) : QOBObjectService(serviceAccess) {
    // A service access that is not the component's is a fault of the caller's.
    ZOVIOrvaneServiceAccess& access = pattern::orvaneAccessOf(serviceAccess);
    ObjectFactoryPtr objectFactory(
        access.getService(icu::UnicodeString(u"ZOV.QOB.QOBCore"), icu::UnicodeString()),
        Cast::Checked);
    for (const generated::StartupManager& manager : generated::kStartupManagers) {
        if (!manager.built) continue;
        const ObjectManagerPtr created((access.*manager.creator)(objectFactory), Cast::Checked);
        addManager(created);
    }
    // The constructor's own hold on the object factory goes here; each manager keeps its own.
}

Orvane::~Orvane() = default;

}  // namespace ZOV::QOB

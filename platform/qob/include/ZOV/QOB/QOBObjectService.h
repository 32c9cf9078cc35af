// QOBObjectService: the object-model base of a component's service, which holds the
// component's managers.
//
// The service tie hands IQOBObjectServiceInterface (5 to 9) and ZOVIObjectCleanupInterface
// (5) to the virtual operations below, in the same order.
//
// addManager registers a manager: the service keeps one reference to it, and the
// manager's object factory learns it for its type name (the factory holds it weakly, so
// no cycle keeps either alive) so that the factory can wrap persistent objects of that
// type through it. A registration that the factory refuses throws QOBException with the
// factory's result (a test makes start-up fail this way:
// Testing::failNextCall("registerManager", code)); the manager is then not kept. A manager
// whose factory is empty is kept without registration.
#pragma once

#include <unicode/unistr.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "ZOV/Framework.h"
#include "ZOV/QOB/IQOBObjectFactoryInterface.h"
#include "ZOV/QOB/IQOBObjectManagerInterface.h"
#include "ZOV/QOB/ObjectModelTypes.h"
#include "ZOV/Visibility.h"
#include "ZOV/ZOVResult.h"

namespace ZOV::QOB {

class ZOV_SHARED QOBObjectService {
public:
    explicit QOBObjectService(Framework::ZOVIServiceAccess* access);
    QOBObjectService(const QOBObjectService&) = delete;
    QOBObjectService& operator=(const QOBObjectService&) = delete;

    // ---- virtual operations, in slot order --------------------------------------------
    // Releases the managers (their factories keep no hold on them).
    virtual ~QOBObjectService();
    // The factory used when the service needs one and its managers have none.
    virtual void setFallbackFactory(const ObjectFactoryPtr& factory);
    // The type names of the registered managers, in registration order.
    virtual ZOVSequence<icu::UnicodeString> getAdaptedTypes();
    // The manager registered for `typeName`; empty when there is none.
    virtual ObjectManagerPtr getManager(const icu::UnicodeString& typeName);
    // The service's debug level, handed on to every registered manager; getDebug(0)
    // gives it, getDebug(mask) level & mask.
    virtual void setDebug(int64_t level);
    virtual int64_t getDebug(int64_t mask);
    // Unregisters every manager from its factory and releases it; success.
    virtual ZOVResult_22_9 cleanup();

    Framework::ZOVIServiceAccess* getServiceAccess() const { return access_; }
    const ObjectFactoryPtr& getFallbackFactory() const { return fallback_; }

protected:
    // Registers `manager` (see above); a second manager of the same type replaces the
    // first. An empty manager throws ZOVUserException_22.
    void addManager(const ObjectManagerPtr& manager);

private:
    Framework::ZOVIServiceAccess* access_;
    ObjectFactoryPtr fallback_;
    int64_t debug_ = 0;
    std::vector<std::pair<icu::UnicodeString, ObjectManagerPtr>> managers_;
};

}  // namespace ZOV::QOB

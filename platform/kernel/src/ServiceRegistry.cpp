/*
 * Keeps services under their UTF-8 names and records every lookup and tracked object. Factory
 * references are held separately by a publisher until they are withdrawn or it is destroyed, while
 * an access object forwards lookups, providers and tracked objects to a shared registry.
 */
#include "ZOV/ServiceRegistry.h"

#include <algorithm>

#include "ZOV/StringUtility.h"

namespace ZOV::Framework {

void ServiceRegistry::publish(const icu::UnicodeString& name, const ZOVIService& service) {
    // Publishing under a name already in use replaces the earlier service.
    services_[toUtf8(name)] = service;
}

void ServiceRegistry::remove(const icu::UnicodeString& name) { services_.erase(toUtf8(name)); }

// Lookup and tracking records survive a clear; only services and providers go.
void ServiceRegistry::clear() {
    services_.clear();
    providers_.clear();
}

ZOVIService ServiceRegistry::lookup(const icu::UnicodeString& name,
                                    const icu::UnicodeString* context, ZOVResult_22_9* result) {
    Lookup entry;
    entry.name = toUtf8(name);
    if (context != nullptr) entry.context = toUtf8(*context);
    entry.withResult = result != nullptr;
    // Recorded before the search, so failed lookups are listed too.
    lookups_.push_back(entry);

    auto it = services_.find(entry.name);
    if (it == services_.end()) {
        if (result != nullptr) {
            *result = ZOVResult_22_9(kServiceNotFound);
            result->addParam(icu::UnicodeString(u"No service published under ").append(name));
        }
        return ZOVIService();
    }
    // Overwrites whatever the caller's result held, so an earlier failure does not linger after a
    // success.
    if (result != nullptr) *result = ZOVResult_22_9();
    return it->second;
}

void ServiceRegistry::track(int64_t instanceId, std::string serviceName) {
    tracked_.push_back(Tracked{instanceId, std::move(serviceName)});
}

// ---- ServicePublisher ---------------------------------------------------------------

void ServicePublisher::publishFactory(ZOVFactory_22_9* factory) {
    if (factory == nullptr) return;
    // One reference is taken per call, so a factory published twice is listed twice and needs two
    // withdrawals.
    factory->addReference();
    factories_.push_back(factory);
}

void ServicePublisher::unpublishFactory(ZOVFactory_22_9* factory) {
    auto it = std::find(factories_.begin(), factories_.end(), factory);
    if (it == factories_.end()) return;
    // The entry goes before the release, since releasing may end the factory's life and the list
    // must not keep a dangling pointer.
    factories_.erase(it);
    factory->releaseReference(kReleaseNormal);
}

void ServicePublisher::releaseAll() {
    std::vector<ZOVFactory_22_9*> factories;
    // Swapping empties the member list first, so a release that calls back into the publisher
    // cannot disturb this loop, and a second call finds nothing to release.
    factories.swap(factories_);
    for (ZOVFactory_22_9* factory : factories) factory->releaseReference(kReleaseNormal);
}

ServicePublisher::~ServicePublisher() { releaseAll(); }

// ---- FactoryAccess ------------------------------------------------------------------

FactoryAccess::FactoryAccess(std::shared_ptr<ServiceRegistry> registry, ZOVIService publisher)
    : registry_(std::move(registry)), publisher_(std::move(publisher)) {}

FactoryAccess::~FactoryAccess() = default;

ZOVIService FactoryAccess::lookupService(const icu::UnicodeString& name,
                                         const icu::UnicodeString* context,
                                         ZOVResult_22_9* result) {
    return registry_->lookup(name, context, result);
}

ZOVResult_22_9 FactoryAccess::addNewProvider(const ZOVIService& provider) {
    registry_->addProvider(provider);
    return ZOVResult_22_9();
}

// Stores only the object's ID and service name; no reference is taken, so tracking does not keep
// it alive.
ZOVResult_22_9 FactoryAccess::trackObject(ZOVIServiceInterface* object) {
    if (object == nullptr) return ZOVResult_22_9(kInterfaceNotImplemented);
    registry_->track(object->getInstanceID(), object->getServiceName());
    return ZOVResult_22_9();
}

}  // namespace ZOV::Framework

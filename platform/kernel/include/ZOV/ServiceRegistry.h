// The stand-in kernel's service table, publisher and factory access: what a framework
// process offers the components it loads.
//
// The registry records every lookup (name, context or none, with or without a result)
// and every tracked object, so that hosts and tests can see what a component asked for.
#pragma once

#include <unicode/unistr.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ZOV/Framework.h"
#include "ZOV/ServiceImpl.h"

namespace ZOV::Framework {

class ZOV_SHARED ServiceRegistry {
public:
    struct Lookup {
        std::string name;
        std::optional<std::string> context;  // nullopt: asked without a context
        bool withResult = false;
    };
    struct Tracked {
        int64_t instanceId = 0;
        std::string serviceName;
    };

    // Publishes `service` under `name`, replacing an earlier one. An empty handle
    // publishes an empty answer: lookups of the name then succeed with no service.
    void publish(const icu::UnicodeString& name, const ZOVIService& service);
    void remove(const icu::UnicodeString& name);
    void clear();

    // The service published under `name` (the context is recorded, not matched). An
    // unknown name gives an empty answer and, with a result, code kServiceNotFound.
    ZOVIService lookup(const icu::UnicodeString& name, const icu::UnicodeString* context,
                       ZOVResult_22_9* result);

    static constexpr int32_t kServiceNotFound = 2000000101;

    const std::vector<Lookup>& lookups() const { return lookups_; }
    void clearLookups() { lookups_.clear(); }
    void track(int64_t instanceId, std::string serviceName);
    const std::vector<Tracked>& tracked() const { return tracked_; }
    void addProvider(const ZOVIService& provider) { providers_.push_back(provider); }
    std::size_t providerCount() const { return providers_.size(); }

private:
    std::map<std::string, ZOVIService> services_;
    std::vector<Lookup> lookups_;
    std::vector<Tracked> tracked_;
    std::vector<ZOVIService> providers_;
};

// Receives the factories of loaded components and keeps one reference to each.
class ZOV_SHARED ServicePublisher final : public ZOVServiceImpl<ZOVIServicePublisherInterface> {
public:
    void publishFactory(ZOVFactory_22_9* factory) override;
    void unpublishFactory(ZOVFactory_22_9* factory) override;
    const std::vector<ZOVFactory_22_9*>& factories() const { return factories_; }
    // Releases every published factory.
    void releaseAll();

protected:
    ~ServicePublisher() override;
    std::string serviceName() const override { return "ZOV.Framework.ServicePublisher"; }

private:
    std::vector<ZOVFactory_22_9*> factories_;
};

// The factory access the kernel gives a factory: lookups go to the registry.
class ZOV_SHARED FactoryAccess final : public ZOVServiceImpl<ZOVIFactoryAccessInterface> {
public:
    FactoryAccess(std::shared_ptr<ServiceRegistry> registry, ZOVIService publisher);

    ZOVIService lookupService(const icu::UnicodeString& name, const icu::UnicodeString* context,
                              ZOVResult_22_9* result) override;
    ZOVIService getServiceProvider() override { return provider_; }
    ZOVIService getServicePublisher() override { return publisher_; }
    ZOVIService getServiceFactory() override { return factory_; }
    ZOVResult_22_9 addNewProvider(const ZOVIService& provider) override;
    ZOVResult_22_9 trackObject(ZOVIServiceInterface* object) override;

    void setServiceFactory(const ZOVIService& factory) { factory_ = factory; }
    void setServiceProvider(const ZOVIService& provider) { provider_ = provider; }
    ServiceRegistry& registry() { return *registry_; }

protected:
    ~FactoryAccess() override;
    std::string serviceName() const override { return "ZOV.Framework.FactoryAccess"; }

private:
    std::shared_ptr<ServiceRegistry> registry_;
    ZOVIService publisher_;
    ZOVIService factory_;
    ZOVIService provider_;
};

}  // namespace ZOV::Framework

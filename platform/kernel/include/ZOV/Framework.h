// Service access, aggregation, factories, publishing and the service registry of the
// kernel.
//
// Reference counting: every service counts its own references; the last release deletes
// it. A service-access object (the base of every tie) cannot be deleted while it is being
// built: until completeConstruction() a release to zero leaves it alive. Releasing below
// zero is a programming error: it is reported through the reference-error handler and
// changes nothing (no double delete).
#pragma once

#include <unicode/unistr.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ZOV/Visibility.h"
#include "ZOV/ZOVIService.h"
#include "ZOV/ZOVResult.h"
#include "ZOV/ZOVSequence.h"

namespace ZOV {

// A reference that does not keep its object alive.
class ZOV_SHARED ZOVWeakReference_22_9 {
public:
    struct Cell {
        ZOVIServiceInterface* target = nullptr;
    };
    ZOVWeakReference_22_9() = default;
    explicit ZOVWeakReference_22_9(std::shared_ptr<Cell> cell) : cell_(std::move(cell)) {}

    // The object as a counted handle while it lives; empty once it has gone.
    ZOVIService lock() const;
    bool expired() const { return cell_ == nullptr || cell_->target == nullptr; }

private:
    std::shared_ptr<Cell> cell_;
};

class ZOV_SHARED ZOVIWeakReferenceSupportInterface : public ZOVIServiceInterface {
    ZOV_INTERFACE("3e7f0c52-91a4-3d6b-b8e1-5c02d7a94f13", "ZOV.ZOVIWeakReferenceSupport",
                  ZOVIServiceInterface)
public:
    virtual ZOVWeakReference_22_9 getWeakReference() = 0;  // 5

protected:
    ~ZOVIWeakReferenceSupportInterface() = default;
};

namespace Framework {

class ZOVFactory_22_9;

// The kernel's side of a loaded component: it receives the component's factory.
class ZOV_SHARED ZOVIServicePublisherInterface : public ZOVIServiceInterface {
    ZOV_INTERFACE("5b1d8e3a-0c6f-3a27-9d45-e28f71b06c94", "ZOV.Framework.ZOVIServicePublisher",
                  ZOVIServiceInterface)
public:
    // Takes one reference to the factory.
    virtual void publishFactory(ZOVFactory_22_9* factory) = 0;  // 5
    virtual void unpublishFactory(ZOVFactory_22_9* factory) = 0;  // 6

protected:
    ~ZOVIServicePublisherInterface() = default;
};

// What the kernel hands a factory to build a service on: service lookup and the
// kernel's service objects. Shared by every tie of one service.
class ZOV_SHARED ZOVIFactoryAccessInterface : public ZOVIServiceInterface {
    ZOV_INTERFACE("c04a7e19-6d2b-3f58-a1c3-94e5b8d2f067", "ZOV.Framework.ZOVIFactoryAccess",
                  ZOVIServiceInterface)
public:
    // A null context means "no context", distinct from an empty one; a null result
    // means the caller asked without one.
    virtual ZOVIService lookupService(const icu::UnicodeString& name,
                                      const icu::UnicodeString* context,
                                      ZOVResult_22_9* result) = 0;  // 5
    virtual ZOVIService getServiceProvider() = 0;                  // 6
    virtual ZOVIService getServicePublisher() = 0;                 // 7
    virtual ZOVIService getServiceFactory() = 0;                   // 8
    virtual ZOVResult_22_9 addNewProvider(const ZOVIService& provider) = 0;  // 9
    // Records the object (weakly: tracking never keeps an object alive).
    virtual ZOVResult_22_9 trackObject(ZOVIServiceInterface* object) = 0;  // 10

protected:
    ~ZOVIFactoryAccessInterface() = default;
};
using ZOVFactoryAccess = ZOVSmartPointer<ZOVIFactoryAccessInterface>;

// Service lookup and the kernel's service objects, as every tie offers them.
class ZOV_SHARED ZOVIServiceAccess : public ZOVIServiceInterface {
    ZOV_INTERFACE("8f26b4d1-3c90-3e7a-b5f2-0d81c6a3e459", "ZOV.Framework.ZOVIServiceAccess",
                  ZOVIServiceInterface)
public:
    virtual ZOVIService getService(const icu::UnicodeString& name,
                                   ZOVResult_22_9& result) = 0;  // 5
    virtual ZOVIService getService(const icu::UnicodeString& name,
                                   const icu::UnicodeString& context,
                                   ZOVResult_22_9& result) = 0;  // 6
    virtual ZOVIService getService(const icu::UnicodeString& name,
                                   const icu::UnicodeString& context) = 0;  // 7
    virtual ZOVIService getZOVIService() = 0;          // 8
    virtual ZOVIService getZOVIServiceProvider() = 0;  // 9
    virtual ZOVIService getZOVIServicePublisher() = 0;  // 10
    virtual ZOVIService getZOVIServiceFactory() = 0;   // 11
    virtual ZOVFactoryAccess getFactoryAccess() = 0;   // 12
    // The implementation object behind this service (no reference added); null when none.
    virtual void* getImplementation() = 0;                                   // 13
    virtual ZOVResult_22_9 addNewProvider(const ZOVIService& provider) = 0;  // 14
    // Compares the reference count with `count`: negative, 0 or positive.
    virtual int32_t compareReferenceCount(int32_t count) = 0;  // 15
    virtual ZOVResult_22_9 trackObject() = 0;                   // 16
    virtual void setAggregationContext(icu::UnicodeString context) = 0;  // 17

protected:
    ~ZOVIServiceAccess() = default;
};

// The kernel base of every tie: reference counting, lookups through the factory access,
// weak references. getInterface answers the root interface, ZOVIServiceAccess and
// ZOVIWeakReferenceSupportInterface; anything else gives kInterfaceNotImplemented.
class ZOV_SHARED ZOVServiceAccess_22_9 : public ZOVIServiceAccess,
                                          public ZOVIWeakReferenceSupportInterface {
public:
    ZOVServiceAccess_22_9(ZOVFactoryAccess factoryAccess, bool flag);
    ZOVServiceAccess_22_9(const ZOVServiceAccess_22_9&) = delete;
    ZOVServiceAccess_22_9& operator=(const ZOVServiceAccess_22_9&) = delete;
    virtual ~ZOVServiceAccess_22_9();

    void addReference() override;
    void releaseReference(int32_t mode) override;
    int32_t getInterface(const ZOVUUID& id, void** out) override;
    std::string getServiceName() override;
    int64_t getInstanceID() override;

    ZOVIService getService(const icu::UnicodeString& name, ZOVResult_22_9& result) override;
    ZOVIService getService(const icu::UnicodeString& name, const icu::UnicodeString& context,
                           ZOVResult_22_9& result) override;
    ZOVIService getService(const icu::UnicodeString& name,
                           const icu::UnicodeString& context) override;
    ZOVIService getZOVIService() override;
    ZOVIService getZOVIServiceProvider() override;
    ZOVIService getZOVIServicePublisher() override;
    ZOVIService getZOVIServiceFactory() override;
    ZOVFactoryAccess getFactoryAccess() override;
    void* getImplementation() override;
    ZOVResult_22_9 addNewProvider(const ZOVIService& provider) override;
    int32_t compareReferenceCount(int32_t count) override;
    ZOVResult_22_9 trackObject() override;
    void setAggregationContext(icu::UnicodeString context) override;

    ZOVWeakReference_22_9 getWeakReference() override;

    // Ends the construction guard: from now on a release to zero deletes the object.
    // Call after the creator has added the reference it hands out.
    void completeConstruction();
    int32_t referenceCount() const { return refs_; }
    bool kernelFlag() const { return flag_; }

private:
    ZOVFactoryAccess factoryAccess_;
    bool flag_;
    bool constructing_ = true;
    int32_t refs_ = 0;
    int64_t instanceId_;
    std::shared_ptr<ZOVWeakReference_22_9::Cell> weakCell_;
};

// The kernel's aggregation base of object ties: interfaces of aggregated services.
class ZOV_SHARED ZOVServiceAggregates_22_9 {
public:
    ZOVServiceAggregates_22_9();
    ZOVServiceAggregates_22_9(const ZOVServiceAggregates_22_9&) = delete;
    ZOVServiceAggregates_22_9& operator=(const ZOVServiceAggregates_22_9&) = delete;
    virtual ~ZOVServiceAggregates_22_9();

    virtual ZOVResult_22_9 getAggregatedInterface(const ZOVUUID& id,
                                                  const icu::UnicodeString& text,
                                                  ZOVIService& outService, int32_t& outType,
                                                  ZOVUUIDSequence& outIds);
    virtual void reportAggregationError(const ZOVResult_22_9& result);

    // Asks each aggregated service in turn; 0 when one answers, otherwise the status of
    // the last one asked, kInterfaceNotImplemented when there is none.
    int32_t getInterface(const ZOVUUID& id, void** out, const ZOVIService& self);
    void setAggregationContext(const icu::UnicodeString& context) { context_ = context; }
    const icu::UnicodeString& getAggregationContext() const { return context_; }
    void addAggregate(const ZOVIService& service) { aggregates_.push_back(service); }

private:
    icu::UnicodeString context_;
    std::vector<ZOVIService> aggregates_;
};

// Base of a component's factory. The constructor publishes the factory to the
// publisher, which keeps one reference; the kernel then asks it for services.
class ZOV_SHARED ZOVFactory_22_9 : public ZOVIServiceInterface {
    ZOV_INTERFACE("e3b95d07-4a1c-3f86-8c27-61f0a4d9b3e2", "ZOV.Framework.ZOVFactory",
                  ZOVIServiceInterface)
public:
    ZOVFactory_22_9(const ZOVSmartPointer<ZOVIServicePublisherInterface>& publisher,
                    const char* componentName, bool flag, const char* majorVersion,
                    const char* minorVersion, const char* token);
    ZOVFactory_22_9(const ZOVFactory_22_9&) = delete;
    ZOVFactory_22_9& operator=(const ZOVFactory_22_9&) = delete;

    void addReference() override;
    void releaseReference(int32_t mode) override;
    int32_t getInterface(const ZOVUUID& id, void** out) override;
    std::string getServiceName() override;
    int64_t getInstanceID() override;
    // A new service built on `access` (createServiceObject).
    virtual ZOVIService getServiceInstance(const ZOVFactoryAccess& access);
    virtual void orphanFactory();
    virtual bool checkServiceUnpublish();
    virtual ~ZOVFactory_22_9();
    virtual ZOVIService createServiceObject(const ZOVFactoryAccess& access) = 0;
    virtual std::string getProperty(const std::string& key) = 0;

    const std::string& componentName() const { return componentName_; }
    const std::string& majorVersion() const { return majorVersion_; }
    const std::string& minorVersion() const { return minorVersion_; }
    const std::string& token() const { return token_; }
    bool flag() const { return flag_; }
    bool isOrphaned() const { return orphaned_; }

private:
    std::string componentName_;
    bool flag_;
    std::string majorVersion_;
    std::string minorVersion_;
    std::string token_;
    int32_t refs_ = 0;
    int64_t instanceId_;
    bool orphaned_ = false;
};

// Reports and diagnostics of the stand-in kernel, for hosts and tests.
namespace Diagnostics {
// A unique, increasing instance number.
ZOV_SHARED int64_t nextInstanceId();
// Number of live service-access objects (ties) and of live ZOVServiceImpl services.
ZOV_SHARED long liveServiceAccessCount();
ZOV_SHARED long liveServiceCount();
ZOV_SHARED void noteServiceCreated();
ZOV_SHARED void noteServiceDestroyed();

// Called on a reference-count misuse (a release below zero). The default asserts in
// debug builds and writes one line to standard error otherwise.
using ReferenceErrorHandler = void (*)(const char* serviceName, int32_t count);
ZOV_SHARED ReferenceErrorHandler setReferenceErrorHandler(ReferenceErrorHandler handler);
ZOV_SHARED void reportReferenceError(const char* serviceName, int32_t count);

// Called when a kernel base ("ZOVServiceAccess_22_9", "ZOVServiceAggregates_22_9") is
// destroyed; null by default.
using DestructionObserver = void (*)(const char* what, const void* object);
ZOV_SHARED DestructionObserver setDestructionObserver(DestructionObserver observer);
ZOV_SHARED void noteDestruction(const char* what, const void* object);
}  // namespace Diagnostics

}  // namespace Framework
}  // namespace ZOV

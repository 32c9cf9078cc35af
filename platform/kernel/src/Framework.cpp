/*
 * Implements reference-counted lifetime for service objects and factories, plus the diagnostics
 * that watch it. A service access deletes itself when its last reference goes, except during
 * construction, when completeConstruction makes that decision later. Weak references share a small
 * cell with the object, which clears the cell's target on its way out. Lookups and provider calls
 * are passed on to the factory access when there is one, and aggregates are asked for an interface
 * in order until one answers.
 */
#include "ZOV/Framework.h"

#include <cassert>
#include <cstdio>

namespace ZOV {

// The returned handle adds its own reference, so the object stays alive while the caller holds it.
// An expired reference gives an empty handle, which callers must test for.
ZOVIService ZOVWeakReference_22_9::lock() const {
    if (expired()) return ZOVIService();
    return ZOVIService(cell_->target);
}

namespace Framework {

namespace Diagnostics {

namespace {
int64_t g_nextInstance = 0;
long g_liveServiceAccess = 0;
long g_liveServices = 0;

void defaultReferenceErrorHandler(const char* serviceName, int32_t count) {
    std::fprintf(stderr, "ZOV kernel: release of %s with reference count %d ignored\n",
                 serviceName != nullptr ? serviceName : "?", count);
    // The negated string literal is false, so this stops a debug build; with NDEBUG defined only
    // the message above remains and the release is ignored.
    assert(!"reference released below zero");
}

ReferenceErrorHandler g_referenceErrorHandler = defaultReferenceErrorHandler;
DestructionObserver g_destructionObserver = nullptr;
}  // namespace

// Service accesses and factories draw from this one counter, so their ids do not collide. The
// increment comes first, making the first id 1.
int64_t nextInstanceId() { return ++g_nextInstance; }
long liveServiceAccessCount() { return g_liveServiceAccess; }
long liveServiceCount() { return g_liveServices; }
// Creation and destruction notes must be paired by the caller, or liveServiceCount drifts.
void noteServiceCreated() { ++g_liveServices; }
void noteServiceDestroyed() { --g_liveServices; }

ReferenceErrorHandler setReferenceErrorHandler(ReferenceErrorHandler handler) {
    ReferenceErrorHandler previous = g_referenceErrorHandler;
    // Null restores the default handler, so reportReferenceError can call the pointer without a
    // test. The previous handler is returned so that a caller can put it back.
    g_referenceErrorHandler = handler != nullptr ? handler : defaultReferenceErrorHandler;
    return previous;
}

void reportReferenceError(const char* serviceName, int32_t count) {
    g_referenceErrorHandler(serviceName, count);
}

DestructionObserver setDestructionObserver(DestructionObserver observer) {
    DestructionObserver previous = g_destructionObserver;
    // Unlike the error handler, null is kept here and means that nobody is observing;
    // noteDestruction tests for it.
    g_destructionObserver = observer;
    return previous;
}

void noteDestruction(const char* what, const void* object) {
    if (g_destructionObserver != nullptr) g_destructionObserver(what, object);
}

}  // namespace Diagnostics

// ---- ZOVServiceAccess_22_9 ----------------------------------------------------------

ZOVServiceAccess_22_9::ZOVServiceAccess_22_9(ZOVFactoryAccess factoryAccess, bool flag)
    : factoryAccess_(std::move(factoryAccess)),
      flag_(flag),
      instanceId_(Diagnostics::nextInstanceId()) {
    ++Diagnostics::g_liveServiceAccess;
}

ZOVServiceAccess_22_9::~ZOVServiceAccess_22_9() {
    // Repeats the clearing done in releaseReference to cover destruction by another route, such as
    // a derived constructor that throws. The cell itself lives on while weak references hold it.
    if (weakCell_) weakCell_->target = nullptr;
    --Diagnostics::g_liveServiceAccess;
    Diagnostics::noteDestruction("ZOVServiceAccess_22_9", this);
}

void ZOVServiceAccess_22_9::addReference() { ++refs_; }

// A release with no reference outstanding is reported and changes nothing. Otherwise the count
// drops, and reaching zero deletes the object unless it is still being constructed. After a call
// that may drop the last reference, the caller must not touch the object again.
void ZOVServiceAccess_22_9::releaseReference(int32_t /*mode*/) {
    if (refs_ <= 0) {
        Diagnostics::reportReferenceError(getServiceName().c_str(), refs_);
        return;
    }
    // A smart pointer to this object made inside a constructor can take the count from 0 to 1 and
    // back to 0. Without the constructing_ test that would delete a half-built object.
    if (--refs_ > 0 || constructing_) return;
    // The object is going: weak references stop answering before any destructor runs.
    if (weakCell_) weakCell_->target = nullptr;
    delete this;
}

// Ends the protected phase and settles the deletion that releaseReference held back. Whoever calls
// this must already hold a reference to go on using the object: with a count of 0 it is deleted
// here.
void ZOVServiceAccess_22_9::completeConstruction() {
    constructing_ = false;
    if (refs_ == 0) {
        if (weakCell_) weakCell_->target = nullptr;
        delete this;
    }
}

// Adds no reference; the smart pointer that receives the result does so. On failure *out is left
// untouched.
int32_t ZOVServiceAccess_22_9::getInterface(const ZOVUUID& id, void** out) {
    if (out == nullptr) return kInterfaceNotImplemented;
    // Both identifiers get the same face, so root handles obtained by either way compare equal.
    // The cast matters because the caller turns the void pointer straight back into the interface
    // type, with no adjustment.
    if (id == ZOVIServiceInterface::kIID || id == ZOVIServiceAccess::kIID) {
        *out = static_cast<ZOVIServiceAccess*>(this);
        return kInterfaceFound;
    }
    if (id == ZOVIWeakReferenceSupportInterface::kIID) {
        *out = static_cast<ZOVIWeakReferenceSupportInterface*>(this);
        return kInterfaceFound;
    }
    return kInterfaceNotImplemented;
}

std::string ZOVServiceAccess_22_9::getServiceName() { return "ZOV.Framework.ZOVServiceAccess"; }

int64_t ZOVServiceAccess_22_9::getInstanceID() { return instanceId_; }

// The three overloads differ only in what they pass to lookupService: null stands for an absent
// context or result. Without a factory access the handle is empty and result keeps its earlier
// value, so test the handle as well.
ZOVIService ZOVServiceAccess_22_9::getService(const icu::UnicodeString& name,
                                              ZOVResult_22_9& result) {
    if (!factoryAccess_) return ZOVIService();
    return factoryAccess_->lookupService(name, nullptr, &result);
}

ZOVIService ZOVServiceAccess_22_9::getService(const icu::UnicodeString& name,
                                              const icu::UnicodeString& context,
                                              ZOVResult_22_9& result) {
    if (!factoryAccess_) return ZOVIService();
    return factoryAccess_->lookupService(name, &context, &result);
}

ZOVIService ZOVServiceAccess_22_9::getService(const icu::UnicodeString& name,
                                              const icu::UnicodeString& context) {
    if (!factoryAccess_) return ZOVIService();
    return factoryAccess_->lookupService(name, &context, nullptr);
}

// The handle counts as a reference, so dropping it can delete this object if nobody else holds
// one.
ZOVIService ZOVServiceAccess_22_9::getZOVIService() {
    return ZOVIService(static_cast<ZOVIServiceAccess*>(this));
}

ZOVIService ZOVServiceAccess_22_9::getZOVIServiceProvider() {
    return factoryAccess_ ? factoryAccess_->getServiceProvider() : ZOVIService();
}

ZOVIService ZOVServiceAccess_22_9::getZOVIServicePublisher() {
    return factoryAccess_ ? factoryAccess_->getServicePublisher() : ZOVIService();
}

ZOVIService ZOVServiceAccess_22_9::getZOVIServiceFactory() {
    return factoryAccess_ ? factoryAccess_->getServiceFactory() : ZOVIService();
}

ZOVFactoryAccess ZOVServiceAccess_22_9::getFactoryAccess() { return factoryAccess_; }

void* ZOVServiceAccess_22_9::getImplementation() { return nullptr; }

ZOVResult_22_9 ZOVServiceAccess_22_9::addNewProvider(const ZOVIService& provider) {
    // With no factory access nothing is added, yet the result is a default one, which reads as
    // success.
    return factoryAccess_ ? factoryAccess_->addNewProvider(provider) : ZOVResult_22_9();
}

int32_t ZOVServiceAccess_22_9::compareReferenceCount(int32_t count) {
    // Gives the sign of refs_ against count: 2 references compared with 3 give -1.
    return refs_ < count ? -1 : (refs_ > count ? 1 : 0);
}

ZOVResult_22_9 ZOVServiceAccess_22_9::trackObject() {
    return factoryAccess_ ? factoryAccess_->trackObject(static_cast<ZOVIServiceAccess*>(this))
                          : ZOVResult_22_9();
}

void ZOVServiceAccess_22_9::setAggregationContext(icu::UnicodeString /*context*/) {}

// The cell is made on first request and then shared by later weak references. It holds a plain
// pointer and adds no reference, so it does not keep the object alive.
ZOVWeakReference_22_9 ZOVServiceAccess_22_9::getWeakReference() {
    if (!weakCell_) {
        weakCell_ = std::make_shared<ZOVWeakReference_22_9::Cell>();
        weakCell_->target = static_cast<ZOVIServiceAccess*>(this);
    }
    return ZOVWeakReference_22_9(weakCell_);
}

// ---- ZOVServiceAggregates_22_9 ------------------------------------------------------

ZOVServiceAggregates_22_9::ZOVServiceAggregates_22_9() = default;

ZOVServiceAggregates_22_9::~ZOVServiceAggregates_22_9() {
    Diagnostics::noteDestruction("ZOVServiceAggregates_22_9", this);
}

// Hands back the aggregate that supports the interface, not the interface pointer itself, so the
// caller still has to cast outService. A miss empties outService, sets outType to 0 and returns
// code 1, whatever status the aggregates gave.
ZOVResult_22_9 ZOVServiceAggregates_22_9::getAggregatedInterface(const ZOVUUID& id,
                                                                 const icu::UnicodeString&,
                                                                 ZOVIService& outService,
                                                                 int32_t& outType,
                                                                 ZOVUUIDSequence&) {
    for (const ZOVIService& aggregate : aggregates_) {
        void* out = nullptr;
        if (aggregate && aggregate->getInterface(id, &out) == kInterfaceFound) {
            outService = aggregate;
            outType = 1;
            return ZOVResult_22_9();
        }
    }
    outService = nullptr;
    outType = 0;
    return ZOVResult_22_9(kInterfaceNotImplemented);
}

void ZOVServiceAggregates_22_9::reportAggregationError(const ZOVResult_22_9&) {}

int32_t ZOVServiceAggregates_22_9::getInterface(const ZOVUUID& id, void** out,
                                                const ZOVIService& /*self*/) {
    if (out == nullptr) return kInterfaceNotImplemented;
    int32_t status = kInterfaceNotImplemented;
    for (const ZOVIService& aggregate : aggregates_) {
        if (!aggregate) continue;
        // Keeps the latest status, so after failures of 1 and then 2 the caller sees 2. With no
        // usable aggregate it stays at not implemented.
        status = aggregate->getInterface(id, out);
        if (status == kInterfaceFound) return status;
    }
    return status;
}

// ---- ZOVFactory_22_9 ----------------------------------------------------------------

ZOVFactory_22_9::ZOVFactory_22_9(const ZOVSmartPointer<ZOVIServicePublisherInterface>& publisher,
                                 const char* componentName, bool flag, const char* majorVersion,
                                 const char* minorVersion, const char* token)
    : componentName_(componentName != nullptr ? componentName : ""),
      flag_(flag),
      majorVersion_(majorVersion != nullptr ? majorVersion : ""),
      minorVersion_(minorVersion != nullptr ? minorVersion : ""),
      token_(token != nullptr ? token : ""),
      instanceId_(Diagnostics::nextInstanceId()) {
    // Publishing comes after the members are set, but derived constructors have not run yet.
    // Virtual calls made by the publisher at this point do not reach derived overrides, so it
    // should only record the factory.
    if (publisher) publisher->publishFactory(this);
}

ZOVFactory_22_9::~ZOVFactory_22_9() = default;

void ZOVFactory_22_9::addReference() { ++refs_; }

void ZOVFactory_22_9::releaseReference(int32_t /*mode*/) {
    if (refs_ <= 0) {
        Diagnostics::reportReferenceError(getServiceName().c_str(), refs_);
        return;
    }
    // There is no construction guard here: the count reaching zero deletes the factory at once.
    if (--refs_ == 0) delete this;
}

int32_t ZOVFactory_22_9::getInterface(const ZOVUUID& id, void** out) {
    if (out == nullptr) return kInterfaceNotImplemented;
    if (id == ZOVIServiceInterface::kIID || id == kIID) {
        *out = static_cast<ZOVIServiceInterface*>(this);
        return kInterfaceFound;
    }
    return kInterfaceNotImplemented;
}

std::string ZOVFactory_22_9::getServiceName() { return "ZOV.Framework.ZOVFactory"; }

int64_t ZOVFactory_22_9::getInstanceID() { return instanceId_; }

// The factory supplies only this entry point; createServiceObject builds the object with the
// access it is given.
ZOVIService ZOVFactory_22_9::getServiceInstance(const ZOVFactoryAccess& access) {
    return createServiceObject(access);
}

// Only sets a mark and releases nothing; checkServiceUnpublish reports that mark to whoever
// decides about unpublishing.
void ZOVFactory_22_9::orphanFactory() { orphaned_ = true; }

bool ZOVFactory_22_9::checkServiceUnpublish() { return orphaned_; }

}  // namespace Framework
}  // namespace ZOV

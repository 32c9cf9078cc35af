/*
 * Implements the base shared by the ties. Most operations pass straight to the kernel base, while
 * lookups with a context go through serviceTableContext first. makeTie builds a new tie on this
 * tie's factory access or, for a class that is not built, ends in throwClassNotBuilt; the
 * built-classes header decides which at compile time.
 */
#include "OrvaneCommon.h"

#include <string>
#include <utility>

#include "BuiltClassesSupport.h"
#include "ZOV/QOB/generated/AllTies.h"
#include "ZOV/ZOVException.h"
#include ORVANE_BUILT_CLASSES_HEADER

namespace ZOV::QOB::generated {

// Returns a new text and leaves the argument as it is. For example, "a=1" gives
// "a=1,serviceTable=ZOV_QOB_Orvane_10_0_ServiceTable". Apply it once per lookup, since a second
// pass would append the suffix again.
icu::UnicodeString serviceTableContext(const icu::UnicodeString& context) {
    if (context.isEmpty()) return icu::UnicodeString(kServiceTableContext);
    icu::UnicodeString text(context);
    text.append(icu::UnicodeString(kServiceTableSuffix));
    return text;
}

void throwClassNotBuilt(const char* className, const char* creatorName) {
    // Starting from a std::string makes each + join text, as two char pointers cannot be added.
    // Both names must be non-null.
    const ZOVSystemException_22 failure(kClassNotBuilt, std::string(creatorName) + ": the class " +
                                                            className +
                                                            " is not built into ZOV.QOB.Orvane");
    // makeTie has no return after calling this [[noreturn]] function, so throwit must leave by an
    // exception.
    failure.throwit("ZOVException");
}

OrvaneCommon::OrvaneCommon(Framework::ZOVFactoryAccess factoryAccess, bool kernelFlag)
    : Framework::ZOVServiceAccess_22_9(std::move(factoryAccess), kernelFlag) {}

OrvaneCommon::~OrvaneCommon() = default;

// The base name in the call matters: a plain addReference() would dispatch virtually back to the
// override and recurse without end. The same holds for the forwarders below.
void OrvaneCommon::addReference() {
    ZOVServiceAccess_22_9::addReference();
}
void OrvaneCommon::releaseReference(int32_t mode) {
    ZOVServiceAccess_22_9::releaseReference(mode);
}
int32_t OrvaneCommon::getInterface(const ZOVUUID& id, void** out) {
    return ZOVServiceAccess_22_9::getInterface(id, out);
}
std::string OrvaneCommon::getServiceName() {
    return ZOVServiceAccess_22_9::getServiceName();
}
int64_t OrvaneCommon::getInstanceID() {
    return ZOVServiceAccess_22_9::getInstanceID();
}

ZOVIService OrvaneCommon::getService(const icu::UnicodeString& name, ZOVResult_22_9& result) {
    return ZOVServiceAccess_22_9::getService(name, result);
}

ZOVIService OrvaneCommon::getService(const icu::UnicodeString& name,
                                     const icu::UnicodeString& context, ZOVResult_22_9& result) {
    return ZOVServiceAccess_22_9::getService(name, serviceTableContext(context), result);
}

ZOVIService OrvaneCommon::getService(const icu::UnicodeString& name,
                                     const icu::UnicodeString& context) {
    return ZOVServiceAccess_22_9::getService(name, serviceTableContext(context));
}

ZOVIService OrvaneCommon::getZOVIService() {
    return ZOVServiceAccess_22_9::getZOVIService();
}
ZOVIService OrvaneCommon::getZOVIServiceProvider() {
    return ZOVServiceAccess_22_9::getZOVIServiceProvider();
}
ZOVIService OrvaneCommon::getZOVIServicePublisher() {
    return ZOVServiceAccess_22_9::getZOVIServicePublisher();
}
ZOVIService OrvaneCommon::getZOVIServiceFactory() {
    return ZOVServiceAccess_22_9::getZOVIServiceFactory();
}
Framework::ZOVFactoryAccess OrvaneCommon::getFactoryAccess() {
    return ZOVServiceAccess_22_9::getFactoryAccess();
}
void* OrvaneCommon::getImplementation() {
    return nullptr;
}
ZOVResult_22_9 OrvaneCommon::addNewProvider(const ZOVIService& provider) {
    return ZOVServiceAccess_22_9::addNewProvider(provider);
}
int32_t OrvaneCommon::compareReferenceCount(int32_t count) {
    return ZOVServiceAccess_22_9::compareReferenceCount(count);
}
ZOVResult_22_9 OrvaneCommon::trackObject() {
    return ZOVServiceAccess_22_9::trackObject();
}
void OrvaneCommon::setAggregationContext(icu::UnicodeString /*context*/) {}

template <template <class> class TieT, class Impl, class... Args>
ZOVIService OrvaneCommon::makeTie(const char* className, const char* creatorName, Args&&... args) {
    // Because the test is made at compile time, TieT<NotBuilt> is not instantiated here; NotBuilt
    // has no constructor that takes a service access. Such a creator still compiles and fails only
    // when called.
    if constexpr (!isBuilt<Impl>) {
        ((void)args, ...);
        throwClassNotBuilt(className, creatorName);
    } else {
        // An exception of the implementation's constructor leaves nothing behind (the
        // tie's constructor unwinds its bases and frees its storage).
        auto* tie = new TieT<Impl>(getFactoryAccess(), std::forward<Args>(args)...);
        // The handle is taken before construction is completed and becomes the caller's hold on
        // the tie, which then lives by its reference count.
        ZOVIService service = tie->getZOVIService();
        tie->completeConstruction();
        return service;
    }
}

#include "ZOV/QOB/generated/CreatorDefinitions.inc"

}  // namespace ZOV::QOB::generated

// OrvaneCommon: the common base of every tie of the component (the service tie, the object,
// manager and query ties). It is the component's service access ZOVIOrvaneServiceAccess over
// the kernel's ZOVServiceAccess_22_9: service lookup with the component's service-table
// context, the kernel's service objects, and one creator per manager, object and query type.
//
// Every implementation object of the component is built by a creator, inside a new tie, on
// the factory access of the tie the creator is called on. A creator returns the new tie as
// a ZOV::ZOVIService holding one reference; it checks none of its arguments. A creator whose
// implementation class is not built into this component (BuiltClasses.h) throws
// ZOVSystemException_22 with code kClassNotBuilt and a text naming the class.
#pragma once

#include <unicode/unistr.h>

#include <cstdint>
#include <string>

#include "ZOV/Framework.h"
#include "ZOV/QOB/ZOVIOrvaneServiceAccess.h"

namespace ZOV::QOB::generated {

// The context a lookup without a context of its own uses, and what is appended to one.
inline constexpr const char16_t* kServiceTableContext = u"#=ZOV_QOB_Orvane_10_0_ServiceTable";
inline constexpr const char16_t* kServiceTableSuffix =
    u",serviceTable=ZOV_QOB_Orvane_10_0_ServiceTable";

// Code of the exception of a creator whose class is not built into the component.
inline constexpr int32_t kClassNotBuilt = 2040000001;

// The context text a lookup with `context` passes to the kernel.
icu::UnicodeString serviceTableContext(const icu::UnicodeString& context);

class OrvaneCommon : public ZOVIOrvaneServiceAccess, public Framework::ZOVServiceAccess_22_9 {
  public:
    // The kernel base with the factory access and the flag (true only for the service tie).
    OrvaneCommon(Framework::ZOVFactoryAccess factoryAccess, bool kernelFlag);
    OrvaneCommon(const OrvaneCommon&) = delete;
    OrvaneCommon& operator=(const OrvaneCommon&) = delete;
    ~OrvaneCommon() override;

    // The five root operations go to the kernel base (the ties answer getInterface and
    // getServiceName themselves).
    void addReference() override;
    void releaseReference(int32_t mode) override;
    int32_t getInterface(const ZOVUUID& id, void** out) override;
    std::string getServiceName() override;
    int64_t getInstanceID() override;

    // Passed to the kernel unchanged: no context is added.
    ZOVIService getService(const icu::UnicodeString& name, ZOVResult_22_9& result) override;
    // The context rule (serviceTableContext), then the kernel's lookup.
    ZOVIService getService(const icu::UnicodeString& name, const icu::UnicodeString& context,
                           ZOVResult_22_9& result) override;
    ZOVIService getService(const icu::UnicodeString& name,
                           const icu::UnicodeString& context) override;
    ZOVIService getZOVIService() override;
    ZOVIService getZOVIServiceProvider() override;
    ZOVIService getZOVIServicePublisher() override;
    ZOVIService getZOVIServiceFactory() override;
    Framework::ZOVFactoryAccess getFactoryAccess() override;
    // Null here; every tie answers with its implementation object.
    void* getImplementation() override;
    ZOVResult_22_9 addNewProvider(const ZOVIService& provider) override;
    int32_t compareReferenceCount(int32_t count) override;
    ZOVResult_22_9 trackObject() override;
    // Does nothing here; object ties hand the text to their aggregation base.
    void setAggregationContext(icu::UnicodeString context) override;

#include "ZOV/QOB/generated/CreatorDeclarations.inc"

    // This tie as the service access its implementation object is built with.
    Framework::ZOVIServiceAccess* serviceAccess() noexcept {
        return static_cast<ZOVIOrvaneServiceAccess*>(this);
    }

  protected:
    // Builds TieT<Impl> with (factory access of this tie, args...) and returns it holding
    // one reference; throws the not-built exception when Impl is NotBuilt. Defined where
    // the ties are known (OrvaneCommon.cpp).
    template <template <class> class TieT, class Impl, class... Args>
    ZOVIService makeTie(const char* className, const char* creatorName, Args&&... args);
};

// Throws the exception of a creator whose class is not built (code kClassNotBuilt, text
// "<creator>: the class <class> is not built into ZOV.QOB.Orvane").
[[noreturn]] void throwClassNotBuilt(const char* className, const char* creatorName);

}  // namespace ZOV::QOB::generated

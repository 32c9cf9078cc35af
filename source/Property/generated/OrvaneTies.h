// The tie templates: what every tie of the component shares, written once.
//
// A tie holds exactly one implementation object and carries its interfaces (faces). Its
// bases, in order: OrvaneCommon (service access over the kernel base), for object ties the
// kernel's aggregation base, the type-provider face, the class face(s), the
// service-information face. The five root operations of every face reach the tie's single
// addReference, releaseReference, getInterface, getServiceName and getInstanceID; reference
// counting is the kernel base's. The implementation object is built inside the tie's
// constructor with the tie as its service access; if its constructor throws, the bases are
// destroyed and the storage freed (the language does it), and nothing is left behind.
// Deleting the tie deletes the implementation object first, then the aggregation base, then
// the kernel base. Ties catch nothing.
//
// getInterface (identifier, out pointer) -> 0 when found; never adds a reference:
//   object ties: the implementation's QOBObject::getInterface first (its answer stands);
//     then the tie's own identifiers (implementation identifier -> the implementation
//     object; type provider; service information; every identifier of the class interface's
//     chain below the root -> the class face); then the kernel base; then the aggregation
//     base, whose status is returned.
//   other ties: the tie's own identifiers, then the kernel base, whose status is returned.
//   A null out pointer gives kInterfaceNotImplemented and writes nothing.
#pragma once

#include <unicode/unistr.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "OrvaneCommon.h"
#include "ZOV/Framework.h"
#include "ZOV/Framework/Scripting/ZOVITypeProviderInterface.h"
#include "ZOV/Framework/ZOVIServiceInfoInterface.h"
#include "ZOV/QOB/OrvaneInterfaceTable.h"
#include "ZOV/QOB/QOBObject.h"

namespace ZOV::QOB::generated {

// True when `id` is the identifier of I or of one of its bases, the root excluded (the
// root identifier is the kernel base's to answer).
template <class I>
constexpr bool chainAnswers(const ZOVUUID& id) {
    if constexpr (std::is_void_v<I> || std::is_same_v<I, ZOVIServiceInterface>) {
        return false;
    } else {
        return id == I::kIID || chainAnswers<typename I::ZOVBaseInterface>(id);
    }
}

// The type list of every tie (TypeProvider.cpp): 255 entries, built privately and swapped
// into `codes` at the end, so that a failing type-code fetch leaves `codes` as it was and a
// block shared with another handle is never changed.
void provideTypeCodes(ZOVSequence<ZOVTypeCode_22_9>& codes);

class TypeProviderFace : public Framework::Scripting::ZOVITypeProviderInterface {
  public:
    void getTypeCodes(ZOVSequence<ZOVTypeCode_22_9>& codes) override { provideTypeCodes(codes); }

  protected:
    ~TypeProviderFace() = default;
};

// The component information of the entry points, on every tie (ComponentInfo.cpp). Each
// getter stores its key's value in `value` and returns success.
class ServiceInfoFace : public Framework::ZOVIServiceInfoInterface {
  public:
    ZOVResult_22_9 getInfo(const std::string& key, std::string& value) override;
    ZOVResult_22_9 getMajorVersion(std::string& value) override;
    ZOVResult_22_9 getMinorVersion(std::string& value) override;
    ZOVResult_22_9 getBuildNumber(std::string& value) override;
    ZOVResult_22_9 getKernelMajorVersion(std::string& value) override;
    ZOVResult_22_9 getKernelMinorVersion(std::string& value) override;
    ZOVResult_22_9 getBuildDate(std::string& value) override;
    ZOVResult_22_9 getBuildTime(std::string& value) override;
    ZOVResult_22_9 getPlatform(std::string& value) override;
    ZOVResult_22_9 getComponentName(std::string& value) override;

  protected:
    ~ServiceInfoFace() = default;
};

// What every tie shares: root operations, the implementation object, own identifiers.
template <class Derived, class Impl, class... Faces>
class TieCore : public OrvaneCommon, public Faces... {
  public:
    // The implementation object (the target of every forwarded operation).
    Impl* forwardTarget() const noexcept { return impl_; }

    void addReference() override { OrvaneCommon::addReference(); }
    void releaseReference(int32_t mode) override { OrvaneCommon::releaseReference(mode); }
    std::string getServiceName() override { return Derived::kServiceName; }
    int64_t getInstanceID() override { return OrvaneCommon::getInstanceID(); }
    void* getImplementation() override { return static_cast<void*>(impl_); }

  protected:
    TieCore(Framework::ZOVFactoryAccess factoryAccess, bool kernelFlag)
        : OrvaneCommon(std::move(factoryAccess), kernelFlag) {}
    ~TieCore() override { destroyImplementation(); }

    // Builds the implementation object with this tie as its service access.
    template <class... Args>
    void buildImplementation(Args&&... args) {
        impl_ = new Impl(serviceAccess(), std::forward<Args>(args)...);
    }
    void destroyImplementation() noexcept {
        // The implementation goes through its virtual destructor.
        delete std::exchange(impl_, nullptr);
    }

    // The tie's own answer for `id` among the faces it shares with every tie, or null.
    void* sharedInterface(const ZOVUUID& id) {
        if (id == kImplementationIID) return static_cast<void*>(impl_);
        if (chainAnswers<Framework::Scripting::ZOVITypeProviderInterface>(id)) {
            return static_cast<Framework::Scripting::ZOVITypeProviderInterface*>(this);
        }
        if (chainAnswers<Framework::ZOVIServiceInfoInterface>(id)) {
            return static_cast<Framework::ZOVIServiceInfoInterface*>(this);
        }
        return nullptr;
    }
    int32_t kernelInterface(const ZOVUUID& id, void** out) {
        return Framework::ZOVServiceAccess_22_9::getInterface(id, out);
    }

  private:
    Impl* impl_ = nullptr;
};

// An object tie: the implementation's object-model base is asked first, the aggregation
// base last.
template <class Derived, class Impl, class ClassInterface, class ClassFace>
class ObjectTie : public TieCore<Derived, Impl, Framework::ZOVServiceAggregates_22_9,
                                 TypeProviderFace, ClassFace, ServiceInfoFace> {
    using Core = TieCore<Derived, Impl, Framework::ZOVServiceAggregates_22_9, TypeProviderFace,
                         ClassFace, ServiceInfoFace>;

  public:
    // Built by the creators: (factory access, manager, persistent object, option).
    template <class... Args>
    explicit ObjectTie(Framework::ZOVFactoryAccess factoryAccess, Args&&... args)
        : Core(std::move(factoryAccess), false) {
        this->buildImplementation(std::forward<Args>(args)...);
    }
    ~ObjectTie() override { this->destroyImplementation(); }

    int32_t getInterface(const ZOVUUID& id, void** out) override {
        if (out == nullptr) return kInterfaceNotImplemented;
        if (Impl* impl = this->forwardTarget()) {
            if (impl->ZOV::QOB::QOBObject::getInterface(id, out) == kInterfaceFound) {
                return kInterfaceFound;
            }
        }
        void* own = this->sharedInterface(id);
        if (own == nullptr && chainAnswers<ClassInterface>(id)) {
            own = static_cast<ClassInterface*>(this);
        }
        if (own != nullptr) {
            *out = own;
            return kInterfaceFound;
        }
        if (this->kernelInterface(id, out) == kInterfaceFound) return kInterfaceFound;
        const ZOVIService self = this->getZOVIService();
        return Framework::ZOVServiceAggregates_22_9::getInterface(id, out, self);
    }

    void setAggregationContext(icu::UnicodeString context) override {
        Framework::ZOVServiceAggregates_22_9::setAggregationContext(context);
    }
    ZOVResult_22_9 getAggregatedInterface(const ZOVUUID& id, const icu::UnicodeString& text,
                                          ZOVIService& outService, int32_t& outType,
                                          ZOVUUIDSequence& outIds) override {
        return this->forwardTarget()->ZOV::QOB::QOBObject::getAggregatedInterface(
            id, text, outService, outType, outIds);
    }
    void reportAggregationError(const ZOVResult_22_9& result) override {
        this->forwardTarget()->ZOV::QOB::QOBObject::reportAggregationError(result);
    }
};

// A manager or query tie: one class face, no aggregation base, the implementation is not
// asked for interfaces.
template <class Derived, class Impl, class ClassInterface, class ClassFace>
class PlainTie : public TieCore<Derived, Impl, TypeProviderFace, ClassFace, ServiceInfoFace> {
    using Core = TieCore<Derived, Impl, TypeProviderFace, ClassFace, ServiceInfoFace>;

  public:
    // Built by the creators: (factory access, the implementation's own arguments).
    template <class... Args>
    explicit PlainTie(Framework::ZOVFactoryAccess factoryAccess, Args&&... args)
        : Core(std::move(factoryAccess), false) {
        this->buildImplementation(std::forward<Args>(args)...);
    }
    ~PlainTie() override { this->destroyImplementation(); }

    int32_t getInterface(const ZOVUUID& id, void** out) override {
        if (out == nullptr) return kInterfaceNotImplemented;
        void* own = this->sharedInterface(id);
        if (own == nullptr && chainAnswers<ClassInterface>(id)) {
            own = static_cast<ClassInterface*>(this);
        }
        if (own != nullptr) {
            *out = own;
            return kInterfaceFound;
        }
        return this->kernelInterface(id, out);
    }
};

// The service tie: two service faces, the kernel base built with the flag true, and the
// tie tracked by the kernel once its service object exists.
template <class Derived, class Impl, class ServiceInterface, class ServiceFace,
          class CleanupInterface, class CleanupFace>
class ServiceTie
    : public TieCore<Derived, Impl, TypeProviderFace, ServiceFace, CleanupFace, ServiceInfoFace> {
    using Core =
        TieCore<Derived, Impl, TypeProviderFace, ServiceFace, CleanupFace, ServiceInfoFace>;

  public:
    explicit ServiceTie(Framework::ZOVFactoryAccess factoryAccess)
        : Core(std::move(factoryAccess), true) {
        this->buildImplementation();
        (void)this->trackObject();
    }
    ~ServiceTie() override { this->destroyImplementation(); }

    int32_t getInterface(const ZOVUUID& id, void** out) override {
        if (out == nullptr) return kInterfaceNotImplemented;
        void* own = this->sharedInterface(id);
        if (own == nullptr && chainAnswers<ServiceInterface>(id)) {
            own = static_cast<ServiceInterface*>(this);
        }
        if (own == nullptr && chainAnswers<CleanupInterface>(id)) {
            own = static_cast<CleanupInterface*>(this);
        }
        if (own != nullptr) {
            *out = own;
            return kInterfaceFound;
        }
        return this->kernelInterface(id, out);
    }
};

}  // namespace ZOV::QOB::generated

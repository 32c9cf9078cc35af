// Ties of the object model's own object types (the model's root, generic containers) and
// of test classes: a tie carries the object (or manager) interfaces and hands every
// operation to its implementation object, which lives inside it.
//
// SimpleObjectTie<Impl, Face, Own> carries Face (IQOBExtendedCoreObjectInterface by
// default, or an interface of the object chain with operations of its own from 131 on)
// with its chain and forwards operations 5 to 130 to the same-named operations of Impl (a
// class over QOBDynamicObject or QOBExtendedCoreObject). Own<Base, Tie> is a class over
// Base that implements Face's own operations, reaching the implementation object through
// static_cast<Tie*>(this)->forwardTarget(); without own operations it is Base itself
// (NoOwnOperations). Its getInterface asks the
// implementation's object-model base first, then answers the implementation identifier
// (the implementation object), the identifiers of Face's chain (this face), then the kernel
// base and the aggregation base. An Own class may withhold identifiers of Face's chain that
// its object does not serve at the moment (an extension the object may or may not carry)
// with bool offersInterface(const ZOVUUID&). SimpleManagerTie<Impl> carries
// IQOBObjectManagerInterface for a class over QOBObjectManager. Both delete the
// implementation before their bases.
//
// make() builds a tie and returns it holding one reference:
//   ObjectPtr object = SimpleObjectTie<MyObject>::make("Test:MyObject", manager, dpo,
//                                                      ConstructOption::New);
//   ObjectManagerPtr m = SimpleManagerTie<MyManager>::make("Test:MyManager", factory);
// Impl's constructor takes the tie (ZOVIServiceAccess*) first, then make's arguments.
#pragma once

#include <string>
#include <utility>

#include "ZOV/Framework.h"
#include "ZOV/QOB/IQOBExtendedCoreObjectInterface.h"
#include "ZOV/QOB/IQOBObjectManagerInterface.h"
#include "ZOV/QOB/OrvaneInterfaceTable.h"
#include "ZOV/QOB/QOBExtendedCoreObject.h"
#include "ZOV/QOB/QOBObjectManager.h"
#include "ZOV/QOB/generated/IQOBExtendedCoreObjectInterfaceForward.h"
#include "ZOV/QOB/generated/IQOBObjectManagerInterfaceForward.h"

namespace ZOV::QOB::ObjectModel {

template <class Base, class Tie>
using NoOwnOperations = Base;

template <class Impl, class Face = IQOBExtendedCoreObjectInterface,
          template <class, class> class Own = NoOwnOperations>
class SimpleObjectTie final
    : public Framework::ZOVServiceAccess_22_9,
      public Framework::ZOVServiceAggregates_22_9,
      public Own<generated::IQOBExtendedCoreObjectInterfaceForward<Face, SimpleObjectTie<Impl, Face, Own>>,
                 SimpleObjectTie<Impl, Face, Own>> {
public:
    template <class... Args>
    static ObjectPtr make(std::string serviceName, Args&&... args) {
        auto* tie = new SimpleObjectTie(std::move(serviceName));
        ObjectPtr handle(static_cast<IQOBObjectInterface*>(static_cast<Face*>(tie)));
        try {
            tie->impl_ = new Impl(static_cast<Framework::ZOVIServiceAccess*>(tie),
                                  std::forward<Args>(args)...);
        } catch (...) {
            handle.reset();
            tie->completeConstruction();  // no reference left: the tie goes
            throw;
        }
        tie->completeConstruction();
        return handle;
    }

    Impl* forwardTarget() { return impl_; }

    void addReference() override { ZOVServiceAccess_22_9::addReference(); }
    void releaseReference(int32_t mode) override { ZOVServiceAccess_22_9::releaseReference(mode); }
    int32_t getInterface(const ZOVUUID& id, void** out) override {
        if (out == nullptr) return kInterfaceNotImplemented;
        if (impl_ != nullptr && impl_->getInterface(id, out) == kInterfaceFound) return kInterfaceFound;
        if (id == kImplementationIID) {
            *out = impl_;
            return impl_ != nullptr ? kInterfaceFound : kInterfaceNotImplemented;
        }
        if (id != ZOVIServiceInterface::kIID && interfaceChainContains<Face>(id) && offersFace(id)) {
            *out = static_cast<Face*>(this);
            return kInterfaceFound;
        }
        if (ZOVServiceAccess_22_9::getInterface(id, out) == kInterfaceFound) return kInterfaceFound;
        ZOVIService self = getZOVIService();
        return ZOVServiceAggregates_22_9::getInterface(id, out, self);
    }
    std::string getServiceName() override { return serviceName_; }
    int64_t getInstanceID() override { return ZOVServiceAccess_22_9::getInstanceID(); }
    void* getImplementation() override { return impl_; }
    void setAggregationContext(icu::UnicodeString context) override {
        ZOVServiceAggregates_22_9::setAggregationContext(context);
    }

private:
    explicit SimpleObjectTie(std::string serviceName)
        : ZOVServiceAccess_22_9(Framework::ZOVFactoryAccess(), false),
          serviceName_(std::move(serviceName)) {}
    ~SimpleObjectTie() override {
        delete impl_;
        impl_ = nullptr;
    }

    bool offersFace(const ZOVUUID& id) {
        if constexpr (requires(SimpleObjectTie& tie) { tie.offersInterface(id); }) {
            return this->offersInterface(id);
        } else {
            return true;
        }
    }

    std::string serviceName_;
    Impl* impl_ = nullptr;
};

template <class Impl>
class SimpleManagerTie final
    : public Framework::ZOVServiceAccess_22_9,
      public generated::IQOBObjectManagerInterfaceForward<IQOBObjectManagerInterface, SimpleManagerTie<Impl>> {
public:
    template <class... Args>
    static ObjectManagerPtr make(std::string serviceName, Args&&... args) {
        auto* tie = new SimpleManagerTie(std::move(serviceName));
        ObjectManagerPtr handle(static_cast<IQOBObjectManagerInterface*>(tie));
        try {
            tie->impl_ = new Impl(static_cast<Framework::ZOVIServiceAccess*>(tie),
                                  std::forward<Args>(args)...);
        } catch (...) {
            handle.reset();
            tie->completeConstruction();
            throw;
        }
        tie->completeConstruction();
        return handle;
    }

    Impl* forwardTarget() { return impl_; }

    void addReference() override { ZOVServiceAccess_22_9::addReference(); }
    void releaseReference(int32_t mode) override { ZOVServiceAccess_22_9::releaseReference(mode); }
    int32_t getInterface(const ZOVUUID& id, void** out) override {
        if (out == nullptr) return kInterfaceNotImplemented;
        if (id == kImplementationIID) {
            *out = impl_;
            return impl_ != nullptr ? kInterfaceFound : kInterfaceNotImplemented;
        }
        if (id != ZOVIServiceInterface::kIID && interfaceChainContains<IQOBObjectManagerInterface>(id)) {
            *out = static_cast<IQOBObjectManagerInterface*>(this);
            return kInterfaceFound;
        }
        return ZOVServiceAccess_22_9::getInterface(id, out);
    }
    std::string getServiceName() override { return serviceName_; }
    int64_t getInstanceID() override { return ZOVServiceAccess_22_9::getInstanceID(); }
    void* getImplementation() override { return impl_; }

private:
    explicit SimpleManagerTie(std::string serviceName)
        : ZOVServiceAccess_22_9(Framework::ZOVFactoryAccess(), false),
          serviceName_(std::move(serviceName)) {}
    ~SimpleManagerTie() override {
        delete impl_;
        impl_ = nullptr;
    }

    std::string serviceName_;
    Impl* impl_ = nullptr;
};

}  // namespace ZOV::QOB::ObjectModel

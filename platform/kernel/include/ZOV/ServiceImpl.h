// ZOVServiceImpl<Faces...>: a counted service that carries the given interfaces.
//
// getInterface answers every identifier along each face's chain with that face (the
// first face wins for a shared base such as ZOVIServiceInterface). The object is
// created with no reference; the first ZOVSmartPointer that takes it adds one, and the
// last release deletes it.
#pragma once

#include <string>

#include "ZOV/Framework.h"
#include "ZOV/ZOVIService.h"

namespace ZOV {

template <class... Faces>
class ZOVServiceImpl : public Faces... {
public:
    ZOVServiceImpl() : instanceId_(Framework::Diagnostics::nextInstanceId()) {
        Framework::Diagnostics::noteServiceCreated();
    }
    ZOVServiceImpl(const ZOVServiceImpl&) = delete;
    ZOVServiceImpl& operator=(const ZOVServiceImpl&) = delete;

    void addReference() override { ++refs_; }
    void releaseReference(int32_t) override {
        if (refs_ <= 0) {
            Framework::Diagnostics::reportReferenceError(serviceName().c_str(), refs_);
            return;
        }
        if (--refs_ == 0) delete this;
    }
    int32_t getInterface(const ZOVUUID& id, void** out) override {
        if (out == nullptr) return kInterfaceNotImplemented;
        void* found = nullptr;
        ((void)(found == nullptr && interfaceChainContains<Faces>(id) &&
                (found = static_cast<Faces*>(this)) != nullptr),
         ...);
        if (found == nullptr) found = findExtraInterface(id);
        if (found == nullptr) return kInterfaceNotImplemented;
        *out = found;
        return kInterfaceFound;
    }
    std::string getServiceName() override { return serviceName(); }
    int64_t getInstanceID() override { return instanceId_; }

    int32_t referenceCount() const { return refs_; }

protected:
    virtual ~ZOVServiceImpl() { Framework::Diagnostics::noteServiceDestroyed(); }
    virtual std::string serviceName() const { return "ZOV.ServiceImpl"; }
    // Hook for services that answer identifiers beyond their faces' chains.
    virtual void* findExtraInterface(const ZOVUUID&) { return nullptr; }

private:
    int32_t refs_ = 0;
    int64_t instanceId_;
};

// Creates a service object and returns it holding one reference.
template <class T, class... Args>
ZOVSmartPointer<T> makeService(Args&&... args) {
    return ZOVSmartPointer<T>(new T(std::forward<Args>(args)...));
}

}  // namespace ZOV

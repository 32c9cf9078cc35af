// A minimal component for exercising the host: one factory, one service, one exception
// type registered while the library is loaded.
#include <string>

#include "ZOV/ComponentEntry.h"
#include "ZOV/ServiceImpl.h"
#include "ZOV/ZOVException.h"

// The kernel's entry-point signatures carry C++ types under C linkage (both sides are C++).
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif

namespace {

class ToyException : public ZOV::ZOVUserException_22 {
    ZOV_EXCEPTION_TYPE(ToyException, "Toy.ToyException")
public:
    using ZOV::ZOVUserException_22::ZOVUserException_22;
};

ZOV::ZOVException_22* createToyException() { return new ToyException(); }

// Registers the exception creator at load and removes it at unload.
struct Registration {
    Registration() { ZOV::registerCreator(ToyException::kTypeText, createToyException); }
    ~Registration() { ZOV::unregisterCreator(ToyException::kTypeText); }
} g_registration;

class ToyService final : public ZOV::ZOVServiceImpl<ZOV::ZOVIServiceInterface> {
protected:
    std::string serviceName() const override { return "Toy:ToyService"; }
};

class ToyFactory final : public ZOV::Framework::ZOVFactory_22_9 {
public:
    explicit ToyFactory(const ZOV::ZOVPublisherPointer& publisher)
        : ZOVFactory_22_9(publisher, "Toy", true, "1", "0", "0;") {}
    std::string getServiceName() override { return "Toy:ToyFactory"; }
    ZOV::ZOVIService createServiceObject(const ZOV::Framework::ZOVFactoryAccess&) override {
        return ZOV::ZOVIService(new ToyService());
    }
    std::string getProperty(const std::string& key) override {
        return key == "MajorVersion" ? "1" : "";
    }
};

}  // namespace

ZOV_COMPONENT_ENTRY int32_t ZOV_Comp_Init(ZOV::ZOVPublisherPointer& publisher) {
    try {
        new ToyFactory(publisher);
        return 0;
    } catch (...) {
        return 1;
    }
}

ZOV_COMPONENT_ENTRY std::string ZOV_Comp_Info(std::string key) {
    return key == "Name" ? "Toy" : "";
}

ZOV_COMPONENT_ENTRY void ZOV_Get_ServiceVersionTable(ZOV::ZOVServiceVersionTable& table) {
    table.clear();
}

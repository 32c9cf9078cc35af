// A client of the component: the host loads it, the object model's factory is published as
// "ZOV.QOB.QOBCore", a model is created, the service starts and registers its managers.
// Tests reach everything through the service, the manager interfaces and the object
// interfaces, as the framework's other components do.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "ZOV/Framework.h"
#include "ZOV/Host/ComponentHost.h"
#include "ZOV/PersistenceFW/CAEData/IDynamicPersistentObjectInterface.h"
#include "ZOV/PersistenceFW/CAEData/IModelInterface.h"
#include "ZOV/QOB/IQOBDynamicObjectInterface.h"
#include "ZOV/QOB/IQOBObjectFactoryInterface.h"
#include "ZOV/QOB/IQOBObjectServiceInterface.h"
#include "ZOV/QOB/ObjectModel.h"
#include "ZOV/QOB/OrvaneInterfaceTable.h"
#include "ZOV/QOB/QOBException.h"
#include "ZOV/QOB/Testing.h"
#include "ZOV/StringUtility.h"
#include "ZOV/ZOVAny.h"

namespace OrvaneClient {

using namespace ZOV;
using PersistenceFW::CAEData::DynamicPersistentObjectPtr;
using PersistenceFW::CAEData::PersistentObjectPtr;

class PropertyComponent : public ::testing::Test {
  protected:
    // The component library the fixture loads.
    virtual const char* componentPath() const { return ORVANE_COMPONENT; }

    void SetUp() override {
        QOB::Testing::reset();
        host_.load(componentPath());
        ASSERT_EQ(host_.init(), 0);
        factory_ = QOB::ObjectModel::createObjectFactory();
        QOB::ObjectModel::publishObjectFactory(host_.registry(), factory_);
        root_ = QOB::ObjectModel::createModel(u"Model", factory_);
        service_ = host_.createService();
        objectService_ = interface_cast<QOB::IQOBObjectServiceInterface>(service_);
    }
    void TearDown() override {
        objectService_ = nullptr;
        service_ = nullptr;
        root_ = nullptr;
        factory_ = nullptr;
        QOB::Testing::reset();
    }

    ZOVIService root() const { return ZOVIService(root_); }

    // The manager of a type, through its manager interface M.
    // (Never empty: a type without a manager throws std::logic_error.)
    template <class M = QOB::IQOBObjectManagerInterface>
    ZOVSmartPointer<M> manager(const char16_t* typeName) {
        return present(interface_cast<M>(objectService_->getManager(icu::UnicodeString(typeName))));
    }
    // A new object of a type under the model's root (or `parent`), through its object
    // interface I.
    template <class I>
    ZOVSmartPointer<I> create(const char16_t* typeName, const char16_t* name,
                              const ZOVIService& parent = ZOVIService()) {
        return present(interface_cast<I>(
            manager(typeName)->createObject(icu::UnicodeString(name), parent ? parent : root())));
    }
    // `p`, which must not be empty (std::logic_error otherwise).
    template <class P>
    static P present(P p) {
        if (!p) throw std::logic_error("an interface pointer the test needs is empty");
        return p;
    }

    // The live objects of the model (the root among them).
    std::size_t modelObjectCount() {
        const auto model =
            interface_cast<PersistenceFW::CAEData::IModelInterface>(root_->getCoreObject());
        return model->getObjects(icu::UnicodeString()).size();
    }

    Host::ComponentHost host_;
    QOB::ObjectFactoryPtr factory_;
    DynamicPersistentObjectPtr root_;
    ZOVIService service_;
    ZOVSmartPointer<QOB::IQOBObjectServiceInterface> objectService_;
};

// The persistent object of an object (its dynamic persistent object).
template <class I>
DynamicPersistentObjectPtr persistentOf(const ZOVSmartPointer<I>& object) {
    return interface_cast<PersistenceFW::CAEData::IDynamicPersistentObjectInterface>(
        interface_cast<QOB::IQOBDynamicObjectInterface>(object)->getDynObject());
}

// The implementation object behind a tie (its implementation identifier).
template <class I>
void* implementationOf(const ZOVSmartPointer<I>& object) {
    void* out = nullptr;
    return object->getInterface(QOB::kImplementationIID, &out) == kInterfaceFound ? out : nullptr;
}

// Bits 0 to 63 of an object's attribute-set mask, as the object model keeps them.
template <class I>
uint64_t setFlagsOf(const ZOVSmartPointer<I>& object) {
    ZOVAny_22_9 flags;
    const ZOVResult_22_9 result =
        interface_cast<QOB::IQOBDynamicObjectInterface>(object)->getAttribute(u"AttributeSetFlags1",
                                                                              flags);
    EXPECT_TRUE(result.isOk()) << toUtf8(result.toString(1, 1));
    const uint64_t* bits = flags.get<uint64_t>();
    return bits != nullptr ? *bits : ~uint64_t{0};
}

inline std::string textOf(const icu::UnicodeString& text) {
    return toUtf8(text);
}

inline std::vector<std::string> paramsOf(const ZOVResult_22_9& result) {
    std::vector<std::string> out;
    for (const icu::UnicodeString& p : result.getParams()) out.push_back(toUtf8(p));
    return out;
}

}  // namespace OrvaneClient

// Test classes over the object-model bases, built the way the component builds its
// property classes: an object class, a manager following the create/open/wrap steps of
// the property managers, each living in a tie; and a fixture with a model and a factory.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZOV/PersistenceFW/CAEData/IDynamicPersistentObjectInterface.h"
#include "ZOV/PersistenceFW/CAEData/TypeSchema.h"
#include "ZOV/QOB/IQOBProxyCacheInterface.h"
#include "ZOV/QOB/ObjectModel.h"
#include "ZOV/QOB/OrvaneInterfaceTable.h"
#include "ZOV/QOB/QOBException.h"
#include "ZOV/QOB/QOBExtendedCoreObject.h"
#include "ZOV/QOB/QOBObjectManager.h"
#include "ZOV/QOB/SimpleTies.h"
#include "ZOV/QOB/Testing.h"
#include "ZOV/StringUtility.h"

namespace qobtest {

using namespace ZOV;
using namespace ZOV::QOB;
using PersistenceFW::CAEData::DynamicPersistentObjectPtr;
using PersistenceFW::CAEData::IDynamicPersistentObjectInterface;
using PersistenceFW::CAEData::IPersistentObjectInterface;
using PersistenceFW::CAEData::PersistentObjectPtr;

// Counts of the test objects and of the calls their own operations received.
struct Counters {
    int built = 0;
    int destroyed = 0;
    int cleanupsBeforeOrphan = 0;
    int cleanupsAfterRestore = 0;
    std::vector<std::string> updates;  // "id restore" of each updateReference
    std::vector<std::string> upgrades;
};
inline Counters g_counters;

// A property class over the extended core object, with its own versions of the four
// operations the model calls through the object interface.
class TestObject : public QOBExtendedCoreObject {
public:
    TestObject(Framework::ZOVIServiceAccess* access, const ObjectManagerPtr& manager,
               const DynamicPersistentObjectPtr& object, ConstructOption option)
        : QOBExtendedCoreObject(access, manager, object, option, true) {
        ++g_counters.built;
    }
    ~TestObject() override { ++g_counters.destroyed; }

    void updateReference(const PersistentObjectPtr& referenced, uint64_t id, bool restore) {
        g_counters.updates.push_back(std::to_string(id) + (restore ? " restore" : " drop"));
        QOBObject::updateReference(referenced, id, restore);
    }
    void cleanupBeforeOrphan() { ++g_counters.cleanupsBeforeOrphan; }
    void cleanupAfterRestore() { ++g_counters.cleanupsAfterRestore; }
    ZOVResult_22_9 objectUpgrade(const std::string& versionIndex, uint32_t localVersion,
                                 const PersistentObjectPtr&, IQOBObjectSequence&) {
        g_counters.upgrades.push_back(versionIndex + " " + std::to_string(localVersion));
        if (getDebug(0) != 0) std::printf("TestObject::objectUpgrade %s\n", versionIndex.c_str());
        return ZOVResult_22_9();
    }
};

// A shape-like class over the dynamic object (objects made with createDPO).
class TestShape : public QOBDynamicObject {
public:
    TestShape(Framework::ZOVIServiceAccess* access, const ObjectManagerPtr& manager,
              const DynamicPersistentObjectPtr& object, ConstructOption option)
        : QOBDynamicObject(access, manager, object, option, true, false) {
        ++g_counters.built;
    }
    ~TestShape() override { ++g_counters.destroyed; }
};

// A manager following the steps of the property managers: create (persistent object,
// creator, cache), open (openDPO, quickwrapDPO, else build and cache), wrap (wrap helper,
// else build and cache).
template <class Object>
class TestManager final : public QOBObjectManager {
public:
    TestManager(Framework::ZOVIServiceAccess* access, const ObjectFactoryPtr& factory,
                icu::UnicodeString typeName, icu::UnicodeString parentTypes, bool extendedCore)
        : QOBObjectManager(access, factory),
          typeName_(std::move(typeName)),
          parentTypes_(std::move(parentTypes)),
          extendedCore_(extendedCore) {}

    icu::UnicodeString getTypeName() override { return typeName_; }
    icu::UnicodeString getManagerInterfaceName() override { return u"Test.IManager"; }
    icu::UnicodeString getObjectInterfaceName() override { return u"Test.IObject"; }

    ObjectPtr createObject(const icu::UnicodeString& name, const ZOVIService& parent) override {
        const auto group = NameManager::QOB_TYPEGROUP_SECTION;
        DynamicPersistentObjectPtr object =
            extendedCore_ ? createExtendedCore(name, parent, group, true, parentTypes_, icu::UnicodeString())
                          : createDPO(name, parent, group, true, parentTypes_, icu::UnicodeString());
        return cache(build(object, ConstructOption::New));
    }
    ObjectPtr openObject(const icu::UnicodeString& name, const ZOVIService& parent) override {
        DynamicPersistentObjectPtr object = openDPO(name, parent, icu::UnicodeString());
        ObjectPtr cached;
        quickwrapDPO(object, cached);
        if (cached) return cached;
        return cache(build(object, ConstructOption::Open));
    }
    ObjectPtr wrapObject(const ZOVIService& service) override {
        ObjectPtr cached;
        DynamicPersistentObjectPtr object = extendedCore_ ? wrapExtendedCore(service, cached, icu::UnicodeString())
                                                          : wrapDPO(service, cached, icu::UnicodeString());
        if (cached) return cached;
        return cache(build(object, ConstructOption::Wrap));
    }

    // Builds an object without putting it into the cache.
    ObjectPtr build(const DynamicPersistentObjectPtr& object, ConstructOption option) {
        auto self = interface_cast<IQOBObjectManagerInterface>(getServiceAccess()->getZOVIService());
        return ObjectModel::SimpleObjectTie<Object>::make("Test:Object", self, object, option);
    }
    ObjectPtr cache(const ObjectPtr& object) {
        auto proxyCache = interface_cast<IQOBProxyCacheInterface>(getObjectFactory());
        if (proxyCache) proxyCache->addToProxyCache(object);
        return object;
    }

private:
    icu::UnicodeString typeName_;
    icu::UnicodeString parentTypes_;
    bool extendedCore_;
};

// The implementation object behind an object interface.
template <class T = QOBObject>
T* implementationOf(const ObjectPtr& object) {
    void* out = nullptr;
    if (!object || object->getInterface(kImplementationIID, &out) != kInterfaceFound) return nullptr;
    return static_cast<T*>(out);
}

// A model, a factory and a manager for a test type.
class ModelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Testing::reset();
        g_counters = Counters();
        factory_ = ObjectModel::createObjectFactory();
        root_ = ObjectModel::createModel(u"Model", factory_);
    }
    void TearDown() override { Testing::reset(); }

    template <class Object = TestObject>
    ObjectManagerPtr addManager(const icu::UnicodeString& typeName,
                                const icu::UnicodeString& parentTypes = u"Simulation.Model",
                                bool extendedCore = true) {
        ObjectManagerPtr m = ObjectModel::SimpleManagerTie<TestManager<Object>>::make(
            "Test:Manager", factory_, typeName, parentTypes, extendedCore);
        EXPECT_TRUE(factory_->registerManager(typeName, m).isOk());
        managers_.push_back(m);
        return m;
    }

    ObjectFactoryPtr factory_;
    DynamicPersistentObjectPtr root_;
    std::vector<ObjectManagerPtr> managers_;
};

inline std::string utf8(const icu::UnicodeString& text) { return toUtf8(text); }

}  // namespace qobtest

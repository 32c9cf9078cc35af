// Managers over QOBObjectManager, the object factory and its proxy cache, the service base:
// creation records, parents and containers, cached and rebuilt objects, the two faults
// (empty object factory, open of an absent name), weak manager registration.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "ZOV/PersistenceFW/CAEData/IGenericContainerInterface.h"
#include "ZOV/PersistenceFW/CAEData/IModelInterface.h"
#include "ZOV/QOB/IQOBAssociationInterface.h"
#include "ZOV/QOB/IQOBDiscreteRegionInterface.h"
#include "ZOV/QOB/IQOBFacePairsCollectionInterface.h"
#include "ZOV/QOB/IQOBMeshBodyInterface.h"
#include "ZOV/QOB/IQOBPartInterface.h"
#include "ZOV/QOB/IQOBObjectServiceInterface.h"
#include "ZOV/QOB/QOBObjectService.h"
#include "ZOV/QOB/generated/IQOBObjectServiceInterfaceForward.h"

namespace qobtest {
namespace {

using PersistenceFW::CAEData::DynamicPersistentObjectSequence;
using PersistenceFW::CAEData::IGenericContainerInterface;

// Gives each test a model with one manager, for Property::BarSection. The factory and the model
// root come from ModelFixture, so its SetUp has to run before a manager is added.
class ManagerTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        sections_ = addManager(u"Property::BarSection");
    }
    // Reaches the implementation behind the manager handle, for the methods that the manager
    // interface does not offer. The pointer comes back untyped, so the cast holds only while
    // sections_ is a TestManager over TestObject. The reference is good for as long as sections_
    // keeps the manager alive.
    TestManager<TestObject>& managerImpl() {
        void* out = nullptr;
        sections_->getInterface(kImplementationIID, &out);
        return *static_cast<TestManager<TestObject>*>(out);
    }
    ObjectPtr create(const char16_t* name) { return sections_->createObject(name, ZOVIService(root_)); }

    ObjectManagerPtr sections_;
};

// Compares the two ways a manager can create: with an extended core, as sections_ does, and as a
// plain persistent object, as the shapes manager does. The creation record tells them apart.
TEST_F(ManagerTest, CreateRecordsStyleGroupFlagAndParentTypesAndOpensByName) {
    ObjectPtr bar = create(u"S1");
    const auto record = ObjectModel::creationRecordOf(ZOVIService(bar));
    // The record is optional; stopping here keeps the dereferences below from reading an empty
    // one.
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->style, "ExtendedCore");
    EXPECT_EQ(record->typeGroup, 23);
    EXPECT_TRUE(record->flag);
    EXPECT_EQ(record->parentTypes, u"Simulation.Model");
    EXPECT_TRUE(record->text.isEmpty());
    EXPECT_EQ(bar->getName(), u"S1");
    EXPECT_EQ(bar->getTypeName(), u"Property::BarSection");
    EXPECT_TRUE(bar->isCoreObject());
    EXPECT_TRUE(bar->getCoreObject());

    // The false at the end selects plain persistent objects: the style becomes "DPO" and
    // isCoreObject answers false. The parent types are one comma-separated string.
    ObjectManagerPtr shapes = addManager<TestShape>(u"Property::BeamShapeStandard",
                                                    u"Simulation.GenericContainer,Simulation.Model", false);
    ObjectPtr shape = shapes->createObject(u"Shape", ZOVIService(root_));
    EXPECT_EQ(ObjectModel::creationRecordOf(ZOVIService(shape))->style, "DPO");
    EXPECT_FALSE(shape->isCoreObject());
    // A dynamic object without a core answers its own persistent object as core.
    EXPECT_TRUE(shape->compareGUID(ZOVIService(shape->getCoreObject())));

    // bar is still held, so the open has to find the object already built. Equal implementations
    // show that there is one object and not two over the same data.
    ObjectPtr opened = sections_->openObject(u"S1", ZOVIService(root_));
    EXPECT_EQ(implementationOf(opened), implementationOf(bar));
}

// Follows a container through its life as a parent: a child of a type it may not have, children
// that become members, queries over them, and removal.
TEST_F(ManagerTest, ParentTypesAreCheckedAndContainersGainTheirChildren) {
    ObjectPtr container = factory_->createObjectByTypeName(u"Simulation.GenericContainer", u"Shapes",
                                                           ZOVIService(root_));
    ASSERT_TRUE(container);
    // The section manager admits Simulation.Model alone as parent. The refusal has its own code,
    // and its text names the type of the parent that was turned down.
    try {
        sections_->createObject(u"S", ZOVIService(container));
        ADD_FAILURE() << "a section was created under a container";
    } catch (const QOBException& e) {
        EXPECT_EQ(e.getCode(), ResultCode::kParentRefused);
        EXPECT_NE(e.getText().find("Simulation.GenericContainer"), std::string::npos) << e.getText();
    }
    // This manager lists both parent types, so the same one can make A and B under the container
    // and C under the root.
    ObjectManagerPtr shapes = addManager<TestShape>(u"Property::BeamShapeStandard",
                                                    u"Simulation.GenericContainer,Simulation.Model", false);
    ObjectPtr s1 = shapes->createObject(u"A", ZOVIService(container));
    ObjectPtr s2 = shapes->createObject(u"B", ZOVIService(container));
    shapes->createObject(u"C", ZOVIService(root_));  // not a member

    auto members = interface_cast<IGenericContainerInterface>(container->getCoreObject());
    DynamicPersistentObjectSequence listed;
    // With no type, name or attribute given, nothing is filtered out: A and B come back in the
    // order of their creation, and C, a child of the root, does not.
    ASSERT_TRUE(members->getMembers(u"", u"", {}, {}, listed).isOk());
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_TRUE(s1->compareGUID(ZOVIService(listed[0])));
    EXPECT_TRUE(s2->compareGUID(ZOVIService(listed[1])));
    EXPECT_EQ(container->getContainedObjects().size(), 2u);
    EXPECT_TRUE(s1->getParent()->compareGUID(ZOVIService(container)));

    // Queries by type, by name and by attribute value.
    implementationOf(s2)->setInt32Attribute(u"ShapeType", 4);
    // listed held two entries and now holds one: a query replaces the contents of its output and
    // does not add to them.
    ASSERT_TRUE(members->getMembers(u"", u"B", {}, {}, listed).isOk());
    ASSERT_EQ(listed.size(), 1u);
    // Attribute names and values are two lists matched by position. ShapeType was set to 4 on s2
    // alone, so s1 drops out.
    ASSERT_TRUE(members->getMembers(u"", u"", {u"ShapeType"}, {ZOVAny_22_9(int32_t{4})}, listed).isOk());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_TRUE(s2->compareGUID(ZOVIService(listed[0])));
    // A query that matches nothing succeeds with an emptied listing; it is not an error.
    ASSERT_TRUE(members->getMembers(u"Property::BarSection", u"", {}, {}, listed).isOk());
    EXPECT_TRUE(listed.empty());
    // One attribute name without a value for it is refused, as the two lists must pair up.
    EXPECT_EQ(members->getMembers(u"", u"", {u"ShapeType"}, {}, listed).getCode(), ResultCode::kBadArgument);
    // Fills listed again, since the query for bar sections emptied it and the removal below reads
    // its first entry.
    ASSERT_TRUE(members->getMembers(u"", u"", {}, {}, listed).isOk());

    // listed keeps its handle after the removal, so the same object can be passed a second time.
    // That second call reports kNotAMember and does not pass silently.
    ASSERT_TRUE(members->removeMember(listed[0]).isOk());
    EXPECT_EQ(members->removeMember(listed[0]).getCode(), ResultCode::kNotAMember);
    ASSERT_TRUE(members->getMembers(u"", u"", {}, {}, listed).isOk());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_TRUE(s2->compareGUID(ZOVIService(listed[0])));

    // A shape container: its core is a generic container, so shapes under it are members.
    ObjectManagerPtr holders = addManager(u"Property::BeamShapeContainer", u"");
    ObjectPtr holder = holders->createObject(u"Holder", ZOVIService(root_));
    ObjectPtr inHolder = shapes->createObject(u"D", ZOVIService(holder));
    // D was created with the holder as its parent and nothing else was done, so creation itself
    // made it a member.
    EXPECT_EQ(interface_cast<IGenericContainerInterface>(holder->getCoreObject())->getMemberCount(), 1u);
    EXPECT_EQ(holder->getContainedObjects().size(), 1u);
}

// Runs the same two lookups before and after the object enters the proxy cache. Both answer from
// the cache and build nothing, so an empty out object means a miss and not a failure.
TEST_F(ManagerTest, QuickwrapSetsItsOutObjectOnlyAfterTheObjectIsCached) {
    DynamicPersistentObjectPtr dpo = managerImpl().createExtendedCore(
        u"S", ZOVIService(root_), NameManager::QOB_TYPEGROUP_SECTION, true, u"Simulation.Model", u"");
    // build makes the object but does not put it in the cache, which is why the two lookups that
    // follow find nothing although built is alive.
    ObjectPtr built = managerImpl().build(dpo, ConstructOption::New);
    ObjectPtr out;
    // The persistent object is handed back on a miss too, so the return value does not tell a hit
    // from a miss; the out object does.
    EXPECT_EQ(managerImpl().quickwrapDPO(dpo, out), dpo);
    EXPECT_FALSE(out);
    managerImpl().wrapExtendedCore(ZOVIService(dpo), out, u"");
    EXPECT_FALSE(out);

    auto cache = interface_cast<IQOBProxyCacheInterface>(factory_);
    // The test adds the object itself; from here on the same persistent object leads to built.
    ASSERT_TRUE(cache->addToProxyCache(built).isOk());
    managerImpl().quickwrapDPO(dpo, out);
    EXPECT_EQ(out, built);
    ObjectPtr wrapped;
    managerImpl().wrapExtendedCore(ZOVIService(dpo), wrapped, u"");
    EXPECT_EQ(wrapped, built);
    // The one recorded call is the test's own, so neither build nor the lookups added anything to
    // the cache.
    EXPECT_EQ(Testing::countCalls("addToProxyCache"), 1u);
    // One hit each for quickwrapDPO and wrapExtendedCore; more are allowed, as a lookup may ask
    // the cache again.
    EXPECT_GE(Testing::countCalls("proxyCacheHit"), 2u);
}

// The cache finds living objects but does not keep them alive. The counters of built and destroyed
// objects show which calls reuse an object and which make a new one.
TEST_F(ManagerTest, AfterTheLastReleaseOpenAndWrapBuildANewObject) {
    ObjectPtr first = create(u"S");
    // Held instead of a second handle on the object: the persistent object has to outlive the
    // release below, while the object over it must go.
    DynamicPersistentObjectPtr dpo = implementationOf(first)->getPersistentObject();
    auto cache = interface_cast<IQOBProxyCacheInterface>(factory_);
    EXPECT_EQ(cache->getProxyCacheSize(), 1u);
    EXPECT_EQ(sections_->wrapObject(ZOVIService(dpo)), first);
    EXPECT_EQ(factory_->wrapObject(ZOVIService(dpo)), first);
    // Still 1 after the wraps by the manager and by the factory: both were answered with first.
    EXPECT_EQ(g_counters.built, 1);

    // This was the last handle, so the object is destroyed at once and its cache entry goes with
    // it.
    first.reset();
    EXPECT_EQ(g_counters.destroyed, 1);
    EXPECT_EQ(cache->getProxyCacheSize(), 0u);
    EXPECT_FALSE(cache->findInProxyCache(ZOVIService(dpo)));

    ObjectPtr opened = sections_->openObject(u"S", ZOVIService(root_));
    // The persistent object is still in the model, so the open succeeds, but with a second object
    // built over it.
    EXPECT_EQ(g_counters.built, 2);
    EXPECT_EQ(sections_->wrapObject(ZOVIService(dpo)), opened);  // cached again
    opened.reset();
    ObjectPtr wrapped = sections_->wrapObject(ZOVIService(dpo));
    // Releasing opened emptied the cache again, so this wrap builds the third object. The two
    // destroyed are first and opened.
    EXPECT_EQ(g_counters.built, 3);
    EXPECT_EQ(g_counters.destroyed, 2);
    // An object built by a wrap can tell so, through its construct option.
    EXPECT_EQ(implementationOf(wrapped)->getConstructOption(), ConstructOption::Wrap);
    // The objects came and went, but the identity is that of the persistent object, which stayed
    // the same throughout.
    EXPECT_TRUE(wrapped->compareGUID(ZOVIService(dpo)));
}

// A manager can be made without an object factory. The fault shows when it is used, and create,
// open and wrap must each report it in the same way.
TEST_F(ManagerTest, AManagerWithAnEmptyObjectFactoryRefusesCreateOpenAndWrapClearly) {
    // The object from create lives to the end of this statement; its persistent object stays in
    // the model, so the open and the wrap below have a real target.
    DynamicPersistentObjectPtr existing = implementationOf(create(u"S"))->getPersistentObject();
    ObjectManagerPtr orphan = ObjectModel::SimpleManagerTie<TestManager<TestObject>>::make(
        "Test:Manager", ObjectFactoryPtr(), u"Property::BarSection", u"Simulation.Model", true);
    const std::function<void()> calls[] = {
        [&] { orphan->createObject(u"New", ZOVIService(root_)); },
        [&] { orphan->openObject(u"S", ZOVIService(root_)); },
        [&] { orphan->wrapObject(ZOVIService(existing)); },
    };
    // Taken after S was built, so that the comparison at the end counts the three calls alone.
    const int builtBefore = g_counters.built;
    for (const auto& call : calls) {
        // The clause for QOBException comes first so that an exception of that type fails the
        // test, even if it could also be caught as a ZOVUserException_22.
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (const QOBException&) {
            ADD_FAILURE() << "a user error was expected";
        } catch (const ZOVUserException_22& e) {
            EXPECT_EQ(e.getCode(), ResultCode::kNoObjectFactory);
            EXPECT_NE(e.getText().find("ZOV.QOB.QOBCore"), std::string::npos) << e.getText();
            EXPECT_NE(e.getText().find("Property::BarSection"), std::string::npos) << e.getText();
        }
    }
    // All three calls stopped before an object was built.
    EXPECT_EQ(g_counters.built, builtBefore);
    // The one object is S from the top of the test; the refused create left no "New" behind in the
    // model.
    EXPECT_EQ(interface_cast<PersistenceFW::CAEData::IModelInterface>(root_->getCoreObject())
                  ->getObjects(u"Property::BarSection")
                  .size(),
              1u);  // nothing was created
}

TEST_F(ManagerTest, OpenOfANameThatDoesNotExistFailsAndBuildsNothing) {
    // Gives the model an object of the right type, so that the open fails for the name and not
    // because there are no sections at all.
    create(u"S");
    try {
        sections_->openObject(u"Missing", ZOVIService(root_));
        ADD_FAILURE() << "no exception";
    } catch (const QOBException& e) {
        EXPECT_EQ(e.getCode(), ResultCode::kObjectNotFound);
        EXPECT_NE(e.getText().find("Missing"), std::string::npos) << e.getText();
    }
    // The one object built is S itself.
    EXPECT_EQ(g_counters.built, 1);
}

// Goes through three inputs that cannot be wrapped, each with a code of its own, and ends with the
// empty handle, which is no error.
TEST_F(ManagerTest, WrapRefusesAnotherTypeAndAnythingThatIsNoPersistentObject) {
    ObjectManagerPtr behaviors = addManager(u"Property::BarBehavior");
    ObjectPtr behavior = behaviors->createObject(u"B", ZOVIService(root_));
    try {
        // The behavior is a sound object of the model, but of a type other than the one sections_
        // manages.
        sections_->wrapObject(ZOVIService(behavior));
        ADD_FAILURE();
    } catch (const QOBException& e) {
        EXPECT_EQ(e.getCode(), ResultCode::kWrongObjectType);
    }
    try {
        // The factory is a service like the objects are, but has no persistent object behind it.
        factory_->wrapObject(ZOVIService(factory_));
        ADD_FAILURE();
    } catch (const QOBException& e) {
        EXPECT_EQ(e.getCode(), ResultCode::kNotAPersistentObject);
    }
    // Created directly in the model, so it is a real persistent object, but of a type for which no
    // manager is registered. The text has to name that type.
    DynamicPersistentObjectPtr unmanaged =
        ObjectModel::createPersistentObject(u"Property::ShellSection", u"Shell", ZOVIService(root_));
    try {
        factory_->wrapObject(ZOVIService(unmanaged));
        ADD_FAILURE();
    } catch (const QOBException& e) {
        EXPECT_EQ(e.getCode(), ResultCode::kNoManagerForType);
        EXPECT_NE(e.getText().find("Property::ShellSection"), std::string::npos);
    }
    // An empty handle wraps to an empty object, without an exception.
    EXPECT_FALSE(factory_->wrapObject(ZOVIService()));
}

// The test registers no manager for these types and still gets objects of them from the factory.
// Each row names the interface the object must answer and one of another row that it must not.
TEST_F(ManagerTest, TheFactoryItselfCreatesAndWrapsFacePairsCollectionsAndDiscreteRegions) {
    const struct {
        const char16_t* type;
        ZOVUUID own;
        ZOVUUID other;
        const char16_t* objectInterfaceName;
    } cases[] = {
        {u"Part::FacePairsCollection", IQOBFacePairsCollectionInterface::kIID,
         IQOBDiscreteRegionInterface::kIID, u"ZOV.QOB.IQOBFacePairsCollection"},
        {u"Regions::DiscreteRegion", IQOBDiscreteRegionInterface::kIID, IQOBFacePairsCollectionInterface::kIID,
         u"ZOV.QOB.IQOBDiscreteRegion"},
        {u"Part::Part", IQOBPartInterface::kIID, IQOBMeshBodyInterface::kIID, u"ZOV.QOB.IQOBPart"},
        {u"Part::MeshBody", IQOBMeshBodyInterface::kIID, IQOBPartInterface::kIID, u"ZOV.QOB.IQOBMeshBody"},
        {u"Association::Association", IQOBAssociationInterface::kIID, IQOBDiscreteRegionInterface::kIID,
         u"ZOV.QOB.IQOBAssociation"},
    };
    // Serves at the end of each round as a parent that is not the model root.
    const ObjectPtr section = create(u"S");
    for (const auto& c : cases) {
        SCOPED_TRACE(utf8(c.type));
        // Cleared in each round, so that the single createThroughManager record expected below
        // belongs to this creation.
        Testing::clearCallLog();
        const ObjectPtr made = factory_->createObjectByTypeName(c.type, u"", ZOVIService(root_));
        ASSERT_TRUE(made);
        EXPECT_EQ(made->getTypeName(), icu::UnicodeString(c.type));
        EXPECT_EQ(made->getName(), u"");
        EXPECT_TRUE(made->getParent()->compareGUID(ZOVIService(root_)));
        const auto record = ObjectModel::creationRecordOf(ZOVIService(made));
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->style, "ExtendedCore");
        // Unlike the sections, which carry group 23 and Simulation.Model, these objects carry
        // group 0 and no parent types, which goes with their being allowed under any parent.
        EXPECT_EQ(record->typeGroup, 0);
        EXPECT_TRUE(record->parentTypes.isEmpty());
        const auto created = Testing::callsOf("createThroughManager");
        ASSERT_EQ(created.size(), 1u);
        // The detail is the type, a space and the name in quotes, so an empty name shows as
        // Part::Part "".
        EXPECT_EQ(created[0].detail, utf8(c.type) + " \"\"");
        EXPECT_EQ(made->getManager()->getObjectInterfaceName(), icu::UnicodeString(c.objectInterfaceName));

        void* out = nullptr;
        EXPECT_EQ(made->getInterface(c.own, &out), kInterfaceFound);
        // Cleared so that a pointer found afterwards could come only from the refused request.
        out = nullptr;
        EXPECT_NE(made->getInterface(c.other, &out), kInterfaceFound);
        EXPECT_EQ(out, nullptr);

        // Its persistent object and its core wrap to the same object.
        EXPECT_EQ(factory_->wrapObject(made->getDynObject()), made);
        EXPECT_EQ(factory_->wrapObject(ZOVIService(made->getCoreObject())), made);

        // Any parent will do.
        EXPECT_TRUE(factory_->createObjectByTypeName(c.type, u"Under", ZOVIService(section)));
    }
}

// Two managers for one type: the later one answers while it lives, and the earlier one takes over
// when it is gone.
TEST_F(ManagerTest, TheFactoryHoldsManagersWeaklyAndUsesTheLatestAlive) {
    // Taken before the second manager exists, so that an equal count later proves that it was
    // destroyed and not merely hidden.
    const long liveBefore = Framework::Diagnostics::liveServiceAccessCount();
    ObjectManagerPtr second = addManager(u"Property::BarSection");
    EXPECT_EQ(factory_->getManagerForType(u"Property::BarSection"), second);
    // The fixture keeps a handle of its own in managers_. Both that one and second have to go
    // before the manager can be destroyed.
    managers_.pop_back();
    second.reset();
    EXPECT_EQ(Framework::Diagnostics::liveServiceAccessCount(), liveBefore);  // nothing kept it
    // The earlier registration was not lost when the second manager came on top of it.
    EXPECT_EQ(factory_->getManagerForType(u"Property::BarSection"), sections_);
    EXPECT_TRUE(factory_->unregisterManager(u"Property::BarSection", sections_).isOk());
    // With the last manager taken out, the lookup gives an empty handle and does not throw.
    EXPECT_FALSE(factory_->getManagerForType(u"Property::BarSection"));
    EXPECT_EQ(factory_->registerManager(u"X", ObjectManagerPtr()).getCode(), ResultCode::kBadArgument);
}

// A service over the object-model base, reached through its service interface.
class TestService final : public QOBObjectService {
public:
    // Adds the managers in the order given, which is the order getAdaptedTypes reports. An
    // exception from addManager leaves the constructor, and make deals with it.
    TestService(Framework::ZOVIServiceAccess* access, const std::vector<ObjectManagerPtr>& managers)
        : QOBObjectService(access) {
        for (const ObjectManagerPtr& m : managers) addManager(m);
    }
};

// Owns a TestService and stands for it towards callers: handles count references on the tie, and
// the forwarding base passes the service's calls to forwardTarget.
class TestServiceTie final
    : public Framework::ZOVServiceAccess_22_9,
      public generated::IQOBObjectServiceInterfaceForward<IQOBObjectServiceInterface, TestServiceTie> {
public:
    // The handle is taken before the service is built, so the tie already has an owner while the
    // TestService constructor works with it. completeConstruction has to be called on both ways
    // out.
    static ZOVSmartPointer<IQOBObjectServiceInterface> make(const std::vector<ObjectManagerPtr>& managers) {
        auto* tie = new TestServiceTie();
        ZOVSmartPointer<IQOBObjectServiceInterface> handle(tie);
        try {
            // If the constructor throws, impl_ stays null and the destructor has nothing to
            // delete.
            tie->impl_ = new TestService(tie, managers);
        } catch (...) {
            // The tie is used once more after its handle is gone, so this order relies on the base
            // keeping it alive until completeConstruction.
            handle.reset();
            tie->completeConstruction();
            throw;
        }
        tie->completeConstruction();
        return handle;
    }
    TestService* forwardTarget() { return impl_; }
    void addReference() override { ZOVServiceAccess_22_9::addReference(); }
    void releaseReference(int32_t mode) override { ZOVServiceAccess_22_9::releaseReference(mode); }
    // The cast matters: with two bases, the address of the interface part can differ from that of
    // the tie, and the caller reads the untyped pointer as the interface. A null out and other
    // identifiers go to the base.
    int32_t getInterface(const ZOVUUID& id, void** out) override {
        if (out != nullptr && id == IQOBObjectServiceInterface::kIID) {
            *out = static_cast<IQOBObjectServiceInterface*>(this);
            return kInterfaceFound;
        }
        return ZOVServiceAccess_22_9::getInterface(id, out);
    }
    std::string getServiceName() override { return "Test:Service"; }
    int64_t getInstanceID() override { return ZOVServiceAccess_22_9::getInstanceID(); }

private:
    TestServiceTie() : ZOVServiceAccess_22_9(Framework::ZOVFactoryAccess(), true) {}
    ~TestServiceTie() override { delete impl_; }
    TestService* impl_ = nullptr;
};

TEST_F(ManagerTest, TheServiceRegistersItsManagersWithTheirFactoryInOrder) {
    // The fixture registered this manager already; it is taken out so that the service starts from
    // a factory that does not know it.
    factory_->unregisterManager(u"Property::BarSection", sections_);
    // Made directly and not through the fixture, so the factory can learn of it from the service
    // alone.
    ObjectManagerPtr behaviors = ObjectModel::SimpleManagerTie<TestManager<TestObject>>::make(
        "Test:Manager", factory_, u"Property::BarBehavior", u"Simulation.Model", true);
    // It has no factory to register with, yet the service accepts it and lists its type.
    ObjectManagerPtr withoutFactory = ObjectModel::SimpleManagerTie<TestManager<TestObject>>::make(
        "Test:Manager", ObjectFactoryPtr(), u"Property::ShellSection", u"Simulation.Model", true);
    auto service = TestServiceTie::make({sections_, behaviors, withoutFactory});
    EXPECT_EQ(service->getAdaptedTypes().items(),
              (std::vector<icu::UnicodeString>{u"Property::BarSection", u"Property::BarBehavior",
                                               u"Property::ShellSection"}));
    EXPECT_EQ(service->getManager(u"Property::BarBehavior"), behaviors);
    EXPECT_FALSE(service->getManager(u"Property::Nothing"));
    EXPECT_EQ(factory_->getManagerForType(u"Property::BarBehavior"), behaviors);
    // The factory wraps through the registered manager.
    ObjectPtr b = behaviors->createObject(u"B", ZOVIService(root_));
    // Keeps the persistent object and lets the object itself go, so that the wrap below has to go
    // through the manager and cannot be met from the cache.
    DynamicPersistentObjectPtr dpo = implementationOf(b)->getPersistentObject();
    b.reset();
    EXPECT_TRUE(factory_->wrapObject(ZOVIService(dpo)));
    EXPECT_EQ(Testing::countCalls("wrapThroughManager"), 1u);

    // The level set on the service reaches its managers, as the next check shows.
    service->setDebug(3);
    EXPECT_EQ(behaviors->getDebug(0), 3);
    EXPECT_EQ(service->getDebug(2), 2);
}

// Start-up is all or nothing: when a manager cannot be registered, the caller gets the exception
// and no half-built service.
TEST_F(ManagerTest, ARefusedRegistrationFailsTheServiceAndKeepsNothing) {
    ObjectManagerPtr behaviors = ObjectModel::SimpleManagerTie<TestManager<TestObject>>::make(
        "Test:Manager", factory_, u"Property::BarBehavior", u"Simulation.Model", true);
    // Armed after the managers are made, so that it strikes the registration done by the service.
    // The exception must carry this very code.
    Testing::failNextCall("registerManager", 2030000098);
    try {
        TestServiceTie::make({behaviors});
        ADD_FAILURE() << "start-up did not fail";
    } catch (const QOBException& e) {
        EXPECT_EQ(e.getCode(), 2030000098);
    }
    EXPECT_FALSE(factory_->getManagerForType(u"Property::BarBehavior"));
    // The manager outlives the failed service, since behaviors holds it, and still answers.
    EXPECT_EQ(behaviors->getDebug(0), 0);
}

class Extension final : public ZOVServiceImpl<IQOBExtensionFactoryInterface> {
public:
    ZOVIService createExtension(const ObjectPtr&, const ZOVUUID&) override { return ZOVIService(); }
};

// One factory is registered under two identifiers, and each can then be removed without the other.
TEST_F(ManagerTest, ExtensionFactoriesAreKeptPerIdentifier) {
    using namespace ZOV::literals;
    const ZOVUUID a = "11111111-2222-3333-8444-000000000001"_uuid;
    const ZOVUUID b = "11111111-2222-3333-8444-000000000002"_uuid;
    ExtensionFactoryPtr found;
    ZOVUUIDSequence ids;
    icu::UnicodeString text;
    EXPECT_EQ(sections_->getExtensionFactory(a, found, ids, text).getCode(), ResultCode::kNotFound);
    ExtensionFactoryPtr extension(new Extension());
    sections_->registerExtensionFactory(extension, u"x", ZOVUUIDSequence{a, b});
    ASSERT_TRUE(sections_->getExtensionFactory(a, found, ids, text).isOk());
    EXPECT_EQ(found, extension);
    // Asked for a alone, the lookup still reports both identifiers the factory is registered
    // under.
    EXPECT_EQ(ids.items(), (std::vector<ZOVUUID>{a, b}));
    EXPECT_EQ(text, u"x");
    sections_->removeExtensionFactory(ZOVUUIDSequence{a});
    EXPECT_EQ(sections_->getExtensionFactory(a, found, ids, text).getCode(), ResultCode::kNotFound);
    ASSERT_TRUE(sections_->getExtensionFactory(b, found, ids, text).isOk());
    // The identifiers reported follow the removal: a is gone, and the output was replaced, not
    // added to.
    EXPECT_EQ(ids.items(), (std::vector<ZOVUUID>{b}));
}

}  // namespace
}  // namespace qobtest

// The ten property managers through the component, as a client meets them: start-up order
// and names, what create records, the proxy cache rules of create, open and wrap, creates
// of classes not built, and a start-up that fails at the fourth manager. The rows whose
// object classes are not built yet are tried in the test build with doubles
// (ZOV_QOB_Orvane_WithDoubles), which has the same managers.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "PropertyFixture.h"
#include "ZOV/QOB/IQOBBarBehaviorPropertyManagerInterface.h"
#include "ZOV/QOB/IQOBBarSectionPropertyManagerInterface.h"
#include "ZOV/QOB/IQOBBeamShapeContainerManagerInterface.h"
#include "ZOV/QOB/IQOBBeamShapeNumericalManagerInterface.h"
#include "ZOV/QOB/IQOBBeamShapeProfile1DManagerInterface.h"
#include "ZOV/QOB/IQOBBeamShapeStandardManagerInterface.h"
#include "ZOV/QOB/IQOBBeamSpanManagerInterface.h"
#include "ZOV/QOB/IQOBCompositeZoneManagerInterface.h"
#include "ZOV/QOB/IQOBProxyCacheInterface.h"
#include "ZOV/QOB/IQOBShellBehaviorPropertyManagerInterface.h"
#include "ZOV/QOB/IQOBShellSectionPropertyManagerInterface.h"
#include "ZOV/ServiceImpl.h"

namespace {

using namespace OrvaneClient;
using QOB::ObjectModel::creationRecordOf;
namespace Testing = ZOV::QOB::Testing;

// The family table of the managers, written out independently of the component.
struct Row {
    // Names are assembled from this: "ZOV.QOB.Orvane:" plus the class name is the object's service
    // name, and the same with "Manager" appended is the manager's. For BarBehavior that gives
    // "ZOV.QOB.Orvane:BarBehaviorManager". The expected text for a class that is not built is made
    // from it too.
    const char* className;
    const char16_t* typeName;
    const char16_t* managerInterfaceName;
    const char16_t* objectInterfaceName;
    // The identifier a manager must answer in getInterface; the name in managerInterfaceName is
    // checked separately, so the two can disagree only with a test failing.
    ZOVUUID managerInterfaceId;
    // Compared with the style in the creation record. The value "DPO" also serves as the mark of a
    // beam shape when a test chooses the parent to create under.
    const char* style;
    int32_t typeGroup;
    bool flag;
    // A comma-separated list without spaces of the parent types under which a create is accepted.
    // An empty list accepts a parent of another type as well, as the container row shows.
    const char16_t* parentTypes;
};

// The order of the rows is the expected start-up order: the names test compares row i with adapted
// type i, and the registration-failure test relies on ShellSection being the fourth row. A manager
// added to or moved in the component's start-up needs the same change here.
const Row kRows[] = {
    {"BarBehavior", u"Property::BarBehavior", u"ZOV.QOB.IQOBBarBehaviorPropertyManager",
     u"ZOV.QOB.IQOBBarBehaviorProperty", QOB::IQOBBarBehaviorPropertyManagerInterface::kIID,
     "ExtendedCore", 3, true, u"Simulation.Model"},
    {"BarSection", u"Property::BarSection", u"ZOV.QOB.IQOBBarSectionPropertyManager",
     u"ZOV.QOB.IQOBBarSectionProperty", QOB::IQOBBarSectionPropertyManagerInterface::kIID,
     "ExtendedCore", 23, true, u"Simulation.Model"},
    {"ShellBehavior", u"Property::ShellBehavior", u"ZOV.QOB.IQOBShellBehaviorPropertyManager",
     u"ZOV.QOB.IQOBShellBehaviorProperty", QOB::IQOBShellBehaviorPropertyManagerInterface::kIID,
     "ExtendedCore", 3, true, u"Simulation.Model"},
    {"ShellSection", u"Property::ShellSection", u"ZOV.QOB.IQOBShellSectionPropertyManager",
     u"ZOV.QOB.IQOBShellSectionProperty", QOB::IQOBShellSectionPropertyManagerInterface::kIID,
     "ExtendedCore", 23, true, u"Simulation.Model"},
    {"BeamSpan", u"Property::BeamSpan", u"ZOV.QOB.IQOBBeamSpanManager", u"ZOV.QOB.IQOBBeamSpan",
     QOB::IQOBBeamSpanManagerInterface::kIID, "ExtendedCore", 23, true, u"Simulation.Model"},
    {"BeamShapeContainer", u"Property::BeamShapeContainer",
     u"ZOV.QOB.IQOBBeamShapeContainerManager", u"ZOV.QOB.IQOBBeamShapeContainer",
     QOB::IQOBBeamShapeContainerManagerInterface::kIID, "ExtendedCore", 0, false, u""},
    {"BeamShapeStandard", u"Property::BeamShapeStandard", u"ZOV.QOB.IQOBBeamShapeStandardManager",
     u"ZOV.QOB.IQOBBeamShapeStandard", QOB::IQOBBeamShapeStandardManagerInterface::kIID, "DPO", 0,
     true, u"Simulation.GenericContainer,Simulation.Model"},
    {"BeamShapeNumerical", u"Property::BeamShapeNumerical",
     u"ZOV.QOB.IQOBBeamShapeNumericalManager", u"ZOV.QOB.IQOBBeamShapeNumerical",
     QOB::IQOBBeamShapeNumericalManagerInterface::kIID, "DPO", 0, true,
     u"Simulation.GenericContainer,Simulation.Model"},
    {"BeamShapeProfile1D", u"Property::BeamShapeProfile1D",
     u"ZOV.QOB.IQOBBeamShapeProfile1DManager", u"ZOV.QOB.IQOBBeamShapeProfile1D",
     QOB::IQOBBeamShapeProfile1DManagerInterface::kIID, "DPO", 0, true,
     u"Simulation.GenericContainer,Simulation.Model"},
    {"CompositeZone", u"Property::CompositeZone", u"ZOV.QOB.IQOBCompositeZoneManager",
     u"ZOV.QOB.IQOBCompositeZone", QOB::IQOBCompositeZoneManagerInterface::kIID, "ExtendedCore", 23,
     true, u"Simulation.Model,Simulation.GenericContainer"},
};

// Meaningful only as a difference from a baseline taken in the same test, since the fixture
// already holds a running service and its managers when a test body begins.
long liveTies() {
    return Framework::Diagnostics::liveServiceAccessCount();
}

// An object factory that offers nothing but the object-factory interface and hands every
// call on to the model's own; a test overrides what it needs to watch or break.
class ForwardingFactory : public ZOVServiceImpl<QOB::IQOBObjectFactoryInterface> {
  public:
    // The factory passed in must not be empty: each forwarding method dereferences it without a
    // check.
    explicit ForwardingFactory(QOB::ObjectFactoryPtr real) : real_(std::move(real)) {}
    QOB::ObjectPtr wrapObject(const ZOVIService& o) override { return real_->wrapObject(o); }
    QOB::ObjectPtr createObjectByTypeName(const icu::UnicodeString& t, const icu::UnicodeString& n,
                                          const ZOVIService& p) override {
        return real_->createObjectByTypeName(t, n, p);
    }
    // Registration reaches the wrapped factory, so managers started against a ForwardingFactory
    // are found through the real one. A subclass that overrides this must still call it, or the
    // type stays without a manager there.
    ZOVResult_22_9 registerManager(const icu::UnicodeString& t,
                                   const QOB::ObjectManagerPtr& m) override {
        return real_->registerManager(t, m);
    }
    ZOVResult_22_9 unregisterManager(const icu::UnicodeString& t,
                                     const QOB::ObjectManagerPtr& m) override {
        return real_->unregisterManager(t, m);
    }
    QOB::ObjectManagerPtr getManagerForType(const icu::UnicodeString& t) override {
        return real_->getManagerForType(t);
    }

  private:
    QOB::ObjectFactoryPtr real_;
};

using Managers = PropertyComponent;

class ManagersWithDoubles : public PropertyComponent {
  protected:
    // SetUp asks for the path after the fixture is fully constructed, so this override takes
    // effect; a call from the base constructor would still get the base path.
    const char* componentPath() const override { return ORVANE_WITH_DOUBLES_COMPONENT; }
};

// Checks what create recorded with the persistent object of `object`.
template <class I>
void expectRecordOf(const ZOVSmartPointer<I>& object, const Row& row) {
    // The record is kept with the persistent object and looked up from the wrapped one. A failed
    // assertion here leaves only this helper, so the calling test goes on with its next check.
    const std::optional<QOB::ObjectModel::CreationRecord> record = creationRecordOf(object);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->style, row.style);
    EXPECT_EQ(record->typeGroup, row.typeGroup);
    EXPECT_EQ(record->flag, row.flag);
    EXPECT_EQ(record->parentTypes, icu::UnicodeString(row.parentTypes));
    EXPECT_TRUE(record->text.isEmpty());
}

// ---- start-up and names ----------------------------------------------------------------------

TEST_F(Managers, TenManagersInStartUpOrderAnswerTheirNames) {
    const ZOVSequence<icu::UnicodeString> types = objectService_->getAdaptedTypes();
    // Fatal on purpose: the loop below indexes types by row number, and a shorter sequence would
    // be read past its end.
    ASSERT_EQ(types.size(), std::size(kRows));
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const Row& row = kRows[i];
        SCOPED_TRACE(row.className);
        EXPECT_EQ(types[i], icu::UnicodeString(row.typeName));
        const QOB::ObjectManagerPtr m = manager(row.typeName);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->getServiceName(), std::string("ZOV.QOB.Orvane:") + row.className + "Manager");
        EXPECT_EQ(m->getTypeName(), icu::UnicodeString(row.typeName));
        EXPECT_EQ(m->getManagerInterfaceName(), icu::UnicodeString(row.managerInterfaceName));
        EXPECT_EQ(m->getObjectInterfaceName(), icu::UnicodeString(row.objectInterfaceName));
        void* face = nullptr;
        // The manager was fetched through the general manager interface, so this asks the same
        // object for its specific one by identifier.
        EXPECT_EQ(m->getInterface(row.managerInterfaceId, &face), kInterfaceFound);
        // The service was created after the fixture published factory_, so its managers must hold
        // that very factory and not merely an equivalent one.
        EXPECT_EQ(m->getObjectFactory(), factory_);
        // The object factory wraps the type's objects through this manager.
        EXPECT_EQ(factory_->getManagerForType(icu::UnicodeString(row.typeName)), m);
    }
}

// ---- create ----------------------------------------------------------------------------------

TEST_F(Managers, CreateRecordsTheRowOrFailsForAClassNotBuiltLeavingNothing) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.className);
        // Taken anew for each row, because a successful create leaves its persistent object in the
        // model after the wrapped object is gone. With three creates done, the fourth row starts
        // from a count three higher.
        const std::size_t before = modelObjectCount();
        const long ties = liveTies();
        // Start the log afresh so that the zero count in the handler below speaks of this row's
        // create alone.
        Testing::clearCallLog();
        try {
            // Declared inside the try block so that the object is released before the tie count is
            // compared; held any longer, it would make the count one too high.
            const QOB::ObjectPtr object = manager(row.typeName)->createObject(u"Created", root());
            ASSERT_TRUE(object);
            EXPECT_EQ(object->getTypeName(), icu::UnicodeString(row.typeName));
            expectRecordOf(object, row);
            EXPECT_EQ(modelObjectCount(), before + 1);
        } catch (const ZOVSystemException_22& e) {
            // The creator of a class not built into the component: nothing is created.
            EXPECT_EQ(e.getCode(), 2040000001);
            // For a BeamSpan that is not built the text reads "createBeamSpan: the class BeamSpan
            // is not built into ZOV.QOB.Orvane".
            EXPECT_EQ(e.getText(), std::string("create") + row.className + ": the class " +
                                       row.className + " is not built into ZOV.QOB.Orvane");
            EXPECT_EQ(modelObjectCount(), before);
            // The two calls match the two styles in the table. Neither may have run, which shows
            // that the creator failed before a persistent object was made, not that one was made
            // and removed.
            EXPECT_EQ(Testing::countCalls("createExtendedCore") + Testing::countCalls("createDPO"),
                      0u);
        }
        // Holds on both paths: after success the object has been released, and after a failure
        // none may be left over.
        EXPECT_EQ(liveTies(), ties);
    }
}

// Checks the undo step of create: once the persistent object exists, a failing construction must
// discard it, or the model would keep an object that no caller ever received.
TEST_F(Managers, CreateWhoseObjectCannotBeBuiltTakesItsPersistentObjectOutAgain) {
    // The object's construction fails after the persistent object was made.
    for (const char16_t* type : {u"Property::BarBehavior", u"Property::BeamShapeContainer"}) {
        SCOPED_TRACE(toUtf8(type));
        const std::size_t before = modelObjectCount();
        const long ties = liveTies();
        Testing::clearCallLog();
        // The armed fault hits the next constructObject call and is then used up, which is why the
        // second create under the same name below can succeed without a reset.
        Testing::failNextCall("constructObject", 2030000099);
        try {
            manager(type)->createObject(u"Doomed", root());
            FAIL() << "no exception";
        } catch (const QOB::QOBException& e) {
            EXPECT_EQ(e.getCode(), 2030000099);
        }
        // Exactly one discard, together with the unchanged object count: the object was made and
        // taken out again, not refused beforehand.
        EXPECT_EQ(Testing::countCalls("discardCreated"), 1u);
        EXPECT_EQ(modelObjectCount(), before);
        EXPECT_EQ(liveTies(), ties);
        // The name is free again: a create under it succeeds.
        EXPECT_TRUE(manager(type)->createObject(u"Doomed", root()));
    }
}

TEST_F(ManagersWithDoubles, CreateRecordsTheRowOfEveryType) {
    // Held for the whole loop because it is the parent of the shapes. Its own row still creates
    // another container, under the root.
    const auto container = create<QOB::IQOBObjectInterface>(u"Property::BeamShapeContainer", u"C");
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.className);
        // The shapes are created in a container, every other type under the root.
        const bool shape = std::string(row.style) == "DPO";
        const QOB::ObjectPtr object =
            manager(row.typeName)
                ->createObject(u"Created", shape ? ZOVIService(container) : root());
        ASSERT_TRUE(object);
        // With the doubles every row has a class, so nothing is caught here: an exception from any
        // create fails the test.
        EXPECT_EQ(object->getServiceName(), std::string("ZOV.QOB.Orvane:") + row.className);
        expectRecordOf(object, row);
    }
}

TEST_F(ManagersWithDoubles, ParentTypesDecideWhereAnObjectMayBeCreated) {
    const auto container = create<QOB::IQOBObjectInterface>(u"Property::BeamShapeContainer", u"C");
    const auto behaviour = create<QOB::IQOBObjectInterface>(u"Property::BarBehavior", u"B");
    // The expected answers follow from the parent types in the table. BarBehavior lists only
    // Simulation.Model, so the container is refused. BeamShapeStandard lists the container type
    // and the model, so both are accepted and a bar behaviour is not. CompositeZone lists the same
    // two in the opposite order, so the order must not matter.
    const struct {
        const char16_t* type;
        const char* parent;
        bool accepted;
    } cases[] = {
        {u"Property::BarBehavior", "container", false},
        {u"Property::BeamShapeStandard", "container", true},
        {u"Property::BeamShapeStandard", "root", true},
        {u"Property::BeamShapeStandard", "behaviour", false},
        {u"Property::CompositeZone", "container", true},
        {u"Property::BeamShapeContainer", "behaviour", true},  // no parent types: any parent
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(textOf(c.type) + " under " + c.parent);
        const std::string parent = c.parent;
        // The parents exist only at run time, so the table names them and they are resolved here;
        // a name other than "container" or "behaviour" means the root.
        const ZOVIService under = parent == "container"   ? ZOVIService(container)
                                  : parent == "behaviour" ? ZOVIService(behaviour)
                                                          : root();
        const std::size_t before = modelObjectCount();
        if (c.accepted) {
            EXPECT_TRUE(manager(c.type)->createObject(u"X", under));
        } else {
            try {
                (void)manager(c.type)->createObject(u"X", under);
                // A non-fatal failure, so the object count below is still checked and the
                // remaining cases still run.
                ADD_FAILURE() << "accepted";
            } catch (const QOB::QOBException& e) {
                EXPECT_EQ(e.getCode(), QOB::ResultCode::kParentRefused);
            }
            // A refused create must leave the model as it was, with no persistent object under the
            // refused parent.
            EXPECT_EQ(modelObjectCount(), before);
        }
    }
}

// ---- create, open, wrap and the proxy cache ------------------------------------------------

TEST_F(Managers, TwoCreatesGiveTwoObjectsWithoutConsultingTheCache) {
    const auto m = manager<QOB::IQOBBarBehaviorPropertyManagerInterface>(u"Property::BarBehavior");
    const long ties = liveTies();
    Testing::clearCallLog();
    const auto first = m->create(u"Same", root());
    const auto second = m->create(u"Same", root());
    ASSERT_TRUE(first && second);
    // Equal names under one parent do not make equal objects: both the implementations and the
    // persistent objects behind them must differ.
    EXPECT_NE(implementationOf(first), implementationOf(second));
    EXPECT_NE(persistentOf(first), persistentOf(second));
    EXPECT_EQ(liveTies(), ties + 2);
    // Neither a hit nor a miss was logged, so create did not look in the cache at all; it still
    // added both new objects, which lets a later wrap find them.
    EXPECT_EQ(Testing::countCalls("proxyCacheHit") + Testing::countCalls("proxyCacheMiss"), 0u);
    EXPECT_EQ(Testing::countCalls("addToProxyCache"), 2u);
}

TEST_F(Managers, OpensOfOneStoredObjectGiveOneObjectUntilItDies) {
    const auto m = manager<QOB::IQOBBarSectionPropertyManagerInterface>(u"Property::BarSection");
    (void)m->create(u"Stored", root());  // released at once: the persistent object stays
    // The object returned by create died at the end of its statement, so this baseline contains no
    // tie for the stored object and the first open must add exactly one.
    const long ties = liveTies();
    auto first = m->open(u"Stored", root());
    EXPECT_EQ(liveTies(), ties + 1);
    auto second = m->open(u"Stored", root());
    EXPECT_EQ(liveTies(), ties + 1);  // the second open built no tie
    // Compares the implementations behind the two pointers, which shows one shared object and not
    // two that merely look alike.
    EXPECT_EQ(implementationOf(first), implementationOf(second));
    // The untyped open must reach the same cached object. The typed pointer is converted to the
    // general object pointer so that the two can be compared.
    EXPECT_EQ(m->openObject(u"Stored", root()), QOB::ObjectPtr(first, Cast::Checked));

    first = nullptr;
    second = nullptr;
    // Back at the baseline once both pointers are released: the cache does not keep an object
    // alive by itself.
    EXPECT_EQ(liveTies(), ties);
    const auto reopened = m->open(u"Stored", root());
    ASSERT_TRUE(reopened);
    EXPECT_EQ(liveTies(), ties + 1);  // the cached object had died: a new one

    try {
        (void)m->open(u"Absent", root());
        ADD_FAILURE() << "an absent name was opened";
    } catch (const QOB::QOBException& e) {
        // An absent name is reported by an exception, not by an empty pointer.
        EXPECT_EQ(e.getCode(), QOB::ResultCode::kObjectNotFound);
    }
}

TEST_F(Managers, WrapOfACreatedObjectReturnsIt) {
    const auto m = manager<QOB::IQOBBarBehaviorPropertyManagerInterface>(u"Property::BarBehavior");
    const auto created = m->create(u"Bar", root());
    const long ties = liveTies();
    // Wrapping accepts the persistent object as well as the already wrapped one, and both give
    // back the live object. The object must still be held here, since the cache would not keep it.
    EXPECT_EQ(m->wrap(ZOVIService(persistentOf(created))), created);
    EXPECT_EQ(m->wrap(ZOVIService(created)), created);
    EXPECT_EQ(m->wrapObject(ZOVIService(persistentOf(created))),
              QOB::ObjectPtr(created, Cast::Checked));
    // The same result by way of the object factory, which passes the wrap on to the manager
    // registered for the type.
    EXPECT_EQ(factory_->wrapObject(ZOVIService(persistentOf(created))),
              QOB::ObjectPtr(created, Cast::Checked));
    // Checked before the bar section is created, because that object adds a tie of its own.
    EXPECT_EQ(liveTies(), ties);
    // Another type's object is refused.
    const auto section = create<QOB::IQOBObjectInterface>(u"Property::BarSection", u"S");
    try {
        (void)m->wrap(ZOVIService(section));
        ADD_FAILURE() << "a bar section was wrapped as a bar behaviour";
    } catch (const QOB::QOBException& e) {
        EXPECT_EQ(e.getCode(), QOB::ResultCode::kWrongObjectType);
    }
}

TEST_F(ManagersWithDoubles, ShapesWrapAndOpenAsDynamicObjectsAndOnlyShellSectionsQuickwrap) {
    const auto shapes =
        manager<QOB::IQOBBeamShapeStandardManagerInterface>(u"Property::BeamShapeStandard");
    {
        (void)shapes->create(u"Shape", root());
        const auto opened = shapes->open(u"Shape", root());
        ASSERT_TRUE(opened);
        EXPECT_EQ(shapes->wrap(ZOVIService(persistentOf(opened))), opened);
        EXPECT_EQ(shapes->open(u"Shape", root()), opened);
    }
    const auto sections =
        manager<QOB::IQOBShellSectionPropertyManagerInterface>(u"Property::ShellSection");
    (void)sections->create(u"Shell", root());
    // Kept alive until the end of the test so that quickwrap has a cached object to find.
    const auto opened = sections->open(u"Shell", root());
    const DynamicPersistentObjectPtr stored = persistentOf(opened);
    const long ties = liveTies();
    EXPECT_EQ(sections->quickwrap(stored), opened);  // the cached object
    EXPECT_EQ(liveTies(), ties);
}

TEST_F(ManagersWithDoubles, QuickwrapBuildsAWrappedObjectWhenNoneIsCached) {
    const auto sections =
        manager<QOB::IQOBShellSectionPropertyManagerInterface>(u"Property::ShellSection");
    (void)sections->create(u"Shell", root());
    // Only the persistent object outlives this statement, which gives the state the test needs: a
    // stored object with no wrapped object in the cache.
    const DynamicPersistentObjectPtr stored =
        persistentOf(sections->open(u"Shell", root()));  // the opened object dies at once
    // Cleared after the open above, whose own look-up would otherwise be counted against
    // quickwrap.
    Testing::clearCallLog();
    const long ties = liveTies();
    const auto wrapped = sections->quickwrap(stored);
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(liveTies(), ties + 1);
    EXPECT_EQ(Testing::countCalls("openDPO"), 0u);  // no look-up by name
    // The object built by the first quickwrap went into the cache, so a second call returns it
    // while it is still held.
    EXPECT_EQ(sections->quickwrap(stored), wrapped);
}

TEST_F(Managers, FactoryWithoutProxyCacheFailsCreateBeforeAnythingIsMade) {
    // A service whose object factory offers nothing but the object-factory interface.
    QOB::ObjectModel::publishObjectFactory(host_.registry(),
                                           QOB::ObjectFactoryPtr(new ForwardingFactory(factory_)));
    // A service works with the factory published when it is created, so a second one is started
    // here; the fixture's own service keeps factory_.
    const ZOVIService bare = host_.createService();
    const auto m =
        interface_cast<QOB::IQOBObjectServiceInterface>(bare)->getManager(u"Property::BarBehavior");
    const std::size_t before = modelObjectCount();
    try {
        (void)m->createObject(u"Bar", root());
        ADD_FAILURE() << "created without a proxy cache";
    } catch (const ZOVSystemException_22& e) {
        // The missing cache shows up as the plain cast failure, a system exception and not a
        // QOBException.
        EXPECT_EQ(e.getCode(), 2010000001);
        EXPECT_EQ(e.getText(),
                  "Cast from interface ZOV.ZOVIService to ZOV.QOB.IQOBProxyCache failed. Object "
                  "does not implement the desired interface.");
    }
    // The unchanged count shows that the cache is asked for before the persistent object is made,
    // so there is nothing to undo.
    EXPECT_EQ(modelObjectCount(), before);
}

TEST_F(Managers, EmptyObjectFactoryRefusesEveryCreateOpenAndWrap) {
    QOB::ObjectModel::publishObjectFactory(host_.registry(), QOB::ObjectFactoryPtr());
    const ZOVIService without = host_.createService();
    const auto m = interface_cast<QOB::IQOBObjectServiceInterface>(without)->getManager(
        u"Property::BarSection");
    // Start-up succeeds without a factory and the manager is available; the refusal comes only
    // when it is used.
    ASSERT_TRUE(m);
    // Made through the fixture's service, which was started with a real factory, so that open and
    // wrap have an existing object and cannot fail merely for want of one.
    const auto stored = create<QOB::IQOBObjectInterface>(u"Property::BarSection", u"S");
    const std::size_t before = modelObjectCount();
    // Each lambda has a type of its own; std::function gives them a common one so that they can
    // share an array and a single check.
    const std::function<void()> calls[] = {
        [&] { (void)m->createObject(u"S2", root()); },
        [&] { (void)m->openObject(u"S", root()); },
        [&] { (void)m->wrapObject(ZOVIService(stored)); },
    };
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE() << "worked without an object factory";
        } catch (const ZOVUserException_22& e) {
            EXPECT_EQ(e.getCode(), QOB::ResultCode::kNoObjectFactory);
        }
    }
    EXPECT_EQ(modelObjectCount(), before);
}

// ---- start-up failure ---------------------------------------------------------------------

TEST_F(Managers, FailureAtTheFourthManagerRegistrationLeavesNoTieAndNoManager) {
    // The object factory arms the object model's fault for the fourth registration.
    class CountingFactory final : public ForwardingFactory {
      public:
        using ForwardingFactory::ForwardingFactory;
        ZOVResult_22_9 registerManager(const icu::UnicodeString& t,
                                       const QOB::ObjectManagerPtr& m) override {
            // The count rises before the call is passed on: registrations one to three go through
            // untouched, and the fault is armed just ahead of the fourth, which then fails inside
            // the real factory.
            if (++registrations_ == 4) Testing::failNextCall("registerManager", 2030000018);
            return ForwardingFactory::registerManager(t, m);
        }

      private:
        int registrations_ = 0;
    };
    // A separate factory, because factory_ already holds the managers of the fixture's service and
    // the look-ups at the end would find those.
    const QOB::ObjectFactoryPtr fresh = QOB::ObjectModel::createObjectFactory();
    QOB::ObjectModel::publishObjectFactory(host_.registry(),
                                           QOB::ObjectFactoryPtr(new CountingFactory(fresh)));
    // Taken after both factories exist, so that only what the failed start-up leaves behind can
    // change the count.
    const long ties = liveTies();
    // The fixture's own start-up registered its managers too; without this the log would hold more
    // than the four calls expected below.
    Testing::clearCallLog();
    try {
        (void)host_.createService();
        ADD_FAILURE() << "start-up succeeded";
    } catch (const QOB::QOBException& e) {
        EXPECT_EQ(e.getCode(), 2030000018);
        EXPECT_EQ(e.getText(), "injected failure of registerManager");
    }
    EXPECT_EQ(liveTies(), ties);
    // The three managers registered before the failure have gone with the service.
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.className);
        EXPECT_FALSE(fresh->getManagerForType(icu::UnicodeString(row.typeName)));
    }
    const auto calls = Testing::callsOf("registerManager");
    // Four entries: the failing call is logged as well, and start-up stops there without trying
    // the six remaining managers. Fatal, because the next line reads the fourth entry.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[3].detail, "Property::ShellSection");
}

}  // namespace

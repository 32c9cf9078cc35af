// The ties of every class, reached as a client reaches them: a test build of the component
// (ZOV_QOB_Orvane_Testing) whose creators build test doubles (testcomponent/) behind the
// component's own ties, loaded through the host, with the object model's factory and a
// model. The doubles write what reaches them into the object model's call log.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../support/VirtualSlot.h"
#include "ZOV/Framework.h"
#include "ZOV/Host/ComponentHost.h"
#include "ZOV/PersistenceFW/CAEData/IDynamicPersistentObjectInterface.h"
#include "ZOV/QOB/IQOBFacePairsCollectionInterface.h"
#include "ZOV/QOB/IQOBObjectFactoryInterface.h"
#include "ZOV/QOB/ObjectModel.h"
#include "ZOV/QOB/OrvaneInterfaceTable.h"
#include "ZOV/QOB/QOBDynamicObject.h"
#include "ZOV/QOB/QOBException.h"
#include "ZOV/QOB/QOBExtendedCoreObject.h"
#include "ZOV/QOB/Testing.h"
#include "ZOV/QOB/ZOVIOrvaneServiceAccess.h"
#include "ZOV/TypeCode.h"

namespace {

using namespace ZOV;
using namespace ZOV::QOB;
namespace F = ZOV::Framework;
namespace Testing = ZOV::QOB::Testing;
using F::Diagnostics::liveServiceAccessCount;
using OrvaneTesting::virtualSlot;

// The identifier the test aggregate of BarBehavior ties answers, and its status otherwise
// (testcomponent/TestBuiltClasses.h).
constexpr ZOVUUID kAggregateAnswered{0x6b1f0e2a9c4d3a57ull, 0x8e21d4c7b90a6f13ull};
// Differs from kInterfaceNotImplemented, so a failed lookup shows which step spoke last: 7 comes
// from the aggregate behind a BarBehavior tie, the other status from the kernel base.
constexpr int32_t kAggregateStatus = 7;

// The tests pick types by position, for example 0 for BarBehavior, 3 for ShellSection and 4 for
// BeamSpan, and the start-up test compares the whole array with the registration order. A type
// that moves changes what those tests create.
const char16_t* const kManagerTypes[] = {
    u"Property::BarBehavior",        u"Property::BarSection",
    u"Property::ShellBehavior",      u"Property::ShellSection",
    u"Property::BeamSpan",           u"Property::BeamShapeContainer",
    u"Property::BeamShapeStandard",  u"Property::BeamShapeNumerical",
    u"Property::BeamShapeProfile1D", u"Property::CompositeZone",
};

// What the destruction observer saw, in order.
std::vector<std::pair<std::string, const void*>> g_destroyed;
// The name is copied and the address is kept for comparison alone; the object is being destroyed,
// so nothing may be read through it later. The list is global and outlives a test, which is why
// its users clear it before they install the observer.
void observeDestruction(const char* what, const void* object) {
    g_destroyed.emplace_back(what, object);
}

// The details keep the order of the calls, so a test can compare the list for "construct" directly
// with the expected start-up order.
std::vector<std::string> details(const char* operation) {
    std::vector<std::string> out;
    for (const auto& record : Testing::callsOf(operation)) out.push_back(record.detail);
    return out;
}

// True if the operation was logged at least once since the log was last cleared; it tells neither
// how often nor when. Tests that must tell one round from another clear the log first.
bool recorded(const std::string& detail) {
    const auto all = details("operation");
    return std::find(all.begin(), all.end(), detail) != all.end();
}

// Gives a pointer only for the status kInterfaceFound, whatever the lookup may have written to
// `out`. Callers that care why a lookup failed pass `status`, which is filled in both cases.
void* faceFor(const ZOVIService& tie, const ZOVUUID& id, int32_t* status = nullptr) {
    void* out = nullptr;
    const int32_t r = tie->getInterface(id, &out);
    if (status != nullptr) *status = r;
    return r == kInterfaceFound ? out : nullptr;
}

// compareReferenceCount is positive while the count exceeds its argument, so the loop counts up to
// the value. With two references it is positive for 0 and 1 and zero for 2, and the function
// returns 2.
int32_t referencesOf(F::ZOVIServiceAccess& access) {
    int32_t n = 0;
    while (access.compareReferenceCount(n) > 0) ++n;
    return n;
}

// A tie of the service and what the test expects of it.
struct TieCase {
    // Also the end of the tie's service name, which is "ZOV.QOB.Orvane:" followed by this text.
    std::string name;  // the class behind the tie
    ZOVIService tie;
    // The class's own identifier comes first and the list must not be empty, because the matrix
    // test reads front(). The length tells the kinds apart: object ties have six or seven entries,
    // managers three, queries two and the service one.
    std::vector<ZOVUUID> chain;  // identifiers answered with the class face
    // The status for identifiers that nobody behind the tie answers. The default fits all ties but
    // the BarBehavior object, whose aggregate has the last word.
    int32_t unknownStatus = kInterfaceNotImplemented;
};

// Unlike a fixture with a running service, this one stops at the model. Tests can so arm a fault
// or read the tie count before start-up, and a service is started when startService or manager is
// first called.
class Ties : public ::testing::Test {
  protected:
    void SetUp() override {
        Testing::reset();
        host_.load(ORVANE_TEST_COMPONENT);
        ASSERT_EQ(host_.init(), 0);
        factory_ = ObjectModel::createObjectFactory();
        // Must come before a service is created, since start-up looks the factory up in the
        // registry.
        ObjectModel::publishObjectFactory(host_.registry(), factory_);
        root_ = ObjectModel::createModel(u"Model", factory_);
    }
    void TearDown() override {
        // A test that leaves through an ASSERT may have left the observer installed. It is removed
        // here because the members are destroyed after TearDown and would otherwise still be
        // reported.
        F::Diagnostics::setDestructionObserver(nullptr);
        Testing::reset();
    }

    // Each call creates a new service and points services_ at it, so manager() asks the latest
    // one. services_ is itself a reference: dropping the returned pointer does not end the
    // service, and a test that wants it dead must clear services_ too.
    ZOVIService startService() {
        ZOVIService service = host_.createService();
        services_ = interface_cast<IQOBObjectServiceInterface>(service);
        return service;
    }
    ObjectManagerPtr manager(const char16_t* typeName) {
        // Starts a service on first use, so a test that needs nothing special from start-up can
        // call create straight away.
        if (!services_) service_ = startService();
        return services_->getManager(icu::UnicodeString(typeName));
    }
    template <class I>
    ZOVSmartPointer<I> create(const char16_t* typeName, const char16_t* name) {
        // The object is created under the model's root. The cast may yield an empty pointer, which
        // is passed on without a check.
        return interface_cast<I>(
            manager(typeName)->createObject(icu::UnicodeString(name), ZOVIService(root_)));
    }

    // Every tie of one service: the service tie, ten manager ties, ten object ties, two
    // query ties.
    std::vector<TieCase> allTies() {
        // The order of the list is fixed: index 0 is the service, 1 + 2i the manager and 2 + 2i
        // the object of type i, and the two queries follow at 21 and 22.
        const ZOVIService service = startService();
        std::vector<TieCase> ties;
        ties.push_back(
            {"Orvane", service, {IQOBObjectServiceInterface::kIID}, kInterfaceNotImplemented});
        const ZOVUUID repair = PersistenceFW::DbRepair::IObjectRepairInterface::kIID;
        const std::vector<ZOVUUID> objectBase = {
            IQOBExtendedCoreObjectInterface::kIID, IQOBDynamicObjectInterface::kIID,
            IQOBObjectInterface::kIID, IQOBDependenciesInterface::kIID, repair};
        // The shapes differ from the other objects in the first entry alone:
        // IQOBBeamShapeInterface stands where the others have IQOBExtendedCoreObjectInterface.
        const std::vector<ZOVUUID> shapeBase = {
            IQOBBeamShapeInterface::kIID, IQOBDynamicObjectInterface::kIID,
            IQOBObjectInterface::kIID, IQOBDependenciesInterface::kIID, repair};
        // Puts the class's own identifier in front, then the optional middle interface, then the
        // common base. BarBehavior gets 1 + 1 + 5 = 7 entries, BeamShapeContainer 1 + 0 + 5 = 6.
        auto chainOf = [](ZOVUUID own, std::vector<ZOVUUID> middle, std::vector<ZOVUUID> base) {
            std::vector<ZOVUUID> out = {own};
            out.insert(out.end(), middle.begin(), middle.end());
            out.insert(out.end(), base.begin(), base.end());
            return out;
        };
        const ZOVUUID behaviour = IQOBBehaviorPropertyInterface::kIID;
        const ZOVUUID section = IQOBSectionPropertyInterface::kIID;
        const struct {
            const char* name;
            const char16_t* type;
            ZOVUUID own;
            std::vector<ZOVUUID> middle;
            bool shape;
        } objects[] = {
            {"BarBehavior",
             kManagerTypes[0],
             IQOBBarBehaviorPropertyInterface::kIID,
             {behaviour},
             false},
            {"BarSection",
             kManagerTypes[1],
             IQOBBarSectionPropertyInterface::kIID,
             {section},
             false},
            {"ShellBehavior",
             kManagerTypes[2],
             IQOBShellBehaviorPropertyInterface::kIID,
             {behaviour},
             false},
            {"ShellSection",
             kManagerTypes[3],
             IQOBShellSectionPropertyInterface::kIID,
             {section},
             false},
            {"BeamSpan", kManagerTypes[4], IQOBBeamSpanInterface::kIID, {section}, false},
            {"BeamShapeContainer",
             kManagerTypes[5],
             IQOBBeamShapeContainerInterface::kIID,
             {},
             false},
            {"BeamShapeStandard", kManagerTypes[6], IQOBBeamShapeStandardInterface::kIID, {}, true},
            {"BeamShapeNumerical",
             kManagerTypes[7],
             IQOBBeamShapeNumericalInterface::kIID,
             {},
             true},
            {"BeamShapeProfile1D",
             kManagerTypes[8],
             IQOBBeamShapeProfile1DInterface::kIID,
             {},
             true},
            {"CompositeZone", kManagerTypes[9], IQOBCompositeZoneInterface::kIID, {section}, false},
        };
        // Read with the same index as `objects`, so both tables must keep one order; a swapped
        // pair would give a manager the wrong chain.
        const ZOVUUID managerIds[] = {
            IQOBBarBehaviorPropertyManagerInterface::kIID,
            IQOBBarSectionPropertyManagerInterface::kIID,
            IQOBShellBehaviorPropertyManagerInterface::kIID,
            IQOBShellSectionPropertyManagerInterface::kIID,
            IQOBBeamSpanManagerInterface::kIID,
            IQOBBeamShapeContainerManagerInterface::kIID,
            IQOBBeamShapeStandardManagerInterface::kIID,
            IQOBBeamShapeNumericalManagerInterface::kIID,
            IQOBBeamShapeProfile1DManagerInterface::kIID,
            IQOBCompositeZoneManagerInterface::kIID,
        };
        for (std::size_t i = 0; i < 10; ++i) {
            const ObjectManagerPtr m = manager(objects[i].type);
            ties.push_back({std::string(objects[i].name) + "Manager",
                            asService(m.get()),
                            {managerIds[i], IQOBObjectManagerInterface::kIID,
                             IQOBExtensionObjectManagerInterface::kIID}});
            const ObjectPtr object = m->createObject(u"Object", ZOVIService(root_));
            // The tie is stored as a ZOVIService of its own, so it stays alive after `m` and
            // `object` end with this round of the loop.
            ties.push_back({objects[i].name, asService(object.get()),
                            chainOf(objects[i].own, objects[i].middle,
                                    objects[i].shape ? shapeBase : objectBase),
                            i == 0 ? kAggregateStatus : kInterfaceNotImplemented});
        }
        // By the order above, index 10 is 2 + 2 * 4, the BeamSpan object, and index 8 is 2 + 2 *
        // 3, the ShellSection object. A tie pushed earlier in the list would shift both.
        const auto span = interface_cast<IQOBBeamSpanInterface>(ties[10].tie);
        const auto shell = interface_cast<IQOBShellSectionPropertyInterface>(ties[8].tie);
        ties.push_back(
            {"BeamSpanQuery",
             asService(span->createQuery(true).get()),
             {IQOBBeamSpanPropertyQueryInterface::kIID, IQOBSectionPropertyQueryInterface::kIID}});
        ties.push_back({"ShellSectionQuery",
                        asService(shell->createQuery(false).get()),
                        {IQOBShellSectionPropertyQueryInterface::kIID,
                         IQOBSectionPropertyQueryInterface::kIID}});
        return ties;
    }

    Host::ComponentHost host_;
    ObjectFactoryPtr factory_;
    PersistenceFW::CAEData::DynamicPersistentObjectPtr root_;
    ZOVIService service_;
    ZOVSmartPointer<IQOBObjectServiceInterface> services_;
};

// ---- start-up ------------------------------------------------------------------------------

TEST_F(Ties, ServiceRegistersTheTenManagersInOrder) {
    startService();
    const ZOVSequence<icu::UnicodeString> types = services_->getAdaptedTypes();
    ASSERT_EQ(types.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(types[i], icu::UnicodeString(kManagerTypes[i])) << i;
    }
    // The constructions are checked apart from the adapted types: the doubles log when they are
    // built, the service reports what it registered, and both orders must agree.
    const std::vector<std::string> built = details("construct");
    const std::vector<std::string> expected = {
        "BarBehaviorManager",       "BarSectionManager",         "ShellBehaviorManager",
        "ShellSectionManager",      "BeamSpanManager",           "BeamShapeContainerManager",
        "BeamShapeStandardManager", "BeamShapeNumericalManager", "BeamShapeProfile1DManager",
        "CompositeZoneManager"};
    EXPECT_EQ(built, expected);
    // Every manager received the object factory that start-up looked up.
    EXPECT_EQ(manager(kManagerTypes[3])->getObjectFactory(), factory_);
}

// Both services and both managers are held until the comparison. If the first had been released,
// the second could be given the same address and the test would prove nothing.
TEST_F(Ties, TwoServicesHaveTheirOwnManagers) {
    const ZOVIService first = startService();
    const ObjectManagerPtr a = manager(kManagerTypes[0]);
    const ZOVIService second = startService();
    const ObjectManagerPtr b = manager(kManagerTypes[0]);
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(a.get(), b.get());
}

TEST_F(Ties, FailureAtTheFourthManagerLeavesNoTieAndNoManager) {
    const long before = liveServiceAccessCount();
    // The fault names a single class, so the first three managers are built normally. The failed
    // construction leaves no "construct" entry, which is why three names are expected and not
    // four.
    Testing::failNextCall("construct ShellSectionManager", 77);
    try {
        (void)host_.createService();
        FAIL() << "start-up succeeded";
    } catch (const QOBException& e) {
        EXPECT_EQ(e.getCode(), 77);
    }
    EXPECT_EQ(liveServiceAccessCount(), before);
    const std::vector<std::string> built = details("construct");
    const std::vector<std::string> expected = {"BarBehaviorManager", "BarSectionManager",
                                               "ShellBehaviorManager"};
    EXPECT_EQ(built, expected);
    std::vector<std::string> gone = details("destroy");
    // The order in which the managers are destroyed is left open, so both lists are sorted before
    // they are compared. What counts is that the three that were built, and no others, are gone.
    std::sort(gone.begin(), gone.end());
    std::vector<std::string> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(gone, sorted);
}

TEST_F(Ties, RegistrationRefusedByTheObjectFactoryLeavesNoTie) {
    const long before = liveServiceAccessCount();
    // The fault is taken by the first registration of the start-up, so the manager concerned is
    // already built when it is refused. Equal "construct" and "destroy" lists show that whatever
    // was built has been destroyed again.
    Testing::failNextCall("registerManager", 2030000018);
    EXPECT_THROW((void)host_.createService(), QOBException);
    EXPECT_EQ(liveServiceAccessCount(), before);
    EXPECT_EQ(details("construct"), details("destroy"));
}

// ---- interface lookup ----------------------------------------------------------------------

TEST_F(Ties, IdentifierMatrix) {
    const std::vector<TieCase> ties = allTies();
    // One service, ten managers, ten objects and two queries: 1 + 10 + 10 + 2 = 23.
    ASSERT_EQ(ties.size(), 23u);
    std::vector<ZOVUUID> everyId;
    for (const CatalogueInterface& i : kCatalogueInterfaces) {
        // Catalogue entries without an identifier cannot be looked up and are left out.
        if (i.hasId) everyId.push_back(i.id);
    }
    for (const TieCase& t : ties) {
        SCOPED_TRACE(t.name);
        const auto access = interface_cast<F::ZOVIServiceAccess>(t.tie);
        EXPECT_EQ(t.tie->getServiceName(), "ZOV.QOB.Orvane:" + t.name);
        // Only the service tie builds its kernel base with the flag true.
        auto* kernel = dynamic_cast<F::ZOVServiceAccess_22_9*>(access.get());
        ASSERT_NE(kernel, nullptr);
        EXPECT_EQ(kernel->kernelFlag(), t.name == "Orvane");

        // The chain: one face for all of it, and it is the class face.
        void* face = faceFor(t.tie, t.chain.front());
        ASSERT_NE(face, nullptr);
        // The bare addresses are compared, so one class face has to serve its own interface and
        // all the base interfaces of the chain; a separate face for one of them would fail here.
        for (const ZOVUUID& id : t.chain) EXPECT_EQ(faceFor(t.tie, id), face) << id.toString();
        EXPECT_EQ(static_cast<ZOVIServiceInterface*>(face)->getServiceName(),
                  t.tie->getServiceName());

        // The implementation identifier: the implementation object, no reference added.
        const int32_t refs = referencesOf(*access);
        void* impl = faceFor(t.tie, kImplementationIID);
        EXPECT_NE(impl, nullptr);
        EXPECT_EQ(impl, access->getImplementation());
        EXPECT_EQ(referencesOf(*access), refs);

        // The faces every tie shares, distinct from the class face and from each other.
        void* types = faceFor(t.tie, F::Scripting::ZOVITypeProviderInterface::kIID);
        void* info = faceFor(t.tie, F::ZOVIServiceInfoInterface::kIID);
        EXPECT_NE(types, nullptr);
        EXPECT_NE(info, nullptr);
        EXPECT_NE(types, info);
        EXPECT_NE(types, face);
        EXPECT_NE(info, face);

        // Every other identifier of the catalogue is none of the tie's own.
        for (const ZOVUUID& id : everyId) {
            // What the tie may answer from the catalogue: its chain, the two shared faces and, on
            // the service tie, the object cleanup interface. For the rest the test wants both a
            // null face and the exact status, so an identifier answered by mistake is named in the
            // output.
            const bool own = std::find(t.chain.begin(), t.chain.end(), id) != t.chain.end() ||
                             id == F::Scripting::ZOVITypeProviderInterface::kIID ||
                             id == F::ZOVIServiceInfoInterface::kIID ||
                             (t.name == "Orvane" && id == F::ZOVIObjectCleanupInterface::kIID);
            if (own) continue;
            int32_t status = 0;
            EXPECT_EQ(faceFor(t.tie, id, &status), nullptr) << id.toString();
            EXPECT_EQ(status, t.unknownStatus) << id.toString();
        }
        // Only the high half matching is no match; an unknown identifier gets the status
        // of the last step asked.
        ZOVUUID near = t.chain.front();
        // Flips the lowest bit of the low half and leaves the high half alone, which gives an
        // identifier that differs from the class's own in one bit. The lookup must compare both
        // halves to refuse it.
        near.low ^= 1u;
        int32_t status = 0;
        EXPECT_EQ(faceFor(t.tie, near, &status), nullptr);
        EXPECT_EQ(status, t.unknownStatus);
        // The kernel base still answers its own.
        EXPECT_NE(faceFor(t.tie, F::ZOVIServiceAccess::kIID), nullptr);
        // A null out pointer is refused, not written through.
        EXPECT_NE(t.tie->getInterface(t.chain.front(), nullptr), 0);
    }
}

TEST_F(Ties, ObjectTiesAskTheAggregationBaseLast) {
    const auto bar = create<IQOBBarBehaviorPropertyInterface>(kManagerTypes[0], u"Bar");
    void* aggregate = faceFor(asService(bar.get()), kAggregateAnswered);
    ASSERT_NE(aggregate, nullptr);
    // The name proves whose face it is: the tie itself would answer "ZOV.QOB.Orvane:BarBehavior".
    EXPECT_EQ(static_cast<ZOVIServiceInterface*>(aggregate)->getServiceName(),
              "OrvaneTest:Aggregate");
    // A manager tie has no aggregation base: the kernel base's status stands.
    int32_t status = 0;
    EXPECT_EQ(faceFor(asService(manager(kManagerTypes[0]).get()), kAggregateAnswered, &status),
              nullptr);
    EXPECT_EQ(status, kInterfaceNotImplemented);
}

TEST_F(Ties, ObjectModelBaseNeverAnswersTheTiesOwnIdentifiers) {
    const std::vector<TieCase> ties = allTies();
    for (const TieCase& t : ties) {
        // Object chains have at least six entries and the others at most three, so the length is
        // enough to select them.
        if (t.chain.size() < 5) continue;  // object ties only
        SCOPED_TRACE(t.name);
        // A cast from void* adjusts nothing, so this relies on the implementation identifier
        // yielding the address of the QOBObject base itself.
        auto* base = static_cast<QOBObject*>(faceFor(t.tie, kImplementationIID));
        ASSERT_NE(base, nullptr);
        for (const CatalogueInterface& i : kCatalogueInterfaces) {
            if (!i.hasId) continue;
            void* out = nullptr;
            // The tie has to answer these itself. An answer from the implementation's base would
            // hand the client a face that is not the tie's.
            EXPECT_NE(base->getInterface(i.id, &out), kInterfaceFound) << i.cppName;
        }
        void* out = nullptr;
        EXPECT_NE(base->getInterface(kImplementationIID, &out), kInterfaceFound);
        // What it does answer (its persistent object) reaches the client first.
        const ZOVUUID dpo = PersistenceFW::CAEData::IDynamicPersistentObjectInterface::kIID;
        EXPECT_EQ(base->getInterface(dpo, &out), kInterfaceFound);
        // Same pointer from both sides: the tie does not know this identifier and passes the
        // question on to the base.
        EXPECT_EQ(faceFor(t.tie, dpo), out);
    }
}

TEST_F(Ties, AggregationContextReachesTheAggregationBaseOfObjectTiesOnly) {
    const auto bar = create<IQOBBarBehaviorPropertyInterface>(kManagerTypes[0], u"Bar");
    const auto access = interface_cast<F::ZOVIServiceAccess>(asService(bar.get()));
    access->setAggregationContext(u"context=1");
    // A cross-cast from the access interface to a second base of the tie. It succeeds for the
    // object and gives null for the manager at the end, which is how the test tells that a manager
    // has no aggregation base.
    auto* aggregates = dynamic_cast<F::ZOVServiceAggregates_22_9*>(access.get());
    ASSERT_NE(aggregates, nullptr);
    EXPECT_EQ(aggregates->getAggregationContext(), icu::UnicodeString(u"context=1"));
    const auto managerAccess =
        interface_cast<F::ZOVIServiceAccess>(asService(manager(kManagerTypes[0]).get()));
    managerAccess->setAggregationContext(u"context=2");  // no effect, nothing to reach
    EXPECT_EQ(dynamic_cast<F::ZOVServiceAggregates_22_9*>(managerAccess.get()), nullptr);
}

// ---- deletion --------------------------------------------------------------------------------

TEST_F(Ties, DeletingAnObjectTieDeletesImplementationThenAggregationThenServiceAccess) {
    auto bar = create<IQOBBarBehaviorPropertyInterface>(kManagerTypes[0], u"Bar");
    auto access = interface_cast<F::ZOVIServiceAccess>(asService(bar.get()));
    // Addresses must be noted while the tie is alive; afterwards they serve for comparison with
    // what the observer reports.
    void* impl = access->getImplementation();
    const void* kernelBase = access.get();
    g_destroyed.clear();
    F::Diagnostics::setDestructionObserver(observeDestruction);
    // The tie has two owners here, `bar` and `access`, and dies when the second is cleared. The
    // observer is installed around just these two lines so that nothing else gets into the list.
    bar = nullptr;
    access = nullptr;
    F::Diagnostics::setDestructionObserver(nullptr);
    std::vector<std::string> order;
    for (const auto& [what, object] : g_destroyed) {
        if (what == "implementation") {
            EXPECT_EQ(object, impl);
        }
        if (what == "ZOVServiceAccess_22_9") {
            EXPECT_EQ(object, kernelBase);
        }
        order.push_back(what);
    }
    const std::vector<std::string> expected = {"implementation", "ZOVServiceAggregates_22_9",
                                               "ZOVServiceAccess_22_9"};
    // The list is compared as a whole, so an extra or repeated destruction fails as well as a
    // wrong order. The implementation goes first, while the bases it was built on still exist.
    EXPECT_EQ(order, expected);
}

TEST_F(Ties, DeletingTheServiceTieReleasesItsManagersBeforeItsOwnBase) {
    ZOVIService service = startService();
    // services_ refers to the same service and would keep it alive past the release below.
    services_ = nullptr;
    // The access pointer is a temporary that ends with the statement, so it adds no lasting
    // reference; the address alone is kept.
    const void* kernelBase = interface_cast<F::ZOVIServiceAccess>(service).get();
    g_destroyed.clear();
    F::Diagnostics::setDestructionObserver(observeDestruction);
    service = nullptr;
    F::Diagnostics::setDestructionObserver(nullptr);
    // Asserted because back() of an empty list is undefined.
    ASSERT_FALSE(g_destroyed.empty());
    EXPECT_EQ(g_destroyed.back().first, "ZOVServiceAccess_22_9");
    EXPECT_EQ(g_destroyed.back().second, kernelBase);
    // Ten managers: each its implementation, then its tie's base.
    long implementations = 0;
    // Walks the list in pairs and leaves out the last entry, the service's own base. With 21
    // entries i runs from 0 to 18, which makes ten pairs; a further pair would raise the count to
    // eleven and fail below.
    for (std::size_t i = 0; i + 1 < g_destroyed.size(); i += 2) {
        EXPECT_EQ(g_destroyed[i].first, "implementation");
        EXPECT_EQ(g_destroyed[i + 1].first, "ZOVServiceAccess_22_9");
        ++implementations;
    }
    EXPECT_EQ(implementations, 10);
    EXPECT_EQ(details("destroy").size(), 10u);
}

// ---- forwarding ------------------------------------------------------------------------------

TEST_F(Ties, ClassOperationsReachTheImplementationAtTheirSlots) {
    const std::vector<TieCase> ties = allTies();
    // Finds a tie by class name and gives an empty service for an unknown one, so the names used
    // below must match those set in allTies.
    auto tie = [&](const std::string& name) {
        for (const TieCase& t : ties) {
            if (t.name == name) return t.tie;
        }
        return ZOVIService();
    };
    const auto bar = interface_cast<IQOBBarBehaviorPropertyInterface>(tie("BarBehavior"));
    const auto span = interface_cast<IQOBBeamSpanInterface>(tie("BeamSpan"));
    const auto shell = interface_cast<IQOBShellSectionPropertyInterface>(tie("ShellSection"));
    const auto shellManager =
        interface_cast<IQOBShellSectionPropertyManagerInterface>(tie("ShellSectionManager"));
    const auto profile = interface_cast<IQOBBeamShapeProfile1DInterface>(tie("BeamShapeProfile1D"));
    const auto spanQuery = interface_cast<IQOBBeamSpanPropertyQueryInterface>(tie("BeamSpanQuery"));
    const auto shellQuery =
        interface_cast<IQOBShellSectionPropertyQueryInterface>(tie("ShellSectionQuery"));

    // Pins the position of the operation in the interface's virtual table. Adding, removing or
    // moving a virtual operation before it changes the number, and clients built against the old
    // layout would then call the wrong one. The call that follows shows that the tie forwards to
    // the matching operation of the implementation.
    EXPECT_EQ(
        virtualSlot(&IQOBBarBehaviorPropertyInterface::clearsetStressRecoveryPointFourLocation),
        188);
    bar->clearsetStressRecoveryPointFourLocation();
    EXPECT_TRUE(recorded("BarBehavior.clearsetStressRecoveryPointFourLocation"));
    bar->setDescription(u"first of the class");
    EXPECT_TRUE(recorded("BarBehavior.setDescription"));

    EXPECT_EQ(virtualSlot(&IQOBBeamSpanInterface::getInterpolatedShapeNumerical), 210);
    // The same arrays stand in for several output arguments because the values are not examined;
    // the test asks whether the call arrives.
    DynamicArray::ArrayPtr1<double> doubles;
    DynamicArray::ArrayPtr1<std::array<double, 2>> pairs;
    int32_t type = 0;
    span->getInterpolatedShapeNumerical(doubles, type, doubles, doubles, doubles, doubles, doubles,
                                        pairs, pairs, pairs, pairs, doubles, doubles, pairs,
                                        doubles);
    EXPECT_TRUE(recorded("BeamSpan.getInterpolatedShapeNumerical"));

    EXPECT_EQ(virtualSlot(&IQOBShellSectionPropertyInterface::setFacePairsCollection), 167);
    shell->setFacePairsCollection({});
    EXPECT_TRUE(recorded("ShellSection.setFacePairsCollection"));

    EXPECT_EQ(virtualSlot(&IQOBShellSectionPropertyManagerInterface::quickwrap), 21);
    // quickwrap takes a persistent object, so the one behind the shell section is fetched first.
    const auto persistent =
        interface_cast<PersistenceFW::CAEData::IDynamicPersistentObjectInterface>(
            shell->getDynObject());
    (void)shellManager->quickwrap(persistent);
    EXPECT_TRUE(recorded("ShellSectionManager.quickwrap"));

    (void)profile->getSegmentThicknessValue(3);
    EXPECT_TRUE(recorded("BeamShapeProfile1D.getSegmentThicknessValue"));
    // Operations inherited from a base interface are logged under the concrete class, here
    // BeamShapeProfile1D.
    profile->setLoadInputAtShearCenter(true);  // of the BeamShape base
    EXPECT_TRUE(recorded("BeamShapeProfile1D.setLoadInputAtShearCenter"));

    spanQuery->addMesh(4);
    bool va = false;
    bool vb = false;
    int64_t a = 0;
    int64_t b = 0;
    spanQuery->getElementStationIndices(1, va, a, vb, b);
    EXPECT_TRUE(recorded("BeamSpanQuery.addMesh"));
    EXPECT_TRUE(recorded("BeamSpanQuery.getElementStationIndices"));
    Util::Units::FloatValue offset;
    (void)shellQuery->getOffset(offset);
    EXPECT_TRUE(recorded("ShellSectionQuery.getOffset"));
}

TEST_F(Ties, QueriesAreCreatedThroughTheCreatorsWithTheirFlag) {
    const auto span = create<IQOBBeamSpanInterface>(kManagerTypes[4], u"Span");
    const auto query = span->createQuery(true);
    ASSERT_TRUE(query);
    EXPECT_EQ(asService(query.get())->getServiceName(), "ZOV.QOB.Orvane:BeamSpanQuery");
    const auto access = interface_cast<F::ZOVIServiceAccess>(asService(query.get()));
    const auto spanAccess = interface_cast<F::ZOVIServiceAccess>(asService(span.get()));
    // A query is built on the factory access of the object that made it, so both ties must report
    // the same one.
    EXPECT_EQ(access->getFactoryAccess(), spanAccess->getFactoryAccess());
}

// Which of 81, 83, 84, 89 each object class serves itself (the rest: the object model).
TEST_F(Ties, OwnReferenceCleanupAndUpgradeOperationsPerClass) {
    // A true column means that the class has its own version and its double logs the call. False
    // means that the call must reach the object model, which leaves no record under the class's
    // name.
    const struct {
        const char* name;
        const char16_t* type;
        bool updateReference;
        bool cleanups;
        bool objectUpgrade;
    } cases[] = {
        {"BarBehavior", kManagerTypes[0], false, false, false},
        {"BarSection", kManagerTypes[1], false, false, true},
        {"BeamShapeContainer", kManagerTypes[5], false, false, false},
        {"BeamShapeNumerical", kManagerTypes[7], false, false, true},
        {"BeamShapeProfile1D", kManagerTypes[8], true, false, false},
        {"BeamShapeStandard", kManagerTypes[6], false, false, false},
        {"BeamSpan", kManagerTypes[4], true, false, true},
        {"CompositeZone", kManagerTypes[9], true, true, true},
        {"ShellBehavior", kManagerTypes[2], false, false, true},
        {"ShellSection", kManagerTypes[3], true, false, true},
    };
    // The returned pointer is dropped on purpose; services_ keeps the service running for
    // manager().
    startService();
    // A persistent object of the model that no attribute refers to.
    const PersistenceFW::CAEData::PersistentObjectPtr referenced =
        ObjectModel::createPersistentObject(u"Simulation.GenericContainer", u"Referenced",
                                            ZOVIService(root_));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before the create, so the scan at the end of the round also covers what creation
        // logged and nothing from the previous class.
        Testing::clearCallLog();
        const ObjectPtr object = manager(c.type)->createObject(u"Object", ZOVIService(root_));
        object->updateReference(referenced, 99, true);
        object->cleanupBeforeOrphan();
        object->cleanupAfterRestore();
        IQOBObjectSequence out;
        // Expected to succeed for all ten classes, whether the class or the object model carries
        // it out.
        EXPECT_TRUE(object->objectUpgrade("8.32", 0, {}, out).isOk());
        const std::string n = c.name;
        // Comparing with the column checks both directions: a missing own version fails, and so
        // does a call that reaches the class when the object model should have served it.
        EXPECT_EQ(recorded(n + ".updateReference"), c.updateReference);
        EXPECT_EQ(recorded(n + ".cleanupBeforeOrphan"), c.cleanups);
        EXPECT_EQ(recorded(n + ".cleanupAfterRestore"), c.cleanups);
        EXPECT_EQ(recorded(n + ".objectUpgrade"), c.objectUpgrade);
        for (const std::string& d : details("operation")) {
            EXPECT_EQ(d.find("(object model's)"), std::string::npos) << d;
        }
    }
}

TEST_F(Ties, SectionsWithoutQueriesAreAnsweredByTheirTies) {
    startService();
    const auto bar = create<IQOBBarSectionPropertyInterface>(kManagerTypes[1], u"Bar");
    const auto zone = create<IQOBCompositeZoneInterface>(kManagerTypes[9], u"Zone");
    const auto span = create<IQOBBeamSpanInterface>(kManagerTypes[4], u"Span");
    const auto shell = create<IQOBShellSectionPropertyInterface>(kManagerTypes[3], u"Shell");
    // Creating the four objects may have logged operations, and the check below needs a log that
    // holds nothing but the five calls after this line.
    Testing::clearCallLog();
    EXPECT_FALSE(bar->createQuery(true));
    EXPECT_FALSE(zone->createQuery(false));
    EXPECT_FALSE(bar->hasDiscreteRegions());
    EXPECT_FALSE(zone->hasDiscreteRegions());
    EXPECT_FALSE(span->hasDiscreteRegions());
    // An empty log shows that the ties gave these answers without calling the implementation.
    EXPECT_TRUE(details("operation").empty());
    (void)shell->hasDiscreteRegions();
    // The counterpart: for a shell section the question is forwarded. It has to come after the
    // check for an empty log, since it writes to it.
    EXPECT_TRUE(recorded("ShellSection.hasDiscreteRegions"));
}

TEST_F(Ties, CommonObjectOperationsGoToTheObjectModelBaseTheCatalogueNames) {
    startService();
    const auto bar = create<IQOBBarBehaviorPropertyInterface>(kManagerTypes[0], u"Bar");
    const auto shape = create<IQOBBeamShapeStandardInterface>(kManagerTypes[6], u"Shape");
    // The two implementations are cast to different classes because bar behaviours rest on the
    // extended core object and shapes on the dynamic object. The pointer comes as void*, so the
    // class named must be the one it was stored as.
    auto* barImpl = static_cast<QOBExtendedCoreObject*>(
        interface_cast<F::ZOVIServiceAccess>(asService(bar.get()))->getImplementation());
    auto* shapeImpl = static_cast<QOBDynamicObject*>(
        interface_cast<F::ZOVIServiceAccess>(asService(shape.get()))->getImplementation());

    EXPECT_EQ(bar->getName(), icu::UnicodeString(u"Bar"));  // 39, the dynamic object's
    EXPECT_TRUE(bar->setName(u"Renamed").isOk());
    // The qualified name switches off virtual dispatch, so the value is read by the dynamic
    // object's own version. It shows that the rename made through the tie arrived there.
    EXPECT_EQ(barImpl->QOBDynamicObject::getName(), icu::UnicodeString(u"Renamed"));
    EXPECT_EQ(bar->getTypeName(), icu::UnicodeString(u"Property::BarBehavior"));
    EXPECT_EQ(shape->getTypeName(), icu::UnicodeString(u"Property::BeamShapeStandard"));
    bar->setDebug(5);
    // Set through the tie and read back from the plain object's version: both must work on the
    // same stored level.
    EXPECT_EQ(barImpl->QOBObject::getDebug(0), 5);

    // 51 and 52: the extended core object's, on the shape ties the plain object's and the
    // dynamic object's.
    EXPECT_EQ(bar->isCoreObject(), barImpl->QOBExtendedCoreObject::isCoreObject());
    EXPECT_EQ(bar->getCoreObject(), barImpl->QOBExtendedCoreObject::getCoreObject());
    EXPECT_EQ(shape->isCoreObject(), shapeImpl->QOBObject::isCoreObject());
    EXPECT_EQ(shape->getCoreObject(), shapeImpl->QOBDynamicObject::getCoreObject());

    // Manager operations 5 to 17 are the manager's virtual ones.
    const ObjectManagerPtr m = manager(kManagerTypes[0]);
    EXPECT_EQ(m->getTypeName(), icu::UnicodeString(u"Property::BarBehavior"));
    EXPECT_EQ(m->getManagerInterfaceName(),
              icu::UnicodeString(u"ZOV.QOB.IQOBBarBehaviorPropertyManager"));
    EXPECT_EQ(m->getObjectInterfaceName(), icu::UnicodeString(u"ZOV.QOB.IQOBBarBehaviorProperty"));
}

TEST_F(Ties, CreatorsBuildOnTheFactoryAccessOfAnyTieAndConsultNoCache) {
    startService();
    const auto bar = create<IQOBBarBehaviorPropertyInterface>(kManagerTypes[0], u"Bar");
    const auto barAccess = interface_cast<F::ZOVIServiceAccess>(asService(bar.get()));
    auto* impl = static_cast<QOBObject*>(barAccess->getImplementation());
    // The creators are found on the service access of the implementation, which is how an object
    // can build further ties without going through its service.
    auto* creators = dynamic_cast<ZOVIOrvaneServiceAccess*>(impl->getServiceAccess());
    ASSERT_NE(creators, nullptr);
    const auto persistent =
        interface_cast<PersistenceFW::CAEData::IDynamicPersistentObjectInterface>(
            bar->getDynObject());
    const ZOVIService one =
        creators->createBarBehavior(impl->getManager(), persistent, ConstructOption::Wrap);
    const ZOVIService two =
        creators->createBarBehavior(impl->getManager(), persistent, ConstructOption::Wrap);
    // `bar` and `one` are alive on this persistent object when `two` is made, and a new tie is
    // built all the same. Finding an existing object in the cache is the managers' work, so code
    // that calls a creator directly gets duplicates.
    EXPECT_NE(one.get(), two.get());
    EXPECT_EQ(one->getServiceName(), "ZOV.QOB.Orvane:BarBehavior");
    const auto oneAccess = interface_cast<F::ZOVIServiceAccess>(one);
    EXPECT_EQ(oneAccess->getFactoryAccess(), barAccess->getFactoryAccess());
    // Object, wrapped object and host share one factory access, so a tie built from another tie
    // belongs to the same component instance.
    EXPECT_EQ(oneAccess->getFactoryAccess(), host_.factoryAccess());
    EXPECT_EQ(oneAccess->compareReferenceCount(2), 0);  // `one` and `oneAccess`
    const auto query = creators->createShellSectionQuery({}, true);
    EXPECT_EQ(query->getServiceName(), "ZOV.QOB.Orvane:ShellSectionQuery");
}

// ---- type provision and service information on every tie --------------------------------------

TEST_F(Ties, TypeListIsTheSameOnEveryKindOfTie) {
    const std::vector<TieCase> ties = allTies();
    std::vector<ZOVSequence<ZOVTypeCode_22_9>> lists;
    for (const TieCase& t : ties) {
        // One tie of each kind is enough here: service, object, manager and query.
        if (t.name != "Orvane" && t.name != "BarBehavior" && t.name != "BarBehaviorManager" &&
            t.name != "BeamSpanQuery") {
            continue;
        }
        ZOVSequence<ZOVTypeCode_22_9> codes;
        interface_cast<F::Scripting::ZOVITypeProviderInterface>(t.tie)->getTypeCodes(codes);
        ASSERT_EQ(codes.size(), 255u) << t.name;
        lists.push_back(codes);
    }
    // The filter above goes by name, so a renamed tie would be skipped silently; the count catches
    // that before the lists are compared.
    ASSERT_EQ(lists.size(), 4u);
    // Comparing each list with the first is enough to show that all four are equal, in content and
    // in order.
    for (const auto& list : lists) EXPECT_EQ(list, lists.front());
}

TEST_F(Ties, ComponentNameOnEveryTie) {
    const std::vector<TieCase> ties = allTies();
    for (const TieCase& t : ties) {
        SCOPED_TRACE(t.name);
        std::string name;
        EXPECT_TRUE(
            interface_cast<F::ZOVIServiceInfoInterface>(t.tie)->getComponentName(name).isOk());
        // The component's name is the part of a service name before the colon, and it must be the
        // same whichever of the 23 ties is asked.
        EXPECT_EQ(name, "ZOV.QOB.Orvane");
    }
}

}  // namespace

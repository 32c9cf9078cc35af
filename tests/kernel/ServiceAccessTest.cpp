/*
 * Drives kernel service objects through their reference counts, registry lookups, interface
 * queries, weak references and aggregation, using a small counting subclass in place of a real
 * service. The fixture gives each of its tests a new registry and a factory access built on it,
 * and both the probes and the lookups go through that access. A probe is built in a fixed order:
 * construct, take a reference, complete construction. A probe that completes without a reference
 * is deleted on the spot. Deletions and reported reference errors land in file-wide variables, so
 * a test that reads one resets it first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ZOV/Framework.h"
#include "ZOV/ServiceRegistry.h"

namespace {

using ZOV::Framework::ZOVServiceAccess_22_9;

// The registry is new for each test, which is why tests can expect exact numbers of recorded
// lookups and tracked objects.
class Harness : public ::testing::Test {
protected:
    Harness()
        : registry_(std::make_shared<ZOV::Framework::ServiceRegistry>()),
          access_(new ZOV::Framework::FactoryAccess(registry_, ZOV::ZOVIService())) {}
    // Published services hold the factory access, which holds the registry.
    void TearDown() override { registry_->clear(); }

    // Must stay declared before access_: members are initialized in declaration order, and the
    // factory access is constructed from this pointer.
    std::shared_ptr<ZOV::Framework::ServiceRegistry> registry_;
    ZOV::Framework::ZOVFactoryAccess access_;
};

// A tie-like object built the way the creators build one.
int g_deletions = 0;
// Counts its own destruction, so a test can tell a single delete from none or from two.
class Probe final : public ZOVServiceAccess_22_9 {
public:
    using ZOVServiceAccess_22_9::ZOVServiceAccess_22_9;
    ~Probe() override { ++g_deletions; }
};

// The handle is taken while the probe is still under construction. With the two steps swapped,
// completeConstruction would find no reference, delete the probe and leave getZOVIService to run
// on a dead object.
ZOV::ZOVIService makeProbe(const ZOV::Framework::ZOVFactoryAccess& access) {
    auto* probe = new Probe(access, false);
    ZOV::ZOVIService handle = probe->getZOVIService();  // the creator's reference
    probe->completeConstruction();
    return handle;
}

// The handler is a plain function without state of its own, so the names it receives are collected
// here.
std::vector<std::string> g_referenceErrors;
void recordReferenceError(const char* name, int32_t) { g_referenceErrors.emplace_back(name); }

TEST_F(Harness, ReleasingToZeroDeletesExactlyOnceAndBelowZeroIsReported) {
    g_deletions = 0;
    g_referenceErrors.clear();
    // Taken as a baseline, so the checks below hold whatever number of objects is already alive.
    const long live = ZOV::Framework::Diagnostics::liveServiceAccessCount();
    auto* probe = new Probe(access_, false);
    // This one reference carries the probe past completeConstruction, unlike the second probe
    // below.
    probe->addReference();
    probe->completeConstruction();
    EXPECT_EQ(ZOV::Framework::Diagnostics::liveServiceAccessCount(), live + 1);

    auto* other = new Probe(access_, false);
    other->completeConstruction();  // no reference: deleted at once
    EXPECT_EQ(g_deletions, 1);

    // The count goes from 1 to 0 after construction has completed, so this release deletes the
    // probe and brings g_deletions from 1 to 2.
    probe->releaseReference(ZOV::kReleaseNormal);
    EXPECT_EQ(g_deletions, 2);
    EXPECT_EQ(ZOV::Framework::Diagnostics::liveServiceAccessCount(), live);

    // The old handler is kept and put back at the end, because the setting outlives this test. The
    // checks in between are EXPECTs, which do not return early, so a failed check cannot skip the
    // restore.
    auto previous = ZOV::Framework::Diagnostics::setReferenceErrorHandler(recordReferenceError);
    auto* idle = new Probe(access_, false);
    idle->addReference();
    idle->releaseReference(ZOV::kReleaseNormal);  // constructing: stays alive at zero
    idle->releaseReference(ZOV::kReleaseNormal);  // below zero: reported, no delete
    EXPECT_EQ(g_referenceErrors.size(), 1u);
    EXPECT_EQ(g_deletions, 2);
    // The deletion held back during construction happens here, and only once, although the count
    // has already been released below zero.
    idle->completeConstruction();
    EXPECT_EQ(g_deletions, 3);
    ZOV::Framework::Diagnostics::setReferenceErrorHandler(previous);
}

TEST_F(Harness, AnObjectUnderConstructionSurvivesATemporaryHandle) {
    g_deletions = 0;
    // The temporary handle takes the count from 0 to 1 and back to 0. Without the construction
    // state that return to zero would delete the probe before the second handle could be taken.
    auto* probe = new Probe(access_, false);
    { ZOV::ZOVIService temporary = probe->getZOVIService(); }
    EXPECT_EQ(g_deletions, 0);
    ZOV::ZOVIService handle = probe->getZOVIService();
    probe->completeConstruction();
    // Construction is complete and this was the last reference, so now reaching zero does delete.
    handle.reset();
    EXPECT_EQ(g_deletions, 1);
}

TEST_F(Harness, LookupFormsPassContextOrNoneToTheRegistry) {
    registry_->publish(u"X", makeProbe(access_));
    ZOV::ZOVIService probe = makeProbe(access_);
    auto access = ZOV::interface_cast<ZOV::Framework::ZOVIServiceAccess>(probe);
    // Starts from 5 instead of a default result, so isOk after the lookup shows that the lookup
    // wrote to it.
    ZOV::ZOVResult_22_9 result(5);
    EXPECT_TRUE(access->getService(u"X", result));
    EXPECT_TRUE(result.isOk());
    // An empty context is still a context: the registry records it as an empty string, not as an
    // absent value like the call before.
    EXPECT_TRUE(access->getService(u"X", icu::UnicodeString(), result));
    EXPECT_FALSE(access->getService(u"Y", icu::UnicodeString(u"a=1")));

    const auto& lookups = registry_->lookups();
    // Stops the test on a wrong size, as the lines below index the records in call order.
    ASSERT_EQ(lookups.size(), 3u);
    EXPECT_FALSE(lookups[0].context.has_value());
    EXPECT_TRUE(lookups[0].withResult);
    ASSERT_TRUE(lookups[1].context.has_value());
    EXPECT_EQ(*lookups[1].context, "");
    EXPECT_EQ(*lookups[2].context, "a=1");
    EXPECT_FALSE(lookups[2].withResult);

    // With a result argument, a missing name is reported through its code.
    access->getService(u"Y", result);
    EXPECT_EQ(result.getCode(), ZOV::Framework::ServiceRegistry::kServiceNotFound);
}

TEST_F(Harness, KernelBaseAnswersItsOwnInterfacesOnly) {
    ZOV::ZOVIService probe = makeProbe(access_);
    void* out = nullptr;
    EXPECT_EQ(probe->getInterface(ZOV::Framework::ZOVIServiceAccess::kIID, &out), 0);
    EXPECT_NE(out, nullptr);
    EXPECT_EQ(probe->getInterface(ZOV::ZOVIWeakReferenceSupportInterface::kIID, &out), 0);
    // Cleared again so that the null check after the refused query shows that nothing was stored.
    out = nullptr;
    EXPECT_EQ(probe->getInterface(ZOV::ZOVUUID{1, 2}, &out), ZOV::kInterfaceNotImplemented);
    EXPECT_EQ(out, nullptr);
    // A null output pointer is answered with an error status, even for an interface the object
    // does have.
    EXPECT_NE(probe->getInterface(ZOV::ZOVIServiceInterface::kIID, nullptr), 0);
}

TEST_F(Harness, WeakReferenceStopsAnsweringWhenTheObjectGoes) {
    ZOV::ZOVIService probe = makeProbe(access_);
    auto weakFace = ZOV::interface_cast<ZOV::ZOVIWeakReferenceSupportInterface>(probe);
    ZOV::ZOVWeakReference_22_9 weak = weakFace->getWeakReference();
    // This handle is a strong reference too. If it were kept, the reset of probe below would not
    // be the last release and the weak reference would still answer.
    weakFace.reset();
    EXPECT_EQ(weak.lock(), probe);
    probe.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(weak.lock().isNull());
}

TEST_F(Harness, TrackedObjectsAreRecordedWithoutKeepingThemAlive) {
    g_deletions = 0;
    ZOV::ZOVIService probe = makeProbe(access_);
    auto access = ZOV::interface_cast<ZOV::Framework::ZOVIServiceAccess>(probe);
    EXPECT_TRUE(access->trackObject().isOk());
    ASSERT_EQ(registry_->tracked().size(), 1u);
    EXPECT_EQ(registry_->tracked()[0].instanceId, probe->getInstanceID());
    // The two references are the handles probe and access. The tracking record adds none, so
    // dropping both handles deletes the object although it is still recorded.
    EXPECT_EQ(access->compareReferenceCount(2), 0);
    access.reset();
    probe.reset();
    EXPECT_EQ(g_deletions, 1);
}

// Runs without the fixture and publishes nothing, so its registry holds no service that would need
// clearing afterwards.
TEST(Aggregates, AsksEachAggregateAndReturnsTheLastStatus) {
    auto registry = std::make_shared<ZOV::Framework::ServiceRegistry>();
    ZOV::Framework::ZOVFactoryAccess access(
        new ZOV::Framework::FactoryAccess(registry, ZOV::ZOVIService()));
    ZOV::Framework::ZOVServiceAggregates_22_9 aggregates;
    void* out = nullptr;
    // With no aggregate added there is nobody to ask, and the status is the same as for an
    // interface nobody implements.
    EXPECT_EQ(aggregates.getInterface(ZOV::ZOVUUID{1, 1}, &out, ZOV::ZOVIService()),
              ZOV::kInterfaceNotImplemented);
    aggregates.addAggregate(makeProbe(access));
    EXPECT_EQ(aggregates.getInterface(ZOV::ZOVIWeakReferenceSupportInterface::kIID, &out,
                                      ZOV::ZOVIService()),
              0);
    EXPECT_NE(out, nullptr);
    aggregates.setAggregationContext(u"ctx");
    EXPECT_EQ(aggregates.getAggregationContext(), icu::UnicodeString(u"ctx"));
}

}  // namespace

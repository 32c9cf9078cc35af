// The component as the framework's kernel meets it, through the host and the interfaces:
// entry points and component information, the factory, start-up of the service with its
// lookups and failures, the service access with its contexts and creators, the exception
// creators of the library, type provision and service information on the service tie.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ZOV/Framework.h"
#include "ZOV/Framework/Scripting/ZOVITypeProviderInterface.h"
#include "ZOV/Framework/ZOVIObjectCleanupInterface.h"
#include "ZOV/Framework/ZOVIServiceInfoInterface.h"
#include "ZOV/Host/ComponentHost.h"
#include "ZOV/PersistenceFW/CAEData/IDynamicPersistentObjectInterface.h"
#include "ZOV/QOB/IQOBObjectFactoryInterface.h"
#include "ZOV/QOB/IQOBObjectServiceInterface.h"
#include "ZOV/QOB/ObjectModel.h"
#include "ZOV/QOB/OrvaneInterfaceTable.h"
#include "ZOV/QOB/QOBObjectService.h"
#include "ZOV/QOB/ZOVIOrvaneServiceAccess.h"
#include "ZOV/ServiceImpl.h"
#include "ZOV/TypeCode.h"
#include "ZOV/ZOVException.h"

namespace {

using namespace ZOV;
using ZOV::Framework::ServiceRegistry;
using ZOV::Framework::Diagnostics::liveServiceAccessCount;

// The name is used in two directions: load() publishes the object factory under it, and the
// start-up tests search the recorded lookups for it.
constexpr const char* kQOBCore = "ZOV.QOB.QOBCore";
constexpr const char* kTableContext = "#=ZOV_QOB_Orvane_10_0_ServiceTable";

// A loaded and initialised component; with `withFactory` the object model's object factory
// is published as "ZOV.QOB.QOBCore".
class Component : public ::testing::Test {
  protected:
    void load(bool withFactory = true, const char* component = ORVANE_COMPONENT) {
        // The order matters: the component is loaded, then initialised, and only then is the
        // object factory published. Initialisation does without the factory, but createService()
        // looks it up, so tests of the start-up must have published one before that call.
        host_.load(component);
        ASSERT_EQ(host_.init(), 0);
        if (withFactory) {
            QOB::ObjectModel::publishObjectFactory(host_.registry(),
                                                   QOB::ObjectModel::createObjectFactory());
        }
    }
    // Marks such as setUnavailable() and the lookup count are static and not part of the host.
    // Without the reset, a type made unavailable in one test would still be so in the next.
    void TearDown() override { TypeCodeTesting::reset(); }

    Host::ComponentHost host_;
};

std::vector<ServiceRegistry::Lookup> lookupsOf(const ServiceRegistry& registry,
                                               const std::string& name) {
    // Returns copies in the order of the lookups, matched on the exact name. The result stays as
    // it is when further lookups are recorded or the log is cleared.
    std::vector<ServiceRegistry::Lookup> out;
    for (const auto& lookup : registry.lookups()) {
        if (lookup.name == name) out.push_back(lookup);
    }
    return out;
}

// ---- entry points ----------------------------------------------------------------------

TEST_F(Component, ComponentInformationMatchesKeysExactly) {
    // No object factory is needed: these keys are answered by the loaded component without any
    // service being created.
    load(false);
    const std::string nine =
        "BuildDate,BuildTime,KernelMajorVersion,KernelMinorVersion,Platform,Name,MajorVersion,"
        "MinorVersion,BuildNumber";
    // Keys match only as a whole: other case, added spaces, a shortened key or a trailing comma
    // give an empty value. The two keys with an embedded zero are built with an explicit length,
    // so a comparison that stops at the zero would wrongly answer them as "Name". "VersionNumbers"
    // joins the major, minor, kernel major and kernel minor numbers.
    const struct {
        std::string key;
        std::string value;
    } cases[] = {
        {"VersionNumbers", "10,0,22,9"},
        {"BuildDate", "07/22/2019"},
        {"BuildTime", "10:31:55"},
        {"KernelMajorVersion", "22"},
        {"KernelMinorVersion", "9"},
        {"Platform", "win32"},
        {"Name", "ZOV.QOB.Orvane"},
        {"MajorVersion", "10"},
        {"MinorVersion", "0"},
        {"BuildNumber", "0"},
        {"?", nine},
        {"name", ""},
        {"NAME", ""},
        {"Name ", ""},
        {" Name", ""},
        {"Nam", ""},
        {std::string("Name\0x", 6), ""},
        {std::string("Name\0", 5), ""},
        {"", ""},
        {"??", ""},
        {"VersionNumbers,", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(host_.info(c.key), c.value);
    }
    // The list given for "?" leaves out "VersionNumbers", although that key is answered when asked
    // for directly.
    EXPECT_EQ(nine.find("VersionNumbers"), std::string::npos);
}

TEST_F(Component, ServiceVersionTableIsEmptiedWithoutTouchingASharedBlock) {
    load(false);
    // First the plain case: a table that is the only holder of its block is emptied.
    ZOVServiceVersionTable alone{icu::UnicodeString(u"a"), icu::UnicodeString(u"b")};
    host_.serviceVersionTable(alone);
    EXPECT_TRUE(alone.empty());

    // The second table shares its block with a copy. Clearing the block in place would empty the
    // copy too, so the component has to let go of it instead.
    ZOVServiceVersionTable table{icu::UnicodeString(u"x"), icu::UnicodeString(u"y")};
    const ZOVServiceVersionTable other = table;  // shares the block
    host_.serviceVersionTable(table);
    EXPECT_TRUE(table.empty());
    ASSERT_EQ(other.size(), 2u);
    EXPECT_EQ(other[0], icu::UnicodeString(u"x"));
    EXPECT_EQ(other[1], icu::UnicodeString(u"y"));
    // The copy is now the only holder, which shows that the emptied table gave up its share of the
    // block.
    EXPECT_FALSE(other.isShared());
}

TEST_F(Component, FactoryIsPublishedWithTheComponentsIdentity) {
    load(false);
    Framework::ZOVFactory_22_9* factory = host_.factory();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->componentName(), "ZOV.QOB.Orvane");
    EXPECT_TRUE(factory->flag());
    EXPECT_EQ(factory->majorVersion(), "10");
    EXPECT_EQ(factory->minorVersion(), "0");
    EXPECT_EQ(factory->getServiceName(), "ZOV.QOB.Orvane:OrvaneFactory");
    const std::string& token = factory->token();
    ASSERT_EQ(token.size(), 155u);
    EXPECT_EQ(token.back(), ';');
    // The token is 154 lowercase hexadecimal digits followed by one semicolon: the first character
    // outside the digit set is at index 154, the last of 155.
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), 154u);

    // The factory answers just the two version keys, again by exact match. "Name" is empty here,
    // although the component information answers it.
    const struct {
        const char* key;
        const char* value;
    } cases[] = {{"MajorVersion", "10"}, {"MinorVersion", "0"}, {"majorversion", ""},
                 {"MajorVersion ", ""},  {"Name", ""},          {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(factory->getProperty(c.key), c.value);
    }
}

TEST_F(Component, InitWithoutPublisherPublishesNothingAndSaysSo) {
    // Loaded but deliberately not initialised through the host, so that the call below is the
    // first initialisation the library sees.
    host_.load(ORVANE_COMPONENT);
    // RTLD_NOLOAD gives a handle only if the library is already in the process, so this is the
    // same instance the host loaded and not a second one. The handle counts as a reference of its
    // own, which is why dlclose() follows at the end.
    void* library = dlopen(ORVANE_COMPONENT, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    auto init = reinterpret_cast<ZOV_Comp_Init_Fn>(dlsym(library, "ZOV_Comp_Init"));
    ASSERT_NE(init, nullptr);
    ZOVPublisherPointer none;
    // An empty publisher must be reported through a non-zero return and not be dereferenced.
    EXPECT_NE(init(none), 0);
    EXPECT_EQ(host_.factory(), nullptr);
    dlclose(library);
}

// A plain test without the fixture, because the host has to go away in the middle of it. The
// creators must be absent before the load, present during it and absent again afterwards.
TEST(ComponentLibrary, ExceptionCreatorsLiveWhileTheLibraryIsLoaded) {
    const char* types[] = {"ZOV.QOB.QOBException", "ZOV.QOB.DependencyManagerException",
                           "ZOV.Util.SystemUtils.FileNoAccessException",
                           "ZOV.Util.SystemUtils.IncompatiblePathsException"};
    for (const char* type : types) ASSERT_FALSE(hasCreator(type)) << type;
    {
        Host::ComponentHost host;
        host.load(ORVANE_COMPONENT);
        for (const char* type : types) {
            SCOPED_TRACE(type);
            ASSERT_TRUE(hasCreator(type));
            // The caller owns the created exception. It is destroyed at the end of each pass and
            // so before unload(), while the code of its class is still mapped.
            std::unique_ptr<ZOVException_22> made(createException(type));
            ASSERT_NE(made, nullptr);
            EXPECT_STREQ(made->getTypeText(), type);
        }
        host.unload();
        // Makes sure that the library has really left the process. If something still held it, its
        // creators could remain, and the check after this block would fail for a different reason.
        EXPECT_FALSE(Host::ComponentHost::isLibraryResident(ORVANE_COMPONENT));
    }
    for (const char* type : types) EXPECT_FALSE(hasCreator(type)) << type;
}

// ---- start-up of the service -------------------------------------------------------------

TEST_F(Component, StartUpLooksUpTheObjectFactoryWithTheServiceTableContext) {
    load();
    // Drops what was recorded during loading, so that the single lookup expected below is the one
    // made by the start-up.
    host_.registry().clearLookups();
    const ZOVIService service = host_.createService();
    ASSERT_TRUE(service);
    EXPECT_EQ(service->getServiceName(), "ZOV.QOB.Orvane:Orvane");
    const auto lookups = lookupsOf(host_.registry(), kQOBCore);
    // Both this and the next check have to stop the test, because the lines after them index the
    // list and read the optional context.
    ASSERT_EQ(lookups.size(), 1u);
    ASSERT_TRUE(lookups[0].context.has_value());
    EXPECT_EQ(*lookups[0].context, kTableContext);
    EXPECT_FALSE(lookups[0].withResult);
    // The service tie is tracked by the kernel once its service object exists.
    const auto& tracked = host_.registry().tracked();
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0].serviceName, "ZOV.QOB.Orvane:Orvane");
    EXPECT_EQ(tracked[0].instanceId, service->getInstanceID());
    // The service holds the ten managers (their order is a test of its own).
    const auto objectService = interface_cast<QOB::IQOBObjectServiceInterface>(service);
    // One adapted type per manager; the tie count in the next test relies on the same ten.
    EXPECT_EQ(objectService->getAdaptedTypes().size(), 10u);
}

TEST_F(Component, TwoServicesAreTwoTies) {
    load();
    // Taken as a baseline instead of assuming zero, so ties that are already alive do not disturb
    // the comparison.
    const long before = liveServiceAccessCount();
    ZOVIService first = host_.createService();
    ZOVIService second = host_.createService();
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(first->getInstanceID(), second->getInstanceID());
    // Each service is its tie and the ties of its ten managers.
    EXPECT_EQ(liveServiceAccessCount(), before + 2 * 11);
    // Dropping the two handles must bring the count back to the baseline. A manager and its
    // service that held each other would keep their ties alive and show up here.
    first = nullptr;
    second = nullptr;
    EXPECT_EQ(liveServiceAccessCount(), before);
}

TEST_F(Component, ObjectFactoryWithoutItsInterfaceFailsStartUpAndLeavesNoTie) {
    load(false);
    // Implements nothing beyond the general service interface. The lookup therefore succeeds, and
    // it is the cast to the factory interface afterwards that fails.
    class NotAFactory final : public ZOVServiceImpl<ZOVIServiceInterface> {};
    host_.registry().publish(icu::UnicodeString(kQOBCore, -1, US_INV),
                             ZOVIService(new NotAFactory()));
    const long before = liveServiceAccessCount();
    try {
        (void)host_.createService();
        // Reached only if no exception was thrown; it records the failure and leaves the test.
        FAIL() << "start-up accepted a factory without IQOBObjectFactoryInterface";
    } catch (const ZOVSystemException_22& e) {
        EXPECT_EQ(e.getCode(), 2010000001);
        EXPECT_EQ(e.getText(),
                  "Cast from interface ZOV.ZOVIService to ZOV.QOB.IQOBObjectFactory failed. "
                  "Object does not implement the desired interface.");
    }
    // The exception left start-up half way, and any tie made up to then has to be released on that
    // path too.
    EXPECT_EQ(liveServiceAccessCount(), before);
}

TEST_F(Component, EmptyObjectFactoryAnswerIsAccepted) {
    load(false);
    // An empty pointer is published under the factory's name. This differs from the previous test:
    // there the object lacks the interface and start-up throws, here there is no object and
    // start-up goes on.
    QOB::ObjectModel::publishObjectFactory(host_.registry(), QOB::ObjectFactoryPtr());
    const ZOVIService service = host_.createService();
    EXPECT_TRUE(service);
}

// ---- service access ----------------------------------------------------------------------

TEST_F(Component, LookupsAddTheServiceTableContextOnlyToTheFormsWithAContext) {
    load();
    const ZOVIService service = host_.createService();
    const auto access = interface_cast<Framework::ZOVIServiceAccess>(service);
    // Start-up itself made a lookup; clearing it lets the index in the log equal the index of the
    // calls below.
    host_.registry().clearLookups();
    ZOVResult_22_9 result;
    (void)access->getService(u"X", u"a=1");
    (void)access->getService(u"X", u"", result);
    (void)access->getService(u"X", result);
    (void)access->getService(u"X", u"b=2,c=3", result);
    const auto& lookups = host_.registry().lookups();
    ASSERT_EQ(lookups.size(), 4u);
    // One entry per call above, in the same order. Given entries come first and the table is added
    // after a comma; an empty context becomes the table context alone; the form without a context
    // argument gets none. The flag tells whether the caller passed a result.
    const struct {
        std::optional<std::string> context;
        bool withResult;
    } expected[] = {
        {"a=1,serviceTable=ZOV_QOB_Orvane_10_0_ServiceTable", false},
        {kTableContext, true},
        {std::nullopt, true},
        {"b=2,c=3,serviceTable=ZOV_QOB_Orvane_10_0_ServiceTable", true},
    };
    for (std::size_t i = 0; i < lookups.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lookups[i].name, "X");
        EXPECT_EQ(lookups[i].context, expected[i].context);
        EXPECT_EQ(lookups[i].withResult, expected[i].withResult);
    }
    // An unknown name: the kernel's empty answer and status come back unchanged.
    EXPECT_FALSE(access->getService(u"X", u"", result));
    // Nothing is published as "X", so the four calls above found nothing either; only their
    // records mattered there.
    EXPECT_EQ(result.getCode(), ServiceRegistry::kServiceNotFound);
}

TEST_F(Component, CreatorsOfClassesNotBuiltFailNamingTheClass) {
    // A build in which no class is built but the service: the service starts without
    // managers, and a creator of any kind refuses, building nothing.
    load(true, ORVANE_NOTHING_BUILT_COMPONENT);
    const ZOVIService service = host_.createService();
    const auto access = interface_cast<Framework::ZOVIServiceAccess>(service);
    // The implementation comes back untyped, so this cast is not checked at run time. It holds
    // only because the access was taken from the service tie, whose implementation is the service
    // object.
    auto* orvane = static_cast<QOB::QOBObjectService*>(access->getImplementation());
    ASSERT_NE(orvane, nullptr);
    EXPECT_TRUE(
        interface_cast<QOB::IQOBObjectServiceInterface>(service)->getAdaptedTypes().empty());
    // Checked, unlike the cast above: the creators are a separate interface, and the test stops
    // here if the access does not offer them.
    auto* creators = dynamic_cast<QOB::ZOVIOrvaneServiceAccess*>(orvane->getServiceAccess());
    ASSERT_NE(creators, nullptr);
    // One creator from each family: two queries, a manager and an object. They are called with
    // empty arguments, so the refusal has to come before any argument is used.
    const struct {
        const char* creator;
        const char* className;
        std::function<void()> call;
    } cases[] = {
        {"createShellSectionQuery", "ShellSectionQuery",
         [&] { (void)creators->createShellSectionQuery({}, true); }},
        {"createBeamSpanQuery", "BeamSpanQuery",
         [&] { (void)creators->createBeamSpanQuery({}, {}, true); }},
        {"createBarSectionManager", "BarSectionManager",
         [&] { (void)creators->createBarSectionManager({}); }},
        {"createCompositeZone", "CompositeZone",
         [&] { (void)creators->createCompositeZone({}, {}, QOB::ConstructOption::New); }},
    };
    const long before = liveServiceAccessCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.creator);
        try {
            c.call();
            // Does not leave the test, so the remaining creators are still tried after one that
            // wrongly returned.
            ADD_FAILURE() << "a creator of a class that is not built returned";
        } catch (const ZOVSystemException_22& e) {
            EXPECT_EQ(e.getCode(), 2040000001);
            EXPECT_EQ(e.getText(), std::string(c.creator) + ": the class " + c.className +
                                       " is not built into ZOV.QOB.Orvane");
        }
        // Compared after each call: a creator that built a tie and then threw would leave the
        // number higher.
        EXPECT_EQ(liveServiceAccessCount(), before);
    }
}

// ---- faces of the service tie --------------------------------------------------------------

TEST_F(Component, ServiceTieAnswersItsIdentifiersWithOneFaceEach) {
    load();
    const ZOVIService service = host_.createService();
    const auto access = interface_cast<Framework::ZOVIServiceAccess>(service);
    void* out = nullptr;
    // The implementation identifier gives the bare implementation pointer. The count checked below
    // is still two, so this request takes no reference and the pointer must not be released.
    ASSERT_EQ(service->getInterface(QOB::kImplementationIID, &out), 0);
    EXPECT_EQ(out, access->getImplementation());
    EXPECT_EQ(access->compareReferenceCount(2), 0);  // service and access hold one each

    const ZOVUUID own[] = {Framework::Scripting::ZOVITypeProviderInterface::kIID,
                           Framework::ZOVIServiceInfoInterface::kIID,
                           QOB::IQOBObjectServiceInterface::kIID,
                           Framework::ZOVIObjectCleanupInterface::kIID};
    // Collects the pointers found so far. Each new one is compared with them all, so two
    // identifiers answered by the same face would fail.
    std::vector<void*> faces;
    for (const ZOVUUID& id : own) {
        SCOPED_TRACE(id.toString());
        void* face = nullptr;
        ASSERT_EQ(service->getInterface(id, &face), 0);
        EXPECT_NE(face, nullptr);
        for (void* other : faces) EXPECT_NE(face, other);
        faces.push_back(face);
    }
    // The object chain belongs to object ties; a service tie leaves it to the kernel base.
    EXPECT_EQ(service->getInterface(QOB::IQOBObjectInterface::kIID, &out),
              kInterfaceNotImplemented);
    // A missing output pointer must give an error code rather than a write through null.
    EXPECT_NE(service->getInterface(QOB::kImplementationIID, nullptr), 0);
    // Still two after the four face requests and the refused ones: pointers from getInterface() on
    // this tie are borrowed and valid only while a handle such as the service is held.
    EXPECT_EQ(access->compareReferenceCount(2), 0);
}

TEST_F(Component, ServiceInformationOfTheServiceTie) {
    load();
    const ZOVIService service = host_.createService();
    const auto info = interface_cast<Framework::ZOVIServiceInfoInterface>(service);
    // Starts with other text to show that the getter replaces the value and does not append to it.
    std::string value = "left over";
    EXPECT_TRUE(info->getComponentName(value).isOk());
    EXPECT_EQ(value, "ZOV.QOB.Orvane");
    // Pointers to member functions let one loop call the eight getters, which share a signature.
    // The expected values are those the component information gives for the matching keys.
    const struct {
        ZOVResult_22_9 (Framework::ZOVIServiceInfoInterface::*getter)(std::string&);
        const char* value;
    } cases[] = {
        {&Framework::ZOVIServiceInfoInterface::getMajorVersion, "10"},
        {&Framework::ZOVIServiceInfoInterface::getMinorVersion, "0"},
        {&Framework::ZOVIServiceInfoInterface::getBuildNumber, "0"},
        {&Framework::ZOVIServiceInfoInterface::getKernelMajorVersion, "22"},
        {&Framework::ZOVIServiceInfoInterface::getKernelMinorVersion, "9"},
        {&Framework::ZOVIServiceInfoInterface::getBuildDate, "07/22/2019"},
        {&Framework::ZOVIServiceInfoInterface::getBuildTime, "10:31:55"},
        {&Framework::ZOVIServiceInfoInterface::getPlatform, "win32"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The same string is passed on from case to case, so a getter that leaves it untouched
        // would show the answer of the one before.
        const ZOVResult_22_9 result = (info.get()->*c.getter)(value);
        EXPECT_TRUE(result.isOk());
        EXPECT_TRUE(result.getParams().empty());
        EXPECT_EQ(value, c.value);
    }
    // Keys are case-sensitive here as well. An unknown key is not an error: the result is good and
    // the value is emptied, so callers can recognise it only by the empty text.
    const ZOVResult_22_9 unknown = info->getInfo("name", value);
    EXPECT_TRUE(unknown.isOk());
    EXPECT_EQ(value, "");
}

// ---- type provision --------------------------------------------------------------------------

// The type list as the component must give it: per range, the text the stand-in kernel
// gives its type code (an identifier's text, or a kernel type's name).
struct TypeRange {
    int first;
    int last;
    const char* text;
};
// The runs must follow each other without a gap from 0 to 254, which the first list test checks. A
// text may occur in more than one run: entry 12 and entries 58 to 60 have the same identifier,
// which the retry test uses.
const TypeRange kTypeList[] = {
    {0, 0, "a033bfb2-50dc-3e9e-9276-fed28ceca783"},
    {1, 1, "5022d32e-bb10-3452-a43c-f18db844310f"},
    {2, 2, "2f5c0418-d9fa-3f4f-b185-3f1747df00ff"},
    {3, 3, "49b72e4c-1d10-3016-978c-f4c4ca56e7e9"},
    {4, 4, "c8aee960-281d-310f-b7eb-77d4f38d07cb"},
    {5, 5, "d16aa1e5-0c45-392e-9d42-47dd33f0099a"},
    {6, 6, "d22143ea-c0ca-31d1-9378-08253df0d26d"},
    {7, 7, "95c715a5-e6b8-306a-a016-2af98890ff39"},
    {8, 8, "dd64889a-d928-3468-90f7-36376c37ccae"},
    {9, 9, "7f16237c-5f69-36a9-b313-08b8e12f055f"},
    {10, 10, "42d9022e-7064-3ed8-a34b-10455200b30c"},
    {11, 11, "a6834939-24b8-3bd8-a329-2337af46ecbb"},
    {12, 12, "c9f46a80-f689-37bb-8d17-ec216d9f556c"},
    {13, 13, "81a43e56-9480-3c9d-bd49-e6ab188d32ca"},
    {14, 14, "a4ef867d-91e8-3631-a055-81bd8fb665ed"},
    {15, 15, "80e45461-038f-3d2e-98a1-e2c771a0e387"},
    {16, 16, "910d6877-3037-3249-9789-e424c2f97f85"},
    {17, 17, "b35e30e5-d084-3bf2-a580-fe146e5f3789"},
    {18, 18, "716b90b1-ae53-3669-8557-4fe66ddcbbe5"},
    {19, 19, "eeddb979-0437-3547-9778-7774ff8f5d3a"},
    {20, 20, "1818afed-1c00-3b52-8feb-06bc9b446483"},
    {21, 21, "16a3bc07-21ca-304d-ac59-e0f2c1d1262d"},
    {22, 22, "d7c95b50-e31b-3cb2-8669-df4587eface9"},
    {23, 23, "101624d6-c4c9-36a3-873c-58c542223e4f"},
    {24, 24, "483bee7a-d991-3217-9d65-4bdc4d7dfae8"},
    {25, 25, "ZOV.ZOVIService"},
    {26, 27, "30630be5-ccab-3f30-8a3b-754568eaeb0b"},
    {28, 31, "f83adf56-8456-3270-a0d6-4fe16ea20023"},
    {32, 34, "a033bfb2-50dc-3e9e-9276-fed28ceca783"},
    {35, 37, "2f5c0418-d9fa-3f4f-b185-3f1747df00ff"},
    {38, 44, "8780f5f3-9af3-3ce1-9048-133c23c82310"},
    {45, 47, "c8aee960-281d-310f-b7eb-77d4f38d07cb"},
    {48, 50, "d22143ea-c0ca-31d1-9378-08253df0d26d"},
    {51, 53, "dd64889a-d928-3468-90f7-36376c37ccae"},
    {54, 54, "638f1f49-da99-31c2-b943-06ddff8c325f"},
    {55, 57, "42d9022e-7064-3ed8-a34b-10455200b30c"},
    {58, 60, "c9f46a80-f689-37bb-8d17-ec216d9f556c"},
    {61, 63, "80e45461-038f-3d2e-98a1-e2c771a0e387"},
    {64, 67, "3a7d0845-8aef-39b7-9376-e72763ecb988"},
    {68, 70, "5738fe35-7557-32ca-af9c-c214a49ebdbe"},
    {71, 72, "c91b6ae1-c840-3a2f-ba23-e313a40335fd"},
    {73, 73, "a2d1d8b2-bb88-3e00-82b3-1b4223aee3c5"},
    {74, 74, "434095a8-f58b-3185-b5f0-8a238c767bf5"},
    {75, 76, "129fcefd-f056-3a07-b200-6f059119e3a7"},
    {77, 78, "62a840af-5f85-302e-be87-11a4533356c6"},
    {79, 80, "86a6da65-0bb6-395d-bdba-f855e3a11323"},
    {81, 83, "716b90b1-ae53-3669-8557-4fe66ddcbbe5"},
    {84, 87, "1818afed-1c00-3b52-8feb-06bc9b446483"},
    {88, 90, "259fd160-0ca9-30a5-a0c7-6b77b6cd2914"},
    {91, 93, "ff608aaf-5cbe-3f98-a99f-314833ab9869"},
    {94, 114, "18038b78-0740-3a0b-978c-37015e4840db"},
    {115, 116, "ba1c5865-a275-3bf9-ac1e-dc689f2c0625"},
    {117, 118, "502cd841-dd1f-32c2-bfbf-af5cf0ba7dec"},
    {119, 120, "cfb5b8ce-cd42-3ae3-b864-9ae1e8db4a44"},
    {121, 122, "94a5d64c-aa8f-39d5-9847-6192f60a9571"},
    {123, 123, "f9d22aef-e426-393a-a04f-ca312cf027fc"},
    {124, 130, "4823e4df-1713-396e-8d6f-b54e23e70a82"},
    {131, 138, "1d58fe75-3e61-3d9b-9391-e1fb0a676199"},
    {139, 168, "ZOV.ZOVIService"},
    {169, 169, "ZOV.ZOVInt64Sequence"},
    {170, 170, "ZOV.ZOVReal64Sequence"},
    {171, 171, "ZOV.ZOVUStringSequence"},
    {172, 176, "f188ece0-a40c-357b-a6b5-201de7e29c06"},
    {177, 254, "358aea52-4af5-3b4f-97d8-c00872628f16"},
};

using TypeCodes = ZOVSequence<ZOVTypeCode_22_9>;

// Walks the table run by run and compares each position, so that a missing, additional or shifted
// entry is reported with its index.
TEST_F(Component, TypeListHas255EntriesInTheTablesOrder) {
    load();
    const ZOVIService service = host_.createService();
    const auto provider = interface_cast<Framework::Scripting::ZOVITypeProviderInterface>(service);
    // Starts with 300 entries, more than the 255 expected: a component that appended to the list
    // or only overwrote its beginning would leave the wrong size.
    TypeCodes codes(std::vector<ZOVTypeCode_22_9>(300));
    provider->getTypeCodes(codes);
    ASSERT_EQ(codes.size(), 255u);
    int next = 0;
    for (const TypeRange& range : kTypeList) {
        // A run has to begin where the last one ended. After {26, 27}, next is 28, the start of
        // the following run; after the final run it is 255, the size of the list.
        ASSERT_EQ(range.first, next);
        for (int i = range.first; i <= range.last; ++i) {
            SCOPED_TRACE(i);
            EXPECT_FALSE(codes[static_cast<std::size_t>(i)].isEmpty());
            EXPECT_EQ(codes[static_cast<std::size_t>(i)].name(), range.text);
        }
        next = range.last + 1;
    }
    EXPECT_EQ(next, 255);
    // Here the codes themselves are compared, not just their names: all entries of the run 139 to
    // 168 must be equal, and likewise those of 177 to 254.
    for (int i = 140; i <= 168; ++i) EXPECT_EQ(codes[static_cast<std::size_t>(i)], codes[139]);
    for (int i = 178; i <= 254; ++i) EXPECT_EQ(codes[static_cast<std::size_t>(i)], codes[177]);

    // The outcome must not depend on what the list held before: an empty one ends up equal to the
    // one that started with 300 entries.
    TypeCodes fromEmpty;
    provider->getTypeCodes(fromEmpty);
    EXPECT_EQ(fromEmpty, codes);
}

TEST_F(Component, TypeListKeepsASharedBlockAndFillsEachCellOnce) {
    load();
    const ZOVIService service = host_.createService();
    const auto provider = interface_cast<Framework::Scripting::ZOVITypeProviderInterface>(service);
    TypeCodes codes(std::vector<ZOVTypeCode_22_9>(3));
    // Shares the block of three entries. The component has to give the first list a new block, as
    // the copy must still have three empty entries afterwards.
    const TypeCodes other = codes;
    // Sets the lookup count to zero just before the first fetch, so the number read below is the
    // cost of filling the cells once.
    TypeCodeTesting::reset();
    provider->getTypeCodes(codes);
    EXPECT_EQ(codes.size(), 255u);
    EXPECT_EQ(other.size(), 3u);
    EXPECT_TRUE(other[0].isEmpty());
    const long filled = TypeCodeTesting::lookupCount();
    // Guards the comparison further down: if nothing had been counted, two equal numbers would
    // prove nothing.
    EXPECT_GT(filled, 0);
    TypeCodes again;
    provider->getTypeCodes(again);
    EXPECT_EQ(TypeCodeTesting::lookupCount(), filled);  // no cell filled a second time
    EXPECT_EQ(again, codes);
}

TEST_F(Component, TypeListRetriesACellTheKernelLeftEmpty) {
    load();
    const ZOVIService service = host_.createService();
    const auto provider = interface_cast<Framework::Scripting::ZOVITypeProviderInterface>(service);
    const ZOVUUID span = QOB::IQOBBeamSpanInterface::kIID;
    // Must come before the first fetch. A cell that had already been filled would not ask the
    // kernel again, and the type would not be missing from the list.
    TypeCodeTesting::setUnavailable(span, true);
    TypeCodes codes;
    provider->getTypeCodes(codes);
    ASSERT_EQ(codes.size(), 255u);
    // These four positions have the identifier of the span in the table above. The list keeps its
    // full length with empty codes in those places, and neighbours such as entry 13 are filled as
    // usual.
    for (std::size_t i : {12u, 58u, 59u, 60u}) EXPECT_TRUE(codes[i].isEmpty()) << i;
    EXPECT_FALSE(codes[13].isEmpty());
    TypeCodeTesting::setUnavailable(span, false);
    // An empty answer is not kept as final: the cells left empty ask the kernel again and now get
    // their code. The list passed in still holds the empty ones and has to be replaced.
    provider->getTypeCodes(codes);
    for (std::size_t i : {12u, 58u, 59u, 60u}) {
        EXPECT_EQ(codes[i].name(), "c9f46a80-f689-37bb-8d17-ec216d9f556c") << i;
    }
}

TEST_F(Component, TypeListLeavesTheCallersEntriesWhenAFetchThrows) {
    load();
    const ZOVIService service = host_.createService();
    const auto provider = interface_cast<Framework::Scripting::ZOVITypeProviderInterface>(service);
    const ZOVTypeCode_22_9 mine = getTC_ZOV_ZOVReal64Sequence_22_9();
    // Two recognisable entries, so the checks after the exception can tell an untouched list from
    // one that was cleared or partly filled.
    TypeCodes codes{mine, mine};
    // The cells of this load are empty: the fetch of entry 15 reaches the kernel and throws.
    TypeCodeTesting::throwOnNextLookup(QOB::IQOBCompositeZoneInterface::kIID);
    // The entries before 15 were already fetched when this throws. The caller's list must
    // therefore be changed only once all codes are there.
    EXPECT_THROW(provider->getTypeCodes(codes), ZOVSystemException_22);
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(codes[0], mine);
    EXPECT_EQ(codes[1], mine);
    // The fault applied to one lookup only. The second call completes the list, so the failed
    // fetch did not leave its cell in a state that blocks later ones.
    provider->getTypeCodes(codes);
    EXPECT_EQ(codes.size(), 255u);
}

}  // namespace

// The interfaces against the component's published catalogue: every identifier and name text of
// the identifier table (written out here independently of the catalogue file), the bases,
// and operation numbers read from the interfaces' operation tables.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>

#include "../support/VirtualSlot.h"
#include "ZOV/QOB/OrvaneInterfaceTable.h"

namespace {

using OrvaneTesting::virtualSlot;
using namespace ZOV::QOB;
namespace F = ZOV::Framework;
using ZOV::PersistenceFW::DbRepair::IObjectRepairInterface;

// Sets what is written out in this test beside what the interface class declares. The literals id
// and nameText are the expectation; declared, declaredNameText and baseId are taken from the
// class.
struct Row {
    const char* id;
    ZOV::ZOVUUID declared;
    // A null entry turns the comparison off for that row. The class still declares a text of its
    // own, which stays available in declaredNameText.
    const char* nameText;  // null where the table lists none
    const char* declaredNameText;
    // Names the direct base alone; longer chains result from following baseId from row to row.
    ZOV::ZOVUUID baseId;  // the base's identifier (root: ZOVIServiceInterface)
};

#define ROW(Id, I, Name) \
    { Id, I::kIID, Name, I::kNameText, I::ZOVBaseInterface::kIID }

// The order of the rows has no effect: identifiers are collected in a set and bases are found by
// searching. The set of identifiers must equal the one in the generated catalogue, so an interface
// added there with an identifier needs a row here. Replacing a literal by the class's own constant
// would make its comparison meaningless.
const Row kTable[] = {
    ROW("483bee7a-d991-3217-9d65-4bdc4d7dfae8", F::Scripting::ZOVITypeProviderInterface, nullptr),
    ROW("ae89535b-e7c1-3f9e-8bc4-dba870482a04", F::ZOVIServiceInfoInterface, nullptr),
    ROW("520b11c4-4e15-3ffb-9f12-d4f428b1a532", IObjectRepairInterface, nullptr),
    ROW("d8fbf8f5-66a4-3648-8454-3ac17f73a460", IQOBDependenciesInterface, nullptr),
    ROW("0ed91838-164f-3111-a176-24d6083d3df8", IQOBObjectInterface, "ZOV.QOB.IQOBObject"),
    ROW("ca55a4b1-e784-3dab-ae13-1a476d55067c", IQOBDynamicObjectInterface,
        "ZOV.QOB.IQOBDynamicObject"),
    ROW("dfa36564-0a9f-36d5-96fc-7ed771a5118a", IQOBExtendedCoreObjectInterface, nullptr),
    ROW("7c22ee68-36cf-3111-b82d-dd2d9716b40e", IQOBBehaviorPropertyInterface, nullptr),
    ROW("9dd071d4-0700-3bf7-8851-fcd48e24d161", IQOBSectionPropertyInterface,
        "ZOV.QOB.IQOBSectionProperty"),
    ROW("8780f5f3-9af3-3ce1-9048-133c23c82310", IQOBBeamShapeInterface, "ZOV.QOB.IQOBBeamShape"),
    ROW("a033bfb2-50dc-3e9e-9276-fed28ceca783", IQOBBarBehaviorPropertyInterface,
        "ZOV.QOB.IQOBBarBehaviorProperty"),
    ROW("716b90b1-ae53-3669-8557-4fe66ddcbbe5", IQOBShellBehaviorPropertyInterface,
        "ZOV.QOB.IQOBShellBehaviorProperty"),
    ROW("2f5c0418-d9fa-3f4f-b185-3f1747df00ff", IQOBBarSectionPropertyInterface,
        "ZOV.QOB.IQOBBarSectionProperty"),
    ROW("c9f46a80-f689-37bb-8d17-ec216d9f556c", IQOBBeamSpanInterface, "ZOV.QOB.IQOBBeamSpan"),
    ROW("80e45461-038f-3d2e-98a1-e2c771a0e387", IQOBCompositeZoneInterface,
        "ZOV.QOB.IQOBCompositeZone"),
    ROW("1818afed-1c00-3b52-8feb-06bc9b446483", IQOBShellSectionPropertyInterface,
        "ZOV.QOB.IQOBShellSectionProperty"),
    ROW("c8aee960-281d-310f-b7eb-77d4f38d07cb", IQOBBeamShapeContainerInterface,
        "ZOV.QOB.IQOBBeamShapeContainer"),
    ROW("d22143ea-c0ca-31d1-9378-08253df0d26d", IQOBBeamShapeNumericalInterface,
        "ZOV.QOB.IQOBBeamShapeNumerical"),
    ROW("dd64889a-d928-3468-90f7-36376c37ccae", IQOBBeamShapeProfile1DInterface,
        "ZOV.QOB.IQOBBeamShapeProfile1D"),
    ROW("42d9022e-7064-3ed8-a34b-10455200b30c", IQOBBeamShapeStandardInterface,
        "ZOV.QOB.IQOBBeamShapeStandard"),
    ROW("af02b089-1f6e-3fe7-a9e4-6cd7cff78cb8", IQOBExtensionObjectManagerInterface, nullptr),
    ROW("434095a8-f58b-3185-b5f0-8a238c767bf5", IQOBObjectManagerInterface,
        "ZOV.QOB.IQOBObjectManager"),
    ROW("5022d32e-bb10-3452-a43c-f18db844310f", IQOBBarBehaviorPropertyManagerInterface,
        "ZOV.QOB.IQOBBarBehaviorPropertyManager"),
    ROW("49b72e4c-1d10-3016-978c-f4c4ca56e7e9", IQOBBarSectionPropertyManagerInterface,
        "ZOV.QOB.IQOBBarSectionPropertyManager"),
    ROW("d16aa1e5-0c45-392e-9d42-47dd33f0099a", IQOBBeamShapeContainerManagerInterface,
        "ZOV.QOB.IQOBBeamShapeContainerManager"),
    ROW("95c715a5-e6b8-306a-a016-2af98890ff39", IQOBBeamShapeNumericalManagerInterface,
        "ZOV.QOB.IQOBBeamShapeNumericalManager"),
    ROW("7f16237c-5f69-36a9-b313-08b8e12f055f", IQOBBeamShapeProfile1DManagerInterface,
        "ZOV.QOB.IQOBBeamShapeProfile1DManager"),
    ROW("a6834939-24b8-3bd8-a329-2337af46ecbb", IQOBBeamShapeStandardManagerInterface,
        "ZOV.QOB.IQOBBeamShapeStandardManager"),
    ROW("81a43e56-9480-3c9d-bd49-e6ab188d32ca", IQOBBeamSpanManagerInterface,
        "ZOV.QOB.IQOBBeamSpanManager"),
    ROW("910d6877-3037-3249-9789-e424c2f97f85", IQOBCompositeZoneManagerInterface,
        "ZOV.QOB.IQOBCompositeZoneManager"),
    ROW("eeddb979-0437-3547-9778-7774ff8f5d3a", IQOBShellBehaviorPropertyManagerInterface,
        "ZOV.QOB.IQOBShellBehaviorPropertyManager"),
    ROW("16a3bc07-21ca-304d-ac59-e0f2c1d1262d", IQOBShellSectionPropertyManagerInterface,
        "ZOV.QOB.IQOBShellSectionPropertyManager"),
    ROW("cc9c8344-1ae0-31e6-bc86-0ee689ce8ab3", IQOBSectionPropertyQueryInterface,
        "ZOV.QOB.IQOBSectionPropertyQuery"),
    ROW("a4ef867d-91e8-3631-a055-81bd8fb665ed", IQOBBeamSpanPropertyQueryInterface, nullptr),
    ROW("d7c95b50-e31b-3cb2-8669-df4587eface9", IQOBShellSectionPropertyQueryInterface, nullptr),
    ROW("b35e30e5-d084-3bf2-a580-fe146e5f3789", IQOBObjectServiceInterface, nullptr),
    ROW("101624d6-c4c9-36a3-873c-58c542223e4f", F::ZOVIObjectCleanupInterface, nullptr),
};
#undef ROW

// The bases of the table, by identifier (child, base).
const struct {
    // Must be the id of a row in kTable; the test that uses this list fails on a child it cannot
    // find there.
    const char* child;
    // The direct base, so a line of inheritance spreads over several entries. The beam span, for
    // example, leads from c9f46a80 to 9dd071d4 (section property), dfa36564 (extended core
    // object), ca55a4b1 (dynamic object), 0ed91838 (object), d8fbf8f5 (dependencies) and finally
    // 520b11c4 (object repair), whose base is the root and is checked separately.
    const char* base;
} kBases[] = {
    {"d8fbf8f5-66a4-3648-8454-3ac17f73a460", "520b11c4-4e15-3ffb-9f12-d4f428b1a532"},
    {"0ed91838-164f-3111-a176-24d6083d3df8", "d8fbf8f5-66a4-3648-8454-3ac17f73a460"},
    {"ca55a4b1-e784-3dab-ae13-1a476d55067c", "0ed91838-164f-3111-a176-24d6083d3df8"},
    {"dfa36564-0a9f-36d5-96fc-7ed771a5118a", "ca55a4b1-e784-3dab-ae13-1a476d55067c"},
    {"7c22ee68-36cf-3111-b82d-dd2d9716b40e", "dfa36564-0a9f-36d5-96fc-7ed771a5118a"},
    {"9dd071d4-0700-3bf7-8851-fcd48e24d161", "dfa36564-0a9f-36d5-96fc-7ed771a5118a"},
    {"8780f5f3-9af3-3ce1-9048-133c23c82310", "ca55a4b1-e784-3dab-ae13-1a476d55067c"},
    {"a033bfb2-50dc-3e9e-9276-fed28ceca783", "7c22ee68-36cf-3111-b82d-dd2d9716b40e"},
    {"716b90b1-ae53-3669-8557-4fe66ddcbbe5", "7c22ee68-36cf-3111-b82d-dd2d9716b40e"},
    {"2f5c0418-d9fa-3f4f-b185-3f1747df00ff", "9dd071d4-0700-3bf7-8851-fcd48e24d161"},
    {"c9f46a80-f689-37bb-8d17-ec216d9f556c", "9dd071d4-0700-3bf7-8851-fcd48e24d161"},
    {"80e45461-038f-3d2e-98a1-e2c771a0e387", "9dd071d4-0700-3bf7-8851-fcd48e24d161"},
    {"1818afed-1c00-3b52-8feb-06bc9b446483", "9dd071d4-0700-3bf7-8851-fcd48e24d161"},
    {"c8aee960-281d-310f-b7eb-77d4f38d07cb", "dfa36564-0a9f-36d5-96fc-7ed771a5118a"},
    {"d22143ea-c0ca-31d1-9378-08253df0d26d", "8780f5f3-9af3-3ce1-9048-133c23c82310"},
    {"dd64889a-d928-3468-90f7-36376c37ccae", "8780f5f3-9af3-3ce1-9048-133c23c82310"},
    {"42d9022e-7064-3ed8-a34b-10455200b30c", "8780f5f3-9af3-3ce1-9048-133c23c82310"},
    {"434095a8-f58b-3185-b5f0-8a238c767bf5", "af02b089-1f6e-3fe7-a9e4-6cd7cff78cb8"},
    {"5022d32e-bb10-3452-a43c-f18db844310f", "434095a8-f58b-3185-b5f0-8a238c767bf5"},
    {"16a3bc07-21ca-304d-ac59-e0f2c1d1262d", "434095a8-f58b-3185-b5f0-8a238c767bf5"},
    {"a4ef867d-91e8-3631-a055-81bd8fb665ed", "cc9c8344-1ae0-31e6-bc86-0ee689ce8ab3"},
    {"d7c95b50-e31b-3cb2-8669-df4587eface9", "cc9c8344-1ae0-31e6-bc86-0ee689ce8ab3"},
};

TEST(InterfaceCatalogue, IdentifiersAndNameTextsAreTheTables) {
    // Serves twice: it exposes a repeated identifier while the rows are read, and afterwards it is
    // the expected content of the generated catalogue.
    std::set<std::string> seen;
    for (const Row& row : kTable) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(row.declared.toString(), row.id);
        // EXPECT_STREQ treats a null pointer and a string as different, so rows without a listed
        // text have to be skipped. Three of those texts are checked in the next test.
        if (row.nameText != nullptr) {
            EXPECT_STREQ(row.declaredNameText, row.nameText);
        }
        // insert() reports false in second when the identifier was there already, so two rows with
        // the same id fail here. Such a pair is typically a copied row whose id was not changed.
        EXPECT_TRUE(seen.insert(row.id).second);
    }
    // The implementation identifier is fixed by value and must not coincide with an interface's.
    // getInterface() accepts both kinds, and a coincidence would leave it unclear whether the
    // implementation object or an interface is wanted.
    EXPECT_EQ(kImplementationIID.toString(), "1ddf3037-966e-36f3-a7ff-d8e54160cbd8");
    EXPECT_EQ(seen.count(kImplementationIID.toString()), 0u);
    // The generated table holds exactly these identifiers (and the service access, which
    // has none).
    std::set<std::string> generated;
    for (const CatalogueInterface& i : kCatalogueInterfaces) {
        // The entry without an identifier is passed over, because its id field has no meaning and
        // would put a false element into the set.
        if (i.hasId) generated.insert(i.id.toString());
    }
    // Comparing whole sets catches a difference in either direction: an interface in the catalogue
    // with no row here, and a row whose identifier the catalogue lacks.
    EXPECT_EQ(generated, seen);
}

// The rule replaces "::" by dots and drops the ending "Interface" from the class name.
// ZOV::QOB::IQOBExtendedCoreObjectInterface thus becomes "ZOV.QOB.IQOBExtendedCoreObject". The
// other two cases show that nested namespaces are kept in full. The three interfaces have a null
// text in kTable, so the previous test does not compare them.
TEST(InterfaceCatalogue, NameTextsWithoutATableEntryFollowTheRule) {
    EXPECT_STREQ(IQOBExtendedCoreObjectInterface::kNameText, "ZOV.QOB.IQOBExtendedCoreObject");
    EXPECT_STREQ(F::Scripting::ZOVITypeProviderInterface::kNameText,
                 "ZOV.Framework.Scripting.ZOVITypeProvider");
    EXPECT_STREQ(IObjectRepairInterface::kNameText, "ZOV.PersistenceFW.DbRepair.IObjectRepair");
}

// Compares bases by identifier, using the baseId that the ROW macro read from the class. A changed
// ZOVBaseInterface alias is therefore noticed even though the interface's own identifier stays the
// same.
TEST(InterfaceCatalogue, BasesAreTheTables) {
    for (const auto& b : kBases) {
        SCOPED_TRACE(b.child);
        const Row* child = nullptr;
        for (const Row& row : kTable) {
            // One side is turned into a std::string so that the characters are compared; == on two
            // const char pointers would compare addresses. The search runs on after a match, which
            // does no harm because identifiers in kTable are required to be unique.
            if (std::string(row.id) == b.child) child = &row;
        }
        // Fatal, because child is dereferenced next. A mistyped identifier in kBases ends the test
        // here with the child named by the trace.
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->baseId.toString(), b.base);
    }
    // Interfaces at the root.
    for (const ZOV::ZOVUUID& root :
         {F::Scripting::ZOVITypeProviderInterface::ZOVBaseInterface::kIID,
          IObjectRepairInterface::ZOVBaseInterface::kIID,
          IQOBExtensionObjectManagerInterface::ZOVBaseInterface::kIID,
          IQOBSectionPropertyQueryInterface::ZOVBaseInterface::kIID,
          IQOBObjectServiceInterface::ZOVBaseInterface::kIID}) {
        // These interfaces derive straight from the service root, so they have no entry in kBases,
        // where both sides are identifiers of the table. Other chains in kBases end at one of
        // them, for instance the managers at the extension object manager.
        EXPECT_EQ(root, ZOV::ZOVIServiceInterface::kIID);
    }
    // The service access has no identifier and so cannot appear in kTable or kBases. Its base is
    // checked at compile time instead, which also holds if the inheritance is indirect.
    static_assert(std::is_base_of_v<ZOV::Framework::ZOVIServiceAccess, ZOVIOrvaneServiceAccess>);
}

// The number of an operation is its position in the interface's virtual table, so it depends on
// the declaration order of the virtual functions in the interface and its bases. Numbering
// continues through inheritance: the dependencies interface reaches 38 with printGraphWithNames
// and the object interface goes on with getName at 39; clearCacheData is 117 and the dynamic
// object's getContainer 118. Adding, removing or reordering a virtual function in a base therefore
// shifts the numbers in the interfaces derived from it.
TEST(InterfaceCatalogue, OperationNumbersAreTheSlotsOfTheInterfaces) {
    const struct {
        // Label for the failure trace. It carries the interface where the operation's name is not
        // enough: setPropertyID is 136 for the behaviour property and 138 for the section
        // property, two siblings whose numbering goes on separately from their common base.
        const char* what;
        // Measured from the member pointer as the class is compiled now. An inherited operation
        // keeps its base's number, so getInstanceID is still 4 when taken through the beam span
        // interface.
        long slot;
        // Written as a literal and not computed from a neighbouring entry, so a shift cannot move
        // both sides together. A number is unique within one line of inheritance, not across
        // interfaces: 5 belongs to repairReference, registerExtensionFactory, cleanup,
        // getTypeCodes and getInfo alike.
        long expected;
    } cases[] = {
        {"getInterface", virtualSlot(&IQOBObjectInterface::getInterface), 2},
        {"getInstanceID", virtualSlot(&IQOBBeamSpanInterface::getInstanceID), 4},
        {"repairReference", virtualSlot(&IObjectRepairInterface::repairReference), 5},
        {"repairReferenceVArray", virtualSlot(&IObjectRepairInterface::repairReferenceVArray), 7},
        {"addDownstreamNode", virtualSlot(&IQOBDependenciesInterface::addDownstreamNode), 8},
        {"printGraphWithNames", virtualSlot(&IQOBDependenciesInterface::printGraphWithNames), 38},
        {"getName", virtualSlot(&IQOBObjectInterface::getName), 39},
        {"isCoreObject", virtualSlot(&IQOBObjectInterface::isCoreObject), 51},
        {"updateReference", virtualSlot(&IQOBObjectInterface::updateReference), 81},
        {"cleanupBeforeOrphan", virtualSlot(&IQOBObjectInterface::cleanupBeforeOrphan), 83},
        {"cleanupAfterRestore", virtualSlot(&IQOBObjectInterface::cleanupAfterRestore), 84},
        {"objectUpgrade", virtualSlot(&IQOBObjectInterface::objectUpgrade), 89},
        {"clearCacheData", virtualSlot(&IQOBObjectInterface::clearCacheData), 117},
        {"getContainer", virtualSlot(&IQOBDynamicObjectInterface::getContainer), 118},
        {"setExternalBlobAttributeNamed",
         virtualSlot(&IQOBDynamicObjectInterface::setExternalBlobAttributeNamed), 123},
        {"printAttributes2", virtualSlot(&IQOBDynamicObjectInterface::printAttributes2), 130},
        {"behaviour setPropertyID", virtualSlot(&IQOBBehaviorPropertyInterface::setPropertyID),
         136},
        {"BarBehavior setCrossSectionStiffness",
         virtualSlot(&IQOBBarBehaviorPropertyInterface::setCrossSectionStiffness), 137},
        {"BarBehavior clearsetStressRecoveryPointFourLocation",
         virtualSlot(&IQOBBarBehaviorPropertyInterface::clearsetStressRecoveryPointFourLocation),
         188},
        {"ShellBehavior clearsetShear",
         virtualSlot(&IQOBShellBehaviorPropertyInterface::clearsetShear), 180},
        {"section createQuery", virtualSlot(&IQOBSectionPropertyInterface::createQuery), 135},
        {"section setPropertyID", virtualSlot(&IQOBSectionPropertyInterface::setPropertyID), 138},
        {"BarSection clearsetAreaOfCrossSection",
         virtualSlot(&IQOBBarSectionPropertyInterface::clearsetAreaOfCrossSection), 142},
        {"BeamSpan getInterpolatedShapePosition",
         virtualSlot(&IQOBBeamSpanInterface::getInterpolatedShapePosition), 167},
        {"BeamSpan setColor", virtualSlot(&IQOBBeamSpanInterface::setColor), 168},
        {"BeamSpan hasTaperedShapes", virtualSlot(&IQOBBeamSpanInterface::hasTaperedShapes), 208},
        {"BeamSpan getInterpolatedShapeNumerical",
         virtualSlot(&IQOBBeamSpanInterface::getInterpolatedShapeNumerical), 210},
        {"CompositeZone addToPlyStack", virtualSlot(&IQOBCompositeZoneInterface::addToPlyStack),
         143},
        {"CompositeZone setZoneCoverage", virtualSlot(&IQOBCompositeZoneInterface::setZoneCoverage),
         145},
        {"CompositeZone getThickness", virtualSlot(&IQOBCompositeZoneInterface::getThickness), 151},
        {"ShellSection createFacePairsCollection",
         virtualSlot(&IQOBShellSectionPropertyInterface::createFacePairsCollection), 163},
        {"ShellSection setFacePairsCollection",
         virtualSlot(&IQOBShellSectionPropertyInterface::setFacePairsCollection), 167},
        {"BeamShapeContainer removeAllBeamShapes",
         virtualSlot(&IQOBBeamShapeContainerInterface::removeAllBeamShapes), 133},
        {"BeamShape getAreaGeomProperties",
         virtualSlot(&IQOBBeamShapeInterface::getAreaGeomProperties), 139},
        {"BeamShapeNumerical clearsetElementType",
         virtualSlot(&IQOBBeamShapeNumericalInterface::clearsetElementType), 195},
        {"BeamShapeProfile1D getSegmentThicknessValue",
         virtualSlot(&IQOBBeamShapeProfile1DInterface::getSegmentThicknessValue), 151},
        {"BeamShapeStandard getAreaGeomPropertiesWithDimensions",
         virtualSlot(&IQOBBeamShapeStandardInterface::getAreaGeomPropertiesWithDimensions), 148},
        {"manager registerExtensionFactory",
         virtualSlot(&IQOBExtensionObjectManagerInterface::registerExtensionFactory), 5},
        {"manager getUseProxyCache", virtualSlot(&IQOBObjectManagerInterface::getUseProxyCache),
         17},
        {"BeamSpanManager open", virtualSlot(&IQOBBeamSpanManagerInterface::open), 20},
        {"ShellSectionManager quickwrap",
         virtualSlot(&IQOBShellSectionPropertyManagerInterface::quickwrap), 21},
        {"query addMesh", virtualSlot(&IQOBSectionPropertyQueryInterface::addMesh), 12},
        {"BeamSpanQuery getElementStationIndices",
         virtualSlot(&IQOBBeamSpanPropertyQueryInterface::getElementStationIndices), 25},
        {"ShellSectionQuery getOffset",
         virtualSlot(&IQOBShellSectionPropertyQueryInterface::getOffset), 16},
        {"service getDebug", virtualSlot(&IQOBObjectServiceInterface::getDebug), 9},
        {"cleanup", virtualSlot(&F::ZOVIObjectCleanupInterface::cleanup), 5},
        {"getTypeCodes", virtualSlot(&F::Scripting::ZOVITypeProviderInterface::getTypeCodes), 5},
        {"getInfo", virtualSlot(&F::ZOVIServiceInfoInterface::getInfo), 5},
        {"getComponentName", virtualSlot(&F::ZOVIServiceInfoInterface::getComponentName), 14},
    };
    // The check is not fatal, so one run reports all the numbers that moved. If a function was
    // inserted into a base, the smallest failing number on that line of inheritance gives an upper
    // limit for where it went in.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.slot, c.expected);
    }
}

}  // namespace

// CompositeZone through the component, as a client reaches it: its manager creates zones
// under the model or under a layered panel, the object interface sets the ply stack and the
// coverage, and the object model orphans and restores the zone, its coverage region and its
// plies (ObjectModel::orphanObject, restoreObject). The plies, sheet stocks, panels, regions,
// geometry bodies and geometries are the object model's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PropertyFixture.h"
#include "ZOV/PersistenceFW/CAEData/IGeomBodyInterface.h"
#include "ZOV/PersistenceFW/CAEData/IGeometryInterface.h"
#include "ZOV/PersistenceFW/CAEData/ISectionPropertyInterface.h"
#include "ZOV/QOB/IQOBApplicationRegionInterface.h"
#include "ZOV/QOB/IQOBCompositeZoneInterface.h"
#include "ZOV/QOB/IQOBCompositeZoneManagerInterface.h"
#include "ZOV/QOB/IQOBGeomBodyInterface.h"
#include "ZOV/QOB/IQOBLayeredPanelInterface.h"
#include "ZOV/QOB/IQOBPlyInterface.h"
#include "ZOV/QOB/IQOBSectionPropertyQueryInterface.h"
#include "ZOV/QOB/IQOBSheetStockInterface.h"

namespace {

using namespace OrvaneClient;
namespace PFW = PersistenceFW::CAEData;
namespace Model = QOB::ObjectModel;
namespace Testing = ZOV::QOB::Testing;
using QOB::IQOBApplicationRegionInterface;
using QOB::IQOBCompositeZoneInterface;
using QOB::IQOBGeomBodyInterface;
using QOB::IQOBLayeredPanelInterface;
using QOB::IQOBPlyInterface;
using QOB::IQOBSheetStockInterface;
using Util::Units::FloatValue;
using AT = PersistenceFW::CAEData::AttributeType;
using ZonePtr = ZOVSmartPointer<IQOBCompositeZoneInterface>;
using PlyPtr = ZOVSmartPointer<IQOBPlyInterface>;
using PlySequence = ZOVSequence<PlyPtr>;
using RegionPtr = ZOVSmartPointer<IQOBApplicationRegionInterface>;
using PanelPtr = ZOVSmartPointer<IQOBLayeredPanelInterface>;
using BodyPtr = ZOVSmartPointer<IQOBGeomBodyInterface>;

// Unit expected on every thickness checked here, whatever units the sheet stocks carry. An empty
// or unset stack gives it too, with the value 0.0.
constexpr uint32_t kLength = 0x1800001;
constexpr const char* kCoverageNull =
    "Error in CompositeZone::setZoneCoverage(), ZoneCoverage object reference in CompositeZone "
    "object should not be set to NULL!";
constexpr const char* kCoverageType =
    "Error in CompositeZone::setZoneCoverage(), input ApplicationRegion is not of type "
    "REGION_UNDEFINED or REGION_GEOMONLY!";
// Parents are compared before a region is taken: a zone under a panel refuses a region that stands
// directly under the model, even one of type 0.
constexpr const char* kCoverageParent =
    "Error in CompositeZone::setZoneCoverage(), CompositeZone should not reference a "
    "ZoneCoverage object that does not have the same parent!";
// Expected both when the panel's Surface was never set and when it was set to an empty reference.
constexpr const char* kCoverageSurface =
    "Error in CompositeZone::setZoneCoverage(), Surface attribute of LayeredPanel containing "
    "CompositeZone has not yet been set!";
// Expected for a region with another body and also for a region with no body at all, so a missing
// body does not count as a match.
constexpr const char* kCoverageGeomBody =
    "Error in CompositeZone::setZoneCoverage(), GeomBody of LayeredPanel containing "
    "CompositeZone and input ApplicationRegion do not match!";

// The texts of a ply-stack refusal by `operation` ("setPlyStack" or "addToPlyStack").
std::string parentRefusal(const std::string& operation) {
    // The name of the calling method is part of the text, so setPlyStack and addToPlyStack can be
    // checked in one loop with the same helper.
    return "Error in CompositeZone::" + operation +
           "(), CompositeZone should not reference an Ply object that does not have the same "
           "parent!";
}
std::string coverageRefusal(const std::string& operation) {
    return "Error in CompositeZone::" + operation +
           "(), PlyCoverage region of Ply object does not include ZoneCoverage region of "
           "CompositeZone!";
}

// Builds the zones, regions, plies, bodies and geometries of the tests and reads back who holds
// what. Objects made with the default parent count as having the same parent as each other. A test
// that needs a parent conflict passes a panel for one of the two and leaves the default for the
// other.
class CompositeZones : public PropertyComponent {
  protected:
    ZonePtr zone(const char16_t* name, const ZOVIService& parent = ZOVIService()) {
        return create<IQOBCompositeZoneInterface>(u"Property::CompositeZone", name, parent);
    }
    PFW::GeometryPtr geometry(const char16_t* name) {
        // Geometries are put under root() even when their region is in a panel, because the parent
        // rule is applied to regions and plies, not to the geometries. The returned interface is
        // the one of the core object, as setGeometries and setSectionProperty work with it.
        const DynamicPersistentObjectPtr object =
            Model::createPersistentObject(Model::kGeometryTypeName, name, root());
        return present(interface_cast<PFW::IGeometryInterface>(object->getCoreObject()));
    }
    RegionPtr region(const char16_t* name, uint32_t type, const PFW::GeometrySequence& geometries,
                     const ZOVIService& parent = ZOVIService()) {
        const auto r = modelObject<IQOBApplicationRegionInterface>(
            Model::kApplicationRegionTypeName, name, parent);
        // The type is a plain number here, so a test can also pass values outside the two accepted
        // ones, such as 2 or 0xffffffff.
        r->setRegionType(type);
        r->setGeometries(geometries);
        return r;
    }
    PlyPtr ply(const char16_t* name, const ZOVIService& parent = ZOVIService()) {
        return modelObject<IQOBPlyInterface>(Model::kPlyTypeName, name, parent);
    }
    BodyPtr body(const char16_t* name) {
        return modelObject<IQOBGeomBodyInterface>(Model::kGeomBodyTypeName, name);
    }
    static PFW::GeomBodyPtr bodyCoreOf(const BodyPtr& body) {
        // setGeomBody takes the core body while setSurface takes the client object; this leads
        // from one to the other, so that both can refer to the same body.
        return interface_cast<PFW::IGeomBodyInterface>(body->getCoreObject());
    }
    static PFW::SectionPropertyPtr sectionOf(const ZonePtr& zone) {
        // A geometry refers to the zone's core object, not to the client object. Tests need this
        // form to assign a zone directly or to compare identities.
        return interface_cast<PFW::ISectionPropertyInterface>(zone->getCoreObject());
    }

    // The name of the section property of each geometry ("" for none).
    static std::vector<std::string> holders(const std::vector<PFW::GeometryPtr>& geometries) {
        std::vector<std::string> names;
        for (const PFW::GeometryPtr& g : geometries) {
            // Declared inside the loop, so a geometry without section property cannot inherit the
            // name of the one before it.
            icu::UnicodeString name;
            if (const PFW::SectionPropertyPtr p = g->getSectionProperty()) {
                EXPECT_TRUE(p->getName(name).isOk());
            }
            // Pushed for geometries without a property too, which keeps the result aligned with
            // the argument: {A, B, C} with B alone held by Zone gives {"", "Zone", ""}.
            names.push_back(textOf(name));
        }
        return names;
    }
    // The plies' names in stack order ("" for an empty entry).
    static std::vector<std::string> namesOf(const PlySequence& plies) {
        std::vector<std::string> names;
        for (const PlyPtr& p : plies) names.push_back(p ? textOf(p->getName()) : std::string());
        return names;
    }
    static bool isCoverage(const ZonePtr& zone, const RegionPtr& region) {
        // Compares by GUID, not by pointer. The result is false if either side is empty, so false
        // alone does not prove that the zone has no coverage; tests for that ask getZoneCoverage()
        // itself.
        const RegionPtr coverage = zone->getZoneCoverage();
        return coverage && region && coverage->compareGUID(ZOVIService(region));
    }
};

// ---- the class, its four, query and ID -------------------------------------------------------

TEST_F(CompositeZones, AZoneIsLiveWithItsDescriptionNoQueryAndItsIdOnTheSectionCore) {
    using I = IQOBCompositeZoneInterface;
    const ZonePtr z = zone(u"Zone");
    EXPECT_EQ(z->getServiceName(), "ZOV.QOB.Orvane:CompositeZone");
    expectFours(z, std::vector<FourCase<I>>{
                       four<I>("Description", AT::UString, 0, &I::setDescription,
                               &I::getDescription, &I::checksetDescription, &I::clearsetDescription,
                               icu::UnicodeString(u"Skin, bay 3"), icu::UnicodeString()),
                   });
    // Both argument values must give an empty query.
    EXPECT_FALSE(z->createQuery(true));
    EXPECT_FALSE(z->createQuery(false));
    EXPECT_FALSE(z->hasDiscreteRegions());
    z->setPropertyID(12);
    EXPECT_EQ(z->getPropertyID(), 12u);
    uint32_t onCore = 0;
    // Read from the core object, past the zone's own getter, to show that setPropertyID writes
    // through to it.
    ASSERT_TRUE(sectionOf(z)->getPropertyID(onCore).isOk());
    EXPECT_EQ(onCore, 12u);
    // The property ID takes no set flag: after setPropertyID(12) the flags are still 0. This also
    // relies on expectFours leaving Description cleared.
    EXPECT_EQ(setFlagsOf(z), 0u);
}

// ---- the ply stack ---------------------------------------------------------------------------

TEST_F(CompositeZones, PlyStackKeepsOrderEmptyEntriesAndDuplicates) {
    const ZonePtr z = zone(u"Zone");
    const PlyPtr p1 = ply(u"P1");
    const PlyPtr p2 = ply(u"P2");
    using Names = std::vector<std::string>;

    // An empty sequence is still a set value: the bit is on although the stack has no entries.
    // Removing the last ply, at the end of this test, leads to an equally empty stack with the bit
    // off.
    z->setPlyStack(PlySequence());
    EXPECT_TRUE(z->checksetPlyStack());
    EXPECT_TRUE(z->getPlyStack().empty());
    EXPECT_EQ(z->getThickness(), (FloatValue{kLength, 0.0}));

    // The empty entry in the middle is a position of its own and must not be squeezed out, or the
    // places of the later plies would shift.
    z->setPlyStack(PlySequence{p1, PlyPtr(), p2});
    EXPECT_EQ(namesOf(z->getPlyStack()), (Names{"P1", "", "P2"}));
    EXPECT_EQ(z->getPlyStack()[0], p1);  // the plies' own objects
    z->addToPlyStack(PlyPtr());
    z->addToPlyStack(p1);
    EXPECT_EQ(namesOf(z->getPlyStack()), (Names{"P1", "", "P2", "", "P1"}));

    // A duplicate goes once, from its first place; the bit stays.
    z->removeFromPlyStack(p1);
    // From P1, "", P2, "", P1 the entry at index 0 goes and the last P1 moves from index 4 to 3.
    EXPECT_EQ(namesOf(z->getPlyStack()), (Names{"", "P2", "", "P1"}));
    EXPECT_TRUE(z->checksetPlyStack());
    // A ply not in the stack, and an empty pointer, change nothing.
    z->removeFromPlyStack(ply(u"Elsewhere"));
    // The stack holds two empty entries at this point, and an empty pointer must not be matched
    // with either of them.
    z->removeFromPlyStack(PlyPtr());
    EXPECT_EQ(namesOf(z->getPlyStack()), (Names{"", "P2", "", "P1"}));

    z->clearsetPlyStack();
    EXPECT_FALSE(z->checksetPlyStack());
    EXPECT_TRUE(z->getPlyStack().empty());
    // The only ply removed: the bit goes with it.
    z->addToPlyStack(p2);
    EXPECT_TRUE(z->checksetPlyStack());
    z->removeFromPlyStack(p2);
    EXPECT_TRUE(z->getPlyStack().empty());
    EXPECT_FALSE(z->checksetPlyStack());
}

TEST_F(CompositeZones, PliesOfAnotherParentOrNotCoveringTheZoneAreRefused) {
    // The panel serves as a second parent: a ply created in it differs in parent from the zones
    // below, which stand under the default parent.
    const PanelPtr panel =
        modelObject<IQOBLayeredPanelInterface>(Model::kLayeredPanelTypeName, u"Panel");
    const PFW::GeometryPtr a = geometry(u"A");
    const PFW::GeometryPtr b = geometry(u"B");
    const PFW::GeometryPtr g = geometry(u"C");
    // These regions are of type 0 and still count when they are a ply's coverage. Whether the
    // check runs at all depends on the type of the zone's coverage, as the rows with coversA show.
    const RegionPtr overA = region(u"OverA", QOB::REGION_UNDEFINED, {a});
    // Lists the geometries in another order and with one more than the zone has. Inclusion is what
    // matters, so a comparison index by index would wrongly refuse it.
    const RegionPtr overABC = region(u"OverABC", QOB::REGION_UNDEFINED, {g, b, a});
    const RegionPtr emptyEntries = region(u"WithEmpty", QOB::REGION_UNDEFINED, {{}, a, {}, b});
    const PlyPtr plain = ply(u"Plain");
    const PlyPtr coversA = ply(u"CoversA");
    coversA->setPlyCoverage(overA);
    const PlyPtr coversABC = ply(u"CoversABC");
    coversABC->setPlyCoverage(overABC);
    const PlyPtr coversWithEmpty = ply(u"CoversWithEmpty");
    coversWithEmpty->setPlyCoverage(emptyEntries);
    const PlyPtr emptyCoverage = ply(u"EmptyCoverage");
    // Sets the attribute to an empty reference, unlike plain, where it was never set. Both count
    // as a ply without restriction.
    emptyCoverage->setPlyCoverage({});
    const PlyPtr inPanel = ply(u"InPanel", ZOVIService(panel));

    enum Coverage { None, GeomOnlyAB, UndefinedAB };
    const struct {
        const char* name;
        Coverage coverage;
        PlyPtr ply;
        bool accepted;
        // Chooses which of the two refusal texts is expected; it has no effect in rows that are
        // accepted.
        bool sameParent;
    } cases[] = {
        {"another parent", None, inPanel, false, false},
        {"another parent, with a coverage", GeomOnlyAB, inPanel, false, false},
        {"covers A of A, B", GeomOnlyAB, coversA, false, true},
        {"covers C, B, A of A, B", GeomOnlyAB, coversABC, true, true},
        {"covers A, B among empty entries", GeomOnlyAB, coversWithEmpty, true, true},
        {"no PlyCoverage", GeomOnlyAB, plain, true, true},
        {"PlyCoverage set empty", GeomOnlyAB, emptyCoverage, true, true},
        {"coverage of type 0 is not checked", UndefinedAB, coversA, true, true},
        {"no coverage", None, coversA, true, true},
    };
    int n = 0;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // The row index becomes the last letter of the zone's name: row 0 gives Zonea, row 8 gives
        // Zonei.
        const std::u16string name = u"Zone" + std::u16string(1, static_cast<char16_t>(u'a' + n++));
        const ZonePtr z = zone(name.c_str());
        if (row.coverage != None) {
            const uint32_t type =
                row.coverage == GeomOnlyAB ? QOB::REGION_GEOMONLY : QOB::REGION_UNDEFINED;
            // Set before any ply goes in, because the ply calls test against the coverage the zone
            // has at that moment. The same A and B are used in each row, so each new coverage
            // takes them over from the zone of an earlier row.
            z->setZoneCoverage(region(u"Coverage", type, {a, b}));
        }
        // plain has no PlyCoverage and the default parent, so it passes in every row. It gives the
        // zone a stack that a refused call could damage.
        z->setPlyStack(PlySequence{plain});
        const std::vector<std::string> before = namesOf(z->getPlyStack());
        // Cleared after the set-up, so that the count at the end of the row covers the ply calls
        // alone.
        Testing::clearCallLog();
        for (const char* op : {"addToPlyStack", "setPlyStack"}) {
            SCOPED_TRACE(op);
            const std::string operation = op;
            const auto call = [&] {
                if (operation == "addToPlyStack") {
                    z->addToPlyStack(row.ply);
                } else {
                    // The ply under test stands last, behind an accepted ply and an empty entry.
                    // The check has to go through the whole sequence, and a refusal must not leave
                    // the first two entries stored.
                    z->setPlyStack(PlySequence{plain, PlyPtr(), row.ply});
                }
            };
            if (row.accepted) {
                call();
                // The last name fits both operations: addToPlyStack gives {Plain, X}, setPlyStack
                // gives {Plain, "", X}. The stack is then put back to {Plain}, so the second
                // operation starts where the first did.
                EXPECT_EQ(namesOf(z->getPlyStack()).back(), textOf(row.ply->getName()));
                z->setPlyStack(PlySequence{plain});
            } else {
                expectUserError(
                    call, row.sameParent ? coverageRefusal(operation) : parentRefusal(operation));
                // A refusal leaves the stack at {Plain} with its bit on, which also lets the
                // second operation start from the same state.
                EXPECT_EQ(namesOf(z->getPlyStack()), before);
                EXPECT_TRUE(z->checksetPlyStack());
            }
        }
        // Geometries are compared through isSameObject. No call at all shows that a coverage of
        // type 0 skips the comparison, rather than running it and ignoring the outcome.
        if (row.coverage == UndefinedAB) {
            EXPECT_EQ(Testing::countCalls("isSameObject"), 0u);
        }
    }
}

TEST_F(CompositeZones, AStoredNonPlyAndAFailedIdentityTestAreThrown) {
    const ZonePtr z = zone(u"Zone");
    const auto stock = modelObject<IQOBSheetStockInterface>(Model::kSheetStockTypeName, u"Stock");
    const PlyPtr p = ply(u"P");
    // The interface accepts plies alone, so the wrong entry has to be written into the stored
    // attribute directly. The good ply at index 0 shows that one bad entry behind it is enough to
    // fail the whole read.
    const DynamicPersistentObjectPtr stored = persistentOf(z);
    auto entries = PFW::IPODynamicArray::create(2);
    entries[0] = persistentOf(p);
    entries[1] = persistentOf(stock);
    // Writes the value but not its set bit, which is why the next thickness is still 0.0 and
    // raises no error.
    ASSERT_TRUE(stored->setAttributeByKey(u"PlyStack", entries, {}).isOk());
    // With bit 1 clear the stack is not read.
    EXPECT_EQ(z->getThickness(), (FloatValue{kLength, 0.0}));
    // Same stored entries as before, now marked as set: both the getter and the thickness sum
    // reach the sheet stock and fail on the cast.
    stored->setAttributeSetFlag(1);
    expectCastFailure([&] { (void)z->getPlyStack(); }, "ZOV.QOB.IQOBPly");
    expectCastFailure([&] { (void)z->getThickness(); }, "ZOV.QOB.IQOBPly");

    // A failed identity test, in the coverage check and in the removal.
    const ZonePtr covered = zone(u"Covered");
    const PFW::GeometryPtr a = geometry(u"A");
    // The type matters: with REGION_UNDEFINED the ply would be added without any identity test,
    // and the injected failure would not be met.
    covered->setZoneCoverage(region(u"R", QOB::REGION_GEOMONLY, {a}));
    const PlyPtr coversA = ply(u"CoversA");
    coversA->setPlyCoverage(region(u"OverA", QOB::REGION_GEOMONLY, {a}));
    // Added before the failure is armed. This ply has no PlyCoverage, so it goes in without a
    // geometry comparison.
    covered->addToPlyStack(p);
    Testing::failNextCall("isSameObject", 2030000031);
    expectFailedResult([&] { covered->addToPlyStack(coversA); }, 2030000031,
                       "injected failure of isSameObject");
    // Removal finds its entry through isSameObject as well. The code differs from the one above,
    // so the two failures cannot be mistaken for each other.
    Testing::failNextCall("isSameObject", 2030000032);
    expectFailedResult([&] { covered->removeFromPlyStack(p); }, 2030000032,
                       "injected failure of isSameObject");
    // One check for both failures: coversA did not get in and P did not go out.
    EXPECT_EQ(namesOf(covered->getPlyStack()), std::vector<std::string>{"P"});
}

// ---- thickness ---------------------------------------------------------------------------------

TEST_F(CompositeZones, ThicknessIsThePlainSumOfTheSheetStocksUnderTheLengthUnit) {
    const ZonePtr z = zone(u"Zone");
    EXPECT_EQ(z->getThickness(), (FloatValue{kLength, 0.0}));  // bit 1 clear

    const auto stock = [&](const char16_t* name, const FloatValue* thickness) {
        const auto s = modelObject<IQOBSheetStockInterface>(Model::kSheetStockTypeName, name);
        // A null pointer leaves the thickness attribute unset, which is a different case from a
        // thickness of 0.
        if (thickness != nullptr) s->setThickness(*thickness);
        return s;
    };
    // The two stocks carry different units, and neither is the unit of the result. The values are
    // added as they stand, with no conversion.
    const FloatValue thin{0x1800007u, 1.5};
    const FloatValue thick{0x180002eu, 2.5};
    const PlyPtr first = ply(u"First");
    first->setSheetStock(stock(u"Thin", &thin));
    const PlyPtr second = ply(u"Second");
    second->setSheetStock(stock(u"Thick", &thick));
    const PlyPtr withoutStock = ply(u"WithoutStock");
    const PlyPtr emptyStock = ply(u"EmptyStock");
    emptyStock->setSheetStock({});
    const PlyPtr stockWithoutThickness = ply(u"StockWithoutThickness");
    stockWithoutThickness->setSheetStock(stock(u"Unmeasured", nullptr));

    // Four kinds of entry add nothing: no stock, an empty entry, a stock set empty and a stock
    // without thickness. Second stands behind two of them, so they must be skipped, not end the
    // sum: 1.5 + 2.5 = 4.0.
    z->setPlyStack(
        PlySequence{first, withoutStock, PlyPtr(), second, emptyStock, stockWithoutThickness});
    EXPECT_EQ(z->getThickness(), (FloatValue{kLength, 4.0}));
}

// ---- coverage
// ------------------------------------------------------------------------------------

TEST_F(CompositeZones, SetZoneCoverageRefusesBeforeAnyChange) {
    // Unset and SetEmpty are kept apart because the first leaves the attribute's bit off and the
    // second sets it with nothing behind it; both must lead to the same refusal.
    enum Surface { Unset, SetEmpty, SetToBody };
    enum Candidate {
        Empty,
        Type2,
        // The largest unsigned value becomes -1 if read as a signed number, so a signed comparison
        // against an upper limit would let it pass.
        TypeMax,
        OtherParent,
        GeomOnlyOwnBody,
        GeomOnlyOtherBody,
        GeomOnlyNoBody
    };
    const struct {
        const char* name;
        Surface surface;
        Candidate candidate;
        const char* message;
    } cases[] = {
        {"empty region", SetToBody, Empty, kCoverageNull},
        {"type 2", SetToBody, Type2, kCoverageType},
        {"type 0xffffffff", SetToBody, TypeMax, kCoverageType},
        {"another parent", SetToBody, OtherParent, kCoverageParent},
        {"Surface not set", Unset, GeomOnlyOwnBody, kCoverageSurface},
        {"Surface set empty", SetEmpty, GeomOnlyOwnBody, kCoverageSurface},
        {"another body", SetToBody, GeomOnlyOtherBody, kCoverageGeomBody},
        {"a region without body", SetToBody, GeomOnlyNoBody, kCoverageGeomBody},
    };
    // The bodies are shared by all rows, while geometries, panel and zone are made anew in each,
    // so that no assignment from an earlier row is left on them.
    const BodyPtr own = body(u"Own");
    const BodyPtr other = body(u"Other");
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const PFW::GeometryPtr a = geometry(u"A");
        const PFW::GeometryPtr b = geometry(u"B");
        const PFW::GeometryPtr c = geometry(u"C");
        const PanelPtr panel =
            modelObject<IQOBLayeredPanelInterface>(Model::kLayeredPanelTypeName, u"Panel");
        // A row with Unset passes both conditions by and leaves the panel's Surface untouched.
        if (row.surface == SetEmpty) panel->setSurface({});
        if (row.surface == SetToBody) panel->setSurface(own);
        const ZOVIService under(panel);
        const ZonePtr z = zone(u"Zone", under);
        // The coverage before: a region of type 0, which no body test concerns.
        const RegionPtr before = region(u"Before", QOB::REGION_UNDEFINED, {a, b}, under);
        // Gives the zone something to lose: A and B are held by Zone and C is free. The candidates
        // carry C alone, so a half-done change would show as a gap at A or B or as a name at C.
        z->setZoneCoverage(before);
        ASSERT_EQ(holders({a, b, c}), (std::vector<std::string>{"Zone", "Zone", ""}));

        RegionPtr candidate;
        switch (row.candidate) {
            case Empty:
                break;
            case Type2:
                candidate = region(u"R", 2, {c}, under);
                break;
            case TypeMax:
                candidate = region(u"R", 0xffffffffu, {c}, under);
                break;
            case OtherParent:
                // Created without the panel as parent. Its type is one of the accepted ones and
                // needs no body, so the parent is the sole reason to refuse it.
                candidate = region(u"R", QOB::REGION_UNDEFINED, {c});
                break;
            case GeomOnlyOwnBody:
            case GeomOnlyOtherBody:
            case GeomOnlyNoBody:
                candidate = region(u"R", QOB::REGION_GEOMONLY, {c}, under);
                // GeomOnlyNoBody keeps the region without a body; the other two take the panel's
                // own body or the foreign one.
                if (row.candidate != GeomOnlyNoBody) {
                    candidate->setGeomBody(
                        bodyCoreOf(row.candidate == GeomOnlyOwnBody ? own : other));
                }
                break;
        }
        Testing::clearCallLog();
        expectUserError([&] { z->setZoneCoverage(candidate); }, row.message);
        EXPECT_TRUE(isCoverage(z, before));
        EXPECT_TRUE(z->checksetZoneCoverage());
        EXPECT_EQ(holders({a, b, c}), (std::vector<std::string>{"Zone", "Zone", ""}));
        // The names alone would look the same if the zone had been taken off and put back. No call
        // at all proves that the refusal comes before the first write.
        EXPECT_EQ(Testing::countCalls("setSectionProperty"), 0u);
    }
}

TEST_F(CompositeZones, GeomOnlyCoverageIsTestedAgainstThePanelsSurfaceOnly) {
    const BodyPtr own = body(u"Own");
    const PFW::GeometryPtr a = geometry(u"A");
    const PanelPtr panel =
        modelObject<IQOBLayeredPanelInterface>(Model::kLayeredPanelTypeName, u"Panel");
    panel->setSurface(own);
    // Has no Surface, so a REGION_GEOMONLY coverage would be refused here. A region of type 0 must
    // pass, since it asks for no body.
    const PanelPtr bare =
        modelObject<IQOBLayeredPanelInterface>(Model::kLayeredPanelTypeName, u"Bare");
    const auto container =
        modelObject<QOB::IQOBObjectInterface>(Model::kGenericContainerTypeName, u"Box");
    const struct {
        const char* name;
        // Used for the zone and its region alike, so the parent rule is met in each row.
        ZOVIService parent;
        uint32_t type;
        bool withOwnBody;
        // Expected isSameObject calls during setZoneCoverage. The single one compares the region's
        // body with the body of the panel's Surface; the rows with 0 show that the parent check
        // adds none.
        std::size_t identityTests;
    } cases[] = {
        {"its Surface's body", ZOVIService(panel), QOB::REGION_GEOMONLY, true, 1},
        {"type 0 under a panel without Surface", ZOVIService(bare), QOB::REGION_UNDEFINED, false,
         0},
        {"a model parent", root(), QOB::REGION_GEOMONLY, false, 0},
        {"a container parent", ZOVIService(container), QOB::REGION_GEOMONLY, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ZonePtr z = zone(u"Zone", c.parent);
        const RegionPtr r = region(u"R", c.type, {a}, c.parent);
        // Under the model or a container there is no Surface to compare with, so a REGION_GEOMONLY
        // region passes there without a body.
        if (c.withOwnBody) r->setGeomBody(bodyCoreOf(own));
        Testing::clearCallLog();
        z->setZoneCoverage(r);
        EXPECT_EQ(Testing::countCalls("isSameObject"), c.identityTests);
        EXPECT_TRUE(isCoverage(z, r));
        EXPECT_TRUE(z->checksetZoneCoverage());
        // Compared by internal ID because the zones of all rows are called Zone. The geometry is
        // the same in each row too, so a name would not tell this row's zone from the one before.
        EXPECT_TRUE(a->getSectionProperty()->getInternalID() == sectionOf(z)->getInternalID());
    }
}

TEST_F(CompositeZones, ReplacingOrClearingTheCoverageMovesTheZoneOrChangesNothingOnAFailure) {
    const ZonePtr z = zone(u"Zone");
    const PFW::GeometryPtr a = geometry(u"A");
    const PFW::GeometryPtr b = geometry(u"B");
    const PFW::GeometryPtr c = geometry(u"C");
    // The two regions overlap in B, and R2 has an empty entry in the middle. Replacing one with
    // the other thus covers a geometry that leaves, one that stays, one that joins and an entry to
    // skip.
    const RegionPtr r1 = region(u"R1", QOB::REGION_GEOMONLY, {a, b});
    const RegionPtr r2 = region(u"R2", QOB::REGION_GEOMONLY, {b, {}, c});
    using Names = std::vector<std::string>;

    // A failure on a zone without coverage: A gets its former none back.
    Testing::failNextCallOn("setSectionProperty", "B", 2030000041);
    expectFailedResult([&] { z->setZoneCoverage(r1); }, 2030000041,
                       "injected failure of setSectionProperty");
    EXPECT_EQ(holders({a, b, c}), (Names{"", "", ""}));
    EXPECT_FALSE(z->checksetZoneCoverage());
    EXPECT_FALSE(z->getZoneCoverage());

    z->setZoneCoverage(r1);
    EXPECT_EQ(holders({a, b, c}), (Names{"Zone", "Zone", ""}));
    // R2 in place of R1, failing at C: R1 and its geometries as they were.
    Testing::failNextCallOn("setSectionProperty", "C", 2030000042);
    expectFailedResult([&] { z->setZoneCoverage(r2); }, 2030000042,
                       "injected failure of setSectionProperty");
    EXPECT_EQ(holders({a, b, c}), (Names{"Zone", "Zone", ""}));
    EXPECT_TRUE(isCoverage(z, r1));
    EXPECT_TRUE(z->checksetZoneCoverage());
    z->setZoneCoverage(r2);
    // A belongs to R1 alone and loses the zone, B is in both and keeps it, C is new and gets it.
    EXPECT_EQ(holders({a, b, c}), (Names{"", "Zone", "Zone"}));
    EXPECT_TRUE(isCoverage(z, r2));

    // clearset failing at C: nothing changes; then it leaves every geometry without one.
    Testing::failNextCallOn("setSectionProperty", "C", 2030000043);
    expectFailedResult([&] { z->clearsetZoneCoverage(); }, 2030000043,
                       "injected failure of setSectionProperty");
    EXPECT_EQ(holders({a, b, c}), (Names{"", "Zone", "Zone"}));
    EXPECT_TRUE(isCoverage(z, r2));
    z->clearsetZoneCoverage();
    EXPECT_EQ(holders({a, b, c}), (Names{"", "", ""}));
    EXPECT_FALSE(z->checksetZoneCoverage());
    EXPECT_FALSE(z->getZoneCoverage());
    // Without coverage: the empty reference again, no geometry asked.
    Testing::clearCallLog();
    z->clearsetZoneCoverage();
    z->removeSectionPropertyFromZoneCoverage();
    z->applySectionPropertyToZoneCoverage();
    EXPECT_EQ(Testing::countCalls("setSectionProperty"), 0u);
    // Clearing a coverage that was not there must not turn its bit on.
    EXPECT_FALSE(z->checksetZoneCoverage());
}

TEST_F(CompositeZones, AZoneWithoutCoreObjectGivesItsGeometriesNothing) {
    // The last argument, false, asks for a persistent object without a core object. It is created
    // by hand and then wrapped by the manager, because the zones made through zone() do have a
    // core.
    const auto coreless =
        manager<QOB::IQOBCompositeZoneManagerInterface>(u"Property::CompositeZone")
            ->wrap(ZOVIService(Model::createPersistentObject(u"Property::CompositeZone",
                                                             u"Coreless", root(), false)));
    const PFW::GeometryPtr a = geometry(u"A");
    // Held by another zone beforehand, so the test also sees whether the refused call takes the
    // geometry away from its holder.
    ASSERT_TRUE(a->setSectionProperty(sectionOf(zone(u"Other"))).isOk());
    // Parent and type are acceptable and type 0 needs no body, which leaves the missing core
    // object as the reason for the refusal.
    expectUserError([&] { coreless->setZoneCoverage(region(u"R", QOB::REGION_UNDEFINED, {a})); },
                    "Error in CompositeZone, a zone without core object cannot be the section "
                    "property of the geometries of its ZoneCoverage!");
    EXPECT_EQ(holders({a}), std::vector<std::string>{"Other"});
    EXPECT_FALSE(coreless->checksetZoneCoverage());
    EXPECT_FALSE(coreless->getZoneCoverage());
}

TEST_F(CompositeZones, ClearingOrphaningAndRestoringNeverTakeAnotherPropertysAssignment) {
    const ZonePtr z = zone(u"Zone");
    const ZonePtr other = zone(u"Other");
    const PFW::GeometryPtr a = geometry(u"A");
    const PFW::GeometryPtr b = geometry(u"B");
    const RegionPtr r1 = region(u"R1", QOB::REGION_GEOMONLY, {a, b});
    using Names = std::vector<std::string>;
    z->setZoneCoverage(r1);
    // Reassigned behind the zone's back: B is still in the region the zone covers but now names
    // Other. The zone must look at the current holder before it releases a geometry.
    ASSERT_TRUE(b->setSectionProperty(sectionOf(other)).isOk());

    // Orphaning the zone releases A, which still names it, and passes B by.
    Model::orphanObject(ZOVIService(z));
    EXPECT_EQ(holders({a, b}), (Names{"", "Other"}));
    // Restoring fills just the geometry that has no property: A was empty and gets Zone, B is held
    // by Other and stays so.
    Model::restoreObject(ZOVIService(z));
    EXPECT_EQ(holders({a, b}), (Names{"Zone", "Other"}));
    z->removeSectionPropertyFromZoneCoverage();
    EXPECT_EQ(holders({a, b}), (Names{"", "Other"}));
    // Unlike a restore, this call does not respect another holder: B goes from Other to Zone.
    z->applySectionPropertyToZoneCoverage();
    EXPECT_EQ(holders({a, b}), (Names{"Zone", "Zone"}));

    // The same foreign assignment again, this time to see that clearsetZoneCoverage leaves it
    // alone.
    ASSERT_TRUE(b->setSectionProperty(sectionOf(other)).isOk());
    z->clearsetZoneCoverage();
    EXPECT_EQ(holders({a, b}), (Names{"", "Other"}));
    // setZoneCoverage gives the zone to every geometry of its region.
    z->setZoneCoverage(r1);
    EXPECT_EQ(holders({a, b}), (Names{"Zone", "Zone"}));
}

// ---- updateReference ---------------------------------------------------------------------------

TEST_F(CompositeZones, AnOrphanedCoverageRegionLeavesTheGeometriesAsTheyAre) {
    const ZonePtr z = zone(u"Zone");
    const PFW::GeometryPtr a = geometry(u"A");
    const RegionPtr r1 = region(u"R1", QOB::REGION_GEOMONLY, {a});
    z->setZoneCoverage(r1);
    // Cleared before the orphaning, so the count at the end covers the drop and the return of the
    // region together.
    Testing::clearCallLog();
    Model::orphanObject(ZOVIService(r1));
    // The zone gives up the reference and its bit, yet A keeps naming the zone. Orphaning the zone
    // itself does release its geometries, so the two events must not share one path.
    EXPECT_FALSE(z->checksetZoneCoverage());
    EXPECT_FALSE(z->getZoneCoverage());
    EXPECT_EQ(holders({a}), std::vector<std::string>{"Zone"});
    Model::restoreObject(ZOVIService(r1));
    EXPECT_TRUE(z->checksetZoneCoverage());
    // The restored region comes back as the same coverage, without a new call to setZoneCoverage.
    EXPECT_TRUE(isCoverage(z, r1));
    EXPECT_EQ(holders({a}), std::vector<std::string>{"Zone"});
    EXPECT_EQ(Testing::countCalls("setSectionProperty"), 0u);
}

TEST_F(CompositeZones, DroppedPliesComeBackWhereTheyStood) {
    using Names = std::vector<std::string>;
    // What happens between drop and restore. EmptyTheStack makes the remembered position point
    // past the end of the stack.
    enum Between { Nothing, EmptyTheStack };
    const struct {
        const char* name;
        // A name that appears twice stands for one ply used twice, not for two plies of the same
        // name.
        Names stack;
        const char16_t* dropped;
        Between between;
        Names afterDrop;
        Names afterRestore;
    } cases[] = {
        {"the middle one", {"P1", "P2", "P3"}, u"P2", Nothing, {"P1", "P3"}, {"P1", "P2", "P3"}},
        {"one standing twice", {"P", "Q", "P"}, u"P", Nothing, {"Q"}, {"P", "Q", "P"}},
        {"the only one", {"P"}, u"P", Nothing, {}, {"P"}},
        {"a stale position", {"P1", "P2", "P3"}, u"P3", EmptyTheStack, {"P1", "P2"}, {"P3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own model, so its zone and plies do not meet the equally named ones of
        // other rows.
        const DynamicPersistentObjectPtr model = Model::createModel(u"M", factory_);
        const ZOVIService in(model);
        const ZonePtr z = zone(u"Zone", in);
        PlySequence plies;
        std::vector<PlyPtr> made;
        for (const std::string& name : c.stack) {
            PlyPtr p;
            // Looks for a ply already made under this name: for P, Q, P two plies are made and the
            // first one is appended twice.
            for (const PlyPtr& m : made) {
                if (textOf(m->getName()) == name) p = m;
            }
            // The buffer belongs to the temporary returned by fromUtf8. It lives until the end of
            // the full expression, so it is still valid while ply() runs.
            if (!p) made.push_back(p = ply(fromUtf8(name).getTerminatedBuffer(), in));
            plies.append(p);
        }
        z->setPlyStack(plies);
        PlyPtr dropped;
        for (const PlyPtr& m : made) {
            if (m->getName() == icu::UnicodeString(c.dropped)) dropped = m;
        }
        ASSERT_TRUE(dropped);

        // Dropping takes out each occurrence at once, unlike removeFromPlyStack, which removes
        // one: P, Q, P becomes Q.
        Model::orphanObject(ZOVIService(dropped));
        EXPECT_EQ(namesOf(z->getPlyStack()), c.afterDrop);
        // The bit follows the content: it goes when the dropped ply was the only one and stays
        // otherwise.
        EXPECT_EQ(z->checksetPlyStack(), !c.afterDrop.empty());
        if (c.between == EmptyTheStack) {
            // Also asks for the dropped ply, which is no longer in the stack; that call changes
            // nothing.
            for (const PlyPtr& m : made) z->removeFromPlyStack(m);
        }
        Model::restoreObject(ZOVIService(dropped));
        // With the stale position, P3 stood at index 2 but the stack is now empty, so it goes to
        // the end and the result is {P3}. In the other rows each occurrence returns to its old
        // index.
        EXPECT_EQ(namesOf(z->getPlyStack()), c.afterRestore);
        EXPECT_TRUE(z->checksetPlyStack());
        // Its positions are forgotten: restored once more, it is appended.
        z->updateReference(persistentOf(dropped), 1, true);
        Names appended = c.afterRestore;
        appended.push_back(textOf(dropped->getName()));
        EXPECT_EQ(namesOf(z->getPlyStack()), appended);
    }
}

TEST_F(CompositeZones, UpdateReferenceAppendsUnknownPliesAndRefusesOtherIdentifiers) {
    const ZonePtr z = zone(u"Zone");
    const PlyPtr p1 = ply(u"P1");
    const PlyPtr never = ply(u"Never dropped");
    z->setPlyStack(PlySequence{p1});
    // This ply was not dropped before, so there is no position to return to and it goes to the
    // end.
    z->updateReference(persistentOf(never), 1, true);
    EXPECT_EQ(namesOf(z->getPlyStack()), (std::vector<std::string>{"P1", "Never dropped"}));

    // A failed object identifier: thrown, the stack as it was.
    Testing::failNextCall("getOID", 2030000051);
    expectFailedResult([&] { z->updateReference(persistentOf(p1), 1, true); }, 2030000051,
                       "injected failure of getOID");
    EXPECT_EQ(namesOf(z->getPlyStack()), (std::vector<std::string>{"P1", "Never dropped"}));

    // The name ends up in the refusal text, and the two spaces before it belong to the expected
    // message.
    const auto named = ply(u"Ply 7");
    // Identifier 1 stands for the ply stack in this test; 0 and 3 name no reference the zone
    // holds.
    for (const uint64_t identifier : {uint64_t{0}, uint64_t{3}}) {
        SCOPED_TRACE(identifier);
        expectUserError([&] { z->updateReference(persistentOf(named), identifier, false); },
                        "CompositeZone does not have reference to  Ply 7");
    }
    // The refusal text needs the object's name, so a failure to read it is reported in place of
    // the refusal itself.
    Testing::failNextCall("getName", 2030000052);
    expectFailedResult([&] { z->updateReference(persistentOf(named), 0, true); }, 2030000052,
                       "injected failure of getName");
    EXPECT_EQ(namesOf(z->getPlyStack()), (std::vector<std::string>{"P1", "Never dropped"}));
}

// ---- upgrade
// -------------------------------------------------------------------------------------

TEST_F(CompositeZones, UpgradeGivesTheNextPropertyIdWithTheZonesTexts) {
    const ZonePtr z = zone(u"Zone");
    const ZonePtr related = zone(u"Related");
    // The next free ID follows from this answer: 41 + 1 = 42.
    Model::setHighestPropertyIDAnswer(root(), 41);
    PFW::PersistentObjectSequence relatedObjects;
    relatedObjects.append(persistentOf(related));
    // The related zone has to end up with the same ID as the upgraded one, so it is offered as an
    // answer of the root.
    Model::setRelatedObjectsAnswer(root(), relatedObjects);
    const PersistentObjectPtr stored(persistentOf(z));
    QOB::IQOBObjectSequence objects;
    // The texts compared below are written to standard output with debug on.
    z->setDebug(1);
    {
        Testing::StdoutCapture capture;
        // As a number 8.320 equals 8.32, but the version is not treated as one: this index gives
        // the two opening lines and no new ID.
        EXPECT_TRUE(z->objectUpgrade("8.320", 4, stored, objects).isOk());
        EXPECT_EQ(capture.finish(),
                  "CompositeZone::objectUpgrade method called with versionIndex = 8.320, "
                  "localVersion = 4\nObject Type: Property::CompositeZone\n");
        EXPECT_EQ(z->getPropertyID(), 0u);
    }
    Testing::StdoutCapture capture;
    // The zone starts with ID 0, as the printed text shows, and takes 42.
    EXPECT_TRUE(z->objectUpgrade("8.32", 4, stored, objects).isOk());
    EXPECT_EQ(
        capture.finish(),
        "CompositeZone::objectUpgrade method called with versionIndex = 8.32, localVersion = 4\n"
        "Object Type: Property::CompositeZone\n"
        "CompositeZone::objectUpgrade current Property object ID = 0\n"
        "CompositeZone::objectUpgrade setting Property object ID = 42\n"
        "CompositeZone::objectUpgrade setting ICObj Property ID = 42\n");
    EXPECT_EQ(z->getPropertyID(), 42u);
    // The related zone was not upgraded itself; it gets its ID through the call on the other zone.
    EXPECT_EQ(related->getPropertyID(), 42u);

    // A root without a model: the result 108 with the zone's texts.
    const DynamicPersistentObjectPtr plain =
        Model::createModel(u"Plain", factory_, Model::ModelOptions{false});
    // The zone stands under the plain root, so the search for the root model container fails
    // there.
    const ZonePtr unrooted = zone(u"Unrooted", ZOVIService(plain));
    // The failure comes back as a result and is not thrown, so its code and parameters are read
    // from the returned object.
    const ZOVResult_22_9 result =
        unrooted->objectUpgrade("8.32", 0, PersistentObjectPtr(persistentOf(unrooted)), objects);
    EXPECT_EQ(result.getCode(), 108);
    // Two parameters are expected in this order: the method, then the full message.
    EXPECT_EQ(paramsOf(result),
              (std::vector<std::string>{
                  "CompositeZone::objectUpgrade",
                  "CompositeZone::objectUpgrade(), cannot get root model container!"}));
}

}  // namespace

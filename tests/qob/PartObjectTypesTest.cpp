// The model's object types with operations of their own, through their interfaces: Parts
// create associations, mesh bodies find their Part, associations hold a property (as a
// notifying reference) for a Part, for listed entities of a mesh body or for listed
// geometries (which then hold it as their section property and find the association),
// discrete regions keep checked data over a mesh-body list and a unit and give queries of
// their element data (with the test seam that replaces them); and the whole-array stored
// types that keep those data.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../support/ModelBuilder.h"
#include "TestSupport.h"
#include "ZOV/PersistenceFW/CAEData/IGeometryInterface.h"
#include "ZOV/PersistenceFW/CAEData/IPropertyInterface.h"

namespace qobtest {
namespace {

using ModelObjects::AssociationPtr;
using ModelObjects::contentsOf;
using ModelObjects::GeometryPtr;
using ModelObjects::Int64Array;
using ModelObjects::ModelBuilder;
using ModelObjects::PartPtr;
using ModelObjects::Real64Array;
using ModelObjects::RegionContents;
using ModelObjects::RegionEntry;
using ModelObjects::RegionPtr;
using PersistenceFW::CAEData::AttributeType;
using PersistenceFW::CAEData::AttributeValue;
using Util::Units::FloatValue;

// Each test gets its own fixture object, so the builder, the managers and the objects made in one
// test are rebuilt for the next. The tests reach the model through build() for Parts, mesh bodies,
// geometries and regions, and through property() for a shell section to assign.
class PartObjectTypesTest : public ModelFixture {
  protected:
    // The base set-up runs first because the two steps after it use factory_ and root_. The shell
    // section manager is added here so that property() can create objects of that type in every
    // test.
    void SetUp() override {
        ModelFixture::SetUp();
        build_.emplace(factory_, ZOVIService(root_));
        addManager(u"Property::ShellSection");
    }
    // Dereferences the optional without a check, so it may be called only once SetUp has filled
    // build_.
    ModelBuilder& build() { return *build_; }
    ObjectPtr property(const char16_t* name) {
        return factory_->createObjectByTypeName(u"Property::ShellSection", name,
                                                ZOVIService(root_));
    }

    // Optional because the builder needs the factory and the root at construction, and it is made
    // in SetUp rather than together with the fixture.
    std::optional<ModelBuilder> build_;
};

// A call an object refuses, with the code and text of its QOBException.
struct Refusal {
    const char* name;
    // The lambdas stored here capture the test's locals by reference, so a Refusal must not
    // outlive the test body that builds it.
    std::function<void()> call;
    int32_t code;
    // Compared in full, so a change to the wording of a message, or to an object name quoted in
    // it, breaks the row.
    std::string text;
};

// Each call throws its exception, and `unchanged` (the test's checks) still holds after it.
void expectRefusals(const std::vector<Refusal>& refusals, const std::function<void()>& unchanged) {
    // The failures recorded here are non-fatal, so one wrong row does not hide the rows after it.
    // An exception of a type other than QOBException is not caught and ends the whole test.
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        try {
            r.call();
            ADD_FAILURE() << "no exception";
        } catch (const QOBException& e) {
            EXPECT_EQ(e.getCode(), r.code);
            EXPECT_EQ(e.getText(), r.text);
        }
        // Stands outside the try block, so an exception thrown by the checks themselves is not
        // mistaken for the refusal. It also runs when the call wrongly succeeded, which shows what
        // that call changed.
        unchanged();
    }
}

// The internal ID of a geometry's section property (0 for none).
uint64_t sectionOf(const GeometryPtr& geometry) {
    // Goes to the core object below the geometry's interface, so the tests see what is stored on
    // the geometry and not what an association says about it.
    const auto core =
        interface_cast<PersistenceFW::CAEData::IGeometryInterface>(geometry->getCoreObject());
    const auto property = core->getSectionProperty();
    return property ? property->getInternalID() : 0;
}

// The internal IDs of a property's geometries, as its core answers them.
std::vector<uint64_t> geometriesOf(const ObjectPtr& property) {
    const auto core =
        interface_cast<PersistenceFW::CAEData::IPropertyInterface>(property->getCoreObject());
    PersistenceFW::CAEData::GeometrySequence geometries;
    const ZOVResult_22_9 result = core->getGeometries(geometries);
    // EXPECT and not ASSERT, because the fatal form returns without a value and does not compile
    // in a function that returns a vector.
    EXPECT_TRUE(result.isOk()) << utf8(result.toString(1, 1));
    std::vector<uint64_t> ids;
    // An empty entry becomes 0 and keeps its place in the list, so it shows up as a failed
    // comparison instead of a null dereference.
    for (const auto& g : geometries) ids.push_back(g ? g->getInternalID() : 0);
    return ids;
}

// The internal IDs of the associations a geometry names.
std::vector<uint64_t> associationsOf(const GeometryPtr& geometry, const char16_t* name,
                                     int32_t kind) {
    std::vector<uint64_t> ids;
    // The order of the answer is kept, since callers compare it with a list in creation order.
    for (const AssociationPtr& a : geometry->getAssociations(name, kind))
        ids.push_back(a->getInternalID());
    return ids;
}

// getPart looks upward through the parents: A has the Part as its parent, B reaches it through the
// container G, and C, directly under the root, gets an empty pointer.
TEST_F(PartObjectTypesTest, MeshBodiesFindTheNearestPartAbove) {
    const PartPtr part = build().part(u"P");
    const MeshBodyPtr direct = build().meshBody(part, u"A");
    // A body one level further down (under a container of the Part), and one under no Part.
    const ObjectPtr group =
        factory_->createObjectByTypeName(u"Simulation.GenericContainer", u"G", ZOVIService(part));
    const auto deeper = interface_cast<IQOBMeshBodyInterface>(
        factory_->createObjectByTypeName(u"Part::MeshBody", u"B", ZOVIService(group)));
    const auto loose = interface_cast<IQOBMeshBodyInterface>(
        factory_->createObjectByTypeName(u"Part::MeshBody", u"C", ZOVIService(root_)));
    // The casts can give empty pointers, so this stops the test before the lines below dereference
    // them.
    ASSERT_TRUE(deeper && loose);
    EXPECT_EQ(direct->getPart()->getInternalID(), part->getInternalID());
    EXPECT_EQ(deeper->getPart()->getInternalID(), part->getInternalID());
    EXPECT_FALSE(loose->getPart());
    EXPECT_EQ(direct->getManager()->getObjectInterfaceName(), u"ZOV.QOB.IQOBMeshBody");
}

TEST_F(PartObjectTypesTest, AssociationsAssignTheirPropertyAndAreListedAsReferringToIt) {
    const PartPtr part = build().part(u"P");
    const MeshBodyPtr body = build().meshBody(part, u"A");
    const ObjectPtr shell = property(u"S");
    // Drops the records of the set-up calls, so the count of one further down covers the single
    // createAssociation that follows.
    Testing::clearCallLog();
    const AssociationPtr fresh = part->createAssociation(u"New");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->getTypeName(), u"Association::Association");
    EXPECT_EQ(fresh->getName(), u"New");
    EXPECT_TRUE(fresh->getParent()->compareGUID(ZOVIService(part)));
    // A new association has kind 0 and no property. The kinds set later in these tests are 1 for
    // the whole Part, 2 for geometries and 3 for listed entities.
    EXPECT_EQ(fresh->getAssociationType(), 0);
    EXPECT_FALSE(fresh->getProperty());
    const auto created = Testing::callsOf("createAssociation");
    ASSERT_EQ(created.size(), 1u);
    // The record's detail is the quoted name of the Part followed by the quoted name of the new
    // association.
    EXPECT_EQ(created[0].detail, "\"P\" \"New\"");

    const AssociationPtr listed = ModelBuilder::elements(part, u"Listed", body, {9, 4, 9}, shell);
    EXPECT_EQ(listed->getAssociationType(), 3);
    EXPECT_EQ(listed->getMeshBody()->getInternalID(), body->getInternalID());
    // The IDs come back as given, with 9 twice and before 4: the association neither sorts the
    // list nor removes duplicates.
    EXPECT_EQ(listed->getEntityIds().items(), (std::vector<int64_t>{9, 4, 9}));
    EXPECT_EQ(listed->getEntityType(), 2);
    EXPECT_EQ(listed->getProperty()->getInternalID(), shell->getInternalID());
    const AssociationPtr whole = ModelBuilder::wholePart(part, u"Whole", shell);
    EXPECT_EQ(whole->getAssociationType(), 1);
    // A whole-Part association has no mesh body, no entity IDs and entity type 0, so readers must
    // look at the kind before they use these.
    EXPECT_FALSE(whole->getMeshBody());
    EXPECT_TRUE(whole->getEntityIds().empty());
    EXPECT_EQ(whole->getEntityType(), 0);

    // The property lists both, in creation order; orphaned, both let it go, and take it
    // back when it is restored. An orphaned mesh body leaves kind and entities in place.
    const IQOBObjectSequence holders = shell->getReferencesToMe();
    // Fatal, because the next two lines index the sequence.
    ASSERT_EQ(holders.size(), 2u);
    EXPECT_EQ(holders[0]->getInternalID(), listed->getInternalID());
    EXPECT_EQ(holders[1]->getInternalID(), whole->getInternalID());
    // Orphaning hides the property from both associations but does not erase the reference: after
    // the restore they answer with the same object, though nobody assigned it again.
    ObjectModel::orphanObject(ZOVIService(shell));
    EXPECT_FALSE(listed->getProperty());
    EXPECT_FALSE(whole->getProperty());
    ObjectModel::restoreObject(ZOVIService(shell));
    EXPECT_EQ(listed->getProperty()->getInternalID(), shell->getInternalID());
    EXPECT_EQ(whole->getProperty()->getInternalID(), shell->getInternalID());
    ObjectModel::orphanObject(ZOVIService(body));
    EXPECT_FALSE(listed->getMeshBody());
    // Kind 3 together with an empty mesh body is therefore a state that callers can meet, with all
    // three entity IDs still listed.
    EXPECT_EQ(listed->getAssociationType(), 3);
    EXPECT_EQ(listed->getEntityIds().size(), 3u);
}

TEST_F(PartObjectTypesTest, AssociationsRefuseWhatTheyCannotHoldAndChangeNothing) {
    const PartPtr part = build().part(u"P");
    const MeshBodyPtr body = build().meshBody(part, u"A");
    const ObjectPtr shell = property(u"S");
    const AssociationPtr a = ModelBuilder::elements(part, u"Kept", body, {1, 2}, shell);
    // Differs from the IDs {1, 2} that the association holds, so a refused call that had already
    // written its entities would be noticed.
    const ZOVSequence<int64_t> other{7};
    expectRefusals(
        {
            {"add", [&] { a->setAssociation(body, other, 2, shell, true); },
             ResultCode::kNotSupported,
             "setAssociation: adding entities to those of the association \"Kept\" (add true) is "
             "not "
             "offered"},
            {"no mesh body", [&] { a->setAssociation(MeshBodyPtr(), other, 2, shell, false); },
             ResultCode::kBadArgument,
             "setAssociation: no mesh body of the model given for the association \"Kept\""},
            {"no property", [&] { a->setAssociation(body, other, 2, ObjectPtr(), false); },
             ResultCode::kBadArgument,
             "setAssociation: no property object of the model given for the association \"Kept\""},
            {"no property for the Part", [&] { a->setPartAssociation(ObjectPtr()); },
             ResultCode::kBadArgument,
             "setPartAssociation: no property object of the model given for the association "
             "\"Kept\""},
            {"an injected failure",
             [&] {
                 // Armed inside the call, so the fault meets this row and is not used up by an
                 // earlier setAssociation. The arguments are otherwise acceptable, so the refusal
                 // comes from the fault alone and must come before anything is written.
                 Testing::failNextCall("setAssociation", 2030000163);
                 a->setAssociation(body, other, 2, shell, false);
             },
             2030000163, "injected failure of setAssociation"},
        },
        [&] {
            // Run after each row, so every refusal is checked against the state from before the
            // first one.
            EXPECT_EQ(a->getAssociationType(), 3);
            EXPECT_EQ(a->getEntityIds().items(), (std::vector<int64_t>{1, 2}));
            EXPECT_EQ(a->getMeshBody()->getInternalID(), body->getInternalID());
        });
}

TEST_F(PartObjectTypesTest,
       GeometryAssociationsGiveTheirGeometriesTheirPropertyAndAreFoundFromThem) {
    const PartPtr part = build().part(u"P");
    const GeometryPtr a = build().geometry(u"a");
    const GeometryPtr b = build().geometry(u"b");
    const GeometryPtr c = build().geometry(u"c");
    const ObjectPtr s = property(u"S");
    const ObjectPtr t = property(u"T");
    EXPECT_EQ(a->getManager()->getObjectInterfaceName(), u"ZOV.QOB.IQOBGeometry");
    EXPECT_TRUE(geometriesOf(s).empty());
    // Uses the same property as One but names no geometry, so it must not add anything to the
    // property's geometry list. It is checked again at the end, after One has changed its kind.
    const AssociationPtr whole = ModelBuilder::wholePart(part, u"Whole", s);
    Testing::clearCallLog();
    const AssociationPtr one = ModelBuilder::geometries(part, u"One", {a, b}, s);
    const auto given = Testing::callsOf("setGeometryAssociation");
    ASSERT_EQ(given.size(), 1u);
    // For geometries the detail holds the association's name and a count, not the names of the
    // geometries.
    EXPECT_EQ(given[0].detail, "\"One\" 2 geometries");
    EXPECT_EQ(one->getAssociationType(), 2);
    EXPECT_EQ(one->getProperty()->getInternalID(), s->getInternalID());
    EXPECT_FALSE(one->getMeshBody());
    EXPECT_TRUE(one->getEntityIds().empty());
    EXPECT_EQ(one->getEntityType(), 0);
    // The geometries hold the property, which lists them in creation order; a second
    // association takes b over.
    EXPECT_EQ(geometriesOf(s), (std::vector<uint64_t>{a->getInternalID(), b->getInternalID()}));
    // The geometries are given as c, b, yet T lists b before c below: the property's list follows
    // the order in which the geometries were created, not the order of the call.
    const AssociationPtr two = ModelBuilder::geometries(part, u"Two", {c, b}, t);
    EXPECT_EQ(sectionOf(a), s->getInternalID());
    EXPECT_EQ(sectionOf(b), t->getInternalID());
    EXPECT_EQ(sectionOf(c), t->getInternalID());
    // A geometry has one section property, so when b moves to T it also leaves the list of S.
    EXPECT_EQ(geometriesOf(s), (std::vector<uint64_t>{a->getInternalID()}));
    EXPECT_EQ(geometriesOf(t), (std::vector<uint64_t>{b->getInternalID(), c->getInternalID()}));

    // Taken before the table is built, because its expected lists are written with these IDs.
    const uint64_t One = one->getInternalID();
    const uint64_t Two = two->getInternalID();
    const struct {
        const char* name;
        // A reference to one of the test's own pointers, which live longer than the table.
        const GeometryPtr& geometry;
        const char16_t* text;
        int32_t kind;
        std::vector<uint64_t> expected;
    } cases[] = {
        {"a", a, u"", 2, {One}},
        {"b, in creation order", b, u"", 2, {One, Two}},
        {"c", c, u"", 2, {Two}},
        {"b by name", b, u"Two", 2, {Two}},
        {"b by a name none bears", b, u"Three", 2, {}},
        {"b, whole-part kind", b, u"", 1, {}},
        {"c, entity kind", c, u"", 3, {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // An empty name matches associations of any name, while the kind always filters. Note b:
        // its section property is now T, but it still finds One as well as Two, because taking
        // over the property does not remove b from the geometries that One lists.
        EXPECT_EQ(associationsOf(row.geometry, row.text, row.kind), row.expected);
    }
    Testing::clearCallLog();
    (void)b->getAssociations(u"", 2);
    const auto asked = Testing::callsOf("getAssociations");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].detail, "\"b\" 2");
    // Made a whole-part association, One holds no geometry any more.
    one->setPartAssociation(s);
    // The change of kind drops One's geometry list, so a finds nothing and b is left with Two.
    EXPECT_TRUE(associationsOf(a, u"", 2).empty());
    EXPECT_EQ(associationsOf(b, u"", 2), (std::vector<uint64_t>{Two}));
    EXPECT_EQ(whole->getAssociationType(), 1);
}

TEST_F(PartObjectTypesTest, GeometryAssociationsRefuseWhatTheyCannotHoldAndChangeNothing) {
    // Needed to create a property object that is not a section property, for the row that passes a
    // behaviour.
    addManager(u"Property::BarBehavior");
    const PartPtr part = build().part(u"P");
    const GeometryPtr a = build().geometry(u"a");
    const GeometryPtr b = build().geometry(u"b");
    const GeometryPtr c = build().geometry(u"c");
    const ObjectPtr s = property(u"S");
    const ObjectPtr t = property(u"T");
    const ObjectPtr behaviour =
        factory_->createObjectByTypeName(u"Property::BarBehavior", u"B", ZOVIService(root_));
    const AssociationPtr kept = ModelBuilder::geometries(part, u"Kept", {a}, s);
    // No association holds b yet, and t has no geometries, so a refused call that took effect in
    // part would show on either of them.
    const GeometryObjectSequence justB{b};
    expectRefusals(
        {
            {"kind 3", [&] { kept->setGeometryAssociation(justB, 3, t); },
             ResultCode::kNotSupported,
             "setGeometryAssociation: the kind 3 given to the association \"Kept\" is not offered "
             "(only 2, geometries)"},
            {"no property", [&] { kept->setGeometryAssociation(justB, 2, ObjectPtr()); },
             ResultCode::kBadArgument,
             "setGeometryAssociation: no property object of the model given for the association "
             "\"Kept\""},
            {"a behaviour", [&] { kept->setGeometryAssociation(justB, 2, behaviour); },
             ResultCode::kBadArgument,
             "setGeometryAssociation: the property given to the association \"Kept\" is no section "
             "property"},
            {"an empty geometry",
             [&] {
                 // The valid b stands before the empty entry on purpose. The checks below still
                 // find b without a section property, so all entries must be examined before the
                 // first geometry is given the property.
                 kept->setGeometryAssociation(GeometryObjectSequence{b, GeometryPtr()}, 2, t);
             },
             ResultCode::kBadArgument,
             "setGeometryAssociation: entry 1 of the geometries given to the association \"Kept\" "
             "is "
             "no geometry of the model"},
            {"an injected failure for this association",
             [&] {
                 // Two faults are armed for the same operation with different details. The call on
                 // Kept must fail with 2030000166, which shows that a fault is matched by its
                 // detail and not by the order of arming. The one for Other is never met.
                 Testing::failNextCallOn("setGeometryAssociation", "\"Other\" 1 geometries",
                                         2030000165);
                 Testing::failNextCallOn("setGeometryAssociation", "\"Kept\" 1 geometries",
                                         2030000166);
                 kept->setGeometryAssociation(justB, 2, t);
             },
             2030000166, "injected failure of setGeometryAssociation"},
        },
        [&] {
            EXPECT_EQ(kept->getAssociationType(), 2);
            EXPECT_EQ(kept->getProperty()->getInternalID(), s->getInternalID());
            EXPECT_EQ(associationsOf(a, u"", 2), (std::vector<uint64_t>{kept->getInternalID()}));
            EXPECT_TRUE(associationsOf(b, u"", 2).empty());
            // 0 means no section property, so b was not touched by any of the refused calls.
            EXPECT_EQ(sectionOf(b), 0u);
            EXPECT_TRUE(geometriesOf(t).empty());
        });
    // A geometry that refuses the property fails the call; those before it keep it.
    Testing::clearFaults();
    // The faults are cleared first because the one for Other is still armed. For this operation
    // the detail is the bare name of the geometry, without quotes.
    Testing::failNextCallOn("setSectionProperty", "b", 2030000167);
    expectRefusals({{"b refuses",
                     [&] {
                         // The order matters: c receives T first, then b refuses and the call
                         // fails.
                         kept->setGeometryAssociation({c, b}, 2, t);
                     },
                     2030000167, "injected failure of setSectionProperty"}},
                   [&] {
                       // There is no rollback on the geometries: c keeps T although the call
                       // failed. The association itself is written only after all geometries have
                       // accepted, so Kept still lists a and c finds no association.
                       EXPECT_EQ(geometriesOf(t), (std::vector<uint64_t>{c->getInternalID()}));
                       EXPECT_EQ(associationsOf(a, u"", 2),
                                 (std::vector<uint64_t>{kept->getInternalID()}));
                       EXPECT_TRUE(associationsOf(c, u"", 2).empty());
                   });
}

TEST_F(PartObjectTypesTest, PartsGeometriesAndPropertiesFailTheirNewOperationsOnAnInjectedFault) {
    const PartPtr part = build().part(u"P");
    const GeometryPtr a = build().geometry(u"a");
    const ObjectPtr s = property(u"S");
    // Gives a its section property without creating an association, which is why the counts of
    // associations below start at 0.
    ModelBuilder::assignDirectly({a}, s);
    const auto core =
        interface_cast<PersistenceFW::CAEData::IPropertyInterface>(s->getCoreObject());
    // Starts with one empty entry, so a failed getGeometries that cleared or filled the list would
    // be seen.
    PersistenceFW::CAEData::GeometrySequence held{PersistenceFW::CAEData::GeometryPtr()};
    const struct {
        const char* operation;
        // getGeometries reports failure through its result while the other two operations throw,
        // so its row turns the result into an exception and all three can go through
        // expectRefusals.
        std::function<void()> call;
    } cases[] = {
        {"createAssociation", [&] { (void)part->createAssociation(u"New"); }},
        {"getAssociations", [&] { (void)a->getAssociations(u"", 2); }},
        {"getGeometries", [&] { QOBException::throwIfFailed(core->getGeometries(held)); }},
    };
    // Each fails once, changing nothing, and works again when its fault is used up.
    int32_t code = 2030000170;
    for (const auto& c : cases) {
        // Counted anew for each row, since the successful repeat of createAssociation adds one: 0
        // before the first row, 1 before the other two.
        const std::size_t associations =
            part->getChildrenByType(u"Association::Association").size();
        // Raising the code for each row gives 2030000171, 172 and 173, so a fault left over from
        // one operation cannot pass for that of the next.
        Testing::failNextCall(c.operation, ++code);
        expectRefusals(
            {{c.operation, c.call, code, std::string("injected failure of ") + c.operation}}, [&] {
                EXPECT_EQ(part->getChildrenByType(u"Association::Association").size(),
                          associations);
                // A failed answer leaves the list as it was: one empty entry.
                ASSERT_EQ(held.size(), 1u);
                EXPECT_FALSE(held[0]);
            });
        // The fault serves one call. This repeat must succeed, as an exception here would end the
        // test.
        c.call();
    }
    // One and not two: the failed attempt left no half-made association behind.
    EXPECT_EQ(part->getChildrenByType(u"Association::Association").size(), 1u);
    // Still one entry, now a real one: a successful answer replaces what the list held and does
    // not append to it.
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0]->getInternalID(), a->getInternalID());
}

TEST_F(PartObjectTypesTest, RegionsKeepTheirDataOverTheirMeshBodyListAndTheirUnit) {
    const PartPtr part = build().part(u"P");
    const MeshBodyPtr a = build().meshBody(part, u"A");
    const MeshBodyPtr b = build().meshBody(part, u"B");
    const RegionPtr fresh = interface_cast<IQOBDiscreteRegionInterface>(
        factory_->createObjectByTypeName(u"Regions::DiscreteRegion", u"Fresh", ZOVIService(root_)));
    // Reading a region that was never given data is no error: it answers with empty lists, entity
    // type 0 and a default unit.
    const RegionContents none = contentsOf(fresh);
    EXPECT_TRUE(none.entries.empty());
    EXPECT_TRUE(none.bodies.empty());
    EXPECT_EQ(none.entityType, 0);
    EXPECT_EQ(fresh->getUnitTemplate(), FloatValue{});

    Testing::clearCallLog();
    const FloatValue unit{0x1800001u, 0.0};
    // Each entry is an entity ID, a value and a position in the mesh-body list {b, a}. So {5, 0.5,
    // 1} is entity 5 on a, and {5, 0.75, 0} is entity 5 on b: an ID may repeat, as it counts per
    // body.
    const RegionPtr r =
        build().region(u"R", {{5, 0.5, 1}, {3, 0.25, 0}, {5, 0.75, 0}}, {b, a}, unit);
    const auto written = Testing::callsOf("setRegionData");
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].detail, "\"R\" 3 entities on 2 mesh bodies");
    const RegionContents held = contentsOf(r);
    EXPECT_EQ(held.entries, (std::vector<RegionEntry>{{5, 0.5, 1}, {3, 0.25, 0}, {5, 0.75, 0}}));
    // The list keeps the order given, b before a. Sorting it would make the stored positions point
    // to the wrong bodies.
    EXPECT_EQ(held.bodies, (std::vector<uint64_t>{b->getInternalID(), a->getInternalID()}));
    EXPECT_EQ(held.entityType, 1);
    EXPECT_EQ(r->getUnitTemplate(), unit);

    // A selector other than -1 gives the data of its entity type only.
    for (const auto& [selector, count] : {std::pair{1, 3u}, std::pair{2, 0u}}) {
        SCOPED_TRACE(selector);
        // A value the region does not use, so the check below proves that the call wrote the type.
        int32_t type = -5;
        Int64Array ids;
        Real64Array values;
        Int64Array positions;
        r->getRegionData(selector, type, ids, values, positions);
        // The stored type is reported even when the selector does not match it: selector 2 gives
        // type 1 and three empty arrays.
        EXPECT_EQ(type, 1);
        EXPECT_EQ(ids.size(), count);
        EXPECT_EQ(values.size(), count);
        EXPECT_EQ(positions.size(), count);
    }
}

TEST_F(PartObjectTypesTest, RegionsRefuseDataTheyCannotHoldAndChangeNothing) {
    const PartPtr part = build().part(u"P");
    const MeshBodyPtr a = build().meshBody(part, u"A");
    const RegionPtr r = build().region(u"R", {{1, 2.0, 0}}, {a});
    // Makes arrays of one entry, so each row below can spoil a single argument and leave the
    // others acceptable.
    const auto one = [](int64_t v) { return Int64Array::fromValues({v}); };
    const Real64Array value = Real64Array::fromValues({4.0});
    // With one body in the list, 0 is the only position a call may give. The rows try 1 and -1,
    // the nearest values on either side.
    const MeshBodySequence list{a};
    expectRefusals(
        {
            {"values short",
             [&] { r->setRegionData(1, one(2), Real64Array(), one(0), list, false); },
             ResultCode::kBadArgument,
             "setRegionData: 1 entity IDs, 0 values and 1 mesh-body positions given to the region "
             "\"R\""},
            {"position past the list",
             [&] { r->setRegionData(1, one(2), value, one(1), list, false); },
             ResultCode::kBadArgument,
             "setRegionData: entity 2 of the region \"R\" is given the mesh-body position 1, "
             "outside "
             "its list of 1"},
            {"negative position", [&] { r->setRegionData(1, one(2), value, one(-1), list, false); },
             ResultCode::kBadArgument,
             "setRegionData: entity 2 of the region \"R\" is given the mesh-body position -1, "
             "outside "
             "its list of 1"},
            {"an empty mesh body",
             [&] {
                 // Position 0 lies inside this list of one, so the call passes the position check
                 // and is refused for the empty entry itself.
                 r->setRegionData(1, one(2), value, one(0), MeshBodySequence{MeshBodyPtr()}, false);
             },
             ResultCode::kBadArgument,
             "setRegionData: entry 0 of the mesh-body list given to the region \"R\" is no mesh "
             "body "
             "of the model"},
            {"add", [&] { r->setRegionData(1, one(2), value, one(0), list, true); },
             ResultCode::kNotSupported,
             "setRegionData: merging data into those of the region \"R\" (add true) is not "
             "offered"},
            {"an injected failure",
             [&] {
                 // Armed in the call for the same reason as in the association tests: the rows
                 // above also call setRegionData and could use it up.
                 Testing::failNextCall("setRegionData", 2030000164);
                 r->setRegionData(1, one(2), value, one(0), list, false);
             },
             2030000164, "injected failure of setRegionData"},
        },
        [&] {
            const RegionContents held = contentsOf(r);
            EXPECT_EQ(held.entries, (std::vector<RegionEntry>{{1, 2.0, 0}}));
            EXPECT_EQ(held.bodies, (std::vector<uint64_t>{a->getInternalID()}));
        });
}

// A region query's four lists.
struct QueryLists {
    // The distinct values, so this list can be shorter than the other three, which run in parallel
    // with one entry per element. An element's value is values[valueIndices[i]].
    std::vector<double> values;
    std::vector<int64_t> bodyPositions;
    std::vector<int64_t> ids;
    std::vector<int64_t> valueIndices;
    // Compares doubles with ==, for which -0.0 equals 0.0. A test that must tell them apart has to
    // look at the sign bit.
    friend bool operator==(const QueryLists&, const QueryLists&) = default;
};

QueryLists listsOf(const DiscreteRegionQueryPtr& query) {
    ZOVSequence<double> values;
    ZOVSequence<int64_t> positions;
    ZOVSequence<int64_t> ids;
    ZOVSequence<int64_t> indices;
    query->getElementLists(values, positions, ids, indices);
    // The field order of QueryLists matches the argument order of getElementLists. Three of the
    // lists have the same type, so a swap in either place would still compile.
    return {values.items(), positions.items(), ids.items(), indices.items()};
}

TEST_F(PartObjectTypesTest, RegionQueriesGiveEachDistinctValueOnceAndReadTheDataAfresh) {
    const PartPtr part = build().part(u"P");
    const MeshBodyPtr a = build().meshBody(part, u"A");
    const MeshBodyPtr b = build().meshBody(part, u"B");
    // -0.0 and 0.0 differ in their bits and are two values; the two 2.5 are one.
    const RegionPtr r = build().region(
        u"R", {{9, 2.5, 1}, {4, -0.0, 0}, {7, 2.5, 0}, {2, 0.0, 1}, {3, 1.0, 0}}, {a, b});
    const MeshPartPtr scope = build().meshPart(part, u"M");
    Testing::clearCallLog();
    const DiscreteRegionQueryPtr query = r->getRegionQuery();
    ASSERT_TRUE(query);
    EXPECT_EQ(query->getServiceName(), "ZOV.QOB.DiscreteRegionQuery");
    EXPECT_FALSE(query->getIdFlag());
    const QueryLists lists = listsOf(query);
    // Fatal, because the next lines index the four values.
    ASSERT_EQ(lists.values.size(), 4u);
    EXPECT_EQ(lists.values[0], 2.5);
    // The sign bit is tested because a plain comparison would accept the two zeros in either
    // order.
    EXPECT_TRUE(std::signbit(lists.values[1]));
    EXPECT_FALSE(std::signbit(lists.values[2]));
    EXPECT_EQ(lists.values[3], 1.0);
    EXPECT_EQ(lists.ids, (std::vector<int64_t>{9, 4, 7, 2, 3}));
    // Values are numbered by first appearance: 2.5 is 0, -0.0 is 1, 0.0 is 2 and 1.0 is 3. Element
    // 7, third in the data, has 2.5 again and so points back to 0, giving 0, 1, 0, 2, 3.
    EXPECT_EQ(lists.valueIndices, (std::vector<int64_t>{0, 1, 0, 2, 3}));
    EXPECT_EQ(lists.bodyPositions, (std::vector<int64_t>{1, 0, 0, 1, 0}));

    query->setQueryScope(scope);
    // An empty scope is accepted and is recorded with an empty name.
    query->setQueryScope(MeshPartPtr());
    std::vector<std::string> calls;
    for (const Testing::CallRecord& c : Testing::callLog())
        calls.push_back(c.operation + " " + c.detail);
    // Checks the order of the calls as well as their number. getServiceName and getIdFlag were
    // called too, and leave no record.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"getRegionQuery \"R\"", "getElementLists \"R\"",
                                        "setQueryScope \"R\" \"M\"", "setQueryScope \"R\" \"\""}));

    // The same query reads the region's new data; data of another entity type are no
    // element data.
    r->setRegionData(1, Int64Array::fromValues({6}), Real64Array::fromValues({8.0}),
                     Int64Array::fromValues({0}), MeshBodySequence{b}, false);
    // The query was obtained before the data changed, so it holds no copy of the lists. Body
    // position 0 now counts in the new list, which has b alone.
    EXPECT_EQ(listsOf(query), (QueryLists{{8.0}, {0}, {6}, {0}}));
    r->setRegionData(2, Int64Array::fromValues({6}), Real64Array::fromValues({8.0}),
                     Int64Array::fromValues({0}), MeshBodySequence{b}, false);
    // Entity type 2 gives four empty lists and no exception, though the region does hold data.
    EXPECT_EQ(listsOf(query), QueryLists{});
    // A region never given data.
    const auto fresh = interface_cast<IQOBDiscreteRegionInterface>(
        factory_->createObjectByTypeName(u"Regions::DiscreteRegion", u"F", ZOVIService(root_)));
    EXPECT_EQ(listsOf(fresh->getRegionQuery()), QueryLists{});

    Testing::failNextCall("getElementLists", 2030000171);
    try {
        (void)listsOf(query);
        ADD_FAILURE() << "no exception";
    } catch (const QOBException& e) {
        EXPECT_EQ(e.getCode(), 2030000171);
        EXPECT_EQ(e.getText(), "injected failure of getElementLists");
    }
}

TEST_F(PartObjectTypesTest, TheRegionQuerySeamGivesListsAFlagOrNoQueryUntilReset) {
    const PartPtr part = build().part(u"P");
    const MeshBodyPtr a = build().meshBody(part, u"A");
    const RegionPtr r = build().region(u"R", {{1, 2.0, 0}}, {a});
    const RegionPtr other = build().region(u"S", {{5, 3.0, 0}}, {a});
    // What the data of R give without an override: one value 2.0, body position 0, element 1 and
    // value index 0.
    const QueryLists stored{{2.0}, {0}, {1}, {0}};
    // Obtained before any override is set, to show that an override also reaches queries already
    // handed out.
    const DiscreteRegionQueryPtr before = r->getRegionQuery();

    // Lists of any lengths, as given; the flag alone leaves the data's lists.
    Testing::overrideRegionQuery(
        r->getInternalID(),
        {false, std::nullopt, Testing::RegionQueryLists{{1.5, 2.5}, {}, {8, 3, 8}, {4}}});
    // The lengths 2, 0, 3 and 1 do not fit together, and index 4 lies past the two values. The
    // seam passes them on unchecked, so tests can feed inconsistent lists to code that reads
    // queries.
    EXPECT_EQ(listsOf(before), (QueryLists{{1.5, 2.5}, {}, {8, 3, 8}, {4}}));
    EXPECT_FALSE(before->getIdFlag());
    // Replaces the earlier override as a whole: with no lists given this time, the stored data
    // show through again.
    Testing::overrideRegionQuery(r->getInternalID(), {false, true, std::nullopt});
    EXPECT_TRUE(before->getIdFlag());
    EXPECT_EQ(listsOf(r->getRegionQuery()), stored);
    // Overrides are kept per region ID, so S goes on answering from its own data.
    EXPECT_EQ(listsOf(other->getRegionQuery()), (QueryLists{{3.0}, {0}, {5}, {0}}));
    EXPECT_FALSE(other->getRegionQuery()->getIdFlag());

    // The first member being true makes getRegionQuery return an empty pointer, for this region
    // alone.
    Testing::overrideRegionQuery(r->getInternalID(), {true, std::nullopt, std::nullopt});
    EXPECT_FALSE(r->getRegionQuery());
    EXPECT_TRUE(other->getRegionQuery());

    // Removes the overrides but not the region's data, so the stored lists come back.
    Testing::reset();
    ASSERT_TRUE(r->getRegionQuery());
    EXPECT_FALSE(r->getRegionQuery()->getIdFlag());
    EXPECT_EQ(listsOf(r->getRegionQuery()), stored);
}

TEST_F(PartObjectTypesTest, WholeArraysOfIntegersAndDoublesAreStoredAsCopies) {
    const ObjectPtr region =
        factory_->createObjectByTypeName(u"Regions::DiscreteRegion", u"R", ZOVIService(root_));
    // Goes to the dynamic object below the region and addresses the arrays by key, so the checks
    // of setRegionData play no part here.
    const auto persistent =
        interface_cast<IDynamicPersistentObjectInterface>(region->getDynObject());
    struct Row {
        const char16_t* key;
        AttributeType type;
        AttributeValue value;
    };
    // The numbers are chosen to reveal narrowing: 1 << 40 is 1099511627776 and does not fit in 32
    // bits, and -2.5e300 lies outside the range of a float.
    const Row rows[] = {
        {u"EntityIds", AttributeType::Int64Array, Int64Array::fromValues({-4, int64_t{1} << 40})},
        {u"Values", AttributeType::Real64Array, Real64Array::fromValues({0.1, -2.5e300})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(utf8(row.key));
        AttributeValue read;
        // Reading a key that was never set succeeds. The caller has to test the handle, not the
        // result code.
        ASSERT_TRUE(persistent->getAttributeByKey(row.key, row.type, read).isOk());
        std::visit(
            [](const auto& v) {
                // The variant has alternatives without isNull, and the visitor must compile for
                // all of them, so the check is made only where the member exists.
                if constexpr (requires { v.isNull(); }) {
                    EXPECT_TRUE(v.isNull());  // never set: an empty handle
                }
            },
            read);
        ASSERT_TRUE(persistent->setAttributeByKey(row.key, row.value, {}).isOk());
        ASSERT_TRUE(persistent->getAttributeByKey(row.key, row.type, read).isOk());
        // Needed because the visitor below checks nothing for other alternatives, so a wrong type
        // would otherwise pass unnoticed.
        EXPECT_EQ(read.index(), row.value.index());
        std::visit(
            [&row](const auto& got) {
                using A = std::decay_t<decltype(got)>;
                if constexpr (std::is_same_v<A, Int64Array> || std::is_same_v<A, Real64Array>) {
                    const A& given = std::get<A>(row.value);
                    EXPECT_EQ(got.values(), given.values());
                    // Different addresses with equal values show that the stored array does not
                    // share memory with the caller's.
                    EXPECT_NE(got.data(), given.data());  // a copy, not the caller's block
                }
            },
            read);
        // No untyped value carries them.
        ZOVAny_22_9 any;
        // Both directions are refused, reading into an untyped value and writing from one, with
        // the same code as a typed read that asks for another array type.
        EXPECT_EQ(persistent->getAttributeAny(row.key, any).getCode(),
                  ResultCode::kWrongAttributeType);
        EXPECT_EQ(persistent->setAttributeAny(row.key, ZOVAny_22_9(int64_t{3})).getCode(),
                  ResultCode::kWrongAttributeType);
        EXPECT_EQ(
            persistent->getAttributeByKey(row.key, AttributeType::UInt32Array, read).getCode(),
            ResultCode::kWrongAttributeType);
    }
}

}  // namespace
}  // namespace qobtest

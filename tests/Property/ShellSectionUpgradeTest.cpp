// The upgrade of stored shell sections at "9.19", as the object model runs it
// (ObjectModel::upgradeObject): a section with regions, assigned by associations of whole
// Parts or of listed elements of a mesh body, gets both regions over one element list and
// one mesh-body list, and per whole-Part association a copy assigned to the region elements
// of each mesh body of that Part. Expected region data are worked out by hand from the
// inputs of each case.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../support/ModelBuilder.h"
#include "PropertyFixture.h"
#include "ZOV/QOB/IQOBCoreAccessorInterface.h"
#include "ZOV/QOB/IQOBFacePairsCollectionInterface.h"
#include "ZOV/QOB/IQOBShellSectionPropertyInterface.h"

namespace {

using namespace OrvaneClient;
using ModelObjects::arraysOf;
using ModelObjects::AssociationPtr;
using ModelObjects::contentsOf;
using ModelObjects::ModelBuilder;
using ModelObjects::PartPtr;
using ModelObjects::RegionArrays;
using ModelObjects::RegionContents;
using ModelObjects::RegionEntry;
using ModelObjects::RegionPtr;
using QOB::MeshBodyPtr;
using Util::Units::FloatValue;
namespace Testing = ZOV::QOB::Testing;
using Section = ZOVSmartPointer<QOB::IQOBShellSectionPropertyInterface>;
using Entries = std::vector<RegionEntry>;

constexpr uint32_t kLength = 0x1800001u;
// Neither 2.5 nor -0.75 occurs among the region values given as input, so in expected data they
// mark the entries the upgrade filled in itself: 2.5 for a missing thickness, -0.75 for a missing
// offset.
const FloatValue kMembraneThickness{kLength, 2.5};
const FloatValue kOffset{kLength, -0.75};
const FloatValue kThicknessLimit{kLength, 9.0};
const FloatValue kGroupingTolerance{kLength, 0.01};
// The two unit templates differ in their code, so a check of a region's unit shows whether it was
// taken from the thickness region or from the offset region.
const FloatValue kThicknessUnit{0x1800301u, 0.0};
const FloatValue kOffsetUnit{0x1800302u, 0.0};
// Bits 3 and 4 of the section's set flags, together 0b11000, tell that the thickness and the
// offset region are set. Bit 3 is also the index the refusal test passes to updateReference to
// store a thickness region.
constexpr uint64_t kRegionBits = (uint64_t{1} << 3) | (uint64_t{1} << 4);

class ShellSectionUpgrade : public PropertyComponent {
  protected:
    // The base set-up has to run first, because freshModel uses factory_, which this class does
    // not set itself.
    void SetUp() override {
        PropertyComponent::SetUp();
        freshModel();
    }
    // A new, empty model for the next case of a table.
    void freshModel() {
        // The root is replaced before the builder, which is made from root(). With the order
        // swapped, the builder would go on adding objects to the previous case's model.
        root_ = QOB::ObjectModel::createModel(u"Model", factory_);
        build_.emplace(factory_, root());
    }
    // Valid only once freshModel has run, since it dereferences the optional without a check.
    ModelBuilder& build() { return *build_; }

    // A Part "P" owning the mesh bodies "A" and "B".
    struct PartAB {
        PartPtr part;
        MeshBodyPtr a;
        MeshBodyPtr b;
    };
    PartAB partAB() {
        const PartPtr part = build().part(u"P");
        // Braced initialisation evaluates from left to right, so A is created before B.
        return PartAB{part, build().meshBody(part, u"A"), build().meshBody(part, u"B")};
    }
    // The thickness region "T": element 1 at 1.0 on A, element 2 at 2.0 on B.
    RegionPtr thicknessOnAB(const PartAB& m) {
        // An entry reads {element, value, position}, where the position is a zero-based index into
        // the mesh-body list that follows. {2, 2.0, 1} is therefore element 2 at 2.0 on m.b.
        return build().region(u"T", {{1, 1.0, 0}, {2, 2.0, 1}}, {m.a, m.b}, kThicknessUnit);
    }

    // A section with its values set (regions as given), named "Shell".
    Section shell(const RegionPtr& thickness, const RegionPtr& offset) {
        const Section s =
            create<QOB::IQOBShellSectionPropertyInterface>(u"Property::ShellSection", u"Shell");
        s->setDescription(u"Deck");
        s->setMembraneThickness(kMembraneThickness);
        s->setOffset(kOffset);
        // A null region skips its setter, so the section holds no reference of that sort and its
        // flag bit is not set by this helper.
        if (thickness) s->setThicknessRegion(thickness);
        if (offset) s->setOffsetRegion(offset);
        return s;
    }
    static void setFlags(const Section& s, uint64_t flags) {
        // A fatal assertion needs a function returning void, and it leaves only this helper: after
        // a failure here the calling test still runs on.
        ASSERT_TRUE(s->setAttribute(u"AttributeSetFlags1", ZOVAny_22_9(flags)).isOk());
    }
    static ZOVResult_22_9 upgrade(const Section& s, const std::string& version = "9.19") {
        QOB::IQOBObjectSequence objects;
        // Building the model goes through some of the counted calls too, so the log is emptied
        // just before the upgrade and later counts cover the upgrade alone. A failure injected
        // beforehand must outlast this, as the refusal test relies on it.
        Testing::clearCallLog();
        const ZOVResult_22_9 result =
            QOB::ObjectModel::upgradeObject(ZOVIService(s), version, 0, objects);
        // The sequence stays empty even when the upgrade creates regions, copies and associations,
        // and also when it fails. New objects are therefore looked up in the model with named().
        EXPECT_TRUE(objects.empty());
        return result;
    }
    // The model's objects of `type` named `name`, in creation order.
    QOB::IQOBObjectSequence named(const char16_t* type, const icu::UnicodeString& name) {
        const auto model =
            interface_cast<PersistenceFW::CAEData::IModelInterface>(root_->getCoreObject());
        QOB::IQOBObjectSequence out;
        for (const DynamicPersistentObjectPtr& o : model->getObjects(type)) {
            const QOB::ObjectPtr object = factory_->wrapObject(ZOVIService(o));
            // Names are not unique in a model, so every match is returned; two whole-Part
            // associations give two copies of the same name. Callers check the size before they
            // index.
            if (object->getName() == name) out.append(object);
        }
        return out;
    }

    // Optional because the builder needs a factory and a root that exist only from SetUp on, and
    // because emplace can then swap it for each new model.
    std::optional<ModelBuilder> build_;
};

// The persistent object a section's reference attribute holds (0: none), read past the
// section's getters, which a stored non-region would make throw.
uint64_t referenceOf(const Section& s, const char16_t* key) {
    PersistenceFW::CAEData::AttributeValue v;
    EXPECT_TRUE(
        persistentOf(s)
            ->getAttributeByKey(key, PersistenceFW::CAEData::AttributeType::ObjectReference, v)
            .isOk());
    // std::get throws if the attribute holds some other type, so a wrong kind of value ends the
    // test and can't pass for 0, the answer for an empty reference.
    const auto& held = std::get<PersistentObjectPtr>(v);
    return held ? held->getInternalID() : 0;
}

// What an upgrade may change: the model's objects, the section's flags and region
// references, the data of the regions.
struct State {
    std::size_t objects;
    uint64_t flags;
    uint64_t thickness;
    uint64_t offset;
    // Held as separate arrays and not as entries, because one refusal case stores two positions
    // beside a single element, which a list of entries could not express.
    std::vector<RegionArrays> regions;
    // The defaulted comparison covers each member, so a field added here is compared without
    // further changes, provided the tests also fill it in.
    friend bool operator==(const State&, const State&) = default;
};

// An upgrade that wrote nothing: no region data, no object, no association.
void expectNothingWritten() {
    // Comparing states would miss a region rewritten with its own data, or an object made and
    // removed again. Counting the calls catches both. The counts start at the last upgrade().
    for (const char* call :
         {"setRegionData", "createThroughManager", "createAssociation", "setAssociation"}) {
        EXPECT_EQ(Testing::countCalls(call), 0u) << call;
    }
}

// A success carries no parameters, while a failure of this step carries two: the name of the step
// and the text of the error.
void expectSuccess(const ZOVResult_22_9& result) {
    EXPECT_EQ(result.getCode(), 0) << textOf(result.toString(1, 1));
    EXPECT_TRUE(result.getParams().empty());
}

// ---- what the step passes over -------------------------------------------------------------

TEST_F(ShellSectionUpgrade, NothingIsWrittenWithoutRegionsOrWithoutAnAssociationOfKind1Or3) {
    // Each case takes away one condition for the upgrade and keeps the others where it can, so
    // that a step which ignored that condition would write something and be caught.
    const struct {
        const char* name;
        std::string version;
        bool regions;
        // The associations of the section (made in the Part given, on its body A).
        std::function<void(const PartPtr&, const MeshBodyPtr&, const QOB::ObjectPtr&)> associate;
        bool inWorkingSet;
    } cases[] = {
        {"no regions", "9.19", false,
         [](const PartPtr& p, const MeshBodyPtr& a, const QOB::ObjectPtr& s) {
             ModelBuilder::wholePart(p, u"Whole", s);
             // Both kinds of association are present here, so the lack of regions alone has to
             // stop the step.
             ModelBuilder::elements(p, u"Listed", a, {7}, s);
         },
         true},
        {"only other kinds, and a kind 3 whose mesh body has gone", "9.19", true,
         [this](const PartPtr& p, const MeshBodyPtr&, const QOB::ObjectPtr& s) {
             ModelBuilder::ofKind(p, u"Geometry", 2, s);
             ModelBuilder::ofKind(p, u"Other", 5, s);
             // The mesh body is orphaned only after the association has been made on it. That
             // leaves a kind 3 that still lists element 7 but no longer leads to a usable mesh
             // body.
             const MeshBodyPtr gone = build().meshBody(p, u"Gone");
             ModelBuilder::elements(p, u"Listed", gone, {7}, s);
             QOB::ObjectModel::orphanObject(ZOVIService(gone));
         },
         true},
        {"version 9.190", "9.190", true,
         [](const PartPtr& p, const MeshBodyPtr& a, const QOB::ObjectPtr& s) {
             // Read as numbers, 9.190 and 9.19 are equal, so this case holds only if the version
             // is compared as text.
             ModelBuilder::wholePart(p, u"Whole", s);
             ModelBuilder::elements(p, u"Listed", a, {7}, s);
         },
         true},
        {"version 9.1", "9.1", true,
         [](const PartPtr& p, const MeshBodyPtr& a, const QOB::ObjectPtr& s) {
             // "9.1" is the beginning of "9.19", so a match on a common prefix would wrongly run
             // the step.
             ModelBuilder::elements(p, u"Listed", a, {7}, s);
         },
         true},
        {"not in the working set", "9.19", true,
         [](const PartPtr& p, const MeshBodyPtr& a, const QOB::ObjectPtr& s) {
             // Same associations and version as a section that is upgraded; only its place in the
             // working set differs, and it is taken out after the associations are made.
             ModelBuilder::wholePart(p, u"Whole", s);
             ModelBuilder::elements(p, u"Listed", a, {7}, s);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshModel();
        const PartAB m = partAB();
        const RegionPtr thickness = thicknessOnAB(m);
        // The thickness region is created in every case, even if the section doesn't refer to it,
        // so its arrays can be compared before and after without a null check.
        const Section s = shell(c.regions ? thickness : RegionPtr(), RegionPtr());
        c.associate(m.part, m.a, QOB::ObjectPtr(s));
        if (!c.inWorkingSet) QOB::ObjectModel::setWorkingSetObject(ZOVIService(s), false);
        // Taken after the associations and the working-set change, so any difference found later
        // comes from the upgrade and not from the set-up.
        const State before{modelObjectCount(),
                           setFlagsOf(s),
                           referenceOf(s, u"ThicknessRegion"),
                           referenceOf(s, u"OffsetRegion"),
                           {arraysOf(thickness)}};

        expectSuccess(upgrade(s, c.version));
        expectNothingWritten();
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((State{modelObjectCount(),
                         setFlagsOf(s),
                         referenceOf(s, u"ThicknessRegion"),
                         referenceOf(s, u"OffsetRegion"),
                         {arraysOf(thickness)}}),
                  before);
    }
}

// The second pass of the loop is the control: the same association is no longer passed over once
// the offset region is missing, since the empty set of offset elements differs from {1, 2}.
TEST_F(ShellSectionUpgrade, AKind3EqualToBothRegionSetsIsPassedOverButNotWithOneRegion) {
    for (const bool bothRegions : {true, false}) {
        SCOPED_TRACE(bothRegions ? "both regions" : "a thickness region only");
        freshModel();
        const PartPtr part = build().part(u"P");
        const MeshBodyPtr a = build().meshBody(part, u"A");
        const RegionPtr thickness =
            build().region(u"T", {{1, 1.0, 0}, {2, 2.0, 0}}, {a}, kThicknessUnit);
        const RegionPtr offset =
            bothRegions ? build().region(u"O", {{2, 0.2, 0}, {1, 0.1, 0}}, {a}, kOffsetUnit)
                        : RegionPtr();
        const Section s = shell(thickness, offset);
        // {2, 1, 2} equals {1, 2} as a set, so neither the order nor the repeated 2 may count in
        // the comparison with the regions.
        ModelBuilder::elements(part, u"Listed", a, {2, 1, 2}, QOB::ObjectPtr(s));
        const std::size_t objects = modelObjectCount();

        expectSuccess(upgrade(s));
        if (bothRegions) {
            expectNothingWritten();
            EXPECT_EQ(modelObjectCount(), objects);
            EXPECT_EQ(contentsOf(thickness).entries, (Entries{{1, 1.0, 0}, {2, 2.0, 0}}));
            // The entries are still in their stored order, 2 before 1. A rewrite would have sorted
            // them by element, as the regions written in the other tests are.
            EXPECT_EQ(contentsOf(offset).entries, (Entries{{2, 0.2, 0}, {1, 0.1, 0}}));
        } else {
            // Two writes, one per region: the thickness region is written again although its
            // elements are complete, and the created offset region is filled.
            EXPECT_EQ(Testing::countCalls("setRegionData"), 2u);
            EXPECT_EQ(modelObjectCount(), objects + 1);  // the offset region
            const RegionPtr created =
                interface_cast<QOB::IQOBDiscreteRegionInterface>(s->getOffsetRegion());
            ASSERT_TRUE(created);
            EXPECT_EQ(contentsOf(created).entries, (Entries{{1, -0.75, 0}, {2, -0.75, 0}}));
        }
    }
}

// ---- kind 3: the section keeps its regions -------------------------------------------------

TEST_F(ShellSectionUpgrade, AThicknessRegionAndElementsOfAKind3AssociationBecomeBothRegions) {
    const auto [part, a, b] = partAB();
    const RegionPtr thickness =
        build().region(u"T", {{10, 1.0, 0}, {11, 1.5, 1}, {12, 2.0, 0}}, {a, b}, kThicknessUnit);
    const Section s = shell(thickness, RegionPtr());
    // Element 12 is listed on B but already lies on A in the thickness region, so it keeps
    // position 0 and its value 2.0. Only 13 and 14 are new. The unsorted list shows that the
    // result is ordered by element, not by the order of listing.
    const AssociationPtr listed =
        ModelBuilder::elements(part, u"Listed", b, {14, 12, 13}, QOB::ObjectPtr(s));
    const std::size_t objects = modelObjectCount();

    // The capture has to start before the upgrade and end right after it, so that only the step's
    // own output is compared.
    Testing::StdoutCapture capture;
    expectSuccess(upgrade(s));
    EXPECT_EQ(capture.finish(), "");  // debug off

    // One new region, the offset region, named after the section, in the model, with the
    // thickness region's unit.
    EXPECT_EQ(modelObjectCount(), objects + 1);
    const QOB::IQOBObjectSequence made = named(u"Regions::DiscreteRegion", u"Shell_OffsetRegion");
    ASSERT_EQ(made.size(), 1u);
    const RegionPtr offset = interface_cast<QOB::IQOBDiscreteRegionInterface>(made[0]);
    EXPECT_TRUE(offset->getParent()->compareGUID(root()));
    EXPECT_EQ(offset->getUnitTemplate(), kThicknessUnit);
    EXPECT_EQ(thickness->getUnitTemplate(), kThicknessUnit);

    // The union: the association's new elements 13 and 14 on B (position 1) at the section's
    // membrane thickness; every offset the section's offset; a missing position is the
    // entry's other one.
    const std::vector<uint64_t> bodies{a->getInternalID(), b->getInternalID()};
    EXPECT_EQ(
        contentsOf(thickness),
        (RegionContents{
            {{10, 1.0, 0}, {11, 1.5, 1}, {12, 2.0, 0}, {13, 2.5, 1}, {14, 2.5, 1}}, bodies, 1}));
    EXPECT_EQ(contentsOf(offset),
              (RegionContents{
                  {{10, -0.75, 0}, {11, -0.75, 1}, {12, -0.75, 0}, {13, -0.75, 1}, {14, -0.75, 1}},
                  bodies,
                  1}));
    // The section still refers to the same thickness region object, whose data were replaced in
    // place.
    EXPECT_EQ(s->getThicknessRegion(), thickness);
    EXPECT_EQ(s->getOffsetRegion(), offset);
    EXPECT_EQ(setFlagsOf(s), 0b11111u);  // description, values, and both regions
    EXPECT_EQ(listed->getEntityIds().items(),
              (std::vector<int64_t>{14, 12, 13}));  // left as it was
    // Kind 3 alone needs no copy of the section, so the listed association goes on serving the
    // section itself.
    EXPECT_EQ(Testing::countCalls("createAssociation"), 0u);
}

TEST_F(ShellSectionUpgrade, EveryElementKeepsItsMeshBodyAndEveryKind3AssociationItsElements) {
    const struct {
        const char* name;
        // Thickness and offset entries with their mesh-body lists (of A, B, C by index),
        // the kind-3 associations (mesh body, elements).
        Entries thickness;
        // These indexes pick bodies from A, B, C, and a position in an entry is an index into this
        // picked list, not into A, B, C directly.
        std::vector<int> thicknessBodies;
        std::optional<Entries> offset;
        // In the first case {1, 0} means the list [B, A]. Offset element 1 at position 1 thus lies
        // on A and becomes position 0 in the merged list [A, B]; element 3 at position 0 lies on B
        // and becomes position 1. Copying the positions over unchanged would move both to the
        // wrong body.
        std::vector<int> offsetBodies;
        // In the second case element 3 is listed on B and then on C. It enters once, on B, the
        // body of the association made first, so only element 4 brings in position 2.
        std::vector<std::pair<int, std::vector<int64_t>>> listed;
        Entries expectedThickness;
        Entries expectedOffset;
        // The order is the thickness region's bodies, then those only the offset region has, then
        // those only the associations have. In the third case [A], [B, A] and C give [A, B, C];
        // there element 1 keeps its thickness on A (0) and its offset on B (1).
        std::vector<int> expectedBodies;
    } cases[] = {
        {"offset bodies in the other order",
         {{1, 1.0, 0}, {2, 2.0, 1}},
         {0, 1},
         Entries{{1, 0.1, 1}, {2, 0.2, 0}, {3, 0.3, 0}},
         {1, 0},
         {{0, {1}}},
         {{1, 1.0, 0}, {2, 2.0, 1}, {3, 2.5, 1}},
         {{1, 0.1, 0}, {2, 0.2, 1}, {3, 0.3, 1}},
         {0, 1}},
        {"two kind-3 associations on bodies not yet listed",
         {{1, 1.0, 0}},
         {0},
         std::nullopt,
         {},
         {{1, {2, 3}}, {2, {3, 4}}},
         {{1, 1.0, 0}, {2, 2.5, 1}, {3, 2.5, 1}, {4, 2.5, 2}},
         {{1, -0.75, 0}, {2, -0.75, 1}, {3, -0.75, 1}, {4, -0.75, 2}},
         {0, 1, 2}},
        {"an offset body not in the thickness list, then a kind-3 body after it",
         {{1, 1.0, 0}},
         {0},
         Entries{{1, 0.1, 0}, {2, 0.2, 1}},
         {1, 0},
         {{2, {5}}},
         {{1, 1.0, 0}, {2, 2.5, 0}, {5, 2.5, 2}},
         {{1, 0.1, 1}, {2, 0.2, 0}, {5, -0.75, 2}},
         {0, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshModel();
        const PartPtr part = build().part(u"P");
        const std::vector<MeshBodyPtr> abc{build().meshBody(part, u"A"),
                                           build().meshBody(part, u"B"),
                                           build().meshBody(part, u"C")};
        const auto bodiesOf = [&abc](const std::vector<int>& at) {
            std::vector<MeshBodyPtr> out;
            for (int i : at) out.push_back(abc[static_cast<std::size_t>(i)]);
            return out;
        };
        const RegionPtr thickness =
            build().region(u"T", c.thickness, bodiesOf(c.thicknessBodies), kThicknessUnit);
        const RegionPtr offset =
            c.offset ? build().region(u"O", *c.offset, bodiesOf(c.offsetBodies), kOffsetUnit)
                     : RegionPtr();
        const Section s = shell(thickness, offset);
        // Made in the order of the table, which matters for an element that two associations
        // share.
        for (const auto& [body, elements] : c.listed) {
            ModelBuilder::elements(part, u"Listed", abc[static_cast<std::size_t>(body)], elements,
                                   QOB::ObjectPtr(s));
        }

        expectSuccess(upgrade(s));
        std::vector<uint64_t> bodies;
        for (const MeshBodyPtr& body : bodiesOf(c.expectedBodies))
            bodies.push_back(body->getInternalID());
        // Read back from the section, because in the case without an offset region the upgrade
        // creates it and the local pointer stays null.
        const RegionPtr offsetNow = s->getOffsetRegion();
        ASSERT_TRUE(offsetNow);
        EXPECT_EQ(contentsOf(thickness), (RegionContents{c.expectedThickness, bodies, 1}));
        EXPECT_EQ(contentsOf(offsetNow), (RegionContents{c.expectedOffset, bodies, 1}));
        // An offset region that was already there keeps its own unit; a created one takes the
        // thickness region's.
        EXPECT_EQ(offsetNow->getUnitTemplate(), c.offset ? kOffsetUnit : kThicknessUnit);
        EXPECT_EQ(setFlagsOf(s) & kRegionBits, kRegionBits);
    }
}

// ---- kind 1: copies per mesh body ---------------------------------------------------------

TEST_F(ShellSectionUpgrade,
       AWholePartAssociationGetsACopyAssignedToTheRegionElementsOfEachOfItsBodies) {
    // P owns A, Q owns B, R owns none. The regions list [A, B].
    const struct {
        const char* name;
        // Written over the flags the setters leave. The second case starts without the region bits
        // although both regions are set, to show what the upgrade does to the bits of the section
        // and of the copy.
        uint64_t flags;  // the section's set flags before
        const char16_t* wholePartIn;
        bool extraKind3;  // a kind-3 association of B after the whole-Part one
        bool copies;
        // The section keeps its regions only if a kind 3 association still needs them. Otherwise
        // both references are dropped, even on Part R, where no copy takes them over.
        bool keepsRegions;
        // Element 4 is only in the offset region, so it gets thickness 2.5 at its offset position
        // 0. Elements 1 and 3 are only in the thickness region and get offset -0.75 at their
        // position 0. Element 2 is in both and keeps its two different positions, 1 and 0.
        Entries expectedThickness;
        Entries expectedOffset;
    } cases[] = {
        {"alone",
         0b1111111u,
         u"P",
         false,
         true,
         false,
         {{1, 1.0, 0}, {2, 1.1, 1}, {3, 1.2, 0}, {4, 2.5, 0}},
         {{1, -0.75, 0}, {2, 0.2, 0}, {3, -0.75, 0}, {4, 0.4, 0}}},
        {"with a kind 3 as well",
         0b1000111u,
         u"P",
         true,
         true,
         true,
         {{1, 1.0, 0}, {2, 1.1, 1}, {3, 1.2, 0}, {4, 2.5, 0}, {5, 2.5, 1}},
         {{1, -0.75, 0}, {2, 0.2, 0}, {3, -0.75, 0}, {4, 0.4, 0}, {5, -0.75, 1}}},
        {"on a Part owning no mesh body",
         0b1111111u,
         u"R",
         false,
         false,
         false,
         {{1, 1.0, 0}, {2, 1.1, 1}, {3, 1.2, 0}, {4, 2.5, 0}},
         {{1, -0.75, 0}, {2, 0.2, 0}, {3, -0.75, 0}, {4, 0.4, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshModel();
        const PartPtr p = build().part(u"P");
        const PartPtr q = build().part(u"Q");
        const PartPtr r = build().part(u"R");
        const MeshBodyPtr a = build().meshBody(p, u"A");
        const MeshBodyPtr b = build().meshBody(q, u"B");
        const RegionPtr thickness =
            build().region(u"T", {{1, 1.0, 0}, {2, 1.1, 1}, {3, 1.2, 0}}, {a, b}, kThicknessUnit);
        // Element 2: thickness on B, offset on A.
        const RegionPtr offset =
            build().region(u"O", {{2, 0.2, 0}, {4, 0.4, 0}}, {a, b}, kOffsetUnit);
        const Section s = shell(thickness, offset);
        s->setThicknessLimit(kThicknessLimit);
        s->setGroupingTolerance(kGroupingTolerance);
        const auto pairs = interface_cast<QOB::IQOBFacePairsCollectionInterface>(
            factory_->createObjectByTypeName(u"Part::FacePairsCollection", u"Pairs", root()));
        s->setFacePairsCollection(pairs);
        // This comes after all the setters, since they set flag bits themselves and would change
        // the value given by the case.
        setFlags(s, c.flags);
        // The name is wrapped in a UnicodeString because comparing two char16_t pointers would
        // compare addresses, not text.
        const PartPtr owner = icu::UnicodeString(c.wholePartIn) == u"P" ? p : r;
        const AssociationPtr whole = ModelBuilder::wholePart(owner, u"Whole", QOB::ObjectPtr(s));
        // Element 5 is new and enters both regions on B. Element 2 is already in both, so its
        // offset stays on A although it is listed on B here.
        if (c.extraKind3) ModelBuilder::elements(q, u"Extra", b, {2, 5}, QOB::ObjectPtr(s));
        const std::size_t objects = modelObjectCount();

        Testing::StdoutCapture capture;
        expectSuccess(upgrade(s));
        EXPECT_EQ(capture.finish(), "");  // debug off

        const std::vector<uint64_t> bodies{a->getInternalID(), b->getInternalID()};
        // The regions are completed in each case, including the one on R in which no object is
        // created.
        EXPECT_EQ(contentsOf(thickness), (RegionContents{c.expectedThickness, bodies, 1}));
        EXPECT_EQ(contentsOf(offset), (RegionContents{c.expectedOffset, bodies, 1}));
        EXPECT_EQ(whole->getAssociationType(), 1);  // the association itself stays
        EXPECT_TRUE(whole->getProperty()->compareGUID(ZOVIService(s)));

        const QOB::IQOBObjectSequence copies = named(u"Property::ShellSection", u"Shell_9_19");
        const QOB::IQOBObjectSequence assigned = named(u"Association::Association", u"Whole_1");
        if (c.copies) {
            // Both regions exist beforehand, so no region adds to the count. B is in the regions'
            // list too but belongs to Q, so the association in P yields one new association, for
            // A, and none for B.
            EXPECT_EQ(modelObjectCount(), objects + 2);  // the copy and one association
            ASSERT_EQ(copies.size(), 1u);
            const Section copy = interface_cast<QOB::IQOBShellSectionPropertyInterface>(copies[0]);
            EXPECT_TRUE(copy->getParent()->compareGUID(root()));
            EXPECT_EQ(copy->getDescription(), u"Deck");
            EXPECT_EQ(copy->getMembraneThickness(), kMembraneThickness);
            EXPECT_EQ(copy->getOffset(), kOffset);
            EXPECT_EQ(copy->getThicknessLimit(), kThicknessLimit);
            EXPECT_EQ(copy->getGroupingTolerance(), kGroupingTolerance);
            EXPECT_EQ(copy->getFacePairsCollection(), pairs);
            // The copy refers to the same region objects as the section did; the regions are
            // shared, not duplicated.
            EXPECT_EQ(copy->getThicknessRegion(), thickness);
            EXPECT_EQ(copy->getOffsetRegion(), offset);
            // The copy gets both region bits even if the section lacked them: in the second case
            // 0b1000111 becomes 0b1011111.
            EXPECT_EQ(setFlagsOf(copy), c.flags | kRegionBits);
            // A's region elements by either position (position 0 gives "_1"), assigned to the
            // copy, in P.
            ASSERT_EQ(assigned.size(), 1u);
            const AssociationPtr made = interface_cast<QOB::IQOBAssociationInterface>(assigned[0]);
            EXPECT_TRUE(made->getParent()->compareGUID(ZOVIService(p)));
            EXPECT_EQ(made->getAssociationType(), 3);
            EXPECT_EQ(made->getMeshBody()->getInternalID(), a->getInternalID());
            // Element 2 is included because of its offset on A, though its thickness is on B.
            // Element 5 of the second case lies on B in both regions and stays out.
            EXPECT_EQ(made->getEntityIds().items(), (std::vector<int64_t>{1, 2, 3, 4}));
            EXPECT_EQ(made->getEntityType(), 2);
            EXPECT_TRUE(made->getProperty()->compareGUID(ZOVIService(copy)));
        } else {
            EXPECT_EQ(modelObjectCount(), objects);
            EXPECT_TRUE(copies.empty());
            EXPECT_TRUE(assigned.empty());
        }
        if (c.keepsRegions) {
            EXPECT_EQ(s->getThicknessRegion(), thickness);
            EXPECT_EQ(s->getOffsetRegion(), offset);
            EXPECT_EQ(setFlagsOf(s), c.flags | kRegionBits);
        } else {
            EXPECT_FALSE(s->getThicknessRegion());
            EXPECT_FALSE(s->getOffsetRegion());
            // Only the two region bits go: 0b1111111 becomes 0b1100111.
            EXPECT_EQ(setFlagsOf(s), c.flags & ~kRegionBits);
        }
    }
}

TEST_F(ShellSectionUpgrade, TwoWholePartAssociationsGiveTwoCopiesOfOneNameTracedInDebug) {
    const PartPtr p = build().part(u"P");
    const MeshBodyPtr a = build().meshBody(p, u"A");
    const RegionPtr thickness = build().region(u"T", {{1, 1.0, 0}}, {a}, kThicknessUnit);
    const Section s = shell(thickness, RegionPtr());
    // The section refers to a thickness region while its bit is clear, and the upgrade still runs,
    // so the step goes by the reference and not by the flags.
    const uint64_t flags = 0b111u;  // no region bits
    setFlags(s, flags);
    ModelBuilder::wholePart(p, u"First", QOB::ObjectPtr(s));
    ModelBuilder::wholePart(p, u"Second", QOB::ObjectPtr(s));
    s->setDebug(1);

    Testing::StdoutCapture capture;
    expectSuccess(upgrade(s));
    const std::string created =
        "ShellSection::objectUpgrade, create new ShellSection object in parent of type "
        "Simulation.Model\n";
    // The whole output is compared, so the two header lines must come once and the creation line
    // once per copy, with nothing in between.
    EXPECT_EQ(
        capture.finish(),
        "ShellSection::objectUpgrade method called with versionIndex = 9.19, localVersion = 0\n"
        "Object Type: Property::ShellSection\n" +
            created + created);

    const QOB::IQOBObjectSequence copies = named(u"Property::ShellSection", u"Shell_9_19");
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_NE(copies[0]->getInternalID(), copies[1]->getInternalID());
    // Copies come back in creation order, so copy 0 must be the one assigned through "First_1" and
    // copy 1 through "Second_1".
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Section copy = interface_cast<QOB::IQOBShellSectionPropertyInterface>(copies[i]);
        EXPECT_EQ(setFlagsOf(copy), flags | kRegionBits);
        EXPECT_EQ(copy->getThicknessRegion(), thickness);
        ASSERT_TRUE(copy->getOffsetRegion());
        EXPECT_EQ(copy->getOffsetRegion()->getName(), u"Shell_OffsetRegion");
        const QOB::IQOBObjectSequence assigned =
            named(u"Association::Association", i == 0 ? u"First_1" : u"Second_1");
        ASSERT_EQ(assigned.size(), 1u);
        EXPECT_TRUE(interface_cast<QOB::IQOBAssociationInterface>(assigned[0])
                        ->getProperty()
                        ->compareGUID(ZOVIService(copy)));
    }
    // One region of this name for two copies means that both refer to the same offset region, made
    // once before the copies share it.
    EXPECT_EQ(named(u"Regions::DiscreteRegion", u"Shell_OffsetRegion").size(),
              1u);  // one per operation
    EXPECT_FALSE(s->getThicknessRegion());
    EXPECT_EQ(setFlagsOf(s), flags);
}

// ---- refusals and failures -----------------------------------------------------------------

TEST_F(ShellSectionUpgrade, WhatTheStepRefusesOrFailsOnReturns108AndChangesNothing) {
    const std::string castText = " failed. Object does not implement the desired interface.";
    const struct {
        const char* name;
        // Receives the section, its thickness region and its offset region, and damages one of
        // them or plants a failure just before the upgrade.
        std::function<void(const Section&, const RegionPtr&, const RegionPtr&)> spoil;
        std::string text;
    } cases[] = {
        {"a bar section as thickness region",
         [this](const Section& s, const RegionPtr&, const RegionPtr&) {
             const auto bar = create<QOB::IQOBObjectInterface>(u"Property::BarSection", u"Bar");
             // Stored through updateReference because the typed setter takes only a region.
             // Reading it back through the section's getter would throw, so the state is read with
             // referenceOf.
             s->updateReference(PersistentObjectPtr(persistentOf(bar)), 3, true);
         },
         "Cast from interface ZOV.ZOVIService to ZOV.QOB.IQOBDiscreteRegion" + castText},
        {"a position past its list",
         [](const Section&, const RegionPtr& t, const RegionPtr&) {
             // With two mesh bodies the valid positions are 0 and 1, so 2 is the first one past
             // the end.
             ModelBuilder::storePositionsUnchecked(t, {0, 2});
         },
         "ShellSection::objectUpgrade: the thickness region \"T\" gives element 2 the mesh-body "
         "position 2, "
         "outside its list of 2 mesh bodies"},
        {"arrays of different lengths",
         [](const Section&, const RegionPtr&, const RegionPtr& o) {
             // The offset region holds one element and one value; two positions make the lengths
             // 1, 1 and 2, as the expected text reports.
             ModelBuilder::storePositionsUnchecked(o, {0, 0});
         },
         "ShellSection::objectUpgrade: the offset region \"O\" holds 1 element IDs, 1 values and 2 "
         "mesh-body "
         "positions"},
        {"a whole-Part association outside a Part",
         [this](const Section& s, const RegionPtr&, const RegionPtr&) {
             // Its parent is the model root, so the step's cast of the parent to a Part fails. The
             // valid associations made earlier must not have led to any write by then.
             const auto loose = interface_cast<QOB::IQOBAssociationInterface>(
                 factory_->createObjectByTypeName(u"Association::Association", u"Loose", root()));
             loose->setPartAssociation(QOB::ObjectPtr(s));
         },
         "Cast from interface ZOV.ZOVIService to ZOV.QOB.IQOBPart" + castText},
        {"an injected failure of the region write",
         [](const Section&, const RegionPtr&, const RegionPtr&) {
             Testing::failNextCall("setRegionData", 2030000170);
         },
         "injected failure of setRegionData"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshModel();
        const PartAB m = partAB();
        const RegionPtr thickness = thicknessOnAB(m);
        const RegionPtr offset = build().region(u"O", {{1, 0.1, 0}}, {m.a, m.b}, kOffsetUnit);
        const Section s = shell(thickness, offset);
        // Listed first: it would have the regions written.
        ModelBuilder::elements(m.part, u"Listed", m.b, {7}, QOB::ObjectPtr(s));
        // Without the fault this would lead to a copy and a new association, so the zero counts at
        // the end show that the step stopped before creating anything.
        ModelBuilder::wholePart(m.part, u"Whole", QOB::ObjectPtr(s));
        c.spoil(s, thickness, offset);
        const auto stateNow = [&] {
            return State{modelObjectCount(),
                         setFlagsOf(s),
                         referenceOf(s, u"ThicknessRegion"),
                         referenceOf(s, u"OffsetRegion"),
                         {arraysOf(thickness), arraysOf(offset)}};
        };
        // Taken after the damage is done, so the spoiled data count as the state that has to be
        // preserved.
        const State before = stateNow();
        QOB::ObjectModel::setUpgradeFailureCode(factory_, 2031);

        const ZOVResult_22_9 result = upgrade(s);
        EXPECT_EQ(result.getCode(), 108);
        // The detail is the code set on the factory, the same for each cause. The code of the
        // injected failure doesn't show up in the result; only its text does, as the second
        // parameter.
        EXPECT_EQ(result.getDetail(), 2031);
        EXPECT_EQ(paramsOf(result),
                  (std::vector<std::string>{"ShellSection::objectUpgrade", c.text}));
        EXPECT_EQ(stateNow(), before);
        EXPECT_EQ(Testing::countCalls("createThroughManager"), 0u);
        EXPECT_EQ(Testing::countCalls("setAssociation"), 0u);
        // Removes a planted failure that was not used up, which would otherwise strike while the
        // next case is being built.
        Testing::clearFaults();
    }
}

}  // namespace

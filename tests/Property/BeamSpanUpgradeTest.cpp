// The upgrade of stored beam spans, as the object model runs it (ObjectModel::upgradeObject)
// on spans from the beam-span manager: the local-version-390 step that hands a shared
// shape its span, the "7.61" split of a span assigned to several geometries into one span
// and one association per geometry, and the "8.32" property ID with its traces.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../support/ModelBuilder.h"
#include "PropertyFixture.h"
#include "ZOV/PersistenceFW/CAEData/IGeometryInterface.h"
#include "ZOV/PersistenceFW/CAEData/IPropertyInterface.h"
#include "ZOV/QOB/IQOBApplicationRegionInterface.h"
#include "ZOV/QOB/IQOBBarSectionPropertyManagerInterface.h"
#include "ZOV/QOB/IQOBBeamShapeInterface.h"
#include "ZOV/QOB/IQOBBeamSpanInterface.h"
#include "ZOV/QOB/IQOBBeamSpanManagerInterface.h"
#include "ZOV/QOB/IQOBCoreAccessorInterface.h"
#include "ZOV/QOB/IQOBGeomBodyInterface.h"
#include "ZOV/QOB/QOBObjectManager.h"
#include "ZOV/QOB/SimpleTies.h"

namespace {

using namespace OrvaneClient;
using ModelObjects::AssociationPtr;
using ModelObjects::GeometryPtr;
using ModelObjects::ModelBuilder;
using ModelObjects::PartPtr;
using SpanPtr = ZOVSmartPointer<QOB::IQOBBeamSpanInterface>;
using ShapePtr = ZOVSmartPointer<QOB::IQOBBeamShapeInterface>;
using Util::Units::FloatValue;
using Util::Units::FloatValuePair;
namespace PFW = PersistenceFW::CAEData;
namespace Model = QOB::ObjectModel;
namespace Testing = ZOV::QOB::Testing;

// A manager that answers every request with no object. Registered for a type after the
// objects a case needs are made (and held, so that the factory finds them in its cache),
// it stands for a model whose factory gives nothing for that type.
class NothingManager final : public QOB::QOBObjectManager {
  public:
    // The type name is kept for getTypeName(). nothingFor() passes the same text here and to
    // registerManager(), so the manager reports the type it is registered under.
    NothingManager(Framework::ZOVIServiceAccess* access, const QOB::ObjectFactoryPtr& factory,
                   icu::UnicodeString typeName)
        : QOBObjectManager(access, factory), typeName_(std::move(typeName)) {}
    icu::UnicodeString getTypeName() override { return typeName_; }
    icu::UnicodeString getManagerInterfaceName() override {
        return QOB::IQOBObjectManagerInterface::kNameText;
    }
    icu::UnicodeString getObjectInterfaceName() override { return u"ZOV.QOB.IQOBObject"; }
    // An empty pointer rather than an error: the upgrade itself has to notice that nothing was
    // made. The "cannot create span Span_2!" and "cannot create association Assoc_2!" cases rest
    // on this answer.
    QOB::ObjectPtr createObject(const icu::UnicodeString&, const ZOVIService&) override {
        return {};
    }
    // The same empty answer for wrapping an object that exists in the model but has no wrapper
    // yet, which is how the "geometry 1 cannot be wrapped!" case comes about.
    QOB::ObjectPtr wrapObject(const ZOVIService&) override { return {}; }
    QOB::ObjectPtr openObject(const icu::UnicodeString&, const ZOVIService&) override { return {}; }

  private:
    icu::UnicodeString typeName_;
};

// The names of a sequence of objects, in order.
std::vector<std::string> namesOf(const QOB::IQOBObjectSequence& objects) {
    std::vector<std::string> names;
    // An empty entry becomes "(empty)" instead of being dereferenced or skipped, so position and
    // count stay visible. The "no geometry" case needs this: it expects {"Before", "(empty)"}.
    for (const QOB::ObjectPtr& o : objects) names.push_back(o ? toUtf8(o->getName()) : "(empty)");
    return names;
}

// The internal IDs of the geometries a span's core gives as its own.
std::vector<uint64_t> geometriesOf(const SpanPtr& span) {
    // Asks the span's core directly rather than the associations, so a test can compare both sides
    // of an assignment independently.
    const auto property = interface_cast<PFW::IPropertyInterface>(span->getCoreObject());
    PFW::GeometrySequence geometries;
    const ZOVResult_22_9 result = property->getGeometries(geometries);
    EXPECT_TRUE(result.isOk()) << textOf(result.toString(1, 1));
    std::vector<uint64_t> ids;
    // An empty entry gives 0, so it still counts in the comparison and the result keeps the length
    // of the sequence.
    for (const PFW::GeometryPtr& g : geometries) ids.push_back(g ? g->getInternalID() : 0);
    return ids;
}

// The internal IDs of the associations (kind 2) that hold a geometry.
std::vector<uint64_t> associationsOf(const GeometryPtr& geometry) {
    std::vector<uint64_t> ids;
    for (const AssociationPtr& a : geometry->getAssociations(u"", 2))
        ids.push_back(a->getInternalID());
    return ids;
}

// A model of its own for one case: its root, a Part P, a span "Span" under the root.
struct CaseModel {
    DynamicPersistentObjectPtr root;
    // Optional because the builder needs the root, which does not exist yet when the struct is
    // default-constructed; caseModel() emplaces it as soon as the root is made.
    std::optional<ModelBuilder> build;
    PartPtr part;
    SpanPtr span;
    // Index i is geometry "g<i>", and the split test pairs it with span i and association i.
    // Holding the handles also keeps the wrappers alive, so that a NothingManager registered later
    // is not asked for these geometries.
    std::vector<GeometryPtr> geometries;

    // The live objects of the model (its root among them).
    std::size_t objectCount() const {
        // Counted through the model's core. Taken before and after an upgrade, the number shows
        // whether anything was created or removed, whatever its type or parent.
        return interface_cast<PFW::IModelInterface>(root->getCoreObject())
            ->getObjects(icu::UnicodeString())
            .size();
    }
};

// Runs the upgrade on models that each case builds for itself. An upgrade renames spans and adds
// objects without undoing them, so a model is not reused for a second case.
class BeamSpanUpgrades : public PropertyComponent {
  protected:
    void SetUp() override {
        // The base goes first: the factory and the manager lookup used on the next line come from
        // it.
        PropertyComponent::SetUp();
        spans_ = manager<QOB::IQOBBeamSpanManagerInterface>(u"Property::BeamSpan");
    }
    void TearDown() override {
        // The manager handle is dropped before the base fixture takes down what it came from, in
        // the reverse order of SetUp().
        spans_ = nullptr;
        PropertyComponent::TearDown();
    }

    CaseModel caseModel() {
        CaseModel m;
        m.root = Model::createModel(u"M", factory_);
        // The root has to exist before the builder, and the builder before the Part. The span is
        // created with the root as its context, which makes the root its parent.
        m.build.emplace(factory_, ZOVIService(m.root));
        m.part = m.build->part(u"P");
        m.span = present(spans_->create(u"Span", ZOVIService(m.root)));
        return m;
    }
    // `n` geometries g0, g1, ... made through the factory.
    static void addGeometries(CaseModel& m, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            const std::string name = "g" + std::to_string(i);
            // The temporary string from fromUtf8() lives until the end of the full expression, so
            // the buffer pointer stays valid during the call to geometry(). Do not move the
            // pointer into a variable of its own.
            m.geometries.push_back(m.build->geometry(fromUtf8(name).getTerminatedBuffer()));
        }
    }
    ShapePtr shape(const CaseModel& m, const char16_t* name) {
        // The shape manager is used through its general interface, so the new object has to be
        // cast to the beam shape interface before it can be given to a span.
        return present(interface_cast<QOB::IQOBBeamShapeInterface>(
            manager(u"Property::BeamShapeStandard")->createObject(name, ZOVIService(m.root))));
    }
    ZOVResult_22_9 upgrade(const SpanPtr& span, const std::string& version, uint32_t localVersion,
                           QOB::IQOBObjectSequence& objects) {
        // The list is both input and output: the upgrade may append to what the caller put in it.
        // The result is returned unchecked, because several cases expect a failure.
        return Model::upgradeObject(ZOVIService(span), version, localVersion, objects);
    }
    // Registers a NothingManager for `typeName`; it answers while the handle is held.
    QOB::ObjectManagerPtr nothingFor(const char16_t* typeName) {
        // Call this only after the case has made its own objects of the type, since from here on
        // the factory gets nothing for new ones. The caller must keep the returned handle until
        // the upgrade has run.
        QOB::ObjectManagerPtr m = Model::SimpleManagerTie<NothingManager>::make(
            "Test:NothingManager", factory_, icu::UnicodeString(typeName));
        EXPECT_TRUE(factory_->registerManager(typeName, m).isOk());
        return m;
    }
    // A failed upgrade has one form whatever the cause: code 108, the default upgrade detail code,
    // and two parameters, the place and the text of the cause. The text is compared whole, so a
    // change of wording in the upgrade shows up here.
    static void expectFailure(const ZOVResult_22_9& result, const std::string& text) {
        EXPECT_EQ(result.getCode(), 108);
        EXPECT_EQ(result.getDetail(), QOB::kDefaultUpgradeFailureCode);
        EXPECT_EQ(paramsOf(result), (std::vector<std::string>{"BeamSpan::objectUpgrade", text}));
    }

    ZOVSmartPointer<QOB::IQOBBeamSpanManagerInterface> spans_;
};

// ---- local version 390 -----------------------------------------------------------------------

TEST_F(BeamSpanUpgrades, Version390HandsAShapeAtBothStationsItsSpanAndTheirIdentifiers) {
    // The detail expected in the call log when shape "S" is handed to "Span". The cases compare
    // complete lists of such records, so a second hand-over or one of the wrong shape fails as
    // well.
    const std::string handed = "\"S\" from \"Span\" (ZOV.PersistenceFW.SectionProperty) 1 2";
    // The step looks at the two stations of the span. It hands over the shape only if both hold
    // the same one; two different shapes, or one empty station, give no call and still a
    // successful result.
    const struct {
        const char* name;
        std::string version;
        std::function<void(const SpanPtr&, const ShapePtr&, const ShapePtr&)> shapes;
        bool injectFailure;
        std::vector<std::string> calls;
    } cases[] = {
        {"setShapeConstant",
         "",
         [](auto& s, auto& a, auto&) { s->setShapeConstant(a); },
         false,
         {handed}},
        {"one shape set at each station",
         "7.61",
         [](auto& s, auto& a, auto&) {
             // The same shape through the two separate setters must count as one: exactly one
             // hand-over is expected, as after setShapeConstant(), not one per station.
             s->setShapeA(a);
             s->setShapeB(a);
         },
         false,
         {handed}},
        {"with the version index 8.32",
         "8.32",
         [](auto& s, auto& a, auto&) { s->setShapeConstant(a); },
         false,
         {handed}},
        {"two shapes",
         "",
         [](auto& s, auto& a, auto& b) {
             // Both stations are filled but with different shapes, so neither "S" nor "T" is
             // handed the span.
             s->setShapeA(a);
             s->setShapeB(b);
         },
         false,
         {}},
        {"ShapeA empty", "", [](auto& s, auto& a, auto&) { s->setShapeB(a); }, false, {}},
        {"ShapeB empty", "", [](auto& s, auto& a, auto&) { s->setShapeA(a); }, false, {}},
        {"an injected failure",
         "",
         [](auto& s, auto& a, auto&) { s->setShapeConstant(a); },
         true,
         {handed}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CaseModel m = caseModel();
        // Two geometries give the "7.61" split something to do. If it ran in the case with that
        // version, the span would become "Span_1", and the name check below would fail.
        addGeometries(m, 2);
        ModelBuilder::assignDirectly(m.geometries, QOB::ObjectPtr(m.span));
        const ShapePtr a = shape(m, u"S");
        const ShapePtr b = shape(m, u"T");
        c.shapes(m.span, a, b);
        // With 41 as the highest ID, the "8.32" step would give the span 42. The check for 0
        // further down therefore shows that the step did not run, and not merely that it had no ID
        // to give.
        Model::setHighestPropertyIDAnswer(ZOVIService(m.root), 41);
        if (c.injectFailure) Testing::failNextCall("upgradeLocalVersion390", 2030000390);
        // Cleared after the set-up and right before the upgrade, so that the calls counted below
        // are those of the upgrade alone.
        Testing::clearCallLog();

        QOB::IQOBObjectSequence objects;
        const ZOVResult_22_9 result = upgrade(m.span, c.version, 390, objects);
        std::vector<std::string> calls;
        for (const auto& record : Testing::callsOf("upgradeLocalVersion390"))
            calls.push_back(record.detail);
        EXPECT_EQ(calls, c.calls);
        // The injected failure hits the hand-over itself: the call is recorded as in the good
        // case, and its failure is then passed on as the failure of the whole upgrade.
        if (c.injectFailure) {
            expectFailure(result, "injected failure of upgradeLocalVersion390");
        } else {
            EXPECT_TRUE(result.isOk()) << textOf(result.toString(1, 1));
            EXPECT_TRUE(result.getParams().empty());
        }
        // The version index is not looked at: no property ID, no split.
        EXPECT_EQ(m.span->getPropertyID(), 0u);
        EXPECT_EQ(m.span->getName(), u"Span");
        EXPECT_EQ(Testing::countCalls("getGeometries"), 0u);
        EXPECT_EQ(objects.size(), 0u);
    }
}

// ---- "7.61": the split ---------------------------------------------------------------------

TEST_F(BeamSpanUpgrades,
       Version761LeavesASpanOfOneGeometryAndGivesOneWithoutGeometriesAnEmptyOutput) {
    // The version text is matched exactly: "7.610" and "7.6" leave a span of two geometries alone.
    // With "7.61" the number of geometries decides: one changes nothing, none appends an empty
    // entry to the output, and two reach the rename, which is where the "setName" fault strikes.
    const struct {
        const char* name;
        std::string version;
        std::size_t geometries;
        const char* fault;  // an operation made to fail, or null
        int32_t code;
        std::vector<std::string> output;
        std::string failure;
    } cases[] = {
        {"one geometry", "7.61", 1, nullptr, 0, {"Before"}, ""},
        {"no geometry", "7.61", 0, nullptr, 0, {"Before", "(empty)"}, ""},
        {"the geometries not given",
         "7.61",
         2,
         "getGeometries",
         108,
         {"Before"},
         "injected failure of getGeometries"},
        {"the new name refused",
         "7.61",
         2,
         "setName",
         108,
         {"Before"},
         "injected failure of setName"},
        {"7.610", "7.610", 2, nullptr, 0, {"Before"}, ""},
        {"7.6", "7.6", 2, nullptr, 0, {"Before"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CaseModel m = caseModel();
        addGeometries(m, c.geometries);
        // One association holds all geometries of the case. With no geometries it is made over an
        // empty list, and the loop over the geometries at the end has nothing to check.
        const AssociationPtr assoc =
            ModelBuilder::geometries(m.part, u"Assoc", m.geometries, QOB::ObjectPtr(m.span));
        // The list starts with one entry so that appending can be told from replacing: "Before"
        // must survive in each case, including the failed ones.
        QOB::IQOBObjectSequence objects{QOB::ObjectPtr(m.build->part(u"Before"))};
        const QOB::IQOBObjectSequence shared = objects;  // a second handle on the same list
        // Counted after the Part "Before" is made. That Part is in the number, and a difference
        // later can only come from the upgrade.
        const std::size_t objectsBefore = m.objectCount();
        if (c.fault != nullptr) Testing::failNextCall(c.fault, 2030000761);
        const ZOVResult_22_9 result = upgrade(m.span, c.version, 0, objects);
        if (c.code == 0) {
            EXPECT_TRUE(result.isOk()) << textOf(result.toString(1, 1));
        } else {
            expectFailure(result, c.failure);
        }
        EXPECT_EQ(namesOf(objects), c.output);
        EXPECT_EQ(namesOf(shared), std::vector<std::string>{"Before"});  // copied before it grew
        // Holds for the refused name too: a failed setName leaves the old name, and the split
        // stops before it touches associations or makes objects.
        EXPECT_EQ(m.span->getName(), u"Span");
        EXPECT_EQ(m.objectCount(), objectsBefore);
        for (const GeometryPtr& g : m.geometries) {
            EXPECT_EQ(associationsOf(g), std::vector<uint64_t>{assoc->getInternalID()});
        }
    }
}

// Fills a span completely, splits it, and then checks three things in turn: the order of the
// calls, the resulting tree of spans and associations, and which attributes the new spans took
// over.
TEST_F(BeamSpanUpgrades, Version761SplitsASpanOfThreeGeometriesIntoOneSpanAndAssociationEach) {
    CaseModel m = caseModel();
    addGeometries(m, 3);
    const SpanPtr& span = m.span;
    const ShapePtr a = shape(m, u"A");
    const ShapePtr b = shape(m, u"B");
    const auto plate = modelObject<QOB::IQOBApplicationRegionInterface>(
        Model::kApplicationRegionTypeName, u"Plate", ZOVIService(m.root));
    const auto swept = modelObject<QOB::IQOBGeomBodyInterface>(Model::kGeomBodyTypeName, u"Swept",
                                                               ZOVIService(m.root));
    // The values for A and B differ in both their codes and their numbers, so a copy that swaps
    // the two stations, or takes one of them twice, fails the comparisons below.
    const FloatValuePair offsetA{FloatValue{0x1800001u, 1.5}, FloatValue{0x1800001u, -2.0}};
    const FloatValuePair offsetB{FloatValue{0x1800002u, 3.25}, FloatValue{0x1800003u, 4.0}};
    const FloatValue orientationA{0x180003Du, 0.5};
    const FloatValue orientationB{0x180003Eu, -0.75};
    // Every one of the seventeen attributes set, and a property ID.
    span->setDescription(u"Girder");
    span->setShapeA(a);
    span->setShapeB(b);
    span->setShapeOffsetA(offsetA);
    span->setShapeOffsetB(offsetB);
    span->setShapeOrientationA(orientationA);
    span->setShapeOrientationB(orientationB);
    span->setColor(-77);
    span->setReverseSpan(true);
    span->setTargetPlateApplicationRegion(plate);
    span->setStiffenerShapeAngle(FloatValue{0x180003Du, 9.0});
    span->setShapeBoundaryDistanceA(FloatValue{0x1800001u, 7.0});
    span->setShapeBoundaryDistanceB(FloatValue{0x1800001u, 8.0});
    span->setSpanType(5);
    span->setStiffenBottomSurface(true);
    span->setSweptProfileGeomBody(swept);
    span->setTaperedSection(true);
    span->setPropertyID(7);
    // Seventeen ones, 0x1FFFF, for bits 0 to 16. The assertion makes sure that the setters above
    // reached each bit; otherwise a bit missing from a new span could simply have been missing
    // from the source. The property ID has no bit here, as the mask is the same with it set.
    const uint64_t allBits = (uint64_t{1} << 17) - 1;
    ASSERT_EQ(setFlagsOf(span), allBits);
    const AssociationPtr assoc =
        ModelBuilder::geometries(m.part, u"Assoc", m.geometries, QOB::ObjectPtr(span));
    // Fetched before the upgrade; the new spans are expected among the children of this same
    // parent.
    const QOB::ObjectPtr parent = span->getParent();

    // The set-up above created a span and an association itself. Without this line those calls
    // would appear in the filtered steps.
    Testing::clearCallLog();
    QOB::IQOBObjectSequence objects;
    const ZOVResult_22_9 result = upgrade(span, "7.61", 0, objects);
    ASSERT_TRUE(result.isOk()) << textOf(result.toString(1, 1));
    EXPECT_TRUE(result.getParams().empty());
    EXPECT_TRUE(objects.empty());  // the new spans are not listed

    // In the order of the steps: the first association first, then per further geometry
    // the span, the association and the assignment.
    std::vector<std::string> steps;
    // Only the operations that shape the result are kept, in log order. Other logged calls, such
    // as those that copy attributes, may change without breaking the test; creations through a
    // manager count only for beam spans.
    for (const auto& record : Testing::callLog()) {
        if (record.operation == "getGeometries" || record.operation == "getAssociations" ||
            record.operation == "setGeometryAssociation" ||
            record.operation == "createAssociation" ||
            (record.operation == "createThroughManager" &&
             record.detail.starts_with("Property::BeamSpan"))) {
            steps.push_back(record.operation + " " + record.detail);
        }
    }
    // Associations are looked up once, on "g0", and the one found is cut down to a single geometry
    // before any span is made. The span takes the suffix 1 while the association keeps its plain
    // name, so both kinds of new object are numbered from 2.
    EXPECT_EQ(steps, (std::vector<std::string>{
                         "getGeometries Span",
                         "getAssociations \"g0\" 2",
                         "setGeometryAssociation \"Assoc\" 1 geometries",
                         "createThroughManager Property::BeamSpan \"Span_2\"",
                         "createAssociation \"P\" \"Assoc_2\"",
                         "setGeometryAssociation \"Assoc_2\" 1 geometries",
                         "createThroughManager Property::BeamSpan \"Span_3\"",
                         "createAssociation \"P\" \"Assoc_3\"",
                         "setGeometryAssociation \"Assoc_3\" 1 geometries",
                     }));

    // The span, renamed, and two new spans under its parent; the Part's new associations.
    const QOB::IQOBObjectSequence spans = parent->getChildrenByType(u"Property::BeamSpan");
    EXPECT_EQ(namesOf(spans), (std::vector<std::string>{"Span_1", "Span_2", "Span_3"}));
    // Must be an ASSERT: the code below indexes the spans with 0 to 2. The same goes for the
    // associations.
    ASSERT_EQ(spans.size(), 3u);
    // The first child is the old span under its new name, not a replacement, so references to it
    // from elsewhere in the model stay valid.
    EXPECT_EQ(spans[0]->getInternalID(), span->getInternalID());
    const QOB::IQOBObjectSequence associations =
        m.part->getChildrenByType(u"Association::Association");
    EXPECT_EQ(namesOf(associations), (std::vector<std::string>{"Assoc", "Assoc_2", "Assoc_3"}));
    ASSERT_EQ(associations.size(), 3u);
    EXPECT_EQ(associations[0]->getInternalID(), assoc->getInternalID());

    // Geometry i: held by association i alone, which assigns span i; span i's only geometry.
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto association = interface_cast<QOB::IQOBAssociationInterface>(associations[i]);
        const SpanPtr owner = interface_cast<QOB::IQOBBeamSpanInterface>(spans[i]);
        // Both casts are checked before use, as an association or span of the wrong type would
        // otherwise be dereferenced as empty.
        ASSERT_TRUE(association && owner);
        // Exactly one ID is expected. If the first association had not been cut down to "g0", the
        // other two geometries would show it here next to their own.
        EXPECT_EQ(associationsOf(m.geometries[i]),
                  std::vector<uint64_t>{association->getInternalID()});
        EXPECT_EQ(association->getAssociationType(), 2);
        EXPECT_EQ(association->getProperty()->getInternalID(), owner->getInternalID());
        EXPECT_EQ(geometriesOf(owner), std::vector<uint64_t>{m.geometries[i]->getInternalID()});
    }

    // The new spans carry ShapeA, ShapeB, the offsets, the orientations, Color and
    // ReverseSpan with bits 1 to 8, and nothing else; the span keeps all it had.
    for (std::size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        const SpanPtr made = interface_cast<QOB::IQOBBeamSpanInterface>(spans[i]);
        ASSERT_TRUE(made);
        // 0x1FE is binary 1 1111 1110: bit 0 is clear, bits 1 to 8 are set for the eight copied
        // attributes, and bits 9 to 16 are clear. A copied attribute whose flag is not set fails
        // here even if its value is right.
        EXPECT_EQ(setFlagsOf(made), uint64_t{0x1FE});
        // Compared by internal ID, so the new spans must refer to the same shape objects as the
        // source and not to copies of them.
        EXPECT_EQ(made->getShapeA()->getInternalID(), a->getInternalID());
        EXPECT_EQ(made->getShapeB()->getInternalID(), b->getInternalID());
        EXPECT_EQ(made->getShapeOffsetA(), offsetA);
        EXPECT_EQ(made->getShapeOffsetB(), offsetB);
        EXPECT_EQ(made->getShapeOrientationA(), orientationA);
        EXPECT_EQ(made->getShapeOrientationB(), orientationB);
        EXPECT_EQ(made->getColor(), -77);
        EXPECT_TRUE(made->getReverseSpan());
        // The source has "Girder", a tapered section and a plate, so these empty values show that
        // the attributes were left out on purpose and not merely unset in the source.
        EXPECT_EQ(made->getDescription(), u"");
        EXPECT_FALSE(made->getTaperedSection());
        EXPECT_FALSE(made->getTargetPlateApplicationRegion());
        // The source has ID 7. A copy of it would leave three spans with the same property ID.
        EXPECT_EQ(made->getPropertyID(), 0u);
    }
    EXPECT_EQ(setFlagsOf(span), allBits);
    EXPECT_EQ(span->getPropertyID(), 7u);
    EXPECT_EQ(span->getDescription(), u"Girder");
}

// Only the first geometry is asked for its association. If it has none, the upgrade stops there
// with success, but the rename has already happened, so "Span_1" stays although there is no
// "Span_2".
TEST_F(BeamSpanUpgrades, Version761WithoutAnAssociationOnTheFirstGeometryOnlyRenamesTheSpan) {
    const struct {
        const char* name;
        bool secondAssociated;
    } cases[] = {{"no association", false}, {"an association on the second geometry only", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CaseModel m = caseModel();
        addGeometries(m, 2);
        // The geometries are tied to the span without an association, which is the state that
        // makes the lookup on the first one come back empty.
        ModelBuilder::assignDirectly(m.geometries, QOB::ObjectPtr(m.span));
        const ShapePtr s = shape(m, u"S");
        m.span->setShapeConstant(s);
        // "Late" holds just the second geometry. It is still there afterwards with no sibling, so
        // it was neither used as a template nor removed.
        if (c.secondAssociated)
            ModelBuilder::geometries(m.part, u"Late", {m.geometries[1]}, QOB::ObjectPtr(m.span));
        const std::size_t objectsBefore = m.objectCount();

        QOB::IQOBObjectSequence objects;
        const ZOVResult_22_9 result = upgrade(m.span, "7.61", 0, objects);
        EXPECT_TRUE(result.isOk()) << textOf(result.toString(1, 1));
        EXPECT_EQ(m.span->getName(), u"Span_1");
        EXPECT_EQ(m.objectCount(), objectsBefore);
        EXPECT_EQ(namesOf(m.span->getParent()->getChildrenByType(u"Property::BeamSpan")),
                  std::vector<std::string>{"Span_1"});
        EXPECT_EQ(m.part->getChildrenByType(u"Association::Association").size(),
                  c.secondAssociated ? 1u : 0u);
        // Nothing was divided: the renamed span still owns both geometries.
        EXPECT_EQ(geometriesOf(m.span), (std::vector<uint64_t>{m.geometries[0]->getInternalID(),
                                                               m.geometries[1]->getInternalID()}));
        EXPECT_TRUE(objects.empty());
    }
}

// Nothing is rolled back. For each further geometry the order is wrap, create the span, create the
// association, assign; the names listed per case show how far that got. A refused "Assoc_2"
// therefore leaves "Span_2" behind, and a failed third assignment leaves both "Span_3" and
// "Assoc_3".
TEST_F(BeamSpanUpgrades, AFailedStepOf761KeepsWhatItDidBefore) {
    const struct {
        const char* name;
        const char16_t* nothingFor;  // a type the factory gives nothing for, or null
        bool injectThirdAssignment;
        bool rawSecondGeometry;  // made in the model but never wrapped before the upgrade
        std::string failure;
        std::vector<std::string> spans;
        std::vector<std::string> associations;
    } cases[] = {
        {"the third assignment fails",
         nullptr,
         true,
         false,
         "injected failure of setGeometryAssociation",
         {"Span_1", "Span_2", "Span_3"},
         {"Assoc", "Assoc_2", "Assoc_3"}},
        {"a geometry that wraps to nothing",
         Model::kGeometryTypeName,
         false,
         true,
         "BeamSpan::objectUpgrade(), geometry 1 cannot be wrapped!",
         {"Span_1"},
         {"Assoc"}},
        {"a span that is not created",
         u"Property::BeamSpan",
         false,
         false,
         "BeamSpan::objectUpgrade(), cannot create span Span_2!",
         {"Span_1"},
         {"Assoc"}},
        {"an association that is not created",
         u"Association::Association",
         false,
         false,
         "BeamSpan::objectUpgrade(), cannot create association Assoc_2!",
         {"Span_1", "Span_2"},
         {"Assoc"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CaseModel m = caseModel();
        // The raw case wraps only one geometry here; the raw one added below brings the span to
        // two, which is enough to start the split. The "1" in its failure text is a zero-based
        // index, meaning the second geometry.
        addGeometries(m, c.rawSecondGeometry ? 1 : 3);
        const AssociationPtr assoc =
            ModelBuilder::geometries(m.part, u"Assoc", m.geometries, QOB::ObjectPtr(m.span));
        if (c.rawSecondGeometry) {
            // Made below the object model, so no wrapper for it exists. "g0" is held and is found
            // in the factory's cache, but this one needs the manager, which by then gives nothing.
            const auto raw = Model::createPersistentObject(Model::kGeometryTypeName, u"raw",
                                                           ZOVIService(m.root));
            const PFW::GeometryPtr core(raw->getCoreObject(), Cast::Checked);
            // Assigned on the core, without an association, so that the span lists the raw
            // geometry after "g0".
            ASSERT_TRUE(core->setSectionProperty(
                                PFW::SectionPropertyPtr(m.span->getCoreObject(), Cast::Checked))
                            .isOk());
        }
        if (c.injectThirdAssignment) {
            // The fault is tied to the detail text: the assignments of "Assoc" and "Assoc_2" are
            // the same operation but pass, and only the third one fails.
            Testing::failNextCallOn("setGeometryAssociation", "\"Assoc_3\" 1 geometries",
                                    2030000761);
        }
        // Registered last, once the span, the association and the geometries exist, and held by
        // this variable to the end of the pass so that it still answers during the upgrade.
        const QOB::ObjectManagerPtr nothing =
            c.nothingFor != nullptr ? nothingFor(c.nothingFor) : nullptr;

        QOB::IQOBObjectSequence objects;
        const ZOVResult_22_9 result = upgrade(m.span, "7.61", 0, objects);
        expectFailure(result, c.failure);
        EXPECT_EQ(namesOf(m.span->getParent()->getChildrenByType(u"Property::BeamSpan")), c.spans);
        EXPECT_EQ(namesOf(m.part->getChildrenByType(u"Association::Association")), c.associations);
        // The first geometry went to the renamed span alone before the failure.
        EXPECT_EQ(associationsOf(m.geometries[0]), std::vector<uint64_t>{assoc->getInternalID()});
        EXPECT_EQ(assoc->getProperty()->getInternalID(), m.span->getInternalID());
        EXPECT_TRUE(objects.empty());
    }
}

// ---- "8.32" and the traces -----------------------------------------------------------------

TEST_F(BeamSpanUpgrades, Version832GivesTheNextPropertyIdAndEveryStepTracesOnlyTheFrame) {
    // The expected output is put together from these pieces and compared whole, so an additional,
    // missing or reordered trace line fails the case.
    const std::string called = "BeamSpan::objectUpgrade method called with versionIndex = ";
    const std::string objectType = "Object Type: Property::BeamSpan\n";
    const std::string current = "BeamSpan::objectUpgrade current Property object ID = 0\n";
    const std::string setting = "BeamSpan::objectUpgrade setting Property object ID = 42\n";
    const std::string related = "BeamSpan::objectUpgrade setting ICObj Property ID = 42\n";
    const std::string castText =
        "Cast from interface ZOV.ZOVIService to ZOV.QOB.IQOBBeamSpan failed. Object does not "
        "implement "
        "the desired interface.";
    // The highest ID answered is 41, so the span gets 42, and the related span gets the same 42. A
    // local version of 390 keeps the "8.32" step from running, and "8.320" does not match; both
    // print only the two opening lines.
    const struct {
        const char* name;
        std::string version;
        uint32_t localVersion;
        bool relatedBarSection;
        int32_t code;
        uint32_t spanId;
        uint32_t relatedId;
        std::string output;
    } cases[] = {
        {"8.32", "8.32", 3, false, 0, 42, 42,
         called + "8.32, localVersion = 3\n" + objectType + current + setting + related},
        {"a related bar section", "8.32", 3, true, 108, 42, 0,
         called + "8.32, localVersion = 3\n" + objectType + current + setting},
        {"390 first", "8.32", 390, false, 0, 0, 0,
         called + "8.32, localVersion = 390\n" + objectType},
        {"7.61", "7.61", 3, false, 0, 0, 0, called + "7.61, localVersion = 3\n" + objectType},
        {"8.320", "8.320", 3, false, 0, 0, 0, called + "8.320, localVersion = 3\n" + objectType},
    };
    const auto bars = manager<QOB::IQOBBarSectionPropertyManagerInterface>(u"Property::BarSection");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CaseModel m = caseModel();
        const SpanPtr other = present(spans_->create(u"Other", ZOVIService(m.root)));
        const auto bar = present(bars->create(u"Bar", ZOVIService(m.root)));
        Model::setHighestPropertyIDAnswer(ZOVIService(m.root), 41);
        PFW::PersistentObjectSequence relatedObjects;
        relatedObjects.append(persistentOf(other));
        // The bar section takes the place of the other span as the only related object. The span
        // has its 42 by then and keeps it; the cast of the bar section fails, so the last trace
        // line is missing and "Other" stays at 0.
        if (c.relatedBarSection) relatedObjects.set(0, persistentOf(bar));
        Model::setRelatedObjectsAnswer(ZOVIService(m.root), relatedObjects);
        // Set on the span itself before the capture starts. The traces expected in the table are
        // those of a span with this debug level.
        m.span->setDebug(1);

        QOB::IQOBObjectSequence objects;
        Testing::StdoutCapture capture;
        const ZOVResult_22_9 result = upgrade(m.span, c.version, c.localVersion, objects);
        // The capture ends before the comparison is made, so that a failure message of the test
        // framework is printed normally and does not end up in the captured text.
        EXPECT_EQ(capture.finish(), c.output);
        if (c.code == 0) {
            EXPECT_TRUE(result.isOk()) << textOf(result.toString(1, 1));
        } else {
            expectFailure(result, castText);
        }
        EXPECT_EQ(m.span->getPropertyID(), c.spanId);
        EXPECT_EQ(other->getPropertyID(), c.relatedId);
        EXPECT_EQ(bar->getPropertyID(), 0u);
        // True for the "7.61" case as well: the span has no geometries there, so the split never
        // gets to the rename.
        EXPECT_EQ(m.span->getName(), u"Span");
    }
}

}  // namespace

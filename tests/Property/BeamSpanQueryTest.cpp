// The beam-span query as a solver reaches it: a span made through its manager creates it,
// its scope is an object of the model that leads to a mesh part, its meshes are named by ID,
// and every answer comes through the query interface. The meshes and their curves are made
// through the object model's own interfaces (ModelBuilder.h).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../support/ModelBuilder.h"
#include "PropertyFixture.h"
#include "ZOV/QOB/IQOBApplicationRegionInterface.h"
#include "ZOV/QOB/IQOBBeamShapeInterface.h"
#include "ZOV/QOB/IQOBBeamSpanInterface.h"
#include "ZOV/QOB/IQOBBeamSpanPropertyQueryInterface.h"

namespace {

using namespace OrvaneClient;
using ModelObjects::MeshDefinition;
using ModelObjects::MeshElement;
using ModelObjects::ModelBuilder;
using ModelObjects::PartPtr;
using QOB::MeshBodyPtr;
using QOB::MeshExtension;
using QOB::MeshPartPtr;
using Util::Units::FloatValue;
using Util::Units::FloatValuePair;
using SpanPtr = ZOVSmartPointer<QOB::IQOBBeamSpanInterface>;
using QueryPtr = ZOVSmartPointer<QOB::IQOBBeamSpanPropertyQueryInterface>;
using Vector = std::array<double, 3>;
namespace Testing = ZOV::QOB::Testing;

// Two unit values for angles and two for lengths, so that a check on a unit can tell whether an
// answer carries end A's unit or end B's.
constexpr uint32_t kAngle = 0x0180003Du;
constexpr uint32_t kOtherAngle = 0x0180003Eu;
constexpr uint32_t kLength = 0x01800001u;
constexpr uint32_t kOtherLength = 0x01800002u;
// The default value, which the getters hand back for an orientation or an offset component whose
// valid flag is false.
const FloatValue kZero{};

// A mesh `id` along one curve: station k on node 1000 * id + k at positions[k], element
// firstElement + k from station k to station k + 1, straight with Y (0, 1, 0) and Z (0, 0, 1).
MeshDefinition line(uint32_t id, const std::vector<double>& positions, uint64_t firstElement) {
    // The fields not set here (dimension, extension, Y and Z vectors, node IDs) keep the defaults
    // of MeshDefinition; tests change them on the returned copy. Example: line(7, {0.0, 0.5, 1.0},
    // 100) gives nodes 7000 to 7002, element 100 from 7000 to 7001 and element 101 from 7001 to
    // 7002.
    MeshDefinition definition;
    definition.id = id;
    definition.positions = positions;
    for (std::size_t k = 0; k < positions.size(); ++k)
        definition.stationNodes.push_back(1000u * id + k);
    // Written as k + 1 < size() because size() is unsigned: with no positions, size() - 1 would
    // wrap to a huge bound. One position gives a station and no element.
    for (std::size_t k = 0; k + 1 < positions.size(); ++k) {
        definition.elements.push_back(MeshElement{.id = firstElement + k,
                                                  .first = definition.stationNodes[k],
                                                  .second = definition.stationNodes[k + 1]});
    }
    return definition;
}

// What a query answers for one element, through every per-element getter.
struct ElementView {
    bool validA = false, validB = false;
    int64_t stationA = 0, stationB = 0;
    // Positions start at -1.0, which none of the curves here holds, so an output that a getter
    // left alone differs from the 0.0 that goes with an invalid end.
    double positionA = -1.0, positionB = -1.0;
    bool positionValidA = false, positionValidB = false;
    FloatValue orientationA, orientationB;
    bool orientationValidA = false, orientationValidB = false;
    FloatValuePair offsetsA{}, offsetsB{};
    bool offsetsValidA = false, offsetsValidB = false;
    Vector yA{}, yB{}, zA{}, zB{};
    bool yValidA = false, yValidB = false, zValidA = false, zValidB = false;
};

// On a query that has not loaded yet, the first getter called here runs the load, so a load
// failure surfaces as an exception from this helper and no view is returned.
ElementView viewOf(const QueryPtr& q, uint64_t element) {
    ElementView v;
    q->getElementStationIndices(element, v.validA, v.stationA, v.validB, v.stationB);
    q->getElementStationPositions(element, v.positionValidA, v.positionA, v.positionValidB,
                                  v.positionB);
    q->getElementShapeOrientations(element, v.orientationValidA, v.orientationA,
                                   v.orientationValidB, v.orientationB);
    q->getElementShapeOffsets(element, v.offsetsValidA, v.offsetsA, v.offsetsValidB, v.offsetsB);
    q->getElementYVectors(element, v.yValidA, v.yA, v.yValidB, v.yB);
    q->getElementZVectors(element, v.zValidA, v.zA, v.zValidB, v.zB);
    return v;
}

// The stations of an element, (-1, -1) for none.
std::pair<int64_t, int64_t> stationsOf(const QueryPtr& q, uint64_t element) {
    // The start values, false and 0, contradict each other under the check below, so a getter that
    // wrote nothing would fail it instead of passing for station 0.
    bool validA = false;
    bool validB = false;
    int64_t a = 0;
    int64_t b = 0;
    q->getElementStationIndices(element, validA, a, validB, b);
    // The flag and the index must agree: valid exactly when the index is not negative. EXPECT is
    // used because an ASSERT contains a bare return and does not compile in a function that
    // returns a value.
    EXPECT_EQ(validA, a >= 0);
    EXPECT_EQ(validB, b >= 0);
    return {a, b};
}

// Fixture with one part and one mesh part, which most helpers build on. A test adds curves with
// mesh(), makes a span, and gets from query() a query that is scoped and has its mesh IDs but has
// not loaded; the load runs at the first call that asks for data.
class BeamSpanQueries : public PropertyComponent {
  protected:
    void SetUp() override {
        // The base goes first: the builder made on the next line takes factory_ and root() from
        // it.
        PropertyComponent::SetUp();
        build_.emplace(factory_, root());
        part_ = build().part(u"Part");
        meshPart_ = build().meshPart(part_, u"MeshPart");
    }
    void TearDown() override {
        // Teardown runs opposite to SetUp: the model pointers are released, then the builder, and
        // the base fixture last, since the others were made from what it provides.
        meshPart_ = nullptr;
        part_ = nullptr;
        build_.reset();
        PropertyComponent::TearDown();
    }
    // Dereferences the optional without a check, so it may be called only between SetUp and
    // TearDown.
    ModelBuilder& build() { return *build_; }

    SpanPtr span(const char16_t* name = u"Span") {
        return create<QOB::IQOBBeamSpanInterface>(u"Property::BeamSpan", name);
    }
    // The query comes back with neither a scope nor a mesh ID. Tests that set these in another
    // order, or leave one out, start from here instead of from query().
    static QueryPtr queryOf(const SpanPtr& s, bool flag = true) {
        return present(
            interface_cast<QOB::IQOBBeamSpanPropertyQueryInterface>(s->createQuery(flag)));
    }
    // A query of `s` over the meshes `ids` of the fixture's mesh part.
    QueryPtr query(const SpanPtr& s, const std::vector<uint32_t>& ids, bool flag = true) {
        // The order of ids matters: stations are numbered through the meshes in the order they
        // were added. addMesh must come before the first call that loads, because it is refused
        // afterwards; the scope may be set before or after the IDs.
        const QueryPtr q = queryOf(s, flag);
        q->setQueryScope(QOB::ObjectPtr(meshPart_));
        for (const uint32_t id : ids) q->addMesh(id);
        return q;
    }
    void mesh(const MeshDefinition& definition) {
        // Only the last digit of the ID goes into the name, so mesh 7 is "Curve7", and IDs 7 and
        // 17 would share a name. Error texts of the load quote this name, so the expected strings
        // in the tests depend on it.
        const std::u16string name =
            u"Curve" + std::u16string(1, char16_t(u'0' + definition.id % 10));
        (void)build().mesh(meshPart_, name.c_str(), definition);
    }
    // A span tapered between two standard shapes.
    SpanPtr taperedSpan() {
        // Both shapes and the tapered flag are set before hasTaperedShapes is checked. Being
        // tapered is what makes a query number its elements one by one; a span that is not tapered
        // reports a single property index.
        const SpanPtr s = span(u"Tapered");
        s->setShapeA(create<QOB::IQOBBeamShapeInterface>(u"Property::BeamShapeStandard", u"A"));
        s->setShapeB(create<QOB::IQOBBeamShapeInterface>(u"Property::BeamShapeStandard", u"B"));
        s->setTaperedSection(true);
        EXPECT_TRUE(s->hasTaperedShapes());
        return s;
    }

    // Optional because the builder needs objects that exist only once the base SetUp has run,
    // which is after the fixture is constructed.
    std::optional<ModelBuilder> build_;
    PartPtr part_;
    MeshPartPtr meshPart_;
};

// ---- stations of one curve ---------------------------------------------------------------------

TEST_F(BeamSpanQueries,
       AStraightCurveGivesEachElementItsStationsWithTheEndsInterpolatedAlongTheSpan) {
    const std::vector<double> positions{0.0, 0.2, 0.6, 1.0};
    mesh(line(7, positions, 100));
    const SpanPtr s = span();
    // A is 0 and B is 30 in a different unit, so the value at a position is 30 times that
    // position, and the unit shows which end it was taken from.
    s->setShapeOrientationA(FloatValue{kAngle, 0.0});
    s->setShapeOrientationB(FloatValue{kOtherAngle, 30.0});
    // Offsets equal in value (not in unit): they do not vary, and both ends report A's pair.
    const FloatValuePair offsetA{FloatValue{kLength, 1.5}, FloatValue{kLength, -2.0}};
    s->setShapeOffsetA(offsetA);
    s->setShapeOffsetB(
        FloatValuePair{FloatValue{kOtherLength, 1.5}, FloatValue{kOtherLength, -2.0}});

    for (const bool flag : {true, false}) {
        SCOPED_TRACE(flag);
        // Cleared on each pass so that the call counts below cover just the one query made in this
        // pass.
        Testing::clearCallLog();
        const QueryPtr q = query(s, {7}, flag);
        EXPECT_EQ(q->getElementIds().items(), (std::vector<uint64_t>{100, 101, 102}));
        EXPECT_EQ(q->getParametricPositions().items(), positions);
        // Station k of element 100 + k, at its position, 30 * position degrees in A's unit.
        for (uint64_t k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            // Traced for k = 1: element 101 runs from station 1 to station 2, at positions 0.2 and
            // 0.6, with orientations 30 * 0.2 = 6 and 30 * 0.6 = 18.
            const ElementView v = viewOf(q, 100 + k);
            EXPECT_EQ(v.stationA, int64_t(k));
            EXPECT_EQ(v.stationB, int64_t(k + 1));
            EXPECT_TRUE(v.positionValidA && v.positionValidB);
            EXPECT_EQ(v.positionA, positions[k]);
            EXPECT_EQ(v.positionB, positions[k + 1]);
            EXPECT_TRUE(v.orientationValidA && v.orientationValidB);
            EXPECT_EQ(v.orientationA.unit, kAngle);
            EXPECT_EQ(v.orientationB.unit, kAngle);
            // Orientations are computed, so they are compared within a few units in the last
            // place; the positions above pass through unchanged and are compared exactly.
            EXPECT_DOUBLE_EQ(v.orientationA.value, 30.0 * positions[k]);
            EXPECT_DOUBLE_EQ(v.orientationB.value, 30.0 * positions[k + 1]);
            EXPECT_TRUE(v.offsetsValidA && v.offsetsValidB);
            EXPECT_EQ(v.offsetsA, offsetA);
            EXPECT_EQ(v.offsetsB, offsetA);
            EXPECT_TRUE(v.yValidA && v.yValidB && v.zValidA && v.zValidB);
            EXPECT_EQ(v.yA, (Vector{0.0, 1.0, 0.0}));
            EXPECT_EQ(v.yB, (Vector{0.0, 1.0, 0.0}));
            EXPECT_EQ(v.zB, (Vector{0.0, 0.0, 1.0}));
        }
        // The flag chooses the listing's request kind and reaches the curve's node IDs.
        const auto listings = Testing::callsOf("getElements");
        // ASSERT and not EXPECT: the next line reads element 0 of the list, which would be out of
        // bounds if the list were empty.
        ASSERT_EQ(listings.size(), 1u);
        EXPECT_EQ(listings[0].detail,
                  flag ? "mesh 7 kind 5 flag true" : "mesh 7 kind 1 flag false");
        const auto stations = Testing::callsOf("getStationNodeIDs");
        ASSERT_EQ(stations.size(), 1u);
        EXPECT_EQ(stations[0].detail, flag ? "mesh 7 flag true" : "mesh 7 flag false");
        EXPECT_EQ(Testing::callsOf("getNodeIds")[0].detail, "mesh 7 option 0");
        // Twenty data calls were made on this query: the two listings and six getters for each of
        // three elements. A single getMesh shows that the later ones answer from what the first
        // one loaded.
        EXPECT_EQ(Testing::countCalls("getMesh"), 1u);  // loaded once
    }

    // The mesh's ID result is not examined: a failed one changes nothing.
    Testing::failNextCall("getID", 2030000170);
    EXPECT_EQ(query(s, {7})->getElementIds().size(), 3u);

    // Reversed: the station nodes map to stations 3, 2, 1, 0; element 100 (from the curve's
    // first node to its second) runs from station 2 to station 3; positions stay in curve order.
    s->setReverseSpan(true);
    const QueryPtr reversed = query(s, {7});
    EXPECT_EQ(reversed->getParametricPositions().items(), positions);
    // Element 100 joins nodes 7000 and 7001. With four stations, node k of the curve becomes
    // station 3 - k, giving stations 3 and 2, and the ends are swapped so that A is again the
    // lower one: (2, 3).
    EXPECT_EQ(stationsOf(reversed, 100), (std::pair<int64_t, int64_t>{2, 3}));
    EXPECT_EQ(stationsOf(reversed, 101), (std::pair<int64_t, int64_t>{1, 2}));
    EXPECT_EQ(stationsOf(reversed, 102), (std::pair<int64_t, int64_t>{0, 1}));
    const ElementView first = viewOf(reversed, 100);
    // Positions are looked up by station number and not by node: station 2 holds 0.6, although
    // node 7001, which now sits there, is at 0.2 in the curve's own order.
    EXPECT_EQ(first.positionA, 0.6);
    EXPECT_EQ(first.positionB, 1.0);  // station 3, the curve's first node, holds the last position
    // The listing follows the starting stations, so the reversal turns it round: 102 starts at
    // station 0, 101 at 1 and 100 at 2.
    EXPECT_EQ(reversed->getElementIds().items(), (std::vector<uint64_t>{102, 101, 100}));
}

TEST_F(BeamSpanQueries, AClosedCurveKeepsItsClosingElementAndAReversedElementFailsTheLoad) {
    MeshDefinition closed = line(7, {0.0, 0.5, 1.0}, 100);
    // Runs from the curve's last node back to its first. Station B is then lower than station A,
    // (2, 0), yet the load accepts it because it joins the two ends of the curve.
    closed.elements.push_back(MeshElement{.id = 102, .first = 7002, .second = 7000});
    mesh(closed);
    const QueryPtr q = query(span(), {7});
    EXPECT_EQ(q->getElementIds().items(), (std::vector<uint64_t>{100, 101, 102}));
    EXPECT_EQ(stationsOf(q, 102), (std::pair<int64_t, int64_t>{2, 0}));

    MeshDefinition backwards = line(8, {0.0, 0.5, 1.0}, 200);
    // Also runs towards a lower station, from 2 to 1, but does not join the ends of the curve. One
    // such element fails the load of the whole query, so elements 200 and 201, which run forward,
    // give no answer either.
    backwards.elements.push_back(MeshElement{.id = 202, .first = 8002, .second = 8001});
    mesh(backwards);
    const std::string reverse =
        "One or more elements defined in mesh \"8\" is oriented in the reverse direction defined "
        "by the "
        "DiscretizedCurve \"Curve8\"";
    const QueryPtr failing = query(span(), {8});
    expectUserError([&] { (void)failing->getElementIds(); }, reverse);
    bool validA = true;
    bool validB = true;
    Vector a{};
    Vector b{};
    expectUserError([&] { failing->getElementYVectors(200, validA, a, validB, b); }, reverse);
    // The count and the selections swallow it; the load is not tried again.
    Testing::clearCallLog();
    // These calls return what a span that is not tapered gives in any case, count 1 and index 0,
    // so the failure does not show in their results.
    EXPECT_EQ(failing->getPropertyIndexCount(), 1);
    EXPECT_EQ(failing->setCurrentElement(200), 0);
    failing->setCurrentPropertyIndex(0);
    EXPECT_EQ(Testing::countCalls("getMesh"), 0u);
    // A load that failed still counts as a query call: addMesh stays closed, and so does
    // setSolverDataFormat, even for 2, the format that is accepted before a load.
    expectUserError([&] { failing->addMesh(7); },
                    "Any \"addMesh\" calls must be made before any other query related calls");
    expectUserError(
        [&] { failing->setSolverDataFormat(2); },
        "Any \"setSolverDataFormat\" calls must be made before any other solver related calls");
}

// ---- failures of the load ---------------------------------------------------------------------

TEST_F(BeamSpanQueries, AFailedLoadThrowsItsFailureAndThenTheSameTextFromEveryDataCall) {
    // Makes a valid curved mesh with three Y and three Z values per station, 12 of each for the
    // four stations of good. The rows then cut one of the lists short so that just that length
    // check fails.
    const auto curved = [](MeshDefinition definition) {
        definition.straight = false;
        definition.y.clear();
        definition.z.clear();
        for (std::size_t k = 0; k < definition.stationNodes.size(); ++k) {
            definition.y.insert(definition.y.end(), {0.0, 1.0, 0.0});
            definition.z.insert(definition.z.end(), {0.0, 0.0, 1.0});
        }
        return definition;
    };
    // The valid mesh that the rows depart from: four stations and elements 100 to 102. A row
    // either spoils its copy of this mesh or leaves it intact and makes one platform call fail.
    const MeshDefinition good = line(7, {0.0, 0.25, 0.5, 1.0}, 100);
    struct Row {
        const char* name;
        std::function<MeshDefinition()> definition;
        // Arms a fault and is kept apart from the definition, so that the loop can run it after
        // the mesh and the query have been built.
        std::function<void()> arm;
        int32_t resultCode;  // 0: a user error
        std::string text;
    };
    // Turns a change into a function that returns a changed copy of good. good is captured by
    // reference, as it outlives rows; change is captured by copy, because it is a parameter that
    // is gone once this call returns.
    const auto with = [&](auto change) {
        return [&good, change] {
            MeshDefinition s = good;
            change(s);
            return s;
        };
    };
    const std::vector<Row> rows = {
        {"dimension 2", with([](MeshDefinition& s) { s.dimension = 2; }), [] {}, 0,
         "Mesh associated with the BeamSpan property must have a dimension of 1"},
        {"no extension", with([](MeshDefinition& s) { s.extension = MeshExtension::None; }), [] {},
         0, "Unable to cast to DiscretizedCurve extension from mesh object 7"},
        {"an extension of another kind",
         with([](MeshDefinition& s) { s.extension = MeshExtension::Other; }), [] {}, 0,
         "Unable to cast to DiscretizedCurve extension from mesh object 7"},
        {"StationNodeIDs refused",
         with([](MeshDefinition& s) { s.stationNodeIDsRefusal = "no 64-bit numbering"; }), [] {}, 0,
         "no 64-bit numbering"},
        {"node count", with([](MeshDefinition& s) {
             // Three node IDs against four stations on the curve.
             s.nodeIds = std::vector<uint64_t>{7000, 7001, 7002};
         }),
         [] {}, 0,
         "Number of nodes in IMesh object does not match length of DiscretizedCurve "
         "\"StationNodeIDs\" "
         "attribute"},
        {"positions", with([](MeshDefinition& s) { s.positions.pop_back(); }), [] {}, 0,
         "DiscretizedCurve \"StationNodeIDs\" and \"StationPositions\" attributes have different "
         "sizes"},
        {"straight, 6 Y values", with([](MeshDefinition& s) { s.y = {0, 1, 0, 0, 1, 0}; }), [] {},
         0, "DiscretizedCurve \"StationYVectors\" must have a length of 3 for a straight span"},
        {"straight, 2 Z values", with([](MeshDefinition& s) {
             s.z = {0, 1};
         }),
         [] {}, 0,
         "DiscretizedCurve \"StationZVectors\" must have a length of 3 for a straight span"},
        {"curved, 4 stations with 9 Y values", with([&](MeshDefinition& s) {
             s = curved(s);
             // Nine values are enough for three stations; four need 12.
             s.y.resize(9);
         }),
         [] {}, 0,
         "DiscretizedCurve \"StationYVectors\" must have a length of 3 times the number of nodes "
         "for a curved "
         "span"},
        {"curved, 4 stations with 3 Z values", with([&](MeshDefinition& s) {
             s = curved(s);
             // Three values would do for a straight span, so this shows that the required length
             // depends on whether the span is straight.
             s.z.resize(3);
         }),
         [] {}, 0,
         "DiscretizedCurve \"StationZVectors\" must have a length of 3 times the number of nodes "
         "for a curved "
         "span"},
        {"a record past the node IDs", with([](MeshDefinition& s) { s.elements[1].nodeIndex = 5; }),
         [] {}, 0, "Element 101 of mesh \"7\" refers to a node past its node IDs"},
        {"station A off the curve", with([](MeshDefinition& s) { s.elements[1].first = 55; }),
         [] {}, 0,
         "One or more elements defined in mesh \"7\" is oriented in the reverse direction defined "
         "by the "
         "DiscretizedCurve \"Curve7\""},
        {"a mesh without core", with([](MeshDefinition& s) { s.withCore = false; }), [] {}, 0,
         "Mesh \"7\" cannot be read"},
        {"the lookup", [&] { return good; }, [] { Testing::failNextCall("getMesh", 2030000171); },
         2030000171, "injected failure of getMesh"},
        {"a mesh the mesh part does not hold", with([](MeshDefinition& s) { s.id = 9; }), [] {},
         QOB::ResultCode::kNotFound, "getMesh: the mesh part \"MeshPart\" holds no mesh 7"},
        {"the dimension", [&] { return good; },
         [] { Testing::failNextCall("getDimension", 2030000172); }, 2030000172,
         "injected failure of getDimension"},
        {"the node IDs", [&] { return good; },
         [] { Testing::failNextCall("getNodeIds", 2030000173); }, 2030000173,
         "injected failure of getNodeIds"},
        {"the element listing", [&] { return good; },
         [] { Testing::failNextCall("getElements", 2030000174); }, 2030000174,
         "injected failure of getElements"},
        // An exception the load does not make itself passes unchanged; its text is kept.
        {"an attribute read of the platform", [&] { return good; },
         [] { Testing::failNextCall("getAttribute", 2030000175); }, 2030000175,
         "injected failure of getAttribute"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new mesh part for each row, so that mesh 7 is the one of this row. The name stays
        // "MeshPart" because the text for a mesh that is not found quotes it.
        const MeshPartPtr own = build().meshPart(part_, u"MeshPart");
        (void)build().mesh(own, u"Curve7", row.definition());
        const QueryPtr q = queryOf(span());
        q->setQueryScope(QOB::ObjectPtr(own));
        q->addMesh(7);
        // Armed last, just before the call that loads; armed earlier, the fault could be used up
        // by a call made while the mesh or the query is being set up.
        row.arm();
        if (row.resultCode != 0) {
            // The first failing call passes on the platform's own result code. The query keeps the
            // text but not the code, so the calls below expect a user error even in these rows.
            expectFailedResult([&] { (void)q->getElementIds(); }, row.resultCode, row.text);
        } else {
            expectUserError([&] { (void)q->getElementIds(); }, row.text);
        }
        // From then on the same text, as a user error, from every call that loads.
        expectUserError([&] { (void)q->getParametricPositions(); }, row.text);
        bool validA = true;
        bool validB = true;
        double a = 1.0;
        double b = 1.0;
        expectUserError([&] { q->getStationPositions(validA, a, validB, b); }, row.text);
        EXPECT_EQ(q->getPropertyIndexCount(), 1);
        // Drops a fault that may still be armed so that it cannot reach the next row.
        Testing::clearFaults();
    }

    // Mesh IDs without a scope.
    const QueryPtr unscoped = queryOf(span());
    // Accepted without a scope. The missing scope is reported only when data are asked for, and
    // again on the second call.
    unscoped->addMesh(7);
    expectUserError([&] { (void)unscoped->getElementIds(); },
                    "No query scope is set for the meshes of the BeamSpan query");
    expectUserError([&] { (void)unscoped->getElementIds(); },
                    "No query scope is set for the meshes of the BeamSpan query");
}

// ---- several meshes, records and stations off the curve ----------------------------------------

TEST_F(BeamSpanQueries, MeshesFollowEachOtherAndOnlyTheCurvesOwnLineRecordsAreRead) {
    MeshDefinition first = line(3, {0.0, 0.5, 1.0}, 100);
    // This record and the next join the same nodes as element 100, so nothing but word or kind
    // sets them apart from a record that is read. Both come out below as elements without
    // stations.
    first.elements.push_back(MeshElement{.id = 150, .first = 3000, .second = 3001, .word = 1});
    first.elements.push_back(MeshElement{.id = 151, .first = 3000, .second = 3001, .kind = 3});
    mesh(first);
    MeshDefinition second = line(4, {0.0, 0.25, 0.75, 1.0}, 200);
    second.straight = false;
    second.y.clear();
    second.z.clear();
    // Station k carries k in its Y vector's first component and in its Z vector's second, so an
    // answer reveals which station it was read from.
    for (int k = 0; k < 4; ++k) {
        second.y.insert(second.y.end(), {double(k), 1.0, 0.0});
        second.z.insert(second.z.end(), {0.0, double(k), 1.0});
    }
    second.elements.push_back(MeshElement{.id = 203, .first = 4003, .second = 4000});  // closes it
    // An element whose B node is not on the curve is loaded with B invalid, whereas one whose A
    // node is not on the curve fails the whole load.
    second.elements.push_back(
        MeshElement{.id = 204, .first = 4001, .second = 55});  // B off the curve
    mesh(second);
    const SpanPtr s = span();
    s->setShapeOffsetB(FloatValuePair{FloatValue{kLength, 4.0}, FloatValue{kLength, 8.0}});
    const QueryPtr q = query(s, {3, 4});

    EXPECT_EQ(q->getParametricPositions().items(),
              (std::vector<double>{0.0, 0.5, 1.0, 0.0, 0.25, 0.75, 1.0}));
    // Mesh 3 takes stations 0 to 2, so node 4000 + k of mesh 4 is station 3 + k. The closing
    // element 203, from node 4003 to node 4000, is therefore (6, 3), and element 204, starting at
    // node 4001, is (4, -1).
    const struct {
        uint64_t element;
        int64_t a, b;
    } stations[] = {{100, 0, 1}, {101, 1, 2},  {200, 3, 4},   {201, 4, 5},  {202, 5, 6},
                    {203, 6, 3}, {204, 4, -1}, {150, -1, -1}, {151, -1, -1}};
    for (const auto& e : stations) {
        SCOPED_TRACE(e.element);
        EXPECT_EQ(stationsOf(q, e.element), (std::pair<int64_t, int64_t>{e.a, e.b}));
    }
    // Per station of the curved mesh, its own vectors; the straight one's pair for all of its own.
    const ElementView closing = viewOf(q, 203);
    // Element 203 has station 6 as A, the fourth of its mesh, hence Y (3, 1, 0), and station 3 as
    // B, the first of its mesh, hence Z (0, 0, 1).
    EXPECT_EQ(closing.yA, (Vector{3.0, 1.0, 0.0}));
    EXPECT_EQ(closing.zB, (Vector{0.0, 0.0, 1.0}));
    EXPECT_EQ(viewOf(q, 101).yB, (Vector{0.0, 1.0, 0.0}));
    // Offsets set at B only vary from (0, 0) at A, in B's unit for both components.
    EXPECT_EQ(closing.offsetsA,
              (FloatValuePair{FloatValue{kLength, 4.0}, FloatValue{kLength, 8.0}}));
    // B of element 200 is station 4 at position 0.25, so the offsets are 0.25 * 4 = 1 and 0.25 * 8
    // = 2. Each mesh runs over the span from 0 to 1 by its own positions.
    EXPECT_EQ(viewOf(q, 200).offsetsB,
              (FloatValuePair{FloatValue{kLength, 1.0}, FloatValue{kLength, 2.0}}));

    // Station B off the curve: every B value invalid, A's as they are.
    const ElementView off = viewOf(q, 204);
    EXPECT_TRUE(off.positionValidA);
    EXPECT_EQ(off.positionA, 0.25);
    EXPECT_FALSE(off.validB);
    EXPECT_FALSE(off.positionValidB);
    EXPECT_EQ(off.positionB, 0.0);
    EXPECT_FALSE(off.offsetsValidB);
    EXPECT_EQ(off.offsetsB, (FloatValuePair{kZero, kZero}));
    EXPECT_FALSE(off.orientationValidB || off.orientationValidA);  // no orientation is set
    EXPECT_EQ(off.orientationA, kZero);
    EXPECT_FALSE(off.yValidB || off.zValidB);
    EXPECT_EQ(off.yB, (Vector{0.0, 0.0, 0.0}));
    // One element per starting station, the larger ID for station 4, the closing one last.
    EXPECT_EQ(q->getElementIds().items(), (std::vector<uint64_t>{100, 101, 200, 204, 202, 203}));
    // An element not loaded has no stations.
    const ElementView none = viewOf(q, 999);
    EXPECT_FALSE(none.validA || none.validB || none.positionValidA || none.yValidA ||
                 none.offsetsValidA);
    EXPECT_EQ(none.stationA, -1);

    // The positions handed out are the caller's to change.
    ZOVSequence<double> handed = q->getParametricPositions();
    // Changes the caller's sequence; the next call must still give the loaded 0.0.
    handed.set(0, 42.0);
    EXPECT_EQ(q->getParametricPositions()[0], 0.0);
}

// ---- property indices and the current element ---------------------------------------------------

TEST_F(BeamSpanQueries, ATaperedSpanNumbersItsElementsAndTheCurrentElementSelectsStations) {
    mesh(line(7, {0.0, 0.5, 0.75, 1.0}, 100));
    const SpanPtr tapered = taperedSpan();
    const QueryPtr q = query(tapered, {7});
    // One index for each loaded element, numbered from 0 in the order they were read: 100 is 0,
    // 101 is 1 and 102 is 2.
    EXPECT_EQ(q->getPropertyIndexCount(), 3);
    EXPECT_EQ(q->setCurrentElement(101), 1);
    bool validA = false;
    bool validB = false;
    double a = -1.0;
    double b = -1.0;
    q->getStationPositions(validA, a, validB, b);
    EXPECT_TRUE(validA && validB);
    EXPECT_EQ(a, 0.5);
    EXPECT_EQ(b, 0.75);
    // An unknown element gives -1 and also drops the earlier selection of 101, so the station
    // getters that follow report both ends invalid instead of repeating its values.
    EXPECT_EQ(q->setCurrentElement(555), -1);
    q->getStationPositions(validA, a, validB, b);
    EXPECT_FALSE(validA || validB);
    EXPECT_EQ(q->setCurrentElement(102), 2);
    q->setCurrentPropertyIndex(5);  // selects no element
    // Starts at ones so that the zeros expected below prove that the getter wrote to it.
    Vector y{1.0, 1.0, 1.0};
    Vector z{};
    q->getYVectors(validA, y, validB, z);
    EXPECT_FALSE(validA || validB);
    EXPECT_EQ(y, (Vector{0.0, 0.0, 0.0}));
    q->getStationPositions(validA, a, validB, b);
    EXPECT_FALSE(validA || validB);
    EXPECT_EQ(a, 0.0);

    // An element ID listed again by a later mesh takes that mesh's stations and the map's size
    // at that moment as its index, the same as the next new element's.
    MeshDefinition again = line(8, {0.0, 1.0}, 102);
    again.elements.push_back(MeshElement{.id = 300, .first = 8000, .second = 8001});
    mesh(again);
    const QueryPtr twice = query(tapered, {7, 8});
    // Mesh 7 holds stations 0 to 3, so the two stations of mesh 8 are 4 and 5, and these replace
    // the (2, 3) that element 102 had from mesh 7.
    EXPECT_EQ(stationsOf(twice, 102), (std::pair<int64_t, int64_t>{4, 5}));
    // When 102 is listed again the map holds 100, 101 and 102, so its index becomes 3. The map
    // does not grow, so 300, read next, also gets 3. The count of 4 is the number of distinct
    // element IDs.
    EXPECT_EQ(twice->setCurrentElement(102), 3);
    EXPECT_EQ(twice->setCurrentElement(300), 3);
    EXPECT_EQ(twice->getPropertyIndexCount(), 4);

    // No mesh: nothing loaded, so no property index at all; a span that is not tapered has one.
    EXPECT_EQ(query(tapered, {})->getPropertyIndexCount(), 0);
    EXPECT_TRUE(query(tapered, {})->getElementIds().empty());
    const QueryPtr constant = query(span(), {7});
    EXPECT_EQ(constant->getPropertyIndexCount(), 1);
    EXPECT_EQ(constant->setCurrentElement(101), 0);
    // Without tapering, the index is 0 even for an element that was not loaded, where a tapered
    // span gives -1.
    EXPECT_EQ(constant->setCurrentElement(555), 0);
}

// ---- the scope ---------------------------------------------------------------------------------

TEST_F(BeamSpanQueries, TheScopeIsTheMeshPartThatTheObjectGivenLeadsTo) {
    // Element 100 exists only in the fixture's mesh part, so listing it proves that a scope object
    // led there.
    mesh(line(7, {0.0, 1.0}, 100));
    const MeshBodyPtr body = build().meshBody(meshPart_, u"Body");
    const auto applicationRegion = [&](const MeshBodyPtr& b) {
        const auto r =
            modelObject<QOB::IQOBApplicationRegionInterface>(u"Regions::ApplicationRegion", u"R");
        r->setMeshBody(b);
        return QOB::ObjectPtr(r);
    };
    // With two mesh parts there is no single one to choose, and the part is refused with the same
    // text as a part that has none.
    const PartPtr crowded = build().part(u"Crowded");
    (void)build().meshPart(crowded, u"One");
    (void)build().meshPart(crowded, u"Two");
    const std::string cannot = "Cannot find a MeshPart interface from object of type ";
    // The objects are made by functions, so each one is created when its row runs. With failure
    // and castTo both empty the scope must be found; castTo names the interface that the object's
    // surroundings could not be cast to, and it is tested before failure.
    const struct {
        const char* name;
        std::function<QOB::ObjectPtr()> object;
        std::string failure;  // empty: the fixture's mesh part is found
        std::string castTo = {};
    } rows[] = {
        {"a Part with one mesh part", [&] { return QOB::ObjectPtr(part_); }, ""},
        {"a Part with two", [&] { return QOB::ObjectPtr(crowded); }, cannot + "Part::Part"},
        {"a Part with none", [&] { return QOB::ObjectPtr(build().part(u"Bare")); },
         cannot + "Part::Part"},
        {"a Part representation",
         [&] { return build().partRepresentation(ZOVIService(part_), u"Rep"); }, ""},
        {"a Part representation outside a Part",
         [&] { return build().partRepresentation(root(), u"Loose"); }, "", "ZOV.QOB.IQOBPart"},
        {"the mesh part", [&] { return QOB::ObjectPtr(meshPart_); }, ""},
        {"a mesh body of the mesh part", [&] { return QOB::ObjectPtr(body); }, ""},
        {"a mesh body directly under a Part",
         [&] { return QOB::ObjectPtr(build().meshBody(part_, u"Direct")); }, "",
         "ZOV.QOB.IQOBMeshPart"},
        {"an application region on the body", [&] { return applicationRegion(body); }, ""},
        {"an application region without body", [&] { return applicationRegion(MeshBodyPtr()); },
         cannot + "Regions::ApplicationRegion"},
        {"a communicator on the body",
         [&] { return QOB::ObjectPtr(build().communicator(u"C", body)); }, ""},
        {"a communicator without body",
         [&] { return QOB::ObjectPtr(build().communicator(u"C", MeshBodyPtr())); },
         cannot + "Regions::Communicator"},
        {"an object of another type", [&] { return QOB::ObjectPtr(span(u"Other")); },
         cannot + "Property::BeamSpan"},
        {"no object", [] { return QOB::ObjectPtr(); },
         "Input object to IQOBBeamSpanQuery::setQueryScope cannot be null"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QueryPtr q = queryOf(span());
        // The mesh ID is added before the scope here, the reverse of what query() does; both
        // orders must work.
        q->addMesh(7);
        const QOB::ObjectPtr object = row.object();
        if (!row.castTo.empty()) {
            expectCastFailure([&] { q->setQueryScope(object); }, row.castTo);
        } else if (!row.failure.empty()) {
            expectUserError([&] { q->setQueryScope(object); }, row.failure);
        } else {
            q->setQueryScope(object);
            EXPECT_EQ(q->getElementIds().items(), (std::vector<uint64_t>{100}));
            // Rows that found a mesh part end here. The refused ones go on to the check below: a
            // refused object leaves a new query without a scope, so the load fails for lack of
            // one.
            continue;
        }
        expectUserError([&] { (void)q->getElementIds(); },
                        "No query scope is set for the meshes of the BeamSpan query");
    }
}

// Both mesh parts hold a mesh 7, with elements 100 and 101 in one and 200 in the other, so a
// listing shows which scope it was read from.
TEST_F(BeamSpanQueries, ANewScopeReloadsWithTheMeshIDsKeptAndAFailedOneKeepsTheLoad) {
    mesh(line(7, {0.0, 0.5, 1.0}, 100));
    const MeshPartPtr other = build().meshPart(build().part(u"Other"), u"OtherMesh");
    (void)build().mesh(other, u"Elsewhere", line(7, {0.0, 1.0}, 200));
    const QueryPtr q = queryOf(span());
    q->addMesh(7);
    // Neither asks for data: the query is not loaded.
    EXPECT_TRUE(q->getQueryFlag());
    EXPECT_EQ(q->getQueryType(), 1);
    // Formats: before a load only 2; after it, none.
    expectUserError([&] { q->setSolverDataFormat(0); },
                    "Only the SolverDataFormat of \"2\" is supported for BeamSpan properties");
    // Accepted although 0 was refused just before: a refused format does not count as a solver
    // call that closes the setter.
    q->setSolverDataFormat(2);
    q->setQueryScope(QOB::ObjectPtr(meshPart_));
    EXPECT_EQ(q->getElementIds().items(), (std::vector<uint64_t>{100, 101}));
    // The same value 0 now gets the other text, which shows that the check for an earlier load
    // comes before the check of the value.
    expectUserError(
        [&] { q->setSolverDataFormat(0); },
        "Any \"setSolverDataFormat\" calls must be made before any other solver related calls");

    // A scope that leads nowhere: refused, the loaded data stay (and still no addMesh).
    expectUserError([&] { q->setQueryScope(QOB::ObjectPtr(build().part(u"Bare"))); },
                    "Cannot find a MeshPart interface from object of type Part::Part");
    expectUserError([&] { q->setQueryScope(QOB::ObjectPtr()); },
                    "Input object to IQOBBeamSpanQuery::setQueryScope cannot be null");
    // A refused scope is rejected before anything is reset, so both the loaded data and the closed
    // state of addMesh remain.
    EXPECT_EQ(q->getElementIds().items(), (std::vector<uint64_t>{100, 101}));
    expectUserError([&] { q->addMesh(8); },
                    "Any \"addMesh\" calls must be made before any other query related calls");

    // A new scope: the same mesh ID read again there.
    q->setQueryScope(QOB::ObjectPtr(other));
    EXPECT_EQ(q->getElementIds().items(), (std::vector<uint64_t>{200}));
    // The three positions of the former mesh are gone; the new load replaces them and does not
    // append to them.
    EXPECT_EQ(q->getParametricPositions().items(), (std::vector<double>{0.0, 1.0}));
    // And back, after a failed load: the failure goes with the reset.
    const QueryPtr failing = queryOf(span());
    failing->addMesh(9);
    failing->setQueryScope(QOB::ObjectPtr(meshPart_));
    expectFailedResult([&] { (void)failing->getElementIds(); }, QOB::ResultCode::kNotFound,
                       "getMesh: the mesh part \"MeshPart\" holds no mesh 9");
    failing->setQueryScope(QOB::ObjectPtr(other));
    // The new scope reopened addMesh, but ID 9 is kept and comes first, so the load stops there
    // before it reaches 7. The result code and the name "OtherMesh" show that a new load ran; the
    // remembered failure would have been a user error naming "MeshPart".
    failing->addMesh(7);  // accepted again
    expectFailedResult([&] { (void)failing->getElementIds(); }, QOB::ResultCode::kNotFound,
                       "getMesh: the mesh part \"OtherMesh\" holds no mesh 9");
}

// ---- orientation and offsets along the span
// --------------------------------------------------------

TEST_F(BeamSpanQueries,
       AnEndThatIsNotSetCountsAsZeroAndEndsDifferOnlyBeyondTheirRelativeTolerance) {
    mesh(line(7, {0.0, 0.25, 0.5, 1.0}, 100));
    const struct {
        const char* name;
        // An empty optional means that the setter is not called for that end, which differs from
        // setting it to zero: the unit then comes from the end that is set.
        std::optional<FloatValue> a, b;
        uint32_t unit;
        // Worked values at position 0.25: 30 * 0.25 = 7.5 with only B, 8 * 0.75 = 6 with only A,
        // and -10 + 9 * 0.25 = -7.75. A difference of 0.5 in 100000 counts as equal, so A's value
        // holds everywhere; a difference of 2 does not, and gives 100000.5.
        std::array<double, 4> expected;  // at the four stations
    } rows[] = {
        {"only B, 30 degrees",
         std::nullopt,
         FloatValue{kOtherAngle, 30.0},
         kOtherAngle,
         {0.0, 7.5, 15.0, 30.0}},
        {"only A", FloatValue{kAngle, 8.0}, std::nullopt, kAngle, {8.0, 6.0, 4.0, 0.0}},
        {"-10 and -1 differ",
         FloatValue{kAngle, -10.0},
         FloatValue{kAngle, -1.0},
         kAngle,
         {-10.0, -7.75, -5.5, -1.0}},
        {"within the tolerance: A's",
         FloatValue{kAngle, 100000.0},
         FloatValue{kOtherAngle, 100000.5},
         kAngle,
         {100000.0, 100000.0, 100000.0, 100000.0}},
        {"beyond it",
         FloatValue{kAngle, 100000.0},
         FloatValue{kAngle, 100002.0},
         kAngle,
         {100000.0, 100000.5, 100001.0, 100002.0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const SpanPtr s = span();
        if (row.a) s->setShapeOrientationA(*row.a);
        if (row.b) s->setShapeOrientationB(*row.b);
        const QueryPtr q = query(s, {7});
        // Neighbouring elements share a station, so each inner station is checked twice, as B of
        // one element and as A of the next.
        for (uint64_t k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            bool validA = false;
            bool validB = false;
            FloatValue a;
            FloatValue b;
            q->getElementShapeOrientations(100 + k, validA, a, validB, b);
            EXPECT_TRUE(validA && validB);
            EXPECT_EQ(a.unit, row.unit);
            EXPECT_DOUBLE_EQ(a.value, row.expected[k]);
            EXPECT_DOUBLE_EQ(b.value, row.expected[k + 1]);
        }
    }
    // With neither end set, no station has an orientation or offsets.
    const ElementView none = viewOf(query(span(), {7}), 100);
    // One end that is set is enough to make the values at both ends valid; with neither set, the
    // flags are false and the zero that is returned is no orientation.
    EXPECT_FALSE(none.orientationValidA || none.orientationValidB || none.offsetsValidA);
    EXPECT_EQ(none.orientationB, kZero);
}

}  // namespace

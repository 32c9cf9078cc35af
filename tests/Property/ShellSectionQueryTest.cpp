// The shell-section query as a solver reaches it: a shell section's createQuery, then the
// query interface through its tie. Sections get their regions from the object model's
// discrete regions (made by the model builder, their lists replaced through the region-query
// seam where a case needs lists the data cannot give). Every expected value is worked out by
// hand from the case's regions and defaults.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../support/ModelBuilder.h"
#include "PropertyFixture.h"
#include "ZOV/QOB/IQOBApplicationRegionInterface.h"
#include "ZOV/QOB/IQOBShellSectionPropertyInterface.h"
#include "ZOV/QOB/IQOBShellSectionPropertyQueryInterface.h"
#include "ZOV/QOB/QOBObjectService.h"
#include "ZOV/QOB/ZOVIOrvaneServiceAccess.h"

namespace {

using namespace OrvaneClient;
using ModelObjects::ModelBuilder;
using ModelObjects::PartPtr;
using ModelObjects::RegionEntry;
using ModelObjects::RegionPtr;
using QOB::MeshBodyPtr;
using Util::Units::FloatValue;
namespace Testing = ZOV::QOB::Testing;
using Section = ZOVSmartPointer<QOB::IQOBShellSectionPropertyInterface>;
using Query = ZOVSmartPointer<QOB::IQOBShellSectionPropertyQueryInterface>;
using Entries = std::vector<RegionEntry>;

constexpr uint32_t kLength = 0x1800001u;
constexpr uint32_t kThicknessUnit = 0x1800301u;
constexpr uint32_t kOffsetUnit = 0x1800302u;
const FloatValue kMembraneThickness{kLength, 3.0};
const FloatValue kOffset{kLength, 0.125};
// A kind-6 pair side with neither a region value nor a default: the smallest normal double.
constexpr double kNoValue = 2.2250738585072014e-308;
static_assert(kNoValue == std::numeric_limits<double>::min());

const char* const kFormatRefused =
    "Any \"setSolverDataFormat\" calls must be made before any other solver related calls";

// What a getter gives: its result and its value.
struct Got {
    bool ok;
    FloatValue value;
    friend bool operator==(const Got&, const Got&) = default;
};
std::ostream& operator<<(std::ostream& out, const Got& g) {
    return out << (g.ok ? "true " : "false ") << std::hex << g.value.unit << std::dec << " "
               << g.value.value;
}
const Got kZero{false, FloatValue{}};
Got inThicknessUnit(double v) {
    return Got{true, FloatValue{kThicknessUnit, v}};
}
Got inOffsetUnit(double v) {
    return Got{true, FloatValue{kOffsetUnit, v}};
}
const Got kDefaultThickness{true, kMembraneThickness};
const Got kDefaultOffset{true, kOffset};

Got elementThickness(const Query& q, int64_t id) {
    Got g{false, FloatValue{7u, -1.0}};
    g.ok = q->getElementThickness(id, g.value);
    return g;
}
Got elementOffset(const Query& q, int64_t id) {
    Got g{false, FloatValue{7u, -1.0}};
    g.ok = q->getElementOffset(id, g.value);
    return g;
}
Got thickness(const Query& q) {
    Got g{false, FloatValue{7u, -1.0}};
    g.ok = q->getThickness(g.value);
    return g;
}
Got offset(const Query& q) {
    Got g{false, FloatValue{7u, -1.0}};
    g.ok = q->getOffset(g.value);
    return g;
}

// The regions of the cases, on the mesh body of the fixture: thickness values for elements
// 1 and 2, one offset value shared by elements 2 and 3, three offset values for 2, 3 and 5.
const Entries kThicknessOf12{{1, 1.5, 0}, {2, 2.5, 0}};
const Entries kOffsetOf23{{2, -0.5, 0}, {3, -0.5, 0}};
const Entries kThreeOffsets{{2, -0.5, 0}, {3, 0.25, 0}, {5, 0.75, 0}};

class ShellSectionQueries : public PropertyComponent {
  protected:
    void SetUp() override {
        PropertyComponent::SetUp();
        build_.emplace(factory_, root());
        part_ = build_->part(u"P");
        body_ = build_->meshBody(part_, u"A");
        // The Part's mesh part, whose elements 1 to 9 are numbered 1 to 9 in its own 32-bit
        // numbering, so that a scope on it translates the fixture's regions to the same IDs.
        meshPart_ = build_->meshPart(part_, u"M");
        (void)build_->faceMesh(meshPart_, u"Shells", 1, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    }
    ModelBuilder& build() { return *build_; }

    RegionPtr thicknessRegion(const Entries& entries, const std::string& name = "T") {
        return build().region(fromUtf8(name).getTerminatedBuffer(), entries, {body_},
                              FloatValue{kThicknessUnit, 0.0});
    }
    RegionPtr offsetRegion(const Entries& entries, const std::string& name = "O") {
        return build().region(fromUtf8(name).getTerminatedBuffer(), entries, {body_},
                              FloatValue{kOffsetUnit, 0.0});
    }
    // A section named `name` with the regions given (none for an empty pointer) and, with
    // `defaults`, its membrane thickness and offset set.
    Section section(const std::string& name, const RegionPtr& thickness, const RegionPtr& offset,
                    bool defaults) {
        const Section s = present(interface_cast<QOB::IQOBShellSectionPropertyInterface>(
            manager(u"Property::ShellSection")->createObject(fromUtf8(name), root())));
        if (defaults) {
            s->setMembraneThickness(kMembraneThickness);
            s->setOffset(kOffset);
        }
        if (thickness) s->setThicknessRegion(thickness);
        if (offset) s->setOffsetRegion(offset);
        return s;
    }
    static Query queryOf(const Section& s, bool flag = false) {
        return present(
            interface_cast<QOB::IQOBShellSectionPropertyQueryInterface>(s->createQuery(flag)));
    }

    std::optional<ModelBuilder> build_;
    PartPtr part_;
    MeshBodyPtr body_;
    QOB::MeshPartPtr meshPart_;
};

// The details of the scopes handed to region queries since the call log was cleared.
std::vector<std::string> scopesHanded() {
    std::vector<std::string> out;
    for (const Testing::CallRecord& c : Testing::callsOf("setQueryScope")) out.push_back(c.detail);
    return out;
}

// ---- the scenario table ------------------------------------------------------------------------

// One element: what setCurrentElement returns, its element thickness and offset, and the
// current thickness and offset after setCurrentElement.
struct ElementCase {
    int64_t id;
    int64_t index;
    Got elementThickness;
    Got elementOffset;
    Got thickness;
    Got offset;
};
// One property index: the current thickness and offset after setCurrentPropertyIndex.
struct IndexCase {
    int64_t index;
    Got thickness;
    Got offset;
};
struct Scenario {
    const char* name;
    int64_t format;
    std::optional<Entries> thickness;
    std::optional<Entries> offset;
    bool defaults;
    int64_t indexCount;  // getPropertyIndexCount
    std::vector<ElementCase> elements;
    std::vector<IndexCase> indices;  // -1, 0, 1, the highest index and one above it
};

TEST_F(ShellSectionQueries, EveryKindAnswersElementsAndPropertyIndicesAsItsRulesGive) {
    const Got T1 = inThicknessUnit(1.5), T2 = inThicknessUnit(2.5);
    const Got Oa = inOffsetUnit(-0.5), Ob = inOffsetUnit(0.25), Oc = inOffsetUnit(0.75);
    const Got DT = kDefaultThickness, DO = kDefaultOffset, Z = kZero;
    const std::vector<Scenario> scenarios = {
        {"kind 0: no region, format 0, defaults",
         0,
         std::nullopt,
         std::nullopt,
         true,
         1,
         {{1, 0, DT, DO, DT, DO}, {99, 0, DT, DO, DT, DO}},
         {{-1, Z, Z}, {0, DT, DO}, {1, Z, Z}}},
        {"kind 0: no region, format 2, defaults (index 0 gives the default thickness, an element "
         "does not)",
         2,
         std::nullopt,
         std::nullopt,
         true,
         1,
         {{1, 0, DT, DO, Z, DO}},
         {{-1, Z, Z}, {0, DT, DO}, {1, Z, Z}}},
        {"kind 0: no region, format 1, no defaults",
         1,
         std::nullopt,
         std::nullopt,
         false,
         1,
         {{1, 0, Z, Z, Z, Z}},
         {{0, Z, Z}, {1, Z, Z}}},
        {"kind 1: thickness region, format 0, defaults",
         0,
         kThicknessOf12,
         std::nullopt,
         true,
         3,
         {{1, 1, T1, DO, T1, DO}, {2, 2, T2, DO, T2, DO}, {3, 0, DT, DO, DT, DO}},
         {{-1, Z, Z}, {0, DT, Z}, {1, T1, Z}, {2, T2, Z}, {3, Z, Z}}},
        {"kind 2: offset region, format 0, no defaults (no property index but the default)",
         0,
         std::nullopt,
         kOffsetOf23,
         false,
         1,
         {{2, 0, Z, Oa, Z, Oa}, {3, 0, Z, Oa, Z, Oa}, {1, 0, Z, Z, Z, Z}},
         {{-1, Z, Z}, {0, Z, Z}, {1, Z, Z}}},
        {"kind 3: both regions, format 0, defaults",
         0,
         kThicknessOf12,
         kOffsetOf23,
         true,
         3,
         {{1, 1, T1, DO, T1, DO},
          {2, 2, T2, Oa, T2, Oa},
          {3, 0, DT, Oa, DT, Oa},
          {4, 0, DT, DO, DT, DO}},
         {{-1, Z, Z}, {0, DT, Z}, {1, T1, Z}, {2, T2, Z}, {3, Z, Z}}},
        {"kind 4: thickness region, format 1, defaults (the offset index stays 0)",
         1,
         kThicknessOf12,
         std::nullopt,
         true,
         3,
         {{1, 1, T1, DO, T1, DO}, {2, 2, T2, DO, T2, DO}, {3, 0, DT, DO, DT, DO}},
         {{-1, Z, DO}, {0, DT, DO}, {1, T1, DO}, {2, T2, DO}, {3, Z, DO}}},
        {"kind 5: offset region with three values, format 1, defaults (the thickness index "
         "stays 0)",
         1,
         std::nullopt,
         kThreeOffsets,
         true,
         4,
         {{2, 1, DT, Oa, DT, Oa},
          {3, 2, DT, Ob, DT, Ob},
          {5, 3, DT, Oc, DT, Oc},
          {4, 0, DT, DO, DT, DO}},
         {{-1, DT, Z}, {0, DT, DO}, {1, DT, Oa}, {2, DT, Ob}, {3, DT, Oc}, {4, DT, Z}}},
        {"kind 6: both regions, format 1, no defaults (pairs (0,1) (1,0) (2,1))",
         1,
         kThicknessOf12,
         kOffsetOf23,
         false,
         4,
         {{3, 1, inThicknessUnit(kNoValue), Oa, inThicknessUnit(kNoValue), Oa},
          {1, 2, T1, inOffsetUnit(kNoValue), T1, inOffsetUnit(kNoValue)},
          {2, 3, T2, Oa, T2, Oa},
          {4, 0, Z, Z, Z, Z}},
         {{-1, Z, Z}, {0, Z, Z}, {1, inThicknessUnit(kNoValue), Oa}, {3, T2, Oa}, {4, Z, Z}}},
        {"kind 6: both regions, format 1, defaults in the regions' units",
         1,
         kThicknessOf12,
         kOffsetOf23,
         true,
         4,
         {{3, 1, inThicknessUnit(3.0), Oa, inThicknessUnit(3.0), Oa},
          {1, 2, T1, inOffsetUnit(0.125), T1, inOffsetUnit(0.125)},
          {2, 3, T2, Oa, T2, Oa},
          {4, 0, DT, DO, DT, DO}},
         {{-1, Z, Z}, {0, DT, DO}, {1, inThicknessUnit(3.0), Oa}, {3, T2, Oa}, {4, Z, Z}}},
        {"kind 7: thickness region, format 2, defaults",
         2,
         kThicknessOf12,
         std::nullopt,
         true,
         1,
         {{1, 0, T1, DO, T1, DO}, {2, 0, T2, DO, T2, DO}, {3, 0, DT, DO, Z, DO}},
         {{-1, Z, Z}, {0, DT, DO}, {1, Z, Z}}},
        {"kind 8: offset region, format 2, defaults",
         2,
         std::nullopt,
         kOffsetOf23,
         true,
         1,
         {{2, 0, DT, Oa, Z, Oa}, {1, 0, DT, DO, Z, DO}},
         {{-1, Z, Z}, {0, DT, DO}, {1, Z, Z}}},
        {"kind 9: both regions, format 2, defaults",
         2,
         kThicknessOf12,
         kOffsetOf23,
         true,
         1,
         {{2, 0, T2, Oa, T2, Oa},
          {3, 0, DT, Oa, Z, Oa},
          {1, 0, T1, DO, T1, DO},
          {4, 0, DT, DO, Z, DO}},
         {{-1, Z, Z}, {0, DT, DO}, {1, Z, Z}}},
    };
    int row = 0;
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        const std::string n = std::to_string(row++);
        const RegionPtr t = s.thickness ? thicknessRegion(*s.thickness, "T" + n) : RegionPtr();
        const RegionPtr o = s.offset ? offsetRegion(*s.offset, "O" + n) : RegionPtr();
        const Query q = queryOf(section("S" + n, t, o, s.defaults));
        q->setSolverDataFormat(s.format);
        EXPECT_EQ(q->getPropertyIndexCount(), s.indexCount);
        for (const ElementCase& e : s.elements) {
            SCOPED_TRACE("element " + std::to_string(e.id));
            EXPECT_EQ(q->setCurrentElement(static_cast<uint64_t>(e.id)), e.index);
            EXPECT_EQ(thickness(q), e.thickness);
            EXPECT_EQ(offset(q), e.offset);
            EXPECT_EQ(elementThickness(q, e.id), e.elementThickness);
            EXPECT_EQ(elementOffset(q, e.id), e.elementOffset);
        }
        for (const IndexCase& i : s.indices) {
            SCOPED_TRACE("property index " + std::to_string(i.index));
            q->setCurrentPropertyIndex(i.index);
            EXPECT_EQ(thickness(q), i.thickness);
            EXPECT_EQ(offset(q), i.offset);
        }
        EXPECT_EQ(q->getPropertyIndexCount(), s.indexCount);
    }
}

// ---- solver data format ------------------------------------------------------------------------

TEST_F(ShellSectionQueries, FormatsAboveTwoAreStoredAsZeroAndNoFormatIsTakenAfterEvaluation) {
    // Element 1 has thickness index 1 and no offset: format 0 (kind 3) returns its
    // thickness index 1, format 1 (kind 6, pairs (0,1) (1,0) (2,1)) its pair index 2,
    // format 2 (kind 9) 0.
    const RegionPtr t = thicknessRegion(kThicknessOf12);
    const RegionPtr o = offsetRegion(kOffsetOf23);
    const struct {
        int64_t format;
        int64_t index;
    } cases[] = {{0, 1}, {1, 2}, {2, 0}, {3, 1}, {7, 1}, {-1, 1}, {-3, 1}};
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const Query q = queryOf(section("S" + std::to_string(row++), t, o, false));
        q->setSolverDataFormat(2);
        q->setSolverDataFormat(c.format);  // the last one before evaluation holds
        EXPECT_EQ(q->setCurrentElement(1), c.index);
        for (int64_t again : {int64_t{0}, c.format}) {
            expectUserError([&] { q->setSolverDataFormat(again); }, kFormatRefused);
        }
        EXPECT_EQ(q->setCurrentElement(1), c.index);
    }
}

// ---- lists ---------------------------------------------------------------------------------

TEST_F(ShellSectionQueries, IdListsAreWalkedAscendingSignedWithTheFirstEntryOfARepeatedId) {
    // Lists as a region query may give them: out of order, an ID twice (the first entry
    // counts), negative IDs and the largest signed ID, which are read back through the
    // interface's unsigned element ID.
    constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();
    const RegionPtr t = thicknessRegion({});
    const RegionPtr o = offsetRegion({});
    Testing::overrideRegionQuery(
        t->getInternalID(),
        {false, std::nullopt,
         Testing::RegionQueryLists{{10.0, 20.0, 30.0}, {}, {7, -4, 7, 2}, {0, 1, 2, 1}}});
    Testing::overrideRegionQuery(
        o->getInternalID(),
        {false, std::nullopt,
         Testing::RegionQueryLists{{-1.0, -2.0}, {}, {kLargest, 2, -9, 2}, {1, 0, 1, 1}}});
    const Section s = section("S", t, o, true);
    // Format 0 (kind 3): the walk gives -9 (0,1), -4 (2,0), 2 (2,1), 7 (1,0), largest (0,2).
    const struct {
        int64_t id;
        int64_t index;
        Got thickness;
        Got offset;
    } expected[] = {
        {-9, 0, kDefaultThickness, inOffsetUnit(-2.0)},
        {-4, 2, inThicknessUnit(20.0), kDefaultOffset},
        {2, 2, inThicknessUnit(20.0), inOffsetUnit(-1.0)},
        {7, 1, inThicknessUnit(10.0), kDefaultOffset},
        {kLargest, 0, kDefaultThickness, inOffsetUnit(-2.0)},
        {-5, 0, kDefaultThickness, kDefaultOffset},
    };
    const Query q = queryOf(s);
    EXPECT_EQ(q->getPropertyIndexCount(), 4);
    for (const auto& e : expected) {
        SCOPED_TRACE(e.id);
        EXPECT_EQ(q->setCurrentElement(static_cast<uint64_t>(e.id)), e.index);
        EXPECT_EQ(elementThickness(q, e.id), e.thickness);
        EXPECT_EQ(elementOffset(q, e.id), e.offset);
    }
    // Format 1 (kind 6): pairs (0,2) for -9 and the largest, (1,0) 7, (2,0) -4, (2,1) 2.
    const Query paired = queryOf(s);
    paired->setSolverDataFormat(1);
    EXPECT_EQ(paired->getPropertyIndexCount(), 5);
    const struct {
        int64_t id;
        int64_t index;
    } pairs[] = {{-9, 1}, {kLargest, 1}, {7, 2}, {-4, 3}, {2, 4}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.id);
        EXPECT_EQ(paired->setCurrentElement(static_cast<uint64_t>(p.id)), p.index);
    }
    paired->setCurrentPropertyIndex(1);
    EXPECT_EQ(thickness(paired), inThicknessUnit(3.0));
    EXPECT_EQ(offset(paired), inOffsetUnit(-2.0));
    paired->setCurrentPropertyIndex(2);
    EXPECT_EQ(thickness(paired), inThicknessUnit(10.0));
    EXPECT_EQ(offset(paired), inOffsetUnit(0.125));
}

TEST_F(ShellSectionQueries, ARegionWithoutAQueryObjectHasNoElements) {
    // The thickness region gives no query: kind 3 with no thickness values (the default
    // index alone), the offsets of the other region.
    const RegionPtr t = thicknessRegion(kThicknessOf12);
    const RegionPtr o = offsetRegion(kOffsetOf23);
    Testing::overrideRegionQuery(t->getInternalID(), {true, std::nullopt, std::nullopt});
    const Query q = queryOf(section("S", t, o, true));
    Testing::clearCallLog();
    EXPECT_EQ(q->getPropertyIndexCount(), 1);
    std::vector<std::string> regionCalls;
    for (const Testing::CallRecord& c : Testing::callLog()) {
        if (c.operation == "getRegionQuery" || c.operation == "getElementLists")
            regionCalls.push_back(c.operation + " " + c.detail);
    }
    EXPECT_EQ(regionCalls, (std::vector<std::string>{"getRegionQuery \"T\"", "getRegionQuery \"O\"",
                                                     "getElementLists \"O\""}));
    EXPECT_EQ(q->setCurrentElement(2), 0);
    EXPECT_EQ(elementThickness(q, 1), kDefaultThickness);
    EXPECT_EQ(elementThickness(q, 2), kDefaultThickness);
    EXPECT_EQ(elementOffset(q, 2), inOffsetUnit(-0.5));
}

// ---- failed evaluations -------------------------------------------------------------------

// The operations that evaluate, each called on an element or index that would be valid.
struct Evaluating {
    const char* name;
    std::function<void(const Query&)> call;
};
const std::vector<Evaluating> kEvaluating = {
    {"getPropertyIndexCount", [](const Query& q) { (void)q->getPropertyIndexCount(); }},
    {"setCurrentElement", [](const Query& q) { (void)q->setCurrentElement(4); }},
    {"setCurrentPropertyIndex", [](const Query& q) { q->setCurrentPropertyIndex(0); }},
    {"getElementThickness", [](const Query& q) { (void)elementThickness(q, 4); }},
    {"getElementOffset", [](const Query& q) { (void)elementOffset(q, 4); }},
    {"getThickness", [](const Query& q) { (void)thickness(q); }},
    {"getOffset", [](const Query& q) { (void)offset(q); }},
};

// `first` evaluates and throws what `expectThrown` checks; so does every evaluating operation
// afterwards, while the query flag is still answered and no format is taken.
template <class Check>
void expectKeptFailure(const Query& q, const Evaluating& first, bool flag, Check expectThrown) {
    expectThrown([&] { first.call(q); });
    for (const Evaluating& e : kEvaluating) {
        SCOPED_TRACE(std::string("then ") + e.name);
        expectThrown([&] { e.call(q); });
    }
    expectUserError([&] { q->setSolverDataFormat(1); }, kFormatRefused);
    EXPECT_EQ(q->getQueryFlag(), flag);
    EXPECT_EQ(q->getQueryType(), 0);
}

TEST_F(ShellSectionQueries, ABadListFailsTheEvaluationInEveryKindAndTheFailureIsKept) {
    struct BadList {
        const char* name;
        Testing::RegionQueryLists lists;
        std::string fault;  // after "ShellSectionQuery: the <role> region "<name>": "
    };
    const BadList bad[] = {
        {"a value index missing",
         {{1.0}, {}, {4, 6, 8}, {0, 0}},
         "element 8 at position 2 has no value index (3 element IDs, 2 value indices)"},
        {"a value index too many",
         {{1.0}, {}, {4, 6}, {0, 0, 0}},
         "the value index 0 at position 2 has no element (2 element IDs, 3 value indices)"},
        {"a value index past the values",
         {{1.0, 2.0}, {}, {4, 6}, {1, 2}},
         "element 6 at position 1 has the value index 2, outside its 2 values"},
        {"a negative value index",
         {{1.0}, {}, {4}, {-1}},
         "element 4 at position 0 has the value index -1, outside its 1 values"},
    };
    // Which region is bad: the thickness region alone, the offset region alone, or the offset
    // region beside a good thickness region; with formats 0 to 2 these are kinds 1 to 9.
    enum class Layout { BadThickness, BadOffset, GoodThicknessBadOffset };
    // getPropertyIndexCount once the lists are mended, by layout and format: the thickness
    // values of kinds 1 and 4 (2), none in kind 2, the offset value of kind 5 (1), the
    // pairs (0,1) (1,0) (2,1) of kind 6, none in kinds 7 to 9; plus the default index.
    const int64_t kMendedCounts[3][3] = {{3, 3, 1}, {1, 2, 1}, {3, 4, 1}};
    int row = 0;
    for (const BadList& b : bad) {
        for (const Layout layout :
             {Layout::BadThickness, Layout::BadOffset, Layout::GoodThicknessBadOffset}) {
            for (int64_t format : {0, 1, 2}) {
                const std::string n = std::to_string(row);
                const Evaluating& first = kEvaluating[row++ % kEvaluating.size()];
                SCOPED_TRACE(std::string(b.name) + ", layout " +
                             std::to_string(static_cast<int>(layout)) + ", format " +
                             std::to_string(format) + ", first " + first.name);
                const bool badThickness = layout == Layout::BadThickness;
                const RegionPtr t = layout != Layout::BadOffset
                                        ? thicknessRegion(kThicknessOf12, "T" + n)
                                        : RegionPtr();
                const RegionPtr o = badThickness ? RegionPtr() : offsetRegion(kOffsetOf23, "O" + n);
                Testing::overrideRegionQuery((badThickness ? t : o)->getInternalID(),
                                             {false, std::nullopt, b.lists});
                const Query q = queryOf(section("S" + n, t, o, true), format == 1);
                q->setSolverDataFormat(format);
                const std::string text =
                    std::string("ShellSectionQuery: the ") +
                    (badThickness ? "thickness region \"T" : "offset region \"O") + n +
                    "\": " + b.fault;
                expectKeptFailure(q, first, format == 1,
                                  [&](auto call) { expectUserError(call, text); });
                // Mended lists are read again once a scope resets the query.
                Testing::overrideRegionQuery((badThickness ? t : o)->getInternalID(), {});
                q->setQueryScope(QOB::ObjectPtr(meshPart_));
                EXPECT_EQ(q->getPropertyIndexCount(),
                          kMendedCounts[static_cast<int>(layout)][format]);
            }
        }
    }
}

TEST_F(ShellSectionQueries, AFailureOfTheObjectModelIsKeptWithItsTypeCodeAndText) {
    // A failed region query (QOBException) and a stored object that is no region (the cast
    // exception of the section's getter).
    const RegionPtr t = thicknessRegion(kThicknessOf12);
    const Query failing = queryOf(section("Failing", t, RegionPtr(), true));
    Testing::failNextCall("getElementLists", 2030000177);
    expectKeptFailure(failing, kEvaluating[3], false, [](auto call) {
        expectFailedResult(call, 2030000177, "injected failure of getElementLists");
    });
    EXPECT_EQ(Testing::countCalls("getElementLists"), 1u);  // never evaluated again

    const Section s = section("NoRegion", RegionPtr(), RegionPtr(), true);
    const PersistentObjectPtr bar(
        persistentOf(create<QOB::IQOBObjectInterface>(u"Property::BarSection", u"Bar")));
    s->updateReference(bar, 4, true);
    const Query notARegion = queryOf(s, true);
    expectKeptFailure(notARegion, kEvaluating[0], true,
                      [](auto call) { expectCastFailure(call, "ZOV.QOB.IQOBDiscreteRegion"); });
}

TEST_F(ShellSectionQueries, AQueryMadeWithoutASectionFailsToEvaluateRatherThanCrash) {
    // The creator takes any owner; an empty one leaves the query nothing to read.
    const auto access = interface_cast<Framework::ZOVIServiceAccess>(service_);
    auto* orvane = static_cast<QOB::QOBObjectService*>(access->getImplementation());
    auto* creators = dynamic_cast<QOB::ZOVIOrvaneServiceAccess*>(orvane->getServiceAccess());
    ASSERT_NE(creators, nullptr);
    const Query q = present(interface_cast<QOB::IQOBShellSectionPropertyQueryInterface>(
        creators->createShellSectionQuery({}, true)));
    expectKeptFailure(q, kEvaluating[1], true, [](auto call) {
        expectUserError(call,
                        "ShellSectionQuery: the query was created without a shell section and "
                        "has nothing to evaluate");
    });
}

// ---- the scope and the translation of IDs ------------------------------------------------

TEST_F(ShellSectionQueries, TheScopeIsFoundFromSixTypesAndHandedToBothRegionQueries) {
    const MeshBodyPtr body = build().meshBody(meshPart_, u"B");
    const auto applicationRegion = [&] {
        const auto r =
            modelObject<QOB::IQOBApplicationRegionInterface>(u"Regions::ApplicationRegion", u"R");
        r->setMeshBody(body);
        return QOB::ObjectPtr(r);
    };
    const RegionPtr t = thicknessRegion(kThicknessOf12);
    const RegionPtr o = offsetRegion(kOffsetOf23);
    const Section s = section("S", t, o, true);
    const struct {
        const char* name;
        std::function<QOB::ObjectPtr()> object;
        std::string failure;  // empty: the fixture's mesh part is the scope
    } rows[] = {
        {"the Part", [&] { return QOB::ObjectPtr(part_); }, ""},
        {"its representation",
         [&] { return build().partRepresentation(ZOVIService(part_), u"Rep"); }, ""},
        {"the mesh part", [&] { return QOB::ObjectPtr(meshPart_); }, ""},
        {"a mesh body of the mesh part", [&] { return QOB::ObjectPtr(body); }, ""},
        {"an application region on the body", applicationRegion, ""},
        {"a communicator on the body",
         [&] { return QOB::ObjectPtr(build().communicator(u"C", body)); }, ""},
        {"an object of another type", [&] { return QOB::ObjectPtr(s); },
         "Cannot find a MeshPart interface from object of type Property::ShellSection"},
        {"no object", [] { return QOB::ObjectPtr(); },
         "Input object to IQOBShellSectionQuery::setQueryScope cannot be null"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The query flag set: the regions' 64-bit IDs are translated through the mesh part,
        // into the same numbers.
        const Query q = queryOf(s, true);
        const QOB::ObjectPtr object = row.object();
        Testing::clearCallLog();
        if (row.failure.empty()) {
            q->setQueryScope(object);
        } else {
            expectUserError([&] { q->setQueryScope(object); }, row.failure);
        }
        EXPECT_EQ(q->getPropertyIndexCount(), 3);
        EXPECT_EQ(elementOffset(q, 3), inOffsetUnit(-0.5));
        if (row.failure.empty()) {
            EXPECT_EQ(scopesHanded(), (std::vector<std::string>{"\"T\" \"M\"", "\"O\" \"M\""}));
            EXPECT_EQ(Testing::countCalls("translateElementIds64To32"), 2u);
        } else {
            EXPECT_TRUE(scopesHanded().empty());
            EXPECT_EQ(Testing::countCalls("translateElementIds64To32"), 0u);
        }
    }
}

TEST_F(ShellSectionQueries, ANewScopeResetsTheQueryToReadTheSectionAgainKeepingFormatAndFlag) {
    const RegionPtr t = thicknessRegion(kThicknessOf12);
    const RegionPtr o = offsetRegion(kOffsetOf23);
    const Section s = section("S", t, o, true);
    const Query q = queryOf(s, true);
    q->setSolverDataFormat(1);
    q->setQueryScope(QOB::ObjectPtr(meshPart_));
    EXPECT_EQ(q->setCurrentElement(1), 2);  // kind 6: pairs (0,1) (1,0) (2,1)
    EXPECT_EQ(elementThickness(q, 4), kDefaultThickness);

    // The section changes: the evaluated query keeps what it read, also through a refused
    // scope, until a scope is taken.
    const FloatValue thicker{kLength, 4.0};
    s->setMembraneThickness(thicker);
    s->clearsetOffsetRegion();
    EXPECT_EQ(elementThickness(q, 4), kDefaultThickness);
    expectUserError([&] { q->setQueryScope(QOB::ObjectPtr()); },
                    "Input object to IQOBShellSectionQuery::setQueryScope cannot be null");
    expectUserError([&] { q->setQueryScope(QOB::ObjectPtr(build().part(u"Bare"))); },
                    "Cannot find a MeshPart interface from object of type Part::Part");
    EXPECT_EQ(elementThickness(q, 4), kDefaultThickness);
    EXPECT_EQ(q->getPropertyIndexCount(), 4);

    q->setQueryScope(QOB::ObjectPtr(part_));
    // Format 1 kept, now with the thickness region alone (kind 4); the new membrane thickness.
    EXPECT_EQ(q->getPropertyIndexCount(), 3);
    EXPECT_EQ(q->setCurrentElement(2), 2);
    EXPECT_EQ(elementThickness(q, 4), (Got{true, thicker}));
    EXPECT_EQ(elementOffset(q, 3), kDefaultOffset);
    EXPECT_TRUE(q->getQueryFlag());
    // Evaluated again: no format is taken any more.
    expectUserError([&] { q->setSolverDataFormat(0); }, kFormatRefused);
}

TEST_F(ShellSectionQueries, IdsAreTranslatedWhenTheQueryFlagAndTheRegionsFlagDifferInAScope) {
    // A mesh part numbering its elements 1000 900 800 as 1 2 3 in its 32-bit numbering.
    constexpr int64_t kHigh = (int64_t{1} << 32) + 2;  // low 32 bits: 2
    const QOB::MeshPartPtr numbered = build().meshPart(build().part(u"Q"), u"N");
    (void)build().faceMesh(numbered, u"Shells", 1, {1000, 900, 800});
    // Thickness regions in 64-bit IDs (flag clear) and in 32-bit IDs (flag set); the offset
    // region is always in 64-bit IDs: element 800.
    const RegionPtr wide = thicknessRegion({{800, 8.0, 0}, {900, 9.0, 0}, {1000, 10.0, 0}}, "W");
    const RegionPtr narrow = thicknessRegion({{1, 1.5, 0}, {3, 3.5, 0}, {kHigh, 2.5, 0}}, "Nw");
    Testing::overrideRegionQuery(narrow->getInternalID(), {false, true, std::nullopt});
    const RegionPtr o = offsetRegion({{800, -0.5, 0}});
    const struct {
        bool queryFlag;
        bool regionFlag;
        bool scope;
        std::vector<std::pair<int64_t, double>> thickness;  // the elements found, their values
        std::vector<int64_t> absent;
        int64_t offsetAt;  // the element given the offset
    } rows[] = {
        {false, false, true, {{800, 8.0}, {900, 9.0}, {1000, 10.0}}, {1, 2, 3}, 800},
        {false, false, false, {{800, 8.0}, {900, 9.0}, {1000, 10.0}}, {1, 2, 3}, 800},
        // 64 into 32 bits: 800 900 1000 become 3 2 1, no longer ascending.
        {true, false, true, {{3, 8.0}, {2, 9.0}, {1, 10.0}}, {800, 900, 1000}, 3},
        {true, false, false, {{800, 8.0}, {900, 9.0}, {1000, 10.0}}, {1, 2, 3}, 800},
        // The low 32 bits 1 3 2 into 64 bits: 1000 800 900.
        {false, true, true, {{1000, 1.5}, {800, 3.5}, {900, 2.5}}, {1, 3, kHigh}, 800},
        {false, true, false, {{1, 1.5}, {3, 3.5}, {kHigh, 2.5}}, {2, 1000}, 800},
        {true, true, true, {{1, 1.5}, {3, 3.5}, {kHigh, 2.5}}, {2, 1000}, 3},
        {true, true, false, {{1, 1.5}, {3, 3.5}, {kHigh, 2.5}}, {2, 1000}, 800},
    };
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "query flag " << row.queryFlag << ", region flag "
                                        << row.regionFlag << ", scope " << row.scope);
        const Query q =
            queryOf(section("S" + std::to_string(n++), row.regionFlag ? narrow : wide, o, false),
                    row.queryFlag);
        if (row.scope) q->setQueryScope(QOB::ObjectPtr(numbered));
        for (const auto& [id, value] : row.thickness) {
            SCOPED_TRACE(id);
            EXPECT_EQ(elementThickness(q, id), inThicknessUnit(value));
        }
        for (const int64_t id : row.absent) {
            SCOPED_TRACE(id);
            EXPECT_EQ(elementThickness(q, id), kZero);
        }
        EXPECT_EQ(elementOffset(q, row.offsetAt), inOffsetUnit(-0.5));
    }
}

TEST_F(ShellSectionQueries, AFailedOrIncompleteTranslationIsKeptUntilANewScope) {
    const RegionPtr t = thicknessRegion(kThicknessOf12);
    const RegionPtr o = offsetRegion(kOffsetOf23);
    const Section s = section("S", t, o, true);
    // An injected failure of either translation, from the first evaluating call on.
    for (const auto& [operation, flag] : {std::pair{"translateElementIds64To32", true},
                                          std::pair{"translateElementIds32To64", false}}) {
        SCOPED_TRACE(operation);
        if (!flag) Testing::overrideRegionQuery(o->getInternalID(), {false, true, std::nullopt});
        const Query q = queryOf(s, flag);
        q->setQueryScope(QOB::ObjectPtr(meshPart_));
        Testing::failNextCall(operation, 2030000191);
        expectKeptFailure(q, kEvaluating[2], flag, [&](auto call) {
            expectFailedResult(call, 2030000191, std::string("injected failure of ") + operation);
        });
        q->setQueryScope(QOB::ObjectPtr(meshPart_));
        EXPECT_EQ(q->getPropertyIndexCount(), 3);
        EXPECT_EQ(elementOffset(q, 3), inOffsetUnit(-0.5));
        Testing::overrideRegionQuery(o->getInternalID(), {});
    }
    // An offset region with an element that the mesh part does not have: the translation
    // gives two IDs for three.
    const RegionPtr stray = offsetRegion({{2, -0.5, 0}, {42, 0.25, 0}, {3, 0.75, 0}}, "Stray");
    const Query q = queryOf(section("Stray", t, stray, true), true);
    q->setQueryScope(QOB::ObjectPtr(meshPart_));
    expectKeptFailure(q, kEvaluating[5], true, [](auto call) {
        expectUserError(call,
                        "ShellSectionQuery: the offset region \"Stray\": the translation gave 2 "
                        "IDs for its 3 element IDs, none from position 2 (element 3) on");
    });
    // Once the mesh part has the element, a new scope evaluates.
    (void)build().faceMesh(meshPart_, u"More", 2, {42});
    q->setQueryScope(QOB::ObjectPtr(meshPart_));
    EXPECT_EQ(elementOffset(q, 10), inOffsetUnit(0.25));  // element 42 is number 10
    EXPECT_EQ(elementOffset(q, 42), kDefaultOffset);
}

}  // namespace

// BeamSpan through the component, as a client reaches it: its manager creates spans, the
// object interface sets, reads and clears the seventeen attributes, keeps one shape for a
// constant span, creates its query and interpolates the offsets and orientation along the
// span; the object model drops and restores its references.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "PropertyFixture.h"
#include "ZOV/QOB/IQOBApplicationRegionInterface.h"
#include "ZOV/QOB/IQOBBeamShapeNumericalInterface.h"
#include "ZOV/QOB/IQOBBeamShapeProfile1DInterface.h"
#include "ZOV/QOB/IQOBBeamShapeStandardInterface.h"
#include "ZOV/QOB/IQOBBeamSpanInterface.h"
#include "ZOV/QOB/IQOBBeamSpanPropertyQueryInterface.h"
#include "ZOV/QOB/IQOBGeomBodyInterface.h"

namespace {

using namespace OrvaneClient;
using I = QOB::IQOBBeamSpanInterface;
using SpanPtr = ZOVSmartPointer<I>;
using ShapePtr = ZOVSmartPointer<QOB::IQOBBeamShapeInterface>;
using RegionPtr = ZOVSmartPointer<QOB::IQOBApplicationRegionInterface>;
using BodyPtr = ZOVSmartPointer<QOB::IQOBGeomBodyInterface>;
using Util::Units::FloatValue;
using Util::Units::FloatValuePair;
using AT = PersistenceFW::CAEData::AttributeType;
namespace Model = QOB::ObjectModel;
namespace Testing = ZOV::QOB::Testing;

// The cast comes before the shift, so the shift is done in 64 bits and n may run from 0 to 63.
// bit(15), for example, is 0x8000. The results are ORed into the set-flag masks the tests compare
// with setFlagsOf().
constexpr uint64_t bit(int n) {
    return uint64_t{1} << n;
}

// A value of its own for each bit (unit word and value), so that no four reads another's.
FloatValue valueFor(int n) {
    // The low byte of the base word is zero and 200 + n stays below 256 for the bits used here, so
    // the OR acts as an addition. For n = 5 the unit word is 0x18000CD and the value 7.25, which a
    // double holds exactly, so it can be compared for equality after a round trip.
    return FloatValue{0x1800000u | static_cast<uint32_t>(200 + n), 2.25 + n};
}
// The two halves differ in unit word, magnitude and sign, so a pair stored or read back in swapped
// order does not compare equal. pairFor(3) holds 4.0 and -6.0, pairFor(4) holds 5.0 and -7.0.
FloatValuePair pairFor(int n) {
    return FloatValuePair{FloatValue{0x1800001u, 1.0 + n}, FloatValue{0x1020001u, -3.0 - n}};
}

// Gives the complete text of the refusal, with the method's bare name inserted: "getShapeConstant"
// yields a message that starts with "BeamSpan::getShapeConstant() should not be called". The first
// operand has to be a std::string, because two char pointers cannot be joined with +.
std::string tapered(const char* operation) {
    return std::string("BeamSpan::") + operation +
           "() should not be called for a Tapered Section BeamSpan!";
}
// Expected from getShapeConstant() alone. For the same differing stations checksetShapeConstant()
// answers false and raises nothing.
const char* const kNotTheSame =
    "BeamSpan::getShapeConstant(): Shapes at Stations A and B are not the same!";

// Shared helpers for the tests below. Spans and shapes are created by type name through create(),
// while regions and bodies are made in the object model through modelObject(), because a span only
// refers to those two.
class BeamSpans : public PropertyComponent {
  protected:
    // The table tests call this once per case, so each case starts from a span of its own and
    // leaves nothing behind for the next one.
    SpanPtr span(const char16_t* name = u"Span") { return create<I>(u"Property::BeamSpan", name); }
    // Returned as the general shape interface, the type the ShapeA, ShapeB and ShapeConstant
    // methods work with, so a getter's result can be compared directly with the pointer that was
    // set.
    ShapePtr standardShape(const char16_t* name) {
        return create<QOB::IQOBBeamShapeInterface>(u"Property::BeamShapeStandard", name);
    }
    ShapePtr profileShape(const char16_t* name) {
        return create<QOB::IQOBBeamShapeInterface>(u"Property::BeamShapeProfile1D", name);
    }
    RegionPtr region(const char16_t* name) {
        return modelObject<QOB::IQOBApplicationRegionInterface>(Model::kApplicationRegionTypeName,
                                                                name);
    }
    BodyPtr body(const char16_t* name) {
        return modelObject<QOB::IQOBGeomBodyInterface>(Model::kGeomBodyTypeName, name);
    }
    // What the object model holds for the span: every attribute and the set-flag mask.
    static std::string storedOf(const SpanPtr& s) { return persistentOf(s)->describeAttributes(); }
};

// Runs the same helpers against a different component library, chosen by overriding the path. The
// test on this fixture depends on the call log to see which objects the component constructs.
class BeamSpansWithDoubles : public BeamSpans {
  protected:
    const char* componentPath() const override { return ORVANE_WITH_DOUBLES_COMPONENT; }
};

// ---- attributes ------------------------------------------------------------------------------

TEST_F(BeamSpans, EveryAttributeFollowsTheRulesOfItsFour) {
    const ShapePtr a = standardShape(u"A");
    const ShapePtr b = standardShape(u"B");
    const RegionPtr plate = region(u"Plate");
    const BodyPtr swept = body(u"Swept");
    const FloatValuePair zeroPair{};
    // One row for each attribute: its name, stored type, bit in the set-flag mask, the set, get,
    // checkset and clearset methods, a value to set and the value expected once cleared. Reference
    // rows give no cleared value. The rows stand in bit order, 0 to 16, and a new attribute needs
    // a row here as well as a new count below.
    const std::vector<FourCase<I>> fours = {
        four<I>("Description", AT::UString, 0, &I::setDescription, &I::getDescription,
                &I::checksetDescription, &I::clearsetDescription, icu::UnicodeString(u"Girder"),
                icu::UnicodeString()),
        referenceFour<I>("ShapeA", 1, &I::setShapeA, &I::getShapeA, &I::checksetShapeA,
                         &I::clearsetShapeA, a),
        referenceFour<I>("ShapeB", 2, &I::setShapeB, &I::getShapeB, &I::checksetShapeB,
                         &I::clearsetShapeB, b),
        // Cleared: two zero values (unit word 0, value 0.0).
        four<I>("ShapeOffsetA", AT::FloatValuePair, 3, &I::setShapeOffsetA, &I::getShapeOffsetA,
                &I::checksetShapeOffsetA, &I::clearsetShapeOffsetA, pairFor(3), zeroPair),
        four<I>("ShapeOffsetB", AT::FloatValuePair, 4, &I::setShapeOffsetB, &I::getShapeOffsetB,
                &I::checksetShapeOffsetB, &I::clearsetShapeOffsetB, pairFor(4), zeroPair),
        four<I>("ShapeOrientationA", AT::FloatValue, 5, &I::setShapeOrientationA,
                &I::getShapeOrientationA, &I::checksetShapeOrientationA,
                &I::clearsetShapeOrientationA, valueFor(5), FloatValue{}),
        four<I>("ShapeOrientationB", AT::FloatValue, 6, &I::setShapeOrientationB,
                &I::getShapeOrientationB, &I::checksetShapeOrientationB,
                &I::clearsetShapeOrientationB, valueFor(6), FloatValue{}),
        four<I>("Color", AT::Int32, 7, &I::setColor, &I::getColor, &I::checksetColor,
                &I::clearsetColor, int32_t{-77}, int32_t{0}),
        four<I>("ReverseSpan", AT::Bool, 8, &I::setReverseSpan, &I::getReverseSpan,
                &I::checksetReverseSpan, &I::clearsetReverseSpan, true, false),
        referenceFour<I>("TargetPlateApplicationRegion", 9, &I::setTargetPlateApplicationRegion,
                         &I::getTargetPlateApplicationRegion,
                         &I::checksetTargetPlateApplicationRegion,
                         &I::clearsetTargetPlateApplicationRegion, plate),
        four<I>("StiffenerShapeAngle", AT::FloatValue, 10, &I::setStiffenerShapeAngle,
                &I::getStiffenerShapeAngle, &I::checksetStiffenerShapeAngle,
                &I::clearsetStiffenerShapeAngle, valueFor(10), FloatValue{}),
        four<I>("ShapeBoundaryDistanceA", AT::FloatValue, 11, &I::setShapeBoundaryDistanceA,
                &I::getShapeBoundaryDistanceA, &I::checksetShapeBoundaryDistanceA,
                &I::clearsetShapeBoundaryDistanceA, valueFor(11), FloatValue{}),
        four<I>("ShapeBoundaryDistanceB", AT::FloatValue, 12, &I::setShapeBoundaryDistanceB,
                &I::getShapeBoundaryDistanceB, &I::checksetShapeBoundaryDistanceB,
                &I::clearsetShapeBoundaryDistanceB, valueFor(12), FloatValue{}),
        four<I>("SpanType", AT::Int32, 13, &I::setSpanType, &I::getSpanType, &I::checksetSpanType,
                &I::clearsetSpanType, int32_t{5}, int32_t{0}),
        four<I>("StiffenBottomSurface", AT::Bool, 14, &I::setStiffenBottomSurface,
                &I::getStiffenBottomSurface, &I::checksetStiffenBottomSurface,
                &I::clearsetStiffenBottomSurface, true, false),
        referenceFour<I>("SweptProfileGeomBody", 15, &I::setSweptProfileGeomBody,
                         &I::getSweptProfileGeomBody, &I::checksetSweptProfileGeomBody,
                         &I::clearsetSweptProfileGeomBody, swept),
        four<I>("TaperedSection", AT::Bool, 16, &I::setTaperedSection, &I::getTaperedSection,
                &I::checksetTaperedSection, &I::clearsetTaperedSection, true, false),
    };
    // Stops the test if a row was dropped or added without thought, since the loop over the table
    // could not notice a missing attribute by itself.
    ASSERT_EQ(fours.size(), 17u);
    const SpanPtr s = span();
    expectFours(s, fours);
    // The property ID is no attribute of the table: it keeps its value without raising a flag. The
    // final mask of zero also requires that the rows above have left their attributes cleared.
    s->setPropertyID(31);
    EXPECT_EQ(s->getPropertyID(), 31u);
    EXPECT_FALSE(s->hasDiscreteRegions());
    EXPECT_EQ(setFlagsOf(s), 0u);
}

// For the two shapes and the plate region, setting an empty pointer counts as setting the
// attribute. For the swept body it counts as clearing it, so callers cannot treat the four
// reference setters alike.
TEST_F(BeamSpans, AnEmptyReferenceSetsItsBitExceptTheSweptBodysWhichItClears) {
    const BodyPtr swept = body(u"Swept");
    // The steps run in order on one span, so each mask includes what earlier steps left: 0x8000,
    // 0, 0x2, 0x6, 0x206 and again 0x206. Reordering the rows would change the expected values.
    // The last step shows that clearing a body that is already unset disturbs no other bit.
    const struct {
        const char* name;
        std::function<void(I&)> change;
        uint64_t flags;
    } steps[] = {
        {"a body", [&](I& s) { s.setSweptProfileGeomBody(swept); }, bit(15)},
        {"then an empty body", [](I& s) { s.setSweptProfileGeomBody(BodyPtr()); }, 0},
        {"an empty ShapeA", [](I& s) { s.setShapeA(ShapePtr()); }, bit(1)},
        {"an empty ShapeB", [](I& s) { s.setShapeB(ShapePtr()); }, bit(1) | bit(2)},
        {"an empty plate region", [](I& s) { s.setTargetPlateApplicationRegion(RegionPtr()); },
         bit(1) | bit(2) | bit(9)},
        {"an empty body again", [](I& s) { s.setSweptProfileGeomBody(BodyPtr()); },
         bit(1) | bit(2) | bit(9)},
    };
    const SpanPtr s = span();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(*s);
        EXPECT_EQ(setFlagsOf(s), step.flags);
    }
    EXPECT_FALSE(s->getSweptProfileGeomBody());
    EXPECT_FALSE(s->getShapeA());
    EXPECT_FALSE(s->getTargetPlateApplicationRegion());
    // ShapeA and the swept body both read as empty here, yet one is set and the other is not. The
    // getter cannot tell these states apart; only checkset can.
    EXPECT_TRUE(s->checksetShapeA());
    EXPECT_FALSE(s->checksetSweptProfileGeomBody());
}

// ---- references --------------------------------------------------------------------------

TEST_F(BeamSpans, TheObjectModelDropsAndRestoresEachReferenceByItsBit) {
    const ShapePtr a = standardShape(u"A");
    const ShapePtr b = standardShape(u"B");
    const RegionPtr plate = region(u"Plate");
    const BodyPtr swept = body(u"Swept");
    const SpanPtr s = span();
    s->setShapeA(a);
    s->setShapeB(b);
    s->setTargetPlateApplicationRegion(plate);
    s->setSweptProfileGeomBody(swept);
    // Color is not a reference. It is set so that its bit 7 can show that dropping a reference
    // leaves the other attributes' flags alone.
    s->setColor(3);
    // The mask is 0x8286. Dropping ShapeA, for instance, must leave 0x8284.
    const uint64_t all = bit(1) | bit(2) | bit(7) | bit(9) | bit(15);
    ASSERT_EQ(setFlagsOf(s), all);
    const struct {
        const char* name;
        QOB::ObjectPtr referenced;
        // This member shares its name with the helper function. In the loop, bit(c.bit) still
        // calls the function, because the member is reached only through c.
        int bit;
        // Both checks read through the span's getters at the time they are called, so they see the
        // state after each drop or restore. Comparing pointers in holds requires the very same
        // object to come back, not merely some object.
        std::function<bool()> holds;
        std::function<bool()> empty;
    } cases[] = {
        {"ShapeA", QOB::ObjectPtr(a, Cast::Checked), 1, [&] { return s->getShapeA() == a; },
         [&] { return !s->getShapeA(); }},
        {"ShapeB", QOB::ObjectPtr(b, Cast::Checked), 2, [&] { return s->getShapeB() == b; },
         [&] { return !s->getShapeB(); }},
        {"TargetPlateApplicationRegion", QOB::ObjectPtr(plate, Cast::Checked), 9,
         [&] { return s->getTargetPlateApplicationRegion() == plate; },
         [&] { return !s->getTargetPlateApplicationRegion(); }},
        {"SweptProfileGeomBody", QOB::ObjectPtr(swept, Cast::Checked), 15,
         [&] { return s->getSweptProfileGeomBody() == swept; },
         [&] { return !s->getSweptProfileGeomBody(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Dropping the object must empty the getter and clear that one bit; restoring it must
        // bring back both. Each pass therefore ends with the full mask again, which the next case
        // takes as its starting point.
        Model::orphanObject(ZOVIService(c.referenced));
        EXPECT_TRUE(c.empty());
        EXPECT_EQ(setFlagsOf(s), all & ~bit(c.bit));
        Model::restoreObject(ZOVIService(c.referenced));
        EXPECT_TRUE(c.holds());
        EXPECT_EQ(setFlagsOf(s), all);
    }

    // Any other identifier: the user error naming the object after two spaces; nothing
    // changes.
    const std::string before = storedOf(s);
    // The plate really is referenced by this span, under identifier 9. The calls below are refused
    // all the same, so it is the identifier that decides and not the object passed.
    const PersistentObjectPtr named(persistentOf(plate));
    // These are bits of attributes that hold no reference: 3 is ShapeOffsetA, 0 is Description and
    // 16, the highest bit, is TaperedSection.
    for (const uint64_t identifier : {uint64_t{3}, uint64_t{0}, uint64_t{16}}) {
        SCOPED_TRACE(identifier);
        expectUserError([&] { s->updateReference(named, identifier, true); },
                        "BeamSpan does not have reference to  Plate");
        EXPECT_EQ(storedOf(s), before);
    }
    // A name that cannot be read: the object model's failure.
    Testing::failNextCall("getName", 2030000052);
    // The name is needed to build the error message, so when reading it fails, that failure's own
    // code and text reach the caller in place of the user error. The failure has to be armed just
    // before the call it is meant for.
    expectFailedResult([&] { s->updateReference(named, 3, false); }, 2030000052,
                       "injected failure of getName");
    EXPECT_EQ(storedOf(s), before);
}

// ---- one shape for a constant span ---------------------------------------------------------

TEST_F(BeamSpans, ShapeConstantKeepsOneShapeAtBothStationsOfAConstantSpan) {
    const ShapePtr s1 = standardShape(u"S1");
    const ShapePtr s2 = standardShape(u"S2");
    // What getShapeConstant() is expected to do: return s1, return an empty pointer without an
    // error, or raise one of two different user errors.
    enum class Get { Shape1, Empty, NotTheSame, Tapered };
    const struct {
        const char* name;
        std::function<void(I&)> prepare;
        bool checkset;  // (ignored when the span is tapered: checkset refuses then)
        Get get;
        // Expected from hasTaperedShapes(). It is true only where the section is tapered and the
        // two stations also differ: two shapes without the flag give false, and so does the flag
        // with the same shape at both stations.
        bool taperedShapes;
    } cases[] = {
        {"nothing set", [](I&) {}, false, Get::Empty, false},
        {"setShapeConstant", [&](I& s) { s.setShapeConstant(s1); }, true, Get::Shape1, false},
        {"setShapeConstant, then tapered",
         [&](I& s) {
             // The shape has to be set before the flag, because setShapeConstant() refuses once
             // the section is tapered.
             s.setShapeConstant(s1);
             s.setTaperedSection(true);
         },
         false, Get::Tapered, false},
        {"tapered false, then setShapeConstant",
         [&](I& s) {
             // An explicit false permits a constant shape, so it is the flag's value that matters
             // and not whether the attribute has been set.
             s.setTaperedSection(false);
             s.setShapeConstant(s1);
         },
         true, Get::Shape1, false},
        {"tapered cleared, then setShapeConstant",
         [&](I& s) {
             // Clearing the attribute takes its value back to false, after which
             // setShapeConstant() is accepted again.
             s.setTaperedSection(true);
             s.clearsetTaperedSection();
             s.setShapeConstant(s1);
         },
         true, Get::Shape1, false},
        {"only ShapeA", [&](I& s) { s.setShapeA(s1); }, false, Get::NotTheSame, false},
        {"two shapes",
         [&](I& s) {
             s.setShapeA(s1);
             s.setShapeB(s2);
         },
         false, Get::NotTheSame, false},
        {"two shapes, tapered",
         [&](I& s) {
             s.setShapeA(s1);
             s.setShapeB(s2);
             s.setTaperedSection(true);
         },
         false, Get::Tapered, true},
        {"an empty ShapeA and a shape, tapered",
         [&](I& s) {
             // An empty ShapeA against a real ShapeB counts as two different shapes, so this span
             // has tapered shapes just as one with s1 and s2 does.
             s.setShapeA(ShapePtr());
             s.setShapeB(s2);
             s.setTaperedSection(true);
         },
         false, Get::Tapered, true},
        {"an empty ShapeA and a shape",
         [&](I& s) {
             s.setShapeA(ShapePtr());
             s.setShapeB(s2);
         },
         false, Get::NotTheSame, false},
        {"two empty shapes, tapered",
         [&](I& s) {
             s.setShapeA(ShapePtr());
             s.setShapeB(ShapePtr());
             s.setTaperedSection(true);
         },
         false, Get::Tapered, false},
        {"two empty shapes",
         [&](I& s) {
             // Two empty shapes are equal, so the getter returns empty without an error, as it
             // does when nothing is set. The difference lies in checkset: true here because both
             // bits are set, false for an untouched span.
             s.setShapeA(ShapePtr());
             s.setShapeB(ShapePtr());
         },
         true, Get::Empty, false},
        {"setShapeConstant, then clearsetShapeConstant",
         [&](I& s) {
             s.setShapeConstant(s1);
             s.clearsetShapeConstant();
             // Checked inside the preparation because it applies to this case only: clearing the
             // constant shape clears both stations, not just A.
             EXPECT_FALSE(s.checksetShapeA());
             EXPECT_FALSE(s.checksetShapeB());
         },
         false, Get::Empty, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SpanPtr s = span();
        c.prepare(*s);
        EXPECT_EQ(s->hasTaperedShapes(), c.taperedShapes);
        // Taken after the preparation, so the comparison at the end of the loop covers just the
        // calls made in between, including those that raise an error.
        const std::string before = storedOf(s);
        switch (c.get) {
            case Get::Shape1:
                EXPECT_EQ(s->getShapeConstant(), s1);
                EXPECT_EQ(s->getShapeA(), s1);
                EXPECT_EQ(s->getShapeB(), s1);
                // The other bits are masked out because some of these cases also set or clear
                // TaperedSection.
                EXPECT_EQ(setFlagsOf(s) & (bit(1) | bit(2)), bit(1) | bit(2));
                break;
            case Get::Empty:
                EXPECT_FALSE(s->getShapeConstant());
                break;
            case Get::NotTheSame:
                expectUserError([&] { (void)s->getShapeConstant(); }, kNotTheSame);
                break;
            case Get::Tapered:
                // All four refuse and change nothing.
                expectUserError([&] { s->setShapeConstant(s2); }, tapered("setShapeConstant"));
                // The results are cast to void because only the error matters.
                expectUserError([&] { (void)s->getShapeConstant(); }, tapered("getShapeConstant"));
                expectUserError([&] { (void)s->checksetShapeConstant(); },
                                tapered("checksetShapeConstant"));
                expectUserError([&] { s->clearsetShapeConstant(); },
                                tapered("clearsetShapeConstant"));
                break;
        }
        if (c.get != Get::Tapered) {
            // For two different shapes this returns false where the getter raises an error, so a
            // caller can ask here first on a span that is not tapered.
            EXPECT_EQ(s->checksetShapeConstant(), c.checkset);
        }
        EXPECT_EQ(storedOf(s), before);
    }
}

// ---- the query -----------------------------------------------------------------------------

TEST_F(BeamSpans, AProfileShapeAtStationAGivesNoQueryAndOtherSpansGetOneWithTheFlagGiven) {
    const ShapePtr profile = profileShape(u"P");
    const ShapePtr standard = standardShape(u"S");
    const struct {
        const char* name;
        std::function<void(I&)> prepare;
        // Whether createQuery() should return an object. It turns on ShapeA alone: a profile there
        // gives none, a profile at ShapeB only does not matter, and setShapeConstant() counts
        // because it fills ShapeA too.
        bool query;
    } cases[] = {
        {"a profile ShapeA", [&](I& s) { s.setShapeA(profile); }, false},
        {"a profile by setShapeConstant", [&](I& s) { s.setShapeConstant(profile); }, false},
        {"a profile ShapeA, then cleared",
         [&](I& s) {
             // Set and then cleared, the profile no longer blocks the query, so the decision
             // follows the present ShapeA and not its history.
             s.setShapeA(profile);
             s.clearsetShapeA();
         },
         true},
        {"a profile ShapeB only", [&](I& s) { s.setShapeB(profile); }, true},
        {"a standard ShapeA", [&](I& s) { s.setShapeA(standard); }, true},
        {"an empty ShapeA", [](I& s) { s.setShapeA(ShapePtr()); }, true},
        {"no shape", [](I&) {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SpanPtr s = span();
        c.prepare(*s);
        if (!c.query) {
            // The refusal is an empty pointer and not an error, so callers have to test the result
            // before using it.
            EXPECT_FALSE(s->createQuery(true));
            continue;
        }
        // The beam-span query itself, a new one on every call, with the flag given.
        for (const bool flag : {true, false}) {
            SCOPED_TRACE(flag);
            // The cast shows that the object returned also offers the beam-span query interface.
            const auto query =
                interface_cast<QOB::IQOBBeamSpanPropertyQueryInterface>(s->createQuery(flag));
            ASSERT_TRUE(query);
            EXPECT_EQ(query->getServiceName(), "ZOV.QOB.Orvane:BeamSpanQuery");
            EXPECT_EQ(query->getQueryFlag(), flag);
            EXPECT_EQ(query->getQueryType(), 1);
            // The first query is still held while the second is created, so the two cannot share
            // an address by reuse and a difference proves they are separate objects.
            EXPECT_NE(implementationOf(query), implementationOf(s->createQuery(flag)));
        }
    }
}

TEST_F(BeamSpansWithDoubles, CreateQueryBuildsAQueryWithTheFlagGivenUnlessShapeAIsAProfile) {
    const ShapePtr profile = profileShape(u"P");
    const SpanPtr profiled = span(u"Profiled");
    profiled->setShapeA(profile);
    // Cleared after the shape and span have been set up, so the count below covers createQuery()
    // alone.
    Testing::clearCallLog();
    EXPECT_FALSE(profiled->createQuery(true));
    EXPECT_EQ(Testing::countCalls("construct"), 0u);  // no query (nor anything else) is built

    const SpanPtr s = span();
    for (const bool flag : {true, false}) {
        SCOPED_TRACE(flag);
        // Cleared on every pass, which makes the expected count of one apply to a single call.
        Testing::clearCallLog();
        const auto query = s->createQuery(flag);
        ASSERT_TRUE(query);
        const auto built = Testing::callsOf("construct");
        // An assertion and not an expectation, because built[0] is read next and would be out of
        // range for an empty log.
        ASSERT_EQ(built.size(), 1u);
        EXPECT_EQ(built[0].detail, "BeamSpanQuery");
        EXPECT_EQ(query->getServiceName(), "ZOV.QOB.Orvane:BeamSpanQuery");
        ASSERT_TRUE(interface_cast<QOB::IQOBBeamSpanPropertyQueryInterface>(query));
        EXPECT_EQ(query->getQueryFlag(), flag);
    }
}

// ---- the position along the span -----------------------------------------------------------

TEST_F(BeamSpans, ThePositionInterpolatesOffsetsAndOrientationBetweenTheStations) {
    constexpr double kPi = std::numbers::pi;
    // Station A in one set of unit words, station B in another.
    constexpr uint32_t kUnitA0 = 0x1020001u, kUnitA1 = 0x1030001u, kUnitAngleA = 0x102003Du;
    // Station B's offsets share one unit word while A's two differ, so the expected results show
    // which station supplied the units and whether the halves of the pair kept their places.
    constexpr uint32_t kUnitB = 0x1800001u, kUnitAngleB = 0x180003Eu;
    // With B's offsets of 3 and 6 on the next line, half way gives 1 + 0.5 * (3 - 1) = 2 and 2 +
    // 0.5 * (6 - 2) = 4. The values are taken as plain numbers: although the unit words differ,
    // nothing is converted and the result carries A's.
    const FloatValuePair offsetA{FloatValue{kUnitA0, 1.0}, FloatValue{kUnitA1, 2.0}};
    const FloatValuePair offsetB{FloatValue{kUnitB, 3.0}, FloatValue{kUnitB, 6.0}};
    // Half way from pi/6 to pi/3 is pi/4. That sum is subject to rounding, which is why the case
    // is not marked exact.
    const FloatValue orientationA{kUnitAngleA, kPi / 6};
    const FloatValue orientationB{kUnitAngleB, kPi / 3};
    // Common starting point for most cases, which then reverse the span or clear some of the
    // attributes.
    const auto bothStations = [&](I& s) {
        s.setShapeOffsetA(offsetA);
        s.setShapeOffsetB(offsetB);
        s.setShapeOrientationA(orientationA);
        s.setShapeOrientationB(orientationB);
    };
    const struct {
        const char* name;
        std::function<void(I&)> prepare;
        double t;
        FloatValuePair offsets;
        FloatValue orientation;
        bool exact;  // else the orientation to a few units in the last place
    } cases[] = {
        {"half way",
         bothStations,
         0.5,
         {FloatValue{kUnitA0, 2.0}, FloatValue{kUnitA1, 4.0}},
         FloatValue{kUnitAngleA, kPi / 4},
         false},
        {"at A", bothStations, 0.0, offsetA, orientationA, true},
        {"at B: B's values in A's units",
         bothStations,
         1.0,
         {FloatValue{kUnitA0, 3.0}, FloatValue{kUnitA1, 6.0}},
         FloatValue{kUnitAngleA, kPi / 3},
         true},
        {"reversed, at 0: B's values",
         [&](I& s) {
             // Reversing exchanges the ends for the values only. Location 0 now yields B's 3 and
             // 6, but still in the units of A.
             bothStations(s);
             s.setReverseSpan(true);
         },
         0.0,
         {FloatValue{kUnitA0, 3.0}, FloatValue{kUnitA1, 6.0}},
         FloatValue{kUnitAngleA, kPi / 3},
         true},
        {"reversed, at 1: A's values",
         [&](I& s) {
             bothStations(s);
             s.setReverseSpan(true);
         },
         1.0, offsetA, orientationA, true},
        {"only B set: B's units",
         [&](I& s) {
             // With A unset its values count as zero and B supplies the units: 0 + 0.5 * 3 = 1.5
             // and 0 + 0.5 * 6 = 3. Halving a double is exact, so pi/3 halves to precisely pi/6
             // and this case can be compared exactly.
             bothStations(s);
             s.clearsetShapeOffsetA();
             s.clearsetShapeOrientationA();
         },
         0.5,
         {FloatValue{kUnitB, 1.5}, FloatValue{kUnitB, 3.0}},
         FloatValue{kUnitAngleB, kPi / 6},
         true},
        {"none set",
         [&](I& s) {
             // Once both stations are cleared the result equals that of a span never touched:
             // zeros with fixed unit words, one for the offsets and another for the orientation.
             // These are not the unit word 0 that the getters give for a cleared attribute.
             bothStations(s);
             s.clearsetShapeOffsetA();
             s.clearsetShapeOffsetB();
             s.clearsetShapeOrientationA();
             s.clearsetShapeOrientationB();
         },
         0.25,
         {FloatValue{0x01800001u, 0.0}, FloatValue{0x01800001u, 0.0}},
         FloatValue{0x0180003Du, 0.0},
         true},
        {"nothing ever set",
         [](I&) {},
         1.0,
         {FloatValue{0x01800001u, 0.0}, FloatValue{0x01800001u, 0.0}},
         FloatValue{0x0180003Du, 0.0},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SpanPtr s = span();
        c.prepare(*s);
        const std::string before = storedOf(s);
        // Both outputs start with a unit and a value that no case expects, so an output the call
        // failed to write would show up.
        FloatValuePair offsets{FloatValue{9u, -9.0}, FloatValue{9u, -9.0}};
        FloatValue orientation{9u, -9.0};
        s->getInterpolatedShapePosition(c.t, offsets, orientation);
        EXPECT_EQ(offsets, c.offsets);
        // The unit is compared apart from the value because only the value may need a tolerance;
        // EXPECT_DOUBLE_EQ accepts a difference of up to four units in the last place.
        EXPECT_EQ(orientation.unit, c.orientation.unit);
        if (c.exact) {
            EXPECT_EQ(orientation.value, c.orientation.value);
        } else {
            EXPECT_DOUBLE_EQ(orientation.value, c.orientation.value);
        }
        // Reading a position must not store anything, not even the default units handed out for
        // attributes that are unset.
        EXPECT_EQ(storedOf(s), before);
    }

    // A location that is not a number from 0 to 1 is refused; the outputs stay as they were.
    const SpanPtr s = span();
    // Both stations are filled in, so the location is the only thing left to refuse.
    bothStations(*s);
    // NaN needs its own entry because each ordered comparison with it is false: a test for t < 0
    // or t > 1 would let it through, so the range check has to be one that NaN fails.
    for (const double t : {1.5, -0.1, std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(t);
        const FloatValuePair held{FloatValue{9u, -9.0}, FloatValue{9u, -9.0}};
        FloatValuePair offsets = held;
        FloatValue orientation{9u, -9.0};
        expectUserError([&] { s->getInterpolatedShapePosition(t, offsets, orientation); },
                        "BeamSpan::getInterpolatedShapePosition(): input normalized location must "
                        "be between 0 and 1!");
        EXPECT_EQ(offsets, held);
        EXPECT_EQ(orientation, (FloatValue{9u, -9.0}));
    }
}

}  // namespace

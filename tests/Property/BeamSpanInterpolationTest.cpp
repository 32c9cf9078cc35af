// A tapered beam span's interpolation of the shapes at its two stations, as a client asks
// for it: the dimensions of two standard shapes with the centres that station B's shape
// computes for them (in the test build whose standard-shape routines are counted,
// countingengine/), and the entered values of two numerical shapes.
//
// Interpolated values are checked exactly where the stations' numbers make them exact
// ((B − A)·t + A with small integers and t in {0, 0.25, 0.5, 1}); the centres of an
// interpolated "L" against those of a separate shape of the same dimensions, which the same
// engine computes from the same numbers (1e-12 relative), and the geometric centre also
// against the exact centroid of its outline (1e-6 of the depth, the module's single
// precision).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "../support/PolygonMoments.h"
#include "BeamShapeStandardTestSupport.h"
#include "PropertyFixture.h"
#include "ZOV/QOB/IQOBBeamShapeNumericalInterface.h"
#include "ZOV/QOB/IQOBBeamShapeNumericalManagerInterface.h"
#include "ZOV/QOB/IQOBBeamSpanInterface.h"

namespace {

using namespace OrvaneClient;
using I = QOB::IQOBBeamSpanInterface;
using SpanPtr = ZOVSmartPointer<I>;
using ShapePtr = ZOVSmartPointer<QOB::IQOBBeamShapeInterface>;
using NumericalPtr = ZOVSmartPointer<QOB::IQOBBeamShapeNumericalInterface>;
using Pair = std::array<double, 2>;
using Numbers = ZOV::DynamicArray::ArrayPtr1<double>;
using Pairs = ZOV::DynamicArray::ArrayPtr1<Pair>;
using Util::Units::FloatValDynamicArray;
using Util::Units::FloatValue;
using Util::Units::FloatValuePair;
namespace Testing = ZOV::QOB::Testing;

// NaN compares false with both 0 and 1, so a range check written as "t < 0 or t > 1" would let it
// pass. The cases that use it require the same refusal as for -0.1 or 1.5.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// An output array the operation may grow (it has a destroy function), holding `values`.
template <class T>
ZOV::DynamicArray::ArrayPtr1<T> growable(const std::vector<T>& values) {
    return ZOV::DynamicArray::ArrayPtr1<T>::fromValues(values, 0,
                                                       &ZOV::DynamicArray::destroyTrivially);
}
// What an output holds before the call, so that one left alone can be told.
const std::vector<double> kUntouched = {-7.0};
// An output that was written can have one entry too, for a single location, so the value has to
// tell and not just the size. The pairs the numerical tests expect hold whole numbers v and -2v
// with v positive, and -7 is neither.
const std::vector<Pair> kUntouchedPairs = {{-7.0, -7.0}};

// Puts the operation's name in front of the words, so a case lists just what differs:
// "getInterpolatedShapeStandard" and "beam shapes ..." become
// "BeamSpan::getInterpolatedShapeStandard(), Error: beam shapes ...".
template <class F>
void expectSpanError(F&& call, const char* operation, const std::string& what) {
    expectUserError(std::forward<F>(call),
                    std::string("BeamSpan::") + operation + "(), Error: " + what);
}

// Changes the span it is given and returns the same pointer, so that a create call can be wrapped
// in it. Without the taper flag both interpolation operations refuse the span as a constant one,
// even when it has two shapes. The shapes are passed on unchecked, so the refusal cases can hand
// in an empty pointer or a shape of the wrong kind.
SpanPtr taperedOf(const SpanPtr& span, const ShapePtr& a, const ShapePtr& b) {
    span->setShapeA(a);
    span->setShapeB(b);
    span->setTaperedSection(true);
    return span;
}

// ---- standard shapes -----------------------------------------------------------------------

// The outputs of getInterpolatedShapeStandard, holding "untouched" values before a call.
struct StandardOutputs {
    // No shape number is negative (they run from 0 to 21), so -7 after a refusal means that the
    // operation stopped before it wrote the type.
    int32_t shapeType = -7;
    // Differs from the counts these tests expect, 2 for a bar and 4 for an angle.
    uint64_t dimensionCount = 99;
    Numbers dimensions = growable(kUntouched);
    Pairs geometric = growable(kUntouchedPairs);
    Pairs shear = growable(kUntouchedPairs);
};

// The outputs are the caller's, so what was written before an exception can still be read from
// `out` afterwards. The locations get an array of their own here, so a test where input and output
// are the same array has to call the operation directly.
void interpolateStandard(I& span, const std::vector<double>& locations, bool wantOffsets,
                         StandardOutputs& out) {
    span.getInterpolatedShapeStandard(growable(locations), wantOffsets, out.shapeType,
                                      out.dimensionCount, out.dimensions, out.geometric, out.shear);
}

// Unit words of station B's dimensions, other than the lengths station A's are given in.
constexpr uint32_t kUnitB = 0x1020001u;

// Station A is given in plain lengths and station B in another unit word. The interpolation works
// on the bare numbers (10 at A and 20 at B give 15 halfway), while B must come out of a call with
// its own unit word. If both stations used the same word, a B left with the word of an
// interpolated row would go unnoticed.
class StandardSpans : public StandardShapes {
  protected:
    // The call log and the injected failures used below belong to this build of the component, so
    // the fixture has to load it in place of the default one.
    const char* componentPath() const override { return ORVANE_COUNTING_ENGINE_COMPONENT; }

    SpanPtr spanOf(const StandardShapePtr& a, const StandardShapePtr& b) {
        return taperedOf(create<I>(u"Property::BeamSpan", u"Span"), ShapePtr(a, Cast::Checked),
                         ShapePtr(b, Cast::Checked));
    }
    // A shape whose dimensions are in B's unit words.
    StandardShapePtr stationB(int32_t type, const std::vector<double>& dims) {
        StandardShapePtr shape = newShape(u"B");
        shape->setShapeType(type);
        shape->setShapeDimensions(dimensionsInB(dims));
        return shape;
    }
    // Serves both to set B's dimensions and to build the array they are later compared with, so
    // the unit word takes part in the comparison. The same numbers from dimensionsOf would carry a
    // different word and not match.
    static FloatValDynamicArray dimensionsInB(const std::vector<double>& dims) {
        std::vector<FloatValue> values;
        for (double d : dims) values.push_back(FloatValue{kUnitB, d});
        return FloatValDynamicArray::fromValues(values);
    }
    // Adds up both engine routines, so that zero means neither of them ran. Tests that make
    // section requests of their own clear the log first or read the count before those requests.
    static std::size_t engineCalls() {
        return Testing::countCalls("areageomprop_f2c") +
               Testing::countCalls("areageomprop_dbox_f2c");
    }
    // ShapeB holds the dimensions it was given, unit words included, with bit 3 set.
    static void expectHeldAsGiven(const StandardShapePtr& b, const std::vector<double>& dims) {
        EXPECT_EQ(b->getShapeDimensions().values(), dimensionsInB(dims).values());
        EXPECT_TRUE(b->checksetShapeDimensions());
    }
};

TEST_F(StandardSpans, AnAngleIsInterpolatedRowByRowAndStationBComputesEachRowsCentres) {
    // The stations differ in d1 alone, so the row at 0.5 is (20 - 10) * 0.5 + 10 = 15 followed by
    // 20, 2, 2. The rows at 0 and 1 are A's and B's own dimensions.
    const StandardShapePtr a = shapeOf(Shape::kL, {10, 20, 2, 2}, u"A");
    const StandardShapePtr b = stationB(Shape::kL, {20, 20, 2, 2});
    const SpanPtr span = spanOf(a, b);
    const std::vector<std::array<double, 4>> rows = {
        {10, 20, 2, 2}, {15, 20, 2, 2}, {20, 20, 2, 2}};

    // From here to the reading of the log the interpolation is the one thing that computes. The
    // requests on the separate shape further down would add records, so the log is read before
    // them.
    Testing::clearCallLog();
    StandardOutputs out;
    interpolateStandard(*span, {0.0, 0.5, 1.0}, true, out);
    EXPECT_EQ(out.shapeType, Shape::kL);
    EXPECT_EQ(out.dimensionCount, 4u);
    // Rows follow one another in location order: dimension j of location i is at i * 4 + j, so
    // three locations give twelve values.
    EXPECT_EQ(out.dimensions.values(),
              (std::vector<double>{10, 20, 2, 2, 15, 20, 2, 2, 20, 20, 2, 2}));
    // One computation per location, of that location's row.
    const std::vector<Testing::CallRecord> calls = Testing::callsOf("areageomprop_f2c");
    // Has to stop the test on a mismatch, because the loop below indexes the records by row.
    ASSERT_EQ(calls.size(), rows.size());
    // The sum over both routines equals the count of the first one, so the second routine was not
    // called at all.
    EXPECT_EQ(engineCalls(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Comparing record i with row i also fixes the order: locations are computed in the order
        // they were given, with the interpolated numbers and not those of station B.
        EXPECT_EQ(calls[i].detail,
                  angleEngineInputs(rows[i][0], rows[i][1], rows[i][2], rows[i][3]))
            << "location " << i;
    }
    // Both shapes keep what they held.
    expectHeldAsGiven(b, {20, 20, 2, 2});
    EXPECT_EQ(numbersOf(a->getShapeDimensions()), (std::vector<double>{10, 20, 2, 2}));
    ASSERT_EQ(out.geometric.size(), rows.size());
    ASSERT_EQ(out.shear.size(), rows.size());

    // The centres of each row: those of a separate angle of the row's dimensions, and the
    // geometric centre that of the outline's centroid from the mid point (d1/2, d2/2).
    const StandardShapePtr separate = shapeOf(Shape::kL, {1, 1, 0.1, 0.1}, u"Separate");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const auto [d1, d2, d3, d4] = rows[i];
        // The dimensions travel with the request, so the ones the separate shape was made with (1,
        // 1, 0.1, 0.1) play no part in the result.
        const SectionProperties p = requestWith(*separate, dimensionsOf({d1, d2, d3, d4}));
        for (std::size_t k = 0; k < 2; ++k) {
            // The tolerance is relative to the expected value, so an expected centre of exactly
            // zero would demand an exact zero.
            EXPECT_NEAR(out.geometric[i][k], p.geometricCenterLoc[k].value,
                        1e-12 * std::fabs(p.geometricCenterLoc[k].value));
            EXPECT_NEAR(out.shear[i][k], p.shearCenterLoc[k].value,
                        1e-12 * std::fabs(p.shearCenterLoc[k].value));
        }
        // The corners run counterclockwise from the outer corner: d3 is the thickness of the leg
        // along d1, d4 that of the leg along d2. For 10, 20, 2, 2 the legs have areas 20 and 36,
        // so the centroid is at u = (20 * 5 + 36 * 1) / 56 = 2.43, which is -2.57 from the mid
        // point at 5.
        const std::vector<Pair> outline = {{0, 0}, {d1, 0}, {d1, d3}, {d4, d3}, {d4, d2}, {0, d2}};
        const auto centroid = OrvaneTesting::centroidal(OrvaneTesting::loopIntegrals(outline));
        // An absolute bound, 2e-5 for the depth of 20. It is wider than the one above because the
        // outline's centroid does not come from the engine and so does not share its rounding.
        EXPECT_NEAR(out.geometric[i][0], centroid.uc - d1 / 2, 1e-6 * d2);
        EXPECT_NEAR(out.geometric[i][1], centroid.vc - d2 / 2, 1e-6 * d2);
    }

    // ShapeB's next request computes its own dimensions again.
    Testing::clearCallLog();
    // The last row had the same numbers as B's own dimensions, yet one computation is still
    // expected: a section computed for a row must not be served as B's cached section.
    const SectionProperties own = requestOf(*b);
    EXPECT_EQ(engineCalls(), 1u);
    // Comes after the count is checked, because this request on the separate shape may call the
    // engine too.
    EXPECT_EQ(own.area, requestWith(*separate, dimensionsOf({20, 20, 2, 2})).area);
}

TEST_F(StandardSpans, AReversedSpanStartsAtStationB) {
    const SpanPtr span =
        spanOf(shapeOf(Shape::kL, {10, 20, 2, 2}, u"A"), stationB(Shape::kL, {20, 20, 2, 2}));
    // Locations are now measured from B, so 0 gives B's 20 and 1 gives A's 10. The row at 0.5 is
    // 15 in both directions; the outer rows are the ones that show the reversal.
    span->setReverseSpan(true);
    StandardOutputs out;
    interpolateStandard(*span, {0.0, 0.5, 1.0}, false, out);
    EXPECT_EQ(out.dimensions.values(),
              (std::vector<double>{20, 20, 2, 2, 15, 20, 2, 2, 10, 20, 2, 2}));
    // Offsets not wanted: their outputs are left alone, and nothing is computed.
    EXPECT_EQ(out.geometric.values(), kUntouchedPairs);
    EXPECT_EQ(out.shear.values(), kUntouchedPairs);
    // The log is not cleared in this test, so zero also says that setting types and dimensions and
    // assembling the span compute nothing.
    EXPECT_EQ(engineCalls(), 0u);
}

TEST_F(StandardSpans, TypesWithCentredSectionsGiveZeroOffsetsWithoutTouchingStationB) {
    const StandardShapePtr b = stationB(Shape::kBAR, {4, 9});
    const SpanPtr span = spanOf(shapeOf(Shape::kBAR, {2, 5}, u"A"), b);
    (void)requestOf(*b);  // ShapeB's cache now holds its own section
    // Cleared after B's cache was filled, so that the zero at the end covers exactly the
    // interpolation and the second request.
    Testing::clearCallLog();
    StandardOutputs out;
    interpolateStandard(*span, {0.0, 0.25, 1.0}, true, out);
    EXPECT_EQ(out.shapeType, Shape::kBAR);
    // At 0.25 the row is (4 - 2) * 0.25 + 2 = 2.5 and (9 - 5) * 0.25 + 5 = 6.
    EXPECT_EQ(out.dimensions.values(), (std::vector<double>{2, 5, 2.5, 6, 4, 9}));
    // The outputs are resized and filled with one zero pair per location. That differs from
    // offsets that were not wanted, where the single untouched pair stays.
    EXPECT_EQ(out.geometric.values(), (std::vector<Pair>{{0, 0}, {0, 0}, {0, 0}}));
    EXPECT_EQ(out.shear.values(), (std::vector<Pair>{{0, 0}, {0, 0}, {0, 0}}));
    // No computation, and ShapeB was not given other dimensions: its cache still serves.
    (void)requestOf(*b);
    // Setting dimensions on B, even its own again, would be expected to drop the cache and make
    // the second request compute.
    EXPECT_EQ(engineCalls(), 0u);
    expectHeldAsGiven(b, {4, 9});
}

TEST_F(StandardSpans, AnEmptyListOrALocationListThatIsAlsoTheOutputIsInterpolatedAsGiven) {
    const SpanPtr span = spanOf(shapeOf(Shape::kBAR, {2, 5}, u"A"), stationB(Shape::kBAR, {4, 9}));
    StandardOutputs out;
    // Type and number of dimensions depend on the stations alone and are still written. The arrays
    // shrink from their one untouched entry to none, so an empty list is not an error.
    interpolateStandard(*span, {}, true, out);
    EXPECT_EQ(out.shapeType, Shape::kBAR);
    EXPECT_EQ(out.dimensionCount, 2u);
    EXPECT_EQ(out.dimensions.size(), 0u);
    EXPECT_EQ(out.geometric.size(), 0u);
    EXPECT_EQ(out.shear.size(), 0u);

    // The locations are read before the dimensions output (the same array) is resized.
    Numbers locationsAndDimensions = growable<double>({0.0, 0.25, 1.0});
    // Three locations go in and six dimensions come out of the same array, so it has to grow
    // during the call, and writing the first row would overwrite locations not read yet.
    span->getInterpolatedShapeStandard(locationsAndDimensions, false, out.shapeType,
                                       out.dimensionCount, locationsAndDimensions, out.geometric,
                                       out.shear);
    EXPECT_EQ(locationsAndDimensions.values(), (std::vector<double>{2, 5, 2.5, 6, 4, 9}));
}

TEST_F(StandardSpans, ALocationOutOfRangeStopsAfterTheRowsBeforeIt) {
    const StandardShapePtr b = stationB(Shape::kL, {20, 20, 2, 2});
    const SpanPtr span = spanOf(shapeOf(Shape::kL, {10, 20, 2, 2}, u"A"), b);
    Testing::clearCallLog();
    StandardOutputs out;
    // Locations are checked one at a time as their rows are reached, not all beforehand: 0.5 is
    // finished when 2.0 is refused.
    expectSpanError(
        [&] {
            interpolateStandard(*span, {0.5, 2.0}, true, out);
        },
        "getInterpolatedShapeStandard",
        "input normalized location must be between 0 and 1 inclusive!");
    // The outputs get their full size before the first row, 2 locations * 4 dimensions = 8. Just
    // the first four values are compared, because the row of the refused location has no promised
    // content.
    ASSERT_EQ(out.dimensions.size(), 8u);
    EXPECT_EQ(std::vector<double>(out.dimensions.data(), out.dimensions.data() + 4),
              (std::vector<double>{15, 20, 2, 2}));
    ASSERT_EQ(out.geometric.size(), 2u);
    const SectionProperties row0 = requestWith(*b, dimensionsOf({15, 20, 2, 2}));
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_NEAR(out.geometric[0][k], row0.geometricCenterLoc[k].value,
                    1e-12 * std::fabs(row0.geometricCenterLoc[k].value));
        EXPECT_NEAR(out.shear[0][k], row0.shearCenterLoc[k].value,
                    1e-12 * std::fabs(row0.shearCenterLoc[k].value));
    }
    // Takes the first record because the request for row0 above may have added another one. The
    // interpolation ran first after the log was cleared.
    EXPECT_EQ(Testing::callsOf("areageomprop_f2c").front().detail, angleEngineInputs(15, 20, 2, 2));
    // Computing the first row lent B the dimensions 15, 20, 2, 2, so the refusal must also put B's
    // own back.
    expectHeldAsGiven(b, {20, 20, 2, 2});
}

TEST_F(StandardSpans, AFailedComputationReachesTheCallerWithStationBsDimensionsBack) {
    const StandardShapePtr b = stationB(Shape::kL, {20, 20, 2, 2});
    const SpanPtr span = spanOf(shapeOf(Shape::kL, {10, 20, 2, 2}, u"A"), b);
    // Requested before the failure is armed, since this computation would otherwise use it up. It
    // goes through B's own unit words so that it can be compared with B's plain request at the
    // end.
    const SectionProperties own = requestWith(*b, dimensionsInB({20, 20, 2, 2}));
    const std::string stored = persistentOf(span)->describeAttributes();
    // The first unit conversion of the first location's computation fails.
    Testing::failNextCall("convertValue", 2030000071);
    StandardOutputs out;
    // The failure has to arrive with its own code and text, not turned into one of the span's
    // "Error:" messages.
    expectFailedResult(
        [&] {
            interpolateStandard(*span, {0.5, 1.0}, true, out);
        },
        2030000071, "injected failure of convertValue");
    expectHeldAsGiven(b, {20, 20, 2, 2});
    expectSameProperties(requestOf(*b), own);  // its own section, not the row's
    // The span's stored attributes must read the same as before, although the call was cut short
    // while B held a row's dimensions.
    EXPECT_EQ(persistentOf(span)->describeAttributes(), stored);
}

// The output type shows how far a call got. It is written once both types are known and equal, and
// before the dimensions are looked at: an L against a T leaves -7, while an L without dimensions
// at B already gives Shape::kL.
TEST_F(StandardSpans, EachCheckRefusesWithItsMessage) {
    const auto numerical = [&](const char16_t* name) {
        return ShapePtr(
            manager<QOB::IQOBBeamShapeNumericalManagerInterface>(u"Property::BeamShapeNumerical")
                ->create(icu::UnicodeString(name), root()),
            Cast::Checked);
    };
    // A negative type or an empty list means "never set", which the operation must tell apart from
    // a wrong value.
    const auto standard = [&](const char16_t* name, int32_t type,
                              const std::vector<double>& dims) -> ShapePtr {
        StandardShapePtr shape = newShape(name);
        if (type >= 0) shape->setShapeType(type);
        if (!dims.empty()) shape->setShapeDimensions(dimensionsInB(dims));
        return ShapePtr(shape, Cast::Checked);
    };
    const ShapePtr angle = standard(u"L", Shape::kL, {10, 20, 2, 2});
    const struct {
        const char* name;
        std::function<void(const SpanPtr&)> prepare;
        std::vector<double> locations;
        std::string message;
        int32_t shapeType;  // the output after the refusal
    } cases[] = {
        {"a constant span with two shapes",
         [&](const SpanPtr& s) {
             // The taper flag is left alone here, and that by itself makes the span a constant
             // one, whatever shapes it has.
             s->setShapeA(angle);
             s->setShapeB(angle);
         },
         {0.5},
         "method should not be called for a Constant Section BeamSpan!",
         -7},
        {"no ShapeB",
         [&](const SpanPtr& s) {
             // ShapeB is never assigned here. The case further down that assigns an empty pointer
             // passes this check and is refused as "not standard shapes" instead.
             s->setTaperedSection(true);
             s->setShapeA(angle);
         },
         {0.5},
         "beam shapes have not been assigned at both ends of span!",
         -7},
        {"a numerical ShapeB",
         [&](const SpanPtr& s) { taperedOf(s, angle, numerical(u"N")); },
         {0.5},
         "beam shapes are not standard shapes at both ends of span!",
         -7},
        {"an empty ShapeB",
         [&](const SpanPtr& s) { taperedOf(s, angle, ShapePtr()); },
         {0.5},
         "beam shapes are not standard shapes at both ends of span!",
         -7},
        {"no shape type at B",
         [&](const SpanPtr& s) {
             // B has its dimensions but no type, so the refusal can come from the type alone.
             taperedOf(s, angle, standard(u"B", -1, {20, 20, 2, 2}));
         },
         {0.5},
         "standard shape types have not been set at both ends of span!",
         -7},
        {"two shape types",
         [&](const SpanPtr& s) {
             taperedOf(s, angle, standard(u"B", Shape::kT, {20, 20, 2, 2}));
         },
         {0.5},
         "beam shapes do not have same standard shape type at both ends of span!",
         -7},
        {"no dimensions at B",
         [&](const SpanPtr& s) { taperedOf(s, angle, standard(u"B", Shape::kL, {})); },
         {0.5},
         "standard shape dimensions have not been set at both ends of span!",
         Shape::kL},
        {"two numbers of dimensions",
         [&](const SpanPtr& s) {
             // Three dimensions against the angle's four, with equal types, so that the comparison
             // of the counts is what refuses.
             taperedOf(s, angle, standard(u"B", Shape::kL, {20, 20, 2}));
         },
         {0.5},
         "beam shapes do not have same number of shape dimensions at both ends of span!",
         Shape::kL},
        {"a location below 0",
         [&](const SpanPtr& s) { taperedOf(s, angle, angle); },
         {-0.1},
         "input normalized location must be between 0 and 1 inclusive!",
         Shape::kL},
        {"a location that is not a number",
         [&](const SpanPtr& s) { taperedOf(s, angle, angle); },
         {kNaN},
         "input normalized location must be between 0 and 1 inclusive!",
         Shape::kL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SpanPtr s = create<I>(u"Property::BeamSpan", u"Checked");
        c.prepare(s);
        // Taken after the case has set up its span and before the call, so the comparison below
        // covers the call alone.
        const std::string stored = persistentOf(s)->describeAttributes();
        Testing::clearCallLog();
        StandardOutputs out;
        // Offsets are asked for in every case, so the count of zero below shows that a refused
        // first location is found before anything is computed for it.
        expectSpanError([&] { interpolateStandard(*s, c.locations, true, out); },
                        "getInterpolatedShapeStandard", c.message);
        EXPECT_EQ(out.shapeType, c.shapeType);
        EXPECT_EQ(engineCalls(), 0u);
        EXPECT_EQ(persistentOf(s)->describeAttributes(), stored);
    }
    // Several cases use this angle, some at both stations, so its dimensions are checked once
    // after all of them have run.
    EXPECT_EQ(numbersOf(ZOVSmartPointer<QOB::IQOBBeamShapeStandardInterface>(angle, Cast::Checked)
                            ->getShapeDimensions()),
              (std::vector<double>{10, 20, 2, 2}));
}

// ---- numerical shapes ----------------------------------------------------------------------

// The outputs of getInterpolatedShapeNumerical in interface order, "untouched" before a call.
struct NumericalOutputs {
    // Outside the element types 0 to 3, for the same reason as the shape type above.
    int32_t elementType = -7;
    Numbers area = growable(kUntouched), moment1 = growable(kUntouched),
            moment2 = growable(kUntouched), product = growable(kUntouched),
            torsion = growable(kUntouched);
    Pairs recovery1 = growable(kUntouchedPairs), recovery2 = growable(kUntouchedPairs),
          recovery3 = growable(kUntouchedPairs), recovery4 = growable(kUntouchedPairs);
    Numbers factor1 = growable(kUntouched), factor2 = growable(kUntouched);
    Pairs shearCentre = growable(kUntouchedPairs);
    Numbers coefficient = growable(kUntouched);
};

// Nearly all of these outputs share two array types, so the compiler would accept two of them
// swapped. The distinct value of each property in the tests below is what would reveal it.
void interpolateNumerical(I& span, const std::vector<double>& locations, NumericalOutputs& o) {
    span.getInterpolatedShapeNumerical(growable(locations), o.elementType, o.area, o.moment1,
                                       o.moment2, o.product, o.torsion, o.recovery1, o.recovery2,
                                       o.recovery3, o.recovery4, o.factor1, o.factor2,
                                       o.shearCentre, o.coefficient);
}

using Numerical = QOB::IQOBBeamShapeNumericalInterface;

// One property of a numerical shape: how a shape is given the value built from v, the
// entries of its output (a pair flattened), the element types that take it and the words of
// its message when it is set at one station only.
struct NumericalProperty {
    const char* name;
    // The setters take different argument types, so each entry wraps its own and tests can drive
    // all properties with one number.
    std::function<void(Numerical&, double)> set;
    std::function<std::vector<double>(const NumericalOutputs&)> entries;
    // A pair gives two entries per location in the flattened output, v and -2v, where other
    // properties give one.
    bool pair;
    std::vector<int32_t> takenBy;  // among 0 to 3
    // These words are matched against the operation's message and can differ from the property's
    // name: ShearStiffnessFactorInPlane1 is reported as "shear stiffness in plane 1".
    const char* message;
};

// Also used for areas, moments and the other values with units. The outputs are bare numbers, so
// the unit word does not enter any comparison here.
FloatValue lengthOf(double v) {
    return FloatValue{0x1800001u, v};
}
// The second component differs from the first in sign and size, so swapped components show: 3
// gives (3, -6). Interpolation is linear, so a pair between the stations keeps this form.
FloatValuePair pairOf(double v) {
    return FloatValuePair{lengthOf(v), lengthOf(-2 * v)};
}
// Keeps location order with both components together: (1, -2), (2, -4) becomes 1, -2, 2, -4.
std::vector<double> flat(const Pairs& pairs) {
    std::vector<double> out;
    for (const Pair& p : pairs.values()) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The table is built on the first call and lives until the program ends, so references to its
// entries stay valid. Types 0 and 1 take most properties, type 2 takes area, torsion and the
// stress coefficient, and type 3 area and torsion. A property's index sets its test value, so
// reordering entries changes the numbers but not the checks.
const std::vector<NumericalProperty>& numericalProperties() {
    using N = Numerical;
    static const std::vector<NumericalProperty> properties = {
        {"AreaOfCrossSection",
         [](N& s, double v) { s.setAreaOfCrossSection(lengthOf(v)); },
         [](const NumericalOutputs& o) { return o.area.values(); },
         false,
         {0, 1, 2, 3},
         "area"},
        {"AreaMomentOfInertiaInPlane1",
         [](N& s, double v) { s.setAreaMomentOfInertiaInPlane1(lengthOf(v)); },
         [](const NumericalOutputs& o) { return o.moment1.values(); },
         false,
         {0, 1},
         "area moment of inertia for bending in plane 1"},
        {"AreaMomentOfInertiaInPlane2",
         [](N& s, double v) { s.setAreaMomentOfInertiaInPlane2(lengthOf(v)); },
         [](const NumericalOutputs& o) { return o.moment2.values(); },
         false,
         {0, 1},
         "area moment of inertia for bending in plane 2"},
        {"AreaProductOfInertia",
         [](N& s, double v) { s.setAreaProductOfInertia(lengthOf(v)); },
         [](const NumericalOutputs& o) { return o.product.values(); },
         false,
         {0, 1},
         "area product of inertia"},
        {"TorsionalStiffness",
         [](N& s, double v) { s.setTorsionalStiffness(lengthOf(v)); },
         [](const NumericalOutputs& o) { return o.torsion.values(); },
         false,
         {0, 1, 2, 3},
         "torsional stiffness"},
        {"StressRecoveryLocation1",
         [](N& s, double v) { s.setStressRecoveryLocation1(pairOf(v)); },
         [](const NumericalOutputs& o) { return flat(o.recovery1); },
         true,
         {0, 1},
         "stress recovery location 1"},
        {"StressRecoveryLocation2",
         [](N& s, double v) { s.setStressRecoveryLocation2(pairOf(v)); },
         [](const NumericalOutputs& o) { return flat(o.recovery2); },
         true,
         {0, 1},
         "stress recovery location 2"},
        {"StressRecoveryLocation3",
         [](N& s, double v) { s.setStressRecoveryLocation3(pairOf(v)); },
         [](const NumericalOutputs& o) { return flat(o.recovery3); },
         true,
         {0, 1},
         "stress recovery location 3"},
        {"StressRecoveryLocation4",
         [](N& s, double v) { s.setStressRecoveryLocation4(pairOf(v)); },
         [](const NumericalOutputs& o) { return flat(o.recovery4); },
         true,
         {0, 1},
         "stress recovery location 4"},
        {"ShearStiffnessFactorInPlane1",
         [](N& s, double v) { s.setShearStiffnessFactorInPlane1(v); },
         [](const NumericalOutputs& o) { return o.factor1.values(); },
         false,
         {0, 1},
         "shear stiffness in plane 1"},
        {"ShearStiffnessFactorInPlane2",
         [](N& s, double v) { s.setShearStiffnessFactorInPlane2(v); },
         [](const NumericalOutputs& o) { return o.factor2.values(); },
         false,
         {0, 1},
         "shear stiffness in plane 2"},
        {"ShearCenterLocation",
         [](N& s, double v) { s.setShearCenterLocation(pairOf(v)); },
         [](const NumericalOutputs& o) { return flat(o.shearCentre); },
         true,
         {0},
         "shear center location"},
        {"TorsionalStressCoefficient",
         [](N& s, double v) { s.setTorsionalStressCoefficient(lengthOf(v)); },
         [](const NumericalOutputs& o) { return o.coefficient.values(); },
         false,
         {2},
         "torsional stress coefficient"},
    };
    return properties;
}

// What an output left alone holds.
std::vector<double> untouchedEntries(const NumericalProperty& p) {
    return p.pair ? std::vector<double>{-7.0, -7.0} : kUntouched;
}

bool takes(const NumericalProperty& p, int32_t elementType) {
    for (int32_t e : p.takenBy) {
        if (e == elementType) return true;
    }
    return false;
}

// For the area this gives "numerical beam shape area value is not either set or unset at both ends
// of span!".
std::string oneSided(const NumericalProperty& p) {
    return std::string("numerical beam shape ") + p.message +
           " value is not either set or unset at both ends of span!";
}

class NumericalSpans : public PropertyComponent {
  protected:
    // Sets the element type and nothing else, so the properties of a new shape count as unset
    // until a test sets them.
    NumericalPtr shape(const char16_t* name, int32_t elementType) {
        NumericalPtr s = present(
            manager<QOB::IQOBBeamShapeNumericalManagerInterface>(u"Property::BeamShapeNumerical")
                ->create(icu::UnicodeString(name), root()));
        s->setElementType(elementType);
        return s;
    }
    SpanPtr spanOf(const NumericalPtr& a, const NumericalPtr& b) {
        return taperedOf(create<I>(u"Property::BeamSpan", u"Span"), ShapePtr(a, Cast::Checked),
                         ShapePtr(b, Cast::Checked));
    }
};

TEST_F(NumericalSpans, EachElementTypeInterpolatesThePropertiesItTakesAndLeavesTheOthers) {
    // Property k holds k + 1 at A and k + 5 at B (a pair: that and minus twice that), so
    // that at 0, 0.25 and 1 it is k + 1, k + 2 and k + 5, and reversed k + 5, k + 4, k + 1.
    for (const bool reversed : {false, true}) {
        for (const int32_t e : {0, 1, 2, 3}) {
            SCOPED_TRACE("element type " + std::to_string(e) + (reversed ? ", reversed" : ""));
            const NumericalPtr a = shape(u"A", e);
            const NumericalPtr b = shape(u"B", e);
            const std::vector<NumericalProperty>& properties = numericalProperties();
            for (std::size_t k = 0; k < properties.size(); ++k) {
                // Sets all properties, including those the element type does not take, so an
                // output left alone below is due to the type and not to a missing value.
                properties[k].set(*a, static_cast<double>(k) + 1);
                properties[k].set(*b, static_cast<double>(k) + 5);
            }
            const SpanPtr span = spanOf(a, b);
            span->setReverseSpan(reversed);
            NumericalOutputs out;
            interpolateNumerical(*span, {0.0, 0.25, 1.0}, out);
            EXPECT_EQ(out.elementType, e);
            for (std::size_t k = 0; k < properties.size(); ++k) {
                const NumericalProperty& p = properties[k];
                SCOPED_TRACE(p.name);
                if (!takes(p, e)) {
                    EXPECT_EQ(p.entries(out), untouchedEntries(p));
                    continue;
                }
                std::vector<double> expected;
                const double base = static_cast<double>(k);
                // Measured from B, 0.25 lies a quarter of the way to A: (k + 1 - (k + 5)) * 0.25 +
                // k + 5 = k + 4. These are small whole numbers, so the results are compared
                // exactly.
                for (const double v : reversed
                                          ? std::vector<double>{base + 5, base + 4, base + 1}
                                          : std::vector<double>{base + 1, base + 2, base + 5}) {
                    expected.push_back(v);
                    if (p.pair) expected.push_back(-2 * v);
                }
                EXPECT_EQ(p.entries(out), expected);
            }
        }
    }
}

TEST_F(NumericalSpans, APropertySetAtOneStationOnlyIsRefusedWhenTheElementTypeTakesIt) {
    for (const int32_t e : {0, 1, 2}) {
        for (const NumericalProperty& p : numericalProperties()) {
            for (const bool atA : {true, false}) {
                SCOPED_TRACE(std::string(p.name) + " at " + (atA ? "A" : "B") +
                             " only, element type " + std::to_string(e));
                const NumericalPtr a = shape(u"A", e);
                const NumericalPtr b = shape(u"B", e);
                // One property at one station is the only value set, so a refusal can name no
                // other property.
                p.set(atA ? *a : *b, 3.0);
                const SpanPtr span = spanOf(a, b);
                NumericalOutputs out;
                if (takes(p, e)) {
                    expectSpanError([&] { interpolateNumerical(*span, {0.5}, out); },
                                    "getInterpolatedShapeNumerical", oneSided(p));
                    // The element type is written before the properties are compared, so it is
                    // there even after this refusal.
                    EXPECT_EQ(out.elementType, e);
                    continue;
                }
                // Not taken: not looked at, its output left alone; the others unset at both
                // stations give 0.0.
                interpolateNumerical(*span, {0.5}, out);
                EXPECT_EQ(p.entries(out), untouchedEntries(p));
                // Area and torsion are taken by all element types, so neither is the property set
                // here. With one location, each gives a single zero.
                EXPECT_EQ(out.area.values(), (std::vector<double>{0.0}));
                EXPECT_EQ(out.torsion.values(), (std::vector<double>{0.0}));
            }
        }
    }
}

TEST_F(NumericalSpans, PropertiesSetAtNeitherStationAreZeroAtEveryLocation) {
    const SpanPtr span = spanOf(shape(u"A", 0), shape(u"B", 0));
    NumericalOutputs out;
    interpolateNumerical(*span, {0.0, 0.5, 1.0}, out);
    for (const NumericalProperty& p : numericalProperties()) {
        SCOPED_TRACE(p.name);
        if (!takes(p, 0)) continue;
        // Three locations give three entries, or six for a pair.
        EXPECT_EQ(p.entries(out), std::vector<double>(p.pair ? 6 : 3, 0.0));
    }
}

TEST_F(NumericalSpans, EachCheckRefusesWithItsMessage) {
    const ShapePtr standard =
        create<QOB::IQOBBeamShapeInterface>(u"Property::BeamShapeStandard", u"S");
    // A negative element type leaves the type unset, by making the shape without the helper that
    // always sets one.
    const auto numerical = [&](const char16_t* name, int32_t e) {
        return ShapePtr(e >= 0 ? shape(name, e)
                               : present(manager<QOB::IQOBBeamShapeNumericalManagerInterface>(
                                             u"Property::BeamShapeNumerical")
                                             ->create(icu::UnicodeString(name), root())),
                        Cast::Checked);
    };
    // Has a type but no properties. Those are unset at both stations when it stands at both, which
    // is allowed, so the location cases get as far as the range check.
    const ShapePtr type1 = numerical(u"N1", 1);
    const struct {
        const char* name;
        std::function<void(const SpanPtr&)> prepare;
        std::vector<double> locations;
        std::string message;
        int32_t elementType;     // the output after the refusal
        // Tells whether the outputs were resized: two locations give length 2 although the second
        // is refused, so the resize comes before the range check. With a single location the
        // length is 1 either way, and the element type has to show how far the call got.
        std::size_t areaLength;  // of the area output after the refusal
    } cases[] = {
        {"a constant span with two shapes",
         [&](const SpanPtr& s) {
             s->setShapeA(type1);
             s->setShapeB(type1);
         },
         {0.5},
         "method should not be called for a Constant Section BeamSpan!",
         -7,
         1},
        {"no ShapeA",
         [&](const SpanPtr& s) {
             // The flag is set and B is assigned, so the missing ShapeA is what refuses.
             s->setTaperedSection(true);
             s->setShapeB(type1);
         },
         {0.5},
         "beam shapes have not been assigned at both ends of span!",
         -7,
         1},
        {"a standard ShapeA",
         [&](const SpanPtr& s) { taperedOf(s, standard, type1); },
         {0.5},
         "beam shapes are not numerical shapes at both ends of span!",
         -7,
         1},
        {"no element type at B",
         [&](const SpanPtr& s) { taperedOf(s, type1, numerical(u"N", -1)); },
         {0.5},
         "numerical beam element types have not been set at both ends of span!",
         -7,
         1},
        {"two element types",
         [&](const SpanPtr& s) { taperedOf(s, type1, numerical(u"N", 2)); },
         {0.5},
         "beam shapes do not have same numerical beam element type at both ends of span!",
         -7,
         1},
        {"a location above 1, after the first",
         [&](const SpanPtr& s) { taperedOf(s, type1, type1); },
         {0.5, 1.5},
         "input normalized location must be between 0 and 1 inclusive!",
         1,
         2},
        {"a location that is not a number",
         [&](const SpanPtr& s) { taperedOf(s, type1, type1); },
         {kNaN},
         "input normalized location must be between 0 and 1 inclusive!",
         1,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SpanPtr s = create<I>(u"Property::BeamSpan", u"Checked");
        c.prepare(s);
        // The text is compared after the refusal, so that a check that fails late cannot leave a
        // change in the span unnoticed.
        const std::string stored = persistentOf(s)->describeAttributes();
        NumericalOutputs out;
        expectSpanError([&] { interpolateNumerical(*s, c.locations, out); },
                        "getInterpolatedShapeNumerical", c.message);
        EXPECT_EQ(out.elementType, c.elementType);
        EXPECT_EQ(out.area.size(), c.areaLength);
        EXPECT_EQ(persistentOf(s)->describeAttributes(), stored);
    }
}

}  // namespace

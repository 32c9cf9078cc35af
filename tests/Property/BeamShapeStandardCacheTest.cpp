// When a standard shape calls the section-property engine, and with what: through a test
// build of the component whose standard-shape routines are counted (countingengine/), each
// call recorded in the object model's call log as "areageomprop_f2c" or
// "areageomprop_dbox_f2c" with its inputs. Everything else is the component itself, reached
// through the manager and object interfaces.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "BeamShapeStandardTestSupport.h"

namespace {

using namespace OrvaneClient;
using AT = PersistenceFW::CAEData::AttributeType;
using Util::Units::FloatValue;
namespace Testing = ZOV::QOB::Testing;

// The cache cannot be seen through the interfaces, so these tests infer it from the number of
// engine calls: a request that adds none was answered from stored results.
class StandardShapeEngineCalls : public StandardShapes {
  protected:
    const char* componentPath() const override { return ORVANE_COUNTING_ENGINE_COMPONENT; }

    // Both routines are summed, so a count of 1 also rules out a second call made through the
    // other routine.
    static std::size_t engineCalls() {
        return Testing::countCalls("areageomprop_f2c") +
               Testing::countCalls("areageomprop_dbox_f2c");
    }
    // This writes past the shape's own setters, so the shape gets no setter call from which to
    // learn that its inputs changed. The return type must stay void for ASSERT_TRUE, which on
    // failure ends only this helper and marks the test failed.
    static void setStored(const StandardShapePtr& shape, const char16_t* key,
                          const PersistenceFW::CAEData::AttributeValue& value) {
        ASSERT_TRUE(persistentOf(shape)->setAttributeByKey(key, value, {}).isOk());
    }
};

TEST_F(StandardShapeEngineCalls, TwoRequestsMakeOneEngineCallAndGiveTheSameValues) {
    const StandardShapePtr bar = shapeOf(Shape::kBAR, {3, 7});
    const SectionProperties first = requestOf(*bar);
    const SectionProperties second = requestOf(*bar);
    EXPECT_EQ(engineCalls(), 1u);
    expectSameProperties(first, second);
    // Another shape has a cache of its own.
    (void)requestOf(*shapeOf(Shape::kBAR, {3, 7}, u"Other"));
    (void)requestOf(*bar);
    // The other shape adds one call and the repeated request on the first adds none. Both have the
    // same type and dimensions, so a cache shared between shapes would have left the count at 1.
    EXPECT_EQ(engineCalls(), 2u);
}

TEST_F(StandardShapeEngineCalls, EachSetAndClearsetOfTheTwoAttributesMakesTheNextRequestCompute) {
    const StandardShapePtr bar = shapeOf(Shape::kBAR, {3, 7});
    const SectionProperties before = requestOf(*bar);
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // Every change ends with the same type and dimensions, so the results cannot reveal a
    // recomputation; only the count can. The setters drop the cache without comparing old and new
    // values.
    const std::vector<Case> cases = {
        {"setShapeDimensions with equal dimensions",
         [&] {
             bar->setShapeDimensions(dimensionsOf({3, 7}));
         }},
        {"setShapeDimensions with the very array stored",
         [&] { bar->setShapeDimensions(bar->getShapeDimensions()); }},
        {"setShapeType with the same number", [&] { bar->setShapeType(Shape::kBAR); }},
        {"clearsetShapeType, then setShapeType",
         [&] {
             bar->clearsetShapeType();
             bar->setShapeType(Shape::kBAR);
         }},
        {"clearsetShapeDimensions, then setShapeDimensions",
         [&] {
             bar->clearsetShapeDimensions();
             bar->setShapeDimensions(dimensionsOf({3, 7}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::clearCallLog();
        c.change();
        expectSameProperties(requestOf(*bar), before);
        (void)requestOf(*bar);
        // Two requests follow each change. The first must compute and the second must find the
        // cache filled again, hence exactly one call.
        EXPECT_EQ(engineCalls(), 1u);
    }
}

TEST_F(StandardShapeEngineCalls, StoredValuesChangedPastTheFourAreComputedAndEqualOnesAreNot) {
    const StandardShapePtr bar = shapeOf(Shape::kBAR, {3, 7});
    (void)requestOf(*bar);
    struct Case {
        const char* name;
        std::function<void()> change;
        std::size_t calls;
        double area;
    };
    // The rows are cumulative on one shape, and each gives the calls and the area expected after
    // it. Here the stored type and dimensions decide: equal ones keep the cache, unlike a call to
    // a setter, and different ones force a computation. The last row shows that a cleared flag bit
    // alone does not count as a change.
    const std::vector<Case> cases = {
        {"other dimensions",
         [&] {
             setStored(bar, u"ShapeDimensions", dimensionsOf({2, 5}));
         },
         1, 10},
        {"equal dimensions",
         [&] {
             setStored(bar, u"ShapeDimensions", dimensionsOf({2, 5}));
         },
         0, 10},
        {"a dimension appended",
         [&] {
             // The edit grows the stored array in place instead of replacing it. A bar uses two
             // dimensions, so the area stays 2 x 5 = 10, yet the longer array still counts as
             // different.
             PersistenceFW::CAEData::ArrayEdit append;
             append.element = FloatValue{UnitWord::kLength, 1};
             PersistenceFW::CAEData::ArrayEditOutcome outcome;
             ASSERT_TRUE(
                 persistentOf(bar)
                     ->editArrayByKey(u"ShapeDimensions", AT::FloatValueArray, append, outcome)
                     .isOk());
         },
         1, 10},
        {"an unused third value 0",
         [&] {
             setStored(bar, u"ShapeDimensions", dimensionsOf({2, 5, 0.0}));
         },
         1, 10},
        {"its sign only (-0 for 0)",
         [&] {
             // With == the two zeros are equal and the cache would be kept. The expected call
             // requires a comparison that tells the sign apart.
             setStored(bar, u"ShapeDimensions", dimensionsOf({2, 5, -0.0}));
         },
         1, 10},
        {"another shape type (HEXA 2, 5, 1: its corners cut by 2)",
         [&] {
             // Both writes come before the one request, so they cost one call together. The area
             // is 5 x 1 less four corner triangles of 2 x 0.5 / 2 each: 5 - 2 = 3.
             setStored(bar, u"ShapeDimensions", dimensionsOf({2, 5, 1}));
             setStored(bar, u"ShapeType", int32_t{Shape::kHEXA});
         },
         1, 3},
        {"the same shape type", [&] { setStored(bar, u"ShapeType", int32_t{Shape::kHEXA}); }, 0, 3},
        {"a bit cleared past clearset", [&] { persistentOf(bar)->clearAttributeSetFlag(3); }, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        // The log is cleared after the change, so only calls made by the request itself are
        // counted.
        Testing::clearCallLog();
        EXPECT_NEAR(requestOf(*bar).area.value, c.area, 1e-6);
        EXPECT_EQ(engineCalls(), c.calls);
    }
}

TEST_F(StandardShapeEngineCalls, AFailedComputationLeavesNothingCached) {
    const StandardShapePtr bar = shapeOf(Shape::kBAR, {0, 7});
    // Asking twice shows that a failure is not remembered either: each request goes to the engine
    // again and reports the same error.
    for (int request = 0; request < 2; ++request) {
        expectFailedResult([&] { (void)requestOf(*bar); }, 5103,
                           "BeamShapeStandard::getAreaGeomProperties got internal error 5103");
    }
    EXPECT_EQ(engineCalls(), 2u);
    // A cached shape whose new dimensions fail: its old values are gone too.
    const StandardShapePtr other = shapeOf(Shape::kBAR, {3, 7}, u"Other");
    (void)requestOf(*other);
    other->setShapeDimensions(dimensionsOf({3}));  // one value short: the engine says -3
    for (int request = 0; request < 2; ++request) {
        expectFailedResult([&] { (void)requestOf(*other); }, -3,
                           "BeamShapeStandard::getAreaGeomProperties got internal error -3");
    }
    // Two calls came from the bar, one from the good request on the second shape, and two from its
    // failing ones.
    EXPECT_EQ(engineCalls(), 5u);
    // Eleven values: refused as the engine would refuse them, without calling it.
    other->setShapeDimensions(dimensionsOf({3, 7, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    // The caller sees the same -3 as for too few values, although the count stays at 5. Code that
    // handles the error need not know which side refused.
    expectFailedResult([&] { (void)requestOf(*other); }, -3,
                       "BeamShapeStandard::getAreaGeomProperties got internal error -3");
    EXPECT_EQ(engineCalls(), 5u);
    // And an unknown shape number never reaches the engine.
    Testing::StdoutCapture quiet;
    other->setShapeType(22);
    // The eleven values are still stored, yet the error is -1 and not -3, so the shape number is
    // checked before the dimensions.
    expectFailedResult([&] { (void)requestOf(*other); }, -1,
                       "22 is not a valid ShapeType number for "
                       "BeamShapeStandard::getAreaGeomProperties");
    (void)quiet.finish();
    EXPECT_EQ(engineCalls(), 5u);
}

TEST_F(StandardShapeEngineCalls, AFailedConversionLeavesTheComputedCacheValid) {
    const StandardShapePtr bar = shapeOf(Shape::kBAR, {3, 7});
    // The failure is armed for one call only, so the first request meets it and the second
    // converts normally.
    Testing::failNextCall("convertValue", 2030000012);
    expectFailedResult([&] { (void)requestOf(*bar); }, 2030000012,
                       "injected failure of convertValue");
    // The engine had already run when the conversion failed. The cache holds results from before
    // conversion, which is why the next request can give 3 x 7 = 21 without another call.
    EXPECT_EQ(engineCalls(), 1u);
    EXPECT_NEAR(requestOf(*bar).area.value, 21.0, 1e-6);
    EXPECT_EQ(engineCalls(), 1u);
}

TEST_F(StandardShapeEngineCalls, ARequestWithDimensionsNeitherReadsNorWritesTheCache) {
    const StandardShapePtr bar = shapeOf(Shape::kBAR, {3, 7});
    const SectionProperties stored = requestOf(*bar);
    for (int request = 0; request < 2; ++request) {
        EXPECT_NEAR(requestWith(*bar, dimensionsOf({2, 5})).area.value, 10.0, 1e-6);
    }
    // These dimensions equal the stored ones and the cache is valid, but the engine is called all
    // the same. The count is one for the stored request, two for 2 x 5 and one here: 4.
    EXPECT_NEAR(requestWith(*bar, dimensionsOf({3, 7})).area.value, 21.0, 1e-6);
    EXPECT_EQ(engineCalls(), 4u);
    // Had the 2 x 5 requests written to the cache, this would give an area of 10 or call the
    // engine again.
    expectSameProperties(requestOf(*bar), stored);
    EXPECT_EQ(engineCalls(), 4u);
}

TEST_F(StandardShapeEngineCalls, TheEngineGetsTheBarBeamAndTwoCellBoxLayouts) {
    const std::string beam = angleEngineInputs(10, 20, 1, 2);
    struct Case {
        const char* name;
        int32_t type;
        std::vector<double> dims;
        const char* routine;
        std::string inputs;
    };
    // In the plain layouts the count is the number of dimensions plus one for the trailing zero: 2
    // + 1 = 3 for the bar, 10 + 1 = 11 for DBOX. Names are padded with blanks to eight characters,
    // and the text is compared whole, so spacing and number format matter.
    const std::vector<Case> cases = {
        {"a bar: the dimensions and a zero mass",
         Shape::kBAR,
         {3, 7},
         "areageomprop_f2c",
         "entype=1 type='BAR     ' ndimi=3 dimi=3 7 0"},
        {"a rod",
         Shape::kROD,
         {5},
         "areageomprop_f2c",
         "entype=1 type='ROD     ' ndimi=2 dimi=5 0"},
        {"HAT1, the longest name",
         Shape::kHAT1,
         {8, 4, 5, 0.5, 0.5},
         "areageomprop_f2c",
         "entype=1 type='HAT1    ' ndimi=6 dimi=8 4 5 0.5 0.5 0"},
        {"L: a beam of two identical stations in eleven blocks",
         Shape::kL,
         {10, 20, 1, 2},
         "areageomprop_f2c",
         beam},
        {"DBOX: its own routine",
         Shape::kDBOX,
         {10, 6, 4, 0.5, 0.6, 0.7, 0.4, 0.3, 0.5, 0.6},
         "areageomprop_dbox_f2c",
         "entype=- type='DBOX    ' ndimi=11 dimi=10 6 4 0.5 0.6 0.7 0.4 0.3 0.5 0.6 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::clearCallLog();
        const StandardShapePtr shape = newShape();
        shape->setShapeType(c.type);
        std::vector<FloatValue> dims;
        for (double v : c.dims) dims.push_back(FloatValue{UnitWord::kLength, v});
        shape->setShapeDimensions(Util::Units::FloatValDynamicArray::fromValues(dims));
        (void)requestOf(*shape);
        const std::vector<Testing::CallRecord> calls = Testing::callsOf(c.routine);
        // This must stop the test when the record is missing, because calls[0] is read next. The
        // total checked after it shows that the other routine was not called as well.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(engineCalls(), 1u);
        EXPECT_EQ(calls[0].detail, c.inputs);
    }
}

// "L" as a beam of two identical stations: its shear factors are the station's, the mean
// of two equal values, and the same as those of the same angle asked for again.
TEST_F(StandardShapeEngineCalls, AnAngleSectionComputedAsABeamIsStableAcrossRequests) {
    const StandardShapePtr angle = shapeOf(Shape::kL, {10, 20, 1, 2});
    const SectionProperties first = requestOf(*angle);
    // Setting equal dimensions drops the cache, so the comparison is between two engine runs and
    // not between a result and its stored copy. The count of 2 below confirms it.
    angle->setShapeDimensions(dimensionsOf({10, 20, 1, 2}));
    expectSameProperties(requestOf(*angle), first);
    EXPECT_EQ(engineCalls(), 2u);
    EXPECT_GT(first.shearStiffnessFactorInPlane1, 0.0);
    EXPECT_GT(first.shearStiffnessFactorInPlane2, 0.0);
    EXPECT_NE(first.areaProduct.value, 0.0);  // a beam station reports its product as computed
}

}  // namespace

// BeamShapeStandard through the component, as a client reaches it: the typed manager
// creates a shape under the model, its object interface sets the shape type and dimensions
// and asks for the section properties, in the model's units.
//
// Tolerances. The beam-section module returns its properties in single precision (about
// 6e-8 relative) and integrates polygon areas and moments exactly on straight-sided
// quadratic triangles, so areas and moments of inertia of polygon shapes are checked
// against the exact polygon values to 1e-6 relative (1e-6 absolute for the 3 x 7 bar,
// whose 21, 85.75 and 15.75 are single-precision numbers: the module's value must be the
// exact one). The torsion constant and the shear factors come from the finite-element
// warping solution, which over-estimates them: within 0.1 % of the exact values and not
// below them. The shear centre offset of a doubly symmetric section is zero up to the
// discretisation: 1e-4 absolute on a section 7 deep (1.5e-5 of its depth).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "../support/PolygonMoments.h"
#include "BeamShapeStandardTestSupport.h"

namespace {

using namespace OrvaneClient;
using AT = PersistenceFW::CAEData::AttributeType;
using Util::Units::FloatValue;
namespace Testing = ZOV::QOB::Testing;

constexpr double kFiveSixths = 5.0 / 6.0;

// ---- exact polygon values ---------------------------------------------------------------

struct Point {
    double u, v;
};
// Area, centroid and centroidal moments of a simple polygon (counter-clockwise outer loop,
// clockwise holes, all in one list of closed loops): I1 = integral of (v - vc)^2, I2 of
// (u - uc)^2, I12 of (u - uc)(v - vc), by Green's theorem.
using PolygonMoments = OrvaneTesting::CentroidalMoments;
PolygonMoments momentsOf(const std::vector<std::vector<Point>>& loops) {
    OrvaneTesting::AreaIntegrals total;
    for (const std::vector<Point>& loop : loops) total.add(OrvaneTesting::loopIntegrals(loop));
    return OrvaneTesting::centroidal(total);
}

void expectRelative(double actual, double expected, double tolerance, const char* what) {
    EXPECT_NEAR(actual, expected, tolerance * std::max(1.0, std::fabs(expected))) << what;
}

using StandardShape = StandardShapes;

// ---- the main road: a 3 x 7 bar ---------------------------------------------------------

TEST_F(StandardShape, BarThreeBySevenGivesItsExactSectionInTheModelsUnits) {
    const StandardShapePtr bar = shapeOf(Shape::kBAR, {3, 7});
    const SectionProperties p = requestOf(*bar);

    EXPECT_NEAR(p.area.value, 21.0, 1e-6);
    EXPECT_NEAR(p.areaMoment1.value, 3.0 * 7 * 7 * 7 / 12, 1e-6);  // 85.75
    EXPECT_NEAR(p.areaMoment2.value, 7.0 * 3 * 3 * 3 / 12, 1e-6);  // 15.75
    EXPECT_EQ(p.areaProduct.value, 0.0);                           // a bar reports none
    const double j = rectangleTorsionConstant(7, 3);
    EXPECT_GE(p.torsionConstant.value, j);
    EXPECT_LE(p.torsionConstant.value, j * 1.001);
    for (double k : {p.shearStiffnessFactorInPlane1, p.shearStiffnessFactorInPlane2}) {
        EXPECT_GE(k, kFiveSixths);
        EXPECT_LE(k, kFiveSixths * 1.001);
    }
    // The centroid is the mid point (0, 3.5); the shear centre is the centroid.
    EXPECT_NEAR(p.geometricCenterLoc[0].value, 0.0, 1e-6);
    EXPECT_NEAR(p.geometricCenterLoc[1].value, 0.0, 1e-6);
    EXPECT_NEAR(p.shearCenterLoc[0].value, 0.0, 1e-4);
    EXPECT_NEAR(p.shearCenterLoc[1].value, 0.0, 1e-4);
    // Principal angle 0 with I2 < I1 is reported as 180 degrees, in radians.
    EXPECT_DOUBLE_EQ(p.anglePrincipalAxis.value, std::numbers::pi);
    EXPECT_EQ(p.torsionalStressCoefficient.value, 0.0);

    // Every converted value carries the unit word of its quantity in the model's units.
    EXPECT_EQ(p.area.unit, UnitWord::kArea);
    EXPECT_EQ(p.areaMoment1.unit, UnitWord::kInertia);
    EXPECT_EQ(p.areaMoment2.unit, UnitWord::kInertia);
    EXPECT_EQ(p.areaProduct.unit, UnitWord::kInertia);
    EXPECT_EQ(p.torsionConstant.unit, UnitWord::kTorsion);
    for (const FloatValue& location : {p.geometricCenterLoc[0], p.geometricCenterLoc[1],
                                       p.shearCenterLoc[0], p.shearCenterLoc[1]}) {
        EXPECT_EQ(location.unit, UnitWord::kLength);
    }
    EXPECT_EQ(p.anglePrincipalAxis.unit, UnitWord::kRadians);
    EXPECT_EQ(p.torsionalStressCoefficient.unit, UnitWord::kLength);
}

TEST_F(StandardShape, SwitchingTheModelsUnitSystemScalesEveryValueByItsExactFactor) {
    const StandardShapePtr bar = shapeOf(Shape::kBAR, {3, 7});
    const SectionProperties mm = requestOf(*bar);
    struct System {
        int8_t code;
        double lengthInMillimetres;
    };
    for (const System system : {System{Util::Units::UnitSystem::kInch, 25.4},
                                System{Util::Units::UnitSystem::kSIMetre, 1000.0}}) {
        SCOPED_TRACE(system.code);
        ASSERT_TRUE(units()->setModelUnitSystem(system.code).isOk());
        // The cached properties are converted again, into the new system.
        const SectionProperties p = requestOf(*bar);
        const double f = system.lengthInMillimetres;
        EXPECT_DOUBLE_EQ(p.area.value, mm.area.value / (f * f));
        EXPECT_DOUBLE_EQ(p.areaMoment1.value, mm.areaMoment1.value / std::pow(f, 4));
        EXPECT_DOUBLE_EQ(p.areaMoment2.value, mm.areaMoment2.value / std::pow(f, 4));
        EXPECT_DOUBLE_EQ(p.torsionConstant.value, mm.torsionConstant.value / std::pow(f, 4));
        EXPECT_DOUBLE_EQ(p.shearCenterLoc[0].value, mm.shearCenterLoc[0].value / f);
        EXPECT_DOUBLE_EQ(p.shearCenterLoc[1].value, mm.shearCenterLoc[1].value / f);
        // Angles and shear factors do not scale; unit words stay those of the model.
        EXPECT_EQ(p.anglePrincipalAxis, mm.anglePrincipalAxis);
        EXPECT_EQ(p.shearStiffnessFactorInPlane1, mm.shearStiffnessFactorInPlane1);
        EXPECT_EQ(p.shearStiffnessFactorInPlane2, mm.shearStiffnessFactorInPlane2);
        EXPECT_EQ(p.area.unit, mm.area.unit);
        EXPECT_EQ(p.torsionConstant.unit, mm.torsionConstant.unit);
    }
}

TEST_F(StandardShape, EveryRequestConvertsElevenValuesInTheRawOrderWithTheirQuantityCodes) {
    const StandardShapePtr bar = shapeOf(Shape::kBAR, {3, 7});
    for (int request = 0; request < 2; ++request) {  // computed, then from the cache
        SCOPED_TRACE(request);
        Testing::clearCallLog();
        const SectionProperties p = requestOf(*bar);
        const std::vector<Testing::CallRecord> calls = Testing::callsOf("convertValue");
        // The raw value of each call, the codes "from->to" and the systems 3 (raw
        // SI-millimetre) -> 1 (the model's). J (336) comes before I12.
        const std::vector<std::pair<double, std::string>> expected = {
            {p.area.value, "171->171"},
            {p.areaMoment1.value, "326->326"},
            {p.areaMoment2.value, "326->326"},
            {p.torsionConstant.value, "336->336"},
            {p.areaProduct.value, "326->326"},
            {p.geometricCenterLoc[0].value, "1->1"},
            {p.geometricCenterLoc[1].value, "1->1"},
            {p.shearCenterLoc[0].value, "1->1"},
            {p.shearCenterLoc[1].value, "1->1"},
            {180.0, "62->61"},
            {0.0, "1->1"},
        };
        ASSERT_EQ(calls.size(), expected.size());
        for (std::size_t i = 0; i < calls.size(); ++i) {
            SCOPED_TRACE(calls[i].detail);
            char codes[32] = {};
            char systems[32] = {};
            double value = std::numeric_limits<double>::quiet_NaN();
            ASSERT_EQ(std::sscanf(calls[i].detail.c_str(), "%lf %31s %31s", &value, codes, systems),
                      3);
            EXPECT_EQ(value, expected[i].first);
            EXPECT_EQ(std::string(codes), expected[i].second);
            EXPECT_EQ(std::string(systems), "3->1");
        }
    }
}

// ---- shapes against exact polygon values --------------------------------------------------

TEST_F(StandardShape, PolygonShapesGiveTheExactMomentsOfTheirOutlines) {
    struct Case {
        const char* name;
        int32_t type;
        std::vector<double> dims;
        std::vector<std::vector<Point>> outline;  // in the shape's own coordinates
        Point midPoint;
    };
    const double w = 6, d = 10, tw = 0.5, tf = 0.8;  // an I section
    const std::vector<Case> cases = {
        {"BAR 3 x 7",
         Shape::kBAR,
         {3, 7},
         {{{1.5, 0}, {1.5, 7}, {-1.5, 7}, {-1.5, 0}, {1.5, 0}}},
         {0, 3.5}},
        // "L" goes to the engine as a beam of two identical stations.
        {"L 10 x 20, walls 1 and 2",
         Shape::kL,
         {10, 20, 1, 2},
         {{{0, 0}, {10, 0}, {10, 1}, {2, 1}, {2, 20}, {0, 20}, {0, 0}}},
         {5, 10}},
        {"I 10 deep",
         Shape::kI,
         {d, w, w, tw, tf, tf},
         {{{w / 2, 0},
           {w / 2, tf},
           {tw / 2, tf},
           {tw / 2, d - tf},
           {w / 2, d - tf},
           {w / 2, d},
           {-w / 2, d},
           {-w / 2, d - tf},
           {-tw / 2, d - tf},
           {-tw / 2, tf},
           {-w / 2, tf},
           {-w / 2, 0},
           {w / 2, 0}}},
         {0, d / 2}},
        {"CHAN 4 x 10",
         Shape::kCHAN,
         {4, 10, 0.5, 0.8},
         {{{0, 0}, {4, 0}, {4, 0.8}, {0.5, 0.8}, {0.5, 9.2}, {4, 9.2}, {4, 10}, {0, 10}, {0, 0}}},
         {2, 5}},
        // "DBOX" has a routine of its own; two cells as holes (clockwise).
        {"DBOX 10 x 6",
         Shape::kDBOX,
         {10, 6, 4, 0.5, 0.6, 0.7, 0.4, 0.3, 0.5, 0.6},
         {{{0, 0}, {10, 0}, {10, 6}, {0, 6}, {0, 0}},
          {{0.5, 0.3}, {0.5, 5.6}, {3.7, 5.6}, {3.7, 0.3}, {0.5, 0.3}},
          {{4.3, 0.6}, {4.3, 5.5}, {9.3, 5.5}, {9.3, 0.6}, {4.3, 0.6}}},
         {5, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StandardShapePtr shape = newShape();
        shape->setShapeType(c.type);
        std::vector<FloatValue> dims;
        for (double v : c.dims) dims.push_back(FloatValue{UnitWord::kLength, v});
        shape->setShapeDimensions(Util::Units::FloatValDynamicArray::fromValues(dims));
        const SectionProperties p = requestOf(*shape);
        const PolygonMoments m = momentsOf(c.outline);
        expectRelative(p.area.value, m.area, 1e-6, "area");
        expectRelative(p.areaMoment1.value, m.i1, 1e-6, "I1");
        expectRelative(p.areaMoment2.value, m.i2, 1e-6, "I2");
        // I12 relative to the larger moment (exactly zero for the symmetric shapes).
        EXPECT_NEAR(p.areaProduct.value, m.i12, 1e-6 * std::max(m.i1, m.i2)) << "I12";
        EXPECT_NEAR(p.geometricCenterLoc[0].value, m.uc - c.midPoint.u, 1e-6 * d) << "centre u";
        EXPECT_NEAR(p.geometricCenterLoc[1].value, m.vc - c.midPoint.v, 1e-6 * d) << "centre v";
        // The principal axes make the product of inertia vanish: tan 2a = 2 I12 / (I2 - I1).
        const double angle = p.anglePrincipalAxis.value;
        EXPECT_GT(angle, 0.0);
        EXPECT_LE(angle, std::numbers::pi);
        const double rotatedProduct =
            (m.i1 - m.i2) / 2 * std::sin(2 * angle) + m.i12 * std::cos(2 * angle);
        EXPECT_NEAR(rotatedProduct, 0.0, 1e-5 * std::max(m.i1, m.i2)) << "angle " << angle;
        for (double k : {p.shearStiffnessFactorInPlane1, p.shearStiffnessFactorInPlane2}) {
            EXPECT_GT(k, 0.0);
            EXPECT_LT(k, 1.0);
        }
        EXPECT_GT(p.torsionConstant.value, 0.0);
    }
}

TEST_F(StandardShape, ThePrincipalAngleIsReportedInRadiansWithinZeroExcludedToPi) {
    struct Case {
        const char* name;
        int32_t type;
        std::vector<double> dims;
        double degrees;
    };
    const std::vector<Case> cases = {
        {"bar deeper than wide: angle 0 with I2 < I1", Shape::kBAR, {3, 7}, 180},
        {"bar wider than deep: angle 0 with I2 > I1", Shape::kBAR, {7, 3}, 90},
        {"rod: angle 0 with I2 = I1", Shape::kROD, {5}, 90},
        {"equal-leg angle: 45 stays 45", Shape::kL, {10, 10, 1, 1}, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StandardShapePtr shape = newShape();
        shape->setShapeType(c.type);
        std::vector<FloatValue> dims;
        for (double v : c.dims) dims.push_back(FloatValue{UnitWord::kLength, v});
        shape->setShapeDimensions(Util::Units::FloatValDynamicArray::fromValues(dims));
        EXPECT_NEAR(requestOf(*shape).anglePrincipalAxis.value, c.degrees * std::numbers::pi / 180,
                    1e-6);
    }
}

TEST_F(StandardShape, SolidAndHollowCirclesAgainstTheirClosedForms) {
    // The module meshes circles with straight-sided chords of 128 points per turn: area and
    // moments within 1e-3 of the circle's; J of a solid circle is I1 + I2, its shear factor
    // 6/7; a tube's factor is 6 (1 + m^2)^2 / (7 (1 + m^2)^2 + 20 m^2), m = r / R.
    const double pi = std::numbers::pi;
    struct Case {
        const char* name;
        int32_t type;
        std::vector<double> dims;
        double outer, inner;
    };
    for (const Case& c :
         {Case{"ROD r 5", Shape::kROD, {5}, 5, 0}, Case{"TUBE R 5 r 4", Shape::kTUBE, {5, 4}, 5, 4},
          Case{"TUBE2 R 5 t 1", Shape::kTUBE2, {5, 1}, 5, 4}}) {
        SCOPED_TRACE(c.name);
        const StandardShapePtr shape = newShape();
        shape->setShapeType(c.type);
        std::vector<FloatValue> dims;
        for (double v : c.dims) dims.push_back(FloatValue{UnitWord::kLength, v});
        shape->setShapeDimensions(Util::Units::FloatValDynamicArray::fromValues(dims));
        const SectionProperties p = requestOf(*shape);
        const double r4 = std::pow(c.outer, 4) - std::pow(c.inner, 4);
        expectRelative(p.area.value, pi * (c.outer * c.outer - c.inner * c.inner), 1e-3, "area");
        expectRelative(p.areaMoment1.value, pi * r4 / 4, 1e-3, "I1");
        expectRelative(p.areaMoment2.value, pi * r4 / 4, 1e-3, "I2");
        expectRelative(p.torsionConstant.value, pi * r4 / 2, 2e-3, "J");
        const double m2 = (c.inner / c.outer) * (c.inner / c.outer);
        const double k = 6 * (1 + m2) * (1 + m2) / (7 * (1 + m2) * (1 + m2) + 20 * m2);
        expectRelative(p.shearStiffnessFactorInPlane1, k, 2e-3, "K1");
        expectRelative(p.shearStiffnessFactorInPlane2, k, 2e-3, "K2");
        EXPECT_EQ(p.areaProduct.value, 0.0);
        EXPECT_NEAR(p.geometricCenterLoc[0].value, 0.0, 1e-6);
        EXPECT_NEAR(p.geometricCenterLoc[1].value, 0.0, 1e-6);
    }
}

// ---- the two attributes --------------------------------------------------------------------

// Nothing a computation leaves behind (the mesher's reusable memory among it) keeps the
// component loaded: once the client lets go of its objects, unloading unmaps the library.
TEST_F(StandardShape, TheLibraryUnloadsAfterSectionsWereComputed) {
    {
        const StandardShapePtr shape = shapeOf(Shape::kI, {10, 6, 5, 1, 1.5, 0.75});
        EXPECT_GT(requestOf(*shape).torsionConstant.value, 0.0);
        shape->setShapeType(Shape::kTUBE);
        shape->setShapeDimensions(dimensionsOf({3, 2}));
        EXPECT_GT(requestOf(*shape).torsionConstant.value, 0.0);
    }
    objectService_ = nullptr;
    service_ = nullptr;
    root_ = nullptr;
    factory_ = nullptr;
    QOB::Testing::reset();
    host_.unload();
    EXPECT_FALSE(Host::ComponentHost::isLibraryResident(ORVANE_COMPONENT));
}

TEST_F(StandardShape, ShapeTypeAndTheBaseAttributesFollowTheRulesOfTheirFours) {
    using I = QOB::IQOBBeamShapeStandardInterface;
    expectFours(newShape(),
                std::vector<FourCase<I>>{
                    four<I>("Description", AT::UString, 0, &I::setDescription, &I::getDescription,
                            &I::checksetDescription, &I::clearsetDescription,
                            icu::UnicodeString(u"IPE 200"), icu::UnicodeString()),
                    four<I>("LoadInputAtShearCenter", AT::Bool, 1, &I::setLoadInputAtShearCenter,
                            &I::getLoadInputAtShearCenter, &I::checksetLoadInputAtShearCenter,
                            &I::clearsetLoadInputAtShearCenter, true, false),
                    four<I>("ShapeType", AT::Int32, 2, &I::setShapeType, &I::getShapeType,
                            &I::checksetShapeType, &I::clearsetShapeType, int32_t{17}, int32_t{0}),
                });
}

TEST_F(StandardShape, ShapeDimensionsAreStoredAsGivenUnderBitThree) {
    const StandardShapePtr shape = newShape();
    const Util::Units::FloatValDynamicArray given = dimensionsOf({3, 7});
    shape->setShapeDimensions(given);
    EXPECT_TRUE(shape->checksetShapeDimensions());
    EXPECT_EQ(setFlagsOf(shape), uint64_t{1} << 3);
    const Util::Units::FloatValDynamicArray read = shape->getShapeDimensions();
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0], given[0]);
    EXPECT_EQ(read[1], given[1]);
    // The object model keeps it under its key as a FloatValue array.
    PersistenceFW::CAEData::AttributeValue stored;
    ASSERT_TRUE(persistentOf(shape)
                    ->getAttributeByKey(u"ShapeDimensions", AT::FloatValueArray, stored)
                    .isOk());
    EXPECT_EQ(numbersOf(std::get<Util::Units::FloatValDynamicArray>(stored)),
              (std::vector<double>{3, 7}));
    shape->setShapeDimensions(given);  // again: the bit stays
    EXPECT_EQ(setFlagsOf(shape), uint64_t{1} << 3);
    shape->clearsetShapeDimensions();
    EXPECT_FALSE(shape->checksetShapeDimensions());
    EXPECT_EQ(shape->getShapeDimensions().size(), 0u);
    EXPECT_EQ(setFlagsOf(shape), 0u);
}

TEST_F(StandardShape, RequestsLeaveTheStoredAttributesAsTheyWere) {
    const StandardShapePtr shape = shapeOf(Shape::kBAR, {3, 7});
    const uint64_t flags = setFlagsOf(shape);
    (void)requestOf(*shape);
    const SectionProperties other = requestWith(*shape, dimensionsOf({2, 5}));
    EXPECT_EQ(setFlagsOf(shape), flags);
    EXPECT_EQ(shape->getShapeType(), Shape::kBAR);
    EXPECT_EQ(numbersOf(shape->getShapeDimensions()), (std::vector<double>{3, 7}));
    // The properties of the dimensions given, not of those stored.
    EXPECT_NEAR(other.area.value, 10.0, 1e-6);
    expectRelative(other.areaMoment1.value, 2.0 * 125 / 12, 1e-6, "I1");
}

TEST_F(StandardShape, OnlyTheNumbersOfTheDimensionsCountNotTheirUnitWords) {
    const StandardShapePtr shape = newShape();
    shape->setShapeType(Shape::kBAR);
    shape->setShapeDimensions(Util::Units::FloatValDynamicArray::fromValues(
        {FloatValue{0, 3}, FloatValue{0x1020001u, 7}}));  // none, and SI-metre
    expectSameProperties(requestOf(*shape), requestOf(*shapeOf(Shape::kBAR, {3, 7}, u"Other")));
}

// Changes through the object model's generic attribute access, which passes by the four:
// the request sees the stored values all the same.
TEST_F(StandardShape, ChangesThroughTheGenericAttributeAccessAreComputed) {
    const StandardShapePtr shape = shapeOf(Shape::kBAR, {3, 7});
    (void)requestOf(*shape);
    const DynamicPersistentObjectPtr stored = persistentOf(shape);
    ASSERT_TRUE(
        stored
            ->setAttributeByKey(u"ShapeDimensions",
                                PersistenceFW::CAEData::AttributeValue(dimensionsOf({2, 5})), {})
            .isOk());
    EXPECT_NEAR(requestOf(*shape).area.value, 10.0, 1e-6);
    PersistenceFW::CAEData::ArrayEdit append;
    append.element = FloatValue{UnitWord::kLength, 1};  // BAR with a third (unused) value
    PersistenceFW::CAEData::ArrayEditOutcome outcome;
    ASSERT_TRUE(
        stored->editArrayByKey(u"ShapeDimensions", AT::FloatValueArray, append, outcome).isOk());
    EXPECT_NEAR(requestOf(*shape).area.value, 10.0, 1e-6);
    ASSERT_TRUE(
        stored
            ->setAttributeByKey(u"ShapeType",
                                PersistenceFW::CAEData::AttributeValue(int32_t{Shape::kHEXA}), {})
            .isOk());
    // HEXA 2, 5, 1: a hexagon 5 wide and 1 high whose corners are cut by 2.
    EXPECT_NEAR(requestOf(*shape).area.value, 5.0 * 1 - 2 * 1, 1e-6);
}

// ---- failures ------------------------------------------------------------------------------

TEST_F(StandardShape, ARequestNeedsTheShapeTypeAndTheDimensionsSet) {
    const StandardShapePtr shape = newShape();
    expectUserError([&] { (void)requestOf(*shape); },
                    "ShapeType is not defined in BeamShapeStandard::getAreaGeomProperties");
    expectUserError(
        [&] {
            (void)requestWith(*shape, dimensionsOf({3, 7}));
        },
        "ShapeType is not defined in "
        "BeamShapeStandard::getAreaGeomPropertiesWithDimensions");
    shape->setShapeType(Shape::kBAR);
    expectUserError([&] { (void)requestOf(*shape); },
                    "ShapeDimensions are not defined in BeamShapeStandard::getAreaGeomProperties");
    // Dimensions given with the request need no stored ones.
    EXPECT_NEAR(requestWith(*shape, dimensionsOf({3, 7})).area.value, 21.0, 1e-6);

    shape->setShapeDimensions(dimensionsOf({3, 7}));
    EXPECT_NEAR(requestOf(*shape).area.value, 21.0, 1e-6);
    // clearset takes a computed shape back to undefined.
    shape->clearsetShapeDimensions();
    expectUserError([&] { (void)requestOf(*shape); },
                    "ShapeDimensions are not defined in BeamShapeStandard::getAreaGeomProperties");
    shape->setShapeDimensions(dimensionsOf({3, 7}));
    (void)requestOf(*shape);
    shape->clearsetShapeType();
    EXPECT_EQ(shape->getShapeType(), 0);
    EXPECT_FALSE(shape->checksetShapeType());
    expectUserError([&] { (void)requestOf(*shape); },
                    "ShapeType is not defined in BeamShapeStandard::getAreaGeomProperties");
}

TEST_F(StandardShape, AShapeNumberOutsideTheLibraryFailsWithMinusOneAfterOneLine) {
    for (const int32_t number : {22, -1, 1000, std::numeric_limits<int32_t>::min()}) {
        SCOPED_TRACE(number);
        const StandardShapePtr shape = shapeOf(number, {3, 7});
        const std::string text = std::to_string(number) +
                                 " is not a valid ShapeType number for "
                                 "BeamShapeStandard::getAreaGeomProperties";
        Testing::StdoutCapture capture;
        expectFailedResult([&] { (void)requestOf(*shape); }, -1, text);
        // The request with dimensions reports the same.
        expectFailedResult([&] { (void)requestWith(*shape, dimensionsOf({3, 7})); }, -1, text);
        const std::string line =
            " ===    BeamShapeStandard::getShapeName ShapeType Case not found === \n";
        EXPECT_EQ(capture.finish(), line + line);
    }
}

TEST_F(StandardShape, AFailedComputationThrowsTheEnginesCodeAndTheNextRequestComputesAgain) {
    struct Case {
        const char* name;
        int32_t type;
        std::vector<double> dims;
        int32_t code;
    };
    const std::vector<Case> cases = {
        {"BAR with DIM1 = 0", Shape::kBAR, {0, 7}, 5103},
        {"BAR with DIM2 < 0", Shape::kBAR, {3, -7}, 5103},
        {"TUBE whose inner radius is the outer", Shape::kTUBE, {5, 5}, 5102},
        {"I whose flanges fill its depth", Shape::kI, {1, 6, 6, 0.5, 0.5, 0.5}, 5205},
        {"BAR 1000.5 x 1: a ratio beyond 1000", Shape::kBAR, {1000.5, 1}, 6103},
        {"BAR with one dimension", Shape::kBAR, {3}, -3},
        {"BAR with no dimension", Shape::kBAR, {}, -3},
        {"BAR with eleven dimensions", Shape::kBAR, {3, 7, 1, 1, 1, 1, 1, 1, 1, 1, 1}, -3},
        {"L with eleven dimensions", Shape::kL, {10, 20, 1, 1, 1, 1, 1, 1, 1, 1, 1}, -3},
        {"DBOX with nine dimensions", Shape::kDBOX, {10, 6, 4, 0.5, 0.6, 0.7, 0.4, 0.3, 0.5}, -3},
        {"BAR with a dimension not a number",
         Shape::kBAR,
         {3, std::numeric_limits<double>::quiet_NaN()},
         -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StandardShapePtr shape = newShape();
        shape->setShapeType(c.type);
        std::vector<FloatValue> dims;
        for (double v : c.dims) dims.push_back(FloatValue{UnitWord::kLength, v});
        shape->setShapeDimensions(Util::Units::FloatValDynamicArray::fromValues(dims));
        const std::string text =
            "BeamShapeStandard::getAreaGeomProperties got internal error " + std::to_string(c.code);
        Testing::StdoutCapture capture;
        expectFailedResult([&] { (void)requestOf(*shape); }, c.code, text);
        expectFailedResult([&] { (void)requestOf(*shape); }, c.code, text);  // not cached
        expectFailedResult(
            [&] { (void)requestWith(*shape, Util::Units::FloatValDynamicArray::fromValues(dims)); },
            c.code, text);
        EXPECT_EQ(capture.finish(), "");  // dimension checks print nothing
    }
    // After a failure, valid dimensions compute.
    const StandardShapePtr bar = shapeOf(Shape::kBAR, {0, 7});
    expectFailedResult([&] { (void)requestOf(*bar); }, 5103,
                       "BeamShapeStandard::getAreaGeomProperties got internal error 5103");
    bar->setShapeDimensions(dimensionsOf({3, 7}));
    EXPECT_NEAR(requestOf(*bar).area.value, 21.0, 1e-6);
}

TEST_F(StandardShape, AFailedConversionIsThrownWithItsCodeAndText) {
    const StandardShapePtr bar = shapeOf(Shape::kBAR, {3, 7});
    Testing::failNextCall("convertValue", 2030000013);
    expectFailedResult([&] { (void)requestOf(*bar); }, 2030000013,
                       "injected failure of convertValue");
    EXPECT_NEAR(requestOf(*bar).area.value, 21.0, 1e-6);
    // The units interface's own refusal of a unit system it does not know.
    EXPECT_FALSE(units()->setModelUnitSystem(9).isOk());
    EXPECT_NEAR(requestOf(*bar).area.value, 21.0, 1e-6);
}

}  // namespace

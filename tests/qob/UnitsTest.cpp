// The units interface reached through the object factory's core accessor: angle and
// length conversions against exact factors, unit-system switches, failures, seams.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "TestSupport.h"
#include "ZOV/QOB/IQOBCoreAccessorInterface.h"
#include "ZOV/Util/Units/ZOVIUnitsInterface.h"

namespace qobtest {
namespace {

namespace Q = Util::Units::Quantity;
namespace S = Util::Units::UnitSystem;
using Util::Units::FloatValue;
using Util::Units::UnitsPtr;

// GoogleTest builds a new fixture object for each test, so every test starts with its own factory
// and units service, and a unit system switched in one test does not carry over to the next.
class UnitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Testing::reset();
        factory_ = ObjectModel::createObjectFactory();
        auto accessor = interface_cast<IQOBCoreAccessorInterface>(factory_);
        units_ = accessor->getUnits();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests use
        // units_ without checking it again.
        ASSERT_TRUE(units_);
    }
    // The call shape of the section properties: (value, q, q, 3, 1, out).
    FloatValue toModel(double value, int16_t from, int16_t to) {
        FloatValue out{};
        // EXPECT is used because the fatal ASSERT macros need a function returning void. After a
        // failed conversion the caller still gets whatever out holds, so a value mismatch may
        // follow the first message.
        const ZOVResult_22_9 r = units_->convertValue(value, from, to, 3, 1, out);
        EXPECT_TRUE(r.isOk()) << toUtf8(r.toString(1, 1));
        return out;
    }

    ObjectFactoryPtr factory_;
    UnitsPtr units_;
};

TEST_F(UnitsTest, DegreesBecomeRadiansInEverySystem) {
    // Angles must not depend on the length unit, so the same three conversions are repeated under
    // each system: 180 degrees gives pi, -45 gives -pi/4, and pi/2 radians gives 90.
    for (int8_t system : {S::kSIMillimetre, S::kInch, S::kSIMetre}) {
        SCOPED_TRACE(int(system));
        ASSERT_TRUE(units_->setModelUnitSystem(system).isOk());
        const FloatValue angle = toModel(180.0, Q::kAngleDegrees, Q::kAngleRadians);
        EXPECT_NEAR(angle.value, std::numbers::pi, 1e-12);
        // The unit word carries the code of the target quantity in its low bits, here 61 for
        // radians.
        EXPECT_EQ(angle.unit, Util::Units::kModelUnitWordBase | 61u);
        EXPECT_NEAR(toModel(-45.0, Q::kAngleDegrees, Q::kAngleRadians).value, -std::numbers::pi / 4, 1e-12);
        EXPECT_NEAR(toModel(std::numbers::pi / 2, Q::kAngleRadians, Q::kAngleDegrees).value, 90.0, 1e-12);
    }
}

TEST_F(UnitsTest, SwitchingTheUnitSystemScalesLengthsByTheExactFactor) {
    struct Row {
        int16_t quantity;
        int power;
    };
    // The power is the exponent of length in the quantity. A moment of inertia is a length to the
    // fourth, so going to inches divides it by 25.4 four times.
    const Row rows[] = {{Q::kLength, 1}, {Q::kArea, 2}, {Q::kAreaMomentOfInertia, 4}, {Q::kTorsionConstant, 4}};
    const double raw = 1234.5;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.quantity);
        ASSERT_TRUE(units_->setModelUnitSystem(S::kSIMillimetre).isOk());
        const FloatValue mm = toModel(raw, r.quantity, r.quantity);
        // Equality is exact here: with the model in SI-millimetre the conversion must hand back
        // the very same double.
        EXPECT_EQ(mm.value, raw);  // the raw values are SI-millimetre values
        EXPECT_EQ(mm.unit, Util::Units::kModelUnitWordBase | static_cast<uint32_t>(r.quantity));

        ASSERT_TRUE(units_->setModelUnitSystem(S::kInch).isOk());
        const double inchFactor = std::pow(25.4, r.power);  // 1 in = 25.4 mm exactly
        // The tolerance scales with the expected result. For the length row 1234.5 / 25.4 is about
        // 48.6, which allows an error of about 4.9e-14.
        EXPECT_NEAR(toModel(raw, r.quantity, r.quantity).value, raw / inchFactor, 1e-15 * raw / inchFactor);

        ASSERT_TRUE(units_->setModelUnitSystem(S::kSIMetre).isOk());
        const double metreFactor = std::pow(1000.0, r.power);
        EXPECT_NEAR(toModel(raw, r.quantity, r.quantity).value, raw / metreFactor, 1e-15 * raw / metreFactor);
    }
    EXPECT_EQ(units_->getModelUnitSystem(), S::kSIMetre);
    // kModel stands for whichever system was set last, so its name follows the final switch made
    // in the loop.
    EXPECT_EQ(units_->getUnitSystemName(S::kModel), u"SI-metre");
}

TEST_F(UnitsTest, BadCodesFailWithAResultAndLeaveTheOutputAlone) {
    struct Row {
        const char* name;
        int16_t from, to;
        int8_t fromSystem, toSystem;
        int32_t code;
    };
    // Each row breaks one thing only. The first three keep the systems 3 and 1, which other tests
    // convert with, and the last keeps a valid quantity pair, so the expected code can come from
    // one cause.
    const Row rows[] = {
        {"unknown quantity", 999, 999, 3, 1, ResultCode::kUnknownQuantity},
        {"length into angle", Q::kLength, Q::kAngleRadians, 3, 1, ResultCode::kIncompatibleQuantities},
        {"area into length", Q::kArea, Q::kLength, 3, 1, ResultCode::kIncompatibleQuantities},
        {"unknown system", Q::kLength, Q::kLength, 9, 1, ResultCode::kUnknownUnitSystem},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The output starts with nonzero markers, so a failing call that cleared it would be
        // noticed as well as one that wrote a result.
        FloatValue out{7u, 7.0};
        const ZOVResult_22_9 result = units_->convertValue(1.0, r.from, r.to, r.fromSystem, r.toSystem, out);
        EXPECT_EQ(result.getCode(), r.code);
        EXPECT_FALSE(result.toString(0, 1).isEmpty());
        EXPECT_EQ(out, (FloatValue{7u, 7.0}));
    }
    // kModel can be asked about but not set, since it only refers to the current system. Both
    // refused calls must leave the system a new factory starts with.
    EXPECT_EQ(units_->setModelUnitSystem(S::kModel).getCode(), ResultCode::kUnknownUnitSystem);
    EXPECT_EQ(units_->setModelUnitSystem(0).getCode(), ResultCode::kUnknownUnitSystem);
    EXPECT_EQ(units_->getModelUnitSystem(), S::kSIMillimetre);
}

TEST_F(UnitsTest, InjectedFailureAndCallLog) {
    Testing::failNextCall("convertValue", 2030000060);
    FloatValue out{};
    // The injected code applies to one call: this one returns it, and the identical call after it
    // succeeds.
    EXPECT_EQ(units_->convertValue(180.0, Q::kAngleDegrees, Q::kAngleRadians, 3, 1, out).getCode(), 2030000060);
    EXPECT_TRUE(units_->convertValue(180.0, Q::kAngleDegrees, Q::kAngleRadians, 3, 1, out).isOk());
    const auto calls = Testing::callsOf("convertValue");
    // The call that was made to fail is logged too, hence two entries. The detail reads value,
    // quantity codes, then system codes.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].detail, "180 62->61 3->1");
}

TEST_F(UnitsTest, TheCoreAccessorGivesTheUpgradeFailureCode) {
    auto accessor = interface_cast<IQOBCoreAccessorInterface>(factory_);
    EXPECT_EQ(accessor->getUpgradeFailureCode(), kDefaultUpgradeFailureCode);
    ObjectModel::setUpgradeFailureCode(factory_, 4711);
    // The accessor was obtained before the code changed, so it must read the factory's current
    // value and not one taken when it was created.
    EXPECT_EQ(accessor->getUpgradeFailureCode(), 4711);
    EXPECT_EQ(accessor->getUnits(), units_);  // one units service per factory
}

}  // namespace
}  // namespace qobtest

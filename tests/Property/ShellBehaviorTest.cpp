// ShellBehavior through the component, as a client reaches it: the manager interface creates
// it, the object interface sets, reads, clears and upgrades it; the Shear rule.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PropertyFixture.h"
#include "ZOV/QOB/IQOBShellBehaviorPropertyInterface.h"

namespace {

using namespace OrvaneClient;
using QOB::IQOBShellBehaviorPropertyInterface;
using Util::Units::FloatValue;
using AT = PersistenceFW::CAEData::AttributeType;
namespace Testing = ZOV::QOB::Testing;
using I = IQOBShellBehaviorPropertyInterface;

// Gives the tests their objects. Several tests ask for the same name on each pass of a loop and
// then check exact set-flag masks, so each call has to yield a new object with no attribute set.
class ShellBehaviors : public PropertyComponent {
  protected:
    // The default name is part of an expected result: the upgrade test finds
    // `Property::ShellBehavior "Shell"` in the call log, so changing it here breaks that test.
    ZOVSmartPointer<I> behaviour(const char16_t* name = u"Shell") {
        return create<I>(u"Property::ShellBehavior", name);
    }
};

// A value of its own for each bit (unit word and value), so that no four reads another's.
FloatValue valueFor(int bit) {
    // For example, bit 3 gives unit word 0x18000CB (0x1800000 plus 203) and value 3.25. The
    // fractions are exact in binary, so the tests can compare with ==, and no bit gives the zero
    // value that stands for a cleared attribute.
    return FloatValue{0x1800000u | static_cast<uint32_t>(200 + bit), 0.25 + bit};
}
const FloatValue kZero{};

TEST_F(ShellBehaviors, EveryAttributeFollowsTheRulesOfItsFour) {
    // Each row holds the name, the type, the bit in the set-flag mask, the four methods, a value
    // to store and the default. The stored value must differ from the default, or a setter that
    // does nothing would go unnoticed; hence true against false for the Bool rows.
    const std::vector<FourCase<I>> fours = {
        four<I>("Description", AT::UString, 0, &I::setDescription, &I::getDescription,
                &I::checksetDescription, &I::clearsetDescription, icu::UnicodeString(u"Schale 4"),
                icu::UnicodeString()),
        four<I>("MembraneStiffness", AT::Bool, 1, &I::setMembraneStiffness,
                &I::getMembraneStiffness, &I::checksetMembraneStiffness,
                &I::clearsetMembraneStiffness, true, false),
        four<I>("BendingStiffness", AT::Bool, 2, &I::setBendingStiffness, &I::getBendingStiffness,
                &I::checksetBendingStiffness, &I::clearsetBendingStiffness, true, false),
        four<I>("BendingRatio", AT::FloatValue, 3, &I::setBendingRatio, &I::getBendingRatio,
                &I::checksetBendingRatio, &I::clearsetBendingRatio, valueFor(3), kZero),
        four<I>("TransverseShearFlexibility", AT::Bool, 4, &I::setTransverseShearFlexibility,
                &I::getTransverseShearFlexibility, &I::checksetTransverseShearFlexibility,
                &I::clearsetTransverseShearFlexibility, true, false),
        four<I>("TransverseShearThicknessRatio", AT::FloatValue, 5,
                &I::setTransverseShearThicknessRatio, &I::getTransverseShearThicknessRatio,
                &I::checksetTransverseShearThicknessRatio,
                &I::clearsetTransverseShearThicknessRatio, valueFor(5), kZero),
        four<I>("MembraneBendingCoupling", AT::Bool, 6, &I::setMembraneBendingCoupling,
                &I::getMembraneBendingCoupling, &I::checksetMembraneBendingCoupling,
                &I::clearsetMembraneBendingCoupling, true, false),
        four<I>("FiberDistanceOne", AT::FloatValue, 7, &I::setFiberDistanceOne,
                &I::getFiberDistanceOne, &I::checksetFiberDistanceOne, &I::clearsetFiberDistanceOne,
                valueFor(7), kZero),
        four<I>("FiberDistanceTwo", AT::FloatValue, 8, &I::setFiberDistanceTwo,
                &I::getFiberDistanceTwo, &I::checksetFiberDistanceTwo, &I::clearsetFiberDistanceTwo,
                valueFor(8), kZero),
        four<I>("NonstructuralMass", AT::FloatValue, 9, &I::setNonstructuralMass,
                &I::getNonstructuralMass, &I::checksetNonstructuralMass,
                &I::clearsetNonstructuralMass, valueFor(9), kZero),
        four<I>("DefaultBehavior", AT::Bool, 10, &I::setDefaultBehavior, &I::getDefaultBehavior,
                &I::checksetDefaultBehavior, &I::clearsetDefaultBehavior, true, false),
        four<I>("Shear", AT::Bool, 11, &I::setShear, &I::getShear, &I::checksetShear,
                &I::clearsetShear, true, false),
    };
    // Stops the test if a row is lost or added. The twelve rows use bits 0 to 11, the same bits as
    // the full mask 0xfff in the reset test below.
    ASSERT_EQ(fours.size(), 12u);
    const auto shell = behaviour();
    // Has to leave the attributes cleared again, because the mask is expected to be 0 at the end
    // of this test.
    expectFours(shell, fours);

    // The property ID is no attribute: it is kept by the core object.
    shell->setPropertyID(9);
    EXPECT_EQ(shell->getPropertyID(), 9u);
    // Starts at 0, so the 9 expected below can only have been written by the core object's getter.
    uint32_t onCore = 0;
    ASSERT_TRUE(shell->getCoreObject()->getPropertyID(onCore).isOk());
    EXPECT_EQ(onCore, 9u);
    // A mask of 0 shows that setting the property ID marked no attribute as set.
    EXPECT_EQ(setFlagsOf(shell), 0u);
}

// The six setters that the stored Shear value locks, each with a value of its own.
struct LockedSetter {
    // Must be the exact method name, because the expected refusal text is built from it as well as
    // the trace.
    const char* name;
    int bit;
    // The std::function members hide whether the attribute is a bool or a FloatValue, so one loop
    // can run over all six.
    std::function<void(I&)> set;
    std::function<bool(I&)> holdsValue;
    std::function<bool(I&)> holdsDefault;
};

// T is deduced from the setter, the getter and the value together, so all three must agree
// exactly: `true` gives bool, valueFor(3) gives FloatValue.
template <class T>
LockedSetter locked(const char* name, int bit, void (I::*set)(T), T (I::*get)(), T value) {
    // The lambdas capture by copy because they outlive this call in a static table; references to
    // the parameters would dangle. T{} is the default to compare with: false for bool, unit word 0
    // and value 0.0 for FloatValue.
    return LockedSetter{name, bit, [=](I& o) { (o.*set)(value); },
                        [=](I& o) { return (o.*get)() == value; },
                        [=](I& o) { return (o.*get)() == T{}; }};
}

const std::vector<LockedSetter>& lockedSetters() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for both tests that loop over it.
    static const std::vector<LockedSetter> setters = {
        locked("setMembraneStiffness", 1, &I::setMembraneStiffness, &I::getMembraneStiffness, true),
        locked("setBendingStiffness", 2, &I::setBendingStiffness, &I::getBendingStiffness, true),
        locked("setBendingRatio", 3, &I::setBendingRatio, &I::getBendingRatio, valueFor(3)),
        locked("setTransverseShearFlexibility", 4, &I::setTransverseShearFlexibility,
               &I::getTransverseShearFlexibility, true),
        locked("setTransverseShearThicknessRatio", 5, &I::setTransverseShearThicknessRatio,
               &I::getTransverseShearThicknessRatio, valueFor(5)),
        locked("setMembraneBendingCoupling", 6, &I::setMembraneBendingCoupling,
               &I::getMembraneBendingCoupling, true),
    };
    return setters;
}

// Writes "Shear" as the object model's generic operation does: no setter, no bit.
void writeShearDirectly(const ZOVSmartPointer<I>& shell, bool value) {
    // A failed ASSERT leaves only this helper, not the calling test, which goes on to its own
    // checks of the lock. ASSERT also needs the function to return void.
    ASSERT_TRUE(interface_cast<QOB::IQOBDynamicObjectInterface>(shell)
                    ->setAttribute(u"Shear", ZOVAny_22_9(value))
                    .isOk());
}

TEST_F(ShellBehaviors, LockedSettersRefuseWhileTheStoredShearIsTrue) {
    for (const LockedSetter& setter : lockedSetters()) {
        SCOPED_TRACE(setter.name);
        const std::string message =
            std::string("ShellBehavior::") + setter.name + " cannot be called when Shear is true";
        const uint64_t bit = uint64_t{1} << setter.bit;
        // Compares the mask before and after the refused call, so a setter that marks its bit
        // first and throws afterwards is caught too.
        const auto expectRefused = [&](const ZOVSmartPointer<I>& shell) {
            const uint64_t before = setFlagsOf(shell);
            expectUserError([&] { setter.set(*shell); }, message);
            EXPECT_EQ(setFlagsOf(shell), before);
        };

        // Through setShear: the attribute is at its default, its bit clear, and stays so.
        const auto viaSetter = behaviour(u"ViaSetter");
        // Set before Shear, so that there is a value and a bit for setShear(true) to reset. On an
        // untouched object the checks for the default and the clear bit would prove nothing.
        setter.set(*viaSetter);
        viaSetter->setShear(true);
        expectRefused(viaSetter);
        EXPECT_TRUE(setter.holdsDefault(*viaSetter));
        EXPECT_EQ(setFlagsOf(viaSetter), uint64_t{1} << 11);

        // "Shear" written true without its setter (bit 11 clear) locks as well; the value
        // set before stays, with its bit.
        const auto written = behaviour(u"Written");
        // Has to come before the direct write, since the setter is refused once the stored Shear
        // is true.
        setter.set(*written);
        writeShearDirectly(written, true);
        // Establishes that bit 11 is clear, so the refusal that follows can only come from the
        // stored value and not from the set flag.
        EXPECT_FALSE(written->checksetShear());
        expectRefused(written);
        EXPECT_TRUE(setter.holdsValue(*written));
        EXPECT_EQ(setFlagsOf(written), bit);

        // setShear(false) stores false and sets bit 11: the setter works again.
        written->setShear(false);
        EXPECT_FALSE(written->getShear());
        setter.set(*written);
        EXPECT_TRUE(setter.holdsValue(*written));
        // The shift binds tighter than the |, so for setBendingRatio (bit 3) this is 0x8 | 0x800 =
        // 0x808.
        EXPECT_EQ(setFlagsOf(written), bit | uint64_t{1} << 11);

        // clearsetShear unlocks too.
        viaSetter->clearsetShear();
        setter.set(*viaSetter);
        // Only the setter's own bit is left: clearsetShear has removed bit 11, which was the only
        // one set before.
        EXPECT_EQ(setFlagsOf(viaSetter), bit);
    }
}

TEST_F(ShellBehaviors, SetShearTrueResetsTheSixLockedAttributesOnly) {
    const auto shell = behaviour();
    // All twelve attributes are set first, so that the reset can be seen both in what it clears
    // and in what it leaves. Shear is set to false here, which marks bit 11 without locking or
    // resetting the six.
    shell->setDescription(u"all set");
    for (const LockedSetter& setter : lockedSetters()) setter.set(*shell);
    shell->setFiberDistanceOne(valueFor(7));
    shell->setFiberDistanceTwo(valueFor(8));
    shell->setNonstructuralMass(valueFor(9));
    shell->setDefaultBehavior(true);
    shell->setShear(false);
    // The precondition for the rest: with all of bits 0 to 11 set, each bit missing after
    // setShear(true) was cleared by that call.
    ASSERT_EQ(setFlagsOf(shell), 0xfffu);

    Testing::clearCallLog();
    shell->setShear(true);
    EXPECT_TRUE(shell->getShear());
    // Bits 0 and 7 to 11 set, 1 to 6 clear.
    EXPECT_EQ(setFlagsOf(shell), 0xf81u);
    for (const LockedSetter& setter : lockedSetters()) {
        SCOPED_TRACE(setter.name);
        EXPECT_TRUE(setter.holdsDefault(*shell));
    }
    EXPECT_EQ(shell->getBendingRatio(), kZero);  // the zero value: unit word 0, value 0.0
    EXPECT_EQ(shell->getDescription(), icu::UnicodeString(u"all set"));
    EXPECT_EQ(shell->getFiberDistanceOne(), valueFor(7));
    EXPECT_EQ(shell->getFiberDistanceTwo(), valueFor(8));
    EXPECT_EQ(shell->getNonstructuralMass(), valueFor(9));
    EXPECT_TRUE(shell->getDefaultBehavior());

    // The setters of the other attributes never look at Shear.
    shell->setFiberDistanceOne(valueFor(1));
    shell->setNonstructuralMass(valueFor(2));
    shell->setDefaultBehavior(false);
    shell->setDescription(u"still");
    EXPECT_EQ(shell->getFiberDistanceOne(), valueFor(1));
    EXPECT_EQ(shell->getNonstructuralMass(), valueFor(2));
    // Nor are the getters, checksets and clearsets of the six locked.
    shell->clearsetBendingRatio();
    // The reset had already cleared this bit, so the point is that clearset and checkset run
    // without being refused while Shear is true.
    EXPECT_FALSE(shell->checksetBendingRatio());
}

// ---- upgrade -------------------------------------------------------------------------------

TEST_F(ShellBehaviors, UpgradeCallsTheStoredObjectsStepOnceAtLocalVersion340Only) {
    // `steps` is the number of step calls expected. The rows vary one condition at a time: the
    // step needs local version 340 and a stored object, while the version text decides nothing, as
    // the empty one shows.
    const struct {
        const char* name;
        std::string version;
        uint32_t localVersion;
        bool withStored;
        bool stepFails;
        size_t steps;
    } cases[] = {
        {"340", "8.32", 340, true, false, 1},
        {"340 without a version text", "", 340, true, false, 1},
        {"339", "8.32", 339, true, false, 0},
        {"341", "8.32", 341, true, false, 0},
        {"340 without a stored object", "8.32", 340, false, false, 0},
        {"a version text alone", "9.19", 7, true, false, 0},
        {"the step fails", "8.32", 340, true, true, 1},
    };
    // Applies to all rows, but shows only in the failing one, as the detail of its result; the
    // others must still return an ok result.
    QOB::ObjectModel::setUpgradeFailureCode(factory_, 77);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shell = behaviour();
        // Gives the object one set attribute, so that the mask check at the end (bit 7 alone,
        // 0x80) can tell that the upgrade neither cleared nor added any.
        shell->setFiberDistanceOne(valueFor(7));
        const PersistentObjectPtr stored(persistentOf(shell));
        QOB::IQOBObjectSequence objects;
        objects.append(QOB::ObjectPtr(shell, Cast::Checked));
        // Cleared after the setup, so that the counts below cover objectUpgrade alone.
        Testing::clearCallLog();
        if (c.stepFails) Testing::failNextCall("upgradeLocalVersion340", 2030000340);

        const ZOVResult_22_9 result = shell->objectUpgrade(
            c.version, c.localVersion, c.withStored ? stored : PersistentObjectPtr(), objects);

        const auto steps = Testing::callsOf("upgradeLocalVersion340");
        // ASSERT rather than EXPECT, because steps[0] is read next and would be out of range on an
        // empty list.
        ASSERT_EQ(steps.size(), c.steps);
        if (c.steps == 1) {
            EXPECT_EQ(steps[0].detail, "Property::ShellBehavior \"Shell\"");
        }
        if (c.stepFails) {
            // The injected code 2030000340 is not passed on as the result's code: the caller gets
            // 108 for code and category, the factory's 77 as detail, and the injected text as the
            // second parameter.
            EXPECT_EQ(result.getCode(), 108);
            EXPECT_EQ(result.getCategory(), 108);
            EXPECT_EQ(result.getDetail(), 77);
            EXPECT_EQ(paramsOf(result),
                      (std::vector<std::string>{"ShellBehavior::objectUpgrade",
                                                "injected failure of upgradeLocalVersion340"}));
        } else {
            EXPECT_TRUE(result.isOk()) << textOf(result.toString(1, 1));
            EXPECT_TRUE(result.getParams().empty());
        }
        // Nothing else changes: no wrap, no property ID, the attributes and the sequence.
        EXPECT_EQ(Testing::countCalls("wrapThroughManager") + Testing::countCalls("proxyCacheHit"),
                  0u);
        EXPECT_EQ(shell->getPropertyID(), 0u);
        EXPECT_EQ(setFlagsOf(shell), uint64_t{1} << 7);
        EXPECT_EQ(objects.size(), 1u);
    }
}

TEST_F(ShellBehaviors, UpgradeWritesOnlyItsCallLineWithDebugOn) {
    const auto shell = behaviour();
    const PersistentObjectPtr stored(persistentOf(shell));
    QOB::IQOBObjectSequence objects;
    {
        // The inner block ends this capture before debug is turned on and the loop starts captures
        // of its own.
        Testing::StdoutCapture capture;
        (void)shell->objectUpgrade("8.32", 340, stored, objects);
        EXPECT_EQ(capture.finish(), "");  // debug off: silent
    }
    shell->setDebug(1);
    const struct {
        const char* version;
        uint32_t localVersion;
        bool withStored;
        bool stepFails;
        // The whole expected output, compared exactly with its newline. An empty version text
        // leaves nothing between "= " and the comma.
        const char* output;
    } cases[] = {
        {"8.32", 340, true, false,
         "ShellBehavior::objectUpgrade method called with versionIndex = 8.32, localVersion = "
         "340\n"},
        {"9.19", 12, false, false,
         "ShellBehavior::objectUpgrade method called with versionIndex = 9.19, localVersion = "
         "12\n"},
        {"", 340, true, true,
         "ShellBehavior::objectUpgrade method called with versionIndex = , localVersion = 340\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        if (c.stepFails) Testing::failNextCall("upgradeLocalVersion340", 2030000340);
        Testing::StdoutCapture capture;
        const ZOVResult_22_9 result = shell->objectUpgrade(
            c.version, c.localVersion, c.withStored ? stored : PersistentObjectPtr(), objects);
        EXPECT_EQ(capture.finish(), c.output);
        // The failing row prints the same kind of line as the others; its failure shows only in
        // the returned code.
        EXPECT_EQ(result.getCode(), c.stepFails ? 108 : 0);
    }
}

}  // namespace

// BeamShapeNumerical through the component, as a client reaches it: the typed manager
// creates, wraps and opens shapes, the object interface sets, reads and clears the entered
// section values, asks for the section properties and upgrades stored shapes.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "BeamShapeTestSupport.h"
#include "PropertyFixture.h"
#include "ZOV/PersistenceFW/CAEData/TypeSchema.h"
#include "ZOV/QOB/IQOBBarSectionPropertyManagerInterface.h"
#include "ZOV/QOB/IQOBBeamShapeNumericalInterface.h"
#include "ZOV/QOB/IQOBBeamShapeNumericalManagerInterface.h"
#include "ZOV/QOB/IQOBCoreAccessorInterface.h"
#include "ZOV/QOB/QOBObjectManager.h"
#include "ZOV/QOB/SimpleTies.h"
#include "ZOV/QOB/testing/IQOBBeamShapeNumericalInterfaceStub.h"
#include "ZOV/ServiceImpl.h"

namespace {

using namespace OrvaneClient;
using I = QOB::IQOBBeamShapeNumericalInterface;
using NumericalPtr = ZOVSmartPointer<I>;
using Util::Units::FloatValue;
using Util::Units::FloatValuePair;
using AT = PersistenceFW::CAEData::AttributeType;
namespace Testing = ZOV::QOB::Testing;

// A value of its own for each bit (unit word and value), so that no four reads another's.
FloatValue valueFor(int bit) {
    // The bit goes into both halves, so a mixed-up attribute shows in the unit word as well as in
    // the value: bit 2 gives 0x1800066 with 3.5, bit 14 gives 0x1800072 with 15.5.
    return FloatValue{0x1800000u | static_cast<uint32_t>(100 + bit), 1.5 + bit};
}
// The two halves differ in unit word and in sign, so an exchange of coordinates can't go
// unnoticed. Bit 7 gives 17.0 and -27.0. The unit words are the same for every bit; only the
// values tell one pair from another.
FloatValuePair pairFor(int bit) {
    return FloatValuePair{FloatValue{0x1800001u, 10.0 + bit}, FloatValue{0x1020001u, -20.0 - bit}};
}
// What a cleared value attribute holds, unit word included. The property request also reports it
// for a torsional stress coefficient that does not apply.
const FloatValue kZero{};
const FloatValuePair kZeroPair{};

// Builds the expected flag word from attribute bit numbers: bits({2, 15}) is 0x8004. Repeated
// numbers do no harm because they are ORed. A number must lie in 0 to 63, and the 64-bit one is
// needed because a plain int could not be shifted that far.
uint64_t bits(std::initializer_list<int> numbers) {
    uint64_t mask = 0;
    for (int n : numbers) mask |= uint64_t{1} << n;
    return mask;
}

// Fixture for numerical shapes. It offers two ways into an upgrade: upgradeWith() calls the
// shape's own step with a stored object of the test's choice, upgrade() lets the object model run
// it on the shape's own stored object. storeDirectly() prepares states that the setters would not
// leave behind.
class NumericalShapes : public PropertyComponent {
  protected:
    ZOVSmartPointer<QOB::IQOBBeamShapeNumericalManagerInterface> shapes() {
        return manager<QOB::IQOBBeamShapeNumericalManagerInterface>(
            u"Property::BeamShapeNumerical");
    }
    // Goes through the typed manager, so the shape has the stored defaults of a new one (both
    // shear factors 1.0) with no bit set. Shapes made straight in the object model lack these
    // defaults.
    NumericalPtr newShape(const char16_t* name = u"Shape") {
        return present(shapes()->create(icu::UnicodeString(name), root()));
    }
    // Stores `value` under `key` through the object model's generic access (no rule, no bit).
    static void storeDirectly(const NumericalPtr& shape, const char16_t* key,
                              const PersistenceFW::CAEData::AttributeValue& value) {
        // ASSERT_TRUE leaves only this helper, which is why it returns void. After a failed store
        // the calling test is marked as failed but carries on.
        ASSERT_TRUE(persistentOf(shape)->setAttributeByKey(key, value, {}).isOk());
    }
    // Runs the step on `shape` while `stored` is the object to be upgraded; the two may be
    // different objects, of different types, or `stored` may be null. The 3 is the local version,
    // which reaches the debug trace.
    static ZOVResult_22_9 upgradeWith(const NumericalPtr& shape, const std::string& version,
                                      const PersistentObjectPtr& stored) {
        QOB::IQOBObjectSequence objects;
        return shape->objectUpgrade(version, 3, stored, objects);
    }
    // The upgrade the model runs on the shape's own stored object.
    ZOVResult_22_9 upgrade(const NumericalPtr& shape, const std::string& version) {
        // Receives the object sequence that the upgrade call asks for; the tests do not look at
        // it.
        QOB::IQOBObjectSequence objects;
        return QOB::ObjectModel::upgradeObject(ZOVIService(shape), version, 3, objects);
    }
};

// ---- the fours ------------------------------------------------------------------------------

TEST_F(NumericalShapes, EveryAttributeFollowsTheRulesOfItsFour) {
    // A new shape: the element type is 0, so a cleared shear factor holds 1.0.
    expectFours(
        newShape(),
        std::vector<FourCase<I>>{
            four<I>("Description", AT::UString, 0, &I::setDescription, &I::getDescription,
                    &I::checksetDescription, &I::clearsetDescription,
                    icu::UnicodeString(u"entered"), icu::UnicodeString()),
            four<I>("LoadInputAtShearCenter", AT::Bool, 1, &I::setLoadInputAtShearCenter,
                    &I::getLoadInputAtShearCenter, &I::checksetLoadInputAtShearCenter,
                    &I::clearsetLoadInputAtShearCenter, true, false),
            four<I>("AreaOfCrossSection", AT::FloatValue, 2, &I::setAreaOfCrossSection,
                    &I::getAreaOfCrossSection, &I::checksetAreaOfCrossSection,
                    &I::clearsetAreaOfCrossSection, valueFor(2), kZero),
            four<I>("AreaMomentOfInertiaInPlane1", AT::FloatValue, 3,
                    &I::setAreaMomentOfInertiaInPlane1, &I::getAreaMomentOfInertiaInPlane1,
                    &I::checksetAreaMomentOfInertiaInPlane1,
                    &I::clearsetAreaMomentOfInertiaInPlane1, valueFor(3), kZero),
            four<I>("AreaMomentOfInertiaInPlane2", AT::FloatValue, 4,
                    &I::setAreaMomentOfInertiaInPlane2, &I::getAreaMomentOfInertiaInPlane2,
                    &I::checksetAreaMomentOfInertiaInPlane2,
                    &I::clearsetAreaMomentOfInertiaInPlane2, valueFor(4), kZero),
            four<I>("AreaProductOfInertia", AT::FloatValue, 5, &I::setAreaProductOfInertia,
                    &I::getAreaProductOfInertia, &I::checksetAreaProductOfInertia,
                    &I::clearsetAreaProductOfInertia, valueFor(5), kZero),
            four<I>("TorsionalStiffness", AT::FloatValue, 6, &I::setTorsionalStiffness,
                    &I::getTorsionalStiffness, &I::checksetTorsionalStiffness,
                    &I::clearsetTorsionalStiffness, valueFor(6), kZero),
            four<I>("ShearCenterLocation", AT::FloatValuePair, 7, &I::setShearCenterLocation,
                    &I::getShearCenterLocation, &I::checksetShearCenterLocation,
                    &I::clearsetShearCenterLocation, pairFor(7), kZeroPair),
            four<I>("StressRecoveryLocation1", AT::FloatValuePair, 8,
                    &I::setStressRecoveryLocation1, &I::getStressRecoveryLocation1,
                    &I::checksetStressRecoveryLocation1, &I::clearsetStressRecoveryLocation1,
                    pairFor(8), kZeroPair),
            four<I>("StressRecoveryLocation2", AT::FloatValuePair, 9,
                    &I::setStressRecoveryLocation2, &I::getStressRecoveryLocation2,
                    &I::checksetStressRecoveryLocation2, &I::clearsetStressRecoveryLocation2,
                    pairFor(9), kZeroPair),
            four<I>("StressRecoveryLocation3", AT::FloatValuePair, 10,
                    &I::setStressRecoveryLocation3, &I::getStressRecoveryLocation3,
                    &I::checksetStressRecoveryLocation3, &I::clearsetStressRecoveryLocation3,
                    pairFor(10), kZeroPair),
            four<I>("StressRecoveryLocation4", AT::FloatValuePair, 11,
                    &I::setStressRecoveryLocation4, &I::getStressRecoveryLocation4,
                    &I::checksetStressRecoveryLocation4, &I::clearsetStressRecoveryLocation4,
                    pairFor(11), kZeroPair),
            four<I>("ShearStiffnessFactorInPlane1", AT::Real64, 12,
                    &I::setShearStiffnessFactorInPlane1, &I::getShearStiffnessFactorInPlane1,
                    &I::checksetShearStiffnessFactorInPlane1,
                    &I::clearsetShearStiffnessFactorInPlane1, 0.5, 1.0),
            four<I>("ShearStiffnessFactorInPlane2", AT::Real64, 13,
                    &I::setShearStiffnessFactorInPlane2, &I::getShearStiffnessFactorInPlane2,
                    &I::checksetShearStiffnessFactorInPlane2,
                    &I::clearsetShearStiffnessFactorInPlane2, 0.75, 1.0),
            four<I>("TorsionalStressCoefficient", AT::FloatValue, 14,
                    &I::setTorsionalStressCoefficient, &I::getTorsionalStressCoefficient,
                    &I::checksetTorsionalStressCoefficient, &I::clearsetTorsionalStressCoefficient,
                    valueFor(14), kZero),
            four<I>("ElementType", AT::Int32, 15, &I::setElementType, &I::getElementType,
                    &I::checksetElementType, &I::clearsetElementType, int32_t{3}, int32_t{0}),
        });
}

// ---- element type and shear factors -----------------------------------------------------------

TEST_F(NumericalShapes, TheElementTypeGivesUnsetShearFactorsTheirDefault) {
    // One sequence of calls on a new shape and what both factors must hold afterwards. Value and
    // bit are listed separately because an unset factor still stores a value that depends on the
    // element type.
    struct Case {
        const char* name;
        std::function<void(NumericalPtr&)> act;
        double k1, k2;    // stored
        bool set1, set2;  // their bits
    };
    // The rule behind the numbers: a factor whose bit is clear holds 1.0 at element type 0 and 0.0
    // at the types 2 and 3 tried here. A factor whose bit is set keeps its value through type
    // changes.
    const std::vector<Case> cases = {
        {"a new shape", [](NumericalPtr&) {}, 1.0, 1.0, false, false},
        {"element type 3", [](NumericalPtr& s) { s->setElementType(3); }, 0.0, 0.0, false, false},
        {"element type 3, then 0",
         [](NumericalPtr& s) {
             // Type 3 turns both unset factors from 1.0 to 0.0, and type 0 brings 1.0 back.
             // Neither step may set their bits, or the next type change would take the defaults
             // for entered values.
             s->setElementType(3);
             s->setElementType(0);
         },
         1.0, 1.0, false, false},
        {"a set factor is kept by types 3 and 0",
         [](NumericalPtr& s) {
             // Factor 1 now has its bit and must stay at 0.5, while factor 2 goes from 1.0 to 0.0
             // and back to 1.0. The two factors are decided one by one.
             s->setShearStiffnessFactorInPlane1(0.5);
             s->setElementType(3);
             EXPECT_EQ(s->getShearStiffnessFactorInPlane1(), 0.5);
             s->setElementType(0);
         },
         0.5, 1.0, true, false},
        {"element type 3, then cleared",
         [](NumericalPtr& s) {
             // Clearing the type works on the factors as setting type 0 does: the stored type
             // returns to 0, its bit goes, and both unset factors return from 0.0 to 1.0.
             s->setElementType(3);
             s->clearsetElementType();
             EXPECT_FALSE(s->checksetElementType());
             EXPECT_EQ(s->getElementType(), 0);
         },
         1.0, 1.0, false, false},
        {"factor 2 cleared at type 0",
         [](NumericalPtr& s) {
             // Clearing a factor stores the default of the current type, not a plain zero: 0.25
             // becomes 1.0 here because the type is 0.
             s->setShearStiffnessFactorInPlane2(0.25);
             s->clearsetShearStiffnessFactorInPlane2();
         },
         1.0, 1.0, false, false},
        {"factor 2 cleared at type 3",
         [](NumericalPtr& s) {
             // The same clear as in the case before, but at type 3, so 0.25 becomes 0.0. Factor 1
             // is already 0.0 from the type change.
             s->setElementType(3);
             s->setShearStiffnessFactorInPlane2(0.25);
             s->clearsetShearStiffnessFactorInPlane2();
         },
         0.0, 0.0, false, false},
        // The stored type counts, whatever its bit; storing it so applies no rule.
        {"factor 1 cleared at type 3 stored directly",
         [](NumericalPtr& s) {
             // The direct store skips the setter's rule, so both factors still hold 1.0 at this
             // point. Clearing factor 1 then reads the stored 3 and writes 0.0; factor 2 is not
             // touched and keeps 1.0.
             storeDirectly(s, u"ElementType", int32_t{3});
             s->clearsetShearStiffnessFactorInPlane1();
         },
         0.0, 1.0, false, false},
        {"the other attributes leave the factors alone",
         [](NumericalPtr& s) {
             // Type 2 puts both factors at 0.0. Setting and clearing other attributes afterwards
             // must not apply the defaults again or touch the factors' bits.
             s->setElementType(2);
             s->setAreaOfCrossSection(valueFor(2));
             s->clearsetAreaOfCrossSection();
             s->setTorsionalStressCoefficient(valueFor(14));
         },
         0.0, 0.0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new shape, since the result depends on the whole history of
        // types and factors.
        NumericalPtr shape = newShape();
        c.act(shape);
        EXPECT_EQ(shape->getShearStiffnessFactorInPlane1(), c.k1);
        EXPECT_EQ(shape->getShearStiffnessFactorInPlane2(), c.k2);
        EXPECT_EQ(shape->checksetShearStiffnessFactorInPlane1(), c.set1);
        EXPECT_EQ(shape->checksetShearStiffnessFactorInPlane2(), c.set2);
    }
}

TEST_F(NumericalShapes, OnlyANewShapeStoresTheDefaultFactors) {
    // Stored shapes made directly in the model, holding 0.5: wrapping and opening them
    // store nothing.
    const auto storedShape = [&](const char16_t* name) {
        // Made past the typed manager, so no default factor is written and no bit is set.
        const DynamicPersistentObjectPtr stored =
            QOB::ObjectModel::createPersistentObject(u"Property::BeamShapeNumerical", name, root());
        for (const char16_t* key :
             {u"ShearStiffnessFactorInPlane1", u"ShearStiffnessFactorInPlane2"}) {
            // 0.5 is neither of the defaults (1.0 and 0.0), so a default written while wrapping or
            // opening would show.
            EXPECT_TRUE(stored->setAttributeByKey(key, 0.5, {}).isOk());
        }
        return stored;
    };
    // The first object is kept because wrap() takes the stored object itself; the second is found
    // again by open() through its name and parent.
    const DynamicPersistentObjectPtr toWrap = storedShape(u"Wrapped");
    (void)storedShape(u"Opened");
    for (const NumericalPtr& shape : {present(shapes()->wrap(ZOVIService(toWrap))),
                                      present(shapes()->open(u"Opened", root()))}) {
        EXPECT_EQ(shape->getShearStiffnessFactorInPlane1(), 0.5);
        EXPECT_EQ(shape->getShearStiffnessFactorInPlane2(), 0.5);
        // The 0.5 values were stored without their bits. A flag here would mean that wrapping or
        // opening had gone through a setter.
        EXPECT_EQ(setFlagsOf(shape), 0u);
    }
    // A new shape whose first write fails is not created.
    const std::size_t before = modelObjectCount();
    // The failure hits the next attribute write, which is the first one made while the new shape
    // gets its defaults.
    Testing::failNextCall("setAttribute", 2030000013);
    expectFailedResult([&] { (void)newShape(u"Doomed"); }, 2030000013,
                       "injected failure of setAttribute");
    // An equal count shows that the persistent object made before the failed write does not stay
    // behind in the model.
    EXPECT_EQ(modelObjectCount(), before);
    // The injected failure is used up by one call, so the same name can be created now, with the
    // default factors in place.
    EXPECT_EQ(newShape(u"Doomed")->getShearStiffnessFactorInPlane2(), 1.0);
}

// ---- the section-property request -------------------------------------------------------------

TEST_F(NumericalShapes, TheRequestReportsTheStoredValuesByElementType) {
    // Every output is preset with the unit word 0x1234 and the value 99 (the caller's
    // variables); an output that is not set keeps the unit word and takes the value 0.0.
    const FloatValue preset{0x1234u, 99.0};
    // Starting contents for every request. Comparing against them tells apart an output that was
    // not written, one written as unset, and one given a value.
    SectionProperties held;
    held.area = held.areaMoment1 = held.areaMoment2 = held.areaProduct = held.torsionConstant =
        held.anglePrincipalAxis = held.torsionalStressCoefficient = preset;
    held.geometricCenterLoc = held.shearCenterLoc = FloatValuePair{preset, preset};
    // The factors are plain doubles without a unit word, so only the 99.0 shows whether they were
    // written.
    held.shearStiffnessFactorInPlane1 = held.shearStiffnessFactorInPlane2 = 99.0;
    const FloatValue unsetValue{0x1234u, 0.0};

    // What a shape of type 1 with nothing set reports.
    SectionProperties nothingSet;
    // A value that is not set loses the caller's 99.0 but keeps the caller's unit word 0x1234.
    nothingSet.area = nothingSet.areaMoment1 = nothingSet.areaMoment2 = nothingSet.areaProduct =
        nothingSet.torsionConstant = nothingSet.anglePrincipalAxis = unsetValue;
    nothingSet.geometricCenterLoc = nothingSet.shearCenterLoc =
        FloatValuePair{unsetValue, unsetValue};
    nothingSet.shearStiffnessFactorInPlane1 = nothingSet.shearStiffnessFactorInPlane2 = 0.0;
    // The coefficient differs from the other outputs: it is replaced as a whole, so the caller's
    // unit word is gone too.
    nothingSet.torsionalStressCoefficient = kZero;

    // Sets every attribute that the request reads except the element type, which stays 0. The
    // recovery points are left out because they have no output in the request.
    const auto setAll = [](NumericalPtr& s) {
        s->setAreaOfCrossSection(valueFor(2));
        s->setAreaMomentOfInertiaInPlane1(valueFor(3));
        s->setAreaMomentOfInertiaInPlane2(valueFor(4));
        s->setAreaProductOfInertia(valueFor(5));
        s->setTorsionalStiffness(valueFor(6));
        s->setShearCenterLocation(pairFor(7));
        s->setShearStiffnessFactorInPlane1(0.8);
        s->setShearStiffnessFactorInPlane2(0.9);
        s->setTorsionalStressCoefficient(valueFor(14));
    };
    SectionProperties allSet;
    allSet.area = valueFor(2);
    allSet.areaMoment1 = valueFor(3);
    allSet.areaMoment2 = valueFor(4);
    allSet.areaProduct = valueFor(5);
    allSet.torsionConstant = valueFor(6);
    allSet.shearCenterLoc = pairFor(7);
    // The origin, in the units of the shear centre.
    allSet.geometricCenterLoc =
        FloatValuePair{FloatValue{pairFor(7)[0].unit, 0.0}, FloatValue{pairFor(7)[1].unit, 0.0}};
    // None of the setters used above supplies an angle, so it comes back as unset even for a fully
    // entered shape.
    allSet.anglePrincipalAxis = unsetValue;
    allSet.shearStiffnessFactorInPlane1 = 0.8;
    allSet.shearStiffnessFactorInPlane2 = 0.9;
    allSet.torsionalStressCoefficient = kZero;  // reported for type 2 only

    const std::string missing = "BeamShapeNumerical::getAreaGeomProperties, ";
    // `expected` also counts for the refused requests: it is what the caller's variables hold
    // after the exception, including outputs written before it.
    struct Case {
        const char* name;
        std::function<void(NumericalPtr&)> prepare;
        std::string error;  // "" for none
        SectionProperties expected;
    };
    std::vector<Case> cases;
    {
        // At type 0 the area and both moments are required and are looked at in the order area,
        // plane 1, plane 2. `p` gains one value per case to follow that order; push_back copies
        // it, so later changes leave the earlier cases alone.
        SectionProperties p = held;
        cases.push_back({"type 0 with nothing set", [](NumericalPtr&) {},
                         missing + "area of cross section has not been set!", p});
        // The area is written before the moment in plane 1 is found missing, so only the area
        // differs from the preset.
        p.area = valueFor(2);
        cases.push_back({"type 0 with the area only",
                         [](NumericalPtr& s) { s->setAreaOfCrossSection(valueFor(2)); },
                         missing + "area moment of inertia in plane 1 has not been set!", p});
        p.areaMoment1 = valueFor(3);
        cases.push_back({"type 0 with bits 2 and 3 set, 4 clear: area and I1 written first",
                         [](NumericalPtr& s) {
                             s->setAreaOfCrossSection(valueFor(2));
                             s->setAreaMomentOfInertiaInPlane1(valueFor(3));
                         },
                         missing + "area moment of inertia in plane 2 has not been set!", p});
    }
    // Type 1 accepts the same gaps that type 0 refuses and reports them as 0.0.
    cases.push_back(
        {"type 1 with nothing set", [](NumericalPtr& s) { s->setElementType(1); }, "", nothingSet});
    cases.push_back({"type 0 with everything set", setAll, "", allSet});
    {
        // Starts from the type 0 result; at type 2 only the coefficient changes.
        SectionProperties p = allSet;
        p.torsionalStressCoefficient = valueFor(14);
        cases.push_back({"type 2 reports the torsional stress coefficient",
                         [&](NumericalPtr& s) {
                             // The factors are entered before the type changes, so their bits
                             // protect 0.8 and 0.9 from the 0.0 that type 2 gives unset factors.
                             setAll(s);
                             s->setElementType(2);
                         },
                         "", p});
        // The stored type is read without its bit.
        cases.push_back({"type 2 stored directly",
                         [&](NumericalPtr& s) {
                             // The type's bit stays clear here, and the coefficient is still
                             // reported because the request goes by the stored 2.
                             setAll(s);
                             storeDirectly(s, u"ElementType", int32_t{2});
                         },
                         "", p});
    }
    {
        SectionProperties p = nothingSet;
        cases.push_back({"type 1 with the coefficient set reports the zero value",
                         [](NumericalPtr& s) {
                             // The coefficient has its bit and a value, but the type is not 2, so
                             // the zero value is reported. The next case has type 2 but lacks the
                             // bit: both conditions are needed.
                             s->setElementType(1);
                             s->setTorsionalStressCoefficient(valueFor(14));
                         },
                         "", p});
        cases.push_back({"type 2 without the coefficient's bit",
                         [](NumericalPtr& s) {
                             // The setter would set bit 14. The direct store leaves it clear, so
                             // the stored 15.5 must not come out.
                             s->setElementType(2);
                             storeDirectly(s, u"TorsionalStressCoefficient", valueFor(14));
                         },
                         "", p});
        // Unset factors hold 1.0 at type 0 and are reported as 0.0.
        p.area = valueFor(2);
        // Together with the area these are the values that type 0 requires; without them the
        // request would be refused before it reached the factors.
        p.areaMoment1 = valueFor(3);
        p.areaMoment2 = valueFor(4);
        cases.push_back({"type 0, the factors cleared",
                         [](NumericalPtr& s) {
                             s->setAreaOfCrossSection(valueFor(2));
                             s->setAreaMomentOfInertiaInPlane1(valueFor(3));
                             s->setAreaMomentOfInertiaInPlane2(valueFor(4));
                             s->setShearStiffnessFactorInPlane2(0.5);
                             s->clearsetShearStiffnessFactorInPlane2();
                             // Shows that 1.0 really is stored, so the 0.0 expected from the
                             // request can only come from the clear bit.
                             EXPECT_EQ(s->getShearStiffnessFactorInPlane2(), 1.0);
                         },
                         "", p});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NumericalPtr shape = newShape();
        c.prepare(shape);
        // Taken after the preparation, so that the comparison below covers the request alone.
        const uint64_t flags = setFlagsOf(shape);
        // A fresh copy per case, because the request writes into it, even when it is refused.
        SectionProperties p = held;
        if (c.error.empty()) {
            requestInto(*shape, p);
        } else {
            expectUserError([&] { requestInto(*shape, p); }, c.error);
        }
        // Runs for refused requests as well, which pins down what was written before the
        // exception.
        expectSameProperties(p, c.expected);
        EXPECT_EQ(setFlagsOf(shape), flags);  // a request changes nothing
    }
}

// ---- upgrade -----------------------------------------------------------------------------------

// What an upgrade may change: the flags, the element type, the shear factors and the five
// location pairs (shear centre, recovery points 1 to 4).
struct State {
    // The defaults are those of a new shape: no bits, type 0, both factors 1.0, zero pairs.
    // State{} therefore stands for an upgrade that changed nothing.
    uint64_t flags = 0;
    int32_t elementType = 0;
    double k1 = 1.0, k2 = 1.0;
    // Index 0 is the shear centre and index i is recovery point i, so bit 7 + i belongs to pair i.
    std::array<FloatValuePair, 5> pairs{};
};
State stateOf(const NumericalPtr& s) {
    // The values must follow the field order of State, and the pairs the order of its array.
    return State{setFlagsOf(s),
                 s->getElementType(),
                 s->getShearStiffnessFactorInPlane1(),
                 s->getShearStiffnessFactorInPlane2(),
                 {s->getShearCenterLocation(), s->getStressRecoveryLocation1(),
                  s->getStressRecoveryLocation2(), s->getStressRecoveryLocation3(),
                  s->getStressRecoveryLocation4()}};
}
void expectState(const State& actual, const State& expected) {
    EXPECT_EQ(actual.flags, expected.flags);
    EXPECT_EQ(actual.elementType, expected.elementType);
    EXPECT_EQ(actual.k1, expected.k1);
    EXPECT_EQ(actual.k2, expected.k2);
    // Both arrays have five elements by type; the trace gives the index, so a failure names the
    // pair.
    for (std::size_t i = 0; i < actual.pairs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual.pairs[i], expected.pairs[i]);
    }
}
// Exchanges whole elements, so each value keeps its own unit word: the pair for bit 7 goes from
// (17.0, -27.0) to (-27.0, 17.0).
FloatValuePair swapped(const FloatValuePair& p) {
    return FloatValuePair{p[1], p[0]};
}

TEST_F(NumericalShapes, UpgradeStepsBringStoredShapesUpToDate) {
    // Captured by reference in the cases below; both outlive the loop that runs them.
    const FloatValuePair sc = pairFor(7), r3 = pairFor(10);
    struct Case {
        const char* name;
        const char* version;
        // How often the same step runs on the shape, to show whether a repeated run changes the
        // result.
        int runs;
        std::function<void(NumericalPtr&)> prepare;
        State expected;
    };
    // In the "7.58" cases a set shear centre stops the step. Otherwise the product of inertia or
    // recovery point 3 leads to type 1 with both factors entered as 1.0, and without them the type
    // is 2 with unset factors at 0.0. The type gets its bit either way.
    const std::vector<Case> cases = {
        // "7.58": a shape stored before its element type.
        {"7.58, the area only: type 2", "7.58", 1,
         [](NumericalPtr& s) { s->setAreaOfCrossSection(valueFor(2)); },
         State{bits({2, 15}), 2, 0.0, 0.0, {}}},
        {"7.58, nothing set: type 2", "7.58", 1, [](NumericalPtr&) {},
         State{bits({15}), 2, 0.0, 0.0, {}}},
        {"7.58, recovery point 3 only: type 1 and both factors 1.0 with their bits", "7.58", 1,
         [&](NumericalPtr& s) { s->setStressRecoveryLocation3(r3); },
         State{bits({10, 12, 13, 15}), 1, 1.0, 1.0, {kZeroPair, kZeroPair, kZeroPair, r3}}},
        {"7.58, the product of inertia (the torsional stiffness does not count)", "7.58", 1,
         [](NumericalPtr& s) {
             // Bits 5 and 6 stay as they were, and the step adds 12, 13 and 15: the factors become
             // entered values, not mere defaults.
             s->setAreaProductOfInertia(valueFor(5));
             s->setTorsionalStiffness(valueFor(6));
         },
         State{bits({5, 6, 12, 13, 15}), 1, 1.0, 1.0, {}}},
        {"7.58, the shear centre set: nothing changes", "7.58", 1,
         [&](NumericalPtr& s) {
             // Recovery point 3 alone would give type 1. With the shear centre set as well, the
             // type stays 0 and the factors keep the 1.0 of a new shape without bits.
             s->setShearCenterLocation(sc);
             s->setStressRecoveryLocation3(r3);
         },
         State{bits({7, 10}), 0, 1.0, 1.0, {sc, kZeroPair, kZeroPair, r3}}},
        // "7.65": the coordinates of set pairs change places, unit words with values.
        {"7.65 swaps the set pairs", "7.65", 1,
         [&](NumericalPtr& s) {
             // The shear centre goes from (17.0, -27.0) to (-27.0, 17.0) and recovery point 3 from
             // (20.0, -30.0) to (-30.0, 20.0). Recovery point 1 holds a value but no bit, so it
             // must keep its order: the step goes by the bit and not by the contents.
             s->setShearCenterLocation(sc);
             s->setStressRecoveryLocation3(r3);
             storeDirectly(s, u"StressRecoveryLocation1", pairFor(8));  // bit clear
         },
         State{bits({7, 10}), 0, 1.0, 1.0, {swapped(sc), pairFor(8), kZeroPair, swapped(r3)}}},
        {"7.65 twice swaps them back", "7.65", 2,
         [&](NumericalPtr& s) {
             // The step leaves no mark that it has run, so a second run undoes the first. It may
             // be applied only once to a stored shape.
             s->setShearCenterLocation(sc);
             s->setStressRecoveryLocation3(r3);
         },
         State{bits({7, 10}), 0, 1.0, 1.0, {sc, kZeroPair, kZeroPair, r3}}},
        // "7.66": unset factors of type 0 hold 1.0, bits still clear.
        {"7.66, type 0 with bit 12 set: only factor 2 becomes 1.0", "7.66", 1,
         [](NumericalPtr& s) {
             // The order matters. Type 3 puts both factors at 0.0, then factor 1 gets 0.25 and bit
             // 12. Type 0 is stored directly because the setter would already bring factor 2 back
             // to 1.0 and leave the step nothing to do. Bit 15 remains from the first call.
             s->setElementType(3);  // both factors 0.0
             s->setShearStiffnessFactorInPlane1(0.25);
             storeDirectly(s, u"ElementType", int32_t{0});
         },
         State{bits({12, 15}), 0, 0.25, 1.0, {}}},
        {"7.66, type 1: nothing changes", "7.66", 1, [](NumericalPtr& s) { s->setElementType(1); },
         State{bits({15}), 1, 0.0, 0.0, {}}},
        // A version index matches only with exactly its characters.
        {"7.580", "7.580", 1, [](NumericalPtr& s) { s->setAreaOfCrossSection(valueFor(2)); },
         State{bits({2}), 0, 1.0, 1.0, {}}},
        {"7.5", "7.5", 1, [](NumericalPtr&) {}, State{}},
        {"8.32", "8.32", 1, [](NumericalPtr&) {}, State{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NumericalPtr shape = newShape();
        c.prepare(shape);
        for (int run = 0; run < c.runs; ++run) {
            // A version index that matches no step also gives success, so the unmatched cases pass
            // through the same checks and differ only in the state afterwards.
            const ZOVResult_22_9 result = upgrade(shape, c.version);
            EXPECT_EQ(result.getCode(), 0) << textOf(result.toString(1, 1));
            EXPECT_TRUE(result.getParams().empty());
        }
        expectState(stateOf(shape), c.expected);
    }
}

// The steps read and write the stored object they are given, not the object they run on.
TEST_F(NumericalShapes, UpgradeStepsChangeTheStoredObjectOnly) {
    for (const char* version : {"7.58", "7.65", "7.66"}) {
        SCOPED_TRACE(version);
        NumericalPtr runner = newShape(u"Runner");
        NumericalPtr stored = newShape(u"Stored");
        // The runner is built to give a different outcome if a step looked at it by mistake: its
        // shear centre would stop "7.58", its type 3 would stop "7.66", and "7.65" would swap its
        // own pair.
        runner->setShearCenterLocation(pairFor(7));
        runner->setElementType(3);
        // One stored shape gives all three steps something to change: a recovery point without a
        // shear centre for "7.58", a set pair for "7.65", and type 0 with unset factors at 0.0 for
        // "7.66".
        stored->setAreaOfCrossSection(valueFor(2));
        stored->setStressRecoveryLocation2(pairFor(9));
        stored->setElementType(4);  // factors 0.0
        // Stored past the setter, which would put the factors back to 1.0 and hide the effect of
        // "7.66".
        storeDirectly(stored, u"ElementType", int32_t{0});
        const State runnerBefore = stateOf(runner);
        // Starts from the real state before the upgrade (bits 2, 9 and 15), so each branch lists
        // only what its step changes.
        State expected = stateOf(stored);
        // The conversion makes this a comparison of characters; two const char* would be compared
        // by address.
        if (std::string(version) == "7.58") {
            expected.elementType = 1;  // a recovery point set, no shear centre
            expected.k1 = expected.k2 = 1.0;
            // Bit 15 is already there from setElementType(4), so only the factors' bits are new.
            expected.flags |= bits({12, 13});
        } else if (std::string(version) == "7.65") {
            expected.pairs[2] = swapped(pairFor(9));
        } else {
            // The flags are left as they were: "7.66" stores the default without marking the
            // factors as entered.
            expected.k1 = expected.k2 = 1.0;
        }
        // Calls the step directly, since the way through the object model would upgrade the
        // runner's own stored object.
        EXPECT_TRUE(upgradeWith(runner, version, PersistentObjectPtr(persistentOf(stored))).isOk());
        expectState(stateOf(runner), runnerBefore);
        expectState(stateOf(stored), expected);
        runner = nullptr;
        stored = nullptr;
    }
}

// A numerical shape that no tie of the component serves (a stub: type 0, no bit set).
class ForeignShape final
    : public ZOVServiceImpl<QOB::testing::IQOBBeamShapeNumericalInterfaceStub> {};

// The type definition, the manager registration and the creation of the stored object must all use
// this same name, or the object would not reach ForeignManager.
constexpr const char16_t* kForeignType = u"Test::ForeignNumericalShape";

// Wraps every persistent object of kForeignType into a new foreign shape.
class ForeignManager final : public QOB::QOBObjectManager {
  public:
    using QOBObjectManager::QOBObjectManager;
    icu::UnicodeString getTypeName() override { return kForeignType; }
    icu::UnicodeString getManagerInterfaceName() override { return u"Test.IForeignManager"; }
    icu::UnicodeString getObjectInterfaceName() override { return I::kNameText; }
    QOB::ObjectPtr createObject(const icu::UnicodeString&, const ZOVIService&) override {
        // Nothing is created or opened through this manager. The test makes the stored object in
        // the model and needs only the wrapping.
        return {};
    }
    QOB::ObjectPtr wrapObject(const ZOVIService&) override {
        // The stored object is ignored, so the new shape has no link to it and answers with the
        // stub's values. The returned pointer takes over the new object.
        return QOB::ObjectPtr(static_cast<QOB::IQOBObjectInterface*>(new ForeignShape()));
    }
    QOB::ObjectPtr openObject(const icu::UnicodeString&, const ZOVIService&) override { return {}; }
};

TEST_F(NumericalShapes, FailedUpgradesAreTheResult108) {
    const NumericalPtr shape = newShape();
    shape->setAreaOfCrossSection(valueFor(2));
    const State before = stateOf(shape);
    // The shape's own stored object, so the first case checks a failed write on the very object
    // whose state is compared afterwards.
    const PersistentObjectPtr own(persistentOf(shape));

    // The stored object of a type whose objects no tie of this component serves.
    ASSERT_TRUE(PersistenceFW::CAEData::TypeSchema::defineType({kForeignType, {}, {}, {}}).isOk());
    // Registered before the stored object is made and upgraded. The cast to a numerical shape then
    // succeeds through ForeignShape, and "7.66" gets as far as its own refusal.
    const QOB::ObjectManagerPtr foreignManager =
        QOB::ObjectModel::SimpleManagerTie<ForeignManager>::make("Test:ForeignManager", factory_);
    ASSERT_TRUE(factory_->registerManager(kForeignType, foreignManager).isOk());
    const PersistentObjectPtr foreign(
        QOB::ObjectModel::createPersistentObject(kForeignType, u"Foreign", root()));
    // A stored object that is no numerical shape.
    const PersistentObjectPtr section(
        persistentOf(manager<QOB::IQOBBarSectionPropertyManagerInterface>(u"Property::BarSection")
                         ->create(u"Section", root())));

    struct Case {
        const char* name;
        const char* version;
        PersistentObjectPtr stored;
        // Empty when the stored object itself makes the step fail.
        std::string fault;  // the next call of this operation fails
        std::string text;
    };
    const std::vector<Case> cases = {
        {"a failed write", "7.58", own, "setAttribute", "injected failure of setAttribute"},
        {"7.66 on a shape this component does not serve", "7.66", foreign, "",
         "BeamShapeNumerical::objectUpgrade(), the stored object is not served by this "
         "component!"},
        {"a stored object of another type", "7.58", section, "",
         "Cast from interface ZOV.ZOVIService to ZOV.QOB.IQOBBeamShapeNumerical failed. Object "
         "does not implement the desired interface."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set just before the upgrade, so that it is not used up by the writes of the preparation.
        if (!c.fault.empty()) Testing::failNextCall(c.fault, 2030000013);
        // A refusal inside the step comes back as a result and not as an exception, hence no try
        // block here.
        const ZOVResult_22_9 result = upgradeWith(shape, c.version, c.stored);
        EXPECT_EQ(result.getCode(), 108);
        EXPECT_EQ(result.getCategory(), 108);
        EXPECT_EQ(result.getDetail(), QOB::kDefaultUpgradeFailureCode);
        // The first parameter names the operation, the second carries the text of the original
        // failure, so the cause is not lost in the general code 108.
        EXPECT_EQ(paramsOf(result),
                  (std::vector<std::string>{"BeamShapeNumerical::objectUpgrade", c.text}));
        // For the failed write this shows that nothing was stored before the failure; for the
        // other two that the shape running the step was not changed in place of the one given.
        expectState(stateOf(shape), before);
    }
    // The foreign shape's other steps need no implementation of this component.
    EXPECT_TRUE(upgradeWith(shape, "7.65", foreign).isOk());
}

TEST_F(NumericalShapes, UpgradeTracesTheCallWithoutTheObjectType) {
    const NumericalPtr shape = newShape();
    const PersistentObjectPtr stored(persistentOf(shape));
    {
        // The capture lives in its own block, so it has ended before tracing is switched on. The
        // step does change the shape, but only the output matters here.
        Testing::StdoutCapture capture;
        (void)upgradeWith(shape, "7.58", stored);
        EXPECT_EQ(capture.finish(), "");  // debug off: silent
    }
    // Tracing is switched on through the shape that runs the step, not through the stored object.
    shape->setDebug(1);
    // The second object is null: "7.65" must still succeed and print the same line, so neither the
    // trace nor the step may rely on a stored object being there.
    for (const PersistentObjectPtr& object : {stored, PersistentObjectPtr()}) {
        // A new capture per object, so each call must print exactly one line of its own.
        Testing::StdoutCapture capture;
        EXPECT_TRUE(upgradeWith(shape, "7.65", object).isOk());
        EXPECT_EQ(capture.finish(),
                  "BeamShapeNumerical::objectUpgrade method called with versionIndex = 7.65, "
                  "localVersion = 3\n");
    }
}

}  // namespace

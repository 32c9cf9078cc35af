// BarBehavior and BarSection through the component, as a client reaches them: the manager
// interface creates them, the object interfaces set, read, clear and upgrade them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PropertyFixture.h"
#include "ZOV/QOB/IQOBBarBehaviorPropertyInterface.h"
#include "ZOV/QOB/IQOBBarBehaviorPropertyManagerInterface.h"
#include "ZOV/QOB/IQOBBarSectionPropertyInterface.h"
#include "ZOV/QOB/IQOBBarSectionPropertyManagerInterface.h"
#include "ZOV/QOB/IQOBCoreAccessorInterface.h"
#include "ZOV/QOB/IQOBSectionPropertyQueryInterface.h"

namespace {

using namespace OrvaneClient;
using QOB::IQOBBarBehaviorPropertyInterface;
using QOB::IQOBBarSectionPropertyInterface;
using Util::Units::FloatValue;
using Util::Units::FloatValuePair;
using AT = PersistenceFW::CAEData::AttributeType;
namespace Testing = ZOV::QOB::Testing;

using BarProperties = PropertyComponent;

// A value of its own for each bit (unit word and value), so that no four reads another's.
FloatValue valueFor(int bit) {
    // Bit 2 gives unit word 0x1800066 and value 3.5. The added number stays within the low bits,
    // so the OR behaves like an addition.
    return FloatValue{0x1800000u | static_cast<uint32_t>(100 + bit), 1.5 + bit};
}
FloatValuePair pairFor(int bit) {
    // Bit 10 gives 20.0 and -30.0. The halves differ in unit, size and sign, so swapping them
    // would show; between bits only the values differ.
    return FloatValuePair{FloatValue{0x1800001u, 10.0 + bit}, FloatValue{0x1800002u, -20.0 - bit}};
}
// These default-constructed values close the numeric rows below, in the place where the other rows
// have an empty string or false.
const FloatValue kZero{};
const FloatValuePair kZeroPair{FloatValue{}, FloatValue{}};

TEST_F(BarProperties, EveryBarBehaviorAttributeFollowsTheRulesOfItsFour) {
    using I = IQOBBarBehaviorPropertyInterface;
    // Each row ties an attribute key and type to its bit, its set, get, checkset and clearset
    // methods, and a sample value. The bits run from 0 to 13 without a gap, and the sample helpers
    // take the same number as the row's bit, so a row added or moved needs both changed together.
    const std::vector<FourCase<I>> fours = {
        four<I>("Description", AT::UString, 0, &I::setDescription, &I::getDescription,
                &I::checksetDescription, &I::clearsetDescription, icu::UnicodeString(u"Stab 1"),
                icu::UnicodeString()),
        four<I>("CrossSectionStiffness", AT::Bool, 1, &I::setCrossSectionStiffness,
                &I::getCrossSectionStiffness, &I::checksetCrossSectionStiffness,
                &I::clearsetCrossSectionStiffness, true, false),
        four<I>("AreaMomentofInertiaInPlane1", AT::FloatValue, 2,
                &I::setAreaMomentofInertiaInPlane1, &I::getAreaMomentofInertiaInPlane1,
                &I::checksetAreaMomentofInertiaInPlane1, &I::clearsetAreaMomentofInertiaInPlane1,
                valueFor(2), kZero),
        four<I>("AreaMomentofInertiaInPlane2", AT::FloatValue, 3,
                &I::setAreaMomentofInertiaInPlane2, &I::getAreaMomentofInertiaInPlane2,
                &I::checksetAreaMomentofInertiaInPlane2, &I::clearsetAreaMomentofInertiaInPlane2,
                valueFor(3), kZero),
        four<I>("CrossProductOfInertia", AT::FloatValue, 4, &I::setCrossProductOfInertia,
                &I::getCrossProductOfInertia, &I::checksetCrossProductOfInertia,
                &I::clearsetCrossProductOfInertia, valueFor(4), kZero),
        four<I>("TorsionalConstant", AT::FloatValue, 5, &I::setTorsionalConstant,
                &I::getTorsionalConstant, &I::checksetTorsionalConstant,
                &I::clearsetTorsionalConstant, valueFor(5), kZero),
        four<I>("TorsionalStressCoeff", AT::FloatValue, 6, &I::setTorsionalStressCoeff,
                &I::getTorsionalStressCoeff, &I::checksetTorsionalStressCoeff,
                &I::clearsetTorsionalStressCoeff, valueFor(6), kZero),
        four<I>("NonstructuralMass", AT::FloatValue, 7, &I::setNonstructuralMass,
                &I::getNonstructuralMass, &I::checksetNonstructuralMass,
                &I::clearsetNonstructuralMass, valueFor(7), kZero),
        four<I>("TransverseShearAreaFactorInPlane1", AT::FloatValue, 8,
                &I::setTransverseShearAreaFactorInPlane1, &I::getTransverseShearAreaFactorInPlane1,
                &I::checksetTransverseShearAreaFactorInPlane1,
                &I::clearsetTransverseShearAreaFactorInPlane1, valueFor(8), kZero),
        four<I>("TransverseShearAreaFactorInPlane2", AT::FloatValue, 9,
                &I::setTransverseShearAreaFactorInPlane2, &I::getTransverseShearAreaFactorInPlane2,
                &I::checksetTransverseShearAreaFactorInPlane2,
                &I::clearsetTransverseShearAreaFactorInPlane2, valueFor(9), kZero),
        four<I>("StressRecoveryPointOneLocation", AT::FloatValuePair, 10,
                &I::setStressRecoveryPointOneLocation, &I::getStressRecoveryPointOneLocation,
                &I::checksetStressRecoveryPointOneLocation,
                &I::clearsetStressRecoveryPointOneLocation, pairFor(10), kZeroPair),
        four<I>("StressRecoveryPointTwoLocation", AT::FloatValuePair, 11,
                &I::setStressRecoveryPointTwoLocation, &I::getStressRecoveryPointTwoLocation,
                &I::checksetStressRecoveryPointTwoLocation,
                &I::clearsetStressRecoveryPointTwoLocation, pairFor(11), kZeroPair),
        four<I>("StressRecoveryPointThreeLocation", AT::FloatValuePair, 12,
                &I::setStressRecoveryPointThreeLocation, &I::getStressRecoveryPointThreeLocation,
                &I::checksetStressRecoveryPointThreeLocation,
                &I::clearsetStressRecoveryPointThreeLocation, pairFor(12), kZeroPair),
        four<I>("StressRecoveryPointFourLocation", AT::FloatValuePair, 13,
                &I::setStressRecoveryPointFourLocation, &I::getStressRecoveryPointFourLocation,
                &I::checksetStressRecoveryPointFourLocation,
                &I::clearsetStressRecoveryPointFourLocation, pairFor(13), kZeroPair),
    };
    // Stops the test if a row is dropped or added without updating the count, since a shortened
    // table would otherwise pass with less coverage.
    ASSERT_EQ(fours.size(), 14u);
    expectFours(create<I>(u"Property::BarBehavior", u"Bar"), fours);
}

TEST_F(BarProperties, BarBehaviorMomentsUseTheLowerCaseOfKeys) {
    const auto bar = create<IQOBBarBehaviorPropertyInterface>(u"Property::BarBehavior", u"Bar");
    // Written through the typed setter and read back by key below, so the test shows which
    // spelling of the key the setter really uses.
    bar->setAreaMomentofInertiaInPlane1(FloatValue{0x1800146u, 85.75});
    ZOVAny_22_9 value;
    const auto dynamic = interface_cast<QOB::IQOBDynamicObjectInterface>(bar);
    // Asserted rather than expected, because the lines below look into the value this call fills.
    ASSERT_TRUE(dynamic->getAttribute(u"AreaMomentofInertiaInPlane1", value).isOk());
    const FloatValue* stored = value.get<FloatValue>();
    // The null test comes first, so an attribute stored under another type fails the expectation
    // instead of dereferencing a null pointer. The unit word is not compared here.
    EXPECT_TRUE(stored != nullptr && stored->value == 85.75);
    // The numerical shape's spelling is no attribute of a bar behaviour.
    EXPECT_EQ(dynamic->getAttribute(u"AreaMomentOfInertiaInPlane1", value).getCode(),
              QOB::ResultCode::kUnknownAttribute);
}

TEST_F(BarProperties, PropertyIdIsKeptByTheCoreObject) {
    const auto bar = create<IQOBBarBehaviorPropertyInterface>(u"Property::BarBehavior", u"Bar");
    // Zero is what a new object reports, and the upgrade tests below rely on it as the mark of an
    // ID not yet given.
    EXPECT_EQ(bar->getPropertyID(), 0u);
    bar->setPropertyID(17);
    EXPECT_EQ(bar->getPropertyID(), 17u);
    uint32_t onCore = 0;
    // Reads the ID from the core object itself, which shows that the setter passed it down rather
    // than keeping a copy in the property.
    ASSERT_TRUE(bar->getCoreObject()->getPropertyID(onCore).isOk());
    EXPECT_EQ(onCore, 17u);
    EXPECT_EQ(setFlagsOf(bar), 0u);  // no attribute, no bit

    // The injected code and text must come back unchanged in the exception, so both are compared
    // below.
    Testing::failNextCall("setPropertyID", 2030000017);
    try {
        bar->setPropertyID(18);
        // Reached only if the setter returns normally; without this line a swallowed failure would
        // let the test pass.
        ADD_FAILURE() << "a failed result was not thrown";
    } catch (const QOB::QOBException& e) {
        EXPECT_EQ(e.getCode(), 2030000017);
        EXPECT_EQ(e.getText(), "injected failure of setPropertyID");
    }
    // The failed call must leave the earlier ID in place, so 17 is expected and not 18.
    EXPECT_EQ(bar->getPropertyID(), 17u);

    // A bar behaviour without a core object: ID 0, and setting one does nothing.
    const auto coreless =
        manager<QOB::IQOBBarBehaviorPropertyManagerInterface>(u"Property::BarBehavior")
            ->wrap(ZOVIService(QOB::ObjectModel::createPersistentObject(
                u"Property::BarBehavior", u"Coreless", root(), false)));
    // Wrapping must succeed even without a core object, otherwise the two calls below would have
    // nothing to act on.
    ASSERT_TRUE(coreless);
    // This must neither throw nor store anything: the value 5 is given, and the next line still
    // expects 0.
    coreless->setPropertyID(5);
    EXPECT_EQ(coreless->getPropertyID(), 0u);
}

TEST_F(BarProperties, BarBehaviorKeepsTheObjectModelsUpgrade) {
    const auto bar = create<IQOBBarBehaviorPropertyInterface>(u"Property::BarBehavior", u"Bar");
    // Debug is switched on so that the empty capture below proves the upgrade has no trace of its
    // own, not merely that tracing was off.
    bar->setDebug(1);
    // With this answer a bar section in the working set would receive 42. The ID of 0 expected at
    // the end shows that a bar behaviour does not take part in that numbering.
    QOB::ObjectModel::setHighestPropertyIDAnswer(root(), 41);
    Testing::StdoutCapture capture;
    QOB::IQOBObjectSequence objects;
    const ZOVResult_22_9 result =
        bar->objectUpgrade("8.32", 0, PersistentObjectPtr(persistentOf(bar)), objects);
    // The capture is finished before the remaining expectations, so it covers the upgrade call
    // alone.
    EXPECT_EQ(capture.finish(), "");
    EXPECT_TRUE(result.isOk());
    EXPECT_EQ(bar->getPropertyID(), 0u);
}

// ---- BarSection ----------------------------------------------------------------------------

TEST_F(BarProperties, BarSectionFoursQueryAndRegions) {
    using I = IQOBBarSectionPropertyInterface;
    // The same section serves the whole test: first the attribute rules for its two bits, then the
    // query, region and ID calls.
    const auto section = create<I>(u"Property::BarSection", u"Section");
    expectFours(section,
                std::vector<FourCase<I>>{
                    four<I>("Description", AT::UString, 0, &I::setDescription, &I::getDescription,
                            &I::checksetDescription, &I::clearsetDescription,
                            icu::UnicodeString(u"Rod 20"), icu::UnicodeString()),
                    four<I>("AreaOfCrossSection", AT::FloatValue, 1, &I::setAreaOfCrossSection,
                            &I::getAreaOfCrossSection, &I::checksetAreaOfCrossSection,
                            &I::clearsetAreaOfCrossSection, FloatValue{0x18000abu, 314.159}, kZero),
                });
    // Both values of the flag must give an empty query, so the answer does not depend on the
    // argument.
    EXPECT_FALSE(section->createQuery(true));
    EXPECT_FALSE(section->createQuery(false));
    EXPECT_FALSE(section->hasDiscreteRegions());
    section->setPropertyID(3);
    EXPECT_EQ(section->getPropertyID(), 3u);
}

// The "8.32" upgrade of a bar section: each case in a model of its own answers.
struct UpgradeCase {
    const char* name;
    std::string version;
    // 0 stands for an ID not yet given; another value must survive the upgrade unchanged.
    uint32_t initialId;
    bool workingSet;
    // Result code returned along with the highest ID; 0 lets the upgrade go on to compute the next
    // one.
    int32_t highestCode;
    // Selects the related list built in the loop. The extra entry sits between the two sections,
    // so the second section's ID tells whether the walk went past it.
    enum Related { Two, TwoWithAnEmptyEntry, FirstThenABehaviourThenSecond } related;
    // Result code returned along with the related list. 15000 still counts as success, while
    // 2030000019 ends the upgrade.
    int32_t relatedCode;
    int32_t expectedCode;
    // IDs after the upgrade of the section itself and of its two related sections; they can differ
    // when the upgrade stops partway.
    uint32_t expectedId;
    uint32_t expectedFirst;
    uint32_t expectedSecond;
};

TEST_F(BarProperties, BarSectionUpgradeGivesTheNextPropertyId) {
    // The normal row turns the highest ID 41 into 42 for the section and both related ones. The
    // version is matched as text, since "8.320" changes nothing although it equals 8.32 as a
    // number. The section gets its ID before the related list is fetched: a failure there leaves
    // 42, 0, 0, while a failed highest answer leaves 0, 0, 0. A related bar behaviour stops the
    // walk, giving 42, 42, 0 and code 108.
    const UpgradeCase cases[] = {
        {"8.32", "8.32", 0, true, 0, UpgradeCase::Two, 0, 0, 42, 42, 42},
        {"8.31", "8.31", 0, true, 0, UpgradeCase::Two, 0, 0, 0, 0, 0},
        {"8.320", "8.320", 0, true, 0, UpgradeCase::Two, 0, 0, 0, 0, 0},
        {"8.3", "8.3", 0, true, 0, UpgradeCase::Two, 0, 0, 0, 0, 0},
        {"ID already set", "8.32", 5, true, 0, UpgradeCase::Two, 0, 0, 5, 0, 0},
        {"not in the working set", "8.32", 0, false, 0, UpgradeCase::Two, 0, 0, 0, 0, 0},
        {"related answer 15000", "8.32", 0, true, 0, UpgradeCase::Two, 15000, 0, 42, 42, 42},
        {"related answer failed", "8.32", 0, true, 0, UpgradeCase::Two, 2030000019, 2030000019, 42,
         0, 0},
        {"highest answer failed", "8.32", 0, true, 2030000019, UpgradeCase::Two, 0, 2030000019, 0,
         0, 0},
        {"an empty related entry", "8.32", 0, true, 0, UpgradeCase::TwoWithAnEmptyEntry, 0, 0, 42,
         42, 42},
        {"a related bar behaviour", "8.32", 0, true, 0, UpgradeCase::FirstThenABehaviourThenSecond,
         0, 108, 42, 42, 0},
    };
    // The managers are shared by all cases, since what varies lives in the model created for each
    // one.
    const auto sections =
        manager<QOB::IQOBBarSectionPropertyManagerInterface>(u"Property::BarSection");
    const auto behaviours =
        manager<QOB::IQOBBarBehaviorPropertyManagerInterface>(u"Property::BarBehavior");
    for (const UpgradeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model per case keeps the prepared answers and the IDs of one row from reaching the
        // next.
        const DynamicPersistentObjectPtr model = QOB::ObjectModel::createModel(u"M", factory_);
        const auto section = sections->create(u"S", ZOVIService(model));
        const auto first = sections->create(u"R1", ZOVIService(model));
        const auto second = sections->create(u"R2", ZOVIService(model));
        const auto behaviour = behaviours->create(u"B", ZOVIService(model));
        section->setPropertyID(c.initialId);
        QOB::ObjectModel::setWorkingSetObject(ZOVIService(section), c.workingSet);
        // The answer is always 41, so 42 can only come from adding one to it.
        QOB::ObjectModel::setHighestPropertyIDAnswer(ZOVIService(model), 41, c.highestCode);
        PersistenceFW::CAEData::PersistentObjectSequence related;
        // The order of the appends matters: the first section must come before the extra entry and
        // the second after it, or the partial results in the table would not hold.
        related.append(persistentOf(first));
        if (c.related == UpgradeCase::TwoWithAnEmptyEntry) related.append(PersistentObjectPtr());
        if (c.related == UpgradeCase::FirstThenABehaviourThenSecond) {
            related.append(persistentOf(behaviour));
        }
        related.append(persistentOf(second));
        QOB::ObjectModel::setRelatedObjectsAnswer(ZOVIService(model), related, c.relatedCode);

        QOB::IQOBObjectSequence objects;
        // The version and the state of the model decide the outcomes; the 7 is the same in every
        // case.
        const ZOVResult_22_9 result = section->objectUpgrade(
            c.version, 7, PersistentObjectPtr(persistentOf(section)), objects);
        // The result's text is attached as the message, so a wrong code shows its reason in the
        // test output.
        EXPECT_EQ(result.getCode(), c.expectedCode) << textOf(result.toString(1, 1));
        // A success must carry no leftover parameters, including the row where the related answer
        // was 15000.
        if (c.expectedCode == 0) {
            EXPECT_TRUE(result.getParams().empty());
        }
        if (c.expectedCode == 108) {
            // The section is called directly here, so the detail is the default code; the test
            // without a root model shows it replaced.
            EXPECT_EQ(result.getDetail(), QOB::kDefaultUpgradeFailureCode);
            EXPECT_EQ(result.getCategory(), 108);
            // The parameters are the method's name followed by the message, in that order.
            EXPECT_EQ(paramsOf(result),
                      (std::vector<std::string>{
                          "BarSection::objectUpgrade",
                          "Cast from interface ZOV.ZOVIService to ZOV.QOB.IQOBBarSectionProperty "
                          "failed. Object does not implement the desired interface."}));
        }
        EXPECT_EQ(section->getPropertyID(), c.expectedId);
        EXPECT_EQ(first->getPropertyID(), c.expectedFirst);
        EXPECT_EQ(second->getPropertyID(), c.expectedSecond);
        // The behaviour keeps 0 in every case, also in the one where it is among the related
        // objects and makes the cast fail.
        EXPECT_EQ(behaviour->getPropertyID(), 0u);
    }
}

TEST_F(BarProperties, BarSectionUpgradeWithoutARootModelIsTheResult108) {
    // The false option makes a model in which the section finds no root container, and this is the
    // only thing that sets it apart from the models above.
    const DynamicPersistentObjectPtr plain =
        QOB::ObjectModel::createModel(u"Plain", factory_, QOB::ObjectModel::ModelOptions{false});
    const auto section =
        manager<QOB::IQOBBarSectionPropertyManagerInterface>(u"Property::BarSection")
            ->create(u"S", ZOVIService(plain));
    QOB::IQOBObjectSequence objects;
    const ZOVResult_22_9 result =
        section->objectUpgrade("8.32", 0, PersistentObjectPtr(persistentOf(section)), objects);
    // The failure is returned as a result and not thrown, so the call needs no try block.
    EXPECT_EQ(result.getCode(), 108);
    EXPECT_EQ(result.getDetail(), QOB::kDefaultUpgradeFailureCode);
    EXPECT_EQ(paramsOf(result),
              (std::vector<std::string>{
                  "BarSection::objectUpgrade",
                  "BarSection::objectUpgrade(), cannot get root model container!"}));
    // The missing root is noticed before an ID is given, so the section stays at 0.
    EXPECT_EQ(section->getPropertyID(), 0u);
    // Through the model's own upgrade, with the failure code the core accessor gives.
    QOB::ObjectModel::setUpgradeFailureCode(factory_, 77);
    // The same failure keeps code 108 on this path, but its detail is now 77 instead of the
    // default. Only the route and the configured code differ from the call above.
    const ZOVResult_22_9 again =
        QOB::ObjectModel::upgradeObject(ZOVIService(section), "8.32", 0, objects);
    EXPECT_EQ(again.getCode(), 108);
    EXPECT_EQ(again.getDetail(), 77);
}

TEST_F(BarProperties, BarSectionUpgradeTracesWithDebugOn) {
    const auto sections =
        manager<QOB::IQOBBarSectionPropertyManagerInterface>(u"Property::BarSection");
    const auto section = sections->create(u"S", root());
    const auto first = sections->create(u"R1", root());
    const auto second = sections->create(u"R2", root());
    // Unlike in the table test, one model and one set of answers serve all the calls below, so an
    // ID given by one call is seen by the next.
    QOB::ObjectModel::setHighestPropertyIDAnswer(root(), 41);
    PersistenceFW::CAEData::PersistentObjectSequence related;
    related.append(persistentOf(first));
    related.append(persistentOf(second));
    QOB::ObjectModel::setRelatedObjectsAnswer(root(), related);
    // Kept in a variable because some cases pass this object and one passes an empty pointer
    // instead.
    const PersistentObjectPtr stored(persistentOf(section));
    QOB::IQOBObjectSequence objects;

    {
        // The inner block ends this capture before the loop opens its own. Version 8.31 gives no
        // ID, so the call leaves the section ready for the cases that follow.
        Testing::StdoutCapture capture;
        (void)section->objectUpgrade("8.31", 3, stored, objects);
        EXPECT_EQ(capture.finish(), "");  // debug off: silent
    }
    section->setDebug(1);
    // The order of the rows matters. The first two must leave the ID at 0, the third moves it to
    // 42, and the fourth expects to find 42 there. The third row prints the related line twice,
    // once for each related section.
    const struct {
        const char* version;
        // When false, an empty pointer is passed: the object type line is missing and no ID is
        // given, even though the version is 8.32. The next row confirms this by still reporting 0.
        bool withStored;
        const char* output;
    } cases[] = {
        {"8.31", true,
         "BarSection::objectUpgrade method called with versionIndex = 8.31, localVersion = 3\n"
         "Object Type: Property::BarSection\n"},
        {"8.32", false,
         "BarSection::objectUpgrade method called with versionIndex = 8.32, localVersion = 3\n"},
        {"8.32", true,
         "BarSection::objectUpgrade method called with versionIndex = 8.32, localVersion = 3\n"
         "Object Type: Property::BarSection\n"
         "BarSection::objectUpgrade current Property object ID = 0\n"
         "BarSection::objectUpgrade setting Property object ID = 42\n"
         "BarSection::objectUpgrade setting ICObj Property ID = 42\n"
         "BarSection::objectUpgrade setting ICObj Property ID = 42\n"},
        {"8.32", true,  // the ID is set now
         "BarSection::objectUpgrade method called with versionIndex = 8.32, localVersion = 3\n"
         "Object Type: Property::BarSection\n"
         "BarSection::objectUpgrade current Property object ID = 42\n"},
    };
    for (const auto& c : cases) {
        // The rows have no name, so the expected output, which differs in each, identifies the
        // failing one.
        SCOPED_TRACE(c.output);
        Testing::StdoutCapture capture;
        const ZOVResult_22_9 result = section->objectUpgrade(
            c.version, 3, c.withStored ? stored : PersistentObjectPtr(), objects);
        // The whole text is compared, so an extra, missing or reordered line fails.
        EXPECT_EQ(capture.finish(), c.output);
        // Every row succeeds, including the one without a stored object, which is skipped and not
        // reported as an error.
        EXPECT_TRUE(result.isOk());
    }
}

}  // namespace

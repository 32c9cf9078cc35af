// BeamShapeProfile1D through the component, as a client reaches it: the typed manager
// creates shapes, the object interface refers them to a profile of the model and keeps the
// thickness of the segment on each of its edges; the model orphans and restores profiles.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "BeamShapeTestSupport.h"
#include "PropertyFixture.h"
#include "ZOV/QOB/IQOBBeamShapeProfile1DInterface.h"
#include "ZOV/QOB/IQOBBeamShapeProfile1DManagerInterface.h"
#include "ZOV/QOB/IQOBProfile1DInterface.h"

namespace {

using namespace OrvaneClient;
using I = QOB::IQOBBeamShapeProfile1DInterface;
using ProfileShapePtr = ZOVSmartPointer<I>;
using ProfilePtr = ZOVSmartPointer<QOB::IQOBProfile1DInterface>;
using EdgeIds = ZOV::DynamicArray::ArrayPtr1<uint32_t>;
using Util::Units::FloatValDynamicArray;
using Util::Units::FloatValue;
using AT = PersistenceFW::CAEData::AttributeType;
namespace Testing = ZOV::QOB::Testing;

// t3 has a different first word from the other three, so a list that holds it also shows whether
// an entry keeps its own word beside its number. The four numbers all differ, so a wrong entry can
// be told from the right one by its value.
const FloatValue t1{0x1800001u, 1.25}, t2{0x1800001u, 2.5}, t3{0x1020001u, 0.004},
    t4{0x1800001u, 4.0};

// A braced list of FloatValue becomes the array type the interface takes. An empty list gives an
// array of no entries, which the unequal-length cases below rely on.
FloatValDynamicArray thicknessesOf(const std::vector<FloatValue>& values) {
    return FloatValDynamicArray::fromValues(values);
}
EdgeIds edgeIdsOf(const std::vector<uint32_t>& values) {
    return EdgeIds::fromValues(values);
}

// Each test gets its shapes and profiles from these two helpers, so it starts with objects that no
// earlier step has altered.
class ProfileShapes : public PropertyComponent {
  protected:
    // Each call creates another object under root(). Tests that compare the whole set-flag word
    // depend on this, because a fresh shape has no bit set.
    ProfileShapePtr newShape(const char16_t* name = u"Shape") {
        return present(
            manager<QOB::IQOBBeamShapeProfile1DManagerInterface>(u"Property::BeamShapeProfile1D")
                ->create(icu::UnicodeString(name), root()));
    }
    // The profile comes from the object model by type name, not from a typed manager, and the
    // tests later orphan and restore that same object through the model.
    ProfilePtr profile(const char16_t* name) {
        return modelObject<QOB::IQOBProfile1DInterface>(QOB::ObjectModel::kProfile1DTypeName, name);
    }
};

// The two lists as the shape gives them.
void expectLists(I& shape, const std::vector<FloatValue>& thicknesses,
                 const std::vector<uint32_t>& edgeIds) {
    // The outputs' former arrays are let go, whatever they held.
    FloatValDynamicArray gotThicknesses = thicknessesOf({t4, t4, t4, t4});
    // The prefilled arrays have four entries and one, longer than or different from what any test
    // expects. If the call left its outputs untouched when the shape's lists are empty, the 99
    // would still be there and the comparison would fail.
    EdgeIds gotEdgeIds = edgeIdsOf({99});
    shape.getSegmentThicknessValues(gotThicknesses, gotEdgeIds);
    EXPECT_EQ(gotThicknesses.values(), thicknesses);
    EXPECT_EQ(gotEdgeIds.values(), edgeIds);
}

// ---- the profile and the base fours ----------------------------------------------------------

TEST_F(ProfileShapes, TheProfileIsAReferenceUnderBitTwo) {
    const ProfileShapePtr shape = newShape();
    // The two base attributes take bits 0 and 1, which is why the profile comes next at bit 2.
    // This helper must leave both bits clear, since the flag word is compared as a whole further
    // down.
    expectFours(shape,
                std::vector<FourCase<I>>{
                    four<I>("Description", AT::UString, 0, &I::setDescription, &I::getDescription,
                            &I::checksetDescription, &I::clearsetDescription,
                            icu::UnicodeString(u"stiffener"), icu::UnicodeString()),
                    four<I>("LoadInputAtShearCenter", AT::Bool, 1, &I::setLoadInputAtShearCenter,
                            &I::getLoadInputAtShearCenter, &I::checksetLoadInputAtShearCenter,
                            &I::clearsetLoadInputAtShearCenter, true, false),
                });

    const ProfilePtr p = profile(u"P");
    EXPECT_EQ(p->getTypeName(), icu::UnicodeString(u"Geometry::Profile1D"));
    shape->setProfile(p);
    EXPECT_TRUE(shape->checksetProfile());
    // The whole word must be 4, not merely have bit 2 in it, so a setter that touched a
    // neighbouring bit would be caught.
    EXPECT_EQ(setFlagsOf(shape), uint64_t{1} << 2);
    EXPECT_EQ(shape->getProfile(), p);
    PersistenceFW::CAEData::AttributeValue stored;
    // The reference is read back under its key, without the shape's getter, to check what is
    // really stored. The assertion has to stop the test on failure, because std::get below throws
    // if the variant holds another type.
    ASSERT_TRUE(
        persistentOf(shape)->getAttributeByKey(u"Profile", AT::ObjectReference, stored).isOk());
    // The stored value and p are pointers of different types, so identity is decided by GUID and
    // not by comparing the pointers.
    EXPECT_TRUE(p->compareGUID(ZOVIService(std::get<PersistentObjectPtr>(stored))));

    shape->clearsetProfile();
    EXPECT_FALSE(shape->checksetProfile());
    EXPECT_FALSE(shape->getProfile());
    EXPECT_EQ(setFlagsOf(shape), 0u);
    // An empty profile is stored as given, and its bit set.
    shape->setProfile(ProfilePtr());
    // The bit and the reference are independent: checksetProfile() is true here while getProfile()
    // gives nothing. A caller that needs a profile must therefore test the pointer as well as the
    // bit.
    EXPECT_TRUE(shape->checksetProfile());
    EXPECT_FALSE(shape->getProfile());
}

TEST_F(ProfileShapes, OrphaningTheProfileDropsItAndRestoringGivesItBack) {
    const ProfileShapePtr shape = newShape();
    const ProfilePtr p = profile(u"P");
    shape->setProfile(p);
    // The description is a witness for bit 0. The flag word goes from 5 to 1 when the profile is
    // orphaned and back to 5 when it is restored, so the drop must clear bit 2 alone.
    shape->setDescription(u"kept");
    QOB::ObjectModel::orphanObject(ZOVIService(p));
    EXPECT_FALSE(shape->checksetProfile());
    EXPECT_FALSE(shape->getProfile());
    EXPECT_EQ(setFlagsOf(shape), uint64_t{1} << 0);
    // Nobody calls setProfile() again. The reference and its bit come back through the model's
    // restore, while p still names the orphaned object.
    QOB::ObjectModel::restoreObject(ZOVIService(p));
    EXPECT_TRUE(shape->checksetProfile());
    EXPECT_EQ(shape->getProfile(), p);
    EXPECT_EQ(setFlagsOf(shape), (uint64_t{1} << 0) | (uint64_t{1} << 2));

    // Identifier 2 with restore false, called directly: the same drop.
    const PersistentObjectPtr stored(persistentOf(p));
    // The identifier equals the profile's bit number. The profile itself is not orphaned this
    // time, so the drop can come only from this call.
    shape->updateReference(stored, 2, false);
    EXPECT_FALSE(shape->checksetProfile());
    EXPECT_FALSE(shape->getProfile());

    // Any other identifier names the object after two spaces; nothing changes.
    shape->updateReference(stored, 2, true);
    // Identifiers 0, 1 and 3 belong to attributes of this shape that hold no object: the
    // description, the load flag and the thickness lists. They are refused although their bits
    // exist, so only 2 counts as a reference.
    for (const uint64_t id : {uint64_t{3}, uint64_t{0}, uint64_t{1}}) {
        SCOPED_TRACE(id);
        expectUserError([&] { shape->updateReference(stored, id, true); },
                        "BeamShapeProfile1D does not have reference to  P");
        EXPECT_EQ(shape->getProfile(), p);
    }
    // The name cannot be read: the object model's failure.
    Testing::failNextCall("getName", 2030000017);
    expectFailedResult([&] { shape->updateReference(stored, 3, false); }, 2030000017,
                       "injected failure of getName");
    // The failed call had restore false, so a profile dropped before the identifier was checked
    // would show here.
    EXPECT_TRUE(shape->checksetProfile());
}

// ---- segment thicknesses -----------------------------------------------------------------------

TEST_F(ProfileShapes, ThicknessesAreKeptByEdgeIdInTwoListsUnderBitThree) {
    // One row of the table: an action and the full state expected after it. Rows share a shape and
    // build on each other, so moving or inserting one changes what the later rows must expect.
    struct Step {
        const char* name;
        std::function<void(I&)> act;
        std::string error;  // "" for none
        std::vector<FloatValue> thicknesses;
        std::vector<uint32_t> edgeIds;
        bool bit3;
        std::vector<std::pair<uint32_t, FloatValue>> gets;  // edge ID -> thickness given
    };
    const std::string lengthText =
        "Length of input arrays for edge IDs and segment thicknesses do not match in "
        "BeamShapeProfile1D::setSegmentThicknessValues()!";
    // This is what a lookup gives for an edge that is not listed. An absent edge is no error, so
    // the result alone does not tell it from a stored entry equal to this value.
    const FloatValue zero{};
    // One shape, step by step.
    // clang-format off
    const std::vector<Step> steps = {
        {"add (t1, 7)", [](I& s) { s.addSegmentThicknessValue(t1, 7); }, "", {t1}, {7}, true,
         {{7, t1}}},
        {"add (t2, 9)", [](I& s) { s.addSegmentThicknessValue(t2, 9); }, "", {t1, t2}, {7, 9},
         true, {{9, t2}, {8, zero}}},
        {"add (t3, 7) again", [](I& s) { s.addSegmentThicknessValue(t3, 7); }, "",
         {t1, t2, t3}, {7, 9, 7}, true, {{7, t1}}},
        {"set 7 changes the first entry", [](I& s) { s.setSegmentThicknessValue(t4, 7); }, "",
         {t4, t2, t3}, {7, 9, 7}, true, {{7, t4}, {9, t2}}},
        {"set an absent edge", [](I& s) { s.setSegmentThicknessValue(t1, 8); }, "",
         {t4, t2, t3}, {7, 9, 7}, true, {{8, zero}}},
        {"remove 7 takes the first entry", [](I& s) { s.removeSegmentThicknessValue(7); }, "",
         {t2, t3}, {9, 7}, true, {{7, t3}}},
        {"remove an absent edge", [](I& s) { s.removeSegmentThicknessValue(8); }, "", {t2, t3},
         {9, 7}, true, {}},
        {"remove 9", [](I& s) { s.removeSegmentThicknessValue(9); }, "", {t3}, {7}, true,
         {{9, zero}, {7, t3}}},
        {"remove 7, the last entry: bit 3 cleared",
         [](I& s) { s.removeSegmentThicknessValue(7); }, "", {}, {}, false, {{7, zero}}},
        {"remove from empty lists", [](I& s) { s.removeSegmentThicknessValue(7); }, "", {}, {},
         false, {}},
        {"set two empty arrays: bit 3 set",
         [](I& s) { s.setSegmentThicknessValues(FloatValDynamicArray(), EdgeIds()); }, "", {},
         {}, true, {}},
        {"set three thicknesses and two IDs: refused, bit kept",
         [](I& s) { s.setSegmentThicknessValues(thicknessesOf({t1, t2, t3}), edgeIdsOf({7, 9})); },
         lengthText, {}, {}, true, {}},
        {"set two lists",
         [](I& s) { s.setSegmentThicknessValues(thicknessesOf({t1, t2}), edgeIdsOf({7, 9})); },
         "", {t1, t2}, {7, 9}, true, {{9, t2}}},
        {"set an empty thickness list against one ID: refused",
         [](I& s) { s.setSegmentThicknessValues(FloatValDynamicArray(), edgeIdsOf({7})); },
         lengthText, {t1, t2}, {7, 9}, true, {}},
        {"clearset", [](I& s) { s.clearsetSegmentThicknessValues(); }, "", {}, {}, false,
         {{9, zero}}},
    };
    // clang-format on
    const ProfileShapePtr shape = newShape();
    // Edge IDs may repeat, and the first match wins. After three adds the IDs are 7, 9, 7 with t1,
    // t2, t3, and edge 7 gives t1. Setting 7 replaces t1 with t4; removing 7 takes out t4 and
    // leaves 9, 7 with t2, t3, so edge 7 now gives t3.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.error.empty()) {
            step.act(*shape);
        } else {
            // A refused step goes on to the same checks as the others, and its row repeats the
            // state of the row before. That is how a partial write before the refusal would be
            // noticed.
            expectUserError([&] { step.act(*shape); }, step.error);
        }
        expectLists(*shape, step.thicknesses, step.edgeIds);
        EXPECT_EQ(shape->checksetSegmentThicknessValues(), step.bit3);
        // The bit does not follow from the length of the lists. Removing the last entry leaves
        // them empty with flags 0, while setting two empty arrays leaves them empty with flags 8.
        EXPECT_EQ(setFlagsOf(shape), step.bit3 ? uint64_t{1} << 3 : 0u);
        for (const auto& [edge, thickness] : step.gets) {
            SCOPED_TRACE(edge);
            EXPECT_EQ(shape->getSegmentThicknessValue(edge), thickness);
        }
    }
    // The object model keeps the two lists under their keys.
    shape->addSegmentThicknessValue(t2, 11);
    PersistenceFW::CAEData::AttributeValue stored;
    // The last step cleared both lists, so one add must start them afresh: 11 alone under one key
    // and t2 alone under the other, with nothing left over from earlier steps.
    ASSERT_TRUE(persistentOf(shape)->getAttributeByKey(u"EdgeIds", AT::UInt32Array, stored).isOk());
    EXPECT_EQ(std::get<EdgeIds>(stored).values(), std::vector<uint32_t>{11});
    ASSERT_TRUE(persistentOf(shape)
                    ->getAttributeByKey(u"SegmentThicknessValues", AT::FloatValueArray, stored)
                    .isOk());
    EXPECT_EQ(std::get<FloatValDynamicArray>(stored).values(), std::vector<FloatValue>{t2});
}

// Lists of unequal length, stored other than through the shape, are refused by every
// operation by edge ID; nothing changes.
TEST_F(ProfileShapes, StoredListsOfUnequalLengthAreRefused) {
    struct Case {
        const char* name;
        std::vector<FloatValue> thicknesses;
        std::vector<uint32_t> edgeIds;
    };
    // The names are part of the check: each is pasted into the expected message, so it must match
    // the method that its lambda calls.
    const std::vector<std::pair<const char*, std::function<void(I&)>>> operations = {
        {"removeSegmentThicknessValue", [](I& s) { s.removeSegmentThicknessValue(9); }},
        {"setSegmentThicknessValue", [](I& s) { s.setSegmentThicknessValue(t4, 9); }},
        {"getSegmentThicknessValue", [](I& s) { (void)s.getSegmentThicknessValue(9); }},
    };
    // Edge 9 is chosen for its position. In the first case it is at index 1 with only one
    // thickness; in the second it is at index 1 with t2 beside it, and the call is still refused.
    // The rule is thus equal lengths, not merely an index that fits. In the third there is no
    // thickness at all.
    for (const Case& c :
         {Case{"more edge IDs", {t1}, {7, 9}}, Case{"more thicknesses", {t1, t2, t3}, {7, 9}},
          Case{"edge IDs only", {}, {9}}}) {
        SCOPED_TRACE(c.name);
        for (const auto& [operation, call] : operations) {
            SCOPED_TRACE(operation);
            const ProfileShapePtr shape = newShape();
            // A matching pair goes in through the shape first, so that bit 3 is set before the
            // lists are replaced underneath it.
            shape->setSegmentThicknessValues(thicknessesOf({t1}), edgeIdsOf({7}));
            const DynamicPersistentObjectPtr stored = persistentOf(shape);
            // Writing by key changes one list at a time and skips the length comparison in
            // setSegmentThicknessValues(), which is what lets the two lengths drift apart.
            ASSERT_TRUE(
                stored
                    ->setAttributeByKey(u"SegmentThicknessValues", thicknessesOf(c.thicknesses), {})
                    .isOk());
            ASSERT_TRUE(stored->setAttributeByKey(u"EdgeIds", edgeIdsOf(c.edgeIds), {}).isOk());
            expectUserError([&] { call(*shape); },
                            std::string("Stored edge IDs and segment thicknesses differ in length "
                                        "in BeamShapeProfile1D::") +
                                operation + "()!");
            // Reading both lists whole is still allowed when their lengths differ, so the mismatch
            // can be inspected; only the operations by edge ID refuse it.
            expectLists(*shape, c.thicknesses, c.edgeIds);
            EXPECT_TRUE(shape->checksetSegmentThicknessValues());
        }
    }
}

// ---- the section-property request ---------------------------------------------------------------

TEST_F(ProfileShapes, TheSectionPropertyRequestIsNotAvailable) {
    const ProfileShapePtr empty = newShape(u"Empty");
    // The second shape has bits 1, 2 and 3 set, flags 14, to show that the refusal does not depend
    // on whether a profile or thicknesses are present.
    const ProfileShapePtr filled = newShape(u"Filled");
    filled->setProfile(profile(u"P"));
    filled->addSegmentThicknessValue(t1, 7);
    filled->setLoadInputAtShearCenter(true);
    for (const ProfileShapePtr& shape : {empty, filled}) {
        const uint64_t flags = setFlagsOf(shape);
        SectionProperties held;
        // The output starts with values no computation would plausibly give. A request that zeroed
        // or partly filled it before refusing would differ from the copy taken below.
        held.area = held.torsionalStressCoefficient = FloatValue{0x1234u, 99.0};
        held.shearCenterLoc[1] = FloatValue{0x1234u, 98.0};
        held.shearStiffnessFactorInPlane2 = 97.0;
        const SectionProperties before = held;
        expectUserError([&] { requestInto(*shape, held); },
                        "The BeamShape::getAreaGeomProperties() method is not available for "
                        "BeamShapeProfile1D!");
        expectSameProperties(held, before);
        // The refused request must leave the shape as it was too, so the flags are compared with
        // those read before the call.
        EXPECT_EQ(setFlagsOf(shape), flags);
    }
}

}  // namespace

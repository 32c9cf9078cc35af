// ShellSection through the component, as a client reaches it: its manager creates, opens and
// quick-wraps it; the object interface sets, reads and clears its attributes, creates its
// face-pairs collection and its queries, answers for its regions and is upgraded; the object
// model restores and drops its references.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "PropertyFixture.h"
#include "ZOV/QOB/IQOBBarSectionPropertyManagerInterface.h"
#include "ZOV/QOB/IQOBDiscreteRegionInterface.h"
#include "ZOV/QOB/IQOBFacePairsCollectionInterface.h"
#include "ZOV/QOB/IQOBShellSectionPropertyInterface.h"
#include "ZOV/QOB/IQOBShellSectionPropertyManagerInterface.h"
#include "ZOV/QOB/IQOBShellSectionPropertyQueryInterface.h"
#include "ZOV/QOB/QOBObjectManager.h"
#include "ZOV/QOB/SimpleTies.h"

namespace {

using namespace OrvaneClient;
using QOB::IQOBDiscreteRegionInterface;
using QOB::IQOBFacePairsCollectionInterface;
using Util::Units::FloatValue;
using AT = PersistenceFW::CAEData::AttributeType;
namespace Testing = ZOV::QOB::Testing;
using I = QOB::IQOBShellSectionPropertyInterface;
using Region = ZOVSmartPointer<IQOBDiscreteRegionInterface>;
using Collection = ZOVSmartPointer<IQOBFacePairsCollectionInterface>;

// The text expected when a creation is refused because a collection is already stored. Two tests
// compare against it, so a change of the component's wording is followed here once.
const char* const kAlreadyExists =
    "FacePairsCollection already exist! ShellSection::createFacePairsCollection cannot be called "
    "more than once!";

// Gives each attribute bit its own value, so that a getter answering with a neighbour's value is
// noticed. Bit 1 gives 0x1800000 with 301 in its low bits and 2.75; bit 5 gives 305 and 6.75. The
// low bits of the constant are zero, so the OR works like an addition for the small bit numbers
// used here.
FloatValue valueFor(int bit) {
    return FloatValue{0x1800000u | static_cast<uint32_t>(300 + bit), 1.75 + bit};
}

// Helpers for the tests below. Sections come from the fixture's create, while regions and
// collections come straight from the object factory, so that a reference can be set to an object
// the section did not make itself.
class ShellSections : public PropertyComponent {
  protected:
    // The looping tests call this once per case with the same default name, so they must keep the
    // returned pointer and not look a section up by name. The test that opens by name creates its
    // own section called Stored.
    ZOVSmartPointer<I> section(const char16_t* name = u"Shell") {
        return create<I>(u"Property::ShellSection", name);
    }
    // Objects of the model's other types, made by the object factory under the root.
    template <class T>
    ZOVSmartPointer<T> made(const char16_t* type, const char16_t* name) {
        // The factory's result is cast to the interface asked for, so the type name and T must
        // belong together; the two helpers below fix the pairs.
        return present(interface_cast<T>(factory_->createObjectByTypeName(type, name, root())));
    }
    Region region(const char16_t* name) {
        return made<IQOBDiscreteRegionInterface>(u"Regions::DiscreteRegion", name);
    }
    Collection collection(const char16_t* name) {
        return made<IQOBFacePairsCollectionInterface>(u"Part::FacePairsCollection", name);
    }
};

class ShellSectionsWithDoubles : public ShellSections {
  protected:
    // Naming another component here is all that differs from the base fixture; the helpers for
    // making sections and other objects work unchanged against it.
    const char* componentPath() const override { return ORVANE_WITH_DOUBLES_COMPONENT; }
};

// The lines of the object model's listing of a section's attributes, one per attribute in
// bit order, then the set-flag mask.
std::vector<std::string> listingOf(const ZOVSmartPointer<I>& shell) {
    // Splitting at line ends means that an attribute's bit number is also its index in the result:
    // bits 0 to 7 are entries 0 to 7 and the mask is entry 8. A final newline adds no empty entry,
    // because getline then finds nothing more to read.
    std::istringstream in(persistentOf(shell)->describeAttributes());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Each row ties a name, type and bit to the set, get, checkset and clearset methods of one
// attribute, and expectFours runs the shared checks over them. The bits are written out by hand,
// so a renumbering in the component fails here. The three references have to point to live
// objects, which is why those are made first.
TEST_F(ShellSections, EveryAttributeFollowsTheRulesOfItsFour) {
    const Region thickness = region(u"T");
    const Region offset = region(u"O");
    const Collection pairs = collection(u"P");
    const std::vector<FourCase<I>> fours = {
        four<I>("Description", AT::UString, 0, &I::setDescription, &I::getDescription,
                &I::checksetDescription, &I::clearsetDescription, icu::UnicodeString(u"Deck"),
                icu::UnicodeString()),
        four<I>("MembraneThickness", AT::FloatValue, 1, &I::setMembraneThickness,
                &I::getMembraneThickness, &I::checksetMembraneThickness,
                &I::clearsetMembraneThickness, valueFor(1), FloatValue{}),
        four<I>("Offset", AT::FloatValue, 2, &I::setOffset, &I::getOffset, &I::checksetOffset,
                &I::clearsetOffset, valueFor(2), FloatValue{}),
        referenceFour<I>("ThicknessRegion", 3, &I::setThicknessRegion, &I::getThicknessRegion,
                         &I::checksetThicknessRegion, &I::clearsetThicknessRegion, thickness),
        referenceFour<I>("OffsetRegion", 4, &I::setOffsetRegion, &I::getOffsetRegion,
                         &I::checksetOffsetRegion, &I::clearsetOffsetRegion, offset),
        four<I>("ThicknessLimit", AT::FloatValue, 5, &I::setThicknessLimit, &I::getThicknessLimit,
                &I::checksetThicknessLimit, &I::clearsetThicknessLimit, valueFor(5), FloatValue{}),
        four<I>("GroupingTolerance", AT::FloatValue, 6, &I::setGroupingTolerance,
                &I::getGroupingTolerance, &I::checksetGroupingTolerance,
                &I::clearsetGroupingTolerance, valueFor(6), FloatValue{}),
        referenceFour<I>("FacePairsCollection", 7, &I::setFacePairsCollection,
                         &I::getFacePairsCollection, &I::checksetFacePairsCollection,
                         &I::clearsetFacePairsCollection, pairs),
    };
    // Bits 0 to 7 make eight rows. The count stops the test if a row gets lost, since the checks
    // on the remaining rows would still pass.
    ASSERT_EQ(fours.size(), 8u);
    const auto shell = section();
    expectFours(shell, fours);
    // The property ID has no bit of its own: after it is set to 12 the mask is still 0. That final
    // check also relies on expectFours leaving every attribute cleared.
    shell->setPropertyID(12);
    EXPECT_EQ(shell->getPropertyID(), 12u);
    EXPECT_EQ(setFlagsOf(shell), 0u);
}

// ---- the face-pairs collection -------------------------------------------------------------

TEST_F(ShellSections, FacePairsCollectionIsCreatedUnderTheModelOnceWhileOneIsStored) {
    const auto shell = section();
    // Counted after the section exists, so that the later growth by one is the collection alone.
    // The call log is emptied at this point for the same reason.
    const std::size_t before = modelObjectCount();
    Testing::clearCallLog();
    const Collection first = shell->createFacePairsCollection();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getTypeName(), icu::UnicodeString(u"Part::FacePairsCollection"));
    EXPECT_EQ(first->getName(), icu::UnicodeString());
    // The new collection hangs under the root, beside the section, and not under the section
    // itself; the section only refers to it.
    EXPECT_TRUE(first->getParent()->compareGUID(root()));
    const auto created = Testing::callsOf("createThroughManager");
    ASSERT_EQ(created.size(), 1u);
    // The logged detail is the type name followed by the object's name in quotes, here an empty
    // one.
    EXPECT_EQ(created[0].detail, "Part::FacePairsCollection \"\"");
    EXPECT_EQ(shell->getFacePairsCollection(), first);
    // Bit 7 alone, 128, so the creation sets the reference's flag and touches no other attribute.
    EXPECT_EQ(setFlagsOf(shell), uint64_t{1} << 7);
    EXPECT_EQ(modelObjectCount(), before + 1);

    // The refused second call must leave the stored collection, the mask and the number of objects
    // as they were, so the refusal has to come before anything is made.
    expectUserError([&] { (void)shell->createFacePairsCollection(); }, kAlreadyExists);
    EXPECT_EQ(shell->getFacePairsCollection(), first);
    EXPECT_EQ(setFlagsOf(shell), uint64_t{1} << 7);
    EXPECT_EQ(modelObjectCount(), before + 1);
}

// What blocks a creation is a stored object, not the set flag. The case with an empty pointer
// separates the two: the flag is on, yet nothing is stored, and the creation goes ahead. Where the
// collection came from makes no difference either, as the last case shows.
TEST_F(ShellSections, TheStoredReferenceDecidesWhetherACollectionMayBeCreated) {
    const Collection elsewhere = collection(u"Elsewhere");
    const struct {
        const char* name;
        std::function<void(I&)> between;
        bool creates;
    } cases[] = {
        {"after clearset", [](I& s) { s.clearsetFacePairsCollection(); }, true},
        {"after set with an empty pointer",
         [](I& s) {
             // Setting an empty pointer still counts as setting: the flag is on while the getter
             // gives nothing.
             s.setFacePairsCollection(Collection());
             EXPECT_TRUE(s.checksetFacePairsCollection());
             EXPECT_FALSE(s.getFacePairsCollection());
         },
         true},
        {"after set with a collection made elsewhere",
         [&](I& s) { s.setFacePairsCollection(elsewhere); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shell = section();
        const Collection first = shell->createFacePairsCollection();
        c.between(*shell);
        // Read after the step in between, so in the refusing case this is the collection made
        // elsewhere and not the first one. The object count is taken here too, so it already
        // includes the first collection.
        const Collection stored = shell->getFacePairsCollection();
        const std::size_t before = modelObjectCount();
        if (c.creates) {
            const Collection second = shell->createFacePairsCollection();
            ASSERT_TRUE(second);
            // The internal IDs are compared to prove that a new object was made, rather than the
            // first one being found and stored again.
            EXPECT_NE(second->getInternalID(), first->getInternalID());
            EXPECT_EQ(shell->getFacePairsCollection(), second);
            EXPECT_EQ(setFlagsOf(shell), uint64_t{1} << 7);
            EXPECT_EQ(modelObjectCount(), before + 1);  // the first is not deleted
        } else {
            expectUserError([&] { (void)shell->createFacePairsCollection(); }, kAlreadyExists);
            EXPECT_EQ(shell->getFacePairsCollection(), stored);
            EXPECT_EQ(modelObjectCount(), before);
        }
    }
}

TEST_F(ShellSections, AFailedCreationOfTheCollectionStoresNothing) {
    // The persistent object is refused, or the collection's object cannot be built.
    for (const char* operation : {"createExtendedCore", "constructObject"}) {
        SCOPED_TRACE(operation);
        const auto shell = section();
        // The fault is armed only after the section exists, because it hits the next matching
        // call; armed earlier, it could be used up by the making of the section.
        Testing::failNextCall(operation, 2030000163);
        expectFailedResult([&] { (void)shell->createFacePairsCollection(); }, 2030000163,
                           std::string("injected failure of ") + operation);
        // The reference and its flag are both checked, since they can differ: an empty pointer may
        // be stored with the flag on.
        EXPECT_FALSE(shell->getFacePairsCollection());
        EXPECT_FALSE(shell->checksetFacePairsCollection());
        EXPECT_EQ(setFlagsOf(shell), 0u);
        EXPECT_TRUE(shell->createFacePairsCollection());  // the fault is used up
    }
}

// A manager of face-pairs collections, registered with the object factory in place of the
// factory's own, whose creation gives a chosen object (none, or one of another type).
class ChosenCollections final : public QOB::QOBObjectManager {
  public:
    ChosenCollections(Framework::ZOVIServiceAccess* access, const QOB::ObjectFactoryPtr& factory,
                      QOB::ObjectPtr given)
        : QOBObjectManager(access, factory), given_(std::move(given)) {}
    // Must equal the type name the manager is registered under in the test below, which is the one
    // the section asks the factory for.
    icu::UnicodeString getTypeName() override { return u"Part::FacePairsCollection"; }
    icu::UnicodeString getManagerInterfaceName() override { return u"Test.IManager"; }
    icu::UnicodeString getObjectInterfaceName() override {
        return u"ZOV.QOB.IQOBFacePairsCollection";
    }
    // Creating, wrapping and opening ignore their arguments and all give the same object, which
    // may be null. No new object is made on any of these ways.
    QOB::ObjectPtr createObject(const icu::UnicodeString&, const ZOVIService&) override {
        return given_;
    }
    QOB::ObjectPtr wrapObject(const ZOVIService&) override { return given_; }
    QOB::ObjectPtr openObject(const icu::UnicodeString&, const ZOVIService&) override {
        return given_;
    }

  private:
    QOB::ObjectPtr given_;
};

// Two ways in which a manager can answer wrongly: with nothing, which the section reports in its
// own words, and with an object of another type, which fails in the cast to the collection's
// interface. In both the section must stay as if the call had not been made.
TEST_F(ShellSections, ACreationThatGivesNoCollectionFailsAndStoresNothing) {
    const auto bar = create<QOB::IQOBObjectInterface>(u"Property::BarSection", u"NotPairs");
    const struct {
        const char* name;
        QOB::ObjectPtr given;
        std::string text;
    } cases[] = {
        {"no object", QOB::ObjectPtr(),
         "ShellSection::createFacePairsCollection: the object factory created no "
         "Part::FacePairsCollection"},
        {"a bar section", bar,
         "Cast from interface ZOV.ZOVIService to ZOV.QOB.IQOBFacePairsCollection failed. Object "
         "does not implement the desired interface."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QOB::ObjectManagerPtr chosen =
            QOB::ObjectModel::SimpleManagerTie<ChosenCollections>::make("Test:ChosenCollections",
                                                                        factory_, c.given);
        // Only the collection type gets the replacement, so the section made next still comes from
        // its usual manager.
        ASSERT_TRUE(factory_->registerManager(u"Part::FacePairsCollection", chosen).isOk());
        const auto shell = section();
        try {
            (void)shell->createFacePairsCollection();
            // This records a failure without leaving the test, so the checks below and the
            // unregistering still run when no exception comes.
            ADD_FAILURE() << "the creation did not fail";
        } catch (const ZOVException_22& e) {
            EXPECT_EQ(e.getText(), c.text);
        }
        EXPECT_FALSE(shell->checksetFacePairsCollection());
        EXPECT_FALSE(shell->getFacePairsCollection());
        EXPECT_EQ(setFlagsOf(shell), 0u);
        // Each case registers its own manager under the same type name, so the one of this case
        // has to go before the next round.
        ASSERT_TRUE(factory_->unregisterManager(u"Part::FacePairsCollection", chosen).isOk());
    }
}

// ---- regions and references ----------------------------------------------------------------

TEST_F(ShellSections, HasDiscreteRegionsCountsStoredRegionsOnly) {
    const Region r = region(u"R");
    // A bar section stands for a reference of the wrong type. The typed setters accept only
    // regions, so the cases below store it through updateReference, with 3 for the thickness
    // region and 4 for the offset region.
    const PersistentObjectPtr bar(
        persistentOf(create<QOB::IQOBObjectInterface>(u"Property::BarSection", u"NoRegion")));
    const struct {
        const char* name;
        std::function<void(I&)> prepare;
        // Ignored when castFails is true, because the call then throws instead of answering.
        bool expected;
        bool castFails;
    } cases[] = {
        {"nothing stored", [](I&) {}, false, false},
        {"an empty thickness region set",
         [](I& s) {
             // The flag is on but no region is stored, and the answer must still be false; an
             // answer taken from the flags would be wrong here.
             s.setThicknessRegion(Region());
             EXPECT_TRUE(s.checksetThicknessRegion());
         },
         false, false},
        {"a thickness region", [&](I& s) { s.setThicknessRegion(r); }, true, false},
        {"an offset region", [&](I& s) { s.setOffsetRegion(r); }, true, false},
        {"both set, then cleared",
         [&](I& s) {
             s.setThicknessRegion(r);
             s.setOffsetRegion(r);
             s.clearsetThicknessRegion();
             s.clearsetOffsetRegion();
         },
         false, false},
        {"a bar section stored as thickness region", [&](I& s) { s.updateReference(bar, 3, true); },
         false, true},
        {"a bar section stored as offset region", [&](I& s) { s.updateReference(bar, 4, true); },
         false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shell = section();
        c.prepare(*shell);
        if (!c.castFails) {
            EXPECT_EQ(shell->hasDiscreteRegions(), c.expected);
            continue;
        }
        // A stored object that is no region is reported as a failed cast, not counted as a region
        // and not passed over as if nothing were stored.
        expectCastFailure([&] { (void)shell->hasDiscreteRegions(); }, "ZOV.QOB.IQOBDiscreteRegion");
    }
}

// The identifier is the attribute's bit number, and just 3, 4 and 7 are references. Restoring
// stores the object given, even over another one, while dropping empties the reference and clears
// its flag. Each case starts from a fully set section, so a change to a wrong attribute shows in
// the comparison of the listings.
TEST_F(ShellSections, UpdateReferenceRestoresOrDropsOneReferenceAndRefusesOtherIdentifiers) {
    // A section with every attribute set; the objects it refers to.
    const Region thickness = region(u"T");
    const Region offset = region(u"O");
    const Collection pairs = collection(u"P");
    const auto fullySet = [&] {
        const auto shell = section();
        shell->setDescription(u"Deck");
        shell->setMembraneThickness(valueFor(1));
        shell->setOffset(valueFor(2));
        shell->setThicknessRegion(thickness);
        shell->setOffsetRegion(offset);
        shell->setThicknessLimit(valueFor(5));
        shell->setGroupingTolerance(valueFor(6));
        shell->setFacePairsCollection(pairs);
        // All eight bits, 0 to 7, are on, which confirms the starting point that the expected
        // masks below are worked out from.
        EXPECT_EQ(setFlagsOf(shell), 0xffu);
        return shell;
    };
    const Region otherRegion = region(u"Other");
    const Collection otherPairs = collection(u"OtherPairs");
    const struct {
        uint64_t identifier;
        const char* key;
        bool restore;
        // For a restore this is an object other than the one stored, so that the replacement can
        // be seen; for a drop it is the stored object itself.
        DynamicPersistentObjectPtr given;
    } cases[] = {
        {3, "ThicknessRegion", true, persistentOf(otherRegion)},
        {3, "ThicknessRegion", false, persistentOf(thickness)},
        {4, "OffsetRegion", true, persistentOf(otherRegion)},
        {4, "OffsetRegion", false, persistentOf(offset)},
        {7, "FacePairsCollection", true, persistentOf(otherPairs)},
        {7, "FacePairsCollection", false, persistentOf(pairs)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.identifier) + (c.restore ? " restore" : " drop"));
        const auto shell = fullySet();
        const std::vector<std::string> before = listingOf(shell);
        shell->updateReference(PersistentObjectPtr(c.given), c.identifier, c.restore);
        const std::vector<std::string> after = listingOf(shell);
        ASSERT_EQ(after.size(), 9u);
        // The loop ends before entry 8, the mask, because a drop changes it; the mask is checked
        // on its own below. The line of the changed attribute is skipped and compared separately.
        for (std::size_t line = 0; line < 8; ++line) {
            if (line == c.identifier) continue;
            EXPECT_EQ(after[line], before[line]);
        }
        EXPECT_EQ(after[c.identifier],
                  std::string(c.key) + " (ObjectReference) = " +
                      (c.restore ? "object #" + std::to_string(c.given->getInternalID())
                                 : std::string("none")));
        const uint64_t bit = uint64_t{1} << c.identifier;
        // A restore leaves 0xff, since the bit was on already. A drop takes out one bit:
        // identifier 3 gives 0xf7, 4 gives 0xef and 7 gives 0x7f.
        EXPECT_EQ(setFlagsOf(shell), c.restore ? 0xffu : 0xffu & ~bit);
    }

    // Any other identifier: the user error with the referenced object's name; nothing changes.
    const Region named = region(u"R5");
    // Identifiers 5 and 0 are real attributes, the thickness limit and the description, but not
    // references; 8 lies just past the last bit. The listing includes the mask, so comparing it
    // whole covers the flags as well.
    for (const uint64_t identifier : {uint64_t{5}, uint64_t{0}, uint64_t{8}}) {
        SCOPED_TRACE(identifier);
        const auto shell = fullySet();
        const std::vector<std::string> before = listingOf(shell);
        expectUserError(
            [&] {
                shell->updateReference(PersistentObjectPtr(persistentOf(named)), identifier, true);
            },
            "ShellSection does not have reference to  R5");
        EXPECT_EQ(listingOf(shell), before);
    }
    // A name that cannot be read: the object model's failure instead.
    const auto shell = fullySet();
    // The user error contains the object's name, so the name has to be read first. When that
    // reading fails, its own error comes out in place of the user error, and the section is still
    // unchanged.
    Testing::failNextCall("getName", 2030000052);
    expectFailedResult(
        [&] { shell->updateReference(PersistentObjectPtr(persistentOf(named)), 5, false); },
        2030000052, "injected failure of getName");
    EXPECT_EQ(setFlagsOf(shell), 0xffu);
}

// Here the test does not call updateReference itself: it orphans and restores the referenced
// object, and the section has to follow. The other two references must keep their flags meanwhile.
TEST_F(ShellSections, TheObjectModelDropsAndRestoresEachReferenceByItsBit) {
    const Region thickness = region(u"T");
    const Region offset = region(u"O");
    const Collection pairs = collection(u"P");
    const auto shell = section();
    shell->setThicknessRegion(thickness);
    shell->setOffsetRegion(offset);
    shell->setFacePairsCollection(pairs);
    const struct {
        const char* name;
        QOB::ObjectPtr referenced;
        int bit;
        // A function rather than a stored answer, because the getter has to be asked again after
        // each step.
        std::function<bool()> holds;
    } cases[] = {
        {"ThicknessRegion", QOB::ObjectPtr(thickness, Cast::Checked), 3,
         [&] { return shell->getThicknessRegion() == thickness; }},
        {"OffsetRegion", QOB::ObjectPtr(offset, Cast::Checked), 4,
         [&] { return shell->getOffsetRegion() == offset; }},
        {"FacePairsCollection", QOB::ObjectPtr(pairs, Cast::Checked), 7,
         [&] { return shell->getFacePairsCollection() == pairs; }},
    };
    // Bits 3, 4 and 7 make 8 + 16 + 128 = 152, or 0x98. With the thickness region orphaned, 0x90
    // is left.
    const uint64_t all = uint64_t{1} << 3 | uint64_t{1} << 4 | uint64_t{1} << 7;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const uint64_t bit = uint64_t{1} << c.bit;
        QOB::ObjectModel::orphanObject(ZOVIService(c.referenced));
        EXPECT_FALSE(c.holds());
        EXPECT_EQ(setFlagsOf(shell), all & ~bit);
        // Besides being tested, the restore brings the section back to all three references, which
        // the next case and the last check of the test depend on.
        QOB::ObjectModel::restoreObject(ZOVIService(c.referenced));
        EXPECT_TRUE(c.holds());
        EXPECT_EQ(setFlagsOf(shell), all);
    }
    EXPECT_TRUE(shell->hasDiscreteRegions());
}

// ---- upgrade -------------------------------------------------------------------------------

TEST_F(ShellSections, Upgrade832GivesTheNextPropertyIdAndTracesIt) {
    const std::string called = "ShellSection::objectUpgrade method called with versionIndex = ";
    const std::string objectType = "Object Type: Property::ShellSection\n";
    const std::string current = "ShellSection::objectUpgrade current Property object ID = 0\n";
    const std::string setting = "ShellSection::objectUpgrade setting Property object ID = 42\n";
    const std::string related = "ShellSection::objectUpgrade setting ICObj Property ID = 42\n";
    const struct {
        const char* name;
        std::string version;
        bool secondIsABarSection;
        // The code answered by the lookup of related objects, as opposed to the code expected from
        // the upgrade. With 15000 the upgrade still returns 0 and both related sections get their
        // ID.
        int32_t relatedCode;
        int32_t expectedCode;
        uint32_t expectedId;
        uint32_t expectedFirst;
        uint32_t expectedSecond;
        std::string output;
    } cases[] = {
        {"8.32", "8.32", false, 0, 0, 42, 42, 42,
         called + "8.32, localVersion = 7\n" + objectType + current + setting + related + related},
        {"8.320", "8.320", false, 0, 0, 0, 0, 0, called + "8.320, localVersion = 7\n" + objectType},
        {"related answer 15000", "8.32", false, 15000, 0, 42, 42, 42,
         called + "8.32, localVersion = 7\n" + objectType + current + setting + related + related},
        {"a related bar section", "8.32", true, 0, 108, 42, 42, 0,
         called + "8.32, localVersion = 7\n" + objectType + current + setting + related},
    };
    const auto sections =
        manager<QOB::IQOBShellSectionPropertyManagerInterface>(u"Property::ShellSection");
    const auto bars = manager<QOB::IQOBBarSectionPropertyManagerInterface>(u"Property::BarSection");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model for each case keeps the prepared answers and the IDs apart, so the sections
        // start from ID 0, as the expected trace says.
        const DynamicPersistentObjectPtr model = QOB::ObjectModel::createModel(u"M", factory_);
        const auto shell = sections->create(u"S", ZOVIService(model));
        const auto first = sections->create(u"R1", ZOVIService(model));
        const auto second = sections->create(u"R2", ZOVIService(model));
        const auto bar = bars->create(u"B", ZOVIService(model));
        QOB::ObjectModel::setHighestPropertyIDAnswer(ZOVIService(model), 41);
        PersistenceFW::CAEData::PersistentObjectSequence relatedObjects;
        relatedObjects.append(persistentOf(first));
        // The bar section comes second on purpose: the first related section has its 42 by the
        // time the cast fails, and the case expects that ID to stay. The failure does not undo
        // earlier work.
        relatedObjects.append(c.secondIsABarSection ? persistentOf(bar) : persistentOf(second));
        QOB::ObjectModel::setRelatedObjectsAnswer(ZOVIService(model), relatedObjects,
                                                  c.relatedCode);
        // Must come before the upgrade, whose trace is compared in full.
        shell->setDebug(1);

        QOB::IQOBObjectSequence objects;
        Testing::StdoutCapture capture;
        const ZOVResult_22_9 result =
            shell->objectUpgrade(c.version, 7, PersistentObjectPtr(persistentOf(shell)), objects);
        // The capture ends before any check can report a failure, so that gtest's own messages do
        // not mix with the captured trace.
        EXPECT_EQ(capture.finish(), c.output);

        EXPECT_EQ(result.getCode(), c.expectedCode) << textOf(result.toString(1, 1));
        if (c.expectedCode == 0) {
            EXPECT_TRUE(result.getParams().empty());
        }
        // The failed cast comes back as a result code and not as an exception. Its parameters are
        // the name of the method and the text of the cast failure.
        if (c.expectedCode == 108) {
            EXPECT_EQ(paramsOf(result),
                      (std::vector<std::string>{
                          "ShellSection::objectUpgrade",
                          "Cast from interface ZOV.ZOVIService to ZOV.QOB.IQOBShellSectionProperty "
                          "failed. Object does not implement the desired interface."}));
        }
        EXPECT_EQ(shell->getPropertyID(), c.expectedId);
        EXPECT_EQ(first->getPropertyID(), c.expectedFirst);
        EXPECT_EQ(second->getPropertyID(), c.expectedSecond);
        // The bar section exists in each case, related or not, and must not receive an ID in any
        // of them.
        EXPECT_EQ(bar->getPropertyID(), 0u);
        EXPECT_EQ(objects.size(), 0u);
    }
}

// ---- the manager and the queries -----------------------------------------------------------

TEST_F(ShellSections, OpensAndQuickwrapOfOneStoredSectionGiveOneObject) {
    const auto sections =
        manager<QOB::IQOBShellSectionPropertyManagerInterface>(u"Property::ShellSection");
    (void)sections->create(u"Stored", root());  // released at once: the persistent object stays
    // The starting count, taken once the created section has been released, so that any growth
    // comes from the calls below.
    const long ties = Framework::Diagnostics::liveServiceAccessCount();
    const auto first = sections->open(u"Stored", root());
    const auto second = sections->open(u"Stored", root());
    ASSERT_TRUE(first);
    EXPECT_EQ(implementationOf(second), implementationOf(first));
    EXPECT_EQ(sections->quickwrap(persistentOf(first)), first);
    EXPECT_EQ(sections->wrap(ZOVIService(persistentOf(first))), first);
    // Two opens, a quickwrap and a wrap add one service access in total, so all four share one
    // object as long as it is held.
    EXPECT_EQ(Framework::Diagnostics::liveServiceAccessCount(), ties + 1);
}

TEST_F(ShellSections, EveryCreateQueryGivesANewLiveQueryWithTheFlagGiven) {
    const auto shell = section();
    shell->setMembraneThickness(valueFor(1));
    // Counted with the section already alive, so that the difference of two below is the two
    // queries alone.
    const long ties = Framework::Diagnostics::liveServiceAccessCount();
    {
        const auto withTrue = shell->createQuery(true);
        const auto withFalse = shell->createQuery(false);
        ASSERT_TRUE(withTrue && withFalse);
        EXPECT_NE(withTrue, withFalse);
        EXPECT_EQ(Framework::Diagnostics::liveServiceAccessCount(), ties + 2);
        // Both queries are checked while both are alive, so a flag shared between them would show
        // up as a wrong answer for one of the two.
        for (const auto& [query, flag] : {std::pair{withTrue, true}, std::pair{withFalse, false}}) {
            SCOPED_TRACE(flag);
            EXPECT_EQ(query->getServiceName(), "ZOV.QOB.Orvane:ShellSectionQuery");
            const auto shellQuery =
                interface_cast<QOB::IQOBShellSectionPropertyQueryInterface>(query);
            ASSERT_TRUE(shellQuery);
            EXPECT_EQ(shellQuery->getQueryFlag(), flag);
            EXPECT_EQ(shellQuery->getQueryType(), 0);
            // A section without regions: the default index alone, its membrane thickness
            // for every element.
            EXPECT_EQ(shellQuery->getPropertyIndexCount(), 1);
            FloatValue thickness;
            EXPECT_TRUE(shellQuery->getElementThickness(17, thickness));
            EXPECT_EQ(thickness, valueFor(1));
        }
    }
    // The inner block has released the pointers to the queries, including the copies in the loop's
    // pairs, so the count must be back where it began. Anything still holding a query would keep
    // it higher.
    EXPECT_EQ(Framework::Diagnostics::liveServiceAccessCount(), ties);
}

TEST_F(ShellSectionsWithDoubles, EveryCreateQueryBuildsANewQueryWithTheFlagGiven) {
    const auto shell = section();
    // Emptied after the section is made, so that constructions logged for the section are not
    // counted among the two expected below.
    Testing::clearCallLog();
    const auto withTrue = shell->createQuery(true);
    const auto withFalse = shell->createQuery(false);
    ASSERT_TRUE(withTrue && withFalse);
    EXPECT_NE(withTrue, withFalse);
    const auto built = Testing::callsOf("construct");
    // Two logged constructions for two calls show that the second query is built anew and not
    // taken from the first call.
    ASSERT_EQ(built.size(), 2u);
    EXPECT_EQ(built[0].detail, "ShellSectionQuery");
    EXPECT_EQ(built[1].detail, "ShellSectionQuery");
    for (const auto& [query, flag] : {std::pair{withTrue, true}, std::pair{withFalse, false}}) {
        SCOPED_TRACE(flag);
        EXPECT_EQ(query->getServiceName(), "ZOV.QOB.Orvane:ShellSectionQuery");
        const auto shellQuery = interface_cast<QOB::IQOBShellSectionPropertyQueryInterface>(query);
        ASSERT_TRUE(shellQuery);
        // The flag is read from each query after both exist, so the second call must not have
        // changed the first query's flag.
        EXPECT_EQ(shellQuery->getQueryFlag(), flag);
    }
}

}  // namespace

/*
 * Implements what a shell section does beyond plain attribute access: creating its face-pairs
 * collection and its queries, telling whether regions are stored, and following reference and
 * version changes. The methods share no cached state and work on the section's stored attributes
 * on each call. New objects come from outside, the collection from an object factory and the
 * queries from the service access.
 */
#include "ShellSection.h"

#include "PropertyErrors.h"
#include "PropertyServiceAccess.h"
#include "PropertyUpgrade.h"
#include "ZOV/QOB/IQOBObjectFactoryInterface.h"
#include "ZOV/QOB/IQOBShellSectionPropertyInterface.h"
#include "ZOV/QOB/OrvaneTexts.h"

namespace ZOV::QOB {

ORVANE_CLASS_ERRORS(ShellSection)

ShellSection::ShellSection(Framework::ZOVIServiceAccess* serviceAccess,
                           const ObjectManagerPtr& manager,
                           const DynamicPersistentObjectPtr& persistentObject,
                           ConstructOption option)
    : QOBExtendedCoreObject(serviceAccess, manager, persistentObject, option, true) {}

ShellSection::~ShellSection() = default;

ZOVSmartPointer<IQOBFacePairsCollectionInterface> ShellSection::createFacePairsCollection() {
    if (getFacePairsCollection()) {
        ShellSectionErrors::throwUserError(
            u"FacePairsCollection already exist! ShellSection::createFacePairsCollection cannot "
            u"be called more than once!");
    }
    const ObjectFactoryPtr factory =
        requireObjectFactory("ShellSection::createFacePairsCollection");
    const ZOVSmartPointer<IQOBFacePairsCollectionInterface> collection(
        factory->createObjectByTypeName(Texts::kFacePairsCollectionType, icu::UnicodeString(),
                                        getModel()),
        Cast::Checked);
    // Checked before storing, because an empty stored reference would let a later call pass the
    // test above as if nothing had been created.
    if (!collection) {
        ShellSectionErrors::throwUserError(
            u"ShellSection::createFacePairsCollection: the object factory created no "
            u"Part::FacePairsCollection");
    }
    // Stored last, so that a throw in an earlier step leaves the section without a collection and
    // the call can be repeated.
    pattern::store<FacePairsCollectionAttribute>(*this, collection);
    return collection;
}

ZOVSmartPointer<IQOBSectionPropertyQueryInterface> ShellSection::createQuery(bool flag) {
    ZOVIOrvaneServiceAccess& access = pattern::orvaneAccessOf(getServiceAccess());
    const ZOVSmartPointer<IQOBSectionPropertyInterface> self(access.getZOVIService(),
                                                             Cast::Checked);
    return ZOVSmartPointer<IQOBSectionPropertyQueryInterface>(
        access.createShellSectionQuery(self, flag), Cast::Checked);
}

bool ShellSection::hasDiscreteRegions() {
    // A stored thickness region settles the answer, so the offset region is read, and can throw on
    // a wrong type, only without one.
    if (getThicknessRegion()) return true;
    return static_cast<bool>(getOffsetRegion());
}

void ShellSection::updateReference(const PersistentObjectPtr& referenced, uint64_t identifier,
                                   bool restore) {
    // The attributes listed here are the ones whose identifiers are accepted; a new reference
    // attribute has to be added, or its identifier ends in the user error.
    pattern::updateReference<ThicknessRegionAttribute, OffsetRegionAttribute,
                             FacePairsCollectionAttribute>(
        *this, u"ShellSection does not have reference to ", referenced, identifier, restore);
}

ZOVResult_22_9 ShellSection::objectUpgrade(const std::string& versionIndex, uint32_t localVersion,
                                           const PersistentObjectPtr& storedObject,
                                           IQOBObjectSequence& objects) {
    const pattern::UpgradeCall call{"ShellSection", versionIndex, localVersion, storedObject,
                                    objects};
    return pattern::runUpgrade<IQOBShellSectionPropertyInterface>(
        *this, call, [&](const auto& wrapped, bool debug) {
            // upgradeRegions returns nothing and can report a failure only by throwing. The result
            // is that of propertyIdStep, which runs after it and for other versions too.
            if (pattern::isVersion(versionIndex, "9.19")) upgradeRegions(wrapped, debug);
            return pattern::propertyIdStep(*this, call, wrapped, debug);
        });
}

}  // namespace ZOV::QOB

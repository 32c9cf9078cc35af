// ShellSection: the section property of shell elements ("Property::ShellSection", reached
// through ShellSectionTie as ZOV.QOB.IQOBShellSectionProperty): a description, the membrane
// thickness, the offset of the reference surface, two optional discrete regions that give
// thickness and offset element by element ("ThicknessRegion", "OffsetRegion"), a thickness
// limit, a grouping tolerance and an optional face-pairs collection, with the set-flag bits
// 0 to 7 in that order; values are not checked. The three references are stored with
// notification and their bits (3, 4, 7) as reference identifiers. The property ID is kept
// by the core object. Attributes are read and written through their descriptors.
//
// createFacePairsCollection: while a collection is stored (the stored reference decides,
//   not bit 7) the user error "FacePairsCollection already exist!
//   ShellSection::createFacePairsCollection cannot be called more than once!", nothing
//   changed. Otherwise the object factory of the section's manager creates a
//   "Part::FacePairsCollection" named "" under the section's model, which is stored as
//   setFacePairsCollection stores it and returned. A failed creation or cast throws and
//   stores nothing; so does a factory that gives no object (the user error
//   "ShellSection::createFacePairsCollection: the object factory created no
//   Part::FacePairsCollection") and a section without a manager or object factory (the
//   object model's kNoObjectFactory). A collection replaced or cleared is not deleted.
// createQuery (flag): a new shell-section query for this section on every call (the creator
//   createShellSectionQuery with the section's own interface and the flag), nothing cached.
// hasDiscreteRegions: whether "ThicknessRegion" or "OffsetRegion" holds a region (bits 3
//   and 4 are not read: an empty reference stored by a setter does not count); a stored
//   object without the region interface throws the cast exception.
// updateReference (object, identifier, restore): for 3, 4 and 7 the object model's restore
//   (the object stored without notification, the bit set) or drop (an empty reference, the
//   bit cleared) of that attribute alone; any other identifier throws the user error
//   "ShellSection does not have reference to  <name of the object>" (QOBException when the
//   name cannot be read).
// objectUpgrade: the upgrade frame (PropertyUpgrade.h) with the "8.32" property-ID step and
//   the "9.19" step (ShellSectionUpgrade.cpp); never throws.
#pragma once

#include <cstdint>
#include <string>

#include "PropertyAttributes.h"
#include "ZOV/QOB/IQOBDiscreteRegionInterface.h"
#include "ZOV/QOB/IQOBFacePairsCollectionInterface.h"
#include "ZOV/QOB/IQOBSectionPropertyQueryInterface.h"
#include "ZOV/QOB/QOBExtendedCoreObject.h"
#include "ZOV/ZOVResult.h"

namespace ZOV::QOB {

class IQOBShellSectionPropertyInterface;

class ShellSection final : public QOBExtendedCoreObject {
  public:
    ShellSection(Framework::ZOVIServiceAccess* serviceAccess, const ObjectManagerPtr& manager,
                 const DynamicPersistentObjectPtr& persistentObject, ConstructOption option);
    ~ShellSection() override;

    // "FacePairsCollection": the standard four; createFacePairsCollection stands beside it.
#define ORVANE_FOUR_face_pairs(Key) ORVANE_FOUR_STANDARD(Key)
#include "PropertyAttributes.inc"
#include "ZOV/QOB/generated/ShellSectionAttributes.def"
#undef ORVANE_FOUR_face_pairs

    ORVANE_PROPERTY_ID

    ZOVSmartPointer<IQOBFacePairsCollectionInterface> createFacePairsCollection();
    ZOVSmartPointer<IQOBSectionPropertyQueryInterface> createQuery(bool flag);
    bool hasDiscreteRegions();

    void updateReference(const PersistentObjectPtr& referenced, uint64_t identifier, bool restore);
    ZOVResult_22_9 objectUpgrade(const std::string& versionIndex, uint32_t localVersion,
                                 const PersistentObjectPtr& storedObject,
                                 IQOBObjectSequence& objects);

  private:
    // The "9.19" step on the upgraded section (the stored object, wrapped) with this
    // object's debug flag.
    void upgradeRegions(const ZOVSmartPointer<IQOBShellSectionPropertyInterface>& upgraded,
                        bool debug);
};

}  // namespace ZOV::QOB

// CompositeZone: a zone of a layered (composite) panel ("Property::CompositeZone", reached
// through CompositeZoneTie as ZOV.QOB.IQOBCompositeZone): an ordered stack of plies applied
// to the geometries of one application region. Attributes, by key: "Description" (bit 0),
// "PlyStack" (bit 1; a persistent-object array, one entry per ply's dynamic persistent
// object, an entry may be empty; written with notification and identifier 1) and
// "ZoneCoverage" (bit 2; a reference to an application region, notification and
// identifier 2). The property ID is kept by the core object, a section property; the zone
// has no solver query (createQuery gives an empty pointer) and no discrete regions, which
// its tie answers itself with the same answers as the class.
//
// Ply stack.
//   getPlyStack: every entry, in order, through the object factory of the zone's manager as
//     IQOBPlyInterface (an empty entry an empty pointer; a stored object that is no ply
//     throws the cast exception 2010000001 for "ZOV.QOB.IQOBPly"); bit 1 is not looked at.
//   setPlyStack (plies), addToPlyStack (ply): each non-empty ply must have the zone's
//     parent ("Error in CompositeZone::<op>(), CompositeZone should not reference an Ply
//     object that does not have the same parent!"), then, when the zone's coverage is set
//     to a REGION_GEOMONLY region, every geometry of it must be among the geometries of the
//     PlyCoverage of every ply that has one ("Error in CompositeZone::<op>(), PlyCoverage
//     region of Ply object does not include ZoneCoverage region of CompositeZone!"); a
//     refusal changes nothing. set stores the plies in order (empty pointers as empty
//     entries) and sets bit 1; add appends one entry, duplicates included, and sets bit 1.
//   removeFromPlyStack (ply): the first entry that is the ply's object goes (nothing when
//     there is none); bit 1 is cleared only when that was the stack's one entry.
//   clearsetPlyStack stores an empty array and clears bit 1.
//   Geometries are compared by the persistence layer's identity test (isSameObject), the
//   stack's entries too; a failed test throws QOBException with its result. No parent
//   fails the same-parent check; an empty coverage, a ply's empty PlyCoverage and empty
//   geometries count as none.
// getThickness: the sum of the thicknesses of the plies' sheet stocks (those set, of plies
//   whose sheet stock is set and not empty), as plain numbers under the unit word 0x1800001;
//   {0x1800001, 0.0} when bit 1 is clear.
//
// Coverage.
//   setZoneCoverage (region) checks, before any change: an empty region ("...ZoneCoverage
//     object reference in CompositeZone object should not be set to NULL!"), a region type
//     above REGION_GEOMONLY ("...input ApplicationRegion is not of type REGION_UNDEFINED or
//     REGION_GEOMONLY!"), a parent other than the zone's ("...CompositeZone should not
//     reference a ZoneCoverage object that does not have the same parent!"), and, for a
//     REGION_GEOMONLY region of a zone whose parent is a layered panel, the panel's Surface
//     (set and not empty: "...Surface attribute of LayeredPanel containing CompositeZone has
//     not yet been set!"; its core object's geometry body the region's: "...GeomBody of
//     LayeredPanel containing CompositeZone and input ApplicationRegion do not match!").
//     Then the zone leaves the geometries of its present coverage, the region is stored
//     (bit 2) and the zone becomes the section property of each of its geometries.
//   clearsetZoneCoverage: the zone leaves the geometries of its coverage; an empty
//     reference is stored and bit 2 cleared.
//   Both change nothing when they fail: a geometry's failed section-property setter (or a
//   failed store) puts the geometries changed back to their former property and the
//   coverage and bit 2 back, then the failure is thrown.
//   removeSectionPropertyFromZoneCoverage: each geometry of the coverage whose section
//     property is this zone is left without one (another property's assignment stays).
//   applySectionPropertyToZoneCoverage: the zone becomes each geometry's section property.
//   cleanupBeforeOrphan is the remove walk; cleanupAfterRestore gives the zone to each
//   geometry of the coverage that has no section property. All four do nothing while
//   bit 2 is clear; a failed setter there is thrown, the geometries before it changed.
//   The zone's core object is the section property it gives (a core that is none throws the
//   cast exception for "ZOV.PersistenceFW.CAEData.ISectionProperty"); a zone without core
//   object gives none and throws the user error "Error in CompositeZone, a zone without
//   core object cannot be the section property of the geometries of its ZoneCoverage!".
//
// updateReference (referenced, identifier, restore), as the object model calls it when a
//   referenced object is orphaned (restore false) or restored:
//   2: the coverage is stored anew (restore) or emptied, bit 2 set or cleared; no
//      geometry is touched.
//   1: a dropped ply leaves every position it had in the stack (bit 1 cleared when the stack
//      is left empty); its positions are remembered by object identifier (getOID) in a
//      transient map. A restored ply comes back at each remembered position, ascending (a
//      position past the end appends), and is forgotten; a ply without positions is
//      appended. Bit 1 is set.
//   any other: "CompositeZone does not have reference to " and, after one more space, the
//      referenced object's name (a failed name read throws its QOBException).
//   A failed getOID throws QOBException.
//
// objectUpgrade with the version index "8.32" gives a working-set zone without a property
// ID the next free one, and the objects the model relates to it the same ID
// (PropertyUpgrade.h); any other version index changes nothing; failures come back as the
// result 108 with the parameters "CompositeZone::objectUpgrade" and the exception's text.
#pragma once

#include <absl/container/btree_map.h>
#include <absl/container/inlined_vector.h>

#include <cstdint>
#include <string>
#include <vector>

#include "PropertyAttributes.h"
#include "ZOV/PersistenceFW/CAEData/IGeometryInterface.h"
#include "ZOV/QOB/IQOBApplicationRegionInterface.h"
#include "ZOV/QOB/IQOBPlyInterface.h"
#include "ZOV/QOB/IQOBSectionPropertyQueryInterface.h"
#include "ZOV/QOB/QOBExtendedCoreObject.h"
#include "ZOV/Units.h"
#include "ZOV/ZOVResult.h"
#include "ZOV/ZOVSequence.h"

namespace ZOV::QOB {

class CompositeZone final : public QOBExtendedCoreObject {
  public:
    using PlyPtr = ZOVSmartPointer<IQOBPlyInterface>;
    using PlySequence = ZOVSequence<PlyPtr>;
    using RegionPtr = ZOVSmartPointer<IQOBApplicationRegionInterface>;

    CompositeZone(Framework::ZOVIServiceAccess* serviceAccess, const ObjectManagerPtr& manager,
                  const DynamicPersistentObjectPtr& persistentObject, ConstructOption option);
    ~CompositeZone() override;

    // "PlyStack": its four at the interface are ply sequences (see above).
#define ORVANE_FOUR_ply_stack(Key)           \
    void set##Key(const PlySequence& plies); \
    PlySequence get##Key();                  \
    ORVANE_CHECKSET(Key)                     \
    void clearset##Key();
    // "ZoneCoverage": the standard getter and checkset; set and clearset as above.
#define ORVANE_FOUR_zone_coverage(Key)                  \
    void set##Key(const Key##Attribute::Value& region); \
    ORVANE_GET(Key)                                     \
    ORVANE_CHECKSET(Key)                                \
    void clearset##Key();
#include "PropertyAttributes.inc"
#include "ZOV/QOB/generated/CompositeZoneAttributes.def"
#undef ORVANE_FOUR_ply_stack
#undef ORVANE_FOUR_zone_coverage

    ORVANE_PROPERTY_ID

    ZOVSmartPointer<IQOBSectionPropertyQueryInterface> createQuery(bool flag);
    bool hasDiscreteRegions();

    void addToPlyStack(const PlyPtr& ply);
    void removeFromPlyStack(const PlyPtr& ply);
    void removeSectionPropertyFromZoneCoverage();
    void applySectionPropertyToZoneCoverage();
    Util::Units::FloatValue getThickness();

    void updateReference(const PersistentObjectPtr& referenced, uint64_t identifier, bool restore);
    void cleanupBeforeOrphan();
    void cleanupAfterRestore();
    ZOVResult_22_9 objectUpgrade(const std::string& versionIndex, uint32_t localVersion,
                                 const PersistentObjectPtr& storedObject,
                                 IQOBObjectSequence& objects);

  private:
    // How a walk over the coverage's geometries treats each one: leave it (when its
    // property is this zone), give it this zone, or give it this zone when it has none.
    enum class Walk { Remove, Apply, Restore };
    // A geometry the walk changed and the section property it had before.
    struct Change {
        PersistenceFW::CAEData::GeometryPtr geometry;
        PersistenceFW::CAEData::SectionPropertyPtr former;
    };
    using Changes = std::vector<Change>;

    // Stores the plies' objects as the ply stack's entries (an empty pointer as an empty
    // entry) and sets bit 1.
    void writePlyStack(const PlySequence& plies);

    // The geometries each ply's PlyCoverage must include (none unless the coverage is set
    // to a REGION_GEOMONLY region), whether every ply of `plies` that has a PlyCoverage
    // includes them, and both checks of `plies` with their messages.
    PersistenceFW::CAEData::GeometrySequence geometriesToCover();
    bool coverageIncludes(const PlySequence& plies);
    void checkPlies(const PlySequence& plies, const char16_t* sameParentMessage,
                    const char16_t* coverageMessage);
    void checkPanelSurface(const ObjectPtr& parent, const RegionPtr& region);

    // The walk over `region`'s geometries; each change is added to `changes`.
    void walk(Walk kind, const RegionPtr& region, Changes& changes);
    void walkCoverage(Walk kind);
    static void rollBack(const Changes& changes) noexcept;

    void dropPly(const PersistentObjectPtr& ply);
    void restorePly(const PersistentObjectPtr& ply);

    // The stack positions of the plies dropped through updateReference, by object
    // identifier (ascending positions, as they were when the ply left).
    absl::btree_map<uint64_t, absl::InlinedVector<uint64_t, 1>> removedPlyPositions_;
};

}  // namespace ZOV::QOB

/*
 * Keeps a zone's stack of plies and its coverage region, and makes the zone the section property
 * of that region's geometries. New plies pass parent and coverage checks before the array
 * attribute is written. Coverage edits go through walk, which sets or clears the geometries'
 * section property and records each change, so that a failed edit can be rolled back. Reference
 * updates drop a ply or put it back at the positions that dropPly remembered.
 */
#include "CompositeZone.h"

#include <unicode/unistr.h>

#include <algorithm>

#include "PropertyErrors.h"
#include "PropertyUpgrade.h"
#include "ZOV/DynamicArray.h"
#include "ZOV/PersistenceFW/CAEData/IGeomBodyInterface.h"
#include "ZOV/PersistenceFW/CAEData/ISectionPropertyInterface.h"
#include "ZOV/QOB/IQOBCompositeZoneInterface.h"
#include "ZOV/QOB/IQOBGeomBodyInterface.h"
#include "ZOV/QOB/IQOBLayeredPanelInterface.h"
#include "ZOV/QOB/IQOBSheetStockInterface.h"

namespace ZOV::QOB {

ORVANE_CLASS_ERRORS(CompositeZone)

namespace {

namespace PFW = PersistenceFW::CAEData;
using Util::Units::FloatValue;

// The unit word of the thickness (a length).
constexpr uint32_t kThicknessUnit = 0x1800001;

// checkPlies is handed its caller's pair of texts, so the error names the method that was called.
constexpr const char16_t* kSetPlyStackParent =
    u"Error in CompositeZone::setPlyStack(), CompositeZone should not reference an Ply object "
    u"that does not have the same parent!";
constexpr const char16_t* kSetPlyStackCoverage =
    u"Error in CompositeZone::setPlyStack(), PlyCoverage region of Ply object does not include "
    u"ZoneCoverage region of CompositeZone!";
constexpr const char16_t* kAddToPlyStackParent =
    u"Error in CompositeZone::addToPlyStack(), CompositeZone should not reference an Ply object "
    u"that does not have the same parent!";
constexpr const char16_t* kAddToPlyStackCoverage =
    u"Error in CompositeZone::addToPlyStack(), PlyCoverage region of Ply object does not "
    u"include ZoneCoverage region of CompositeZone!";
constexpr const char16_t* kCoverageNull =
    u"Error in CompositeZone::setZoneCoverage(), ZoneCoverage object reference in CompositeZone "
    u"object should not be set to NULL!";
constexpr const char16_t* kCoverageType =
    u"Error in CompositeZone::setZoneCoverage(), input ApplicationRegion is not of type "
    u"REGION_UNDEFINED or REGION_GEOMONLY!";
constexpr const char16_t* kCoverageParent =
    u"Error in CompositeZone::setZoneCoverage(), CompositeZone should not reference a "
    u"ZoneCoverage object that does not have the same parent!";
constexpr const char16_t* kCoverageSurface =
    u"Error in CompositeZone::setZoneCoverage(), Surface attribute of LayeredPanel containing "
    u"CompositeZone has not yet been set!";
constexpr const char16_t* kCoverageGeomBody =
    u"Error in CompositeZone::setZoneCoverage(), GeomBody of LayeredPanel containing "
    u"CompositeZone and input ApplicationRegion do not match!";
constexpr const char16_t* kNoReference = u"CompositeZone does not have reference to ";
constexpr const char16_t* kNoCore =
    u"Error in CompositeZone, a zone without core object cannot be the section property of "
    u"the geometries of its ZoneCoverage!";

// Whether `a` and `b` are the same object, by the persistence layer's identity test (a
// failed test is thrown).
bool isSameObject(const PFW::PersistentObjectPtr& a, const PFW::PersistentObjectPtr& b) {
    bool same = false;
    const ZOVResult_22_9 result = a->isSameObject(b, same);
    if (!result.isOk()) CompositeZoneErrors::throwResultError(result);
    return same;
}

// Whether `geometries` holds `geometry` (empty entries are passed over).
bool holds(const PFW::GeometrySequence& geometries, const PFW::GeometryPtr& geometry) {
    for (const PFW::GeometryPtr& candidate : geometries) {
        if (candidate &&
            isSameObject(geometry, PFW::PersistentObjectPtr(candidate, Cast::Checked))) {
            return true;
        }
    }
    return false;
}

// Whether `parent` (the zone's) and `other` are the same object (false when either is empty).
bool isSameParent(const ObjectPtr& parent, const ObjectPtr& other) {
    return parent && other && parent->compareGUID(ZOVIService(other));
}

uint64_t objectIdentifierOf(const PFW::PersistentObjectPtr& object) {
    uint64_t oid = 0;
    const ZOVResult_22_9 result = object->getOID(oid);
    if (!result.isOk()) CompositeZoneErrors::throwResultError(result);
    return oid;
}

void setSectionProperty(const PFW::GeometryPtr& geometry, const PFW::SectionPropertyPtr& property) {
    const ZOVResult_22_9 result = geometry->setSectionProperty(property);
    if (!result.isOk()) CompositeZoneErrors::throwResultError(result);
}

}  // namespace

CompositeZone::CompositeZone(Framework::ZOVIServiceAccess* serviceAccess,
                             const ObjectManagerPtr& manager,
                             const DynamicPersistentObjectPtr& persistentObject,
                             ConstructOption option)
    : QOBExtendedCoreObject(serviceAccess, manager, persistentObject, option, true) {}

CompositeZone::~CompositeZone() = default;

ZOVSmartPointer<IQOBSectionPropertyQueryInterface> CompositeZone::createQuery(bool /*flag*/) {
    return {};
}

bool CompositeZone::hasDiscreteRegions() {
    return false;
}

// ---- the ply stack -------------------------------------------------------------------------

void CompositeZone::writePlyStack(const PlySequence& plies) {
    IPODynamicArray entries =
        IPODynamicArray::create(plies.size(), 0, ZOV::DynamicArray::destroyTrivially);
    for (std::size_t i = 0; i < plies.size(); ++i) {
        // An empty ply writes nothing but still takes up its slot, so getPlyStack gives back the
        // same positions.
        if (plies[i]) entries[i] = PersistentObjectPtr(plies[i]->getDynObject(), Cast::Checked);
    }
    pattern::store<PlyStackAttribute>(*this, entries);
}

void CompositeZone::setPlyStack(const PlySequence& plies) {
    checkPlies(plies, kSetPlyStackParent, kSetPlyStackCoverage);
    writePlyStack(plies);
}

CompositeZone::PlySequence CompositeZone::getPlyStack() {
    const IPODynamicArray entries = pattern::load<PlyStackAttribute>(*this);
    PlySequence plies;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        plies.append(entries[i] ? PlyPtr(wrapAnyObject(ZOVIService(entries[i])), Cast::Checked)
                                : PlyPtr());
    }
    return plies;
}

void CompositeZone::clearsetPlyStack() {
    writePlyStack(PlySequence());
    // Cleared after the write, so that the stack counts as unset even if storing the empty array
    // marks it as set.
    clearAttributeSetFlag(PlyStackAttribute::kBit);
}

void CompositeZone::addToPlyStack(const PlyPtr& ply) {
    // Only the new ply is checked, not those already stacked; an empty one skips the checks and is
    // added as an empty entry. A ply already in the stack is not refused.
    if (ply) checkPlies(PlySequence{ply}, kAddToPlyStackParent, kAddToPlyStackCoverage);
    const ZOVIService entry = ply ? ply->getDynObject() : ZOVIService();
    addPOInfDynamicArrayAttribute(pattern::keyText(PlyStackAttribute::kKey), entry, true,
                                  PlyStackAttribute::kBit);
    setAttributeSetFlag(PlyStackAttribute::kBit);
}

// Takes out the first entry that is the same object and then returns, so a ply stacked twice stays
// once: [P, Q, P] becomes [Q, P]. An empty ply or one not in the stack changes nothing.
void CompositeZone::removeFromPlyStack(const PlyPtr& ply) {
    if (!ply) return;
    const PersistentObjectPtr object(ply->getDynObject(), Cast::Checked);
    if (!object) return;
    const IPODynamicArray entries = pattern::load<PlyStackAttribute>(*this);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i] || !isSameObject(object, entries[i])) continue;
        removePOInfDynamicArrayAttribute(pattern::keyText(PlyStackAttribute::kKey),
                                         static_cast<uint32_t>(i), true, PlyStackAttribute::kBit);
        if (entries.size() == 1) clearAttributeSetFlag(PlyStackAttribute::kBit);
        return;
    }
}

// ---- the checks of plies -----------------------------------------------------------------

PersistenceFW::CAEData::GeometrySequence CompositeZone::geometriesToCover() {
    // An empty result means that nothing has to be covered: the coverage is unset or empty, or its
    // type is not REGION_GEOMONLY.
    if (!checksetZoneCoverage()) return {};
    const RegionPtr coverage = getZoneCoverage();
    if (!coverage || coverage->getRegionType() != REGION_GEOMONLY) return {};
    return coverage->getGeometries();
}

// Each zone geometry has to be in every ply region collected, not just in one. With zone
// geometries {g1, g2} and plies covering {g1, g2, g3} and {g2}, g1 is missing from the second ply
// and the answer is false. A ply without a set PlyCoverage sets no limit.
bool CompositeZone::coverageIncludes(const PlySequence& plies) {
    const PFW::GeometrySequence zoneGeometries = geometriesToCover();
    if (zoneGeometries.empty()) return true;
    // The geometries of every ply whose PlyCoverage is set (and not empty).
    std::vector<PFW::GeometrySequence> plyGeometries;
    for (const PlyPtr& ply : plies) {
        if (!ply || !ply->checksetPlyCoverage()) continue;
        if (const RegionPtr region = ply->getPlyCoverage()) {
            plyGeometries.push_back(region->getGeometries());
        }
    }
    for (const PFW::GeometryPtr& geometry : zoneGeometries) {
        if (!geometry) continue;
        for (const PFW::GeometrySequence& covered : plyGeometries) {
            if (!holds(covered, geometry)) return false;
        }
    }
    return true;
}

void CompositeZone::checkPlies(const PlySequence& plies, const char16_t* sameParentMessage,
                               const char16_t* coverageMessage) {
    const ObjectPtr parent = getParent();
    for (const PlyPtr& ply : plies) {
        // An empty parent never matches, so a zone without a parent refuses every ply that is not
        // empty.
        if (ply && !isSameParent(parent, ply->getParent())) {
            CompositeZoneErrors::throwUserError(sameParentMessage);
        }
    }
    if (!coverageIncludes(plies)) CompositeZoneErrors::throwUserError(coverageMessage);
}

// ---- thickness -----------------------------------------------------------------------------

FloatValue CompositeZone::getThickness() {
    // An unset stack gives 0.0 with the length unit. Plies without a sheet stock or a set
    // thickness add nothing, and a ply stacked twice counts twice: thicknesses 0.2, unset and 0.3
    // give 0.5.
    FloatValue thickness{kThicknessUnit, 0.0};
    if (!checksetPlyStack()) return thickness;
    for (const PlyPtr& ply : getPlyStack()) {
        if (!ply || !ply->checksetSheetStock()) continue;
        const ZOVSmartPointer<IQOBSheetStockInterface> stock = ply->getSheetStock();
        if (stock && stock->checksetThickness()) thickness.value += stock->getThickness().value;
    }
    return thickness;
}

// ---- coverage --------------------------------------------------------------------------------

void CompositeZone::checkPanelSurface(const ObjectPtr& parent, const RegionPtr& region) {
    // The cast yields an empty handle for a parent that is no layered panel; the surface rule then
    // does not apply.
    const ZOVSmartPointer<IQOBLayeredPanelInterface> panel(parent, Cast::Unchecked);
    if (!panel) return;
    const ZOVSmartPointer<IQOBGeomBodyInterface> surface =
        panel->checksetSurface() ? panel->getSurface() : ZOVSmartPointer<IQOBGeomBodyInterface>();
    if (!surface) CompositeZoneErrors::throwUserError(kCoverageSurface);
    const PFW::GeomBodyPtr surfaceBody(surface->getCoreObject(), Cast::Checked);
    const PersistentObjectPtr regionBody(region->getGeomBody(), Cast::Checked);
    if (!surfaceBody || !isSameObject(surfaceBody, regionBody)) {
        CompositeZoneErrors::throwUserError(kCoverageGeomBody);
    }
}

void CompositeZone::setZoneCoverage(const RegionPtr& region) {
    if (!region) CompositeZoneErrors::throwUserError(kCoverageNull);
    const uint32_t type = region->getRegionType();
    // This is an ordering test: it admits each type up to and including REGION_GEOMONLY, so an
    // enumerator added below that value would be let through.
    if (type > REGION_GEOMONLY) CompositeZoneErrors::throwUserError(kCoverageType);
    const ObjectPtr parent = getParent();
    if (!isSameParent(parent, region->getParent())) {
        CompositeZoneErrors::throwUserError(kCoverageParent);
    }
    if (type == REGION_GEOMONLY) checkPanelSurface(parent, region);

    const icu::UnicodeString key = pattern::keyText(ZoneCoverageAttribute::kKey);
    const PersistentObjectPtr former = getPFWInfAttribute(key);
    const bool wasSet = checksetZoneCoverage();
    Changes changes;
    bool stored = false;
    try {
        // The old region is walked before the new one is applied. The other way round, a geometry
        // in both regions would lose the zone again, as Remove clears whatever points to this
        // zone.
        if (wasSet) walk(Walk::Remove, getZoneCoverage(), changes);
        pattern::store<ZoneCoverageAttribute>(*this, region);
        stored = true;
        walk(Walk::Apply, region, changes);
    } catch (...) {
        rollBack(changes);
        // The attribute is written back only when the store had finished. A zone that had no
        // coverage before also gets its flag cleared, so that it does not count as set with an
        // empty value.
        if (stored) {
            try {
                setPFWInfAttribute(key, former, true, ZoneCoverageAttribute::kBit);
                if (!wasSet) clearAttributeSetFlag(ZoneCoverageAttribute::kBit);
            } catch (...) {
                // The failure thrown below is the one to report.
            }
        }
        throw;
    }
}

void CompositeZone::clearsetZoneCoverage() {
    Changes changes;
    try {
        // The walk needs the region, so it runs before the attribute is cleared; if the clearing
        // fails, the geometries get their former section property back.
        if (checksetZoneCoverage()) walk(Walk::Remove, getZoneCoverage(), changes);
        pattern::clear<ZoneCoverageAttribute>(*this);
    } catch (...) {
        rollBack(changes);
        throw;
    }
}

// Apply overwrites whatever section property is there, Remove clears only geometries that still
// name this zone, and Restore fills only those that have none. A geometry given to another
// property in the meantime therefore keeps it through Remove and Restore.
void CompositeZone::walk(Walk kind, const RegionPtr& region, Changes& changes) {
    if (!region) return;
    const PFW::SectionPropertyPtr self =
        kind == Walk::Remove ? PFW::SectionPropertyPtr()
                             : PFW::SectionPropertyPtr(getCoreObject(), Cast::Checked);
    // Tested before the loop, so a zone without a core object fails before any geometry is
    // touched.
    if (kind != Walk::Remove && !self) CompositeZoneErrors::throwUserError(kNoCore);
    const uint64_t selfId = getInternalID();
    for (const PFW::GeometryPtr& geometry : region->getGeometries()) {
        if (!geometry) continue;
        const PFW::SectionPropertyPtr former = geometry->getSectionProperty();
        const bool change = kind == Walk::Apply ||
                            (kind == Walk::Remove && former && former->getInternalID() == selfId) ||
                            (kind == Walk::Restore && !former);
        if (!change) continue;
        setSectionProperty(geometry, self);
        // Recorded only after the setter succeeded, with the value it replaced, so the list holds
        // just what has to be undone.
        changes.push_back(Change{geometry, former});
    }
}

// The list of changes is dropped here: a failure is passed on without a rollback, and geometries
// visited before it keep their new value.
void CompositeZone::walkCoverage(Walk kind) {
    if (!checksetZoneCoverage()) return;
    Changes changes;
    walk(kind, getZoneCoverage(), changes);
}

void CompositeZone::rollBack(const Changes& changes) noexcept {
    // Newest change first, since a geometry can be listed twice. For one in both the old and the
    // new region, setZoneCoverage records the zone and then empty as former values; undoing in
    // reverse sets empty and then the zone, the state before the call.
    for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
        // Best effort: a setter that fails again leaves that geometry as the walk left it.
        try {
            (void)change->geometry->setSectionProperty(change->former);
        } catch (...) {
        }
    }
}

void CompositeZone::removeSectionPropertyFromZoneCoverage() {
    walkCoverage(Walk::Remove);
}

void CompositeZone::applySectionPropertyToZoneCoverage() {
    walkCoverage(Walk::Apply);
}

// Takes the zone off its geometries but leaves the coverage attribute, which cleanupAfterRestore
// reads to find them again.
void CompositeZone::cleanupBeforeOrphan() {
    walkCoverage(Walk::Remove);
}

void CompositeZone::cleanupAfterRestore() {
    walkCoverage(Walk::Restore);
}

// ---- reference update ------------------------------------------------------------------------

void CompositeZone::updateReference(const PersistentObjectPtr& referenced, uint64_t identifier,
                                    bool restore) {
    // The identifier is the attribute's bit. Plies are handled here because one can sit at several
    // positions; other identifiers go to the shared routine with the zone coverage attribute.
    if (identifier == PlyStackAttribute::kBit) {
        if (!referenced) return;  // no ply to drop or restore
        if (restore) {
            restorePly(referenced);
        } else {
            dropPly(referenced);
        }
        return;
    }
    pattern::updateReference<ZoneCoverageAttribute>(*this, kNoReference, referenced, identifier,
                                                    restore);
}

void CompositeZone::dropPly(const PersistentObjectPtr& ply) {
    bool emptied = false;
    const ZOVSequence<uint32_t> positions = removePFWDynamicArrayReference(
        pattern::keyText(PlyStackAttribute::kKey), ZOVIService(ply), emptied, false);
    if (emptied) clearAttributeSetFlag(PlyStackAttribute::kBit);
    if (positions.empty()) return;
    // restorePly inserts in this order, and ascending order is what rebuilds the stack. Dropping P
    // from [Q, P, P, R] leaves [Q, R] and positions 1 and 2; inserting at 1 and then at 2 gives
    // [Q, P, P, R] again, while starting with 2 would end in [Q, P, R, P].
    absl::InlinedVector<uint64_t, 1> ascending(positions.begin(), positions.end());
    std::sort(ascending.begin(), ascending.end());
    // Positions already remembered for this ply are kept, so a second drop before a restore does
    // not replace them.
    removedPlyPositions_.try_emplace(objectIdentifierOf(ply), std::move(ascending));
}

void CompositeZone::restorePly(const PersistentObjectPtr& ply) {
    const icu::UnicodeString key = pattern::keyText(PlyStackAttribute::kKey);
    const uint64_t oid = objectIdentifierOf(ply);
    const auto remembered = removedPlyPositions_.find(oid);
    if (remembered == removedPlyPositions_.end()) {
        addPOInfDynamicArrayAttribute(key, ZOVIService(ply), false, PlyStackAttribute::kBit);
    } else {
        for (const uint64_t position : remembered->second) {
            // The size is read afresh each time because the previous insertion made the stack
            // longer. A position equal to the size inserts at the end; a larger one, possible when
            // the stack has shrunk since the drop, falls back to appending.
            if (position <= pattern::load<PlyStackAttribute>(*this).size()) {
                insertPOInfDynamicArrayAttribute(key, static_cast<uint32_t>(position),
                                                 ZOVIService(ply), false, PlyStackAttribute::kBit);
            } else {
                addPOInfDynamicArrayAttribute(key, ZOVIService(ply), false,
                                              PlyStackAttribute::kBit);
            }
        }
        // Used up once, so that a later drop can store new positions under the same identifier.
        removedPlyPositions_.erase(remembered);
    }
    // Needed because dropPly clears the flag when it takes out the last ply.
    setAttributeSetFlag(PlyStackAttribute::kBit);
}

// ---- upgrade -----------------------------------------------------------------------------------

ZOVResult_22_9 CompositeZone::objectUpgrade(const std::string& versionIndex, uint32_t localVersion,
                                            const PersistentObjectPtr& storedObject,
                                            IQOBObjectSequence& objects) {
    const pattern::UpgradeCall call{"CompositeZone", versionIndex, localVersion, storedObject,
                                    objects};
    return pattern::runUpgrade<IQOBCompositeZoneInterface>(
        *this, call, [&](const auto& wrapped, bool debug) {
            // The property ID is the one step this class hands to the common upgrade routine. The
            // lambda holds call by reference, so it must not outlive this function.
            return pattern::propertyIdStep(*this, call, wrapped, debug);
        });
}

}  // namespace ZOV::QOB

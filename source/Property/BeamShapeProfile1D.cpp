/*
 * Keeps a thickness per profile edge as two stored lists matched by position, read and written by
 * key. Operations that look up an edge ID go through findEntry, which loads both lists, checks
 * that their lengths agree and gives the position; whole-list calls and the append skip that
 * check. The flag of the thickness list stands for both lists, so a change in length must reach
 * both, and filling or emptying them must also update the flag.
 */
#include "BeamShapeProfile1D.h"

#include <unicode/unistr.h>

#include <cstddef>

#include "PropertyErrors.h"

namespace ZOV::QOB {

ORVANE_CLASS_ERRORS(BeamShapeProfile1D)

using Util::Units::FloatValDynamicArray;
using Util::Units::FloatValue;
using Util::Units::FloatValuePair;

BeamShapeProfile1D::BeamShapeProfile1D(Framework::ZOVIServiceAccess* serviceAccess,
                                       const ObjectManagerPtr& manager,
                                       const DynamicPersistentObjectPtr& persistentObject,
                                       ConstructOption option)
    : BeamShape(serviceAccess, manager, persistentObject, option) {}

BeamShapeProfile1D::~BeamShapeProfile1D() = default;

void BeamShapeProfile1D::setSegmentThicknessValues(const FloatValDynamicArray& thicknesses,
                                                   const EdgeIdArray& edgeIds) {
    // Compared before the first write, so a mismatch leaves both lists and the flag alone. Two
    // empty lists pass (0 equals 0) and still end with the flag set.
    if (thicknesses.size() != edgeIds.size()) {
        BeamShapeProfile1DErrors::throwUserError(
            u"Length of input arrays for edge IDs and segment thicknesses do not match in "
            u"BeamShapeProfile1D::setSegmentThicknessValues()!");
    }
    pattern::write<SegmentThicknessValuesAttribute>(*this, thicknesses);
    pattern::write<EdgeIdsAttribute>(*this, edgeIds);
    setAttributeSetFlag(SegmentThicknessValuesAttribute::kBit);
}

void BeamShapeProfile1D::getSegmentThicknessValues(FloatValDynamicArray& thicknesses,
                                                   EdgeIdArray& edgeIds) {
    // The flag is not consulted: the outputs are whatever is stored, set or not.
    thicknesses = pattern::load<SegmentThicknessValuesAttribute>(*this);
    edgeIds = pattern::load<EdgeIdsAttribute>(*this);
}

bool BeamShapeProfile1D::checksetSegmentThicknessValues() {
    return pattern::isSet<SegmentThicknessValuesAttribute>(*this);
}

void BeamShapeProfile1D::clearsetSegmentThicknessValues() {
    // Only the value is emptied here; the clear that follows also drops the flag the two lists
    // share.
    pattern::writeCleared<EdgeIdsAttribute>(*this);
    pattern::clear<SegmentThicknessValuesAttribute>(*this);
}

void BeamShapeProfile1D::addSegmentThicknessValue(const FloatValue& thickness, uint32_t edgeId) {
    // Neither list is loaded or compared, so the new pair lines up only if the lengths were equal
    // before.
    addFloatValueDynamicArrayAttribute(pattern::keyText(SegmentThicknessValuesAttribute::kKey),
                                       thickness);
    addUInt32DynamicArrayAttribute(pattern::keyText(EdgeIdsAttribute::kKey), edgeId);
    setAttributeSetFlag(SegmentThicknessValuesAttribute::kBit);
}

BeamShapeProfile1D::Entry BeamShapeProfile1D::findEntry(uint32_t edgeId,
                                                        const char16_t* operation) {
    Entry entry{pattern::load<SegmentThicknessValuesAttribute>(*this),
                pattern::load<EdgeIdsAttribute>(*this)};
    // Checked before the search, so that an index found in the edge IDs is also valid in the
    // thicknesses.
    if (entry.thicknesses.size() != entry.edgeIds.size()) {
        BeamShapeProfile1DErrors::throwUserError(
            icu::UnicodeString(
                u"Stored edge IDs and segment thicknesses differ in length in BeamShapeProfile1D::")
                .append(operation)
                .append(u"()!"));
    }
    // The first match wins: for IDs 7, 9, 9 a search for 9 gives index 1. Without a match the
    // index stays 0, itself a valid position, so callers must test found first.
    for (std::size_t i = 0; i < entry.edgeIds.size(); ++i) {
        if (entry.edgeIds[i] == edgeId) {
            entry.found = true;
            entry.index = static_cast<uint32_t>(i);
            break;
        }
    }
    return entry;
}

void BeamShapeProfile1D::removeSegmentThicknessValue(uint32_t edgeId) {
    const Entry entry = findEntry(edgeId, u"removeSegmentThicknessValue");
    if (!entry.found) return;
    // The element removals below leave the flag set, so the only entry goes through the clearset
    // instead.
    if (entry.edgeIds.size() == 1) {
        clearsetSegmentThicknessValues();
        return;
    }
    removeFloatValueDynamicArrayAttribute(pattern::keyText(SegmentThicknessValuesAttribute::kKey),
                                          entry.index);
    removeUInt32DynamicArrayAttribute(pattern::keyText(EdgeIdsAttribute::kKey), entry.index);
}

void BeamShapeProfile1D::setSegmentThicknessValue(const FloatValue& thickness, uint32_t edgeId) {
    Entry entry = findEntry(edgeId, u"setSegmentThicknessValue");
    if (!entry.found) return;
    // Replaced in the loaded list, which is then written back whole; the edge IDs keep their
    // positions and need no write.
    entry.thicknesses[entry.index] = thickness;
    pattern::write<SegmentThicknessValuesAttribute>(*this, entry.thicknesses);
}

FloatValue BeamShapeProfile1D::getSegmentThicknessValue(uint32_t edgeId) {
    const Entry entry = findEntry(edgeId, u"getSegmentThicknessValue");
    // A stored zero thickness looks the same as an absent edge ID to the caller.
    return entry.found ? entry.thicknesses[entry.index] : FloatValue{};
}

void BeamShapeProfile1D::getAreaGeomProperties(FloatValue&, FloatValue&, FloatValue&, FloatValue&,
                                               FloatValue&, FloatValuePair&, FloatValuePair&,
                                               FloatValue&, double&, double&, FloatValue&) {
    BeamShapeProfile1DErrors::throwUserError(
        u"The BeamShape::getAreaGeomProperties() method is not available for "
        u"BeamShapeProfile1D!");
}

void BeamShapeProfile1D::updateReference(const PersistentObjectPtr& referenced, uint64_t identifier,
                                         bool restore) {
    pattern::updateReference<ProfileAttribute>(
        *this, u"BeamShapeProfile1D does not have reference to ", referenced, identifier, restore);
}

}  // namespace ZOV::QOB

// BeamShapeProfile1D: a beam cross-section given by a one-dimensional profile of the model
// and a thickness for the segment on each of its edges ("Property::BeamShapeProfile1D",
// reached through BeamShapeProfile1DTie as ZOV.QOB.IQOBBeamShapeProfile1D), besides the
// BeamShape base's "Description" (bit 0) and "LoadInputAtShearCenter" (bit 1). Read and
// written by key.
//
// "Profile" (bit 2): a reference to an IQOBProfile1DInterface object, stored with the
//   reference identifier 2; updateReference with identifier 2 drops it (empty reference, bit
//   2 cleared) or restores it (bit 2 set) as the model orphans or restores the profile; any
//   other identifier throws the user error "BeamShapeProfile1D does not have reference to "
//   followed by one space and the referenced object's name.
// "SegmentThicknessValues" (FloatValue array) and "EdgeIds" (UInt32 array) share bit 3: entry
//   i of the first is the thickness of the segment on the edge whose ID is entry i of the
//   second. The operations keep the two lists the same length:
//   - setSegmentThicknessValues (thicknesses, edge IDs): lists of different length (an empty
//     handle has length 0) throw "Length of input arrays for edge IDs and segment thicknesses
//     do not match in BeamShapeProfile1D::setSegmentThicknessValues()!" and store nothing;
//     otherwise both are stored and bit 3 set. Duplicate edge IDs are not looked for.
//   - getSegmentThicknessValues: both stored lists; clearsetSegmentThicknessValues: both
//     emptied (the edge IDs first), bit 3 cleared.
//   - addSegmentThicknessValue (thickness, edge ID) appends to both and sets bit 3, even for
//     an edge ID already present.
//   - By edge ID, acting on the first entry with that ID: removeSegmentThicknessValue takes
//     the entry out (the last entry through clearsetSegmentThicknessValues, so bit 3 is
//     cleared), setSegmentThicknessValue replaces its thickness (bit 3 untouched),
//     getSegmentThicknessValue returns it. An absent edge ID is no error: remove and set do
//     nothing, get returns the zero value (unit word 0, value 0.0). Stored lists of unequal
//     length (changed other than through this class) make the three throw "Stored edge IDs
//     and segment thicknesses differ in length in BeamShapeProfile1D::<operation>()!" and
//     change nothing.
// getAreaGeomProperties always throws "The BeamShape::getAreaGeomProperties() method is not
// available for BeamShapeProfile1D!" and leaves its outputs as they were. objectUpgrade is
// the object model's.
#pragma once

#include <cstdint>

#include "BeamShape.h"
#include "PropertyAttributes.h"
#include "ZOV/DynamicArray.h"
#include "ZOV/QOB/IQOBProfile1DInterface.h"
#include "ZOV/Units.h"

namespace ZOV::QOB {

class BeamShapeProfile1D final : public BeamShape {
  public:
    BeamShapeProfile1D(Framework::ZOVIServiceAccess* serviceAccess, const ObjectManagerPtr& manager,
                       const DynamicPersistentObjectPtr& persistentObject, ConstructOption option);
    ~BeamShapeProfile1D() override;

    // The two lists under bit 3: their operations are written out below.
#define ORVANE_FOUR_parallel_lists(Key)
#define ORVANE_FOUR_shares_bit_3(Key)
#include "PropertyAttributes.inc"
#include "ZOV/QOB/generated/BeamShapeProfile1DAttributes.def"
#undef ORVANE_FOUR_parallel_lists
#undef ORVANE_FOUR_shares_bit_3

    using EdgeIdArray = ZOV::DynamicArray::ArrayPtr1<uint32_t>;

    void setSegmentThicknessValues(const Util::Units::FloatValDynamicArray& thicknesses,
                                   const EdgeIdArray& edgeIds);
    void getSegmentThicknessValues(Util::Units::FloatValDynamicArray& thicknesses,
                                   EdgeIdArray& edgeIds);
    bool checksetSegmentThicknessValues();
    void clearsetSegmentThicknessValues();
    void addSegmentThicknessValue(const Util::Units::FloatValue& thickness, uint32_t edgeId);
    void removeSegmentThicknessValue(uint32_t edgeId);
    void setSegmentThicknessValue(const Util::Units::FloatValue& thickness, uint32_t edgeId);
    Util::Units::FloatValue getSegmentThicknessValue(uint32_t edgeId);

    void getAreaGeomProperties(
        Util::Units::FloatValue& area, Util::Units::FloatValue& areaMoment1,
        Util::Units::FloatValue& areaMoment2, Util::Units::FloatValue& areaProduct,
        Util::Units::FloatValue& torsionConstant, Util::Units::FloatValuePair& geometricCenterLoc,
        Util::Units::FloatValuePair& shearCenterLoc, Util::Units::FloatValue& anglePrincipalAxis,
        double& shearStiffnessFactorInPlane1, double& shearStiffnessFactorInPlane2,
        Util::Units::FloatValue& torsionalStressCoefficient);

    void updateReference(const PersistentObjectPtr& referenced, uint64_t identifier, bool restore);

  private:
    // The two stored lists and where the first entry of an edge ID stands in them.
    struct Entry {
        Util::Units::FloatValDynamicArray thicknesses;
        EdgeIdArray edgeIds;
        bool found = false;
        uint32_t index = 0;
    };
    // The entry of `edgeId`; lists of unequal length throw the user error naming
    // `operation`.
    Entry findEntry(uint32_t edgeId, const char16_t* operation);
};

}  // namespace ZOV::QOB

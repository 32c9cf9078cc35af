// BeamShapeNumerical: a beam cross-section whose section properties are entered as numbers
// ("Property::BeamShapeNumerical", reached through BeamShapeNumericalTie as
// ZOV.QOB.IQOBBeamShapeNumerical): area (bit 2), the two moments of inertia (3, 4; keys
// "AreaMomentOfInertiaInPlane1" and "...2", capital "Of"), the product of inertia (5), the
// torsional stiffness (6), the shear centre (7) and four stress-recovery points (8 to 11) as
// pairs, the two shear stiffness factors (12, 13; plain numbers), the torsional stress
// coefficient (14) and the numerical element type "ElementType" (15), besides the BeamShape
// base's "Description" (0) and "LoadInputAtShearCenter" (1). Read and written by key; the
// getters are the interface's, so that a beam span interpolates through them.
//
// Element type and shear factors:
//   - setElementType stores the type and sets bit 15, clearsetElementType stores 0 and
//     clears it; then each shear factor whose bit is clear is overwritten with 1.0 for type 0
//     and 0.0 for any other (a factor whose bit is set is never touched).
//   - clearsetShearStiffnessFactorInPlane1/2 store 1.0 when the stored element type is 0 and
//     0.0 otherwise, and clear the bit; their setters are plain.
//   - A new object (construct option 0) stores 1.0 in both factors, by key, without a bit;
//     wrapping and opening store nothing. A failed write is thrown (QOBException), and the
//     manager's create then leaves nothing behind.
//   - Storing "ElementType" through the object model's generic attribute access applies no
//     rule.
//
// getAreaGeomProperties: the stored values as they are (no conversion), by the stored element
//   type t (read without looking at bit 15). Area, I1 and I2 whose bit is clear throw, for t
//   0, the user error "BeamShapeNumerical::getAreaGeomProperties, area of cross section has
//   not been set!" (", area moment of inertia in plane 1 has not been set!", "... plane 2
//   ...") for the first of them, after the outputs before it are written; for other types,
//   and for I12, J and the shear centre whose bit is clear, only the output's value becomes
//   0.0 (the unit word stays the caller's). The geometric centre is the shear centre's pair
//   with both values 0.0, the principal angle's value is 0.0; a shear factor is reported
//   when its bit is set, else 0.0; the torsional stress coefficient for t 2 with bit 14 set,
//   else the zero value (unit word 0, value 0.0). Nothing stored changes.
//
// objectUpgrade (never throws; failures are the result 108 with the parameters
// "BeamShapeNumerical::objectUpgrade" and the exception's text), on the wrapped stored
// object only (its checksets, getters and setters):
//   "7.58" none of the flags of I1, I2, I12, the shear centre and the four recovery points
//          set: setElementType(2); else the shear centre set: nothing; else
//          setElementType(1) and both shear factors set to 1.0 (bits 12 and 13 set);
//   "7.65" each set pair of the shear centre and the four recovery points exchanges its two
//          values (unit word with value) and is set again;
//   "7.66" element type 0: each factor whose bit is clear is stored as 1.0 by key into the
//          implementation object behind the wrapped interface, bit still clear. A wrapped
//          interface that no tie of this component serves fails with
//          "BeamShapeNumerical::objectUpgrade(), the stored object is not served by this
//          component!".
//   Any other version index changes nothing. With the debug flag on, the "method called"
//   line is written; there is no "Object Type: " line.
#pragma once

#include <cstdint>
#include <string>

#include "BeamShape.h"
#include "PropertyAttributes.h"
#include "ZOV/Units.h"
#include "ZOV/ZOVResult.h"

namespace ZOV::QOB {

class BeamShapeNumerical final : public BeamShape {
  public:
    BeamShapeNumerical(Framework::ZOVIServiceAccess* serviceAccess, const ObjectManagerPtr& manager,
                       const DynamicPersistentObjectPtr& persistentObject, ConstructOption option);
    ~BeamShapeNumerical() override;

    // The shear factors: a plain setter; clearset stores the element type's default.
#define ORVANE_FOUR_element_type_default(Key)                                                   \
    ORVANE_SET(Key)                                                                             \
    ORVANE_GET(Key)                                                                             \
    ORVANE_CHECKSET(Key)                                                                        \
    void clearset##Key() {                                                                      \
        ::ZOV::QOB::pattern::write<Key##Attribute>(                                             \
            *this, shearFactorDefault(::ZOV::QOB::pattern::load<ElementTypeAttribute>(*this))); \
        clearAttributeSetFlag(Key##Attribute::kBit);                                            \
    }
    // The element type: set and clearset, then the shear-factor rule with the new type.
#define ORVANE_FOUR_shear_factor_rule(Key)                        \
    void set##Key(const Key##Attribute::Value& value) {           \
        ::ZOV::QOB::pattern::store<Key##Attribute>(*this, value); \
        applyShearFactorRule(value);                              \
    }                                                             \
    ORVANE_GET(Key)                                               \
    ORVANE_CHECKSET(Key)                                          \
    void clearset##Key() {                                        \
        ::ZOV::QOB::pattern::clear<Key##Attribute>(*this);        \
        applyShearFactorRule(0);                                  \
    }
#include "PropertyAttributes.inc"
#include "ZOV/QOB/generated/BeamShapeNumericalAttributes.def"
#undef ORVANE_FOUR_element_type_default
#undef ORVANE_FOUR_shear_factor_rule

    void getAreaGeomProperties(
        Util::Units::FloatValue& area, Util::Units::FloatValue& areaMoment1,
        Util::Units::FloatValue& areaMoment2, Util::Units::FloatValue& areaProduct,
        Util::Units::FloatValue& torsionConstant, Util::Units::FloatValuePair& geometricCenterLoc,
        Util::Units::FloatValuePair& shearCenterLoc, Util::Units::FloatValue& anglePrincipalAxis,
        double& shearStiffnessFactorInPlane1, double& shearStiffnessFactorInPlane2,
        Util::Units::FloatValue& torsionalStressCoefficient);

    ZOVResult_22_9 objectUpgrade(const std::string& versionIndex, uint32_t localVersion,
                                 const PersistentObjectPtr& storedObject,
                                 IQOBObjectSequence& objects);

    // What an unset shear factor holds for an element type: 1.0 for 0, else 0.0.
    static double shearFactorDefault(int32_t elementType) {
        return elementType == 0 ? 1.0 : 0.0;
    }

  private:
    // Each shear factor whose bit is clear takes the default of `elementType`.
    void applyShearFactorRule(int32_t elementType);
};

}  // namespace ZOV::QOB

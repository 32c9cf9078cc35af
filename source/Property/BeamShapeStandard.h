// BeamShapeStandard: a beam cross-section of the standard library ("Property::BeamShapeStandard",
// reached through BeamShapeStandardTie as ZOV.QOB.IQOBBeamShapeStandard): a shape number
// "ShapeType" (Int32, bit 2; 0 "ROD" to 21 "DBOX", StandardShapeCall.h) and its dimensions
// "ShapeDimensions" (FloatValue dynamic array, bit 3; DIM1, DIM2, ... of the shape; only the
// numbers are used, their units are not read or converted), besides the BeamShape base's
// "Description" (bit 0) and "LoadInputAtShearCenter" (bit 1). Attributes are read and
// written by key; objectUpgrade and updateReference are the object model's.
//
// getAreaGeomProperties: the section properties of the stored shape, computed by the
//   section-property engine and converted into the model's units (below). The twelve raw
//   values are kept in a transient cache (never persistent, invalid after construction);
//   a request computes only when the cache is invalid. The cache becomes invalid
//     - on setShapeType, clearsetShapeType, setShapeDimensions and clearsetShapeDimensions,
//       even when the value stored equals the one before;
//     - when the stored shape type or dimensions differ from those it was computed from
//       (the object model's generic attribute operations change them without the four).
//   Computing needs both attributes set: bit 2 clear throws the user error "ShapeType is
//   not defined in BeamShapeStandard::getAreaGeomProperties", bit 3 clear "ShapeDimensions
//   are not defined in BeamShapeStandard::getAreaGeomProperties" (ZOVUserException_22,
//   nothing changed). A failed computation throws QOBException with the engine's code and
//   "BeamShapeStandard::getAreaGeomProperties got internal error <code>" (a list of more
//   than ten dimensions, or fewer than the shape needs: -3), or, for a shape number outside
//   0 to 21, code -1 and "<n> is not a valid ShapeType number for
//   BeamShapeStandard::getAreaGeomProperties" after one line to standard output; the cache
//   stays invalid and the next request computes again.
// getAreaGeomPropertiesWithDimensions (dimensions, outputs): the properties of the stored
//   shape type for the given dimensions; the cache is neither read nor written and nothing
//   stored changes. Bit 2 clear throws "ShapeType is not defined in
//   BeamShapeStandard::getAreaGeomPropertiesWithDimensions"; failures as above (same texts).
//
// Conversion, on every request (cached or not), through the units interface of the core
// accessor of the object factory of the object's manager: ten calls
// convertValue(raw, q, q', 3 (SI-millimetre), 1 (the model's units), out), in this order:
// area 171, I1 326, I2 326, J 336, I12 326, the geometric centre's two coordinates 1, the
// shear centre's two coordinates 1, the angle 62 -> 61 (degrees to radians), and the
// torsional stress coefficient (always 0.0) 1. K1 and K2 are copied unconverted. A failed
// conversion throws QOBException with its code and text at once (outputs written before it
// keep their new values; the cache stays valid). An object without a manager, object
// factory or units interface throws a user error
// "BeamShapeStandard::extractProperties(), the object has no object factory with units to
// convert the section properties with!" (the cache, when just computed, stays valid).
//
// Not re-entrant per object (the cache is a plain member); the engine itself is.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "BeamShape.h"
#include "StandardShapeCall.h"
#include "ZOV/Units.h"

namespace ZOV::QOB {

class BeamShapeStandard final : public BeamShape {
  public:
    BeamShapeStandard(Framework::ZOVIServiceAccess* serviceAccess, const ObjectManagerPtr& manager,
                      const DynamicPersistentObjectPtr& persistentObject, ConstructOption option);
    ~BeamShapeStandard() override;

    // "ShapeType" and "ShapeDimensions": the standard fours, whose set and clearset also
    // invalidate the cache (after storing the value and setting or clearing the bit).
#define ORVANE_FOUR_invalidates_cache(Key)                        \
    void set##Key(const Key##Attribute::Value& value) {           \
        ::ZOV::QOB::pattern::store<Key##Attribute>(*this, value); \
        invalidateCache();                                        \
    }                                                             \
    ORVANE_GET(Key)                                               \
    ORVANE_CHECKSET(Key)                                          \
    void clearset##Key() {                                        \
        ::ZOV::QOB::pattern::clear<Key##Attribute>(*this);        \
        invalidateCache();                                        \
    }
#include "PropertyAttributes.inc"
#include "ZOV/QOB/generated/BeamShapeStandardAttributes.def"
#undef ORVANE_FOUR_invalidates_cache

    void getAreaGeomProperties(
        Util::Units::FloatValue& area, Util::Units::FloatValue& areaMoment1,
        Util::Units::FloatValue& areaMoment2, Util::Units::FloatValue& areaProduct,
        Util::Units::FloatValue& torsionConstant, Util::Units::FloatValuePair& geometricCenterLoc,
        Util::Units::FloatValuePair& shearCenterLoc, Util::Units::FloatValue& anglePrincipalAxis,
        double& shearStiffnessFactorInPlane1, double& shearStiffnessFactorInPlane2,
        Util::Units::FloatValue& torsionalStressCoefficient);

    void getAreaGeomPropertiesWithDimensions(
        const Util::Units::FloatValDynamicArray& dimensions, Util::Units::FloatValue& area,
        Util::Units::FloatValue& areaMoment1, Util::Units::FloatValue& areaMoment2,
        Util::Units::FloatValue& areaProduct, Util::Units::FloatValue& torsionConstant,
        Util::Units::FloatValuePair& geometricCenterLoc,
        Util::Units::FloatValuePair& shearCenterLoc, Util::Units::FloatValue& anglePrincipalAxis,
        double& shearStiffnessFactorInPlane1, double& shearStiffnessFactorInPlane2,
        Util::Units::FloatValue& torsionalStressCoefficient);

  private:
    // What a cache was computed from: the shape number and the dimensions' numbers.
    struct CacheInputs {
        int32_t shapeType = 0;
        std::size_t count = 0;
        std::array<double, standardshape::kMaxDimensions> dimensions{};
    };

    void invalidateCache() {
        cacheValid_ = false;
    }
    // Whether the cache holds the properties of the shape type and dimensions stored now.
    bool cacheHoldsStoredShape();

    // The eleven outputs from the twelve raw values (conversion order above).
    void extractProperties(
        const standardshape::RawValues& raw, Util::Units::FloatValue& area,
        Util::Units::FloatValue& areaMoment1, Util::Units::FloatValue& areaMoment2,
        Util::Units::FloatValue& areaProduct, Util::Units::FloatValue& torsionConstant,
        Util::Units::FloatValuePair& geometricCenterLoc,
        Util::Units::FloatValuePair& shearCenterLoc, Util::Units::FloatValue& anglePrincipalAxis,
        double& shearStiffnessFactorInPlane1, double& shearStiffnessFactorInPlane2,
        Util::Units::FloatValue& torsionalStressCoefficient);

    standardshape::RawValues cache_{};
    CacheInputs cacheInputs_;
    bool cacheValid_ = false;
};

}  // namespace ZOV::QOB

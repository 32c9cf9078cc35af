// BeamSpan: the section property of a beam span ("Property::BeamSpan", reached through
// BeamSpanTie as ZOV.QOB.IQOBBeamSpan), which carries beam shapes along a beam from station
// A to station B. Attributes, in bit order: a description (0), the shapes at the two
// stations "ShapeA" and "ShapeB" (1, 2), their offset pairs (3, 4) and orientations (5, 6),
// a colour (7), "ReverseSpan" (8), the target plate region (9), the stiffener angle (10),
// the boundary distances at the two stations (11, 12), the span type (13),
// "StiffenBottomSurface" (14), the swept profile body (15) and "TaperedSection" (16).
// Values are not checked. The four references are stored with notification and their bits
// (1, 2, 9, 15) as reference identifiers. The property ID is kept by the core object.
// Attributes are read and written through their descriptors.
//
// Fours: as PropertyAttributes.h says, except
//   - clearsetShapeOffsetA/B store two zero values (unit word 0, value 0.0);
//   - setSweptProfileGeomBody with an empty pointer stores an empty reference and clears
//     bit 15 (every other reference setter sets its bit whatever it is given).
//
// The span is tapered when bit 16 is set and "TaperedSection" is true; a constant span keeps
// its one shape as ShapeA and ShapeB. Two shapes are the same when ShapeA's compareGUID says
// so; an empty ShapeA is the same as an empty ShapeB only.
//   setShapeConstant (shape): setShapeA and setShapeB with it (the shape is cast to
//     IQOBObjectInterface first: one without it throws the cast exception, nothing stored).
//   getShapeConstant: ShapeA when the two are the same, else the user error
//     "BeamSpan::getShapeConstant(): Shapes at Stations A and B are not the same!".
//   checksetShapeConstant: bits 1 and 2 set and the two the same.
//   clearsetShapeConstant: clearsetShapeA and clearsetShapeB.
//   On a tapered span the four throw "BeamSpan::<operation>() should not be called for a
//   Tapered Section BeamSpan!" and change nothing.
// hasTaperedShapes: tapered, bits 1 and 2 set, and the two shapes not the same.
// createQuery (flag): none when bit 1 is set and ShapeA is a "Property::BeamShapeProfile1D";
//   otherwise the creator createBeamSpanQuery with this span, the object factory of its
//   manager and the flag (the creator's exceptions pass through; a query without
//   IQOBSectionPropertyQueryInterface throws the cast exception).
// hasDiscreteRegions: false (answered by the tie).
// updateReference (object, identifier, restore): for 1, 2, 9 and 15 the object model's
//   restore (the object stored without notification, the bit set) or drop (an empty
//   reference, the bit cleared) of that attribute alone; any other identifier throws the
//   user error "BeamSpan does not have reference to  <name of the object>" (QOBException when
//   the name cannot be read).
// objectUpgrade (version index, local version, stored object, output objects): the upgrade
//   frame (PropertyUpgrade.h); never throws, a failure is the result 108 with
//   "BeamSpan::objectUpgrade" and the exception's text, and nothing done before it is
//   undone. One step runs, the first that matches:
//   - local version 390 (the version index is not looked at): when ShapeA and ShapeB hold
//     one shape object (the same getInternalID, ShapeB asked first), that shape's persistent
//     object is handed this span's core object and the reference identifiers {1, 2}
//     (upgradeLocalVersion390); a failed answer is thrown. Either shape empty, or two
//     shapes: nothing.
//   - "7.61", the split of a span assigned to several geometries (getGeometries of the
//     core object as IPropertyInterface; a core without it: nothing): none, the output
//     objects get one empty entry; one, nothing; n >= 2, this span, named N, becomes
//     N_1 and the first association of its first geometry (getAssociations("", 2))
//     assigns it that geometry alone; with that association's Part, each further
//     geometry i gets a new span N_<i+1> under this span's parent carrying ShapeA,
//     ShapeB, both offsets, both orientations, Color and ReverseSpan (and nothing else)
//     and a new association <association name>_<i+1> of that Part assigning it that
//     geometry alone. Without an association on the first geometry only the name
//     changes. A failed setName is thrown; an empty wrapped geometry, created span or
//     created association fails the step ("BeamSpan::objectUpgrade(), geometry <i>
//     cannot be wrapped!", "..., cannot create span <name>!", "..., cannot create
//     association <name>!"). New spans do not join the output objects.
//   - "8.32": the property-ID step on the wrapped stored object; related objects are cast
//     to IQOBBeamSpanInterface.
//   The 390 and "7.61" steps act on this span (its attributes, name, parent, core object
//   and service access), "8.32" on the wrapped stored object.
//
// Interpolation between the stations at normalized locations t (0 at A, 1 at B; a location
// that is not a number from 0 to 1 throws the operation's range message). With "ReverseSpan"
// true the stations change places. Nothing stored in the span changes.
//   getInterpolatedShapePosition (t, out offsets, out orientation): A·(1 − t) + B·t of the
//     stored offsets and orientations, whatever their bits say (exactly A at 0, exactly B
//     at 1). Unit words: station A's when its bit is set, else station B's when its bit is
//     set, else 0x01800001 (offsets) and 0x0180003D (orientation). Range message
//     "BeamSpan::getInterpolatedShapePosition(): input normalized location must be between
//     0 and 1!".
//   getInterpolatedShapeStandard (locations, want offsets, out shape type, out dimension
//     count n, out dimensions, out geometric-centre offsets, out shear-centre offsets): for
//     a tapered span ("TaperedSection" true, bit not read) of two standard shapes of one
//     shape type with as many dimensions each, the dimensions (B − A)·t + A of every
//     location, n per location (outputs are resized, so arrays that must grow need a
//     destroy function). With offsets wanted, for the shape types 0, 1, 2, 7, 8, 9, 10, 12,
//     14 and 18 both offsets are (0, 0); for the others ShapeB is given each location's
//     dimensions (with ShapeB's unit words), asked for its section properties, and given
//     its own dimensions back, on every path: when its computation throws, that exception
//     reaches the caller after ShapeB has its dimensions again. The checks and their user
//     errors, in order, are in BeamSpan.cpp; outputs written before a failure keep what
//     was written.
//   getInterpolatedShapeNumerical (locations, out element type, thirteen outputs): for a
//     tapered span of two numerical shapes of one element type e, (B − A)·t + A of each
//     property that e takes (area and torsional stiffness always; for 0 and 1 also the
//     moments and product of inertia, the four stress-recovery points and the two shear
//     factors; the shear centre for 0; the torsional stress coefficient for 2), a property
//     set at neither station giving 0.0; a property set at one station only throws its
//     user error. Outputs of properties e does not take are neither resized nor written.
// The locations are read once, before any output is resized: a location array that is also
// an output is interpolated at the locations it held.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "PropertyAttributes.h"
#include "ZOV/DynamicArray.h"
#include "ZOV/QOB/IQOBApplicationRegionInterface.h"
#include "ZOV/QOB/IQOBBeamShapeInterface.h"
#include "ZOV/QOB/IQOBGeomBodyInterface.h"
#include "ZOV/QOB/IQOBSectionPropertyQueryInterface.h"
#include "ZOV/QOB/QOBExtendedCoreObject.h"
#include "ZOV/Units.h"

namespace ZOV::QOB {

class BeamSpan final : public QOBExtendedCoreObject {
  public:
    using ShapePtr = ZOVSmartPointer<IQOBBeamShapeInterface>;
    using Numbers = ZOV::DynamicArray::ArrayPtr1<double>;
    using Pairs = ZOV::DynamicArray::ArrayPtr1<std::array<double, 2>>;

    BeamSpan(Framework::ZOVIServiceAccess* serviceAccess, const ObjectManagerPtr& manager,
             const DynamicPersistentObjectPtr& persistentObject, ConstructOption option);
    ~BeamSpan() override;

    // The offset pairs: clearset stores two zero values.
#define ORVANE_FOUR_clear_stores_zero_pair(Key)                                                  \
    ORVANE_SET(Key)                                                                              \
    ORVANE_GET(Key)                                                                              \
    ORVANE_CHECKSET(Key)                                                                         \
    void clearset##Key() {                                                                       \
        ::ZOV::QOB::pattern::write<Key##Attribute>(*this, ::ZOV::Util::Units::FloatValuePair{}); \
        clearAttributeSetFlag(Key##Attribute::kBit);                                             \
    }
    // The swept profile body: set with an empty pointer is its clearset.
#define ORVANE_FOUR_reference_empty_clears_bit(Key)                   \
    void set##Key(const Key##Attribute::Value& value) {               \
        if (value) {                                                  \
            ::ZOV::QOB::pattern::store<Key##Attribute>(*this, value); \
        } else {                                                      \
            ::ZOV::QOB::pattern::clear<Key##Attribute>(*this);        \
        }                                                             \
    }                                                                 \
    ORVANE_GET(Key)                                                   \
    ORVANE_CHECKSET(Key)                                              \
    ORVANE_CLEARSET(Key)
#include "PropertyAttributes.inc"
#include "ZOV/QOB/generated/BeamSpanAttributes.def"
#undef ORVANE_FOUR_clear_stores_zero_pair
#undef ORVANE_FOUR_reference_empty_clears_bit

    ORVANE_PROPERTY_ID

    ZOVSmartPointer<IQOBSectionPropertyQueryInterface> createQuery(bool flag);

    void setShapeConstant(const ShapePtr& shape);
    ShapePtr getShapeConstant();
    bool checksetShapeConstant();
    void clearsetShapeConstant();
    bool hasTaperedShapes();

    void getInterpolatedShapePosition(double location, Util::Units::FloatValuePair& offsets,
                                      Util::Units::FloatValue& orientation);
    void getInterpolatedShapeStandard(const Numbers& locations, bool wantOffsets,
                                      int32_t& shapeType, uint64_t& dimensionCount,
                                      Numbers& dimensions, Pairs& geometricCenterOffsets,
                                      Pairs& shearCenterOffsets);
    void getInterpolatedShapeNumerical(
        const Numbers& locations, int32_t& elementType, Numbers& areaOfCrossSection,
        Numbers& areaMomentOfInertiaInPlane1, Numbers& areaMomentOfInertiaInPlane2,
        Numbers& areaProductOfInertia, Numbers& torsionalStiffness, Pairs& stressRecoveryLocation1,
        Pairs& stressRecoveryLocation2, Pairs& stressRecoveryLocation3,
        Pairs& stressRecoveryLocation4, Numbers& shearStiffnessFactorInPlane1,
        Numbers& shearStiffnessFactorInPlane2, Pairs& shearCenterLocation,
        Numbers& torsionalStressCoefficient);

    void updateReference(const PersistentObjectPtr& referenced, uint64_t identifier, bool restore);

    ZOVResult_22_9 objectUpgrade(const std::string& versionIndex, uint32_t localVersion,
                                 const PersistentObjectPtr& storedObject,
                                 IQOBObjectSequence& objects);

  private:
    // Bit 16 set and "TaperedSection" true.
    bool isTapered();
    // The user error "BeamSpan::<operation>() should not be called for a Tapered Section
    // BeamSpan!" when the span is tapered.
    void refuseWhenTapered(const char* operation);
    // Whether the stored ShapeA and ShapeB are the same shape.
    bool sameShapes();
    // The upgrade steps of local version 390 and "7.61" (see above).
    void shareShapeStep();
    void splitStep(IQOBObjectSequence& objects);
};

}  // namespace ZOV::QOB

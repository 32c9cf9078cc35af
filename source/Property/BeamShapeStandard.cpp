/*
 * Computes the section properties of a standard beam shape and delivers them in the model's units.
 * A request for the stored shape first asks cacheHoldsStoredShape; on a miss it runs the engine
 * and keeps the raw values together with the inputs they came from. A request with given
 * dimensions runs the engine on a local buffer instead. Both end in extractProperties, which
 * converts raw values into the outputs, and failed results from the engine or the units interface
 * become exceptions.
 */
#include "BeamShapeStandard.h"

#include <unicode/unistr.h>

#include <bit>

#include "PropertyErrors.h"
#include "ZOV/QOB/IQOBCoreAccessorInterface.h"
#include "ZOV/QOB/IQOBObjectFactoryInterface.h"
#include "ZOV/QOB/IQOBObjectManagerInterface.h"
#include "ZOV/Util/Units/ZOVIUnitsInterface.h"

namespace ZOV::QOB {

ORVANE_CLASS_ERRORS(BeamShapeStandard)

namespace {

using Util::Units::FloatValue;
using Util::Units::FloatValuePair;
namespace Quantity = Util::Units::Quantity;

// Raw section values are SI-millimetre numbers; outputs are in the model's units.
constexpr int8_t kRawSystem = Util::Units::UnitSystem::kSIMillimetre;
constexpr int8_t kModelSystem = Util::Units::UnitSystem::kModel;

// The units interface of the object model behind `self`: manager, its object factory, the
// factory's core accessor (a checked cast), its units.
Util::Units::UnitsPtr unitsOf(QOBObject& self) {
    // Each missing link, be it manager, factory or accessor, yields an empty pointer that is
    // carried on to the next step, so the one check on the units covers them all.
    const ObjectManagerPtr manager = self.getManager();
    const ObjectFactoryPtr factory = manager ? manager->getObjectFactory() : ObjectFactoryPtr();
    const ZOVSmartPointer<IQOBCoreAccessorInterface> core(factory, Cast::Checked);
    Util::Units::UnitsPtr units = core ? core->getUnits() : Util::Units::UnitsPtr();
    if (!units) {
        BeamShapeStandardErrors::throwUserError(
            u"BeamShapeStandard::extractProperties(), the object has no object factory with "
            u"units to convert the section properties with!");
    }
    return units;
}

void convert(Util::Units::ZOVIUnitsInterface& units, double raw, int16_t from, int16_t to,
             FloatValue& out) {
    // Both unit systems are fixed here; callers choose only the quantities, which differ for the
    // angle alone.
    const ZOVResult_22_9 result = units.convertValue(raw, from, to, kRawSystem, kModelSystem, out);
    if (!result.isOk()) BeamShapeStandardErrors::throwResultError(result);
}

void throwIfFailed(const ZOVResult_22_9& result) {
    if (!result.isOk()) BeamShapeStandardErrors::throwResultError(result);
}

}  // namespace

BeamShapeStandard::BeamShapeStandard(Framework::ZOVIServiceAccess* serviceAccess,
                                     const ObjectManagerPtr& manager,
                                     const DynamicPersistentObjectPtr& persistentObject,
                                     ConstructOption option)
    : BeamShape(serviceAccess, manager, persistentObject, option) {}

BeamShapeStandard::~BeamShapeStandard() = default;

// Compares the stored attributes with the recorded inputs, because the flag alone misses changes
// made without this class's setters. With 10 and 5 recorded and 10 and 6 stored, the type and
// count match, the loop stops at index 1 and the properties are computed again.
bool BeamShapeStandard::cacheHoldsStoredShape() {
    if (!cacheValid_) return false;
    if (getShapeType() != cacheInputs_.shapeType) return false;
    const Util::Units::FloatValDynamicArray dimensions = getShapeDimensions();
    // Equal counts are what make the index in the loop below valid for both lists.
    if (dimensions.size() != cacheInputs_.count) return false;
    for (std::size_t i = 0; i < cacheInputs_.count; ++i) {
        // The same number, bit for bit (a -0.0 for a 0.0 is another input).
        if (std::bit_cast<uint64_t>(dimensions[i].value) !=
            std::bit_cast<uint64_t>(cacheInputs_.dimensions[i])) {
            return false;
        }
    }
    return true;
}

void BeamShapeStandard::getAreaGeomProperties(
    FloatValue& area, FloatValue& areaMoment1, FloatValue& areaMoment2, FloatValue& areaProduct,
    FloatValue& torsionConstant, FloatValuePair& geometricCenterLoc, FloatValuePair& shearCenterLoc,
    FloatValue& anglePrincipalAxis, double& shearStiffnessFactorInPlane1,
    double& shearStiffnessFactorInPlane2, FloatValue& torsionalStressCoefficient) {
    if (!cacheHoldsStoredShape()) {
        // A mismatch can be found while the flag is still true, so it is cleared before the steps
        // that may throw.
        cacheValid_ = false;
        if (!checksetShapeType()) {
            BeamShapeStandardErrors::throwUserError(
                u"ShapeType is not defined in BeamShapeStandard::getAreaGeomProperties");
        }
        const int32_t shapeType = getShapeType();
        if (!checksetShapeDimensions()) {
            BeamShapeStandardErrors::throwUserError(
                u"ShapeDimensions are not defined in BeamShapeStandard::getAreaGeomProperties");
        }
        const Util::Units::FloatValDynamicArray dimensions = getShapeDimensions();
        // The engine writes into a local, so a failed computation leaves the cached values as they
        // were.
        standardshape::RawValues raw{};
        throwIfFailed(standardshape::getBeamAreaGeomProp(shapeType, dimensions, raw));
        // A list the engine took has at most kMaxDimensions values.
        cache_ = raw;
        // The inputs are recorded with the values, since the next request is judged against them.
        // The copy has no bounds check of its own: it relies on the engine having already refused
        // a list longer than the array.
        cacheInputs_.shapeType = shapeType;
        cacheInputs_.count = dimensions.size();
        for (std::size_t i = 0; i < dimensions.size(); ++i) {
            cacheInputs_.dimensions[i] = dimensions[i].value;
        }
        // Set only when values and inputs are both complete, yet before the conversion, so an
        // exception there does not force a new computation.
        cacheValid_ = true;
    }
    // The cache holds unconverted numbers, so a cache hit still needs the units interface and can
    // still fail here.
    extractProperties(cache_, area, areaMoment1, areaMoment2, areaProduct, torsionConstant,
                      geometricCenterLoc, shearCenterLoc, anglePrincipalAxis,
                      shearStiffnessFactorInPlane1, shearStiffnessFactorInPlane2,
                      torsionalStressCoefficient);
}

void BeamShapeStandard::getAreaGeomPropertiesWithDimensions(
    const Util::Units::FloatValDynamicArray& dimensions, FloatValue& area, FloatValue& areaMoment1,
    FloatValue& areaMoment2, FloatValue& areaProduct, FloatValue& torsionConstant,
    FloatValuePair& geometricCenterLoc, FloatValuePair& shearCenterLoc,
    FloatValue& anglePrincipalAxis, double& shearStiffnessFactorInPlane1,
    double& shearStiffnessFactorInPlane2, FloatValue& torsionalStressCoefficient) {
    // Only the shape type has to be set; the stored dimensions are not consulted and may be unset.
    if (!checksetShapeType()) {
        BeamShapeStandardErrors::throwUserError(
            u"ShapeType is not defined in BeamShapeStandard::getAreaGeomPropertiesWithDimensions");
    }
    // A local buffer keeps the stored shape's cache out of this, so trial dimensions never show up
    // in a later getAreaGeomProperties.
    standardshape::RawValues raw{};
    throwIfFailed(standardshape::getBeamAreaGeomProp(getShapeType(), dimensions, raw));
    extractProperties(raw, area, areaMoment1, areaMoment2, areaProduct, torsionConstant,
                      geometricCenterLoc, shearCenterLoc, anglePrincipalAxis,
                      shearStiffnessFactorInPlane1, shearStiffnessFactorInPlane2,
                      torsionalStressCoefficient);
}

void BeamShapeStandard::extractProperties(
    const standardshape::RawValues& raw, FloatValue& area, FloatValue& areaMoment1,
    FloatValue& areaMoment2, FloatValue& areaProduct, FloatValue& torsionConstant,
    FloatValuePair& geometricCenterLoc, FloatValuePair& shearCenterLoc,
    FloatValue& anglePrincipalAxis, double& shearStiffnessFactorInPlane1,
    double& shearStiffnessFactorInPlane2, FloatValue& torsionalStressCoefficient) {
    // Fetched before the first output is written, so a missing units interface leaves all outputs
    // untouched. The pointer also has to live to the end of the function, as the reference below
    // refers to what it holds.
    const Util::Units::UnitsPtr units = unitsOf(*this);
    Util::Units::ZOVIUnitsInterface& u = *units;
    // The raw order (J before I12); the outputs are the interface's.
    convert(u, raw[0], Quantity::kArea, Quantity::kArea, area);
    convert(u, raw[1], Quantity::kAreaMomentOfInertia, Quantity::kAreaMomentOfInertia, areaMoment1);
    convert(u, raw[2], Quantity::kAreaMomentOfInertia, Quantity::kAreaMomentOfInertia, areaMoment2);
    // Index 3 goes to the torsion constant and index 4 to the product of inertia, the reverse of
    // the parameter order. Both outputs have the same type, so the compiler would not notice a
    // swap.
    convert(u, raw[3], Quantity::kTorsionConstant, Quantity::kTorsionConstant, torsionConstant);
    convert(u, raw[4], Quantity::kAreaMomentOfInertia, Quantity::kAreaMomentOfInertia, areaProduct);
    convert(u, raw[5], Quantity::kLength, Quantity::kLength, geometricCenterLoc[0]);
    convert(u, raw[6], Quantity::kLength, Quantity::kLength, geometricCenterLoc[1]);
    convert(u, raw[7], Quantity::kLength, Quantity::kLength, shearCenterLoc[0]);
    convert(u, raw[8], Quantity::kLength, Quantity::kLength, shearCenterLoc[1]);
    // The one conversion that changes the quantity: the raw angle is in degrees and the output in
    // radians, so 90 becomes about 1.5708.
    convert(u, raw[9], Quantity::kAngleDegrees, Quantity::kAngleRadians, anglePrincipalAxis);
    // The factors are plain numbers without a unit. They are reached only after the conversions
    // above succeed, so an earlier failure leaves the caller's two values unchanged.
    shearStiffnessFactorInPlane1 = raw[10];
    shearStiffnessFactorInPlane2 = raw[11];
    // A standard shape's torsional stress coefficient is the converted zero.
    convert(u, 0.0, Quantity::kLength, Quantity::kLength, torsionalStressCoefficient);
}

}  // namespace ZOV::QOB

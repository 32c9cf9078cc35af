#include "BeamShapeNumerical.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <optional>

#include "PropertyErrors.h"
#include "PropertyUpgrade.h"
#include "ZOV/QOB/IQOBBeamShapeNumericalInterface.h"
#include "ZOV/QOB/generated/BeamShapeNumericalTie.h"

namespace ZOV::QOB {

ORVANE_CLASS_ERRORS(BeamShapeNumerical)

namespace {

using Util::Units::FloatValue;
using Util::Units::FloatValuePair;
using Face = IQOBBeamShapeNumericalInterface;

// A value output of the request: the stored value when its bit is set; otherwise, when the
// element type requires it (`missing` not null), the user error `missing`; otherwise only
// its value becomes 0.0 and the unit word stays what the caller's variable held.
template <class A>
void reportStored(BeamShapeNumerical& self, FloatValue& out, const char16_t* missing = nullptr) {
    if (pattern::isSet<A>(self)) {
        out = pattern::load<A>(self);
    } else if (missing != nullptr) {
        BeamShapeNumericalErrors::throwUserError(icu::UnicodeString(missing));
    } else {
        out.value = 0.0;
    }
}

// A shear factor of the request: the stored one when its bit is set, else 0.0 (an unset
// factor's stored default is not reported).
template <class A>
double reportedFactor(BeamShapeNumerical& self) {
    return pattern::isSet<A>(self) ? pattern::load<A>(self) : 0.0;
}

// ---- upgrade steps, on the wrapped stored object ----------------------------------------

// "7.58": the element type of a shape stored before there was one.
void elementTypeStep(Face& stored) {
    // The flags that tell a shape with more than an area (tested in this order, up to the
    // first one set).
    constexpr std::array<bool (Face::*)(), 8> kTold = {
        &Face::checksetAreaMomentOfInertiaInPlane1, &Face::checksetAreaMomentOfInertiaInPlane2,
        &Face::checksetAreaProductOfInertia,        &Face::checksetShearCenterLocation,
        &Face::checksetStressRecoveryLocation1,     &Face::checksetStressRecoveryLocation2,
        &Face::checksetStressRecoveryLocation3,     &Face::checksetStressRecoveryLocation4,
    };
    const bool anySet = std::any_of(kTold.begin(), kTold.end(),
                                    [&](auto checkset) { return (stored.*checkset)(); });
    if (!anySet) {
        stored.setElementType(2);
        return;
    }
    if (stored.checksetShearCenterLocation()) return;
    stored.setElementType(1);
    stored.setShearStiffnessFactorInPlane1(1.0);
    stored.setShearStiffnessFactorInPlane2(1.0);
}

// "7.65": the two coordinates of every set location pair change places.
void swapPairsStep(Face& stored) {
    struct PairFour {
        bool (Face::*checkset)();
        FloatValuePair (Face::*get)();
        void (Face::*set)(const FloatValuePair&);
    };
    constexpr std::array<PairFour, 5> kPairs = {{
        {&Face::checksetShearCenterLocation, &Face::getShearCenterLocation,
         &Face::setShearCenterLocation},
        {&Face::checksetStressRecoveryLocation1, &Face::getStressRecoveryLocation1,
         &Face::setStressRecoveryLocation1},
        {&Face::checksetStressRecoveryLocation2, &Face::getStressRecoveryLocation2,
         &Face::setStressRecoveryLocation2},
        {&Face::checksetStressRecoveryLocation3, &Face::getStressRecoveryLocation3,
         &Face::setStressRecoveryLocation3},
        {&Face::checksetStressRecoveryLocation4, &Face::getStressRecoveryLocation4,
         &Face::setStressRecoveryLocation4},
    }};
    for (const PairFour& pair : kPairs) {
        if (!(stored.*pair.checkset)()) continue;
        const FloatValuePair held = (stored.*pair.get)();
        (stored.*pair.set)(FloatValuePair{held[1], held[0]});
    }
}

// The implementation object behind `face` when a tie of this class in this component
// serves it (only those hold a BeamShapeNumerical); otherwise the user error.
BeamShapeNumerical& implementationBehind(Face& face) {
    auto* tie = dynamic_cast<generated::BeamShapeNumericalTie*>(&face);
    void* implementation = tie != nullptr ? tie->getImplementation() : nullptr;
    if (implementation == nullptr) {
        BeamShapeNumericalErrors::throwUserError(
            u"BeamShapeNumerical::objectUpgrade(), the stored object is not served by this "
            u"component!");
    }
    return *static_cast<BeamShapeNumerical*>(implementation);
}

// "7.66": unset shear factors of element type 0 hold 1.0, their bits still clear.
void unsetFactorsStep(Face& stored) {
    if (stored.getElementType() != 0) return;
    using Shape = BeamShapeNumerical;
    if (!stored.checksetShearStiffnessFactorInPlane1()) {
        pattern::write<Shape::ShearStiffnessFactorInPlane1Attribute>(implementationBehind(stored),
                                                                     1.0);
    }
    if (!stored.checksetShearStiffnessFactorInPlane2()) {
        pattern::write<Shape::ShearStiffnessFactorInPlane2Attribute>(implementationBehind(stored),
                                                                     1.0);
    }
}

}  // namespace

BeamShapeNumerical::BeamShapeNumerical(Framework::ZOVIServiceAccess* serviceAccess,
                                       const ObjectManagerPtr& manager,
                                       const DynamicPersistentObjectPtr& persistentObject,
                                       ConstructOption option)
    : BeamShape(serviceAccess, manager, persistentObject, option) {
    if (option == ConstructOption::New) {
        pattern::write<ShearStiffnessFactorInPlane1Attribute>(*this, 1.0);
        pattern::write<ShearStiffnessFactorInPlane2Attribute>(*this, 1.0);
    }
}

BeamShapeNumerical::~BeamShapeNumerical() = default;

void BeamShapeNumerical::applyShearFactorRule(int32_t elementType) {
    const double unset = shearFactorDefault(elementType);
    if (!checksetShearStiffnessFactorInPlane1()) {
        pattern::write<ShearStiffnessFactorInPlane1Attribute>(*this, unset);
    }
    if (!checksetShearStiffnessFactorInPlane2()) {
        pattern::write<ShearStiffnessFactorInPlane2Attribute>(*this, unset);
    }
}

void BeamShapeNumerical::getAreaGeomProperties(
    FloatValue& area, FloatValue& areaMoment1, FloatValue& areaMoment2, FloatValue& areaProduct,
    FloatValue& torsionConstant, FloatValuePair& geometricCenterLoc, FloatValuePair& shearCenterLoc,
    FloatValue& anglePrincipalAxis, double& shearStiffnessFactorInPlane1,
    double& shearStiffnessFactorInPlane2, FloatValue& torsionalStressCoefficient) {
    // The stored type, whatever its bit says.
    const int32_t elementType = getElementType();
    const bool required = elementType == 0;
    reportStored<AreaOfCrossSectionAttribute>(
        *this, area,
        required ? u"BeamShapeNumerical::getAreaGeomProperties, area of cross section has not "
                   u"been set!"
                 : nullptr);
    reportStored<AreaMomentOfInertiaInPlane1Attribute>(
        *this, areaMoment1,
        required ? u"BeamShapeNumerical::getAreaGeomProperties, area moment of inertia in plane "
                   u"1 has not been set!"
                 : nullptr);
    reportStored<AreaMomentOfInertiaInPlane2Attribute>(
        *this, areaMoment2,
        required ? u"BeamShapeNumerical::getAreaGeomProperties, area moment of inertia in plane "
                   u"2 has not been set!"
                 : nullptr);
    reportStored<AreaProductOfInertiaAttribute>(*this, areaProduct);
    reportStored<TorsionalStiffnessAttribute>(*this, torsionConstant);
    if (checksetShearCenterLocation()) {
        shearCenterLoc = getShearCenterLocation();
    } else {
        shearCenterLoc[0].value = 0.0;
        shearCenterLoc[1].value = 0.0;
    }
    // The geometric centre is the origin, in the shear centre's units.
    geometricCenterLoc = shearCenterLoc;
    geometricCenterLoc[0].value = 0.0;
    geometricCenterLoc[1].value = 0.0;
    anglePrincipalAxis.value = 0.0;
    shearStiffnessFactorInPlane1 = reportedFactor<ShearStiffnessFactorInPlane1Attribute>(*this);
    shearStiffnessFactorInPlane2 = reportedFactor<ShearStiffnessFactorInPlane2Attribute>(*this);
    torsionalStressCoefficient = elementType == 2 && checksetTorsionalStressCoefficient()
                                     ? getTorsionalStressCoefficient()
                                     : FloatValue{};
}

ZOVResult_22_9 BeamShapeNumerical::objectUpgrade(const std::string& versionIndex,
                                                 uint32_t localVersion,
                                                 const PersistentObjectPtr& storedObject,
                                                 IQOBObjectSequence& objects) {
    const pattern::UpgradeCall call{"BeamShapeNumerical", versionIndex, localVersion,
                                    storedObject,         objects,      false};
    return pattern::runUpgrade<Face>(
        *this, call, [&](const auto& wrapped, bool /*debug*/) -> std::optional<ZOVResult_22_9> {
            if (pattern::isVersion(versionIndex, "7.58")) {
                elementTypeStep(*wrapped);
            } else if (pattern::isVersion(versionIndex, "7.65")) {
                swapPairsStep(*wrapped);
            } else if (pattern::isVersion(versionIndex, "7.66")) {
                unsetFactorsStep(*wrapped);
            }
            return std::nullopt;
        });
}

}  // namespace ZOV::QOB

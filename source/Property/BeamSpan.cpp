#include "BeamSpan.h"

#include <unicode/unistr.h>

#include <cstddef>
#include <utility>
#include <vector>

#include "PropertyErrors.h"
#include "PropertyServiceAccess.h"
#include "PropertyUpgrade.h"
#include "ZOV/PersistenceFW/CAEData/IPropertyInterface.h"
#include "ZOV/QOB/IQOBAssociationInterface.h"
#include "ZOV/QOB/IQOBBeamShapeNumericalInterface.h"
#include "ZOV/QOB/IQOBBeamShapeStandardInterface.h"
#include "ZOV/QOB/IQOBBeamSpanInterface.h"
#include "ZOV/QOB/IQOBGeometryInterface.h"
#include "ZOV/QOB/IQOBObjectFactoryInterface.h"
#include "ZOV/QOB/IQOBObjectManagerInterface.h"
#include "ZOV/QOB/IQOBPartInterface.h"
#include "ZOV/QOB/OrvaneTexts.h"

namespace ZOV::QOB {

ORVANE_CLASS_ERRORS(BeamSpan)

namespace {

using Util::Units::FloatValDynamicArray;
using Util::Units::FloatValue;
using Util::Units::FloatValuePair;
using Numbers = BeamSpan::Numbers;
using Pairs = BeamSpan::Pairs;
using Pair = std::array<double, 2>;

// Unit words of a position whose two stations are both unset.
constexpr uint32_t kLengthUnit = 0x01800001u;
constexpr uint32_t kAngleUnit = 0x0180003Du;

// A normalized location: a number from 0 to 1 inclusive (NaN is not one).
bool isNormalized(double t) {
    return t >= 0.0 && t <= 1.0;
}

// The interpolation of the two list operations: (B − A)·t + A, reversed (A − B)·t + B.
double alongSpan(double a, double b, double t, bool reversed) {
    return reversed ? (a - b) * t + b : (b - a) * t + a;
}
Pair alongSpan(const Pair& a, const Pair& b, double t, bool reversed) {
    return {alongSpan(a[0], b[0], t, reversed), alongSpan(a[1], b[1], t, reversed)};
}

// The interpolation of the position: A·(1 − t) + B·t, reversed B·(1 − t) + A·t.
double positionAt(double a, double b, double t, bool reversed) {
    const double u = 1.0 - t;
    return reversed ? b * u + a * t : a * u + b * t;
}

// ---- the interpolations of two shapes ----------------------------------------------------

// The user error "<operation>(), Error: <what>".
[[noreturn]] void refuse(const char16_t* operation, const icu::UnicodeString& what) {
    icu::UnicodeString message(operation);
    BeamSpanErrors::throwUserError(message.append(u"(), Error: ").append(what));
}

// The two shapes of a tapered span as Face, after the checks that open both interpolations
// of shapes, each refused with "<operation>(), Error: " and, in order: "method should not
// be called for a Constant Section BeamSpan!" ("TaperedSection" false, its bit not read),
// "beam shapes have not been assigned at both ends of span!" (bit 1 or 2 clear), "beam
// shapes are not <kind> shapes at both ends of span!" (either shape without Face).
template <class Face>
std::pair<ZOVSmartPointer<Face>, ZOVSmartPointer<Face>> taperedShapesAs(BeamSpan& span,
                                                                        const char16_t* operation,
                                                                        const char16_t* kind) {
    if (!span.getTaperedSection()) {
        refuse(operation,
               icu::UnicodeString(u"method should not be called for a Constant Section BeamSpan!"));
    }
    if (!span.checksetShapeA() || !span.checksetShapeB()) {
        refuse(operation,
               icu::UnicodeString(u"beam shapes have not been assigned at both ends of span!"));
    }
    ZOVSmartPointer<Face> a(span.getShapeA(), Cast::Unchecked);
    ZOVSmartPointer<Face> b(span.getShapeB(), Cast::Unchecked);
    if (!a || !b) {
        icu::UnicodeString what(u"beam shapes are not ");
        refuse(operation, what.append(kind).append(u" shapes at both ends of span!"));
    }
    return {a, b};
}

// ---- the standard interpolation ----------------------------------------------------------

constexpr const char16_t* kStandard = u"BeamSpan::getInterpolatedShapeStandard";

[[noreturn]] void refuseStandard(const char16_t* what) {
    refuse(kStandard, icu::UnicodeString(what));
}

// Shape types whose offsets are zero without a computation: ROD, TUBE, TUBE2, BOX, BAR,
// CROSS, H, I1, Z and HEXA (the bits of 0x45787 over the types 0 to 18).
bool hasZeroOffsets(int32_t shapeType) {
    return shapeType >= 0 && shapeType <= 18 && ((0x45787u >> shapeType) & 1u) != 0;
}

std::vector<double> numbersOf(const FloatValDynamicArray& values) {
    std::vector<double> out(values.size());
    for (std::size_t k = 0; k < values.size(); ++k) out[k] = values[k].value;
    return out;
}

// Gives a standard shape back the dimensions it held. restore() does so on the normal path
// (a failure is thrown); leaving the scope without it (a computation threw) does so with
// any failure dropped, so that the computation's exception reaches the caller.
class DimensionsBack {
  public:
    DimensionsBack(IQOBBeamShapeStandardInterface& shape, const FloatValDynamicArray& held)
        : shape_(shape), held_(held) {}
    DimensionsBack(const DimensionsBack&) = delete;
    DimensionsBack& operator=(const DimensionsBack&) = delete;
    ~DimensionsBack() {
        if (restored_) return;
        try {
            shape_.setShapeDimensions(held_);
        } catch (...) {
            // The exception in flight is the one the caller gets.
        }
    }
    void restore() {
        restored_ = true;
        shape_.setShapeDimensions(held_);
    }

  private:
    IQOBBeamShapeStandardInterface& shape_;
    const FloatValDynamicArray& held_;
    bool restored_ = false;
};

// The geometric and shear centres of `shape` with `row` as its dimensions for the call.
std::pair<Pair, Pair> centresWith(IQOBBeamShapeStandardInterface& shape,
                                  const FloatValDynamicArray& held,
                                  const FloatValDynamicArray& row) {
    DimensionsBack back(shape, held);
    shape.setShapeDimensions(row);
    FloatValue area, moment1, moment2, product, torsion, angle, coefficient;
    FloatValuePair geometric{}, shear{};
    double factor1 = 0.0, factor2 = 0.0;
    shape.getAreaGeomProperties(area, moment1, moment2, product, torsion, geometric, shear, angle,
                                factor1, factor2, coefficient);
    back.restore();
    return {Pair{geometric[0].value, geometric[1].value}, Pair{shear[0].value, shear[1].value}};
}

// ---- the numerical interpolation ---------------------------------------------------------

using NumericalFace = IQOBBeamShapeNumericalInterface;

constexpr const char16_t* kNumerical = u"BeamSpan::getInterpolatedShapeNumerical";

[[noreturn]] void refuseNumerical(const char16_t* what) {
    refuse(kNumerical, icu::UnicodeString(what));
}

double numberOf(const FloatValue& value) {
    return value.value;
}
double numberOf(double value) {
    return value;
}
Pair numberOf(const FloatValuePair& pair) {
    return {pair[0].value, pair[1].value};
}

// One property to interpolate: its values at the two stations and its output.
template <class Entry>
struct Taken {
    Entry a{}, b{};
    ZOV::DynamicArray::ArrayPtr1<Entry>* out = nullptr;
};

// The property of `checkset` and `get` at both stations: set at both, their values; set at
// neither, 0.0; set at one only, the user error "...numerical beam shape <what> value is
// not either set or unset at both ends of span!".
template <class Value>
auto takenAtBothEnds(NumericalFace& a, NumericalFace& b, bool (NumericalFace::*checkset)(),
                     Value (NumericalFace::*get)(), const char16_t* what) {
    using Entry = decltype(numberOf(std::declval<Value>()));
    const bool setA = (a.*checkset)();
    const bool setB = (b.*checkset)();
    if (setA != setB) {
        icu::UnicodeString text(u"numerical beam shape ");
        refuse(kNumerical, text.append(what).append(
                               u" value is not either set or unset at both ends of span!"));
    }
    Taken<Entry> taken;
    if (setA) {
        taken.a = numberOf((a.*get)());
        taken.b = numberOf((b.*get)());
    }
    return taken;
}

}  // namespace

BeamSpan::BeamSpan(Framework::ZOVIServiceAccess* serviceAccess, const ObjectManagerPtr& manager,
                   const DynamicPersistentObjectPtr& persistentObject, ConstructOption option)
    : QOBExtendedCoreObject(serviceAccess, manager, persistentObject, option, true) {}

BeamSpan::~BeamSpan() = default;

// ---- shapes ---------------------------------------------------------------------------------

bool BeamSpan::isTapered() {
    return pattern::isSet<TaperedSectionAttribute>(*this) &&
           pattern::load<TaperedSectionAttribute>(*this);
}

void BeamSpan::refuseWhenTapered(const char* operation) {
    if (!isTapered()) return;
    icu::UnicodeString message(u"BeamSpan::");
    message.append(icu::UnicodeString(operation, -1, US_INV))
        .append(u"() should not be called for a Tapered Section BeamSpan!");
    BeamSpanErrors::throwUserError(message);
}

bool BeamSpan::sameShapes() {
    const ShapePtr a = getShapeA();
    const ShapePtr b = getShapeB();
    if (!a) return !b;
    return a->compareGUID(ZOVIService(ObjectPtr(b, Cast::Checked)));
}

void BeamSpan::setShapeConstant(const ShapePtr& shape) {
    refuseWhenTapered("setShapeConstant");
    // A shape without the object interface fails here, before anything is stored.
    const ObjectPtr object(shape, Cast::Checked);
    setShapeA(shape);
    setShapeB(shape);
}

BeamSpan::ShapePtr BeamSpan::getShapeConstant() {
    refuseWhenTapered("getShapeConstant");
    if (!sameShapes()) {
        BeamSpanErrors::throwUserError(
            u"BeamSpan::getShapeConstant(): Shapes at Stations A and B are not the same!");
    }
    return getShapeA();
}

bool BeamSpan::checksetShapeConstant() {
    refuseWhenTapered("checksetShapeConstant");
    if (!checksetShapeA() || !checksetShapeB()) return false;
    return sameShapes();
}

void BeamSpan::clearsetShapeConstant() {
    refuseWhenTapered("clearsetShapeConstant");
    clearsetShapeA();
    clearsetShapeB();
}

bool BeamSpan::hasTaperedShapes() {
    if (!isTapered()) return false;
    if (!checksetShapeA() || !checksetShapeB()) return false;
    return !sameShapes();
}

ZOVSmartPointer<IQOBSectionPropertyQueryInterface> BeamSpan::createQuery(bool flag) {
    if (checksetShapeA()) {
        const ShapePtr shapeA = getShapeA();
        if (shapeA && shapeA->getTypeName() == Texts::kBeamShapeProfile1DType) return {};
    }
    ZOVIOrvaneServiceAccess& access = pattern::orvaneAccessOf(getServiceAccess());
    const ZOVSmartPointer<IQOBSectionPropertyInterface> self(access.getZOVIService(),
                                                             Cast::Checked);
    const ObjectManagerPtr manager = getManager();
    const ObjectFactoryPtr factory = manager ? manager->getObjectFactory() : ObjectFactoryPtr();
    return ZOVSmartPointer<IQOBSectionPropertyQueryInterface>(
        access.createBeamSpanQuery(self, factory, flag), Cast::Checked);
}

void BeamSpan::updateReference(const PersistentObjectPtr& referenced, uint64_t identifier,
                               bool restore) {
    pattern::updateReference<ShapeAAttribute, ShapeBAttribute,
                             TargetPlateApplicationRegionAttribute, SweptProfileGeomBodyAttribute>(
        *this, u"BeamSpan does not have reference to ", referenced, identifier, restore);
}

// ---- interpolation --------------------------------------------------------------------------

void BeamSpan::getInterpolatedShapePosition(double location, FloatValuePair& offsets,
                                            FloatValue& orientation) {
    if (!isNormalized(location)) {
        BeamSpanErrors::throwUserError(
            u"BeamSpan::getInterpolatedShapePosition(): input normalized location must be "
            u"between 0 and 1!");
    }
    const bool reversed = getReverseSpan();
    const FloatValuePair offsetA = getShapeOffsetA();
    const FloatValuePair offsetB = getShapeOffsetB();
    const bool setA = checksetShapeOffsetA();
    const bool setB = checksetShapeOffsetB();
    for (std::size_t k = 0; k < 2; ++k) {
        offsets[k].unit = setA ? offsetA[k].unit : setB ? offsetB[k].unit : kLengthUnit;
        offsets[k].value = positionAt(offsetA[k].value, offsetB[k].value, location, reversed);
    }
    const FloatValue orientationA = getShapeOrientationA();
    const FloatValue orientationB = getShapeOrientationB();
    orientation.unit = checksetShapeOrientationA()   ? orientationA.unit
                       : checksetShapeOrientationB() ? orientationB.unit
                                                     : kAngleUnit;
    orientation.value = positionAt(orientationA.value, orientationB.value, location, reversed);
}

// Checks, in order, each with its user error "BeamSpan::getInterpolatedShapeStandard(),
// Error: " followed by
//   1. "TaperedSection" false: "method should not be called for a Constant Section BeamSpan!"
//   2. bit 1 or 2 clear: "beam shapes have not been assigned at both ends of span!"
//   3. either shape not standard: "beam shapes are not standard shapes at both ends of span!"
//   4. a shape type not set: "standard shape types have not been set at both ends of span!"
//   5. two shape types: "beam shapes do not have same standard shape type at both ends of
//      span!" (otherwise the shape type is written)
//   6. dimensions not set: "standard shape dimensions have not been set at both ends of span!"
//   7. two counts: "beam shapes do not have same number of shape dimensions at both ends of
//      span!"
// and, per location, "input normalized location must be between 0 and 1 inclusive!".
void BeamSpan::getInterpolatedShapeStandard(const Numbers& locations, bool wantOffsets,
                                            int32_t& shapeType, uint64_t& dimensionCount,
                                            Numbers& dimensions, Pairs& geometricCenterOffsets,
                                            Pairs& shearCenterOffsets) {
    const std::vector<double> at = locations.values();
    const auto [a, b] =
        taperedShapesAs<IQOBBeamShapeStandardInterface>(*this, kStandard, u"standard");
    if (!a->checksetShapeType() || !b->checksetShapeType()) {
        refuseStandard(u"standard shape types have not been set at both ends of span!");
    }
    const int32_t type = a->getShapeType();
    if (b->getShapeType() != type) {
        refuseStandard(u"beam shapes do not have same standard shape type at both ends of span!");
    }
    shapeType = type;
    if (!a->checksetShapeDimensions() || !b->checksetShapeDimensions()) {
        refuseStandard(u"standard shape dimensions have not been set at both ends of span!");
    }
    const FloatValDynamicArray dimensionsA = a->getShapeDimensions();
    // ShapeB's own list, values and unit words, kept in a block of its own.
    const FloatValDynamicArray heldB = b->getShapeDimensions().clone();
    if (dimensionsA.size() != heldB.size()) {
        refuseStandard(
            u"beam shapes do not have same number of shape dimensions at both ends of span!");
    }
    const std::vector<double> valuesA = numbersOf(dimensionsA);
    const std::vector<double> valuesB = numbersOf(heldB);
    const std::size_t n = valuesA.size();
    const std::size_t m = at.size();
    dimensionCount = n;
    dimensions.resize(m * n);
    if (wantOffsets) {
        geometricCenterOffsets.resize(m);
        shearCenterOffsets.resize(m);
    }
    const bool reversed = getReverseSpan();
    for (std::size_t i = 0; i < m; ++i) {
        const double t = at[i];
        if (!isNormalized(t)) {
            refuseStandard(u"input normalized location must be between 0 and 1 inclusive!");
        }
        for (std::size_t k = 0; k < n; ++k) {
            dimensions[i * n + k] = alongSpan(valuesA[k], valuesB[k], t, reversed);
        }
        if (!wantOffsets) continue;
        if (hasZeroOffsets(type)) {
            geometricCenterOffsets[i] = Pair{0.0, 0.0};
            shearCenterOffsets[i] = Pair{0.0, 0.0};
            continue;
        }
        FloatValDynamicArray row = FloatValDynamicArray::create(n);
        for (std::size_t k = 0; k < n; ++k) {
            row[k] = FloatValue{heldB[k].unit, dimensions[i * n + k]};
        }
        const auto [geometric, shear] = centresWith(*b, heldB, row);
        geometricCenterOffsets[i] = geometric;
        shearCenterOffsets[i] = shear;
    }
}

void BeamSpan::getInterpolatedShapeNumerical(
    const Numbers& locations, int32_t& elementType, Numbers& areaOfCrossSection,
    Numbers& areaMomentOfInertiaInPlane1, Numbers& areaMomentOfInertiaInPlane2,
    Numbers& areaProductOfInertia, Numbers& torsionalStiffness, Pairs& stressRecoveryLocation1,
    Pairs& stressRecoveryLocation2, Pairs& stressRecoveryLocation3, Pairs& stressRecoveryLocation4,
    Numbers& shearStiffnessFactorInPlane1, Numbers& shearStiffnessFactorInPlane2,
    Pairs& shearCenterLocation, Numbers& torsionalStressCoefficient) {
    const std::vector<double> at = locations.values();
    const auto [a, b] =
        taperedShapesAs<IQOBBeamShapeNumericalInterface>(*this, kNumerical, u"numerical");
    if (!a->checksetElementType() || !b->checksetElementType()) {
        refuseNumerical(u"numerical beam element types have not been set at both ends of span!");
    }
    const int32_t e = a->getElementType();
    if (b->getElementType() != e) {
        refuseNumerical(
            u"beam shapes do not have same numerical beam element type at both ends of span!");
    }
    elementType = e;

    // The properties e takes, in the order of their checks; each output is resized to the
    // number of locations after its check (the four stress-recovery outputs together).
    const std::size_t m = at.size();
    const bool bending = e == 0 || e == 1;
    std::vector<Taken<double>> numbers;
    std::vector<Taken<Pair>> pairs;
    const auto takeNumber = [&](Taken<double> taken, Numbers& out) {
        taken.out = &out;
        out.resize(m);
        numbers.push_back(taken);
    };
    const auto takePair = [&](Taken<Pair> taken, Pairs& out) {
        taken.out = &out;
        pairs.push_back(taken);
    };
    using F = NumericalFace;
    takeNumber(
        takenAtBothEnds(*a, *b, &F::checksetAreaOfCrossSection, &F::getAreaOfCrossSection, u"area"),
        areaOfCrossSection);
    takeNumber(takenAtBothEnds(*a, *b, &F::checksetTorsionalStiffness, &F::getTorsionalStiffness,
                               u"torsional stiffness"),
               torsionalStiffness);
    if (bending) {
        takeNumber(takenAtBothEnds(*a, *b, &F::checksetAreaMomentOfInertiaInPlane1,
                                   &F::getAreaMomentOfInertiaInPlane1,
                                   u"area moment of inertia for bending in plane 1"),
                   areaMomentOfInertiaInPlane1);
        takeNumber(takenAtBothEnds(*a, *b, &F::checksetAreaMomentOfInertiaInPlane2,
                                   &F::getAreaMomentOfInertiaInPlane2,
                                   u"area moment of inertia for bending in plane 2"),
                   areaMomentOfInertiaInPlane2);
        takeNumber(takenAtBothEnds(*a, *b, &F::checksetAreaProductOfInertia,
                                   &F::getAreaProductOfInertia, u"area product of inertia"),
                   areaProductOfInertia);
        takePair(takenAtBothEnds(*a, *b, &F::checksetStressRecoveryLocation1,
                                 &F::getStressRecoveryLocation1, u"stress recovery location 1"),
                 stressRecoveryLocation1);
        takePair(takenAtBothEnds(*a, *b, &F::checksetStressRecoveryLocation2,
                                 &F::getStressRecoveryLocation2, u"stress recovery location 2"),
                 stressRecoveryLocation2);
        takePair(takenAtBothEnds(*a, *b, &F::checksetStressRecoveryLocation3,
                                 &F::getStressRecoveryLocation3, u"stress recovery location 3"),
                 stressRecoveryLocation3);
        takePair(takenAtBothEnds(*a, *b, &F::checksetStressRecoveryLocation4,
                                 &F::getStressRecoveryLocation4, u"stress recovery location 4"),
                 stressRecoveryLocation4);
        for (Taken<Pair>& recovery : pairs) recovery.out->resize(m);
        takeNumber(
            takenAtBothEnds(*a, *b, &F::checksetShearStiffnessFactorInPlane1,
                            &F::getShearStiffnessFactorInPlane1, u"shear stiffness in plane 1"),
            shearStiffnessFactorInPlane1);
        takeNumber(
            takenAtBothEnds(*a, *b, &F::checksetShearStiffnessFactorInPlane2,
                            &F::getShearStiffnessFactorInPlane2, u"shear stiffness in plane 2"),
            shearStiffnessFactorInPlane2);
    }
    if (e == 0) {
        takePair(takenAtBothEnds(*a, *b, &F::checksetShearCenterLocation,
                                 &F::getShearCenterLocation, u"shear center location"),
                 shearCenterLocation);
        shearCenterLocation.resize(m);
    }
    if (e == 2) {
        takeNumber(
            takenAtBothEnds(*a, *b, &F::checksetTorsionalStressCoefficient,
                            &F::getTorsionalStressCoefficient, u"torsional stress coefficient"),
            torsionalStressCoefficient);
    }

    const bool reversed = getReverseSpan();
    for (std::size_t i = 0; i < m; ++i) {
        const double t = at[i];
        if (!isNormalized(t)) {
            refuseNumerical(u"input normalized location must be between 0 and 1 inclusive!");
        }
        for (const Taken<double>& taken : numbers) {
            (*taken.out)[i] = alongSpan(taken.a, taken.b, t, reversed);
        }
        for (const Taken<Pair>& taken : pairs) {
            (*taken.out)[i] = alongSpan(taken.a, taken.b, t, reversed);
        }
    }
}

// ---- upgrade --------------------------------------------------------------------------------

namespace {

using AssociationPtr = ZOVSmartPointer<IQOBAssociationInterface>;

// The user error "BeamSpan::objectUpgrade(), <before><name><after>!" of a step.
[[noreturn]] void refuseUpgrade(const char16_t* before, const icu::UnicodeString& name,
                                const char16_t* after = u"") {
    icu::UnicodeString message(u"BeamSpan::objectUpgrade(), ");
    BeamSpanErrors::throwUserError(message.append(before).append(name).append(after).append(u"!"));
}

icu::UnicodeString decimal(std::size_t n) {
    return icu::UnicodeString::fromUTF8(std::to_string(n));
}

}  // namespace

ZOVResult_22_9 BeamSpan::objectUpgrade(const std::string& versionIndex, uint32_t localVersion,
                                       const PersistentObjectPtr& storedObject,
                                       IQOBObjectSequence& objects) {
    const pattern::UpgradeCall call{"BeamSpan", versionIndex, localVersion, storedObject, objects};
    return pattern::runUpgrade<IQOBBeamSpanInterface>(
        *this, call, [&](const auto& wrapped, bool debug) -> std::optional<ZOVResult_22_9> {
            if (localVersion == 390) {
                shareShapeStep();
                return std::nullopt;
            }
            if (pattern::isVersion(versionIndex, "7.61")) {
                splitStep(objects);
                return std::nullopt;
            }
            return pattern::propertyIdStep(*this, call, wrapped, debug);
        });
}

void BeamSpan::shareShapeStep() {
    const ShapePtr a = getShapeA();
    const ShapePtr b = getShapeB();
    if (!a || !b) return;
    const uint64_t idB = b->getInternalID();
    if (a->getInternalID() != idB) return;
    // One shape serves both stations: its persistent object learns that this span refers to
    // it under the identifiers of ShapeA and ShapeB.
    const ZOVSequence<uint64_t> identifiers{uint64_t{ShapeAAttribute::kBit},
                                            uint64_t{ShapeBAttribute::kBit}};
    const PersistentObjectPtr shape = a->getCoreObject();
    if (!shape) refuseUpgrade(u"the shape at both stations has no persistent object", {});
    const ZOVResult_22_9 result = shape->upgradeLocalVersion390(getCoreObject(), identifiers);
    if (!result.isOk()) BeamSpanErrors::throwResultError(result);
}

void BeamSpan::splitStep(IQOBObjectSequence& objects) {
    namespace PFW = PersistenceFW::CAEData;
    const ZOVSmartPointer<PFW::IPropertyInterface> property(getCoreObject(), Cast::Unchecked);
    if (!property) return;
    PFW::GeometrySequence geometries;
    const ZOVResult_22_9 answer = property->getGeometries(geometries);
    if (!answer.isOk()) BeamSpanErrors::throwResultError(answer);
    if (geometries.empty()) {
        objects.append(ObjectPtr());
        return;
    }
    if (geometries.size() == 1) return;

    const icu::UnicodeString name = getName();
    ZOVSmartPointer<IQOBPartInterface> part;
    icu::UnicodeString associationName;
    for (std::size_t i = 0; i < geometries.size(); ++i) {
        const GeometryObjectPtr geometry(wrapAnyObject(ZOVIService(geometries[i])), Cast::Checked);
        if (!geometry) refuseUpgrade(u"geometry ", decimal(i), u" cannot be wrapped");
        const GeometryObjectSequence alone{geometry};
        const icu::UnicodeString suffix = icu::UnicodeString(u"_").append(decimal(i + 1));
        const icu::UnicodeString newName = icu::UnicodeString(name).append(suffix);

        if (i == 0) {
            const ZOVResult_22_9 renamed = setName(newName);
            if (!renamed.isOk()) BeamSpanErrors::throwResultError(renamed);
            const ZOVSequence<AssociationPtr> associations =
                geometry->getAssociations(icu::UnicodeString(), 2);
            if (associations.empty() || !associations[0]) continue;
            const AssociationPtr& first = associations[0];
            part = ZOVSmartPointer<IQOBPartInterface>(first->getParent(), Cast::Unchecked);
            associationName = first->getName();
            const ObjectPtr self(pattern::orvaneAccessOf(getServiceAccess()).getZOVIService(),
                                 Cast::Checked);
            first->setGeometryAssociation(alone, 2, self);
            continue;
        }
        if (!part) continue;
        const ZOVSmartPointer<IQOBBeamSpanInterface> span(
            createAnyObject(Texts::kBeamSpanType, newName, ZOVIService(getParent())),
            Cast::Checked);
        if (!span) refuseUpgrade(u"cannot create span ", newName);
        span->setShapeA(getShapeA());
        span->setShapeB(getShapeB());
        span->setShapeOffsetA(getShapeOffsetA());
        span->setShapeOffsetB(getShapeOffsetB());
        span->setShapeOrientationA(getShapeOrientationA());
        span->setShapeOrientationB(getShapeOrientationB());
        span->setColor(getColor());
        span->setReverseSpan(getReverseSpan());
        const icu::UnicodeString newAssociationName =
            icu::UnicodeString(associationName).append(suffix);
        const AssociationPtr association = part->createAssociation(newAssociationName);
        if (!association) refuseUpgrade(u"cannot create association ", newAssociationName);
        association->setGeometryAssociation(alone, 2, ObjectPtr(span, Cast::Checked));
    }
}

}  // namespace ZOV::QOB

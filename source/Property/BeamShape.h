// BeamShape: the common base of the beam cross-section shapes (BeamShapeStandard,
// BeamShapeNumerical, BeamShapeProfile1D), over the object model's QOBDynamicObject (not
// the extended core object: a shape has no core object of its own).
//
// What a shape class gets from here:
//   - the constructor of every shape: (service access, manager, persistent object, option),
//     passed to QOBDynamicObject with the flags true and false; a shape class calls it first;
//   - the two attributes every shape has, read and written by key: "Description" (bit 0)
//     and "LoadInputAtShearCenter" (bit 1), with their fours; a shape's own attribute list
//     continues at bit 2;
//   - the signature of the section-property request getAreaGeomProperties, deleted here:
//     the shape tie calls the shape class's own member of exactly this signature, and a
//     shape class that does not declare one does not compile.
// No manager or creator makes a plain BeamShape. objectUpgrade and updateReference are the
// object model's unless a shape class has its own.
//
// A shape class, in outline:
//
//   class BeamShapeStandard final : public BeamShape {
//     public:
//       BeamShapeStandard(Framework::ZOVIServiceAccess* serviceAccess,
//                         const ObjectManagerPtr& manager,
//                         const DynamicPersistentObjectPtr& persistentObject,
//                         ConstructOption option)
//           : BeamShape(serviceAccess, manager, persistentObject, option) {}
//       ~BeamShapeStandard() override;
//
//       // The rules its list names (here "invalidates_cache"), then the list itself:
//   #define ORVANE_FOUR_invalidates_cache(Key) ...   (see PropertyAttributes.inc)
//   #include "PropertyAttributes.inc"
//   #include "ZOV/QOB/generated/BeamShapeStandardAttributes.def"
//
//       void getAreaGeomProperties(...the eleven outputs above...);
//   };
#pragma once

#include "PropertyAttributes.h"
#include "ZOV/QOB/QOBDynamicObject.h"
#include "ZOV/Units.h"

namespace ZOV::QOB {

class BeamShape : public QOBDynamicObject {
  public:
    ~BeamShape() override;

    // Read and written by key (the shape classes' lists say so again).
    using AttributeAccess = pattern::keyAccess;
#include "PropertyAttributes.inc"
#include "ZOV/QOB/generated/BeamShapeAttributes.def"
#undef ORVANE_ATTRIBUTE_ACCESS

    // The section properties of the shape, in the model's units: area, the two moments and
    // the product of inertia, the torsion constant, the geometric centre and the shear
    // centre (first and second coordinate), the principal angle, the two shear stiffness
    // factors (plain numbers) and the torsional stress coefficient. Every shape class
    // answers it in its own way.
    void getAreaGeomProperties(
        Util::Units::FloatValue& area, Util::Units::FloatValue& areaMoment1,
        Util::Units::FloatValue& areaMoment2, Util::Units::FloatValue& areaProduct,
        Util::Units::FloatValue& torsionConstant, Util::Units::FloatValuePair& geometricCenterLoc,
        Util::Units::FloatValuePair& shearCenterLoc, Util::Units::FloatValue& anglePrincipalAxis,
        double& shearStiffnessFactorInPlane1, double& shearStiffnessFactorInPlane2,
        Util::Units::FloatValue& torsionalStressCoefficient) = delete;

  protected:
    BeamShape(Framework::ZOVIServiceAccess* serviceAccess, const ObjectManagerPtr& manager,
              const DynamicPersistentObjectPtr& persistentObject, ConstructOption option);
};

}  // namespace ZOV::QOB

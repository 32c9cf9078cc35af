// The constant texts of the component: object type and type-group names shared by the
// service bindings and the property classes. They are built when the library is loaded
// (the component's one translation unit of static initialisation) and destroyed when it is
// unloaded; nothing may use them from another static initialiser. The interface name texts
// are in ZOV/QOB/generated/InterfaceNames.h.
#pragma once

#include <unicode/unistr.h>

namespace ZOV::QOB::Texts {

// Object type names of the property types.
extern const icu::UnicodeString kBarBehaviorType;         // "Property::BarBehavior"
extern const icu::UnicodeString kBarSectionType;          // "Property::BarSection"
extern const icu::UnicodeString kShellBehaviorType;       // "Property::ShellBehavior"
extern const icu::UnicodeString kShellSectionType;        // "Property::ShellSection"
extern const icu::UnicodeString kBeamSpanType;            // "Property::BeamSpan"
extern const icu::UnicodeString kBeamShapeContainerType;  // "Property::BeamShapeContainer"
extern const icu::UnicodeString kBeamShapeStandardType;   // "Property::BeamShapeStandard"
extern const icu::UnicodeString kBeamShapeNumericalType;  // "Property::BeamShapeNumerical"
extern const icu::UnicodeString kBeamShapeProfile1DType;  // "Property::BeamShapeProfile1D"
extern const icu::UnicodeString kCompositeZoneType;       // "Property::CompositeZone"

// Parent types of created persistent objects (comma-separated lists, passed unchanged).
extern const icu::UnicodeString kModelParentTypes;  // "Simulation.Model"
extern const icu::UnicodeString
    kContainerOrModelParentTypes;  // "Simulation.GenericContainer,Simulation.Model"
extern const icu::UnicodeString
    kModelOrContainerParentTypes;  // "Simulation.Model,Simulation.GenericContainer"

// Object types of the model that the property classes meet.
extern const icu::UnicodeString kModelType;                // "Simulation.Model"
extern const icu::UnicodeString kGenericContainerType;     // "Simulation.GenericContainer"
extern const icu::UnicodeString kDiscreteRegionType;       // "Regions::DiscreteRegion"
extern const icu::UnicodeString kApplicationRegionType;    // "Regions::ApplicationRegion"
extern const icu::UnicodeString kCommunicatorType;         // "Regions::Communicator"
extern const icu::UnicodeString kFacePairsCollectionType;  // "Part::FacePairsCollection"
extern const icu::UnicodeString kPartType;                 // "Part::Part"
extern const icu::UnicodeString kMeshPartType;             // "Part::MeshPart"
extern const icu::UnicodeString kMeshBodyType;             // "Part::MeshBody"
extern const icu::UnicodeString kFEPartRepType;            // "CompPart::FEPartRep"
extern const icu::UnicodeString kAssociationType;          // "Association::Association"

// The component-information record copied into a global text at load (read by nothing).
extern const icu::UnicodeString kComponentInfoRecord;

}  // namespace ZOV::QOB::Texts

// The persistent type definitions: for each persistent type name its attribute keys and
// stored types, and the kind of core object its extended-core objects get.
//
// The object model knows its own types ("Simulation.Model", "Simulation.GenericContainer"),
// the one-dimensional profile "Geometry::Profile1D" of the model's other object types,
// and the property types of the Orvane component ("Property::BarBehavior",
// "Property::BarSection", "Property::BeamShapeContainer", "Property::BeamShapeStandard",
// "Property::BeamShapeNumerical", "Property::BeamShapeProfile1D", "Property::BeamSpan",
// "Property::ShellBehavior", "Property::ShellSection", "Property::CompositeZone"), written
// from the persistent type definitions; keys are exact and case-sensitive. Of the model's
// other object types it knows those that the component creates ("Part::FacePairsCollection",
// "Regions::DiscreteRegion"); further types are added with defineType.
#pragma once

#include <unicode/unistr.h>

#include <optional>
#include <vector>

#include "ZOV/PersistenceFW/CAEData/AttributeTypes.h"
#include "ZOV/Visibility.h"
#include "ZOV/ZOVResult.h"

namespace ZOV::PersistenceFW::CAEData {

// The core object that createExtendedCore gives an object of the type.
enum class CoreKind : int32_t {
    Plain = 0,             // keeps the property ID
    GenericContainer = 1,  // also IGenericContainerInterface
    Model = 2,             // also IModelInterface (the root of a model)
};

struct AttributeDefinition {
    icu::UnicodeString key;
    AttributeType type = AttributeType::UString;
};

struct TypeDefinition {
    icu::UnicodeString typeName;
    std::vector<AttributeDefinition> attributes;
    CoreKind core = CoreKind::Plain;
    // Type name of the core object; empty: the type's own name.
    icu::UnicodeString coreTypeName;
};

namespace TypeSchema {
// Adds a type. Defining a type again with the same definition succeeds and changes
// nothing; a different definition, an empty name, an empty or duplicate key, or a key
// "AttributeSetFlags<n>" fails with kBadArgument.
ZOV_SHARED ZOVResult_22_9 defineType(const TypeDefinition& definition);
ZOV_SHARED bool isDefined(const icu::UnicodeString& typeName);
ZOV_SHARED std::optional<TypeDefinition> definition(const icu::UnicodeString& typeName);
ZOV_SHARED std::vector<icu::UnicodeString> definedTypes();
}  // namespace TypeSchema

}  // namespace ZOV::PersistenceFW::CAEData

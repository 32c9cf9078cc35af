// The persistent type definitions: for each persistent type name its attribute keys and
// stored types, and the kind of core object its extended-core objects get.
//
// The object model knows its own types ("Simulation.Model", "Simulation.GenericContainer"),
// the property types of the Orvane component ("Property::BarBehavior",
// "Property::BarSection", "Property::BeamShapeContainer", "Property::BeamShapeStandard",
// "Property::BeamShapeNumerical", "Property::BeamShapeProfile1D", "Property::BeamSpan",
// "Property::ShellBehavior", "Property::ShellSection", "Property::CompositeZone"), written
// from the persistent type definitions, the model's other object types that the property
// types refer to ("Regions::ApplicationRegion", "Composite::Ply", "Composite::SheetStock",
// "Composite::LayeredPanel", "Geometry::GeomBody", "Geometry::Geometry",
// "Geometry::Profile1D"), those that the component creates ("Part::FacePairsCollection",
// "Regions::DiscreteRegion"), those that hold what the component upgrades ("Part::Part",
// "Part::MeshBody", "Association::Association") and those that its queries read
// ("Part::MeshPart", "Part::FEMesh", "CompPart::FEPartRep", "Regions::Communicator"); keys
// are exact and case-sensitive.
// Further types are added with defineType.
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
    SectionProperty = 3,   // is an ISectionPropertyInterface (the section property types)
    GeomBody = 4,          // is an IGeomBodyInterface (geometry bodies)
    Geometry = 5,          // is an IGeometryInterface (geometries)
    MeshPart = 6,          // is an IMeshPartInterface (mesh parts)
    Mesh = 7,              // is an IMeshInterface (FE meshes)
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

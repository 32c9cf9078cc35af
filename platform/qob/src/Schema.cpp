/*
 * Holds the process-wide registry of persistent type definitions and answers lookups by type name
 * and attribute key. The registry is filled with the built-in types on first use, and defineType
 * adds further ones after checking them. Each definition becomes a TypeEntry, which creates one
 * descriptor per attribute and indexes them by key. Entries are added but not replaced or removed
 * here, so pointers from findType and the descriptors behind them stay valid. The functions in
 * TypeSchema are the public side and hand out copies of definitions, not entries.
 */
#include "Schema.h"

#include <memory>

#include "ZOV/QOB/QOBException.h"
#include "ZOV/StringUtility.h"

namespace ZOV::PersistenceFW::CAEData {

// The switch has no default, so compilers that check enum switches can point out a type added
// without a name here. The "?" is reached only by a value that matches none of the cases.
const char* attributeTypeName(AttributeType type) {
    switch (type) {
        case AttributeType::UString: return "UString";
        case AttributeType::Bool: return "Bool";
        case AttributeType::Int32: return "Int32";
        case AttributeType::Real64: return "Real64";
        case AttributeType::FloatValue: return "FloatValue";
        case AttributeType::FloatValuePair: return "FloatValuePair";
        case AttributeType::FloatValueArray: return "FloatValueArray";
        case AttributeType::UInt32Array: return "UInt32Array";
        case AttributeType::ObjectReference: return "ObjectReference";
        case AttributeType::ObjectArray: return "ObjectArray";
        case AttributeType::Int64Array: return "Int64Array";
        case AttributeType::Real64Array: return "Real64Array";
    }
    return "?";
}

namespace detail {

// Goes through the back pointer to the TypeEntry that made this descriptor, so that entry must
// stay at its address for as long as the descriptor is in use.
icu::UnicodeString AttributeDescriptor::getOwnerTypeName() { return owner_->name(); }

// Gives each attribute one position that serves three times: in definition_.attributes, in
// descriptors_ and as the value in byKey_. For Property::BarSection, Description is 0 and
// AreaOfCrossSection is 1. The loop reads definition_, because the parameter has been moved from.
// If a key came twice, emplace would keep the first position; defineType refuses such definitions
// beforehand.
TypeEntry::TypeEntry(TypeDefinition definition) : definition_(std::move(definition)) {
    for (std::size_t i = 0; i < definition_.attributes.size(); ++i) {
        const AttributeDefinition& a = definition_.attributes[i];
        auto* d = new AttributeDescriptor(this, a.key, a.type, i);
        d->addReference();  // the schema's own, kept for the life of the process
        descriptors_.push_back(d);
        byKey_.emplace(a.key, i);
    }
}

// Keys must match letter for letter. An unknown key gives null, which callers must test for.
AttributeDescriptor* TypeEntry::find(const icu::UnicodeString& key) const {
    auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : descriptors_[it->second];
}

// Compares addresses, not keys. "Description" occurs in many types, and each type has its own
// descriptor for it, so a descriptor of the same key from another type is not owned. A null
// descriptor matches nothing.
bool TypeEntry::owns(const IAttributeDescriptorInterface* descriptor) const {
    for (const AttributeDescriptor* d : descriptors_) {
        if (static_cast<const IAttributeDescriptorInterface*>(d) == descriptor) return true;
    }
    return false;
}

// Recognizes the reserved keys that name a word of the set-flag mask and returns the word's index
// from zero: "AttributeSetFlags1" gives 0 and "AttributeSetFlags4" gives 3. Other keys give -1,
// among them "AttributeSetFlags", "AttributeSetFlags5" and "AttributeSetFlags12".
int maskWordOfKey(const icu::UnicodeString& key) {
    static const icu::UnicodeString kPrefix(u"AttributeSetFlags");
    // The length test comes first and makes sure that exactly one character follows the prefix, so
    // charAt below stays inside the key.
    if (key.length() != kPrefix.length() + 1 || !key.startsWith(kPrefix)) return -1;
    const char16_t digit = key.charAt(kPrefix.length());
    if (digit < u'1' || digit > u'4') return -1;
    return digit - u'1';
}

namespace {

using T = AttributeType;

// The persistent type definitions the object model ships with, written from the types'
// attribute tables. Keys are the persistent keys letter for letter: note
// "AreaMomentofInertiaInPlane1" (bar behaviour) against "AreaMomentOfInertiaInPlane1"
// (numerical beam shape).
std::vector<TypeDefinition> builtinTypes() {
    // Each entry gives the type name, the attributes in order, the kind of core and the core's
    // type name, where {} leaves that name empty. The order of the attributes matters, since it
    // sets the descriptor positions and counts in sameDefinition. These definitions do not pass
    // through the checks of defineType, so whoever edits the table must keep keys unique within a
    // type, non-empty and clear of the mask keys.
    std::vector<TypeDefinition> types;
    types.push_back({u"Simulation.Model", {{u"Description", T::UString}}, CoreKind::Model, {}});
    types.push_back({u"Simulation.GenericContainer",
                     {{u"Description", T::UString}},
                     CoreKind::GenericContainer,
                     {}});
    // A one-dimensional profile (the profile a BeamShapeProfile1D refers to).
    types.push_back({u"Geometry::Profile1D", {{u"Description", T::UString}}, CoreKind::Plain, {}});
    // The stress recovery points are four separate pair attributes, not one array, so each has its
    // own key and descriptor.
    types.push_back({u"Property::BarBehavior",
                     {{u"Description", T::UString},
                      {u"CrossSectionStiffness", T::Bool},
                      {u"AreaMomentofInertiaInPlane1", T::FloatValue},
                      {u"AreaMomentofInertiaInPlane2", T::FloatValue},
                      {u"CrossProductOfInertia", T::FloatValue},
                      {u"TorsionalConstant", T::FloatValue},
                      {u"TorsionalStressCoeff", T::FloatValue},
                      {u"NonstructuralMass", T::FloatValue},
                      {u"TransverseShearAreaFactorInPlane1", T::FloatValue},
                      {u"TransverseShearAreaFactorInPlane2", T::FloatValue},
                      {u"StressRecoveryPointOneLocation", T::FloatValuePair},
                      {u"StressRecoveryPointTwoLocation", T::FloatValuePair},
                      {u"StressRecoveryPointThreeLocation", T::FloatValuePair},
                      {u"StressRecoveryPointFourLocation", T::FloatValuePair}},
                     CoreKind::Plain,
                     {}});
    // Bar sections, beam spans, shell sections and composite zones share the core kind
    // SectionProperty, while the behaviours and shapes they are used with are Plain.
    types.push_back({u"Property::BarSection",
                     {{u"Description", T::UString}, {u"AreaOfCrossSection", T::FloatValue}},
                     CoreKind::SectionProperty,
                     {}});
    // A shape container keeps its shapes as the members of its core, a generic container.
    types.push_back(
        {u"Property::BeamShapeContainer", {}, CoreKind::GenericContainer, u"Simulation.GenericContainer"});
    // This shape is described by a type number and a list of dimensions, where the numerical shape
    // below stores its section values one by one.
    types.push_back({u"Property::BeamShapeStandard",
                     {{u"Description", T::UString},
                      {u"LoadInputAtShearCenter", T::Bool},
                      {u"ShapeType", T::Int32},
                      {u"ShapeDimensions", T::FloatValueArray}},
                     CoreKind::Plain,
                     {}});
    // The two shear stiffness factors are plain Real64 numbers, whereas the transverse shear area
    // factors of the bar behaviour are FloatValue. Code that reads both must not treat them alike.
    types.push_back({u"Property::BeamShapeNumerical",
                     {{u"Description", T::UString},
                      {u"LoadInputAtShearCenter", T::Bool},
                      {u"AreaOfCrossSection", T::FloatValue},
                      {u"AreaMomentOfInertiaInPlane1", T::FloatValue},
                      {u"AreaMomentOfInertiaInPlane2", T::FloatValue},
                      {u"AreaProductOfInertia", T::FloatValue},
                      {u"TorsionalStiffness", T::FloatValue},
                      {u"ShearCenterLocation", T::FloatValuePair},
                      {u"StressRecoveryLocation1", T::FloatValuePair},
                      {u"StressRecoveryLocation2", T::FloatValuePair},
                      {u"StressRecoveryLocation3", T::FloatValuePair},
                      {u"StressRecoveryLocation4", T::FloatValuePair},
                      {u"ShearStiffnessFactorInPlane1", T::Real64},
                      {u"ShearStiffnessFactorInPlane2", T::Real64},
                      {u"TorsionalStressCoefficient", T::FloatValue},
                      {u"ElementType", T::Int32}},
                     CoreKind::Plain,
                     {}});
    // The profile is held as a reference to another object, and the edge ids are UInt32Array,
    // unlike the Int64Array used for entity ids further down.
    types.push_back({u"Property::BeamShapeProfile1D",
                     {{u"Description", T::UString},
                      {u"LoadInputAtShearCenter", T::Bool},
                      {u"Profile", T::ObjectReference},
                      {u"SegmentThicknessValues", T::FloatValueArray},
                      {u"EdgeIds", T::UInt32Array}},
                     CoreKind::Plain,
                     {}});
    // Attributes that end in A and B come in pairs of the same type, so a change to one normally
    // needs the same change to the other. The rest, such as Color and SpanType, exist once per
    // span.
    types.push_back({u"Property::BeamSpan",
                     {{u"Description", T::UString},
                      {u"ShapeA", T::ObjectReference},
                      {u"ShapeB", T::ObjectReference},
                      {u"ShapeOffsetA", T::FloatValuePair},
                      {u"ShapeOffsetB", T::FloatValuePair},
                      {u"ShapeOrientationA", T::FloatValue},
                      {u"ShapeOrientationB", T::FloatValue},
                      {u"Color", T::Int32},
                      {u"ReverseSpan", T::Bool},
                      {u"TargetPlateApplicationRegion", T::ObjectReference},
                      {u"StiffenerShapeAngle", T::FloatValue},
                      {u"ShapeBoundaryDistanceA", T::FloatValue},
                      {u"ShapeBoundaryDistanceB", T::FloatValue},
                      {u"SpanType", T::Int32},
                      {u"StiffenBottomSurface", T::Bool},
                      {u"SweptProfileGeomBody", T::ObjectReference},
                      {u"TaperedSection", T::Bool}},
                     CoreKind::SectionProperty,
                     {}});
    // NonstructuralMass is also a key of the bar behaviour. That is no clash, because keys need to
    // be unique only within one type.
    types.push_back({u"Property::ShellBehavior",
                     {{u"Description", T::UString},
                      {u"MembraneStiffness", T::Bool},
                      {u"BendingStiffness", T::Bool},
                      {u"BendingRatio", T::FloatValue},
                      {u"TransverseShearFlexibility", T::Bool},
                      {u"TransverseShearThicknessRatio", T::FloatValue},
                      {u"MembraneBendingCoupling", T::Bool},
                      {u"FiberDistanceOne", T::FloatValue},
                      {u"FiberDistanceTwo", T::FloatValue},
                      {u"NonstructuralMass", T::FloatValue},
                      {u"DefaultBehavior", T::Bool},
                      {u"Shear", T::Bool}},
                     CoreKind::Plain,
                     {}});
    // Thickness and offset each have both a FloatValue and a reference to a region, stored under
    // separate keys. The schema itself does not say which of them applies.
    types.push_back({u"Property::ShellSection",
                     {{u"Description", T::UString},
                      {u"MembraneThickness", T::FloatValue},
                      {u"Offset", T::FloatValue},
                      {u"ThicknessRegion", T::ObjectReference},
                      {u"OffsetRegion", T::ObjectReference},
                      {u"ThicknessLimit", T::FloatValue},
                      {u"GroupingTolerance", T::FloatValue},
                      {u"FacePairsCollection", T::ObjectReference}},
                     CoreKind::SectionProperty,
                     {}});
    // PlyStack is an ObjectArray and so refers to several objects under one key, while
    // ZoneCoverage refers to a single one.
    types.push_back({u"Property::CompositeZone",
                     {{u"Description", T::UString},
                      {u"PlyStack", T::ObjectArray},
                      {u"ZoneCoverage", T::ObjectReference}},
                     CoreKind::SectionProperty,
                     {}});
    // The model's other object types that the property types refer to (ModelObjectTypes.h
    // builds their objects).
    types.push_back({u"Regions::ApplicationRegion",
                     {{u"Description", T::UString},
                      {u"RegionType", T::Int32},
                      {u"Geometries", T::ObjectArray},
                      {u"GeomBody", T::ObjectReference},
                      {u"MeshBody", T::ObjectReference}},
                     CoreKind::Plain,
                     {}});
    // A ply has no thickness attribute of its own. It refers to a sheet stock, and the type
    // defined next carries Thickness.
    types.push_back({u"Composite::Ply",
                     {{u"Description", T::UString},
                      {u"PlyCoverage", T::ObjectReference},
                      {u"SheetStock", T::ObjectReference}},
                     CoreKind::Plain,
                     {}});
    types.push_back({u"Composite::SheetStock",
                     {{u"Description", T::UString}, {u"Thickness", T::FloatValue}},
                     CoreKind::Plain,
                     {}});
    // A panel holds its zones, plies and regions as the members of its core.
    types.push_back({u"Composite::LayeredPanel",
                     {{u"Description", T::UString}, {u"Surface", T::ObjectReference}},
                     CoreKind::GenericContainer,
                     u"Simulation.GenericContainer"});
    // Body and geometry have core kinds of their own, unlike the Plain types around them. The
    // geometry also carries a reference to its section property.
    types.push_back({u"Geometry::GeomBody", {{u"Description", T::UString}}, CoreKind::GeomBody, {}});
    types.push_back({u"Geometry::Geometry",
                     {{u"Description", T::UString}, {u"SectionProperty", T::ObjectReference}},
                     CoreKind::Geometry,
                     {}});
    // The model's object types that a shell section creates and refers to.
    types.push_back({u"Part::FacePairsCollection", {{u"Description", T::UString}}, CoreKind::Plain, {}});
    // A discrete region: its data (entity type, entity IDs, values, the mesh-body position of
    // each entity), its mesh-body list and the unit of its values.
    types.push_back({u"Regions::DiscreteRegion",
                     {{u"Description", T::UString},
                      {u"EntityType", T::Int32},
                      {u"EntityIds", T::Int64Array},
                      {u"Values", T::Real64Array},
                      {u"MeshBodyPositions", T::Int64Array},
                      {u"MeshBodies", T::ObjectArray},
                      {u"UnitTemplate", T::FloatValue}},
                     CoreKind::Plain,
                     {}});
    // Parts with their mesh bodies and associations (an association's kind, mesh body,
    // entities, the property it assigns and the geometries it assigns it to).
    types.push_back({u"Part::Part", {{u"Description", T::UString}}, CoreKind::Plain, {}});
    types.push_back({u"Part::MeshBody", {{u"Description", T::UString}}, CoreKind::Plain, {}});
    // EntityIds and EntityType are separate attributes here just as in the discrete region, so
    // code that changes one has to see to the other itself.
    types.push_back({u"Association::Association",
                     {{u"Description", T::UString},
                      {u"AssociationType", T::Int32},
                      {u"MeshBody", T::ObjectReference},
                      {u"EntityIds", T::Int64Array},
                      {u"EntityType", T::Int32},
                      {u"Property", T::ObjectReference},
                      {u"Geometries", T::ObjectArray}},
                     CoreKind::Plain,
                     {}});
    // The finite elements of a Part that the queries read: its mesh parts with their FE
    // meshes (the mesh's data and, for a discretized curve, its stations), the Part's
    // representation in a composite part, and communicator regions over a mesh body.
    types.push_back({u"Part::MeshPart", {{u"Description", T::UString}}, CoreKind::MeshPart, {}});
    // The mesh is stored as flat arrays, one attribute each, because the attribute types offer no
    // nested structure. The schema does not tie their lengths together; that is left to the code
    // that fills and reads them.
    types.push_back({u"Part::FEMesh",
                     {{u"Description", T::UString},
                      {u"MeshID", T::Int32},
                      {u"Dimension", T::Int32},
                      {u"NodeIds", T::Int64Array},
                      {u"ElementIds", T::Int64Array},
                      {u"ElementWords", T::Int64Array},
                      {u"ElementKinds", T::Int64Array},
                      {u"ElementNodeIndices", T::Int64Array},
                      {u"ElementNodeIds", T::Int64Array},
                      {u"Extension", T::Int32},
                      {u"StationNodeIDs", T::Int64Array},
                      {u"StationPositions", T::Real64Array},
                      {u"StationYVectors", T::Real64Array},
                      {u"StationZVectors", T::Real64Array},
                      {u"Straight", T::Bool},
                      {u"StationNodeIDsRefusal", T::UString}},
                     CoreKind::Mesh,
                     {}});
    types.push_back({u"CompPart::FEPartRep", {{u"Description", T::UString}}, CoreKind::Plain, {}});
    types.push_back({u"Regions::Communicator",
                     {{u"Description", T::UString}, {u"MeshBody", T::ObjectReference}},
                     CoreKind::Plain,
                     {}});
    return types;
}

// The order of attributes counts: the same keys listed as A, B and as B, A are different
// definitions, because descriptors carry positions. The sizes are compared first, so the loop can
// index both lists.
bool sameDefinition(const TypeDefinition& a, const TypeDefinition& b) {
    if (a.typeName != b.typeName || a.core != b.core || a.coreTypeName != b.coreTypeName ||
        a.attributes.size() != b.attributes.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.attributes.size(); ++i) {
        if (a.attributes[i].key != b.attributes[i].key ||
            a.attributes[i].type != b.attributes[i].type) {
            return false;
        }
    }
    return true;
}

using Registry = std::map<icu::UnicodeString, std::unique_ptr<TypeEntry>>;

// The registry is never destroyed: descriptors handed out stay valid until the process
// ends, whatever order libraries are unloaded in.
Registry& registry() {
    // A function-local static is initialized once, on the first call, even if several threads
    // arrive together. Code that runs early, such as another library's static initializers,
    // therefore finds the built-in types in place.
    static Registry* types = [] {
        auto* r = new Registry();
        for (TypeDefinition& d : builtinTypes()) {
            // The name is copied out because the definition is moved into the TypeEntry before
            // emplace reads its key.
            icu::UnicodeString name = d.typeName;
            r->emplace(name, std::make_unique<TypeEntry>(std::move(d)));
        }
        return r;
    }();
    return *types;
}

// Builds the failure that defineType returns. Nothing is thrown, so the caller has to look at the
// result.
ZOVResult_22_9 refuse(const TypeDefinition& d, const std::string& why) {
    return QOB::failure(QOB::ResultCode::kBadArgument,
                        fromUtf8("defineType(" + quoted(d.typeName) + "): " + why));
}

}  // namespace

// Returns null for an unknown name. The entry sits behind a unique_ptr in a map that is not
// emptied, so the pointer stays good when more types are added later.
const TypeEntry* findType(const icu::UnicodeString& typeName) {
    auto& r = registry();
    auto it = r.find(typeName);
    return it == r.end() ? nullptr : it->second.get();
}

}  // namespace detail

namespace TypeSchema {

// Checks the whole definition before it touches the registry, so a refused one leaves no trace.
// Defining a type again with an equal definition succeeds and changes nothing, which lets several
// callers define the same type without agreeing on who goes first.
ZOVResult_22_9 defineType(const TypeDefinition& definition) {
    if (definition.typeName.isEmpty()) return detail::refuse(definition, "empty type name");
    std::map<icu::UnicodeString, int> seen;
    for (const AttributeDefinition& a : definition.attributes) {
        if (a.key.isEmpty()) return detail::refuse(definition, "empty attribute key");
        // Keys such as "AttributeSetFlags2" are reserved for the mask, so an attribute of that
        // name could not be told apart from a mask word.
        if (detail::maskWordOfKey(a.key) >= 0) {
            return detail::refuse(definition, quoted(a.key) + " is the set-flag mask");
        }
        // operator[] starts a new key at 0, so its first occurrence counts to 1 and passes, and
        // the second counts to 2 and is refused.
        if (++seen[a.key] > 1) {
            return detail::refuse(definition, "duplicate key " + quoted(a.key));
        }
    }
    auto& r = detail::registry();
    auto it = r.find(definition.typeName);
    if (it != r.end()) {
        // An existing entry is never overwritten, since its descriptors may already be in use
        // elsewhere.
        if (detail::sameDefinition(it->second->definition(), definition)) return ZOVResult_22_9();
        return detail::refuse(definition, "already defined differently");
    }
    r.emplace(definition.typeName, std::make_unique<detail::TypeEntry>(definition));
    return ZOVResult_22_9();
}

bool isDefined(const icu::UnicodeString& typeName) { return detail::findType(typeName) != nullptr; }

// Returns a copy, so changes the caller makes to it do not reach the registry. An unknown name
// gives an empty optional.
std::optional<TypeDefinition> definition(const icu::UnicodeString& typeName) {
    const detail::TypeEntry* e = detail::findType(typeName);
    if (e == nullptr) return std::nullopt;
    return e->definition();
}

// The names come sorted by the map's string order, not in the order of definition, and include the
// built-in types.
std::vector<icu::UnicodeString> definedTypes() {
    std::vector<icu::UnicodeString> names;
    for (const auto& entry : detail::registry()) names.push_back(entry.first);
    return names;
}

}  // namespace TypeSchema

}  // namespace ZOV::PersistenceFW::CAEData

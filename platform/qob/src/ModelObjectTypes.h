// Inside the object model: the objects that the object factory builds itself, for the
// model's own types ("Simulation.Model", "Simulation.GenericContainer") and for the model's
// other object types that the property types refer to or create: application regions,
// plies, sheet stocks, layered panels, geometry bodies, geometries, profiles, face-pairs
// collections, discrete regions, Parts, mesh bodies, associations, mesh parts, FE meshes,
// Part representations and communicators (TypeSchema.h gives their attributes). Each
// object is a QOBExtendedCoreObject in a SimpleObjectTie that carries the type's object
// interface, whose own operations the tie implements (makeObject, ObjectTypeSupport.h):
//
//   "Regions::ApplicationRegion"  IQOBApplicationRegionInterface
//   "Composite::Ply"              IQOBPlyInterface
//   "Composite::SheetStock"       IQOBSheetStockInterface
//   "Composite::LayeredPanel"     IQOBLayeredPanelInterface
//   "Geometry::GeomBody"          IQOBGeomBodyInterface (its core: IGeomBodyInterface)
//   "Geometry::Geometry"          IQOBGeometryInterface (PartObjectTypes.h; its core:
//                                 IGeometryInterface)
//   "Geometry::Profile1D"         IQOBProfile1DInterface
//   "Part::FacePairsCollection"   IQOBFacePairsCollectionInterface
//   "Regions::DiscreteRegion"     IQOBDiscreteRegionInterface (PartObjectTypes.h)
//   "Part::Part"                  IQOBPartInterface (PartObjectTypes.h)
//   "Part::MeshBody"              IQOBMeshBodyInterface (PartObjectTypes.h)
//   "Association::Association"    IQOBAssociationInterface (PartObjectTypes.h)
//   "Part::MeshPart"              IQOBMeshPartInterface (its core: IMeshPartInterface)
//   "Part::FEMesh"                IQOBFEMeshInterface, with a discretized curve also
//                                 IQOBDiscretizedCurveInterface (its core: IMeshInterface;
//                                 MeshObjectTypes.h)
//   "CompPart::FEPartRep"         IQOBExtendedCoreObjectInterface (a Part's representation,
//                                 made under the Part)
//   "Regions::Communicator"       IQOBMeshRegionInterface (MeshObjectTypes.h); application
//                                 regions answer it too
//   the model's own types         IQOBExtendedCoreObjectInterface
//
// Their reference attributes are stored without notification, so orphaning a referenced
// object leaves them as they are.
#pragma once

#include <unicode/unistr.h>

#include <string>

#include "ZOV/QOB/ObjectModelTypes.h"

namespace ZOV::QOB::detail {

// The row of a type whose objects the factory builds itself: the type name, the name of
// the interface its objects answer, and how an object of a persistent object `object` is
// built, in its tie named `serviceName` (the handle holds the one reference; `manager` is
// the factory's manager of the type; it throws what the object's construction throws).
struct ModelObjectType {
    using Builder = ObjectPtr (*)(std::string serviceName, const ObjectManagerPtr& manager,
                                  const PersistenceFW::CAEData::DynamicPersistentObjectPtr& object,
                                  ConstructOption option);
    const char16_t* typeName;
    const char* objectInterfaceName;
    Builder build;
};

// The row of `typeName`, or null when the factory does not build its objects itself.
const ModelObjectType* findModelObjectType(const icu::UnicodeString& typeName);

}  // namespace ZOV::QOB::detail

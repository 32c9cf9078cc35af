// Inside the object model: the objects that the object factory builds itself, for the
// model's own types ("Simulation.Model", "Simulation.GenericContainer") and for the model's
// other object types that the property types refer to: application regions, plies, sheet
// stocks, layered panels, geometry bodies and geometries (TypeSchema.h gives their
// attributes). Each object is a class over QOBExtendedCoreObject in a SimpleObjectTie that
// carries the type's object interface:
//
//   "Regions::ApplicationRegion"  IQOBApplicationRegionInterface
//   "Composite::Ply"              IQOBPlyInterface
//   "Composite::SheetStock"       IQOBSheetStockInterface
//   "Composite::LayeredPanel"     IQOBLayeredPanelInterface
//   "Geometry::GeomBody"          IQOBGeomBodyInterface (its core: IGeomBodyInterface)
//   "Geometry::Geometry"          IQOBExtendedCoreObjectInterface (its core: IGeometryInterface)
//   the model's own types         IQOBExtendedCoreObjectInterface
//
// Their reference attributes are stored without notification, so orphaning a referenced
// object leaves them as they are.
#pragma once

#include <unicode/unistr.h>

#include <string>

#include "ZOV/QOB/ObjectModelTypes.h"
#include "ZOV/QOB/QOBExtendedCoreObject.h"

namespace ZOV::QOB::detail {

// The object of a type without operations of its own.
class ModelObject : public QOBExtendedCoreObject {
public:
    ModelObject(Framework::ZOVIServiceAccess* access, const ObjectManagerPtr& manager,
                const PersistenceFW::CAEData::DynamicPersistentObjectPtr& object,
                ConstructOption option)
        : QOBExtendedCoreObject(access, manager, object, option, true) {}
};

// Whether the factory builds the objects of `typeName` itself.
bool isModelObjectType(const icu::UnicodeString& typeName);

// The object of the persistent object `object` of such a type, in its tie named
// `serviceName` (the handle holds the one reference); `manager` is the factory's manager
// of the type. Throws what the object's construction throws.
ObjectPtr buildModelObject(const icu::UnicodeString& typeName, std::string serviceName,
                           const ObjectManagerPtr& manager,
                           const PersistenceFW::CAEData::DynamicPersistentObjectPtr& object,
                           ConstructOption option);

}  // namespace ZOV::QOB::detail

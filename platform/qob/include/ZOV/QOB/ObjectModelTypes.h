// Forward declarations and handle types of the object model, shared by the interface
// declarations and the object-model library.
#pragma once

#include <cstdint>

#include "ZOV/DynamicArray.h"
#include "ZOV/ZOVIService.h"
#include "ZOV/ZOVSequence.h"

namespace ZOV::PersistenceFW::CAEData {
class IPersistentObjectInterface;
class IDynamicPersistentObjectInterface;
class IAttributeDescriptorInterface;
class IModelInterface;
class IGenericContainerInterface;
class IGeomBodyInterface;
class IGeometryInterface;
class ISectionPropertyInterface;
using PersistentObjectPtr = ZOV::ZOVSmartPointer<IPersistentObjectInterface>;
using DynamicPersistentObjectPtr = ZOV::ZOVSmartPointer<IDynamicPersistentObjectInterface>;
using AttributeDescriptorPtr = ZOV::ZOVSmartPointer<IAttributeDescriptorInterface>;
// A persistent-object array attribute: one persistent object (or an empty entry) per element.
using IPODynamicArray = ZOV::DynamicArray::ArrayPtr1<PersistentObjectPtr>;
using PersistentObjectSequence = ZOV::ZOVSequence<PersistentObjectPtr>;
using DynamicPersistentObjectSequence = ZOV::ZOVSequence<DynamicPersistentObjectPtr>;
using GeomBodyPtr = ZOV::ZOVSmartPointer<IGeomBodyInterface>;
using GeometryPtr = ZOV::ZOVSmartPointer<IGeometryInterface>;
using GeometrySequence = ZOV::ZOVSequence<GeometryPtr>;
using SectionPropertyPtr = ZOV::ZOVSmartPointer<ISectionPropertyInterface>;
}  // namespace ZOV::PersistenceFW::CAEData

namespace ZOV::Util::Units {
class ZOVIUnitsInterface;
using UnitsPtr = ZOV::ZOVSmartPointer<ZOVIUnitsInterface>;
}  // namespace ZOV::Util::Units

namespace ZOV::QOB {
class IQOBObjectInterface;
class IQOBObjectManagerInterface;
class IQOBObjectFactoryInterface;
class IQOBExtensionFactoryInterface;
class IQOBProxyCacheInterface;
class IQOBCoreAccessorInterface;
using ObjectPtr = ZOV::ZOVSmartPointer<IQOBObjectInterface>;
using ObjectManagerPtr = ZOV::ZOVSmartPointer<IQOBObjectManagerInterface>;
using ObjectFactoryPtr = ZOV::ZOVSmartPointer<IQOBObjectFactoryInterface>;
using ExtensionFactoryPtr = ZOV::ZOVSmartPointer<IQOBExtensionFactoryInterface>;
using IQOBObjectSequence = ZOV::ZOVSequence<ObjectPtr>;

// How a creator builds an implementation object.
enum class ConstructOption : int32_t {
    New = 0,   // a new persistent object
    Wrap = 1,  // wrapping an existing persistent object
    Open = 2,  // opening a persistent object by name
};

namespace NameManager {
// The type group a manager passes when it creates a persistent object. The object model
// records it with the object (ObjectModel::creationRecordOf) and gives it no other meaning.
enum QOBObjectTypeGroups : int32_t {
    QOB_TYPEGROUP_GENERAL = 0,    // shape containers and shapes
    QOB_TYPEGROUP_BEHAVIOR = 3,   // behaviour properties
    QOB_TYPEGROUP_SECTION = 23,   // sections, spans and composite zones
};
}  // namespace NameManager
}  // namespace ZOV::QOB

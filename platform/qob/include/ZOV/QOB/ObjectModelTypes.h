// Forward declarations and handle types of the object model, shared by the interface
// declarations and the object-model library.
#pragma once

#include "ZOV/ZOVIService.h"
#include "ZOV/ZOVSequence.h"

namespace ZOV::PersistenceFW::CAEData {
class IPersistentObjectInterface;
class IDynamicPersistentObjectInterface;
class IAttributeDescriptorInterface;
class IModelInterface;
class IGenericContainerInterface;
using PersistentObjectPtr = ZOV::ZOVSmartPointer<IPersistentObjectInterface>;
using DynamicPersistentObjectPtr = ZOV::ZOVSmartPointer<IDynamicPersistentObjectInterface>;
using AttributeDescriptorPtr = ZOV::ZOVSmartPointer<IAttributeDescriptorInterface>;
}  // namespace ZOV::PersistenceFW::CAEData

namespace ZOV::QOB {
class IQOBObjectInterface;
class IQOBObjectManagerInterface;
class IQOBObjectFactoryInterface;
using ObjectPtr = ZOV::ZOVSmartPointer<IQOBObjectInterface>;
using ObjectManagerPtr = ZOV::ZOVSmartPointer<IQOBObjectManagerInterface>;
using ObjectFactoryPtr = ZOV::ZOVSmartPointer<IQOBObjectFactoryInterface>;
using IQOBObjectSequence = ZOV::ZOVSequence<ObjectPtr>;

// How a creator builds an implementation object.
enum class ConstructOption : int32_t {
    New = 0,   // a new persistent object
    Wrap = 1,  // wrapping an existing persistent object
    Open = 2,  // opening a persistent object by name
};
}  // namespace ZOV::QOB

// The model's object types whose objects have operations of their own (Parts, mesh bodies,
// associations, discrete regions, geometries): the functions that build an object of one of them in
// its tie, for the object factory's table of the types it serves itself (ModelObjectTypes.cpp).
#pragma once

#include <string>

#include "ZOV/PersistenceFW/CAEData/IDynamicPersistentObjectInterface.h"
#include "ZOV/QOB/ObjectModelTypes.h"

namespace ZOV::QOB::detail {

// Each builds the object of the persistent object `object` (of its type) over
// QOBExtendedCoreObject, in a tie named `serviceName` that answers the type's interface.
ObjectPtr makePart(std::string serviceName, const ObjectManagerPtr& manager,
                   const PersistenceFW::CAEData::DynamicPersistentObjectPtr& object,
                   ConstructOption option);
ObjectPtr makeMeshBody(std::string serviceName, const ObjectManagerPtr& manager,
                       const PersistenceFW::CAEData::DynamicPersistentObjectPtr& object,
                       ConstructOption option);
ObjectPtr makeAssociation(std::string serviceName, const ObjectManagerPtr& manager,
                          const PersistenceFW::CAEData::DynamicPersistentObjectPtr& object,
                          ConstructOption option);
ObjectPtr makeDiscreteRegion(std::string serviceName, const ObjectManagerPtr& manager,
                             const PersistenceFW::CAEData::DynamicPersistentObjectPtr& object,
                             ConstructOption option);
ObjectPtr makeGeometry(std::string serviceName, const ObjectManagerPtr& manager,
                       const PersistenceFW::CAEData::DynamicPersistentObjectPtr& object,
                       ConstructOption option);

}  // namespace ZOV::QOB::detail

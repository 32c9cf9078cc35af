// The object factory, published as the service "ZOV.QOB.QOBCore": it turns persistent
// objects into their object-model objects through the manager registered for their type.
//
// The same service is the proxy cache (IQOBProxyCacheInterface) and the core accessor
// (IQOBCoreAccessorInterface). Managers are registered by type name and held weakly: the
// factory never keeps a manager alive, and a manager that has gone is never used. When
// several managers of one type are registered, the latest one still alive serves.
//
// The object model's own types ("Simulation.Model", "Simulation.GenericContainer") and the
// model's other object types of ObjectModel.h (application regions, plies, sheet stocks,
// layered panels, geometry bodies, geometries, profiles) and those that the component
// creates or upgrades ("Part::FacePairsCollection", whose objects answer
// IQOBFacePairsCollectionInterface, "Regions::DiscreteRegion", IQOBDiscreteRegionInterface,
// "Part::Part", IQOBPartInterface, "Part::MeshBody", IQOBMeshBodyInterface, and
// "Association::Association", IQOBAssociationInterface) and those that the queries read
// ("Part::MeshPart", IQOBMeshPartInterface, "Part::FEMesh", IQOBFEMeshInterface,
// "CompPart::FEPartRep" and "Regions::Communicator", IQOBMeshRegionInterface) are
// wrapped and created by the factory itself, through a manager of its own that no one
// registers, unless a manager is registered for them; they may be created under any parent.
#pragma once

#include <unicode/unistr.h>

#include "ZOV/QOB/ObjectModelTypes.h"
#include "ZOV/ZOVIService.h"
#include "ZOV/ZOVResult.h"

namespace ZOV::QOB {

class ZOV_SHARED IQOBObjectFactoryInterface : public ZOV::ZOVIServiceInterface {
    ZOV_INTERFACE("a2d1d8b2-bb88-3e00-82b3-1b4223aee3c5", "ZOV.QOB.IQOBObjectFactory",
                  ZOV::ZOVIServiceInterface)
public:
    // The object of a persistent object (a dynamic persistent object, a core object, or
    // an object whose persistent object is asked for): the cached one when the proxy cache
    // holds it alive, otherwise the one its type's manager wraps (wrapObject of the manager
    // interface). An empty service gives an empty pointer. Throws QOBException:
    // kNotAPersistentObject when the service is no persistent object, kNoManagerForType
    // when no manager of its type is registered; the manager's exceptions pass through.
    virtual ObjectPtr wrapObject(const ZOV::ZOVIService& persistentObject) = 0;  // 5
    // A new object of `typeName` named `name` under `parent`, created by the manager of
    // that type (createObject of the manager interface). Throws as wrapObject.
    virtual ObjectPtr createObjectByTypeName(const icu::UnicodeString& typeName,
                                             const icu::UnicodeString& name,
                                             const ZOV::ZOVIService& parent) = 0;  // 6
    // Registers `manager` (weakly) for `typeName`. kBadArgument for an empty manager or
    // one that offers no weak reference.
    virtual ZOV::ZOVResult_22_9 registerManager(const icu::UnicodeString& typeName,
                                                const ObjectManagerPtr& manager) = 0;  // 7
    // Forgets `manager` for `typeName` (kNotFound when it was not registered).
    virtual ZOV::ZOVResult_22_9 unregisterManager(const icu::UnicodeString& typeName,
                                                  const ObjectManagerPtr& manager) = 0;  // 8
    // The manager that serves `typeName` now; empty when none is alive.
    virtual ObjectManagerPtr getManagerForType(const icu::UnicodeString& typeName) = 0;  // 9

protected:
    ~IQOBObjectFactoryInterface() = default;
};

}  // namespace ZOV::QOB

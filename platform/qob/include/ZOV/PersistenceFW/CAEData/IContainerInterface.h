// A container of the persistence framework: a core object under which objects are
// created (a model, a generic container). Given as the parent of a new object, it stands
// for the object it is the core of.
#pragma once

#include "ZOV/QOB/ObjectModelTypes.h"
#include "ZOV/ZOVIService.h"

namespace ZOV::PersistenceFW::CAEData {

class ZOV_SHARED IContainerInterface : public ZOV::ZOVIServiceInterface {
    ZOV_INTERFACE("18ec0352-fc81-30ab-8b22-8eba65d5884f", "ZOV.PersistenceFW.CAEData.IContainer",
                  ZOV::ZOVIServiceInterface)
public:
    // The dynamic persistent object the container is the core of.
    virtual DynamicPersistentObjectPtr getContainerObject() = 0;  // 5

protected:
    ~IContainerInterface() = default;
};

}  // namespace ZOV::PersistenceFW::CAEData

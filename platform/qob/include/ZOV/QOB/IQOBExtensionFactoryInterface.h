// An extension factory that a manager can hold for identifiers (registerExtensionFactory):
// it gives objects of the manager's type further interfaces.
#pragma once

#include "ZOV/QOB/ObjectModelTypes.h"
#include "ZOV/ZOVIService.h"
#include "ZOV/ZOVUUID.h"

namespace ZOV::QOB {

class ZOV_SHARED IQOBExtensionFactoryInterface : public ZOV::ZOVIServiceInterface {
    ZOV_INTERFACE("fafb5b50-0b38-3205-a6de-99da953c6b67", "ZOV.QOB.IQOBExtensionFactory",
                  ZOV::ZOVIServiceInterface)
public:
    // The extension of `object` for interface `id`; empty when the factory has none.
    virtual ZOV::ZOVIService createExtension(const ObjectPtr& object, const ZOV::ZOVUUID& id) = 0;  // 5

protected:
    ~IQOBExtensionFactoryInterface() = default;
};

}  // namespace ZOV::QOB

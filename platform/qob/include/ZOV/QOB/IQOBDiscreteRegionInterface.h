// The object interface of a discrete region of the object model (one of the model's object types
// that the property classes refer to). It declares the object chain only; the operations
// of its own are added with the object type itself.
#pragma once

#include "ZOV/QOB/IQOBDynamicObjectInterface.h"

namespace ZOV::QOB {

class ZOV_SHARED IQOBDiscreteRegionInterface : public IQOBDynamicObjectInterface {
    ZOV_INTERFACE("3a7d0845-8aef-39b7-9376-e72763ecb988", "ZOV.QOB.IQOBDiscreteRegion", IQOBDynamicObjectInterface)

protected:
    ~IQOBDiscreteRegionInterface() = default;
};

}  // namespace ZOV::QOB

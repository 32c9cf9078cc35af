// The object interface of a application region of the object model (one of the model's object types
// that the property classes refer to). It declares the object chain only; the operations
// of its own are added with the object type itself.
#pragma once

#include "ZOV/QOB/IQOBDynamicObjectInterface.h"

namespace ZOV::QOB {

class ZOV_SHARED IQOBApplicationRegionInterface : public IQOBDynamicObjectInterface {
    ZOV_INTERFACE("f83adf56-8456-3270-a0d6-4fe16ea20023", "ZOV.QOB.IQOBApplicationRegion", IQOBDynamicObjectInterface)

protected:
    ~IQOBApplicationRegionInterface() = default;
};

}  // namespace ZOV::QOB

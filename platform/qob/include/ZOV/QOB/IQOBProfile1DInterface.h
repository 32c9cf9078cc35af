// The object interface of a one-dimensional profile of the object model (one of the model's object types
// that the property classes refer to). It declares the object chain only; the operations
// of its own are added with the object type itself.
#pragma once

#include "ZOV/QOB/IQOBDynamicObjectInterface.h"

namespace ZOV::QOB {

class ZOV_SHARED IQOBProfile1DInterface : public IQOBDynamicObjectInterface {
    ZOV_INTERFACE("86a6da65-0bb6-395d-bdba-f855e3a11323", "ZOV.QOB.IQOBProfile1D", IQOBDynamicObjectInterface)

protected:
    ~IQOBProfile1DInterface() = default;
};

}  // namespace ZOV::QOB

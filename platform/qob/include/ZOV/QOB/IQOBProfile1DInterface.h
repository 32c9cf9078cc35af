// The object interface of a one-dimensional profile of the object model (one of the model's object types
// that the property classes refer to). It declares the object chain only. The model's type
// "Geometry::Profile1D" (ObjectModel::kProfile1DTypeName) has objects that answer it: made
// with ObjectModel::createPersistentObject, wrapped by the object factory's own manager.
#pragma once

#include "ZOV/QOB/IQOBDynamicObjectInterface.h"

namespace ZOV::QOB {

class ZOV_SHARED IQOBProfile1DInterface : public IQOBDynamicObjectInterface {
    ZOV_INTERFACE("86a6da65-0bb6-395d-bdba-f855e3a11323", "ZOV.QOB.IQOBProfile1D", IQOBDynamicObjectInterface)

protected:
    ~IQOBProfile1DInterface() = default;
};

}  // namespace ZOV::QOB

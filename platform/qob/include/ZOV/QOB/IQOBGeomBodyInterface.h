// The object interface of a geometry body of the object model (one of the model's object types
// that the property classes refer to). It declares the object chain only; the operations
// of its own are added with the object type itself.
#pragma once

#include "ZOV/QOB/IQOBDynamicObjectInterface.h"

namespace ZOV::QOB {

class ZOV_SHARED IQOBGeomBodyInterface : public IQOBDynamicObjectInterface {
    ZOV_INTERFACE("c91b6ae1-c840-3a2f-ba23-e313a40335fd", "ZOV.QOB.IQOBGeomBody", IQOBDynamicObjectInterface)

protected:
    ~IQOBGeomBodyInterface() = default;
};

}  // namespace ZOV::QOB

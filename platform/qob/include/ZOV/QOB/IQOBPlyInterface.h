// The object interface of a ply of the object model (one of the model's object types
// that the property classes refer to). It declares the object chain only; the operations
// of its own are added with the object type itself.
#pragma once

#include "ZOV/QOB/IQOBDynamicObjectInterface.h"

namespace ZOV::QOB {

class ZOV_SHARED IQOBPlyInterface : public IQOBDynamicObjectInterface {
    ZOV_INTERFACE("129fcefd-f056-3a07-b200-6f059119e3a7", "ZOV.QOB.IQOBPly", IQOBDynamicObjectInterface)

protected:
    ~IQOBPlyInterface() = default;
};

}  // namespace ZOV::QOB

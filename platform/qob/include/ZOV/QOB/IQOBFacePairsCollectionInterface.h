// The object interface of a face-pairs collection of the object model (one of the model's object types
// that the property classes refer to). It declares the object chain only; the operations
// of its own are added with the object type itself.
#pragma once

#include "ZOV/QOB/IQOBDynamicObjectInterface.h"

namespace ZOV::QOB {

class ZOV_SHARED IQOBFacePairsCollectionInterface : public IQOBDynamicObjectInterface {
    ZOV_INTERFACE("5738fe35-7557-32ca-af9c-c214a49ebdbe", "ZOV.QOB.IQOBFacePairsCollection", IQOBDynamicObjectInterface)

protected:
    ~IQOBFacePairsCollectionInterface() = default;
};

}  // namespace ZOV::QOB

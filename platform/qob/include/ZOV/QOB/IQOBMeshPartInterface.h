// The object interface of a mesh part of the object model ("Part::MeshPart"): the finite
// elements of one Part, made under the Part. It declares the object chain only: its meshes
// are reached through its core object, a persistence-framework mesh part
// (PersistenceFW::CAEData::IMeshPartInterface, getCoreObject), and its mesh bodies are
// made under it.
#pragma once

#include "ZOV/QOB/IQOBDynamicObjectInterface.h"
#include "ZOV/ZOVSequence.h"

namespace ZOV::QOB {

class ZOV_SHARED IQOBMeshPartInterface : public IQOBDynamicObjectInterface {
    ZOV_INTERFACE("518047b0-2fbe-3f65-9151-cdfee9b2e5e6", "ZOV.QOB.IQOBMeshPart", IQOBDynamicObjectInterface)

protected:
    ~IQOBMeshPartInterface() = default;
};

using MeshPartPtr = ZOVSmartPointer<IQOBMeshPartInterface>;
using MeshPartSequence = ZOVSequence<MeshPartPtr>;

}  // namespace ZOV::QOB

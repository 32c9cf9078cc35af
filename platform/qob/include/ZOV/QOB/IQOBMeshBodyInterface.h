// The object interface of a mesh body of the object model ("Part::MeshBody"): one body of
// finite elements of a Part. Discrete regions list mesh bodies and give each of their
// elements the position of its body in that list; associations of listed elements name
// the mesh body the elements belong to.
#pragma once

#include "ZOV/QOB/IQOBDynamicObjectInterface.h"

namespace ZOV::QOB {

class IQOBPartInterface;  // ZOV/QOB/IQOBPartInterface.h

class ZOV_SHARED IQOBMeshBodyInterface : public IQOBDynamicObjectInterface {
    ZOV_INTERFACE("8bf009a8-9113-38ec-a7ee-cb85e06c2bd9", "ZOV.QOB.IQOBMeshBody", IQOBDynamicObjectInterface)
public:
    // The Part that owns the mesh body: the nearest of its ancestors of type "Part::Part"
    // (its parent, or a parent further up); empty when none of them is a Part.
    virtual ZOVSmartPointer<IQOBPartInterface> getPart() = 0;  // 131

protected:
    ~IQOBMeshBodyInterface() = default;
};

using MeshBodyPtr = ZOVSmartPointer<IQOBMeshBodyInterface>;
using MeshBodySequence = ZOVSequence<MeshBodyPtr>;

}  // namespace ZOV::QOB

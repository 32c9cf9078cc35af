// A mesh part of the persistence framework: the core object of a mesh-part object of the
// model ("Part::MeshPart", IQOBMeshPartInterface). Its meshes are the FE mesh objects
// ("Part::FEMesh") made under the mesh part; it finds them by their IDs, and translates the
// IDs of their elements between the model's 64-bit numbering and its own 32-bit one.
//
// The 32-bit numbering: the elements of the live meshes, mesh by mesh in creation order and
// each mesh's in its listing order, are numbered from 1; an element listed twice keeps its
// first number.
#pragma once

#include <cstdint>

#include "ZOV/ZOVSequence.h"

#include "ZOV/PersistenceFW/CAEData/IMeshInterface.h"
#include "ZOV/PersistenceFW/CAEData/IPersistentObjectInterface.h"

namespace ZOV::PersistenceFW::CAEData {

class ZOV_SHARED IMeshPartInterface : public IPersistentObjectInterface {
    ZOV_INTERFACE("f63131ec-9f86-3e79-ac0c-0f31e05ebbc5", "ZOV.PersistenceFW.CAEData.IMeshPart",
                  IPersistentObjectInterface)
public:
    // The mesh (the core of the FE mesh) whose ID is `meshId`: the first, in creation order,
    // of the mesh part's live FE meshes with that ID. `mesh` is written only on success; an
    // FE mesh made without core gives success with an empty handle. kNotFound when the mesh
    // part holds no mesh of that ID, kModelClosed once its object has gone. Call log
    // {"getMesh", <mesh-part name in quotes> <ID>}; fault seam "getMesh".
    virtual ZOV::ZOVResult_22_9 getMesh(uint32_t meshId, MeshPtr& mesh) = 0;  // 20
    // The 32-bit IDs of the elements whose 64-bit IDs are `ids`, in their order, replacing
    // the contents of `translated`; an ID of no element of the mesh part's meshes is left
    // out. Call log {"translateElementIds64To32", <mesh-part name in quotes> <count of IDs>};
    // fault seam "translateElementIds64To32"; kModelClosed once its object has gone. Every
    // failure leaves `translated` unchanged.
    virtual ZOV::ZOVResult_22_9 translateElementIds64To32(const ZOV::ZOVSequence<uint64_t>& ids,
                                                          ZOV::ZOVSequence<uint32_t>& translated) = 0;  // 21
    // The 64-bit IDs of the elements whose 32-bit IDs are `ids`, as above; a number that no
    // element has is left out. Call log and fault seam "translateElementIds32To64".
    virtual ZOV::ZOVResult_22_9 translateElementIds32To64(const ZOV::ZOVSequence<uint32_t>& ids,
                                                          ZOV::ZOVSequence<uint64_t>& translated) = 0;  // 22

protected:
    ~IMeshPartInterface() = default;
};

}  // namespace ZOV::PersistenceFW::CAEData

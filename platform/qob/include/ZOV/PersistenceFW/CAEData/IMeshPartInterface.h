// A mesh part of the persistence framework: the core object of a mesh-part object of the
// model ("Part::MeshPart", IQOBMeshPartInterface). Its meshes are the FE mesh objects
// ("Part::FEMesh") made under the mesh part; it finds them by their IDs.
#pragma once

#include <cstdint>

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

protected:
    ~IMeshPartInterface() = default;
};

}  // namespace ZOV::PersistenceFW::CAEData

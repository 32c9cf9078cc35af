// The model's object types over finite elements that the queries read: mesh parts, FE
// meshes (with their discretized-curve extension) and communicator regions; the functions
// that build their objects for the object factory's table (ModelObjectTypes.cpp), and the
// mesh-body operations that every region over a mesh body shares.
#pragma once

#include <cstdint>
#include <string>

#include "ObjectTypeSupport.h"
#include "ZOV/PersistenceFW/CAEData/IDynamicPersistentObjectInterface.h"
#include "ZOV/QOB/IQOBMeshRegionInterface.h"
#include "ZOV/QOB/ObjectModelTypes.h"

namespace ZOV::QOB::detail {

// Each builds the object of the persistent object `object` (of its type) over
// QOBExtendedCoreObject, in a tie named `serviceName` that answers the type's interface:
// "Part::FEMesh" IQOBFEMeshInterface (and IQOBDiscretizedCurveInterface while its extension
// is a discretized curve), "Regions::Communicator" IQOBMeshRegionInterface. (A mesh part has
// no operations of its own: makeObject<IQOBMeshPartInterface> builds its object.)
ObjectPtr makeFEMesh(std::string serviceName, const ObjectManagerPtr& manager,
                     const PersistenceFW::CAEData::DynamicPersistentObjectPtr& object, ConstructOption option);
ObjectPtr makeCommunicator(std::string serviceName, const ObjectManagerPtr& manager,
                           const PersistenceFW::CAEData::DynamicPersistentObjectPtr& object,
                           ConstructOption option);

// The operations of IQOBMeshRegionInterface over the region's attribute "MeshBody" (kept
// without notification), whose set-flag bit is kBit. Base is the class the tie's own
// operations are written over.
template <class Base, class Tie, uint8_t kBit>
class MeshRegionOperations : public Base {
public:
    MeshBodyPtr getMeshBody() override {
        return loadReference<IQOBMeshBodyInterface>(objectOf<Tie>(this), u"MeshBody");
    }
    void setMeshBody(const MeshBodyPtr& body) override {
        storeReference(objectOf<Tie>(this), u"MeshBody", kBit, ObjectPtr(body));
    }

protected:
    ~MeshRegionOperations() = default;
};

}  // namespace ZOV::QOB::detail

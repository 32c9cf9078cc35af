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
// "Part::MeshPart" IQOBMeshPartInterface, "Part::FEMesh" IQOBFEMeshInterface (and
// IQOBDiscretizedCurveInterface while its extension is a discretized curve),
// "Regions::Communicator" IQOBMeshRegionInterface.
ObjectPtr makeMeshPart(std::string serviceName, const ObjectManagerPtr& manager,
                       const PersistenceFW::CAEData::DynamicPersistentObjectPtr& object,
                       ConstructOption option);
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
        return MeshBodyPtr(objectOf<Tie>(this).getQOBInfAttribute(u"MeshBody"), Cast::Checked);
    }
    void setMeshBody(const MeshBodyPtr& body) override {
        QOBExtendedCoreObject& region = objectOf<Tie>(this);
        region.setQOBInfAttribute(u"MeshBody", ObjectPtr(body), false, 0);
        region.setAttributeSetFlag(kBit);
    }

protected:
    ~MeshRegionOperations() = default;
};

}  // namespace ZOV::QOB::detail

// The object interface every region of the model over finite elements answers
// ("Regions::Communicator", and "Regions::ApplicationRegion" through its own interface,
// which is over this one): the mesh body whose elements the region lies on.
//
// The mesh body is the region's attribute "MeshBody", kept without notification (orphaning
// the body does not change the region); setMeshBody sets the attribute's bit (bit 1 of a
// communicator, bit 4 of an application region). A body that is not a persistent object of
// any model throws QOBException kNotAPersistentObject and changes nothing.
#pragma once

#include "ZOV/QOB/IQOBDynamicObjectInterface.h"
#include "ZOV/QOB/IQOBMeshBodyInterface.h"

namespace ZOV::QOB {

class ZOV_SHARED IQOBMeshRegionInterface : public IQOBDynamicObjectInterface {
    ZOV_INTERFACE("9482b666-87e0-3b1e-889c-6a9e4b1c1af2", "ZOV.QOB.IQOBMeshRegion", IQOBDynamicObjectInterface)
public:
    // The mesh body; empty until one is set (or after an empty one was set).
    virtual MeshBodyPtr getMeshBody() = 0;                  // 131
    virtual void setMeshBody(const MeshBodyPtr& body) = 0;  // 132

protected:
    ~IQOBMeshRegionInterface() = default;
};

}  // namespace ZOV::QOB

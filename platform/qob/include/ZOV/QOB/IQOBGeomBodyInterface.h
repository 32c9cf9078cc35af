// The object interface of a geometry body of the object model ("Geometry::GeomBody"). It
// declares the object chain only: the body itself, a persistence-framework geometry body
// (PersistenceFW::CAEData::IGeomBodyInterface), is its core object (getCoreObject).
#pragma once

#include "ZOV/QOB/IQOBDynamicObjectInterface.h"

namespace ZOV::QOB {

class ZOV_SHARED IQOBGeomBodyInterface : public IQOBDynamicObjectInterface {
    ZOV_INTERFACE("c91b6ae1-c840-3a2f-ba23-e313a40335fd", "ZOV.QOB.IQOBGeomBody", IQOBDynamicObjectInterface)

protected:
    ~IQOBGeomBodyInterface() = default;
};

}  // namespace ZOV::QOB

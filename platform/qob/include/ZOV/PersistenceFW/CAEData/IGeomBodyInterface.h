// A geometry body of the persistence framework: the core object of a geometry-body object
// of the model ("Geometry::GeomBody"), which a layered panel names as its Surface and an
// application region as its body. It is a persistent object and adds no operation: what
// clients ask of a body is its identity (isSameObject).
#pragma once

#include "ZOV/PersistenceFW/CAEData/IPersistentObjectInterface.h"

namespace ZOV::PersistenceFW::CAEData {

class ZOV_SHARED IGeomBodyInterface : public IPersistentObjectInterface {
    ZOV_INTERFACE("a3734024-32bc-3a65-9b16-9c48abe8d70e", "ZOV.PersistenceFW.CAEData.IGeomBody",
                  IPersistentObjectInterface)

protected:
    ~IGeomBodyInterface() = default;
};

}  // namespace ZOV::PersistenceFW::CAEData

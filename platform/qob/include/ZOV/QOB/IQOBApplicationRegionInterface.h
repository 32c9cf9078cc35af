// The object interface of an application region of the object model
// ("Regions::ApplicationRegion"): a region of the model given by its type, the geometries
// it covers and the geometry body they lie on. Composite zones and plies name regions as
// their coverage. Over IQOBMeshRegionInterface, a region also names the mesh body it lies
// on (its attribute "MeshBody", bit 4).
//
// The values are attributes of the region's persistent object ("RegionType" bit 1,
// "Geometries" bit 2, "GeomBody" bit 3; "Description" bit 0), kept without notification:
// orphaning a geometry or a body does not change the region. Each setter stores its value
// and sets its bit; a value that is not a persistent object of any model throws
// QOBException kNotAPersistentObject and changes nothing.
#pragma once

#include <cstdint>

#include "ZOV/PersistenceFW/CAEData/IGeomBodyInterface.h"
#include "ZOV/PersistenceFW/CAEData/IGeometryInterface.h"
#include "ZOV/QOB/IQOBMeshRegionInterface.h"
#include "ZOV/QOB/ObjectModelTypes.h"

namespace ZOV::QOB {

// The region types a region reports (other values are the kinds of region given by more
// than geometry).
enum ApplicationRegionType : uint32_t {
    REGION_UNDEFINED = 0,
    REGION_GEOMONLY = 1,  // a region given by geometry alone
};

class ZOV_SHARED IQOBApplicationRegionInterface : public IQOBMeshRegionInterface {
    ZOV_INTERFACE("f83adf56-8456-3270-a0d6-4fe16ea20023", "ZOV.QOB.IQOBApplicationRegion", IQOBMeshRegionInterface)
public:
    virtual void setRegionType(uint32_t type) = 0;  // 133
    // 0 until set.
    virtual uint32_t getRegionType() = 0;  // 134
    // The geometries in order; an empty pointer is an empty entry.
    virtual void setGeometries(const PersistenceFW::CAEData::GeometrySequence& geometries) = 0;  // 135
    // The geometries as set (empty entries included); none until set.
    virtual PersistenceFW::CAEData::GeometrySequence getGeometries() = 0;  // 136
    virtual void setGeomBody(const PersistenceFW::CAEData::GeomBodyPtr& body) = 0;  // 137
    // Empty until set.
    virtual PersistenceFW::CAEData::GeomBodyPtr getGeomBody() = 0;  // 138

protected:
    ~IQOBApplicationRegionInterface() = default;
};

}  // namespace ZOV::QOB

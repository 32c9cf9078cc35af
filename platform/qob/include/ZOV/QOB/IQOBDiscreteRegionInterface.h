// The object interface of a discrete region of the object model ("Regions::DiscreteRegion"):
// one value per entity (an element, for the regions of a shell section), each entity on
// one of the region's mesh bodies, and the unit of the values.
//
// The data are three parallel arrays: the entity IDs, their values and, for each entity,
// the position of its mesh body in the region's own mesh-body list (from 0). A region never
// given data holds empty handles, an empty list and entity type 0.
#pragma once

#include <cstdint>

#include "ZOV/DynamicArray.h"
#include "ZOV/QOB/IQOBDiscreteRegionQueryInterface.h"
#include "ZOV/QOB/IQOBDynamicObjectInterface.h"
#include "ZOV/QOB/IQOBMeshBodyInterface.h"
#include "ZOV/Units.h"

namespace ZOV::QOB {

class ZOV_SHARED IQOBDiscreteRegionInterface : public IQOBDynamicObjectInterface {
    ZOV_INTERFACE("3a7d0845-8aef-39b7-9376-e72763ecb988", "ZOV.QOB.IQOBDiscreteRegion", IQOBDynamicObjectInterface)
public:
    // Copies of the data. `selector` -1 gives them whatever their entity type; another
    // selector gives them only when they were given with that entity type, and empty
    // arrays otherwise. `entityType` receives the entity type they were given with.
    virtual void getRegionData(int32_t selector, int32_t& entityType,
                               ZOV::DynamicArray::ArrayPtr1<int64_t>& entityIds,
                               ZOV::DynamicArray::ArrayPtr1<double>& values,
                               ZOV::DynamicArray::ArrayPtr1<int64_t>& meshBodyPositions) = 0;  // 131
    // The mesh-body list, in the order the positions count.
    virtual MeshBodySequence getRegionMeshBodies() = 0;  // 132
    // Replaces the data and the mesh-body list with the ones given (copies). Refused with
    // QOBException kBadArgument, nothing changed: arrays of different lengths, a position
    // outside the list, an empty entry in the list; `add` true (merging the data into those
    // held) is not offered: kNotSupported. Recorded in the call log ("setRegionData", the
    // region's name in quotes, the numbers of entities and of mesh bodies); fault seam
    // "setRegionData".
    virtual void setRegionData(int32_t entityType, const ZOV::DynamicArray::ArrayPtr1<int64_t>& entityIds,
                               const ZOV::DynamicArray::ArrayPtr1<double>& values,
                               const ZOV::DynamicArray::ArrayPtr1<int64_t>& meshBodyPositions,
                               const MeshBodySequence& meshBodies, bool add) = 0;  // 133
    // The unit of the values: a value whose unit word is theirs (its number means nothing);
    // the zero value (unit word 0) until one is given.
    virtual Util::Units::FloatValue getUnitTemplate() = 0;            // 134
    virtual void setUnitTemplate(const Util::Units::FloatValue& unit) = 0;  // 135
    // A new query of the region's element data (IQOBDiscreteRegionQueryInterface.h), holding
    // one reference for the caller; empty for a region that the test seam
    // Testing::overrideRegionQuery gives no query. Recorded in the call log
    // ("getRegionQuery", the region's name in quotes).
    virtual DiscreteRegionQueryPtr getRegionQuery() = 0;  // 136

protected:
    ~IQOBDiscreteRegionInterface() = default;
};

}  // namespace ZOV::QOB

// The query of a discrete region ("Regions::DiscreteRegion", IQOBDiscreteRegionInterface::
// getRegionQuery): the region's element data as a solver query reads them, the distinct
// values once each and every element pointing at its value.
//
// A query is a transient service made by its region; it holds the region and reads its
// data at each getElementLists call, so it sees what the region holds then. The caller owns
// the reference it receives.
#pragma once

#include <cstdint>

#include "ZOV/QOB/IQOBMeshPartInterface.h"
#include "ZOV/ZOVIService.h"
#include "ZOV/ZOVSequence.h"

namespace ZOV::QOB {

class ZOV_SHARED IQOBDiscreteRegionQueryInterface : public ZOVIServiceInterface {
    ZOV_INTERFACE("3fd19b1a-3745-30f3-bd35-28e1b3bf6237", "ZOV.QOB.IQOBDiscreteRegionQuery",
                  ZOVIServiceInterface)
public:
    // The mesh part whose element numbering the caller works in (empty: none). The lists do
    // not depend on it: the region's elements are given as they are stored. Recorded in the
    // call log ("setQueryScope", the region's and the scope's names in quotes, the scope's
    // "" when empty).
    virtual void setQueryScope(const MeshPartPtr& scope) = 0;  // 5
    // Which element numbering the IDs of the lists are in: false the model's 64-bit IDs,
    // true the 32-bit IDs of the mesh part. The region's elements are stored in 64-bit IDs.
    virtual bool getIdFlag() = 0;  // 6
    // The element lists of the region's data given with entity type 1 (elements; other
    // data give empty lists): `values` the distinct stored values (compared bit for bit) in
    // order of first appearance; `ids` the element IDs in stored order; `valueIndices`,
    // parallel to them, the position in `values` of each element's value; `bodyPositions`,
    // parallel to the IDs, the position of each element's mesh body in the region's list.
    // A stored value list shorter than the IDs gives as many value indices as values, and
    // a position list of another length is given as stored. Recorded in the call log
    // ("getElementLists", the region's name in quotes); fault seam "getElementLists".
    virtual void getElementLists(ZOVSequence<double>& values, ZOVSequence<int64_t>& bodyPositions,
                                 ZOVSequence<int64_t>& ids,
                                 ZOVSequence<int64_t>& valueIndices) = 0;  // 7

protected:
    ~IQOBDiscreteRegionQueryInterface() = default;
};

using DiscreteRegionQueryPtr = ZOVSmartPointer<IQOBDiscreteRegionQueryInterface>;

}  // namespace ZOV::QOB

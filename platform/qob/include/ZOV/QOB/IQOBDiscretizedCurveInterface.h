// The discretized-curve extension of an FE mesh ("Part::FEMesh" with the extension
// MeshExtension::DiscretizedCurve; a mesh without it does not answer this interface): the
// stations along a curve, one per node of the mesh, each with its node ID and its
// parametric position, and the section's Y and Z direction vectors (one pair for a straight
// curve, one pair per station for a curved one).
//
// The data are attributes of the mesh's persistent object ("StationNodeIDs",
// "StationPositions", "StationYVectors", "StationZVectors", "Straight"), given by
// setStations; nothing is checked, so the arrays may have any lengths. A curve never given
// stations answers empty handles and false. Arrays are copies.
#pragma once

#include <cstdint>

#include "ZOV/DynamicArray.h"
#include "ZOV/QOB/IQOBFEMeshInterface.h"

namespace ZOV::QOB {

class ZOV_SHARED IQOBDiscretizedCurveInterface : public IQOBFEMeshInterface {
    ZOV_INTERFACE("761fedeb-9510-3ddc-90bd-bc1c09053be3", "ZOV.QOB.IQOBDiscretizedCurve", IQOBFEMeshInterface)
public:
    // The node ID of each station, in curve order. `flag` is recorded in the call log
    // ({"getStationNodeIDs", "mesh 7 flag true"}) and does not change the answer. A curve
    // given a refusal (ObjectModel::refuseStationNodeIDs) throws ZOVUserException_22 with its
    // text instead.
    virtual ZOV::DynamicArray::ArrayPtr1<uint64_t> getStationNodeIDs(bool flag) = 0;  // 134
    virtual ZOV::DynamicArray::ArrayPtr1<double> getStationPositions() = 0;            // 135
    // Three values (x, y, z) per vector.
    virtual ZOV::DynamicArray::ArrayPtr1<double> getStationYVectors() = 0;  // 136
    virtual ZOV::DynamicArray::ArrayPtr1<double> getStationZVectors() = 0;  // 137
    virtual bool isStraight() = 0;                                          // 138
    virtual void setStations(const ZOVSequence<uint64_t>& nodeIds,
                             const ZOV::DynamicArray::ArrayPtr1<double>& positions,
                             const ZOV::DynamicArray::ArrayPtr1<double>& yVectors,
                             const ZOV::DynamicArray::ArrayPtr1<double>& zVectors,
                             bool straight) = 0;  // 139

protected:
    ~IQOBDiscretizedCurveInterface() = default;
};

}  // namespace ZOV::QOB

// The object interface of an FE mesh of the object model ("Part::FEMesh"): one mesh of a
// mesh part, made under the mesh part. Its core object is the persistence-framework mesh
// (PersistenceFW::CAEData::IMeshInterface), which gives the mesh's data to its readers; this
// interface sets them and tells whether the mesh carries an extension. A mesh whose
// extension is a discretized curve also answers IQOBDiscretizedCurveInterface.
//
// The data are attributes of the mesh's persistent object ("MeshID", "Dimension",
// "NodeIds", the element arrays "ElementIds", "ElementWords", "ElementKinds",
// "ElementNodeIndices" and the node-ID list "ElementNodeIds", "Extension"); a mesh never
// given data has ID 0, dimension 0, no nodes, no elements and no extension.
#pragma once

#include <cstdint>

#include "ZOV/PersistenceFW/CAEData/IMeshInterface.h"
#include "ZOV/QOB/IQOBDynamicObjectInterface.h"
#include "ZOV/ZOVSequence.h"

namespace ZOV::QOB {

// What a mesh carries beyond its elements.
enum class MeshExtension : int32_t {
    None = 0,
    DiscretizedCurve = 1,  // the mesh answers IQOBDiscretizedCurveInterface
    Other = 2,             // an extension of another kind
};

class ZOV_SHARED IQOBFEMeshInterface : public IQOBDynamicObjectInterface {
    ZOV_INTERFACE("248bec9d-fad8-376e-b383-b7957c5f9e2b", "ZOV.QOB.IQOBFEMesh", IQOBDynamicObjectInterface)
public:
    // True when the mesh carries an extension (of any kind).
    virtual bool hasExtension() = 0;  // 131
    // Replaces the mesh's data: its ID, its dimension, its node IDs, and its elements with
    // the node-ID list their records point into (copies; nothing is checked, so a record may
    // point anywhere).
    virtual void setMesh(uint32_t meshId, uint8_t dimension, const ZOVSequence<uint64_t>& nodeIds,
                         const ZOVSequence<PersistenceFW::CAEData::MeshElementRecord>& elements,
                         const ZOVSequence<uint64_t>& elementNodeIds) = 0;  // 132
    virtual void setExtension(MeshExtension extension) = 0;              // 133

protected:
    ~IQOBFEMeshInterface() = default;
};

using FEMeshPtr = ZOVSmartPointer<IQOBFEMeshInterface>;

}  // namespace ZOV::QOB

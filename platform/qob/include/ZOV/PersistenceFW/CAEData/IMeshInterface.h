// A finite-element mesh of the persistence framework: the core object of an FE mesh
// object of the model ("Part::FEMesh", IQOBFEMeshInterface), one of the meshes of a mesh
// part. It gives its ID, its dimension, its node IDs and its elements.
//
// The elements are listed into a request record that the caller fills in place: the
// request kind (byte 0), then three sequences, the element records, a second list of
// records of the same layout (which this object model leaves empty) and the node-ID list
// that the records point into. Each record names the position in that node-ID list of its
// element's first node ID; the element's further node IDs follow it.
//
// Every operation returns a result: a failure (code, one text parameter) leaves its
// outputs unchanged. Each is recorded in the call log with the mesh's ID ("mesh 7"), and
// the node-ID read with its option, the listing with its request kind and flag
// ({"getElements", "mesh 7 kind 5 flag true"}); each has a fault seam named after it
// ("getID", "getDimension", "getNodeIds", "getElements"), which also answers for the
// mesh's call-log detail (failNextCallOn). Once the mesh's object has gone, they fail with
// kModelClosed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ZOV/PersistenceFW/CAEData/IPersistentObjectInterface.h"
#include "ZOV/ZOVSequence.h"

namespace ZOV::PersistenceFW::CAEData {

// One element of a listing: 24 bytes, laid out as the framework's element records.
struct MeshElementRecord {
    uint64_t elementId = 0;  // bytes 0-7
    uint32_t word = 0;       // bytes 8-11: 0 for an element of the mesh itself
    uint8_t kind = 0;        // byte 12: the element's kind (2: a two-node line)
    uint8_t reserved1[3] = {};
    uint32_t nodeIndex = 0;  // bytes 16-19: position of the first node ID in the node-ID list
    uint32_t reserved2 = 0;
};
static_assert(sizeof(MeshElementRecord) == 24);
static_assert(offsetof(MeshElementRecord, elementId) == 0);
static_assert(offsetof(MeshElementRecord, word) == 8);
static_assert(offsetof(MeshElementRecord, kind) == 12);
static_assert(offsetof(MeshElementRecord, nodeIndex) == 16);

// The element kind of a two-node line element.
inline constexpr uint8_t kLineElementKind = 2;

// The request record of an element listing.
struct MeshElementListing {
    uint8_t kind = 0;  // byte 0: the request kind (1 or 5)
    ZOV::ZOVSequence<MeshElementRecord> elements;
    ZOV::ZOVSequence<MeshElementRecord> secondElements;
    ZOV::ZOVSequence<uint64_t> nodeIds;
};
static_assert(offsetof(MeshElementListing, kind) == 0);

class ZOV_SHARED IMeshInterface : public IPersistentObjectInterface {
    ZOV_INTERFACE("1c979604-dfa9-3581-b4e0-619c2329ccfa", "ZOV.PersistenceFW.CAEData.IMesh",
                  IPersistentObjectInterface)
public:
    // The mesh's ID within its mesh part.
    virtual ZOV::ZOVResult_22_9 getID(uint32_t& id) = 0;  // 20
    // 1 for a mesh of line elements, 2 of faces, 3 of solids.
    virtual ZOV::ZOVResult_22_9 getDimension(uint8_t& dimension) = 0;  // 21
    // The IDs of the mesh's nodes, replacing the contents of `nodeIds`. `option` is recorded
    // and does not change the answer.
    virtual ZOV::ZOVResult_22_9 getNodeIds(ZOV::ZOVSequence<uint64_t>& nodeIds, int32_t option) = 0;  // 22
    // The elements in the mesh's order, filled into `listing` (its three sequences are
    // replaced). The request kinds 1 and 5 give the same listing; `flag` is recorded and does
    // not change it. Another kind fails with kBadArgument and fills nothing.
    virtual ZOV::ZOVResult_22_9 getElements(MeshElementListing& listing, bool flag) = 0;  // 23

protected:
    ~IMeshInterface() = default;
};

using MeshPtr = ZOV::ZOVSmartPointer<IMeshInterface>;

}  // namespace ZOV::PersistenceFW::CAEData

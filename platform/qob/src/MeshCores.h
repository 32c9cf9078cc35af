// Inside the object model: the core objects of mesh parts and FE meshes (see
// IMeshPartInterface.h and IMeshInterface.h), which answer from the attributes of their
// dynamic persistent objects.
#pragma once

#include <vector>

#include "Store.h"
#include "ZOV/PersistenceFW/CAEData/IMeshInterface.h"
#include "ZOV/PersistenceFW/CAEData/IMeshPartInterface.h"

namespace ZOV::PersistenceFW::CAEData::detail {

// The core of a mesh part: its meshes are its children of type "Part::FEMesh".
class MeshPartCore final : public CoreObject<IMeshPartInterface> {
public:
    using CoreObject::CoreObject;
    ZOVResult_22_9 getMesh(uint32_t meshId, MeshPtr& mesh) override;
    ZOVResult_22_9 translateElementIds64To32(const ZOV::ZOVSequence<uint64_t>& ids,
                                             ZOV::ZOVSequence<uint32_t>& translated) override;
    ZOVResult_22_9 translateElementIds32To64(const ZOV::ZOVSequence<uint32_t>& ids,
                                             ZOV::ZOVSequence<uint64_t>& translated) override;

protected:
    std::string serviceName() const override { return "ZOV.PersistenceFW.MeshPart"; }

private:
    // The 64-bit IDs of the elements of the live meshes in the order that numbers them
    // (from 1), each ID once.
    std::vector<uint64_t> numberedElements() const;
};

// The core of an FE mesh: its data are the owner's attributes.
class MeshCore final : public CoreObject<IMeshInterface> {
public:
    using CoreObject::CoreObject;
    ZOVResult_22_9 getID(uint32_t& id) override;
    ZOVResult_22_9 getDimension(uint8_t& dimension) override;
    ZOVResult_22_9 getNodeIds(ZOV::ZOVSequence<uint64_t>& nodeIds, int32_t option) override;
    ZOVResult_22_9 getElements(MeshElementListing& listing, bool flag) override;

protected:
    std::string serviceName() const override { return "ZOV.PersistenceFW.Mesh"; }

private:
    // "mesh <ID>" of the call log ("mesh ?" once the owner has gone).
    std::string detail() const;
};

}  // namespace ZOV::PersistenceFW::CAEData::detail

// Mesh parts, FE meshes with their discretized-curve extension, and communicator regions:
// their own operations, written over the attributes of their persistent objects (see the
// type definitions in Schema.cpp); and the model's refusal of a curve's station node IDs.
#include "MeshObjectTypes.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Store.h"
#include "ZOV/QOB/IQOBDiscretizedCurveInterface.h"
#include "ZOV/QOB/IQOBFEMeshInterface.h"
#include "ZOV/QOB/ObjectModel.h"
#include "ZOV/QOB/Testing.h"
#include "ZOV/StringUtility.h"
#include "ZOV/ZOVException.h"

namespace ZOV::QOB::detail {

namespace {

namespace PFW = PersistenceFW::CAEData;
using Int64Array = DynamicArray::ArrayPtr1<int64_t>;
using Real64Array = DynamicArray::ArrayPtr1<double>;
using UInt64Array = DynamicArray::ArrayPtr1<uint64_t>;
using AT = PFW::AttributeType;

Int64Array signedArray(const std::vector<uint64_t>& values) {
    Int64Array out = Int64Array::create(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) out[i] = static_cast<int64_t>(values[i]);
    return out;
}

template <class Base, class Tie>
class FEMeshOperations : public Base {
public:
    bool hasExtension() override { return extension() != MeshExtension::None; }
    void setMesh(uint32_t meshId, uint8_t dimension, const ZOVSequence<uint64_t>& nodeIds,
                 const ZOVSequence<PFW::MeshElementRecord>& elements,
                 const ZOVSequence<uint64_t>& elementNodeIds) override {
        QOBExtendedCoreObject& mesh = objectOf<Tie>(this);
        const std::size_t n = elements.size();
        Int64Array ids = Int64Array::create(n);
        Int64Array words = Int64Array::create(n);
        Int64Array kinds = Int64Array::create(n);
        Int64Array indices = Int64Array::create(n);
        for (std::size_t i = 0; i < n; ++i) {
            ids[i] = static_cast<int64_t>(elements[i].elementId);
            words[i] = elements[i].word;
            kinds[i] = elements[i].kind;
            indices[i] = elements[i].nodeIndex;
        }
        mesh.setInt32Attribute(u"MeshID", static_cast<int32_t>(meshId));
        mesh.setInt32Attribute(u"Dimension", dimension);
        storeArray(mesh, u"NodeIds", signedArray(nodeIds.items()));
        storeArray(mesh, u"ElementIds", ids);
        storeArray(mesh, u"ElementWords", words);
        storeArray(mesh, u"ElementKinds", kinds);
        storeArray(mesh, u"ElementNodeIndices", indices);
        storeArray(mesh, u"ElementNodeIds", signedArray(elementNodeIds.items()));
    }
    void setExtension(MeshExtension kind) override {
        objectOf<Tie>(this).setInt32Attribute(u"Extension", static_cast<int32_t>(kind));
    }

    UInt64Array getStationNodeIDs(bool flag) override {
        QOBExtendedCoreObject& mesh = objectOf<Tie>(this);
        Testing::recordCall("getStationNodeIDs", "mesh " + std::to_string(meshId()) +
                                                     (flag ? " flag true" : " flag false"));
        const icu::UnicodeString refusal = mesh.getUStringAttribute(u"StationNodeIDsRefusal");
        if (!refusal.isEmpty()) {
            ZOVUserException_22 failure(false);
            failure.setText(refusal);
            failure.throwit("ZOVException");
        }
        const Int64Array stored = loadArray<Int64Array>(mesh, u"StationNodeIDs", AT::Int64Array);
        if (stored.isNull()) return UInt64Array();
        UInt64Array ids = UInt64Array::create(stored.size());
        for (std::size_t i = 0; i < stored.size(); ++i) ids[i] = static_cast<uint64_t>(stored[i]);
        return ids;
    }
    Real64Array getStationPositions() override { return stations(u"StationPositions"); }
    Real64Array getStationYVectors() override { return stations(u"StationYVectors"); }
    Real64Array getStationZVectors() override { return stations(u"StationZVectors"); }
    bool isStraight() override { return objectOf<Tie>(this).getBoolAttribute(u"Straight"); }
    void setStations(const ZOVSequence<uint64_t>& nodeIds, const Real64Array& positions,
                     const Real64Array& yVectors, const Real64Array& zVectors, bool straight) override {
        QOBExtendedCoreObject& mesh = objectOf<Tie>(this);
        storeArray(mesh, u"StationNodeIDs", signedArray(nodeIds.items()));
        storeArray(mesh, u"StationPositions", positions);
        storeArray(mesh, u"StationYVectors", yVectors);
        storeArray(mesh, u"StationZVectors", zVectors);
        mesh.setBoolAttribute(u"Straight", straight);
    }

    // The tie answers the curve's identifier only while the extension is a discretized curve.
    bool offersInterface(const ZOVUUID& id) {
        return id != IQOBDiscretizedCurveInterface::kIID || extension() == MeshExtension::DiscretizedCurve;
    }

protected:
    ~FEMeshOperations() = default;

private:
    MeshExtension extension() {
        return static_cast<MeshExtension>(objectOf<Tie>(this).getInt32Attribute(u"Extension"));
    }
    uint32_t meshId() { return static_cast<uint32_t>(objectOf<Tie>(this).getInt32Attribute(u"MeshID")); }
    Real64Array stations(const char16_t* key) {
        return loadArray<Real64Array>(objectOf<Tie>(this), key, AT::Real64Array);
    }
};

template <class Base, class Tie>
using CommunicatorOperations = MeshRegionOperations<Base, Tie, 1>;

}  // namespace

ObjectPtr makeFEMesh(std::string serviceName, const ObjectManagerPtr& manager,
                     const PFW::DynamicPersistentObjectPtr& object, ConstructOption option) {
    return makeObject<IQOBDiscretizedCurveInterface, FEMeshOperations>(std::move(serviceName), manager, object,
                                                                       option);
}

ObjectPtr makeCommunicator(std::string serviceName, const ObjectManagerPtr& manager,
                           const PFW::DynamicPersistentObjectPtr& object, ConstructOption option) {
    return makeObject<IQOBMeshRegionInterface, CommunicatorOperations>(std::move(serviceName), manager, object,
                                                                       option);
}

}  // namespace ZOV::QOB::detail

namespace ZOV::QOB::ObjectModel {

void refuseStationNodeIDs(const ZOVIService& curve, const icu::UnicodeString& text) {
    PersistenceFW::CAEData::detail::DynamicObject* mesh = PersistenceFW::CAEData::detail::resolve(curve);
    if (mesh == nullptr) {
        QOBException::throwResult(
            failure(ResultCode::kNotAPersistentObject,
                    u"refuseStationNodeIDs: the service given is not a persistent object of any model"));
    }
    QOBException::throwIfFailed(mesh->writeValue(u"StationNodeIDsRefusal",
                                                 PersistenceFW::CAEData::AttributeValue(text), {}));
}

}  // namespace ZOV::QOB::ObjectModel

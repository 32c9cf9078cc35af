/*
 * Answers queries about a mesh part and its single meshes by reading the attributes of persistent
 * objects when asked. Nothing is cached here, so the part's 32-bit element numbers are worked out
 * again from the live meshes on each translation. An operation enters the call log first, where an
 * armed fault can end it, and only then checks its owner. Answers go out through reference
 * parameters, which a fault, a missing owner or a refused request leaves as they were.
 */
#include "MeshCores.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ZOV/QOB/QOBException.h"
#include "ZOV/QOB/Testing.h"
#include "ZOV/StringUtility.h"

namespace ZOV::PersistenceFW::CAEData::detail {

namespace {

namespace Code = ZOV::QOB::ResultCode;
using QOB::Testing::enterCall;
using Int64Array = ZOV::DynamicArray::ArrayPtr1<int64_t>;

const icu::UnicodeString kFEMeshType(u"Part::FEMesh");

// The ID is held as a signed 32-bit attribute and cast back to unsigned, so a stored -1 reads as
// 4294967295.
uint32_t meshIdOf(DynamicObject& mesh) {
    return static_cast<uint32_t>(mesh.valueOf<int32_t>(u"MeshID", AttributeType::Int32));
}

// Keeps order, length and duplicates; a negative entry wraps modulo 2^64, so -1 becomes
// 18446744073709551615.
std::vector<uint64_t> unsignedValues(const Int64Array& array) {
    std::vector<uint64_t> out(array.size());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<uint64_t>(array[i]);
    return out;
}

// Whether `o` is one of the live FE meshes of the mesh part `part`.
bool isLiveMeshOf(DynamicObject& o, DynamicObject& part) {
    // The type is compared by exact name, and an orphaned mesh is passed over even when its parent
    // ID still matches.
    return o.parentId() == part.getInternalID() && !o.isOrphaned() && o.type()->name() == kFEMeshType;
}

}  // namespace

// Scans the store's objects in order, so the first live mesh with the ID wins should two share it.
// If none matches, the result is kNotFound and `mesh` is unchanged.
ZOVResult_22_9 MeshPartCore::getMesh(uint32_t meshId, MeshPtr& mesh) {
    const std::string name = owner != nullptr ? quoted(owner->name()) : "?";
    if (auto f = enterCall("getMesh", name + " " + std::to_string(meshId))) return *f;
    // Holding the store in a local pointer keeps it alive for the whole scan.
    const std::shared_ptr<ModelStore> store = owner != nullptr ? owner->store() : nullptr;
    if (!store) return ownerGone("getMesh");
    for (DynamicObject* o : store->objects()) {
        if (!isLiveMeshOf(*o, *owner) || meshIdOf(*o) != meshId) continue;
        mesh = interface_query<IMeshInterface>(o->getCoreObject());
        return ZOVResult_22_9();
    }
    return QOB::failure(Code::kNotFound, fromUtf8("getMesh: the mesh part " + name + " holds no mesh " +
                                                  std::to_string(meshId)));
}

// Gives the distinct element IDs in the order they are first met, mesh by mesh in store order; an
// element's 32-bit number is its position here plus one. Meshes with the IDs 10, 20 and 20, 30
// give 10, 20, 30, so 30 has number 3. Both translations rely on this one order. The caller must
// have checked the owner and its store.
std::vector<uint64_t> MeshPartCore::numberedElements() const {
    std::vector<uint64_t> elements;
    std::unordered_set<uint64_t> seen;
    for (DynamicObject* o : owner->store()->objects()) {
        if (!isLiveMeshOf(*o, *owner)) continue;
        const Int64Array ids = o->valueOf<Int64Array>(u"ElementIds", AttributeType::Int64Array);
        for (const uint64_t id : unsignedValues(ids)) {
            if (seen.insert(id).second) elements.push_back(id);
        }
    }
    return elements;
}

// An ID that no live mesh holds is dropped without an error, so positions in the answer need not
// match those in `ids`: with elements 10, 20, 30, the request 30, 99, 10 gives 3, 1.
ZOVResult_22_9 MeshPartCore::translateElementIds64To32(const ZOV::ZOVSequence<uint64_t>& ids,
                                                       ZOV::ZOVSequence<uint32_t>& translated) {
    const std::string name = owner != nullptr ? quoted(owner->name()) : "?";
    if (auto f = enterCall("translateElementIds64To32", name + " " + std::to_string(ids.size()))) return *f;
    if (owner == nullptr || !owner->store()) return ownerGone("translateElementIds64To32");
    const std::vector<uint64_t> elements = numberedElements();
    std::unordered_map<uint64_t, uint32_t> numberOf;
    numberOf.reserve(elements.size());
    // Numbers start at 1, which the reverse translation undoes with `number - 1`.
    for (std::size_t k = 0; k < elements.size(); ++k) numberOf.emplace(elements[k], static_cast<uint32_t>(k + 1));
    std::vector<uint32_t> out;
    out.reserve(ids.size());
    for (const uint64_t id : ids) {
        if (const auto it = numberOf.find(id); it != numberOf.end()) out.push_back(it->second);
    }
    translated = ZOV::ZOVSequence<uint32_t>(std::move(out));
    return ZOVResult_22_9();
}

ZOVResult_22_9 MeshPartCore::translateElementIds32To64(const ZOV::ZOVSequence<uint32_t>& ids,
                                                       ZOV::ZOVSequence<uint64_t>& translated) {
    const std::string name = owner != nullptr ? quoted(owner->name()) : "?";
    if (auto f = enterCall("translateElementIds32To64", name + " " + std::to_string(ids.size()))) return *f;
    if (owner == nullptr || !owner->store()) return ownerGone("translateElementIds32To64");
    const std::vector<uint64_t> elements = numberedElements();
    std::vector<uint64_t> out;
    out.reserve(ids.size());
    for (const uint32_t number : ids) {
        // The test for 0 must stay, because `number - 1` would wrap around in unsigned arithmetic.
        // With three elements, 0 and 4 are dropped and 3 gives elements[2].
        if (number >= 1 && number <= elements.size()) out.push_back(elements[number - 1]);
    }
    translated = ZOV::ZOVSequence<uint64_t>(std::move(out));
    return ZOVResult_22_9();
}

// This text begins the call-log detail of the mesh operations, so a fault armed for one chosen
// mesh has to match it, as in "mesh 7".
std::string MeshCore::detail() const {
    return owner != nullptr ? "mesh " + std::to_string(meshIdOf(*owner)) : std::string("mesh ?");
}

ZOVResult_22_9 MeshCore::getID(uint32_t& id) {
    if (auto f = enterCall("getID", detail())) return *f;
    if (owner == nullptr) return ownerGone("getID");
    id = meshIdOf(*owner);
    return ZOVResult_22_9();
}

ZOVResult_22_9 MeshCore::getDimension(uint8_t& dimension) {
    if (auto f = enterCall("getDimension", detail())) return *f;
    if (owner == nullptr) return ownerGone("getDimension");
    dimension = static_cast<uint8_t>(owner->valueOf<int32_t>(u"Dimension", AttributeType::Int32));
    return ZOVResult_22_9();
}

// `option` only appears in the log detail; the node IDs returned are the same for any value.
ZOVResult_22_9 MeshCore::getNodeIds(ZOV::ZOVSequence<uint64_t>& nodeIds, int32_t option) {
    if (auto f = enterCall("getNodeIds", detail() + " option " + std::to_string(option))) return *f;
    if (owner == nullptr) return ownerGone("getNodeIds");
    nodeIds = ZOV::ZOVSequence<uint64_t>(
        unsignedValues(owner->valueOf<Int64Array>(u"NodeIds", AttributeType::Int64Array)));
    return ZOVResult_22_9();
}

// `listing` is both request and answer: its kind is read first and left unchanged, and the
// sequences are replaced on success.
ZOVResult_22_9 MeshCore::getElements(MeshElementListing& listing, bool flag) {
    const int kind = listing.kind;
    const std::string flagText = flag ? " flag true" : " flag false";
    if (auto f = enterCall("getElements", detail() + " kind " + std::to_string(kind) + flagText)) return *f;
    if (owner == nullptr) return ownerGone("getElements");
    // Kinds 1 and 5 get the same listing; another kind is refused after it has been logged.
    if (kind != 1 && kind != 5) {
        return QOB::failure(Code::kBadArgument, fromUtf8("getElements: the request kind " + std::to_string(kind) +
                                                         " is not offered by " + detail()));
    }
    const auto ids = owner->valueOf<Int64Array>(u"ElementIds", AttributeType::Int64Array);
    const auto words = owner->valueOf<Int64Array>(u"ElementWords", AttributeType::Int64Array);
    const auto kinds = owner->valueOf<Int64Array>(u"ElementKinds", AttributeType::Int64Array);
    const auto indices = owner->valueOf<Int64Array>(u"ElementNodeIndices", AttributeType::Int64Array);
    // setMesh writes the four arrays at one length; a shorter one cuts the listing.
    const std::size_t count = std::min({ids.size(), words.size(), kinds.size(), indices.size()});
    // Record i joins entry i of the four arrays, so lengths 5, 5, 5 and 4 give four records.
    std::vector<MeshElementRecord> records(count);
    for (std::size_t i = 0; i < count; ++i) {
        records[i].elementId = static_cast<uint64_t>(ids[i]);
        records[i].word = static_cast<uint32_t>(words[i]);
        records[i].kind = static_cast<uint8_t>(kinds[i]);
        records[i].nodeIndex = static_cast<uint32_t>(indices[i]);
    }
    listing.elements = ZOV::ZOVSequence<MeshElementRecord>(std::move(records));
    // Emptied so that a reused listing does not keep records from an earlier call.
    listing.secondElements = ZOV::ZOVSequence<MeshElementRecord>();
    // The node IDs are handed over in full; their length plays no part in `count`.
    listing.nodeIds = ZOV::ZOVSequence<uint64_t>(
        unsignedValues(owner->valueOf<Int64Array>(u"ElementNodeIds", AttributeType::Int64Array)));
    return ZOVResult_22_9();
}

}  // namespace ZOV::PersistenceFW::CAEData::detail

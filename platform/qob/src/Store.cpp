/*
 * Holds a model's objects in memory, with their typed attribute slots and the queries that run
 * over them. Objects refer to one another by internal ID, and a process-wide table turns an ID
 * back into an object or into null once the object has gone, so a stale reference reads as empty.
 * Creation checks type and parent, hands the new object to the parent's store and enters it in the
 * parent's container. Attribute calls find a descriptor by key or handle, check the stored type
 * exactly, then read, replace or edit the slot at the descriptor's index. Core objects forward to
 * the dynamic object that owns them and report a closed model once that owner is destroyed.
 */
#include "Store.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <unordered_map>

#include "MeshCores.h"
#include "ZOV/QOB/QOBException.h"
#include "ZOV/QOB/Testing.h"
#include "ZOV/StringUtility.h"

namespace ZOV::PersistenceFW::CAEData::detail {

namespace QOBTesting = ZOV::QOB::Testing;
using QOBTesting::enterCall;
namespace Code = ZOV::QOB::ResultCode;
using Util::Units::FloatValDynamicArray;
using Util::Units::FloatValue;
using Util::Units::FloatValuePair;
using UInt32Array = ZOV::DynamicArray::ArrayPtr1<uint32_t>;
using Int64Array = ZOV::DynamicArray::ArrayPtr1<int64_t>;
using Real64Array = ZOV::DynamicArray::ArrayPtr1<double>;

namespace {

// Maps internal IDs to living objects; the DynamicObject constructor adds the entry and the
// destructor removes it. The map is allocated once and not freed, so objects destroyed during
// process exit can still erase themselves from it. The pointers own nothing.
std::unordered_map<uint64_t, DynamicObject*>& liveTable() {
    static auto* table = new std::unordered_map<uint64_t, DynamicObject*>();
    return *table;
}

// Incremented before use, so the first object gets 1 and 0 stays free to mean "no object" in
// parent IDs, reference targets and array entries.
uint64_t g_lastInternalId = 0;

// Builds the failure result used throughout; the text is taken as UTF-8 and converted to the
// Unicode string a result carries.
ZOVResult_22_9 fail(int32_t code, const std::string& text) {
    return QOB::failure(code, fromUtf8(text));
}

// A version-3-shaped identifier unique to the internal ID.
ZOV::ZOVUUID guidOf(uint64_t internalId) {
    // The low 32 bits of the ID go into bits 16 to 47, between the fixed top 16 bits and the
    // version digit 3. For ID 1 the word becomes 0x5a0f000000013000.
    const uint64_t high = 0x5a0f000000003000ull | ((internalId & 0xffffffffull) << 16);
    // The top two bits are fixed at binary 10 and the other 62 carry the ID, so two IDs below 2^62
    // cannot give the same identifier. ID 1 gives 0x8000000000000001.
    const uint64_t low = 0x8000000000000000ull | (internalId & 0x3fffffffffffffffull);
    return ZOV::ZOVUUID{high, low};
}

// The pending fault of a frequent operation (attribute access, names), which the call
// log leaves out.
std::optional<ZOVResult_22_9> faultOf(const char* operation) { return QOBTesting::takeFault(operation); }

// Null becomes an empty handle, so the result of findLive can be passed straight in and a vanished
// object reads as "no object".
PersistentObjectPtr handleOf(DynamicObject* object) {
    return object != nullptr ? PersistentObjectPtr(static_cast<IPersistentObjectInterface*>(object))
                             : PersistentObjectPtr();
}

// Same null rule as handleOf, but for callers that need the dynamic interface, such as member
// lists and parent lookups.
DynamicPersistentObjectPtr dynamicHandleOf(DynamicObject* object) {
    return object != nullptr
               ? DynamicPersistentObjectPtr(static_cast<IDynamicPersistentObjectInterface*>(object))
               : DynamicPersistentObjectPtr();
}

// Used on the way into and out of a slot, so that the caller and the store do not work on one
// shared array.
template <class T>
ZOV::DynamicArray::ArrayPtr1<T> copyOf(const ZOV::DynamicArray::ArrayPtr1<T>& array) {
    return array.clone();
}

// The types that editValue can change in place. Int64Array and Real64Array are left out on purpose
// of that check: they can be stored and loaded whole, but an edit of one is refused.
bool isArrayType(AttributeType t) {
    return t == AttributeType::FloatValueArray || t == AttributeType::UInt32Array ||
           t == AttributeType::ObjectArray;
}

// Slots of these two types keep internal IDs in target or targets instead of a handle in value,
// and they are the ones that take ReferenceOptions.
bool isReferenceType(AttributeType t) {
    return t == AttributeType::ObjectReference || t == AttributeType::ObjectArray;
}

// What a read gives for an attribute that has not been set: zero, false, an empty string, or a
// null handle or array, always in the alternative that belongs to the type.
AttributeValue defaultValue(AttributeType type) {
    switch (type) {
        case AttributeType::UString: return icu::UnicodeString();
        case AttributeType::Bool: return false;
        case AttributeType::Int32: return int32_t{0};
        case AttributeType::Real64: return 0.0;
        case AttributeType::FloatValue: return FloatValue{};
        case AttributeType::FloatValuePair: return FloatValuePair{};
        case AttributeType::FloatValueArray: return FloatValDynamicArray();
        case AttributeType::UInt32Array: return UInt32Array();
        case AttributeType::ObjectReference: return PersistentObjectPtr();
        case AttributeType::ObjectArray: return IPODynamicArray();
        case AttributeType::Int64Array: return Int64Array();
        case AttributeType::Real64Array: return Real64Array();
    }
    // Reached only if the value is none of the listed enumerators; without it such a call would
    // run off the end of the function.
    return icu::UnicodeString();
}

// Seventeen significant digits are enough to restore any double exactly; the unit follows in
// hexadecimal. snprintf cuts the text at the buffer size instead of writing past it.
std::string formatFloat(const FloatValue& v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g [0x%x]", v.value, v.unit);
    return buffer;
}

// Two handles may be different interfaces of one object, for instance its dynamic side and its
// core, so they are compared by the object they resolve to. Handle equality decides only when
// neither resolves; if just one does, the answer is false.
bool sameService(const ZOV::ZOVIService& a, const ZOV::ZOVIService& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    DynamicObject* ra = resolve(a);
    DynamicObject* rb = resolve(b);
    if (ra != nullptr || rb != nullptr) return ra == rb;
    return a == b;
}

// Equality of two untyped values: same alternative, equal contents (arrays by their
// values, services by the object they stand for).
bool anyEqual(const ZOV::ZOVAny_22_9& a, const ZOV::ZOVAny_22_9& b) {
    return std::visit(
        [&b](const auto& x) -> bool {
            using V = std::decay_t<decltype(x)>;
            // Null when b holds another alternative, so values of different types are unequal even
            // if their numbers agree, such as an int32_t 1 and a double 1.0.
            const V* y = b.get<V>();
            if (y == nullptr) return false;
            if constexpr (std::is_same_v<V, FloatValDynamicArray> || std::is_same_v<V, UInt32Array>) {
                // Null state is compared as well as contents: a null array and an allocated array
                // without entries both have no values, yet count as different.
                return x.isNull() == y->isNull() && x.values() == y->values();
            } else if constexpr (std::is_same_v<V, ZOV::ZOVIService>) {
                return sameService(x, *y);
            } else {
                return x == *y;
            }
        },
        a.value());
}

}  // namespace

// The one way from an ID back to an object. It returns null for 0 and for an object already
// destroyed, and callers rely on both. The pointer does not keep the object alive.
DynamicObject* findLive(uint64_t internalId) {
    if (internalId == 0) return nullptr;
    auto& table = liveTable();
    auto it = table.find(internalId);
    return it == table.end() ? nullptr : it->second;
}

// Goes through the internal ID instead of casting, because the argument may be a core object. A
// core is built with its owner's ID, so both sides lead to the same DynamicObject.
DynamicObject* resolve(IPersistentObjectInterface* object) {
    return object != nullptr ? findLive(object->getInternalID()) : nullptr;
}

DynamicObject* resolve(const ZOV::ZOVIService& service) {
    if (service.isNull()) return nullptr;
    void* out = nullptr;
    // The service is asked for exactly the interface that out is cast to below; without a positive
    // answer and a non-null pointer the cast would have nothing valid to work on.
    if (service->getInterface(IPersistentObjectInterface::kIID, &out) != ZOV::kInterfaceFound ||
        out == nullptr) {
        return nullptr;
    }
    return resolve(static_cast<IPersistentObjectInterface*>(out));
}

// ---- ModelStore ---------------------------------------------------------------------

ModelStore::ModelStore(icu::UnicodeString name) : name_(std::move(name)) {}

// Handles are popped one by one because a vector does not promise the order in which it destroys
// its elements. An object created later, such as a child, is therefore released before an earlier
// one, such as its parent.
ModelStore::~ModelStore() {
    // Objects go in reverse creation order; the factory last.
    while (!objects_.empty()) objects_.pop_back();
    factory.reset();
}

// The stored handle is what keeps a non-root object alive for the life of the model. The root is
// not adopted: it owns the store, and a handle to it here would form a cycle that keeps both
// alive.
void ModelStore::adopt(DynamicObject* object) {
    objects_.emplace_back(static_cast<IDynamicPersistentObjectInterface*>(object));
}

// Takes an object out of its parent's container and then drops the store's handle. Null and the
// root are ignored; the root goes only when its own handles do.
void ModelStore::discard(DynamicObject* object) {
    if (object == nullptr || object == root_) return;
    // Read before the handle is erased, since that may destroy the object.
    const uint64_t id = object->getInternalID();
    // The parent may have gone already or may have no container; in either case there is no
    // membership to undo.
    if (DynamicObject* parent = findLive(object->parentId())) {
        if (ContainerCore* c = parent->container()) c->erase(id);
    }
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [id](const auto& handle) { return handle->getInternalID() == id; });
    if (it != objects_.end()) objects_.erase(it);
}

// Returns a snapshot, root first and then the others in creation order. Queries such as findObject
// take their result order from it. The raw pointers are good only while the objects live, so the
// list must not be kept across a discard.
std::vector<DynamicObject*> ModelStore::objects() const {
    std::vector<DynamicObject*> out;
    if (root_ != nullptr) out.push_back(root_);
    for (const auto& handle : objects_) {
        // The handle has the interface type, so the DynamicObject behind it is found through its
        // ID.
        if (DynamicObject* o = findLive(handle->getInternalID())) out.push_back(o);
    }
    return out;
}

// ---- DynamicObject ------------------------------------------------------------------

DynamicObject::DynamicObject(const std::shared_ptr<ModelStore>& store, const TypeEntry* type,
                             icu::UnicodeString name, DynamicObject* parent,
                             std::optional<CoreKind> core, bool ownsStore)
    : store_(store),
      type_(type),
      name_(std::move(name)),
      internalId_(++g_lastInternalId),
      guid_(guidOf(internalId_)),
      slots_(type->attributeCount()) {
    // Only a root holds a strong pointer to the store; the others have just store_, which must be
    // locked before use. That is why dropping the root can take the whole model down.
    if (ownsStore) ownedStore_ = store;
    oid_ = store->nextOid();
    // The parent is remembered by ID, so a child neither keeps its parent alive nor is left with a
    // dangling pointer; 0 means no parent.
    parentId_ = parent != nullptr ? parent->internalId_ : 0;
    // Must come before the cores are built and before anyone resolves a handle to this object:
    // until the entry exists, resolve answers null for it.
    liveTable()[internalId_] = this;
    // An object created without a core stops here, with core_, coreLink_ and container_ left as
    // they were initialised.
    if (!core) return;
    const icu::UnicodeString coreType = type->coreTypeName();
    // Keeps the new core twice: core_ holds it alive through a counted handle, while coreLink_
    // gives the destructor access to its owner field. The pointer is returned in its own type so
    // that the container case can keep it as well.
    auto attach = [this](auto* c) {
        core_ = PersistentObjectPtr(c);
        coreLink_ = c;
        return c;
    };
    switch (*core) {
        case CoreKind::Plain: attach(new PlainCore(this, coreType, internalId_, guid_)); break;
        case CoreKind::GenericContainer:
            // container_ does not own the core; it only saves a cast each time a child is added to
            // or removed from this object.
            container_ = attach(new ContainerCore(this, coreType, internalId_, guid_));
            break;
        case CoreKind::Model: attach(new ModelCore(this, coreType, internalId_, guid_)); break;
        case CoreKind::SectionProperty:
            attach(new SectionPropertyCore(this, coreType, internalId_, guid_));
            break;
        case CoreKind::GeomBody: attach(new GeomBodyCore(this, coreType, internalId_, guid_)); break;
        case CoreKind::Geometry: attach(new GeometryCore(this, coreType, internalId_, guid_)); break;
        case CoreKind::MeshPart: attach(new MeshPartCore(this, coreType, internalId_, guid_)); break;
        case CoreKind::Mesh: attach(new MeshCore(this, coreType, internalId_, guid_)); break;
    }
}

DynamicObject::~DynamicObject() {
    // Done first, so that nothing called during the rest of the teardown can find this
    // half-destroyed object by its ID.
    liveTable().erase(internalId_);
    // Callers may still hold a handle to the core, which then outlives this object. With owner
    // cleared its methods answer kModelClosed or an empty handle instead of following a dead
    // pointer.
    if (coreLink_ != nullptr) coreLink_->owner = nullptr;
    container_ = nullptr;
    core_.reset();
    // Somebody else may hold the store for a moment through a locked pointer, so it must forget
    // this root before the owning pointer is released.
    if (ownedStore_) ownedStore_->setRoot(nullptr);
    ownedStore_.reset();  // a root takes its model, and so every other object, with it
}

// On a pending fault the call returns it and leaves the argument untouched; the other accessors
// here follow the same pattern.
ZOVResult_22_9 DynamicObject::getName(icu::UnicodeString& name) {
    if (auto f = faultOf("getName")) return *f;
    name = name_;
    return ZOVResult_22_9();
}

// Refuses an empty name and keeps the old one. Uniqueness is not checked here, so two objects may
// share a name, and findObject then returns the first in store order.
ZOVResult_22_9 DynamicObject::setName(const icu::UnicodeString& name) {
    if (auto f = faultOf("setName")) return *f;
    if (name.isEmpty()) return fail(Code::kBadArgument, "setName: an object name cannot be empty");
    name_ = name;
    return ZOVResult_22_9();
}

ZOVResult_22_9 DynamicObject::getOID(uint64_t& oid) {
    if (auto f = faultOf("getOID")) return *f;
    oid = oid_;
    return ZOVResult_22_9();
}

// Looks the parent up afresh on each call; the handle is empty for a root and also after the
// parent has gone.
DynamicPersistentObjectPtr DynamicObject::getParentObject() {
    return dynamicHandleOf(findLive(parentId_));
}

DynamicPersistentObjectPtr DynamicObject::getRootObject() {
    // The lock fails once the model has been released; an object still held from outside then
    // reports no root.
    std::shared_ptr<ModelStore> s = store_.lock();
    return s ? dynamicHandleOf(s->root()) : DynamicPersistentObjectPtr();
}

ZOVResult_22_9 DynamicObject::isSameObject(const PersistentObjectPtr& other, bool& same) {
    if (auto f = enterCall("isSameObject", toUtf8(name_))) return *f;
    // An empty handle, or an object that is not in the live table, is an ordinary "not the same"
    // with a successful result. A core object given for its own dynamic object counts as the same.
    same = other && resolve(other.get()) == this;
    return ZOVResult_22_9();
}

ZOVResult_22_9 DynamicObject::getPropertyID(uint32_t& id) {
    if (auto f = enterCall("getPropertyID", toUtf8(name_))) return *f;
    id = propertyId_;
    return ZOVResult_22_9();
}

ZOVResult_22_9 DynamicObject::setPropertyID(uint32_t id) {
    if (auto f = enterCall("setPropertyID", toUtf8(name_) + " " + std::to_string(id))) return *f;
    propertyId_ = id;
    return ZOVResult_22_9();
}

DynamicPersistentObjectPtr DynamicObject::getDynamicObject() { return dynamicHandleOf(this); }

// Changes nothing in the object; what it does is record the call with the type and name, and
// return a pending fault if there is one.
ZOVResult_22_9 DynamicObject::upgradeLocalVersion340() {
    if (auto f = enterCall("upgradeLocalVersion340", toUtf8(type_->name()) + " " + quoted(name_))) return *f;
    return ZOVResult_22_9();
}

ZOVResult_22_9 DynamicObject::upgradeLocalVersion390(const PersistentObjectPtr& holder,
                                                     const ZOV::ZOVSequence<uint64_t>& referenceIds) {
    // Resolved first but judged last, so that a call with an unusable holder is still passed to
    // enterCall, described as coming from "nothing", before it fails.
    DynamicObject* h = holder ? resolve(holder.get()) : nullptr;
    // Built by appending (GCC 12 warns falsely of overlapping copies in operator+ chains).
    std::string detail = quoted(name_);
    detail += " from ";
    if (h != nullptr) {
        detail += quoted(h->name());
        detail += " (";
        detail += holder->getServiceName();
        detail += ')';
    } else {
        detail += "nothing";
    }
    // The reference identifiers close the text in the order given; 3 and 7 add " 3 7".
    for (uint64_t id : referenceIds) {
        detail += ' ';
        detail += std::to_string(id);
    }
    if (auto f = enterCall("upgradeLocalVersion390", std::move(detail))) return *f;
    if (h == nullptr) {
        return fail(Code::kBadArgument, "upgradeLocalVersion390: no persistent object of a model given as the holder "
                                        "of references to " + quoted(name_));
    }
    return ZOVResult_22_9();
}

std::string DynamicObject::where(const AttributeDescriptor& d) const {
    return "attribute " + quoted(d.key()) + " of type " + quoted(type_->name());
}

// Turns a key into a descriptor of this object's type. The operation name is put in front of the
// message, and found is written only on success, so callers must test the result before they
// follow it.
ZOVResult_22_9 DynamicObject::slotOfKey(const icu::UnicodeString& key, const char* operation,
                                        const AttributeDescriptor** found) {
    const AttributeDescriptor* d = type_->find(key);
    if (d == nullptr) {
        return fail(Code::kUnknownAttribute, std::string(operation) + ": attribute " + quoted(key) +
                                                 " is not defined for type " + quoted(type_->name()));
    }
    *found = d;
    return ZOVResult_22_9();
}

// Handle counterpart of slotOfKey, with the same rule for found. An empty handle and a descriptor
// of another type give different codes.
ZOVResult_22_9 DynamicObject::slotOfDescriptor(const AttributeDescriptorPtr& descriptor,
                                               const char* operation,
                                               const AttributeDescriptor** found) {
    if (!descriptor) {
        return fail(Code::kEmptyDescriptor, std::string(operation) +
                                                ": empty attribute descriptor for an object of type " +
                                                quoted(type_->name()));
    }
    // Ownership is decided by address, so an equal key in another type does not pass. This check
    // must precede the static_cast below and the use of index(): it proves that the handle is one
    // of this type's own AttributeDescriptor objects and that its index fits slots_.
    if (!type_->owns(descriptor.get())) {
        return fail(Code::kForeignDescriptor,
                    std::string(operation) + ": the descriptor of " + quoted(descriptor->getKey()) +
                        " belongs to type " + quoted(descriptor->getOwnerTypeName()) + ", not " +
                        quoted(type_->name()));
    }
    *found = static_cast<const AttributeDescriptor*>(descriptor.get());
    return ZOVResult_22_9();
}

// Demands the exact stored type without any conversion, so an Int32 is refused for a Real64
// attribute. The message has no operation name, because callers add their own when they rebuild
// the failure.
ZOVResult_22_9 DynamicObject::checkType(const AttributeDescriptor& d, AttributeType requested) {
    if (d.type() == requested) return ZOVResult_22_9();
    return fail(Code::kWrongAttributeType, where(d) + " is stored as " +
                                               attributeTypeName(d.type()) + ", not " +
                                               attributeTypeName(requested));
}

// Replaces the whole content of a slot. All checks run against a copy, so a failed write leaves
// the attribute, its presence and its reference options as they were.
ZOVResult_22_9 DynamicObject::storeValue(const AttributeDescriptor& d, const AttributeValue& value,
                                         const ReferenceOptions& reference,
                                         const char* operation) {
    ZOVResult_22_9 r = checkType(d, typeOf(value));
    if (!r.isOk()) {
        r = fail(r.getCode(), std::string(operation) + ": " + toUtf8(r.toString(0, 1)));
        return r;
    }
    Slot& slot = slots_[d.index()];
    // The working copy also carries over the fields this write does not touch, above all the
    // earlier reference options.
    Slot next = slot;
    switch (d.type()) {
        case AttributeType::FloatValueArray:
            // The caller may go on changing its array after the call, hence a clone is stored
            // instead of the array itself.
            next.value = copyOf(std::get<FloatValDynamicArray>(value));
            break;
        case AttributeType::UInt32Array:
            next.value = copyOf(std::get<UInt32Array>(value));
            break;
        case AttributeType::Int64Array:
            next.value = copyOf(std::get<Int64Array>(value));
            break;
        case AttributeType::Real64Array:
            next.value = copyOf(std::get<Real64Array>(value));
            break;
        case AttributeType::ObjectReference: {
            const PersistentObjectPtr& p = std::get<PersistentObjectPtr>(value);
            // An empty handle is a valid value and clears the reference: target stays 0 while the
            // attribute still becomes present.
            next.target = 0;
            if (p) {
                DynamicObject* t = resolve(p.get());
                if (t == nullptr) {
                    return fail(Code::kNotAPersistentObject,
                                std::string(operation) + ": the object given for " + where(d) +
                                    " is not a persistent object of any model");
                }
                // Only the ID is stored. The reference does not keep its target alive, two objects
                // may refer to each other without a cycle, and a target destroyed later reads back
                // as an empty handle.
                next.target = t->internalId_;
            }
            break;
        }
        case AttributeType::ObjectArray: {
            const IPODynamicArray& a = std::get<IPODynamicArray>(value);
            next.targets.clear();
            // Kept apart from the list, since a null array and an empty one both have no targets
            // but must be read back differently.
            next.arrayIsNull = a.isNull();
            for (std::size_t i = 0; i < a.size(); ++i) {
                // Empty entries are stored as 0 so that positions survive: objects with IDs 5 and
                // 9 around an empty handle become {5, 0, 9}. One entry that does not resolve
                // rejects the whole array.
                uint64_t id = 0;
                if (a[i]) {
                    DynamicObject* t = resolve(a[i].get());
                    if (t == nullptr) {
                        return fail(Code::kNotAPersistentObject,
                                    std::string(operation) + ": entry " + std::to_string(i) +
                                        " given for " + where(d) +
                                        " is not a persistent object of any model");
                    }
                    id = t->internalId_;
                }
                next.targets.push_back(id);
            }
            break;
        }
        default:
            next.value = value;
            break;
    }
    next.present = true;
    // Options without notify do not overwrite earlier ones. An attribute first written with notify
    // and identifier 7 keeps both when it is written again without notify.
    if (isReferenceType(d.type()) && reference.notify) next.reference = reference;
    // The single point where the slot changes; nothing after it can fail.
    slot = std::move(next);
    return ZOVResult_22_9();
}

// Gives the caller a value of its own, with the type checked even when the attribute is unset. An
// unset attribute is no error and yields the default of its type.
ZOVResult_22_9 DynamicObject::loadValue(const AttributeDescriptor& d, AttributeType expected,
                                        AttributeValue& value, const char* operation) {
    ZOVResult_22_9 r = checkType(d, expected);
    if (!r.isOk()) return fail(r.getCode(), std::string(operation) + ": " + toUtf8(r.toString(0, 1)));
    const Slot& slot = slots_[d.index()];
    if (!slot.present) {
        value = defaultValue(d.type());
        return ZOVResult_22_9();
    }
    switch (d.type()) {
        case AttributeType::FloatValueArray:
            value = copyOf(std::get<FloatValDynamicArray>(slot.value));
            break;
        case AttributeType::UInt32Array:
            value = copyOf(std::get<UInt32Array>(slot.value));
            break;
        case AttributeType::Int64Array:
            value = copyOf(std::get<Int64Array>(slot.value));
            break;
        case AttributeType::Real64Array:
            value = copyOf(std::get<Real64Array>(slot.value));
            break;
        case AttributeType::ObjectReference:
            // Resolved at reading time, so a target that has been destroyed in the meantime gives
            // an empty handle instead of an error.
            value = handleOf(findLive(slot.target));
            break;
        case AttributeType::ObjectArray: {
            // Restores the null state that storeValue recorded; without this branch a null array
            // would come back as an allocated one of size 0.
            if (slot.arrayIsNull) {
                value = IPODynamicArray();
                break;
            }
            IPODynamicArray a = IPODynamicArray::create(slot.targets.size(), 0,
                                                        ZOV::DynamicArray::destroyTrivially);
            // Entries whose object has gone become empty handles and are not dropped, so size and
            // indices match what was stored.
            for (std::size_t i = 0; i < slot.targets.size(); ++i) a[i] = handleOf(findLive(slot.targets[i]));
            value = std::move(a);
            break;
        }
        default:
            value = slot.value;
            break;
    }
    return ZOVResult_22_9();
}

namespace {

// Applies one edit to a plain list, shared by the value arrays and by the ID lists of object
// arrays. A null element means that the edit carried no value of the array's type. On failure the
// list is unchanged.
template <class T>
ZOVResult_22_9 editValues(std::vector<T>& items, const ArrayEdit& edit, const T* element,
                          const std::string& where) {
    const std::size_t n = items.size();
    switch (edit.kind) {
        case ArrayEdit::Kind::Append:
            if (element == nullptr) return fail(Code::kBadArgument, "editArray: no element of the array's type to append to " + where);
            items.push_back(*element);
            return ZOVResult_22_9();
        case ArrayEdit::Kind::Insert:
            if (element == nullptr) return fail(Code::kBadArgument, "editArray: no element of the array's type to insert into " + where);
            // An index equal to the size is allowed and appends. With 3 entries, 3 is accepted and
            // 4 is refused.
            if (edit.index > n) {
                return fail(Code::kIndexOutOfRange, "editArray: insert index " + std::to_string(edit.index) +
                                                        " is beyond the end of " + where + " (" +
                                                        std::to_string(n) + " entries)");
            }
            items.insert(items.begin() + edit.index, *element);
            return ZOVResult_22_9();
        case ArrayEdit::Kind::RemoveAt:
            // Here the index must name an existing entry: with 3 entries, 2 is the last valid one,
            // and an empty list refuses every index.
            if (edit.index >= n) {
                return fail(Code::kIndexOutOfRange, "editArray: remove index " + std::to_string(edit.index) +
                                                        " is beyond the end of " + where + " (" +
                                                        std::to_string(n) + " entries)");
            }
            items.erase(items.begin() + edit.index);
            return ZOVResult_22_9();
        // Leaves the switch for the failure below. editValue handles this kind itself for object
        // arrays, so it arrives here only for arrays of plain values.
        case ArrayEdit::Kind::RemoveReference:
            break;
    }
    return fail(Code::kBadArgument, "editArray: removal by reference applies to object arrays only, not " + where);
}

// Edits an array of values by copying it into a vector, changing that and building a new array
// from the result. The stored value is replaced only at the end, so a refused edit leaves it
// alone.
template <class T>
ZOVResult_22_9 editDynamicArray(AttributeValue& stored, bool present, const ArrayEdit& edit,
                                const T* element, const std::string& where,
                                ArrayEditOutcome& outcome) {
    using Array = ZOV::DynamicArray::ArrayPtr1<T>;
    // An unset attribute is edited as if it held an empty array, which lets a first append create
    // it.
    const Array current = present ? std::get<Array>(stored) : Array();
    std::vector<T> items = current.values();
    ZOVResult_22_9 r = editValues(items, edit, element, where);
    if (!r.isOk()) return r;
    // The stored array keeps the caller's destroy function where it had one; arrays the
    // store makes get one, so that the copies handed out can grow.
    Array next;
    if (current.hasDestroyFunction()) {
        next = current.clone();
        next.resize(items.size());
    } else {
        // The type code is carried over from the old array; only the size and the destroy function
        // are new.
        next = Array::create(items.size(), current.typeCode(), ZOV::DynamicArray::destroyTrivially);
    }
    // Every entry is written again, not just the changed one, because an insertion or removal
    // shifts all entries after it.
    for (std::size_t i = 0; i < items.size(); ++i) next[i] = items[i];
    stored = std::move(next);
    outcome.emptied = items.empty();
    return ZOVResult_22_9();
}

}  // namespace

// Edits an array attribute in place, for both the key and the descriptor entry points. Type and
// array checks come first; the slot is marked present only after the edit has succeeded.
ZOVResult_22_9 DynamicObject::editValue(const AttributeDescriptor& d, AttributeType expected,
                                        const ArrayEdit& edit, ArrayEditOutcome& outcome) {
    ZOVResult_22_9 r = checkType(d, expected);
    if (!r.isOk()) return fail(r.getCode(), "editArray: " + toUtf8(r.toString(0, 1)));
    if (!isArrayType(d.type())) {
        return fail(Code::kWrongAttributeType, "editArray: " + where(d) + " is stored as " +
                                                   attributeTypeName(d.type()) + ", not as an array");
    }
    Slot& slot = slots_[d.index()];
    // Clears whatever an earlier edit left behind, since removed indices are appended below and
    // would otherwise pile up.
    outcome = ArrayEditOutcome();
    switch (d.type()) {
        case AttributeType::FloatValueArray:
            r = editDynamicArray<FloatValue>(slot.value, slot.present, edit,
                                             std::get_if<FloatValue>(&edit.element), where(d), outcome);
            break;
        case AttributeType::UInt32Array:
            r = editDynamicArray<uint32_t>(slot.value, slot.present, edit,
                                           std::get_if<uint32_t>(&edit.element), where(d), outcome);
            break;
        default: {  // ObjectArray
            uint64_t id = 0;
            // Two cases must be told apart: a null p means the edit carries no object handle at
            // all, while a p to an empty handle means the null reference, which has ID 0.
            const PersistentObjectPtr* p = std::get_if<PersistentObjectPtr>(&edit.element);
            if (p != nullptr && *p) {
                DynamicObject* t = resolve(p->get());
                if (t == nullptr) {
                    return fail(Code::kNotAPersistentObject,
                                "editArray: the object given for " + where(d) +
                                    " is not a persistent object of any model");
                }
                id = t->internalId_;
            }
            std::vector<uint64_t> items = slot.present ? slot.targets : std::vector<uint64_t>();
            // Takes out every entry equal to the given object, and an empty handle takes out the
            // empty entries. The reported indices are positions before the edit: removing ID 5
            // from {5, 9, 5} reports 0 and 2 and leaves {9}. Finding no match is still a success.
            if (edit.kind == ArrayEdit::Kind::RemoveReference) {
                if (p == nullptr) return fail(Code::kBadArgument, "editArray: no object to remove from " + where(d));
                std::vector<uint64_t> kept;
                for (std::size_t i = 0; i < items.size(); ++i) {
                    if (items[i] == id) {
                        outcome.removedIndices.append(static_cast<uint32_t>(i));
                    } else {
                        kept.push_back(items[i]);
                    }
                }
                items.swap(kept);
            } else {
                r = editValues<uint64_t>(items, edit, p != nullptr ? &id : nullptr, where(d));
                if (!r.isOk()) return r;
            }
            // An array counts as null if it was never set or was stored as null. Removal by
            // reference keeps it null, as there was nothing to remove; an append or insert gives
            // it an entry and so makes it real.
            const bool wasNull = !slot.present || slot.arrayIsNull;
            slot.arrayIsNull = wasNull && edit.kind == ArrayEdit::Kind::RemoveReference;
            slot.targets = std::move(items);
            outcome.emptied = slot.targets.empty();
            break;
        }
    }
    // The value array branches only record their failure in r, so it has to be returned before the
    // slot is marked present.
    if (!r.isOk()) return r;
    slot.present = true;
    if (isReferenceType(d.type()) && edit.reference.notify) slot.reference = edit.reference;
    return ZOVResult_22_9();
}

// Hands out a descriptor that can be used in the ByDescriptor calls on any object of the same
// type, since it belongs to the type and not to this object.
ZOVResult_22_9 DynamicObject::getAttributeDescriptor(const icu::UnicodeString& key,
                                                     AttributeDescriptorPtr& descriptor) {
    if (auto f = enterCall("getAttributeDescriptor", toUtf8(type_->name()) + "." + toUtf8(key))) return *f;
    const AttributeDescriptor* d = nullptr;
    ZOVResult_22_9 r = slotOfKey(key, "getAttributeDescriptor", &d);
    if (!r.isOk()) return r;
    // The schema gives out a non-const pointer; the cast only undoes the const of the local
    // variable, as the handle needs a non-const interface.
    descriptor = AttributeDescriptorPtr(const_cast<AttributeDescriptor*>(d));
    return ZOVResult_22_9();
}

// The public entry: it takes a pending fault and leaves the work to writeValue.
ZOVResult_22_9 DynamicObject::setAttributeByKey(const icu::UnicodeString& key,
                                                const AttributeValue& value,
                                                const ReferenceOptions& reference) {
    if (auto f = faultOf("setAttribute")) return *f;
    return writeValue(key, value, reference);
}

// Writes without looking for a fault. Internal callers such as GeometryCore::setSectionProperty
// use it so that they do not use up a fault meant for a caller's own setAttribute.
ZOVResult_22_9 DynamicObject::writeValue(const icu::UnicodeString& key, const AttributeValue& value,
                                         const ReferenceOptions& reference) {
    const AttributeDescriptor* d = nullptr;
    ZOVResult_22_9 r = slotOfKey(key, "setAttribute", &d);
    return r.isOk() ? storeValue(*d, value, reference, "setAttribute") : r;
}

ZOVResult_22_9 DynamicObject::getAttributeByKey(const icu::UnicodeString& key,
                                                AttributeType expected, AttributeValue& value) {
    if (auto f = faultOf("getAttribute")) return *f;
    return readValue(key, expected, value);
}

// Reading counterpart of writeValue, likewise without a fault check.
ZOVResult_22_9 DynamicObject::readValue(const icu::UnicodeString& key, AttributeType expected,
                                        AttributeValue& value) {
    const AttributeDescriptor* d = nullptr;
    ZOVResult_22_9 r = slotOfKey(key, "getAttribute", &d);
    return r.isOk() ? loadValue(*d, expected, value, "getAttribute") : r;
}

// There is no separate fault-free form of the array edit; the key is resolved here and editValue
// does the rest.
ZOVResult_22_9 DynamicObject::editArrayByKey(const icu::UnicodeString& key, AttributeType expected,
                                             const ArrayEdit& edit, ArrayEditOutcome& outcome) {
    if (auto f = faultOf("editArray")) return *f;
    const AttributeDescriptor* d = nullptr;
    ZOVResult_22_9 r = slotOfKey(key, "editArray", &d);
    return r.isOk() ? editValue(*d, expected, edit, outcome) : r;
}

// Saves the key lookup of setAttributeByKey; from the descriptor on, both take the same path
// through storeValue and obey the same type rules.
ZOVResult_22_9 DynamicObject::setAttributeByDescriptor(const AttributeDescriptorPtr& descriptor,
                                                       const AttributeValue& value,
                                                       const ReferenceOptions& reference) {
    if (auto f = faultOf("setAttribute")) return *f;
    const AttributeDescriptor* d = nullptr;
    ZOVResult_22_9 r = slotOfDescriptor(descriptor, "setAttribute", &d);
    return r.isOk() ? storeValue(*d, value, reference, "setAttribute") : r;
}

ZOVResult_22_9 DynamicObject::getAttributeByDescriptor(const AttributeDescriptorPtr& descriptor,
                                                       AttributeType expected,
                                                       AttributeValue& value) {
    if (auto f = faultOf("getAttribute")) return *f;
    const AttributeDescriptor* d = nullptr;
    ZOVResult_22_9 r = slotOfDescriptor(descriptor, "getAttribute", &d);
    return r.isOk() ? loadValue(*d, expected, value, "getAttribute") : r;
}

ZOVResult_22_9 DynamicObject::editArrayByDescriptor(const AttributeDescriptorPtr& descriptor,
                                                    AttributeType expected, const ArrayEdit& edit,
                                                    ArrayEditOutcome& outcome) {
    if (auto f = faultOf("editArray")) return *f;
    const AttributeDescriptor* d = nullptr;
    ZOVResult_22_9 r = slotOfDescriptor(descriptor, "editArray", &d);
    return r.isOk() ? editValue(*d, expected, edit, outcome) : r;
}

// Accepts an untyped value, turns it into the alternative the attribute stores and passes it to
// storeValue. Nothing is converted between number types: the value must already hold the stored
// type.
ZOVResult_22_9 DynamicObject::setAttributeAny(const icu::UnicodeString& key,
                                              const ZOV::ZOVAny_22_9& value) {
    if (auto f = faultOf("setAttribute")) return *f;
    // Mask keys are recognised before the schema is asked, so they work for objects of every type.
    // "AttributeSetFlags2" gives word 1 and replaces all 64 bits of it.
    const int word = maskWordOfKey(key);
    if (word >= 0) {
        const uint64_t* bits = value.get<uint64_t>();
        if (bits == nullptr) {
            return fail(Code::kWrongAttributeType, "setAttribute: " + quoted(key) +
                                                       " is the set-flag mask and takes an unsigned 64-bit value");
        }
        mask_[static_cast<std::size_t>(word)] = *bits;
        return ZOVResult_22_9();
    }
    const AttributeDescriptor* d = nullptr;
    ZOVResult_22_9 r = slotOfKey(key, "setAttribute", &d);
    if (!r.isOk()) return r;
    // Stays empty when the value holds the wrong type; one check after the switch then reports the
    // mismatch for all cases.
    std::optional<AttributeValue> v;
    switch (d->type()) {
        case AttributeType::UString:
            if (auto* x = value.get<icu::UnicodeString>()) v = *x;
            break;
        case AttributeType::Bool:
            if (auto* x = value.get<bool>()) v = *x;
            break;
        case AttributeType::Int32:
            if (auto* x = value.get<int32_t>()) v = *x;
            break;
        case AttributeType::Real64:
            if (auto* x = value.get<double>()) v = *x;
            break;
        case AttributeType::FloatValue:
            if (auto* x = value.get<FloatValue>()) v = *x;
            break;
        case AttributeType::FloatValuePair:
            if (auto* x = value.get<FloatValuePair>()) v = *x;
            break;
        case AttributeType::FloatValueArray:
            if (auto* x = value.get<FloatValDynamicArray>()) v = *x;
            break;
        case AttributeType::UInt32Array:
            if (auto* x = value.get<UInt32Array>()) v = *x;
            break;
        case AttributeType::ObjectReference:
            // Untyped values carry objects as services, so the service is resolved to its object
            // first; either side of an object is accepted. An empty service gives an empty handle
            // and clears the reference.
            if (auto* x = value.get<ZOV::ZOVIService>()) {
                PersistentObjectPtr p;
                if (*x) {
                    DynamicObject* t = resolve(*x);
                    if (t == nullptr) {
                        return fail(Code::kNotAPersistentObject,
                                    "setAttribute: the object given for " + where(*d) +
                                        " is not a persistent object of any model");
                    }
                    p = handleOf(t);
                }
                v = p;
            }
            break;
        case AttributeType::ObjectArray:
        case AttributeType::Int64Array:
        case AttributeType::Real64Array:
            break;  // no untyped value carries these
    }
    if (!v) {
        return fail(Code::kWrongAttributeType, "setAttribute: " + where(*d) + " is stored as " +
                                                   attributeTypeName(d->type()) +
                                                   " and cannot take the value given");
    }
    return storeValue(*d, *v, ReferenceOptions(), "setAttribute");
}

ZOVResult_22_9 DynamicObject::getAttributeAny(const icu::UnicodeString& key, ZOV::ZOVAny_22_9& value) {
    if (auto f = faultOf("getAttribute")) return *f;
    return readAny(key, value);
}

// Read without a fault check, used by getAttributeAny and by the attribute filter of
// ContainerCore::getMembers. It answers mask keys too, so members can be filtered by their flags.
ZOVResult_22_9 DynamicObject::readAny(const icu::UnicodeString& key, ZOV::ZOVAny_22_9& value) {
    const int word = maskWordOfKey(key);
    if (word >= 0) {
        value = mask_[static_cast<std::size_t>(word)];
        return ZOVResult_22_9();
    }
    const AttributeDescriptor* d = nullptr;
    ZOVResult_22_9 r = slotOfKey(key, "getAttribute", &d);
    if (!r.isOk()) return r;
    if (d->type() == AttributeType::ObjectArray) {
        return fail(Code::kWrongAttributeType,
                    "getAttribute: " + where(*d) + " is an object array and cannot be read as one value");
    }
    if (d->type() == AttributeType::Int64Array || d->type() == AttributeType::Real64Array) {
        return fail(Code::kWrongAttributeType, "getAttribute: " + where(*d) + " is stored as " +
                                                   attributeTypeName(d->type()) +
                                                   ", which no untyped value carries");
    }
    AttributeValue v;
    // Asks for the attribute's own type, so the type check inside loadValue cannot fail here.
    r = loadValue(*d, d->type(), v, "getAttribute");
    if (!r.isOk()) return r;
    std::visit(
        [&value](const auto& x) {
            using V = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<V, PersistentObjectPtr>) {
                // An untyped value has no alternative for a persistent object handle, so the
                // reference goes out as a service, the form setAttributeAny takes back.
                value = ZOV::ZOVIService(x);
            } else if constexpr (std::is_same_v<V, IPODynamicArray> || std::is_same_v<V, Int64Array> ||
                                 std::is_same_v<V, Real64Array>) {
                // These types have been refused above; the branch is there because the visitor
                // must compile for every alternative of AttributeValue.
                value = ZOV::ZOVAny_22_9();
            } else {
                value = x;
            }
        },
        v);
    return ZOVResult_22_9();
}

// Flags run over the mask words in steps of 64: bit 70 is bit 6 of word 1. The range of uint8_t, 0
// to 255, limits the word index to 0 to 3. The constant is 64 bits wide because shifting a plain
// int that far would be undefined.
void DynamicObject::setAttributeSetFlag(uint8_t bit) { mask_[bit / 64] |= uint64_t{1} << (bit % 64); }

// Clears one flag with the same word and bit split as the setter; the other 63 bits of the word
// are kept.
void DynamicObject::clearAttributeSetFlag(uint8_t bit) {
    mask_[bit / 64] &= ~(uint64_t{1} << (bit % 64));
}

bool DynamicObject::checkAttributeSetFlag(uint8_t bit) {
    // The shift binds tighter than the &, so the wanted bit is moved to position 0 first and then
    // isolated.
    return (mask_[bit / 64] >> (bit % 64) & 1u) != 0;
}

// Clears or restores the references to one object in the slots that were written with notify and
// the given identifier. Several slots may share an identifier, and all of them are handled.
ZOVResult_22_9 DynamicObject::updateReferenceSlots(const PersistentObjectPtr& target,
                                                   uint64_t referenceId, bool restore) {
    DynamicObject* t = target ? resolve(target.get()) : nullptr;
    if (t == nullptr) {
        return fail(Code::kBadArgument, "updateReference: the referenced object is not a persistent object of any model");
    }
    bool found = false;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        const AttributeType type = type_->at(i)->type();
        if (!isReferenceType(type) || !slot.reference.notify || slot.reference.referenceId != referenceId) continue;
        // Set as soon as a slot matches the identifier, whether or not it held the target. The
        // call fails only if no slot uses the identifier.
        found = true;
        if (type == AttributeType::ObjectReference) {
            if (restore) {
                slot.target = t->internalId_;
                slot.present = true;
            } else if (slot.target == t->internalId_) {
                // Only a reference that still points to this target is cleared, so one redirected
                // since then survives. The attribute stays present and reads as an empty handle.
                slot.target = 0;
            }
        } else if (restore) {
            // Restoring adds the object at the end of the list; its former position is not known
            // here. A null array becomes a real one, as it now has an entry.
            slot.targets.push_back(t->internalId_);
            slot.arrayIsNull = false;
            slot.present = true;
        } else {
            // Removes all entries for the target and closes the gaps, so the indices of later
            // entries change.
            slot.targets.erase(std::remove(slot.targets.begin(), slot.targets.end(), t->internalId_),
                               slot.targets.end());
        }
    }
    if (found) return ZOVResult_22_9();
    return fail(Code::kNotFound, "updateReference: no attribute of type " + quoted(type_->name()) +
                                     " holds references with identifier " + std::to_string(referenceId));
}

// Collects the identifiers under which this object refers to the target, in slot order. Slots
// without notify are skipped, and an identifier shared by two slots appears once.
std::vector<uint64_t> DynamicObject::notifyingReferencesTo(uint64_t targetId) const {
    std::vector<uint64_t> ids;
    for (const Slot& slot : slots_) {
        if (!slot.reference.notify) continue;
        const bool holds = slot.target == targetId ||
                           std::find(slot.targets.begin(), slot.targets.end(), targetId) != slot.targets.end();
        if (holds && std::find(ids.begin(), ids.end(), slot.reference.referenceId) == ids.end()) {
            ids.push_back(slot.reference.referenceId);
        }
    }
    return ids;
}

// Unlike notifyingReferencesTo, this counts any reference in a present attribute, with or without
// notify.
bool DynamicObject::refersTo(uint64_t targetId) const {
    for (const Slot& slot : slots_) {
        if (!slot.present) continue;
        if (slot.target == targetId) return true;
        if (std::find(slot.targets.begin(), slot.targets.end(), targetId) != slot.targets.end()) return true;
    }
    return false;
}

// Lists the attributes in schema order, one per line, and then the first mask word. Unset
// attributes appear with their default, so the text does not show whether a value was ever
// written.
std::string DynamicObject::describeAttributes() {
    std::ostringstream out;
    for (std::size_t i = 0; i < type_->attributeCount(); ++i) {
        const AttributeDescriptor* d = type_->at(i);
        AttributeValue v;
        // Called with the descriptor's own type, so the load succeeds and v holds the matching
        // alternative.
        loadValue(*d, d->type(), v, "describeAttributes");
        out << toUtf8(d->key()) << " (" << attributeTypeName(d->type()) << ") = ";
        std::visit(
            [&out](const auto& x) {
                using V = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<V, icu::UnicodeString>) {
                    out << '"' << toUtf8(x) << '"';
                } else if constexpr (std::is_same_v<V, bool>) {
                    out << (x ? "true" : "false");
                } else if constexpr (std::is_same_v<V, int32_t> || std::is_same_v<V, double>) {
                    // A double is written with the stream's default six significant digits, so
                    // 0.123456789 appears as 0.123457; values with a unit go through formatFloat
                    // and keep all digits.
                    out << x;
                } else if constexpr (std::is_same_v<V, FloatValue>) {
                    out << formatFloat(x);
                } else if constexpr (std::is_same_v<V, FloatValuePair>) {
                    out << "(" << formatFloat(x[0]) << ", " << formatFloat(x[1]) << ")";
                } else if constexpr (std::is_same_v<V, FloatValDynamicArray>) {
                    out << "[";
                    for (std::size_t k = 0; k < x.size(); ++k) out << (k ? ", " : "") << formatFloat(x[k]);
                    out << "]";
                } else if constexpr (std::is_same_v<V, UInt32Array> || std::is_same_v<V, Int64Array> ||
                                     std::is_same_v<V, Real64Array>) {
                    out << "[";
                    for (std::size_t k = 0; k < x.size(); ++k) out << (k ? ", " : "") << x[k];
                    out << "]";
                } else if constexpr (std::is_same_v<V, PersistentObjectPtr>) {
                    // Shows the ID of the dynamic object, because references are kept as IDs; a
                    // target that has gone is shown as "none".
                    out << (x ? "object #" + std::to_string(x->getInternalID()) : std::string("none"));
                } else {
                    out << "[" << x.size() << " objects]";
                }
            },
            v);
        out << '\n';
    }
    char mask[96];
    std::snprintf(mask, sizeof mask, "AttributeSetFlags1 = 0x%llx\n",
                  static_cast<unsigned long long>(mask_[0]));
    out << mask;
    return out.str();
}

// ---- core objects -------------------------------------------------------------------

template <class Face, class... Extra>
ZOVResult_22_9 CoreObject<Face, Extra...>::ownerGone(const char* operation) const {
    // The common answer of a core that has outlived its object. Methods that return a handle
    // instead of a result give an empty handle in that case.
    return fail(Code::kModelClosed,
                std::string(operation) + ": the object this core object belongs to has gone");
}

template <class Face, class... Extra>
ZOVResult_22_9 CoreObject<Face, Extra...>::getName(icu::UnicodeString& name) {
    // The core keeps no name of its own: both sides of an object read and write the same one, and
    // the fault check happens once, in the owner. The forwarding methods below work alike.
    return owner != nullptr ? owner->getName(name) : ownerGone("getName");
}

template <class Face, class... Extra>
ZOVResult_22_9 CoreObject<Face, Extra...>::setName(const icu::UnicodeString& name) {
    return owner != nullptr ? owner->setName(name) : ownerGone("setName");
}

template <class Face, class... Extra>
ZOVResult_22_9 CoreObject<Face, Extra...>::getOID(uint64_t& oid) {
    return owner != nullptr ? owner->getOID(oid) : ownerGone("getOID");
}

template <class Face, class... Extra>
DynamicPersistentObjectPtr CoreObject<Face, Extra...>::getParentObject() {
    return owner != nullptr ? owner->getParentObject() : DynamicPersistentObjectPtr();
}

template <class Face, class... Extra>
DynamicPersistentObjectPtr CoreObject<Face, Extra...>::getRootObject() {
    return owner != nullptr ? owner->getRootObject() : DynamicPersistentObjectPtr();
}

template <class Face, class... Extra>
ZOVResult_22_9 CoreObject<Face, Extra...>::isSameObject(const PersistentObjectPtr& other, bool& same) {
    return owner != nullptr ? owner->isSameObject(other, same) : ownerGone("isSameObject");
}

template <class Face, class... Extra>
ZOVResult_22_9 CoreObject<Face, Extra...>::getPropertyID(uint32_t& id) {
    return owner != nullptr ? owner->getPropertyID(id) : ownerGone("getPropertyID");
}

template <class Face, class... Extra>
ZOVResult_22_9 CoreObject<Face, Extra...>::setPropertyID(uint32_t id) {
    return owner != nullptr ? owner->setPropertyID(id) : ownerGone("setPropertyID");
}

template <class Face, class... Extra>
bool CoreObject<Face, Extra...>::isWorkingSetObject() {
    return owner != nullptr && owner->isWorkingSetObject();
}

template <class Face, class... Extra>
DynamicPersistentObjectPtr CoreObject<Face, Extra...>::getDynamicObject() {
    // Needs no null test, since dynamicHandleOf turns a null owner into an empty handle.
    return dynamicHandleOf(owner);
}

template <class Face, class... Extra>
bool CoreObject<Face, Extra...>::isOrphaned() {
    // A core without an owner counts as orphaned, so a caller that filters on this flag leaves it
    // out.
    return owner == nullptr || owner->isOrphaned();
}

template <class Face, class... Extra>
ZOVResult_22_9 CoreObject<Face, Extra...>::upgradeLocalVersion340() {
    return owner != nullptr ? owner->upgradeLocalVersion340() : ownerGone("upgradeLocalVersion340");
}

template <class Face, class... Extra>
ZOVResult_22_9 CoreObject<Face, Extra...>::upgradeLocalVersion390(const PersistentObjectPtr& holder,
                                                                  const ZOV::ZOVSequence<uint64_t>& referenceIds) {
    return owner != nullptr ? owner->upgradeLocalVersion390(holder, referenceIds)
                            : ownerGone("upgradeLocalVersion390");
}

// The member templates are defined in this source file, so each combination of interfaces that a
// core class uses has to be instantiated here. A new core with another combination needs its own
// line, or the program will not link.
template class CoreObject<IPersistentObjectInterface>;
template class CoreObject<IPersistentObjectInterface, IGenericContainerInterface, IContainerInterface>;
template class CoreObject<IPersistentObjectInterface, IModelInterface, IContainerInterface>;
template class CoreObject<ISectionPropertyInterface, IPropertyInterface>;
template class CoreObject<IGeomBodyInterface>;
template class CoreObject<IGeometryInterface>;
template class CoreObject<IMeshPartInterface>;
template class CoreObject<IMeshInterface>;

// ---- geometry -------------------------------------------------------------------------

namespace {
// Shared by the setter, the getter and the reverse search in getGeometries; the three must use the
// same key to see the same reference. The types involved must define it as an object reference.
const icu::UnicodeString kSectionPropertyKey(u"SectionProperty");
}  // namespace

ZOVResult_22_9 GeometryCore::setSectionProperty(const SectionPropertyPtr& property) {
    // Comes before the owner check, so a pending fault wins over the closed-model failure; "?"
    // stands in for the name when there is no owner to ask.
    if (auto f = enterCall("setSectionProperty", owner != nullptr ? toUtf8(owner->name()) : "?")) return *f;
    if (owner == nullptr) return ownerGone("setSectionProperty");
    // The property passed in may be a core object; storeValue resolves it to its dynamic object
    // and keeps the ID. An empty property clears the assignment.
    return owner->writeValue(kSectionPropertyKey, PersistentObjectPtr(property), ReferenceOptions());
}

SectionPropertyPtr GeometryCore::getSectionProperty() {
    if (owner == nullptr) return SectionPropertyPtr();
    const PersistentObjectPtr held =
        owner->valueOf<PersistentObjectPtr>(kSectionPropertyKey, AttributeType::ObjectReference);
    // The slot yields the dynamic side, while the section property interface belongs to the core,
    // so the object is resolved and its core is queried. No assignment and a vanished property
    // both end in an empty handle.
    DynamicObject* property = resolve(held.get());
    return property != nullptr ? interface_query<ISectionPropertyInterface>(property->getCoreObject())
                               : SectionPropertyPtr();
}

// ---- section property -------------------------------------------------------------

ZOVResult_22_9 SectionPropertyCore::getGeometries(GeometrySequence& geometries) {
    if (auto f = enterCall("getGeometries", owner != nullptr ? toUtf8(owner->name()) : "?")) return *f;
    // Holding the shared pointer keeps the store alive for the whole loop; it is empty if the
    // owner or its model has gone.
    std::shared_ptr<ModelStore> s = owner != nullptr ? owner->store() : nullptr;
    if (!s) return ownerGone("getGeometries");
    GeometrySequence found;
    // A property keeps no list of its users, so the geometries are found by scanning the whole
    // model and reading each one's reference. The cost grows with the number of objects.
    for (DynamicObject* o : s->objects()) {
        // The kind test comes before the attribute is read, because only objects of the geometry
        // kind are expected to have this key.
        if (o->isOrphaned() || o->type()->definition().core != CoreKind::Geometry) continue;
        const PersistentObjectPtr held =
            o->valueOf<PersistentObjectPtr>(kSectionPropertyKey, AttributeType::ObjectReference);
        if (resolve(held.get()) != owner) continue;
        if (auto geometry = interface_query<IGeometryInterface>(o->getCoreObject())) found.append(geometry);
    }
    geometries = found;
    return ZOVResult_22_9();
}

// ---- generic container --------------------------------------------------------------

ZOVResult_22_9 ContainerCore::getMembers(const icu::UnicodeString& typeName,
                                         const icu::UnicodeString& name,
                                         const ZOV::ZOVSequence<icu::UnicodeString>& keys,
                                         const ZOV::ZOVSequence<ZOV::ZOVAny_22_9>& values,
                                         DynamicPersistentObjectSequence& members) {
    if (auto f = enterCall("getMembers", toUtf8(typeName) + "|" + toUtf8(name))) return *f;
    if (owner == nullptr) return ownerGone("getMembers");
    // Keys and values are matched by position, so unequal counts are refused before values is
    // indexed with a position taken from keys.
    if (keys.size() != values.size()) {
        return fail(Code::kBadArgument, "getMembers: " + std::to_string(keys.size()) + " keys but " +
                                            std::to_string(values.size()) + " values");
    }
    DynamicPersistentObjectSequence found;
    // Members are held as IDs, so a destroyed one may still be listed; it is skipped here, as are
    // orphaned ones. Results keep the order in which members were added.
    for (uint64_t id : members_) {
        DynamicObject* m = findLive(id);
        if (m == nullptr || m->isOrphaned()) continue;
        // An empty type name or object name does not restrict the search; conditions that are
        // given must all hold.
        if (!typeName.isEmpty() && m->type()->name() != typeName) continue;
        if (!name.isEmpty() && m->name() != name) continue;
        bool match = true;
        for (std::size_t i = 0; i < keys.size() && match; ++i) {
            ZOV::ZOVAny_22_9 v;
            // A member that lacks the attribute, or whose attribute cannot be read as one value,
            // simply does not match; the search goes on and no error is returned. The loop ends at
            // the first mismatch.
            match = m->readAny(keys[i], v).isOk() && anyEqual(v, values[i]);
        }
        if (match) found.append(dynamicHandleOf(m));
    }
    members = found;
    return ZOVResult_22_9();
}

ZOVResult_22_9 ContainerCore::addMember(const DynamicPersistentObjectPtr& member) {
    if (auto f = enterCall("addMember", "")) return *f;
    if (owner == nullptr) return ownerGone("addMember");
    if (!member) return fail(Code::kBadArgument, "addMember: no object given");
    DynamicObject* m = resolve(member.get());
    if (m == nullptr) return fail(Code::kNotAPersistentObject, "addMember: the object is not a persistent object of any model");
    // Adding a present member again succeeds without a second entry. Only the membership changes:
    // the object's parent and its place in the store stay as they are.
    append(m->getInternalID());
    return ZOVResult_22_9();
}

ZOVResult_22_9 ContainerCore::removeMember(const DynamicPersistentObjectPtr& member) {
    if (auto f = enterCall("removeMember", "")) return *f;
    if (owner == nullptr) return ownerGone("removeMember");
    DynamicObject* m = member ? resolve(member.get()) : nullptr;
    // An empty handle, an object that does not resolve and a non-member all end at end(), and so
    // share the failure below.
    auto it = m != nullptr ? std::find(members_.begin(), members_.end(), m->getInternalID()) : members_.end();
    if (it == members_.end()) {
        icu::UnicodeString containerName;
        owner->getName(containerName);
        return fail(Code::kNotAMember, "removeMember: the object is not a member of the container " +
                                           quoted(containerName));
    }
    // One erase is enough because append keeps IDs unique. The object itself lives on in the
    // store; ModelStore::discard is what removes it from there.
    members_.erase(it);
    return ZOVResult_22_9();
}

// Counts the living, not orphaned members, the same ones an unfiltered getMembers returns;
// members_ itself may be longer.
uint32_t ContainerCore::getMemberCount() {
    uint32_t n = 0;
    for (uint64_t id : members_) {
        DynamicObject* m = findLive(id);
        if (m != nullptr && !m->isOrphaned()) ++n;
    }
    return n;
}

// The search through the list costs time in large containers, but it upholds the rule that each ID
// appears at most once.
void ContainerCore::append(uint64_t internalId) {
    if (!contains(internalId)) members_.push_back(internalId);
}

// Quietly does nothing for an ID that is not listed, so ModelStore::discard need not ask first.
void ContainerCore::erase(uint64_t internalId) {
    members_.erase(std::remove(members_.begin(), members_.end(), internalId), members_.end());
}

bool ContainerCore::contains(uint64_t internalId) const {
    return std::find(members_.begin(), members_.end(), internalId) != members_.end();
}

// ---- model --------------------------------------------------------------------------

ZOVResult_22_9 ModelCore::getHighestPropertyID(uint32_t& id) {
    if (auto f = enterCall("getHighestPropertyID", "")) return *f;
    std::shared_ptr<ModelStore> s = owner != nullptr ? owner->store() : nullptr;
    if (!s) return ownerGone("getHighestPropertyID");
    // A code set on the store comes first and an answer set there second; the real search runs
    // only when neither is set.
    if (s->highestCode != 0) {
        return fail(s->highestCode, "getHighestPropertyID: the model answers with code " +
                                        std::to_string(s->highestCode));
    }
    if (s->highestAnswer) {
        id = *s->highestAnswer;
        return ZOVResult_22_9();
    }
    // A model without numbered objects answers 0. With IDs 2, 4 and an orphaned 7 the answer is 4.
    uint32_t highest = 0;
    for (DynamicObject* o : s->objects()) {
        if (!o->isOrphaned()) highest = std::max(highest, o->propertyId());
    }
    id = highest;
    return ZOVResult_22_9();
}

ZOVResult_22_9 ModelCore::getRelatedObjects(const PersistentObjectPtr& object,
                                            PersistentObjectSequence& objects) {
    // Only the text for enterCall is built from the object; it has no influence on the answer.
    std::string detail;
    if (object) {
        icu::UnicodeString n;
        if (DynamicObject* o = resolve(object.get())) n = o->name();
        detail = toUtf8(n);
    }
    if (auto f = enterCall("getRelatedObjects", detail)) return *f;
    std::shared_ptr<ModelStore> s = owner != nullptr ? owner->store() : nullptr;
    if (!s) return ownerGone("getRelatedObjects");
    PersistentObjectSequence answer;
    // The related objects are not worked out from references but taken from the store; with no
    // answer set there, the list is empty. IDs of vanished objects become empty handles, so the
    // length is kept.
    if (s->relatedAnswer) {
        for (uint64_t id : *s->relatedAnswer) answer.append(handleOf(findLive(id)));
    }
    // Assigned before the code is looked at: a caller that gets a failure still receives the
    // objects that go with it.
    objects = answer;
    if (s->relatedCode == 0) return ZOVResult_22_9();
    return fail(s->relatedCode,
                "getRelatedObjects: the model answers with code " + std::to_string(s->relatedCode));
}

DynamicPersistentObjectPtr ModelCore::getRootObject() {
    return owner != nullptr ? owner->getRootObject() : DynamicPersistentObjectPtr();
}

ZOVResult_22_9 ModelCore::findObject(const icu::UnicodeString& typeName, const icu::UnicodeString& name,
                                     const PersistentObjectPtr& parent,
                                     DynamicPersistentObjectPtr& found) {
    if (auto f = enterCall("findObject", toUtf8(typeName) + "|" + toUtf8(name))) return *f;
    std::shared_ptr<ModelStore> s = owner != nullptr ? owner->store() : nullptr;
    if (!s) return ownerGone("findObject");
    // 0 stands for "any parent". A parent that is given but does not resolve is an error and does
    // not widen the search.
    uint64_t parentId = 0;
    if (parent) {
        DynamicObject* p = resolve(parent.get());
        if (p == nullptr) return fail(Code::kNotAPersistentObject, "findObject: the parent is not a persistent object of any model");
        parentId = p->getInternalID();
    }
    for (DynamicObject* o : s->objects()) {
        if (o->isOrphaned()) continue;
        if (!typeName.isEmpty() && o->type()->name() != typeName) continue;
        // The name has to match exactly, and an empty one is no wildcard here, unlike the type
        // name above and the name in getMembers.
        if (o->name() != name) continue;
        if (parentId != 0 && o->parentId() != parentId) continue;
        // The first match in store order wins: the root, then the oldest object. Without a match,
        // found keeps its earlier value.
        found = dynamicHandleOf(o);
        return ZOVResult_22_9();
    }
    return fail(Code::kObjectNotFound, "findObject: no object of type " + quoted(typeName) + " named " +
                                           quoted(name) + " in the model " + quoted(s->name()));
}

DynamicPersistentObjectSequence ModelCore::getObjects(const icu::UnicodeString& typeName) {
    DynamicPersistentObjectSequence out;
    std::shared_ptr<ModelStore> s = owner != nullptr ? owner->store() : nullptr;
    // The signature has no room for an error, so a closed model looks the same as a model without
    // matching objects.
    if (!s) return out;
    for (DynamicObject* o : s->objects()) {
        if (o->isOrphaned()) continue;
        if (typeName.isEmpty() || o->type()->name() == typeName) out.append(dynamicHandleOf(o));
    }
    return out;
}

DynamicPersistentObjectSequence ModelCore::getReferencingObjects(const PersistentObjectPtr& target) {
    DynamicPersistentObjectSequence out;
    std::shared_ptr<ModelStore> s = owner != nullptr ? owner->store() : nullptr;
    DynamicObject* t = target ? resolve(target.get()) : nullptr;
    if (!s || t == nullptr) return out;
    for (DynamicObject* o : s->objects()) {
        // Reads the stored IDs directly through refersTo, so references count whether or not they
        // were written with notify. An object that refers to itself is listed too.
        if (!o->isOrphaned() && o->refersTo(t->getInternalID())) out.append(dynamicHandleOf(o));
    }
    return out;
}

// ---- creation -----------------------------------------------------------------------

DynamicObject* createObject(const icu::UnicodeString& typeName, const icu::UnicodeString& name,
                            const ZOV::ZOVIService& parent, bool withCore) {
    const TypeEntry* type = findType(typeName);
    // Creation reports errors by throwing, unlike the methods above. The code after each check
    // relies on throwResult not returning: type, p and s are used without another test.
    if (type == nullptr) {
        QOB::QOBException::throwResult(
            fail(Code::kUnknownType, "no persistent type " + quoted(typeName) + " is defined"));
    }
    if (!parent) {
        QOB::QOBException::throwResult(fail(
            Code::kNotAPersistentObject, "cannot create " + quoted(name) + " of type " + quoted(typeName) +
                                             " without a parent"));
    }
    DynamicObject* p = resolve(parent);
    if (p == nullptr) {
        QOB::QOBException::throwResult(
            fail(Code::kNotAPersistentObject, "the parent given for " + quoted(name) +
                                                  " is not a persistent object of any model"));
    }
    // The strong pointer keeps the model alive until the object has been adopted; the parent can
    // outlive its model if somebody still holds it.
    std::shared_ptr<ModelStore> s = p->store();
    if (!s) {
        QOB::QOBException::throwResult(
            fail(Code::kModelClosed, "the model of the parent of " + quoted(name) + " has gone"));
    }
    // Without withCore the kind is left empty and the constructor builds no core. The last
    // argument is false because only a root may own the store.
    auto* object = new DynamicObject(s, type, name, p,
                                     withCore ? std::optional<CoreKind>(type->definition().core)
                                              : std::nullopt,
                                     false);
    // From here on the store owns the object, and the pointer returned is only borrowed. Adoption
    // comes first, so the container lists only objects that the store already holds.
    s->adopt(object);
    // A parent without a container still counts as the parent through the ID recorded in the
    // constructor; the child is just not listed as a member.
    if (ContainerCore* c = p->container()) c->append(object->getInternalID());
    return object;
}

}  // namespace ZOV::PersistenceFW::CAEData::detail

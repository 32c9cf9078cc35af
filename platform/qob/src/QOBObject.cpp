/*
 * Presents one persistent object of a model as an object with identity, attributes, references,
 * children and searches of the model's store. Calls that need the persistent object get it from
 * requirePersistentObject, which throws if there is none. By-key and by-descriptor accessors build
 * a Selector and meet in setValue, getValue or editArray, where failure results turn into
 * exceptions. Persistent objects read from the model become wrappers again through wrapAnyObject,
 * which needs the manager's object factory. QOBDynamicObject adds names, containers and untyped
 * attribute access, and QOBExtendedCoreObject narrows the core-object answers. Tags, extension
 * data, changes and timestamps stay in the wrapper's own members.
 */
#include "ZOV/QOB/QOBObject.h"

#include <algorithm>
#include <string>

#include "Store.h"
#include "ZOV/PersistenceFW/CAEData/IContainerInterface.h"
#include "ZOV/PersistenceFW/CAEData/IGenericContainerInterface.h"
#include "ZOV/PersistenceFW/CAEData/IModelInterface.h"
#include "ZOV/QOB/IQOBObjectFactoryInterface.h"
#include "ZOV/QOB/QOBDynamicObject.h"
#include "ZOV/QOB/QOBException.h"
#include "ZOV/QOB/Testing.h"
#include "ZOV/QOB/QOBExtendedCoreObject.h"
#include "ZOV/StringUtility.h"

namespace ZOV::QOB {

namespace {

namespace PFW = PersistenceFW::CAEData;
namespace D = PersistenceFW::CAEData::detail;
using PFW::ArrayEdit;
using PFW::ArrayEditOutcome;
using PFW::AttributeType;
using PFW::AttributeValue;
using PFW::ReferenceOptions;

// Marked noreturn so that callers can go on after a failed check without a return of their own;
// persistentEntry and requirePersistentObject rely on this.
[[noreturn]] void throwFailure(int32_t code, const std::string& text) {
    QOBException::throwResult(failure(code, fromUtf8(text)));
}

// Used for a missing manager or object factory. It raises ZOVUserException_22 instead of the
// QOBException that throwFailure raises, so a handler for one need not catch the other.
[[noreturn]] void throwUserError(int32_t code, const std::string& text) {
    ZOVUserException_22 e(code, text, false);
    e.throwit("ZOVException");
}

// Returns the refusal instead of throwing it, so each caller chooses: deleteAnyObject and reParent
// hand the result back, while clone and cloneInSameModel throw it because their return type has no
// room for a result.
ZOVResult_22_9 notSupported(const char* operation) {
    return failure(ResultCode::kNotSupported,
                   fromUtf8(std::string(operation) + " is not offered by this object model"));
}

// An identifier of a type name: FNV-1a of its UTF-8 text, shaped as version 3.
ZOVUUID typeIdOf(const icu::UnicodeString& typeName) {
    // The id depends on the name alone, so equal type names give equal ids in different models and
    // in different runs. childrenOf counts on this when it recomputes ids to compare them.
    const std::string text = toUtf8(typeName);
    uint64_t h = 1469598103934665603ull;
    uint64_t g = 1099511628211ull;
    // The bytes are taken as unsigned, because a signed char above 0x7f would be sign-extended and
    // change the upper bits of both hashes.
    for (unsigned char c : text) {
        h = (h ^ c) * 1099511628211ull;
        g = (g ^ c) * 1469598103934665603ull;
    }
    // The masks overwrite bits 12 to 15 of the first half with 3 and the top two bits of the
    // second half with binary 10. A first half ending in 0xabcd therefore ends in 0x3bcd; the
    // other hash bits are kept.
    return ZOVUUID{(h & ~0xf000ull) | 0x3000ull, (g & 0x3fffffffffffffffull) | 0x8000000000000000ull};
}

// Gives the store's own object behind a handle, which offers what the interface does not, such as
// store() and parentId(). An empty handle gives null, so callers test the result instead of the
// handle.
D::DynamicObject* objectOf(const PFW::DynamicPersistentObjectPtr& object) {
    return object ? D::resolve(static_cast<PFW::IPersistentObjectInterface*>(object.get())) : nullptr;
}

// The reverse of objectOf: puts an object found while scanning the store back into the handle type
// that wrapAnyObject and the object sequences take.
PFW::DynamicPersistentObjectPtr handleOf(D::DynamicObject* object) {
    return PFW::DynamicPersistentObjectPtr(static_cast<PFW::IDynamicPersistentObjectInterface*>(object));
}

}  // namespace

// Names an attribute either by key or by descriptor; exactly one of the two pointers is set. Both
// point at the caller's own arguments, so a Selector must not outlive the call it was built for.
struct QOBObject::Selector {
    // Tested first by setValue, getValue and editArray. When it is null they dereference
    // descriptor without a further test, so a Selector with both pointers null must not be passed
    // on.
    const icu::UnicodeString* key = nullptr;
    // Points at the caller's descriptor handle, not at the descriptor. The handle itself may be
    // empty and is passed on as it is.
    const AttributeDescriptorPtr* descriptor = nullptr;
};

// ---- construction and virtual operations ---------------------------------------------

QOBObject::QOBObject(Framework::ZOVIServiceAccess* access, const ObjectManagerPtr& manager,
                     const DynamicPersistentObjectPtr& object, ConstructOption option, bool flag)
    : access_(access), manager_(manager), object_(object), option_(option), coreFlag_(flag) {
    // Test seam: the next object construction fails as an object constructor may.
    if (auto f = Testing::takeFault("constructObject")) QOBException::throwResult(*f);
}

QOBObject::~QOBObject() = default;

// The repair calls and the consistency check change nothing and report success, so a caller that
// walks over many objects is not stopped by this one.
ZOVResult_22_9 QOBObject::repairReference(const icu::UnicodeString&) { return ZOVResult_22_9(); }
ZOVResult_22_9 QOBObject::repairReferenceVArray(const icu::UnicodeString&) { return ZOVResult_22_9(); }
void QOBObject::preURRefresh() {}
void QOBObject::postURRefresh() {}
ZOVResult_22_9 QOBObject::checkICConsistency() { return ZOVResult_22_9(); }

// An empty ObjectPtr would look like a clone that quietly came to nothing, so the refusal is
// thrown.
ObjectPtr QOBObject::clone(const ZOVIService&, const icu::UnicodeString&) {
    QOBException::throwResult(notSupported("clone"));
}

// Display state is not stored. The setters drop their argument, and this sequence stays empty
// whatever was set before.
ZOVSequence<int32_t> QOBObject::getDisplayAttributes() { return ZOVSequence<int32_t>(); }
void QOBObject::setDisplayAttributes(const ZOVSequence<int32_t>&) {}
void QOBObject::setDisplayColor(int32_t) {}
void QOBObject::setDisplayVisibility(bool) {}
void QOBObject::setDisplayRenderStyle(int32_t) {}
void QOBObject::setDisplayTransparency(double) {}
void QOBObject::setColorSetFlag(bool) {}
void QOBObject::setVisibilitySetFlag(bool) {}
void QOBObject::setRenderStyleSetFlag(bool) {}
void QOBObject::setTransparencySetFlag(bool) {}
// No cached data is held by these two calls, so there is nothing to refresh or to drop.
void QOBObject::updateCacheData() {}
void QOBObject::clearCacheData() {}

// ---- interface lookup ---------------------------------------------------------------

int32_t QOBObject::getInterface(const ZOVUUID& id, void** out) {
    // Without a place for the answer or a persistent object to ask, the lookup ends here and *out
    // is left as it was.
    if (out == nullptr || !object_) return kInterfaceNotImplemented;
    // The pointer is written raw, with no reference taken in this function. It stays usable as
    // long as something holds the persistent object, as object_ does for the life of this wrapper.
    if (id == PFW::IDynamicPersistentObjectInterface::kIID) {
        *out = object_.get();
        return kInterfaceFound;
    }
    // The cast to the base must come before the conversion to void*, since a void* carries no
    // type: the caller reads it back as IPersistentObjectInterface, and that base may lie at
    // another address than the derived interface.
    if (id == PFW::IPersistentObjectInterface::kIID) {
        *out = static_cast<PFW::IPersistentObjectInterface*>(object_.get());
        return kInterfaceFound;
    }
    // Model and container interfaces belong to the core object, so a wrapper answers for them just
    // when its core does.
    if (id == PFW::IModelInterface::kIID || id == PFW::IGenericContainerInterface::kIID ||
        id == PFW::IContainerInterface::kIID) {
        // An object with no core falls through to the not-implemented answer at the end.
        PersistentObjectPtr core = object_->getCoreObject();
        if (core) return core->getInterface(id, out);  // the object keeps its core alive
    }
    // Reached for ids outside the list above and for the model and container ids when there is no
    // core. *out has not been written on this path.
    return kInterfaceNotImplemented;
}

ZOVResult_22_9 QOBObject::getAggregatedInterface(const ZOVUUID&, const icu::UnicodeString&,
                                                 ZOVIService& service, int32_t& type,
                                                 ZOVUUIDSequence& ids) {
    // The outputs are cleared before the failure is returned, so a caller that ignores the result
    // reads an empty service and no ids instead of its old values.
    service = nullptr;
    type = 0;
    ids = ZOVUUIDSequence();
    return failure(kInterfaceNotImplemented, u"getAggregatedInterface: the object has no aggregates");
}

// The result is dropped; nothing is logged or kept.
void QOBObject::reportAggregationError(const ZOVResult_22_9&) {}

// ---- the dependency graph (not kept) ----------------------------------------------------

ZOVResult_22_9 QOBObject::repairReferenceFixedArray(const icu::UnicodeString&) { return ZOVResult_22_9(); }
// Nodes and GUIDs given to the graph calls are dropped. After addDownstreamGUID, for example,
// getDownstreamGUIDs still answers an empty sequence.
void QOBObject::addDownstreamNode(const ZOVIService&) {}
void QOBObject::addDownstreamNodes(const ZOVSequence<ZOVIService>&) {}
void QOBObject::addDownstreamGUID(const ZOVUUID&) {}
void QOBObject::addDownstreamGUIDs(const ZOVUUIDSequence&) {}
void QOBObject::removeDownstreamNode(const ZOVIService&) {}
void QOBObject::removeDownstreamNodes(const ZOVSequence<ZOVIService>&) {}
void QOBObject::removeDownstreamGUID(const ZOVUUID&) {}
void QOBObject::removeDownstreamGUIDs(const ZOVUUIDSequence&) {}
ZOVUUIDSequence QOBObject::getUpstreamGUIDs() { return ZOVUUIDSequence(); }
ZOVUUIDSequence QOBObject::getDownstreamGUIDs() { return ZOVUUIDSequence(); }
// Revisions are constant: setLastUpdateRevision(5) followed by this call gives 0. Comparing
// revisions of these objects therefore tells nothing about which one changed last.
int64_t QOBObject::getLastUpdateRevision() { return 0; }
void QOBObject::setLastUpdateRevision(int64_t) {}
int64_t QOBObject::getCurrentRevision() { return 0; }
int64_t QOBObject::getLowestRevisionNumberInGraph() { return 0; }
void QOBObject::setBrokenState(bool) {}
void QOBObject::setDeferredUpdate() {}
void QOBObject::setImmediateUpdate() {}
// The three generate calls report success without running anything, and
// getObjectStateChangesInGenerate accordingly lists no changes.
ZOVResult_22_9 QOBObject::generate() { return ZOVResult_22_9(); }
ZOVResult_22_9 QOBObject::generateAsImmediate() { return ZOVResult_22_9(); }
ZOVResult_22_9 QOBObject::generateAll() { return ZOVResult_22_9(); }
ZOVUUIDSequence QOBObject::getObjectStateChangesInGenerate() { return ZOVUUIDSequence(); }
// Update mode and state answer 0 whatever setDeferredUpdate, setImmediateUpdate, setBrokenState or
// internal_setState were given.
int32_t QOBObject::getUpdateMode() { return 0; }
int32_t QOBObject::getState() { return 0; }
std::string QOBObject::exportToDOT() { return std::string(); }
void QOBObject::internal_setState(int32_t) {}
void QOBObject::objectOperationSetupCalls() {}
bool QOBObject::isInGenerate() { return false; }
void QOBObject::setRemoteKernelData(const icu::UnicodeString&) {}
void QOBObject::setRemoteRun(bool) {}
void QOBObject::setStaleState() {}
void QOBObject::printGraphWithNames() {}

// ---- identity -----------------------------------------------------------------------

icu::UnicodeString QOBObject::getTypeName() {
    return requirePersistentObject("getTypeName").getTypeName();
}

// Throws when there is no persistent object. compareGUIDs answers false in that case, so it suits
// callers that are unsure of the object.
ZOVUUID QOBObject::getGUID() { return requirePersistentObject("getGUID").getGUID(); }

uint64_t QOBObject::getInternalID() {
    return requirePersistentObject("getInternalID").getInternalID();
}

// Compares the stored objects that both sides resolve to, by address and not by GUID value. An
// empty other or a wrapper without a persistent object gives false instead of an exception.
bool QOBObject::compareGUID(const ZOVIService& other) {
    D::DynamicObject* self = objectOf(object_);
    return self != nullptr && other && D::resolve(other) == self;
}

// Compares the GUID value, which needs no second object at hand.
bool QOBObject::compareGUIDs(const ZOVUUID& guid) { return object_ && object_->getGUID() == guid; }

// Without a manager the general name of the object interface stands in, so the call does not fail
// on a wrapper built with no manager.
icu::UnicodeString QOBObject::getInterfaceName() {
    return manager_ ? manager_->getObjectInterfaceName() : icu::UnicodeString(IQOBObjectInterface::kNameText);
}

// Gives back the flag passed to the constructor. QOBExtendedCoreObject overrides this and also
// requires that a core object is really there.
bool QOBObject::isCoreObject() { return coreFlag_; }

ObjectManagerPtr QOBObject::getManager() { return manager_; }

void QOBObject::setDebug(int64_t level) { debug_ = level; }

// The object's own level wins, and a level of 0 falls back to the manager's. A mask of 0 asks for
// the whole level: with debug_ at 6, mask 0 gives 6, mask 4 gives 4 and mask 1 gives 0.
int64_t QOBObject::getDebug(int64_t mask) {
    int64_t level = debug_;
    if (level == 0 && manager_) level = manager_->getDebug(0);
    return mask == 0 ? level : (level & mask);
}

uint64_t QOBObject::getOID() {
    // The persistent object reports through a result and an out parameter; a failure becomes an
    // exception, so the 0 set here is not returned in place of a failed lookup.
    uint64_t oid = 0;
    QOBException::throwIfFailed(requirePersistentObject("getOID").getOID(oid));
    return oid;
}

bool QOBObject::isWorkingSetObject() {
    return requirePersistentObject("isWorkingSetObject").isWorkingSetObject();
}

// ---- the model around the object ----------------------------------------------------

ObjectPtr QOBObject::wrapAnyObject(const ZOVIService& object) {
    // The test for an empty object comes before the factory is asked for. An unset reference
    // therefore reads as an empty ObjectPtr even on a wrapper that has no manager.
    if (!object) return ObjectPtr();
    return requireObjectFactory("wrapAnyObject")->wrapObject(object);
}

// Creation goes to the manager's factory, and a missing manager or factory is thrown as a user
// error that names this operation. The parent is passed on unchecked.
ObjectPtr QOBObject::createAnyObject(const icu::UnicodeString& typeName,
                                     const icu::UnicodeString& name, const ZOVIService& parent) {
    return requireObjectFactory("createAnyObject")->createObjectByTypeName(typeName, name, parent);
}

// An object with no parent gives an empty ObjectPtr, not a failure; a wrapper without a persistent
// object throws.
ObjectPtr QOBObject::getParent() {
    DynamicPersistentObjectPtr parent = requirePersistentObject("getParent").getParentObject();
    return parent ? wrapAnyObject(parent) : ObjectPtr();
}

ObjectPtr QOBObject::getRoot() {
    DynamicPersistentObjectPtr root = requirePersistentObject("getRoot").getRootObject();
    return root ? wrapAnyObject(root) : ObjectPtr();
}

// The model is represented by the wrapper of the root object, so this call needs the object
// factory just as getRoot does, and is empty when there is no root.
ZOVIService QOBObject::getModel() { return ZOVIService(getRoot()); }

// No directory is known at this level; the answer is an empty string for every object.
icu::UnicodeString QOBObject::getModelDirectory() { return icu::UnicodeString(); }

// Computed from the type name on each call, which is why the result can be passed to
// getChildrenByTypeID and matched there.
ZOVUUID QOBObject::getTypeID() { return typeIdOf(getTypeName()); }

// Keeps order and count. The factory is asked for once per object, so an empty sequence succeeds
// without a manager, while a non-empty one throws if there is no factory.
IQOBObjectSequence QOBObject::wrapAll(const PFW::DynamicPersistentObjectSequence& objects) {
    IQOBObjectSequence out;
    for (const DynamicPersistentObjectPtr& o : objects) out.append(wrapAnyObject(o));
    return out;
}

namespace {

// Finds children by scanning the whole store for objects whose parent id is this object's, so the
// cost grows with the model and not with the number of children. Null for typeName or typeId means
// no filter by that property.
PFW::DynamicPersistentObjectSequence childrenOf(D::DynamicObject* self,
                                                const icu::UnicodeString* typeName,
                                                const ZOVUUID* typeId) {
    PFW::DynamicPersistentObjectSequence out;
    // The store can be absent, for an empty self or an object no longer tied to a store. Both
    // cases give an empty sequence, so the children calls do not throw for them.
    std::shared_ptr<D::ModelStore> store = self != nullptr ? self->store() : nullptr;
    if (!store) return out;
    for (D::DynamicObject* o : store->objects()) {
        // An orphaned object still carries its parent id, so it has to be left out explicitly or
        // deleted children would show up again.
        if (o->parentId() != self->getInternalID() || o->isOrphaned()) continue;
        // The name must match exactly; objects of types derived from the named one are not looked
        // for.
        if (typeName != nullptr && o->type()->name() != *typeName) continue;
        // The stored type has no id to read here, so the candidate's name is hashed again. Testing
        // it last limits the hashing to live children of the right parent.
        if (typeId != nullptr && typeIdOf(o->type()->name()) != *typeId) continue;
        out.append(handleOf(o));
    }
    return out;
}

}  // namespace

// Builds the full list of children and then looks whether it is empty, so it costs as much as a
// scan for all of them. It wraps nothing and so needs no object factory.
bool QOBObject::hasChildren() { return !childrenOf(objectOf(object_), nullptr, nullptr).empty(); }

IQOBObjectSequence QOBObject::getChildren() {
    return wrapAll(childrenOf(objectOf(object_), nullptr, nullptr));
}

IQOBObjectSequence QOBObject::getChildrenByType(const icu::UnicodeString& typeName) {
    return wrapAll(childrenOf(objectOf(object_), &typeName, nullptr));
}

// The id has to come from getTypeID of an object or from the same hash of a type name; an id from
// elsewhere simply matches no child.
IQOBObjectSequence QOBObject::getChildrenByTypeID(const ZOVUUID& typeId) {
    return wrapAll(childrenOf(objectOf(object_), nullptr, &typeId));
}

// Like hasChildren it works without an object factory, whereas getChildrenByTypeID needs one as
// soon as there is a child to wrap.
bool QOBObject::hasChildrenOfTypeID(const ZOVUUID& typeId) {
    return !childrenOf(objectOf(object_), nullptr, &typeId).empty();
}

ObjectPtr QOBObject::findChild(const icu::UnicodeString& name) {
    // The search covers direct children, not deeper descendants. If several share the name, the
    // first in the store's order is returned.
    for (const DynamicPersistentObjectPtr& child : childrenOf(objectOf(object_), nullptr, nullptr)) {
        icu::UnicodeString childName;
        // A child whose name cannot be read is passed over, so one bad child does not hide the
        // others. The match is exact, including case.
        if (child->getName(childName).isOk() && childName == name) return wrapAnyObject(child);
    }
    return ObjectPtr();
}

// Tags are held in this wrapper and are not written to the persistent object. Setting a key again
// replaces its value.
void QOBObject::setTag(const icu::UnicodeString& key, const icu::UnicodeString& value) { tags_[key] = value; }

icu::UnicodeString QOBObject::getTag(const icu::UnicodeString& key) {
    // Looked up with find because operator[] would insert an empty tag for an unknown key, which
    // getTags would then list. An unknown key and an empty value give the same answer; getTags
    // tells them apart.
    auto it = tags_.find(key);
    return it == tags_.end() ? icu::UnicodeString() : it->second;
}

void QOBObject::removeTag(const icu::UnicodeString& key) { tags_.erase(key); }

// Returns copies of the keys, so the caller may add or remove tags while going through them.
ZOVSequence<icu::UnicodeString> QOBObject::getTags() {
    ZOVSequence<icu::UnicodeString> keys;
    for (const auto& entry : tags_) keys.append(entry.first);
    return keys;
}

// Read from the persistent object's orphan state. The setter has no effect, so an object cannot be
// moved in or out of the bin through it.
bool QOBObject::isInTrashBin() { return object_ && object_->isOrphaned(); }
void QOBObject::setIsInTrashBin(bool) {}

ZOVResult_22_9 QOBObject::deleteAnyObject(const ZOVIService&) { return notSupported("deleteAnyObject"); }

// Kept in a wrapper member like the tags, but in a map of its own, so a tag and extension data may
// use the same key. Saving under an existing key replaces the data.
ZOVResult_22_9 QOBObject::saveExtensionData(const icu::UnicodeString& key, const icu::UnicodeString& data) {
    extensionData_[key] = data;
    return ZOVResult_22_9();
}

icu::UnicodeString QOBObject::getExtensionData(const icu::UnicodeString& key) {
    // Unknown keys read as empty text. getExtensionDataType separates them from data that is
    // really empty, giving 1 for a stored key and 0 otherwise.
    auto it = extensionData_.find(key);
    return it == extensionData_.end() ? icu::UnicodeString() : it->second;
}

int32_t QOBObject::getExtensionDataType(const icu::UnicodeString& key) {
    return extensionData_.count(key) > 0 ? 1 : 0;
}

void QOBObject::cleanupBeforeDelete() {}

// Hands out a copy of the list. Changes keep the order in which they were added, and repeated
// texts are kept as separate entries until clearChanges.
ZOVSequence<icu::UnicodeString> QOBObject::getChanges() { return ZOVSequence<icu::UnicodeString>(changes_); }
void QOBObject::clearChanges() { changes_.clear(); }
void QOBObject::addChange(const icu::UnicodeString& change) { changes_.push_back(change); }

void QOBObject::updateReference(const PersistentObjectPtr& referenced, uint64_t identifier, bool restore) {
    ZOVResult_22_9 r =
        requirePersistentObject("updateReference").updateReferenceSlots(referenced, identifier, restore);
    // Not-found is let through: callers may offer an update to an object that has no matching
    // reference slot, and that leaves nothing to do. Other failures are thrown.
    if (!r.isOk() && r.getCode() != ResultCode::kNotFound) QOBException::throwResult(r);
}

// The hooks around orphaning and restoring do nothing at this level, so callers may invoke them in
// any order.
void QOBObject::cleanupBeforeOrphan() {}
void QOBObject::cleanupAfterRestore() {}
void QOBObject::clearReferences() {}
void QOBObject::restoreReferences() {}

// Scans the store for live objects that refer to this one's internal id. A holder is listed once
// however many of its attributes refer here, and an object that refers to itself is listed too.
IQOBObjectSequence QOBObject::getReferencesToMe() {
    PFW::DynamicPersistentObjectSequence holders;
    D::DynamicObject* self = objectOf(object_);
    std::shared_ptr<D::ModelStore> store = self != nullptr ? self->store() : nullptr;
    if (store) {
        for (D::DynamicObject* o : store->objects()) {
            if (!o->isOrphaned() && o->refersTo(self->getInternalID())) holders.append(handleOf(o));
        }
    }
    // Wrapping happens after the scan is complete, so the object factory is not called while the
    // store's objects are being walked.
    return wrapAll(holders);
}

ZOVResult_22_9 QOBObject::objectUpgrade(const std::string&, uint32_t, const PersistentObjectPtr&,
                                        IQOBObjectSequence&) {
    return ZOVResult_22_9();
}

// Searches just the store this object belongs to, so an object of another model is not found even
// if its GUID is known. Orphaned objects are skipped, and no match gives an empty ObjectPtr.
ObjectPtr QOBObject::openObjectByGUID(const ZOVUUID& guid) {
    D::DynamicObject* self = objectOf(object_);
    std::shared_ptr<D::ModelStore> store = self != nullptr ? self->store() : nullptr;
    if (!store) return ObjectPtr();
    for (D::DynamicObject* o : store->objects()) {
        if (!o->isOrphaned() && o->getGUID() == guid) return wrapAnyObject(handleOf(o));
    }
    return ObjectPtr();
}

// The timestamp is a plain member of the wrapper, not an attribute of the persistent object;
// copyTimestamp and this setter are what change it here.
void QOBObject::setTimestamp(int64_t time) { timestamp_ = time; }
int64_t QOBObject::getTimestamp() { return timestamp_; }

void QOBObject::copyTimestamp(const ZOVIService& from) {
    ObjectPtr other = interface_query<IQOBObjectInterface>(from);
    // A source that does not offer the object interface leaves the present timestamp alone instead
    // of resetting it.
    if (other) timestamp_ = other->getTimestamp();
}

void QOBObject::cleanupAfterImmutableCopyCreation() {}
// Keys are collected as exceptions: shouldRestoreReference answers true for a key until it is
// entered here, and again once it is cleared. Entering a key twice has the same effect as once.
void QOBObject::setNoReferenceRestore(const icu::UnicodeString& key) { noRestoreKeys_.insert(key); }
void QOBObject::clearNoReferenceRestore(const icu::UnicodeString& key) { noRestoreKeys_.erase(key); }
bool QOBObject::shouldRestoreReference(const icu::UnicodeString& key) { return noRestoreKeys_.count(key) == 0; }
void QOBObject::clearNoRestoreReferences() { noRestoreKeys_.clear(); }
// Gives the same list as getReferencesToMe, so holders that are orphaned are left out here as
// well.
IQOBObjectSequence QOBObject::getAllReferencesToMe() { return getReferencesToMe(); }
ZOVResult_22_9 QOBObject::reParent(const ZOVIService&) { return notSupported("reParent"); }

IQOBObjectSequence QOBObject::getContainedObjects() { return getContainedObjectsByType(icu::UnicodeString()); }

// Members come from the container interface of the core object, which is a different relation from
// the parent ids that getChildren follows. An object that is no container gives an empty sequence,
// not an error.
IQOBObjectSequence QOBObject::getContainedObjectsByType(const icu::UnicodeString& typeName) {
    auto container = interface_query<PFW::IGenericContainerInterface>(
        object_ ? object_->getCoreObject() : PersistentObjectPtr());
    if (!container) return IQOBObjectSequence();
    PFW::DynamicPersistentObjectSequence members;
    // Besides the type name the filters are passed empty. A failure of the query is thrown, so an
    // empty result means that the container answered.
    QOBException::throwIfFailed(container->getMembers(typeName, icu::UnicodeString(),
                                                      ZOVSequence<icu::UnicodeString>(),
                                                      ZOVSequence<ZOVAny_22_9>(), members));
    return wrapAll(members);
}

// ---- helpers ------------------------------------------------------------------------

ObjectFactoryPtr QOBObject::requireObjectFactory(const char* operation) {
    // The two checks have their own messages because the causes differ: a wrapper built without a
    // manager, or a manager that could not find its factory service. Callers may dereference the
    // returned pointer without a test.
    if (!manager_) {
        throwUserError(ResultCode::kNoObjectFactory,
                       std::string(operation) + ": the object has no manager, so no object factory");
    }
    // Fetched from the manager at each call and not stored in the wrapper.
    ObjectFactoryPtr factory = manager_->getObjectFactory();
    if (!factory) {
        throwUserError(ResultCode::kNoObjectFactory,
                       std::string(operation) + ": the manager of " + quoted(manager_->getTypeName()) +
                           " has no object factory (the service \"ZOV.QOB.QOBCore\" was not found)");
    }
    return factory;
}

PFW::IDynamicPersistentObjectInterface& QOBObject::requirePersistentObject(const char* operation) {
    // The gate for work on the persistent object. The operation name goes into the message, so the
    // error tells which call was made on an object without one.
    if (!object_) {
        throwFailure(ResultCode::kNotAPersistentObject,
                     std::string(operation) + ": the object was built without a persistent object");
    }
    // The reference is into what object_ holds, so it may be used during the call but should not
    // be kept beyond the life of this wrapper.
    return *object_;
}

// Two ways to fail: an unusable key comes back as the result, while a missing persistent object is
// thrown.
ZOVResult_22_9 QOBObject::getAttributeDescriptor(const icu::UnicodeString& key,
                                                 AttributeDescriptorPtr& descriptor) {
    return requirePersistentObject("getAttributeDescriptor").getAttributeDescriptor(key, descriptor);
}

// The set flags are kept by the persistent object, so wrappers of the same object see the same
// flags.
void QOBObject::setAttributeSetFlag(uint8_t bit) { requirePersistentObject("setAttributeSetFlag").setAttributeSetFlag(bit); }
bool QOBObject::checkAttributeSetFlag(uint8_t bit) { return requirePersistentObject("checkAttributeSetFlag").checkAttributeSetFlag(bit); }
void QOBObject::clearAttributeSetFlag(uint8_t bit) { requirePersistentObject("clearAttributeSetFlag").clearAttributeSetFlag(bit); }

// The one place where typed setters write. T becomes the stored alternative of AttributeValue, so
// callers must pass exactly the type that the attribute's kind uses.
template <class T>
void QOBObject::setValue(const Selector& which, const T& value, ReferenceOptions reference) {
    PFW::IDynamicPersistentObjectInterface& object = requirePersistentObject("setAttribute");
    // in_place_type fixes the alternative to T. Plain construction would pick one by overload
    // rules, which can be ambiguous or wrong between bool, int32_t and double.
    const AttributeValue v(std::in_place_type<T>, value);
    QOBException::throwIfFailed(which.key != nullptr
                                    ? object.setAttributeByKey(*which.key, v, reference)
                                    : object.setAttributeByDescriptor(*which.descriptor, v, reference));
}

// T and type have to name the same kind, such as IPODynamicArray with ObjectArray; the compiler
// does not check the pairing.
template <class T>
T QOBObject::getValue(const Selector& which, AttributeType type) {
    PFW::IDynamicPersistentObjectInterface& object = requirePersistentObject("getAttribute");
    AttributeValue v;
    // The expected type goes along with the request, and a failure is thrown before v is read.
    QOBException::throwIfFailed(which.key != nullptr
                                    ? object.getAttributeByKey(*which.key, type, v)
                                    : object.getAttributeByDescriptor(*which.descriptor, type, v));
    // std::get throws std::bad_variant_access if v holds another alternative than T. Moving out of
    // the local v saves copying long arrays.
    return std::get<T>(std::move(v));
}

// Changes an array through a description of the edit instead of reading, altering and writing back
// the whole array. The outcome carries the removed indices and whether the array was emptied,
// which removeReference uses.
ArrayEditOutcome QOBObject::editArray(const Selector& which, AttributeType type, const ArrayEdit& edit) {
    PFW::IDynamicPersistentObjectInterface& object = requirePersistentObject("editArray");
    ArrayEditOutcome outcome;
    QOBException::throwIfFailed(which.key != nullptr
                                    ? object.editArrayByKey(*which.key, type, edit, outcome)
                                    : object.editArrayByDescriptor(*which.descriptor, type, edit, outcome));
    return outcome;
}

void QOBObject::setFixedArray(const Selector& which, const FloatValue* values, uint32_t count) {
    // The count is checked before values is touched, so a wrong count neither reads the caller's
    // memory nor alters the attribute.
    if (count != 2) {
        throwFailure(ResultCode::kBadArgument, "setFloatValueFixedArrayAttribute: the fixed arrays are pairs (count 2), not " +
                                                   std::to_string(count) + " values");
    }
    // A null values pointer is accepted and stores this value-initialised pair. With a pointer
    // given, exactly two elements are read.
    FloatValuePair pair{};
    if (values != nullptr) pair = FloatValuePair{values[0], values[1]};
    setValue(which, pair);
}

void QOBObject::getFixedArray(const Selector& which, FloatValue* values, uint32_t count) {
    // Unlike the setter, a null pointer is refused here, because there would be nowhere to put the
    // pair.
    if (count != 2 || values == nullptr) {
        throwFailure(ResultCode::kBadArgument, "getFloatValueFixedArrayAttribute: needs room for a pair (count 2), given " +
                                                   std::to_string(count) + (values == nullptr ? " and no storage" : ""));
    }
    // Read into a local first: if the access throws, the caller's storage keeps both old values.
    const FloatValuePair pair = getValue<FloatValuePair>(which, AttributeType::FloatValuePair);
    values[0] = pair[0];
    values[1] = pair[1];
}

// Separates two cases that must not be confused: an empty entry stays empty, which lets a setter
// clear a reference, while an object that is not persistent is an error and is thrown.
QOBObject::PersistentObjectPtr QOBObject::persistentEntry(const ZOVIService& entry, const char* operation) {
    if (!entry) return PersistentObjectPtr();
    auto p = interface_query<PFW::IPersistentObjectInterface>(entry);
    if (!p) {
        throwFailure(ResultCode::kNotAPersistentObject,
                     std::string(operation) + ": the object given is not a persistent object");
    }
    return p;
}

// Removes by object and not by position. It returns the indices that were removed, and emptied
// tells the caller whether the array has been left without elements.
ZOVSequence<uint32_t> QOBObject::removeReference(const Selector& which, const ZOVIService& reference,
                                                  bool& emptied, bool flag) {
    ArrayEdit edit;
    edit.kind = ArrayEdit::Kind::RemoveReference;
    // Checked before the edit is sent, so an object that is not persistent throws with the array
    // unchanged.
    edit.element = persistentEntry(reference, "removePFWDynamicArrayReference");
    ArrayEditOutcome outcome = editArray(which, AttributeType::ObjectArray, edit);
    emptied = outcome.emptied;
    // With flag set, an array that this call has emptied is also written as an empty array. The
    // test on removedIndices avoids that write when nothing was removed, as with an array that was
    // empty before.
    if (flag && emptied && !outcome.removedIndices.empty()) setValue(which, IPODynamicArray());
    return outcome.removedIndices;
}

// ---- accessors: the by-key and by-descriptor forms share one body each ---------------------

#define ZOV_QOB_ACCESSOR_PAIR(Name, ValueType, Stored)                                          \
    void QOBObject::set##Name##Attribute(const icu::UnicodeString& key, const ValueType& value) { \
        setValue<ValueType>(Selector{&key, nullptr}, value);                                    \
    }                                                                                           \
    auto QOBObject::get##Name##Attribute(const icu::UnicodeString& key)->ValueType {            \
        return getValue<ValueType>(Selector{&key, nullptr}, AttributeType::Stored);             \
    }                                                                                           \
    void QOBObject::set##Name##AttributeV2(const AttributeDescriptorPtr& d, const ValueType& value) { \
        setValue<ValueType>(Selector{nullptr, &d}, value);                                      \
    }                                                                                           \
    auto QOBObject::get##Name##AttributeV2(const AttributeDescriptorPtr& d)->ValueType {        \
        return getValue<ValueType>(Selector{nullptr, &d}, AttributeType::Stored);               \
    }

// Each line yields four methods, a setter and a getter by key and the V2 pair by descriptor. The
// last argument is the AttributeType asked for on reading, and it must belong to the value type in
// the middle: a wrong pair still compiles and shows up when getValue unpacks the value.
ZOV_QOB_ACCESSOR_PAIR(UString, icu::UnicodeString, UString)
ZOV_QOB_ACCESSOR_PAIR(FloatValue, FloatValue, FloatValue)
ZOV_QOB_ACCESSOR_PAIR(FloatValueDynamicArray, FloatValDynamicArray, FloatValueArray)
ZOV_QOB_ACCESSOR_PAIR(UInt32DynamicArray, UInt32DynamicArray, UInt32Array)
#undef ZOV_QOB_ACCESSOR_PAIR

#define ZOV_QOB_SCALAR_PAIR(Name, ValueType, Stored)                                            \
    void QOBObject::set##Name##Attribute(const icu::UnicodeString& key, ValueType value) {      \
        setValue<ValueType>(Selector{&key, nullptr}, value);                                    \
    }                                                                                           \
    auto QOBObject::get##Name##Attribute(const icu::UnicodeString& key)->ValueType {            \
        return getValue<ValueType>(Selector{&key, nullptr}, AttributeType::Stored);             \
    }                                                                                           \
    void QOBObject::set##Name##AttributeV2(const AttributeDescriptorPtr& d, ValueType value) {  \
        setValue<ValueType>(Selector{nullptr, &d}, value);                                      \
    }                                                                                           \
    auto QOBObject::get##Name##AttributeV2(const AttributeDescriptorPtr& d)->ValueType {        \
        return getValue<ValueType>(Selector{nullptr, &d}, AttributeType::Stored);               \
    }

ZOV_QOB_SCALAR_PAIR(Bool, bool, Bool)
ZOV_QOB_SCALAR_PAIR(Int32, int32_t, Int32)
ZOV_QOB_SCALAR_PAIR(Real64, double, Real64)
#undef ZOV_QOB_SCALAR_PAIR

void QOBObject::setFloatValueFixedArrayAttribute(const icu::UnicodeString& key, const FloatValue* values,
                                                 uint32_t count) {
    // The key and descriptor forms differ just in which half of the Selector they fill; checks on
    // count and null live in setFixedArray and getFixedArray.
    setFixedArray(Selector{&key, nullptr}, values, count);
}
void QOBObject::getFloatValueFixedArrayAttribute(const icu::UnicodeString& key, FloatValue* values,
                                                 uint32_t count) {
    getFixedArray(Selector{&key, nullptr}, values, count);
}
QOBObject::FloatValuePair QOBObject::getFloatValueFixedArrayAttribute(const icu::UnicodeString& key) {
    // Returns the pair by value. Its type fixes the length at two, so no count or storage check is
    // needed as in the pointer form.
    return getValue<FloatValuePair>(Selector{&key, nullptr}, AttributeType::FloatValuePair);
}
void QOBObject::setFloatValueFixedArrayAttributeV2(const AttributeDescriptorPtr& d, const FloatValue* values,
                                                   uint32_t count) {
    setFixedArray(Selector{nullptr, &d}, values, count);
}
void QOBObject::getFloatValueFixedArrayAttributeV2(const AttributeDescriptorPtr& d, FloatValue* values,
                                                   uint32_t count) {
    getFixedArray(Selector{nullptr, &d}, values, count);
}
QOBObject::FloatValuePair QOBObject::getFloatValueFixedArrayAttributeV2(const AttributeDescriptorPtr& d) {
    return getValue<FloatValuePair>(Selector{nullptr, &d}, AttributeType::FloatValuePair);
}

namespace {

// Builds the description for Append and Insert. The element keeps its own type, which has to match
// the array type given to editArray; the append callers pass 0 as index because the kind already
// says where the element goes.
template <class Element>
ArrayEdit elementEdit(ArrayEdit::Kind kind, uint32_t index, const Element& element) {
    ArrayEdit edit;
    edit.kind = kind;
    edit.index = index;
    edit.element = element;
    return edit;
}

// Removal by position needs no element, so that field keeps its default.
ArrayEdit removeAt(uint32_t index) {
    ArrayEdit edit;
    edit.kind = ArrayEdit::Kind::RemoveAt;
    edit.index = index;
    return edit;
}

}  // namespace

// The array edits do not check indices here. They go to the persistent object as given, and a
// failure it reports is thrown by editArray.
void QOBObject::addFloatValueDynamicArrayAttribute(const icu::UnicodeString& key, const FloatValue& value) {
    editArray(Selector{&key, nullptr}, AttributeType::FloatValueArray, elementEdit(ArrayEdit::Kind::Append, 0, value));
}
void QOBObject::insertFloatValueDynamicArrayAttribute(const icu::UnicodeString& key, uint32_t index,
                                                      const FloatValue& value) {
    editArray(Selector{&key, nullptr}, AttributeType::FloatValueArray, elementEdit(ArrayEdit::Kind::Insert, index, value));
}
void QOBObject::removeFloatValueDynamicArrayAttribute(const icu::UnicodeString& key, uint32_t index) {
    editArray(Selector{&key, nullptr}, AttributeType::FloatValueArray, removeAt(index));
}
// The value stays a uint32_t from the parameter to the edit, in line with the UInt32Array type
// named beside it.
void QOBObject::addUInt32DynamicArrayAttribute(const icu::UnicodeString& key, uint32_t value) {
    editArray(Selector{&key, nullptr}, AttributeType::UInt32Array, elementEdit(ArrayEdit::Kind::Append, 0, value));
}
void QOBObject::insertUInt32DynamicArrayAttribute(const icu::UnicodeString& key, uint32_t index, uint32_t value) {
    editArray(Selector{&key, nullptr}, AttributeType::UInt32Array, elementEdit(ArrayEdit::Kind::Insert, index, value));
}
void QOBObject::removeUInt32DynamicArrayAttribute(const icu::UnicodeString& key, uint32_t index) {
    editArray(Selector{&key, nullptr}, AttributeType::UInt32Array, removeAt(index));
}
// The V2 forms take the attribute's descriptor in place of its key and otherwise send the same
// edits.
void QOBObject::addFloatValueDynamicArrayAttributeV2(const AttributeDescriptorPtr& d, const FloatValue& value) {
    editArray(Selector{nullptr, &d}, AttributeType::FloatValueArray, elementEdit(ArrayEdit::Kind::Append, 0, value));
}
void QOBObject::insertFloatValueDynamicArrayAttributeV2(const AttributeDescriptorPtr& d, uint32_t index,
                                                        const FloatValue& value) {
    editArray(Selector{nullptr, &d}, AttributeType::FloatValueArray, elementEdit(ArrayEdit::Kind::Insert, index, value));
}
void QOBObject::removeFloatValueDynamicArrayAttributeV2(const AttributeDescriptorPtr& d, uint32_t index) {
    editArray(Selector{nullptr, &d}, AttributeType::FloatValueArray, removeAt(index));
}
void QOBObject::addUInt32DynamicArrayAttributeV2(const AttributeDescriptorPtr& d, uint32_t value) {
    editArray(Selector{nullptr, &d}, AttributeType::UInt32Array, elementEdit(ArrayEdit::Kind::Append, 0, value));
}
void QOBObject::insertUInt32DynamicArrayAttributeV2(const AttributeDescriptorPtr& d, uint32_t index,
                                                    uint32_t value) {
    editArray(Selector{nullptr, &d}, AttributeType::UInt32Array, elementEdit(ArrayEdit::Kind::Insert, index, value));
}
void QOBObject::removeUInt32DynamicArrayAttributeV2(const AttributeDescriptorPtr& d, uint32_t index) {
    editArray(Selector{nullptr, &d}, AttributeType::UInt32Array, removeAt(index));
}

// References.

void QOBObject::setQOBInfAttribute(const icu::UnicodeString& key, const ObjectPtr& object, bool flag,
                                   uint64_t referenceId) {
    // The wrapper is turned into its persistent interface before it is stored, so the model refers
    // to persistent objects and not to wrappers. An empty object stores an empty reference.
    setValue(Selector{&key, nullptr}, persistentEntry(ZOVIService(object), "setQOBInfAttribute"),
             ReferenceOptions{flag, referenceId});
}
ObjectPtr QOBObject::getQOBInfAttribute(const icu::UnicodeString& key) {
    // Builds the wrapper on reading, through the object factory. An unset reference gives an empty
    // ObjectPtr and needs no factory.
    return wrapAnyObject(getValue<PersistentObjectPtr>(Selector{&key, nullptr}, AttributeType::ObjectReference));
}
void QOBObject::setPFWInfAttribute(const icu::UnicodeString& key, const PersistentObjectPtr& object, bool flag,
                                   uint64_t referenceId) {
    // The object is already a persistent one, so no query is needed. The template type is the same
    // PersistentObjectPtr as in setQOBInfAttribute, which is why a reference set by one form can
    // be read by the other.
    setValue(Selector{&key, nullptr}, object, ReferenceOptions{flag, referenceId});
}
QOBObject::PersistentObjectPtr QOBObject::getPFWInfAttribute(const icu::UnicodeString& key) {
    return getValue<PersistentObjectPtr>(Selector{&key, nullptr}, AttributeType::ObjectReference);
}
void QOBObject::setQOBInfAttributeV2(const AttributeDescriptorPtr& d, const ObjectPtr& object, bool flag,
                                     uint64_t referenceId) {
    // The operation name includes V2, so an error message tells which form the caller used.
    setValue(Selector{nullptr, &d}, persistentEntry(ZOVIService(object), "setQOBInfAttributeV2"),
             ReferenceOptions{flag, referenceId});
}
ObjectPtr QOBObject::getQOBInfAttributeV2(const AttributeDescriptorPtr& d) {
    return wrapAnyObject(getValue<PersistentObjectPtr>(Selector{nullptr, &d}, AttributeType::ObjectReference));
}
void QOBObject::setPFWInfAttributeV2(const AttributeDescriptorPtr& d, const PersistentObjectPtr& object, bool flag,
                                     uint64_t referenceId) {
    setValue(Selector{nullptr, &d}, object, ReferenceOptions{flag, referenceId});
}
QOBObject::PersistentObjectPtr QOBObject::getPFWInfAttributeV2(const AttributeDescriptorPtr& d) {
    // Returns the persistent object unwrapped, so this form works on a wrapper that has no
    // manager.
    return getValue<PersistentObjectPtr>(Selector{nullptr, &d}, AttributeType::ObjectReference);
}

// Persistent-object arrays.

void QOBObject::setPOInfDynamicArrayAttribute(const icu::UnicodeString& key, const IPODynamicArray& array,
                                              bool flag, uint64_t referenceId) {
    // Replaces the whole array. The elements are typed as persistent objects already, so unlike
    // the add and insert forms they do not pass through persistentEntry.
    setValue(Selector{&key, nullptr}, array, ReferenceOptions{flag, referenceId});
}
QOBObject::IPODynamicArray QOBObject::getPOInfDynamicArrayAttribute(const icu::UnicodeString& key) {
    return getValue<IPODynamicArray>(Selector{&key, nullptr}, AttributeType::ObjectArray);
}
void QOBObject::addPOInfDynamicArrayAttribute(const icu::UnicodeString& key, const ZOVIService& entry,
                                              bool flag, uint64_t referenceId) {
    // The entry arrives as a general service and is checked first, so a non-persistent object
    // throws before the array is changed.
    ArrayEdit edit = elementEdit(ArrayEdit::Kind::Append, 0, persistentEntry(entry, "addPOInfDynamicArrayAttribute"));
    // elementEdit leaves the reference options at their defaults, so they must be set before
    // editArray sends the edit.
    edit.reference = ReferenceOptions{flag, referenceId};
    editArray(Selector{&key, nullptr}, AttributeType::ObjectArray, edit);
}
void QOBObject::insertPOInfDynamicArrayAttribute(const icu::UnicodeString& key, uint32_t index,
                                                 const ZOVIService& entry, bool flag, uint64_t referenceId) {
    ArrayEdit edit =
        elementEdit(ArrayEdit::Kind::Insert, index, persistentEntry(entry, "insertPOInfDynamicArrayAttribute"));
    edit.reference = ReferenceOptions{flag, referenceId};
    editArray(Selector{&key, nullptr}, AttributeType::ObjectArray, edit);
}
void QOBObject::removePOInfDynamicArrayAttribute(const icu::UnicodeString& key, uint32_t index, bool flag,
                                                 uint64_t referenceId) {
    // Removes one position, even if the same object stands elsewhere in the array;
    // removePFWDynamicArrayReference selects by object instead.
    ArrayEdit edit = removeAt(index);
    edit.reference = ReferenceOptions{flag, referenceId};
    editArray(Selector{&key, nullptr}, AttributeType::ObjectArray, edit);
}
ZOVSequence<uint32_t> QOBObject::removePFWDynamicArrayReference(const icu::UnicodeString& key,
                                                                const ZOVIService& reference, bool& emptied,
                                                                bool flag) {
    // The Selector is a temporary that points at key; it lives until removeReference has returned,
    // which covers both the edit and the possible write of an empty array.
    return removeReference(Selector{&key, nullptr}, reference, emptied, flag);
}
void QOBObject::setPOInfDynamicArrayAttributeV2(const AttributeDescriptorPtr& d, const IPODynamicArray& array,
                                                bool flag, uint64_t referenceId) {
    setValue(Selector{nullptr, &d}, array, ReferenceOptions{flag, referenceId});
}
QOBObject::IPODynamicArray QOBObject::getPOInfDynamicArrayAttributeV2(const AttributeDescriptorPtr& d) {
    return getValue<IPODynamicArray>(Selector{nullptr, &d}, AttributeType::ObjectArray);
}
void QOBObject::addPOInfDynamicArrayAttributeV2(const AttributeDescriptorPtr& d, const ZOVIService& entry,
                                                bool flag, uint64_t referenceId) {
    // Follows the by-key form step by step: check the entry, set the reference options, then send
    // the edit.
    ArrayEdit edit = elementEdit(ArrayEdit::Kind::Append, 0, persistentEntry(entry, "addPOInfDynamicArrayAttributeV2"));
    edit.reference = ReferenceOptions{flag, referenceId};
    editArray(Selector{nullptr, &d}, AttributeType::ObjectArray, edit);
}
void QOBObject::insertPOInfDynamicArrayAttributeV2(const AttributeDescriptorPtr& d, uint32_t index,
                                                   const ZOVIService& entry, bool flag, uint64_t referenceId) {
    ArrayEdit edit =
        elementEdit(ArrayEdit::Kind::Insert, index, persistentEntry(entry, "insertPOInfDynamicArrayAttributeV2"));
    edit.reference = ReferenceOptions{flag, referenceId};
    editArray(Selector{nullptr, &d}, AttributeType::ObjectArray, edit);
}
void QOBObject::removePOInfDynamicArrayAttributeV2(const AttributeDescriptorPtr& d, uint32_t index, bool flag,
                                                   uint64_t referenceId) {
    ArrayEdit edit = removeAt(index);
    edit.reference = ReferenceOptions{flag, referenceId};
    editArray(Selector{nullptr, &d}, AttributeType::ObjectArray, edit);
}
ZOVSequence<uint32_t> QOBObject::removePFWDynamicArrayReferenceV2(const AttributeDescriptorPtr& d,
                                                                  const ZOVIService& reference, bool& emptied,
                                                                  bool flag) {
    return removeReference(Selector{nullptr, &d}, reference, emptied, flag);
}

// ---- QOBDynamicObject ---------------------------------------------------------------

QOBDynamicObject::QOBDynamicObject(Framework::ZOVIServiceAccess* access, const ObjectManagerPtr& manager,
                                   const DynamicPersistentObjectPtr& object, ConstructOption option,
                                   bool dynamic, bool core)
    : QOBObject(access, manager, object, option, core), dynamic_(dynamic) {}

QOBDynamicObject::~QOBDynamicObject() = default;

// A name that cannot be read is thrown, whereas setName hands its result back for the caller to
// check.
icu::UnicodeString QOBDynamicObject::getName() {
    icu::UnicodeString name;
    QOBException::throwIfFailed(requirePersistentObject("getName").getName(name));
    return name;
}

// Gives the name, a space and the GUID in braces, which keeps objects of equal name apart in
// messages.
icu::UnicodeString QOBDynamicObject::getNameWithGUID() {
    icu::UnicodeString text = getName();
    text.append(u" {").append(fromUtf8(getGUID().toString())).append(u"}");
    return text;
}

ZOVResult_22_9 QOBDynamicObject::setName(const icu::UnicodeString& name) {
    return requirePersistentObject("setName").setName(name);
}

icu::UnicodeString QOBDynamicObject::getFullName() {
    std::vector<icu::UnicodeString> names;
    // Starts at the object itself. A wrapper without a persistent object skips the loop and gives
    // an empty text instead of throwing.
    DynamicPersistentObjectPtr at = getPersistentObject();
    while (at) {
        icu::UnicodeString n;
        QOBException::throwIfFailed(at->getName(n));
        names.push_back(n);
        // The climb ends at the object that has no parent, so the names are collected from the
        // inside outwards.
        at = at->getParentObject();
    }
    icu::UnicodeString text;
    // Walks the list backwards to put the root first: for C under B under A, names is C, B, A and
    // the text becomes A/B/C.
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        // The separator depends on the text so far, not on the position. An unnamed root adds no
        // leading slash, so B below it reads B, while an empty name in the middle shows as A//C.
        if (!text.isEmpty()) text.append(u"/");
        text.append(*it);
    }
    return text;
}

// Instances have no path of their own here; the answer is the same as getFullName.
icu::UnicodeString QOBDynamicObject::getFullInstanceTreeName() { return getFullName(); }

// Fixed by the constructor argument. QOBExtendedCoreObject passes true for it.
bool QOBDynamicObject::isDynamicObject() { return dynamic_; }

QOBObject::PersistentObjectPtr QOBDynamicObject::getCoreObject() {
    PFW::IDynamicPersistentObjectInterface& object = requirePersistentObject("getCoreObject");
    PersistentObjectPtr core = object.getCoreObject();
    // Falls back to the persistent object itself, so this version does not return an empty
    // pointer. QOBExtendedCoreObject overrides it without the fallback.
    return core ? core : PersistentObjectPtr(static_cast<PFW::IPersistentObjectInterface*>(&object));
}

ZOVIService QOBDynamicObject::getDynObject() { return ZOVIService(getPersistentObject()); }

void QOBDynamicObject::removeBacklinksToMe() {}

ZOVResult_22_9 QOBDynamicObject::setNameWithCount(const icu::UnicodeString& baseName) {
    D::DynamicObject* self = objectOf(getPersistentObject());
    // Reported as a result and not thrown, since the method's callers read its ZOVResult_22_9.
    if (self == nullptr) return notSupported("setNameWithCount without a persistent object");
    std::shared_ptr<D::ModelStore> store = self->store();
    if (!store) return failure(ResultCode::kModelClosed, u"setNameWithCount: the object's model has gone");
    // Tries 1, 2, 3 and so on and takes the first free number, so gaps are filled: with siblings
    // Body1 and Body3 the base name Body gives Body2. The loop ends because a finite store can
    // occupy just so many numbers; the store is scanned anew for each candidate.
    for (uint64_t n = 1;; ++n) {
        icu::UnicodeString candidate = baseName;
        candidate.append(fromUtf8(std::to_string(n)));
        bool taken = false;
        for (D::DynamicObject* o : store->objects()) {
            // A name is taken if another object with the same parent and the same type has it. The
            // object itself is excluded, so calling this again can keep its present name. Orphaned
            // siblings are not excluded and still hold their number.
            if (o != self && o->parentId() == self->parentId() && o->type() == self->type() &&
                o->name() == candidate) {
                taken = true;
                break;
            }
        }
        // The result of the renaming is passed on, so a free number does not by itself mean
        // success.
        if (!taken) return self->setName(candidate);
    }
}

ObjectPtr QOBDynamicObject::cloneInSameModel(const icu::UnicodeString&) {
    // Thrown for the same reason as in clone: the return type cannot carry a result.
    QOBException::throwResult(notSupported("cloneInSameModel"));
}

ZOVIService QOBDynamicObject::getContainer() {
    D::DynamicObject* self = objectOf(getPersistentObject());
    std::shared_ptr<D::ModelStore> store = self != nullptr ? self->store() : nullptr;
    if (!store) return ZOVIService();
    // Objects do not lead to their container from here, so the store is searched for an object
    // whose container holds this one's internal id. The first match ends the search.
    for (D::DynamicObject* o : store->objects()) {
        if (o->container() != nullptr && o->container()->contains(self->getInternalID())) {
            // Returns the container's core object and not a wrapper, so no object factory is
            // involved.
            return ZOVIService(o->getCoreObject());
        }
    }
    // An object that lies in no container gives an empty service, the same answer as an object
    // without a store.
    return ZOVIService();
}

// Takes a value whose type is known at run time and returns failures as results, unlike the typed
// setters, which throw. A missing persistent object is still thrown.
ZOVResult_22_9 QOBDynamicObject::setAttribute(const icu::UnicodeString& key, const ZOVAny_22_9& value) {
    return requirePersistentObject("setAttribute").setAttributeAny(key, value);
}

ZOVResult_22_9 QOBDynamicObject::getAttribute(const icu::UnicodeString& key, ZOVAny_22_9& value) {
    return requirePersistentObject("getAttribute").getAttributeAny(key, value);
}

namespace {

ZOVResult_22_9 checkArrayKey(PFW::IDynamicPersistentObjectInterface& object, const icu::UnicodeString& key,
                             const char* operation) {
    // Looks the attribute up in the type's description without touching its value, so a wrong kind
    // is found before a read or write starts.
    const D::TypeEntry* type = D::findType(object.getTypeName());
    const D::AttributeDescriptor* d = type != nullptr ? type->find(key) : nullptr;
    // Float and uint32 arrays pass; arrays of object references are refused like scalars. An
    // unknown type or key passes too, because there is no stored kind to object to.
    if (d != nullptr && d->type() != AttributeType::FloatValueArray && d->type() != AttributeType::UInt32Array) {
        return failure(ResultCode::kWrongAttributeType,
                       fromUtf8(std::string(operation) + ": attribute " + quoted(key) + " is stored as " +
                                PFW::attributeTypeName(d->type()) + ", not as a variable array"));
    }
    return ZOVResult_22_9();  // an unknown key is reported by the access itself
}

}  // namespace

ZOVResult_22_9 QOBDynamicObject::setVariableArrayAttribute(const icu::UnicodeString& key,
                                                           const ZOVAny_22_9& values) {
    PFW::IDynamicPersistentObjectInterface& object = requirePersistentObject("setVariableArrayAttribute");
    ZOVResult_22_9 r = checkArrayKey(object, key, "setVariableArrayAttribute");
    // The write takes place after a passed check, so a value meant for an array does not reach an
    // attribute of another kind.
    return r.isOk() ? object.setAttributeAny(key, values) : r;
}

ZOVResult_22_9 QOBDynamicObject::getVariableArrayAttribute(const icu::UnicodeString& key, ZOVAny_22_9& values) {
    PFW::IDynamicPersistentObjectInterface& object = requirePersistentObject("getVariableArrayAttribute");
    ZOVResult_22_9 r = checkArrayKey(object, key, "getVariableArrayAttribute");
    // If the check fails, values is left as the caller passed it in.
    return r.isOk() ? object.getAttributeAny(key, values) : r;
}

ZOVResult_22_9 QOBDynamicObject::setExternalBlobAttributeNamed(const icu::UnicodeString&, const icu::UnicodeString&,
                                                               const icu::UnicodeString&, bool, uint64_t) {
    // The external blob calls share this answer: they change nothing and return a not-supported
    // result that carries the method's name.
    return notSupported("setExternalBlobAttributeNamed");
}
ZOVResult_22_9 QOBDynamicObject::setExternalBlobSequenceAttributeNamed(const icu::UnicodeString&,
                                                                       const ZOVSequence<icu::UnicodeString>&) {
    return notSupported("setExternalBlobSequenceAttributeNamed");
}
ZOVResult_22_9 QOBDynamicObject::addExternalBlobSequenceAttributeNamed(const icu::UnicodeString&,
                                                                       const icu::UnicodeString&) {
    return notSupported("addExternalBlobSequenceAttributeNamed");
}
ZOVResult_22_9 QOBDynamicObject::setExternalBlobAttribute(const icu::UnicodeString&, const icu::UnicodeString&,
                                                          bool, uint64_t) {
    return notSupported("setExternalBlobAttribute");
}
ZOVResult_22_9 QOBDynamicObject::setExternalBlobSequenceAttribute(const icu::UnicodeString&,
                                                                  const ZOVSequence<icu::UnicodeString>&) {
    return notSupported("setExternalBlobSequenceAttribute");
}
ZOVResult_22_9 QOBDynamicObject::addExternalBlobSequenceAttribute(const icu::UnicodeString&,
                                                                  const icu::UnicodeString&) {
    return notSupported("addExternalBlobSequenceAttribute");
}

std::string QOBDynamicObject::printAttributes() {
    // Returns the description as text; nothing is written to an output.
    return requirePersistentObject("printAttributes").describeAttributes();
}

// The argument is ignored, so the text is the same for every value of it.
std::string QOBDynamicObject::printAttributes2(int32_t) { return printAttributes(); }

// ---- QOBExtendedCoreObject ----------------------------------------------------------

QOBExtendedCoreObject::QOBExtendedCoreObject(Framework::ZOVIServiceAccess* access,
                                             const ObjectManagerPtr& manager,
                                             const DynamicPersistentObjectPtr& object,
                                             ConstructOption option, bool flag)
    : QOBDynamicObject(access, manager, object, option, true, flag) {}

QOBExtendedCoreObject::~QOBExtendedCoreObject() = default;

bool QOBExtendedCoreObject::isCoreObject() {
    // The flag alone is not enough: there must be a persistent object and it must have a core. The
    // order matters, as the handle is tested before it is dereferenced, so a wrapper without one
    // answers false and does not throw.
    return QOBObject::isCoreObject() && getPersistentObject() && getPersistentObject()->getCoreObject();
}

QOBObject::PersistentObjectPtr QOBExtendedCoreObject::getCoreObject() {
    // Without the fallback of the base version, an object that has no core gives an empty pointer
    // here, which callers must test for. A missing persistent object is thrown.
    return requirePersistentObject("getCoreObject").getCoreObject();
}

}  // namespace ZOV::QOB

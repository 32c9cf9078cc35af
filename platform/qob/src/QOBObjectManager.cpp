/*
 * Creates, opens and wraps persistent objects for a manager that serves one type name, and keeps a
 * service's table of such managers. The create methods meet in createPersistent and the wrap
 * methods in wrapPersistent. These two and openDPO first demand an object factory, then resolve
 * the given service to a DynamicObject, and report a refusal by exception. On the service side,
 * addManager registers a manager with its factory and cleanup undoes that.
 */
#include "ZOV/QOB/QOBObjectManager.h"

#include <algorithm>
#include <string>

#include "Store.h"
#include "ZOV/QOB/IQOBProxyCacheInterface.h"
#include "ZOV/QOB/QOBException.h"
#include "ZOV/QOB/QOBObjectService.h"
#include "ZOV/QOB/Testing.h"
#include "ZOV/StringUtility.h"

namespace ZOV::QOB {

namespace {

namespace PFW = PersistenceFW::CAEData;
namespace D = PersistenceFW::CAEData::detail;

// Being noreturn, it can stand where a value is due: openDPO ends on it without a return
// statement.
[[noreturn]] void throwFailure(int32_t code, const std::string& text) {
    QOBException::throwResult(failure(code, fromUtf8(text)));
}

PFW::DynamicPersistentObjectPtr handleOf(D::DynamicObject* object) {
    return PFW::DynamicPersistentObjectPtr(static_cast<PFW::IDynamicPersistentObjectInterface*>(object));
}

// Whether `parentTypes` (comma-separated; empty: any) admits the parent.
bool parentAdmitted(const icu::UnicodeString& parentTypes, D::DynamicObject& parent) {
    if (parentTypes.isEmpty()) return true;
    const icu::UnicodeString own = parent.type()->name();
    // A parent that has a core object is also admitted by its core's type name. Without a core
    // both names are the same.
    const icu::UnicodeString core = parent.getCoreObject() ? parent.type()->coreTypeName() : own;
    int32_t start = 0;
    // For "A,B" (length 3) the first pass cuts out A and sets start to 2, the second cuts out B
    // and sets start to 4, which ends the loop. Items are not trimmed, so a blank after a comma
    // counts as part of the name.
    while (start <= parentTypes.length()) {
        int32_t end = parentTypes.indexOf(u',', start);
        if (end < 0) end = parentTypes.length();
        const icu::UnicodeString item(parentTypes, start, end - start);
        if (item == own || item == core) return true;
        start = end + 1;
    }
    return false;
}

// A mask of 0 means no filter: level 6 gives 6 with mask 0, 2 with mask 2 and 0 with mask 1.
int64_t masked(int64_t level, int64_t mask) { return mask == 0 ? level : (level & mask); }

}  // namespace

QOBObjectManager::QOBObjectManager(Framework::ZOVIServiceAccess* access, const ObjectFactoryPtr& factory)
    : access_(access), factory_(factory) {}

QOBObjectManager::~QOBObjectManager() = default;

// Takes the ids away from earlier entries first, so an id belongs to at most one entry and the
// latest registration wins. A null factory adds nothing and so only withdraws the ids.
void QOBObjectManager::registerExtensionFactory(const ExtensionFactoryPtr& factory,
                                                const icu::UnicodeString& text, const ZOVUUIDSequence& ids) {
    removeExtensionFactory(ids);
    if (factory && !ids.empty()) extensions_.push_back(Extension{factory, text, ids});
}

// Works by id, not by factory: an entry with ids 1, 2 and 3 keeps 1 and 3 when 2 is removed.
void QOBObjectManager::removeExtensionFactory(const ZOVUUIDSequence& ids) {
    for (Extension& e : extensions_) {
        std::vector<ZOVUUID> kept;
        for (const ZOVUUID& id : e.ids) {
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) kept.push_back(id);
        }
        e.ids = ZOVUUIDSequence(kept);
    }
    // An entry without ids can no longer be found by getExtensionFactory, so it is dropped
    // together with its factory pointer.
    extensions_.erase(std::remove_if(extensions_.begin(), extensions_.end(),
                                     [](const Extension& e) { return e.ids.empty(); }),
                      extensions_.end());
}

// On success ids receives the whole set the entry still holds, not just the id asked for. On a
// miss the output arguments stay untouched and the failure is returned, not thrown.
ZOVResult_22_9 QOBObjectManager::getExtensionFactory(ZOVUUID id, ExtensionFactoryPtr& factory,
                                                     ZOVUUIDSequence& ids, icu::UnicodeString& text) {
    for (const Extension& e : extensions_) {
        if (std::find(e.ids.begin(), e.ids.end(), id) != e.ids.end()) {
            factory = e.factory;
            ids = e.ids;
            text = e.text;
            return ZOVResult_22_9();
        }
    }
    return failure(ResultCode::kNotFound,
                   fromUtf8("getExtensionFactory: no extension factory for " + id.toString()));
}

ObjectFactoryPtr QOBObjectManager::getObjectFactory() { return factory_; }

void QOBObjectManager::setDebug(int64_t level) { debug_ = level; }
int64_t QOBObjectManager::getDebug(int64_t mask) { return masked(debug_, mask); }
bool QOBObjectManager::getUseProxyCache() { return true; }

// Guards the operations that need a factory. createPersistent and openDPO call it for the check
// alone, while wrapPersistent also uses the factory it returns.
ObjectFactoryPtr QOBObjectManager::requireFactory(const char* operation) {
    ObjectFactoryPtr factory = getObjectFactory();
    if (!factory) {
        ZOVUserException_22 e(ResultCode::kNoObjectFactory,
                              std::string("QOBObjectManager::") + operation + ": the manager of " +
                                  quoted(getTypeName()) +
                                  " has no object factory (the service \"ZOV.QOB.QOBCore\" was not "
                                  "found), so it can create, open and wrap no object",
                              false);
        e.throwit("ZOVException");
    }
    return factory;
}

// Shared path of createExtendedCore and createDPO, which differ in withCore and in the operation
// name. createObject comes after the last check, so a refused call has created nothing.
QOBObjectManager::DynamicPersistentObjectPtr QOBObjectManager::createPersistent(
    const char* operation, const icu::UnicodeString& name, const ZOVIService& parent,
    NameManager::QOBObjectTypeGroups typeGroup, bool flag, const icu::UnicodeString& parentTypes,
    const icu::UnicodeString& text, bool withCore) {
    requireFactory(operation);
    const icu::UnicodeString typeName = getTypeName();
    // Recorded before the fault is taken, so a call that is made to fail still appears in the
    // record. One stopped by a missing factory does not.
    Testing::recordCall(operation, toUtf8(typeName) + " " + toUtf8(name));
    if (auto f = Testing::takeFault(operation)) QOBException::throwResult(*f);
    if (!parent) {
        throwFailure(ResultCode::kNotAPersistentObject,
                     std::string(operation) + ": no parent given for " + quoted(name));
    }
    D::DynamicObject* p = D::resolve(parent);
    if (p == nullptr) {
        throwFailure(ResultCode::kNotAPersistentObject, std::string(operation) + ": the parent given for " +
                                                            quoted(name) + " is not a persistent object of any model");
    }
    if (!parentAdmitted(parentTypes, *p)) {
        throwFailure(ResultCode::kParentRefused,
                     std::string(operation) + ": an object of type " + quoted(typeName) +
                         " cannot be created under an object of type " + quoted(p->type()->name()) +
                         " (parent types " + quoted(parentTypes) + ")");
    }
    D::DynamicObject* object = D::createObject(typeName, name, parent, withCore);
    // Keeps the arguments of the call with the new object. typeGroup, flag and text have no other
    // effect in this method.
    object->creation = ObjectModel::CreationRecord{withCore ? "ExtendedCore" : "DPO",
                                                   static_cast<int32_t>(typeGroup), flag, parentTypes, text};
    return handleOf(object);
}

QOBObjectManager::DynamicPersistentObjectPtr QOBObjectManager::createExtendedCore(
    const icu::UnicodeString& name, const ZOVIService& parent, NameManager::QOBObjectTypeGroups typeGroup,
    bool flag, const icu::UnicodeString& parentTypes, const icu::UnicodeString& text) {
    return createPersistent("createExtendedCore", name, parent, typeGroup, flag, parentTypes, text, true);
}

QOBObjectManager::DynamicPersistentObjectPtr QOBObjectManager::createDPO(
    const icu::UnicodeString& name, const ZOVIService& parent, NameManager::QOBObjectTypeGroups typeGroup,
    bool flag, const icu::UnicodeString& parentTypes, const icu::UnicodeString& text) {
    return createPersistent("createDPO", name, parent, typeGroup, flag, parentTypes, text, false);
}

// Shared path of the four wrap methods. It creates no persistent object: the handle refers to the
// one that service already stands for.
QOBObjectManager::DynamicPersistentObjectPtr QOBObjectManager::wrapPersistent(const char* operation,
                                                                              const ZOVIService& service,
                                                                              ObjectPtr& object) {
    ObjectFactoryPtr factory = requireFactory(operation);
    if (!service) throwFailure(ResultCode::kNotAPersistentObject, std::string(operation) + ": no object given");
    D::DynamicObject* d = D::resolve(service);
    if (d == nullptr) {
        throwFailure(ResultCode::kNotAPersistentObject,
                     std::string(operation) + ": the object given is not a persistent object of any model");
    }
    const icu::UnicodeString typeName = getTypeName();
    // The type must equal the manager's own name. Unlike parentAdmitted, this test does not accept
    // the name of the core's type.
    if (d->type()->name() != typeName) {
        throwFailure(ResultCode::kWrongObjectType,
                     std::string(operation) + ": the manager of " + quoted(typeName) +
                         " cannot wrap an object of type " + quoted(d->type()->name()));
    }
    DynamicPersistentObjectPtr handle = handleOf(d);
    // The cache is optional. Without it, or when it holds no proxy for this object, the caller's
    // object pointer keeps its value, so a caller that starts with null can tell a hit from a
    // miss.
    if (auto cache = interface_query<IQOBProxyCacheInterface>(factory)) {
        if (ObjectPtr cached = cache->findInProxyCache(ZOVIService(handle))) object = cached;
    }
    return handle;
}

QOBObjectManager::DynamicPersistentObjectPtr QOBObjectManager::wrapExtendedCore(const ZOVIService& service,
                                                                                ObjectPtr& object,
                                                                                const icu::UnicodeString&) {
    return wrapPersistent("wrapExtendedCore", service, object);
}

QOBObjectManager::DynamicPersistentObjectPtr QOBObjectManager::wrapDPO(const ZOVIService& service,
                                                                       ObjectPtr& object,
                                                                       const icu::UnicodeString&) {
    return wrapPersistent("wrapDPO", service, object);
}

// Takes a handle instead of a service, but goes through the same checks and cache lookup as
// wrapDPO.
QOBObjectManager::DynamicPersistentObjectPtr QOBObjectManager::quickwrapDPO(
    const DynamicPersistentObjectPtr& persistentObject, ObjectPtr& object) {
    return wrapPersistent("quickwrapDPO", ZOVIService(persistentObject), object);
}

QOBObjectManager::DynamicPersistentObjectPtr QOBObjectManager::quickwrapExtendedCore(
    const DynamicPersistentObjectPtr& persistentObject, ObjectPtr& object) {
    return wrapPersistent("quickwrapExtendedCore", ZOVIService(persistentObject), object);
}

// Looks for an existing direct child of the parent and returns its handle only. Unlike the wrap
// methods it does not ask the proxy cache.
QOBObjectManager::DynamicPersistentObjectPtr QOBObjectManager::openDPO(const icu::UnicodeString& name,
                                                                       const ZOVIService& parent,
                                                                       const icu::UnicodeString&) {
    requireFactory("openDPO");
    const icu::UnicodeString typeName = getTypeName();
    Testing::recordCall("openDPO", toUtf8(typeName) + " " + toUtf8(name));
    if (auto f = Testing::takeFault("openDPO")) QOBException::throwResult(*f);
    D::DynamicObject* p = D::resolve(parent);
    if (p == nullptr) {
        throwFailure(ResultCode::kNotAPersistentObject,
                     "openDPO: the parent given for " + quoted(name) + " is not a persistent object of any model");
    }
    // The shared pointer keeps the store alive during the scan.
    std::shared_ptr<D::ModelStore> store = p->store();
    if (!store) throwFailure(ResultCode::kModelClosed, "openDPO: the model of the parent has gone");
    for (D::DynamicObject* o : store->objects()) {
        // Orphaned objects are passed over even if their name fits. If siblings share type and
        // name, the first in the store's order is returned.
        if (!o->isOrphaned() && o->parentId() == p->getInternalID() && o->type()->name() == typeName &&
            o->name() == name) {
            return handleOf(o);
        }
    }
    throwFailure(ResultCode::kObjectNotFound, "openDPO: there is no object of type " + quoted(typeName) +
                                                  " named " + quoted(name) + " under " + quoted(p->name()));
}

// ---- QOBObjectService ---------------------------------------------------------------

QOBObjectService::QOBObjectService(Framework::ZOVIServiceAccess* access) : access_(access) {}

QOBObjectService::~QOBObjectService() = default;

void QOBObjectService::setFallbackFactory(const ObjectFactoryPtr& factory) { fallback_ = factory; }

// Names come in the order in which their types were first added, since addManager appends new
// types and replaces known ones in place.
ZOVSequence<icu::UnicodeString> QOBObjectService::getAdaptedTypes() {
    ZOVSequence<icu::UnicodeString> types;
    for (const auto& entry : managers_) types.append(entry.first);
    return types;
}

// An unknown type name gives a null pointer, not an exception, so callers must test the result.
ObjectManagerPtr QOBObjectService::getManager(const icu::UnicodeString& typeName) {
    for (const auto& entry : managers_) {
        if (entry.first == typeName) return entry.second;
    }
    return ObjectManagerPtr();
}

void QOBObjectService::setDebug(int64_t level) {
    debug_ = level;
    for (const auto& entry : managers_) entry.second->setDebug(level);
}

int64_t QOBObjectService::getDebug(int64_t mask) { return masked(debug_, mask); }

// Swaps the table into a local first, so managers_ is already empty while the factories are
// called. A call back into the service cannot disturb the loop, and a second cleanup finds nothing
// to do.
ZOVResult_22_9 QOBObjectService::cleanup() {
    std::vector<std::pair<icu::UnicodeString, ObjectManagerPtr>> managers;
    managers.swap(managers_);
    for (const auto& entry : managers) {
        if (ObjectFactoryPtr factory = entry.second->getObjectFactory()) {
            factory->unregisterManager(entry.first, entry.second);
        }
    }
    return ZOVResult_22_9();
}

// Registers with the manager's factory before touching the table, so a refused registration throws
// and leaves managers_ as it was. A manager without a factory is still listed.
void QOBObjectService::addManager(const ObjectManagerPtr& manager) {
    if (!manager) {
        ZOVUserException_22 e(ResultCode::kBadArgument, "QOBObjectService::addManager: no manager given", false);
        e.throwit("ZOVException");
    }
    const icu::UnicodeString typeName = manager->getTypeName();
    if (ObjectFactoryPtr factory = manager->getObjectFactory()) {
        QOBException::throwIfFailed(factory->registerManager(typeName, manager));
    }
    // Keeps one entry per type name: a later manager for the same type takes the place of the
    // earlier one.
    for (auto& entry : managers_) {
        if (entry.first == typeName) {
            entry.second = manager;
            return;
        }
    }
    managers_.emplace_back(typeName, manager);
}

}  // namespace ZOV::QOB

namespace ZOV::QOB {

// Removes an object from its model's store. A null handle, one that does not resolve and one whose
// store has gone are passed over silently, so the caller needs no checks of its own.
void QOBObjectManager::discardCreated(const DynamicPersistentObjectPtr& persistentObject) {
    if (!persistentObject) return;
    D::DynamicObject* object = D::resolve(persistentObject.get());
    if (object == nullptr) return;
    if (const std::shared_ptr<D::ModelStore> store = object->store()) {
        Testing::recordCall("discardCreated", toUtf8(object->type()->name()));
        store->discard(object);
    }
}

}  // namespace ZOV::QOB

// The object factory "ZOV.QOB.QOBCore" (object factory, proxy cache, core accessor), the
// managers of the types whose objects it builds itself (ModelObjectTypes.h), and the host
// and test API of the model.
#include <map>
#include <string>
#include <vector>

#include "ModelObjectTypes.h"
#include "Store.h"
#include "UnitsService.h"
#include "ZOV/QOB/IQOBCoreAccessorInterface.h"
#include "ZOV/QOB/IQOBObjectFactoryInterface.h"
#include "ZOV/QOB/IQOBProxyCacheInterface.h"
#include "ZOV/QOB/ObjectModel.h"
#include "ZOV/QOB/QOBException.h"
#include "ZOV/QOB/SimpleTies.h"
#include "ZOV/QOB/Testing.h"
#include "ZOV/StringUtility.h"

namespace ZOV::QOB {

namespace {

namespace PFW = PersistenceFW::CAEData;
namespace D = PersistenceFW::CAEData::detail;

// Builds a failed result and throws it as an exception, for methods whose return value has no room
// for an error. It never returns, so callers use the checked pointer straight after the if, as
// wrapObject does with the resolved object.
[[noreturn]] void throwFailure(int32_t code, const std::string& text) {
    QOBException::throwResult(failure(code, fromUtf8(text)));
}

// Counterpart of throwFailure for the methods that return a ZOVResult_22_9: the same code and
// text, handed back instead of thrown.
ZOVResult_22_9 fail(int32_t code, const std::string& text) { return failure(code, fromUtf8(text)); }

// The cast picks the interface through which the handle refers to the object; the object class
// itself is not what the handle type names.
PFW::DynamicPersistentObjectPtr handleOf(D::DynamicObject* object) {
    return PFW::DynamicPersistentObjectPtr(static_cast<PFW::IDynamicPersistentObjectInterface*>(object));
}

// Text for log records and messages: an object B1 of type Beam gives Beam "B1". Null gives "?",
// which addToProxyCache relies on because it logs before it checks its argument.
std::string describe(D::DynamicObject* object) {
    return object != nullptr ? toUtf8(object->type()->name()) + " " + quoted(object->name()) : "?";
}

// ---- the types whose objects the factory builds itself (ModelObjectTypes.h) --------------

class ModelTypeManager final : public QOBObjectManager {
public:
    ModelTypeManager(Framework::ZOVIServiceAccess* access, const ObjectFactoryPtr& factory,
                     const detail::ModelObjectType& type)
        : QOBObjectManager(access, factory), type_(type) {}

    icu::UnicodeString getTypeName() override { return icu::UnicodeString(type_.typeName); }
    icu::UnicodeString getManagerInterfaceName() override { return IQOBObjectManagerInterface::kNameText; }
    icu::UnicodeString getObjectInterfaceName() override { return type_.objectInterfaceName; }

    ObjectPtr createObject(const icu::UnicodeString& name, const ZOVIService& parent) override {
        if (getTypeName() == ObjectModel::kModelTypeName) {
            throwFailure(ResultCode::kNotSupported,
                         "createObject: a model is made with ObjectModel::createModel, not under a parent");
        }
        PFW::DynamicPersistentObjectPtr object =
            createExtendedCore(name, parent, NameManager::QOB_TYPEGROUP_GENERAL, true,
                               icu::UnicodeString(), icu::UnicodeString());
        return build(object, ConstructOption::New);
    }
    ObjectPtr wrapObject(const ZOVIService& service) override {
        ObjectPtr cached;
        PFW::DynamicPersistentObjectPtr object = wrapExtendedCore(service, cached, icu::UnicodeString());
        return cached ? cached : build(object, ConstructOption::Wrap);
    }
    ObjectPtr openObject(const icu::UnicodeString& name, const ZOVIService& parent) override {
        PFW::DynamicPersistentObjectPtr object = openDPO(name, parent, icu::UnicodeString());
        ObjectPtr cached;
        quickwrapDPO(object, cached);
        return cached ? cached : build(object, ConstructOption::Open);
    }

private:
    ObjectPtr build(const PFW::DynamicPersistentObjectPtr& object, ConstructOption option) {
        auto self = interface_cast<IQOBObjectManagerInterface>(getServiceAccess()->getZOVIService());
        ObjectPtr built = type_.build("ZOV.QOB.ObjectModel:" + toUtf8(getTypeName()), self, object, option);
        if (auto cache = interface_cast<IQOBProxyCacheInterface>(getObjectFactory())) cache->addToProxyCache(built);
        return built;
    }

    const detail::ModelObjectType& type_;
};

// ---- the factory ----------------------------------------------------------------------

class ObjectFactory final
    : public ZOVServiceImpl<IQOBObjectFactoryInterface, IQOBProxyCacheInterface, IQOBCoreAccessorInterface> {
public:
    ObjectFactory() : units_(new Util::Units::detail::UnitsService()) {}

    // Gives the proxy of a persistent object: an empty service gives an empty pointer, a service
    // that is no persistent object throws, a living cached proxy is returned, and anything else
    // goes to the manager of the object's type.
    ObjectPtr wrapObject(const ZOVIService& persistentObject) override {
        if (!persistentObject) return ObjectPtr();
        D::DynamicObject* d = D::resolve(persistentObject);
        if (d == nullptr) {
            throwFailure(ResultCode::kNotAPersistentObject,
                         "wrapObject: the service given is not a persistent object of any model");
        }
        // The cache comes before the manager, so a proxy that is still alive is returned even if
        // the manager of its type has gone or been unregistered.
        if (ObjectPtr cached = lookup(d)) return cached;
        ObjectManagerPtr manager = managerFor(d->type()->name());
        if (!manager) {
            throwFailure(ResultCode::kNoManagerForType,
                         "wrapObject: no manager is registered for the type " + quoted(d->type()->name()) +
                             " of " + quoted(d->name()));
        }
        // Recorded before the manager runs, so a wrap that throws inside the manager is in the log
        // too.
        Testing::recordCall("wrapThroughManager", describe(d));
        return manager->wrapObject(ZOVIService(handleOf(d)));
    }

    // The type name alone selects the manager; parent and name are passed on unchecked, so their
    // rules are those of the manager's createObject.
    ObjectPtr createObjectByTypeName(const icu::UnicodeString& typeName, const icu::UnicodeString& name,
                                     const ZOVIService& parent) override {
        ObjectManagerPtr manager = managerFor(typeName);
        if (!manager) {
            throwFailure(ResultCode::kNoManagerForType,
                         "createObjectByTypeName: no manager is registered for the type " + quoted(typeName));
        }
        Testing::recordCall("createThroughManager", toUtf8(typeName) + " " + quoted(name));
        return manager->createObject(name, parent);
    }

    // Several managers may be registered for one type and the latest wins. With A and then B
    // registered, getManagerForType gives B, and A again once B has gone or been unregistered.
    ZOVResult_22_9 registerManager(const icu::UnicodeString& typeName, const ObjectManagerPtr& manager) override {
        Testing::recordCall("registerManager", toUtf8(typeName));
        // The fault is taken after the call is recorded and before the list changes, so an
        // injected failure is logged but registers nothing.
        if (auto f = Testing::takeFault("registerManager")) return *f;
        auto weak = interface_query<ZOVIWeakReferenceSupportInterface>(manager);
        if (!weak) {
            return fail(ResultCode::kBadArgument, "registerManager: the manager of " + quoted(typeName) +
                                                      " is empty or offers no weak reference");
        }
        // Only a weak reference is stored: whoever registers a manager must keep it alive. The
        // same manager registered twice has two entries.
        managers_[typeName].push_back(weak->getWeakReference());
        return ZOVResult_22_9();
    }

    // Removes one entry per call, the oldest one of that manager, so a manager registered twice
    // needs two calls. An empty manager or an unknown type gives kNotFound.
    ZOVResult_22_9 unregisterManager(const icu::UnicodeString& typeName, const ObjectManagerPtr& manager) override {
        auto it = managers_.find(typeName);
        if (it != managers_.end() && manager) {
            auto& list = it->second;
            for (auto w = list.begin(); w != list.end(); ++w) {
                if (interface_query<IQOBObjectManagerInterface>(w->lock()) == manager) {
                    // Erasing invalidates the loop's iterator, so the method must return here and
                    // not go on with the loop.
                    list.erase(w);
                    return ZOVResult_22_9();
                }
            }
        }
        return fail(ResultCode::kNotFound, "unregisterManager: the manager is not registered for " + quoted(typeName));
    }

    // Searches from the newest registration back and drops dead entries on the way. Dead entries
    // below a living one stay until they become the last. This looks at registered managers only;
    // the built-in ones are added by managerFor.
    ObjectManagerPtr getManagerForType(const icu::UnicodeString& typeName) override {
        auto it = managers_.find(typeName);
        if (it == managers_.end()) return ObjectManagerPtr();
        auto& list = it->second;
        while (!list.empty()) {
            if (auto m = interface_query<IQOBObjectManagerInterface>(list.back().lock())) return m;
            list.pop_back();  // that manager has gone
        }
        return ObjectManagerPtr();
    }

    // Enters the proxy under the internal ID of its persistent object, replacing an earlier entry
    // for that ID. The cache does not keep the proxy alive.
    ZOVResult_22_9 addToProxyCache(const ObjectPtr& object) override {
        D::DynamicObject* d = object ? D::resolve(ZOVIService(object)) : nullptr;
        Testing::recordCall("addToProxyCache", describe(d));
        if (auto f = Testing::takeFault("addToProxyCache")) return *f;
        if (d == nullptr) {
            return fail(ResultCode::kBadArgument, "addToProxyCache: the object is empty or has no persistent object");
        }
        auto weak = interface_query<ZOVIWeakReferenceSupportInterface>(object);
        if (!weak) {
            return fail(ResultCode::kBadArgument,
                        "addToProxyCache: the object of " + describe(d) + " offers no weak reference");
        }
        cache_[d->getInternalID()] = weak->getWeakReference();
        return ZOVResult_22_9();
    }

    // Goes through lookup, so it leaves a hit or miss record and drops a dead entry just as
    // wrapObject does, but it never asks a manager to build a proxy.
    ObjectPtr findInProxyCache(const ZOVIService& persistentObject) override {
        D::DynamicObject* d = D::resolve(persistentObject);
        return d != nullptr ? lookup(d) : ObjectPtr();
    }

    // Success means that an entry was there, even one whose proxy has already gone.
    ZOVResult_22_9 removeFromProxyCache(const ZOVIService& persistentObject) override {
        D::DynamicObject* d = D::resolve(persistentObject);
        if (d != nullptr && cache_.erase(d->getInternalID()) > 0) return ZOVResult_22_9();
        return fail(ResultCode::kNotFound, "removeFromProxyCache: no entry for the object");
    }

    // Counts living proxies and removes the dead entries as it goes: with five entries of which
    // two have expired, it returns 3 and leaves three in the map.
    uint32_t getProxyCacheSize() override {
        uint32_t n = 0;
        for (auto it = cache_.begin(); it != cache_.end();) {
            if (it->second.expired()) {
                // erase returns the next entry, which is why only the other branch advances the
                // iterator.
                it = cache_.erase(it);
            } else {
                ++n;
                ++it;
            }
        }
        return n;
    }

    // Drops the entries, not the proxies: one still in use elsewhere lives on but is no longer
    // found by lookup.
    void clearProxyCache() override { cache_.clear(); }

    int32_t getUpgradeFailureCode() override { return upgradeFailureCode_; }
    Util::Units::UnitsPtr getUnits() override { return units_; }

    // Not part of the factory interface; ObjectModel::setUpgradeFailureCode reaches it through a
    // cast to this class.
    void setUpgradeFailureCode(int32_t code) { upgradeFailureCode_ = code; }

protected:
    std::string serviceName() const override { return "ZOV.QOB.QOBCore"; }

private:
    // The single place where the cache is read, and where each hit or miss is recorded. An entry
    // whose proxy has gone is erased and counts as a miss.
    ObjectPtr lookup(D::DynamicObject* d) {
        auto it = cache_.find(d->getInternalID());
        if (it != cache_.end()) {
            // An entry whose object has gone is never handed out.
            if (auto object = interface_query<IQOBObjectInterface>(it->second.lock())) {
                Testing::recordCall("proxyCacheHit", describe(d));
                return object;
            }
            cache_.erase(it);
        }
        Testing::recordCall("proxyCacheMiss", describe(d));
        return ObjectPtr();
    }

    // The registered manager of a type; for the types the factory serves itself, the
    // factory's own manager (made on demand and held only by the objects it builds).
    ObjectManagerPtr managerFor(const icu::UnicodeString& typeName) {
        if (ObjectManagerPtr m = getManagerForType(typeName)) return m;
        const detail::ModelObjectType* type = detail::findModelObjectType(typeName);
        if (type == nullptr) return ObjectManagerPtr();
        auto it = modelManagers_.find(typeName);
        if (it != modelManagers_.end()) {
            if (auto m = interface_query<IQOBObjectManagerInterface>(it->second.lock())) return m;
        }
        ObjectManagerPtr m = ObjectModel::SimpleManagerTie<ModelTypeManager>::make(
            "ZOV.QOB.ObjectModel:" + toUtf8(typeName) + "Manager",
            ObjectFactoryPtr(static_cast<IQOBObjectFactoryInterface*>(this)), *type);
        modelManagers_[typeName] = interface_cast<ZOVIWeakReferenceSupportInterface>(m)->getWeakReference();
        return m;
    }

    // One units service per factory, handed to every caller of getUnits, so a switch of the
    // model's unit system reaches all of them.
    Util::Units::UnitsPtr units_;
    int32_t upgradeFailureCode_ = kDefaultUpgradeFailureCode;
    // Weak references per type name, newest last.
    std::map<icu::UnicodeString, std::vector<ZOVWeakReference_22_9>> managers_;
    std::map<icu::UnicodeString, ZOVWeakReference_22_9> modelManagers_;
    // Proxies by the internal ID of their persistent object, held weakly.
    std::map<uint64_t, ZOVWeakReference_22_9> cache_;
};

// The model of any object of it; throws when there is none.
std::shared_ptr<D::ModelStore> modelOf(const ZOVIService& anyObject, const char* operation) {
    D::DynamicObject* d = D::resolve(anyObject);
    if (d == nullptr) {
        throwFailure(ResultCode::kNotAPersistentObject,
                     std::string(operation) + ": the object given is not a persistent object of any model");
    }
    std::shared_ptr<D::ModelStore> store = d->store();
    if (!store) throwFailure(ResultCode::kModelClosed, std::string(operation) + ": the object's model has gone");
    return store;
}

// Returns its own reference, so the factory stays alive through the calling operation even if a
// callback attaches another one to the model meanwhile.
ObjectFactoryPtr factoryOf(D::ModelStore& store, const char* operation) {
    if (!store.factory) {
        throwFailure(ResultCode::kNoObjectFactory,
                     std::string(operation) + ": the model " + quoted(store.name()) + " has no object factory");
    }
    return store.factory;
}

}  // namespace

namespace ObjectModel {

// Makes the store and its root object and returns the handle of the root. The factory may be
// empty: operations that need one then throw kNoObjectFactory until attachObjectFactory supplies
// it.
PFW::DynamicPersistentObjectPtr createModel(const icu::UnicodeString& name, const ObjectFactoryPtr& factory,
                                            ModelOptions options) {
    auto store = std::make_shared<D::ModelStore>(name);
    const D::TypeEntry* type = D::findType(kModelTypeName);
    auto* root = new D::DynamicObject(store, type, name, nullptr,
                                      options.withModelCore ? PFW::CoreKind::Model : PFW::CoreKind::Plain, true);
    PFW::DynamicPersistentObjectPtr handle = handleOf(root);
    store->setRoot(root);
    store->factory = factory;
    root->creation = CreationRecord{"Model", 0, false, icu::UnicodeString(), icu::UnicodeString()};
    return handle;
}

// Any object of the model will do, not just the root, because the factory belongs to the store
// they share. A factory already attached is replaced.
void attachObjectFactory(const ZOVIService& anyObject, const ObjectFactoryPtr& factory) {
    modelOf(anyObject, "attachObjectFactory")->factory = factory;
}

ObjectFactoryPtr createObjectFactory() {
    return ObjectFactoryPtr(static_cast<IQOBObjectFactoryInterface*>(new ObjectFactory()));
}

void publishObjectFactory(Framework::ServiceRegistry& registry, const ObjectFactoryPtr& factory) {
    registry.publish(icu::UnicodeString(kObjectFactoryServiceName), ZOVIService(factory));
}

// Creates the stored object without a manager or a proxy, so the type needs no registered manager
// here; the first wrapObject of the object does. The creation record is marked "Direct" to tell it
// from objects made by managers.
PFW::DynamicPersistentObjectPtr createPersistentObject(const icu::UnicodeString& typeName,
                                                       const icu::UnicodeString& name, const ZOVIService& parent,
                                                       bool withCore) {
    D::DynamicObject* object = D::createObject(typeName, name, parent, withCore);
    object->creation = CreationRecord{"Direct", 0, false, icu::UnicodeString(), icu::UnicodeString()};
    return handleOf(object);
}

// An empty optional means that the service is not a persistent object; it does not throw, unlike
// most of this API.
std::optional<CreationRecord> creationRecordOf(const ZOVIService& object) {
    D::DynamicObject* d = D::resolve(object);
    if (d == nullptr) return std::nullopt;
    return d->creation;
}

namespace {

// The objects (wrapped) that hold a notifying reference to `target`, with the identifiers.
// Every object is wrapped before anything changes, so that an object that cannot be
// wrapped leaves the model as it was.
std::vector<std::pair<ObjectPtr, uint64_t>> wrapHolders(IQOBObjectFactoryInterface& factory,
                                                        const std::vector<std::pair<uint64_t, uint64_t>>& holders) {
    std::vector<std::pair<ObjectPtr, uint64_t>> wrapped;
    for (const auto& [holderId, id] : holders) {
        // Holders are kept as IDs, not pointers, so one that has gone since the list was made is
        // just left out. restoreObject depends on this, as its list dates from the orphaning.
        if (D::DynamicObject* holder = D::findLive(holderId)) {
            wrapped.emplace_back(factory.wrapObject(ZOVIService(handleOf(holder))), id);
        }
    }
    return wrapped;
}

}  // namespace

// Marks an object as orphaned and tells its holders. First come the steps that may throw, finding
// the holders and wrapping everything; then cleanup, the flag, and the notifications. An object
// already orphaned is left alone, but a model without a factory throws even then.
void orphanObject(const ZOVIService& object) {
    std::shared_ptr<D::ModelStore> store = modelOf(object, "orphanObject");
    ObjectFactoryPtr factory = factoryOf(*store, "orphanObject");
    D::DynamicObject* d = D::resolve(object);
    if (d->isOrphaned()) return;
    PFW::PersistentObjectPtr target(static_cast<PFW::IPersistentObjectInterface*>(d));
    std::vector<std::pair<uint64_t, uint64_t>> holders;
    for (D::DynamicObject* holder : store->objects()) {
        if (holder == d || holder->isOrphaned()) continue;
        // One pair per reference, not per holder: if object 7 refers to the target under
        // identifiers 3 and 4, the list gets (7, 3) and (7, 4) and object 7 is notified twice.
        for (uint64_t id : holder->notifyingReferencesTo(d->getInternalID())) {
            holders.emplace_back(holder->getInternalID(), id);
        }
    }
    ObjectPtr self = factory->wrapObject(ZOVIService(target));
    const auto wrapped = wrapHolders(*factory, holders);
    // Cleanup runs while the object is not yet marked, and the holders are told only afterwards,
    // so they already see it as orphaned.
    self->cleanupBeforeOrphan();
    d->setOrphaned(true);
    // Kept for restoreObject, which notifies exactly these holders again.
    d->droppedBy = holders;
    for (const auto& [holder, id] : wrapped) holder->updateReference(target, id, false);
}

// Reverses orphanObject: false becomes true in updateReference, and the object's own
// cleanupAfterRestore runs before its holders hear of it. An object that is not orphaned is left
// alone.
void restoreObject(const ZOVIService& object) {
    std::shared_ptr<D::ModelStore> store = modelOf(object, "restoreObject");
    ObjectFactoryPtr factory = factoryOf(*store, "restoreObject");
    D::DynamicObject* d = D::resolve(object);
    if (!d->isOrphaned()) return;
    PFW::PersistentObjectPtr target(static_cast<PFW::IPersistentObjectInterface*>(d));
    ObjectPtr self = factory->wrapObject(ZOVIService(target));
    // Must come before droppedBy is cleared below, as it reads that list.
    const auto wrapped = wrapHolders(*factory, d->droppedBy);
    d->setOrphaned(false);
    d->droppedBy.clear();
    self->cleanupAfterRestore();
    for (const auto& [holder, id] : wrapped) holder->updateReference(target, id, true);
}

// Failures arrive in two ways: a bad object, a closed model or a missing factory or manager
// throws, while the outcome of the upgrade itself is the returned result.
ZOVResult_22_9 upgradeObject(const ZOVIService& object, const std::string& versionIndex, uint32_t localVersion,
                             IQOBObjectSequence& objects) {
    std::shared_ptr<D::ModelStore> store = modelOf(object, "upgradeObject");
    ObjectFactoryPtr factory = factoryOf(*store, "upgradeObject");
    PFW::PersistentObjectPtr stored(static_cast<PFW::IPersistentObjectInterface*>(D::resolve(object)));
    return factory->wrapObject(ZOVIService(stored))->objectUpgrade(versionIndex, localVersion, stored, objects);
}

// The answer and its code are stored with the model and stay until replaced or cleared. An ID of 0
// is an answer like any other; only clearing means that there is none.
void setHighestPropertyIDAnswer(const ZOVIService& model, uint32_t id, int32_t code) {
    std::shared_ptr<D::ModelStore> store = modelOf(model, "setHighestPropertyIDAnswer");
    store->highestAnswer = id;
    store->highestCode = code;
}

void clearHighestPropertyIDAnswer(const ZOVIService& model) {
    std::shared_ptr<D::ModelStore> store = modelOf(model, "clearHighestPropertyIDAnswer");
    store->highestAnswer.reset();
    store->highestCode = 0;
}

// Stores the answer as internal IDs, in order and with repeats. An empty entry becomes 0: objects
// with IDs 12 and 15 and an empty one between them give 12, 0, 15.
void setRelatedObjectsAnswer(const ZOVIService& model, const PFW::PersistentObjectSequence& objects,
                             int32_t code) {
    std::shared_ptr<D::ModelStore> store = modelOf(model, "setRelatedObjectsAnswer");
    std::vector<uint64_t> ids;
    for (const PFW::PersistentObjectPtr& o : objects) {
        D::DynamicObject* d = o ? D::resolve(o.get()) : nullptr;
        if (o && d == nullptr) {
            throwFailure(ResultCode::kNotAPersistentObject,
                         "setRelatedObjectsAnswer: an entry is not a persistent object of any model");
        }
        ids.push_back(d != nullptr ? d->getInternalID() : 0);
    }
    // Assigned only after the whole list has been checked, so a bad entry throws and leaves the
    // earlier answer in place.
    store->relatedAnswer = ids;
    store->relatedCode = code;
}

void clearRelatedObjectsAnswer(const ZOVIService& model) {
    std::shared_ptr<D::ModelStore> store = modelOf(model, "clearRelatedObjectsAnswer");
    store->relatedAnswer.reset();
    store->relatedCode = 0;
}

void setWorkingSetObject(const ZOVIService& object, bool inWorkingSet) {
    // Called for its checks alone: it throws for a service that is no persistent object, so the
    // resolve below cannot give null.
    modelOf(object, "setWorkingSetObject");
    D::resolve(object)->setWorkingSet(inWorkingSet);
}

void setUpgradeFailureCode(const ObjectFactoryPtr& factory, int32_t code) {
    // The cast gives null both for an empty pointer and for another implementation of the
    // interface, and both are refused.
    auto* ours = dynamic_cast<ObjectFactory*>(factory.get());
    if (ours == nullptr) {
        throwFailure(ResultCode::kBadArgument, "setUpgradeFailureCode: not an object factory of this object model");
    }
    ours->setUpgradeFailureCode(code);
}

}  // namespace ObjectModel

}  // namespace ZOV::QOB

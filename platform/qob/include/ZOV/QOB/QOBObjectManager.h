// QOBObjectManager: the object-model base of the managers that create, open and wrap
// the objects of one persistent type.
//
// The manager tie hands the manager-interface operations 5 to 17 to the virtual
// operations below, in the same order. A manager class supplies getTypeName, the two
// interface names, createObject, wrapObject and openObject, and builds its objects on
// the persistent objects that the helpers give.
//
// The helpers:
// - createExtendedCore / createDPO (name, parent, type group, flag, parent types, text):
//   a new persistent object of getTypeName() named `name` under `parent`, with a core
//   object (createExtendedCore) or without (createDPO). `parent` is an object, a
//   persistent object or a core object; its type, or its core's type, must be one of the
//   comma-separated `parentTypes` ("" accepts any parent), else QOBException
//   kParentRefused. An object created under a generic container (or an object whose core
//   is one) becomes its member. The style ("ExtendedCore" or "DPO"), the type group, the
//   flag, the parent-types text and the text are recorded unchanged with the persistent
//   object: ObjectModel::creationRecordOf reads them back.
// - wrapExtendedCore / wrapDPO (service, out object, text): the persistent object of
//   `service` (a persistent object, its core, or an object); it must be of getTypeName()
//   (QOBException kWrongObjectType, kNotAPersistentObject otherwise).
// - openDPO (name, parent, text): the first persistent object of getTypeName() named
//   `name` under `parent`. A name that does not exist throws QOBException kObjectNotFound;
//   no empty object is ever returned.
// - quickwrapDPO / quickwrapExtendedCore (persistent object, out object): the same object
//   back, after the type check; no look-up by name.
// The wrap and quickwrap helpers set `object` to the cached object when the object
// factory's proxy cache holds a live one for the persistent object (and leave it
// unchanged otherwise); nothing else sets it.
//
// A manager whose object factory is empty (start-up without "ZOV.QOB.QOBCore") is built
// and registered, but every helper throws ZOVUserException_22 (code kNoObjectFactory)
// saying so, before anything is created.
#pragma once

#include <unicode/unistr.h>

#include <cstdint>
#include <vector>

#include "ZOV/Framework.h"
#include "ZOV/QOB/IQOBExtensionFactoryInterface.h"
#include "ZOV/QOB/IQOBObjectFactoryInterface.h"
#include "ZOV/QOB/IQOBObjectInterface.h"
#include "ZOV/QOB/IQOBObjectManagerInterface.h"
#include "ZOV/QOB/ObjectModelTypes.h"
#include "ZOV/Visibility.h"
#include "ZOV/ZOVResult.h"

namespace ZOV::QOB {

class ZOV_SHARED QOBObjectManager {
public:
    using DynamicPersistentObjectPtr = PersistenceFW::CAEData::DynamicPersistentObjectPtr;

    QOBObjectManager(Framework::ZOVIServiceAccess* access, const ObjectFactoryPtr& factory);
    QOBObjectManager(const QOBObjectManager&) = delete;
    QOBObjectManager& operator=(const QOBObjectManager&) = delete;

    // ---- virtual operations, in slot order --------------------------------------------
    virtual ~QOBObjectManager();
    // Holds `factory` for each identifier of `ids` (replacing an earlier one).
    virtual void registerExtensionFactory(const ExtensionFactoryPtr& factory,
                                          const icu::UnicodeString& text,
                                          const ZOVUUIDSequence& ids);
    virtual void removeExtensionFactory(const ZOVUUIDSequence& ids);
    // The factory registered for `id` with its identifiers and text; kNotFound otherwise.
    virtual ZOVResult_22_9 getExtensionFactory(ZOVUUID id, ExtensionFactoryPtr& factory,
                                               ZOVUUIDSequence& ids, icu::UnicodeString& text);
    virtual icu::UnicodeString getTypeName() = 0;
    virtual icu::UnicodeString getManagerInterfaceName() = 0;
    virtual icu::UnicodeString getObjectInterfaceName() = 0;
    virtual ObjectFactoryPtr getObjectFactory();
    virtual ObjectPtr createObject(const icu::UnicodeString& name, const ZOVIService& parent) = 0;
    virtual ObjectPtr wrapObject(const ZOVIService& service) = 0;
    virtual ObjectPtr openObject(const icu::UnicodeString& name, const ZOVIService& parent) = 0;
    // The manager's debug level; getDebug(0) gives it, getDebug(mask) level & mask.
    virtual void setDebug(int64_t level);
    virtual int64_t getDebug(int64_t mask);
    // true: every object built goes into the proxy cache.
    virtual bool getUseProxyCache();

    // ---- helpers giving the persistent object (see above) -----------------------------
    DynamicPersistentObjectPtr createExtendedCore(const icu::UnicodeString& name,
                                                  const ZOVIService& parent,
                                                  NameManager::QOBObjectTypeGroups typeGroup,
                                                  bool flag, const icu::UnicodeString& parentTypes,
                                                  const icu::UnicodeString& text);
    DynamicPersistentObjectPtr createDPO(const icu::UnicodeString& name, const ZOVIService& parent,
                                         NameManager::QOBObjectTypeGroups typeGroup, bool flag,
                                         const icu::UnicodeString& parentTypes,
                                         const icu::UnicodeString& text);
    DynamicPersistentObjectPtr wrapExtendedCore(const ZOVIService& service, ObjectPtr& object,
                                                const icu::UnicodeString& text);
    DynamicPersistentObjectPtr wrapDPO(const ZOVIService& service, ObjectPtr& object,
                                       const icu::UnicodeString& text);
    DynamicPersistentObjectPtr openDPO(const icu::UnicodeString& name, const ZOVIService& parent,
                                       const icu::UnicodeString& text);
    DynamicPersistentObjectPtr quickwrapDPO(const DynamicPersistentObjectPtr& persistentObject,
                                            ObjectPtr& object);
    // Takes a persistent object that createExtendedCore or createDPO made, and for which no
    // object could be built, out of its model again (and out of its parent's container), as
    // if it had never been made. An object of another model or the root is left alone.
    void discardCreated(const DynamicPersistentObjectPtr& persistentObject);
    DynamicPersistentObjectPtr quickwrapExtendedCore(const DynamicPersistentObjectPtr& persistentObject,
                                                     ObjectPtr& object);

    Framework::ZOVIServiceAccess* getServiceAccess() const { return access_; }

private:
    struct Extension {
        ExtensionFactoryPtr factory;
        icu::UnicodeString text;
        ZOVUUIDSequence ids;
    };
    DynamicPersistentObjectPtr createPersistent(const char* operation, const icu::UnicodeString& name,
                                      const ZOVIService& parent,
                                      NameManager::QOBObjectTypeGroups typeGroup, bool flag,
                                      const icu::UnicodeString& parentTypes,
                                      const icu::UnicodeString& text, bool withCore);
    DynamicPersistentObjectPtr wrapPersistent(const char* operation, const ZOVIService& service,
                                    ObjectPtr& object);
    ObjectFactoryPtr requireFactory(const char* operation);

    Framework::ZOVIServiceAccess* access_;
    ObjectFactoryPtr factory_;
    int64_t debug_ = 0;
    std::vector<Extension> extensions_;
};

}  // namespace ZOV::QOB

// Inside the object model: models, their persistent objects and core objects.
//
// A model (ModelStore) is owned by its root object; it holds one reference to each of its
// other objects, so objects live at least as long as their model. References between
// objects are kept as internal IDs and resolved through the table of live objects, so
// no reference attribute keeps an object alive and no cycle of references can leak.
#pragma once

#include <unicode/unistr.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Schema.h"
#include "ZOV/PersistenceFW/CAEData/IContainerInterface.h"
#include "ZOV/PersistenceFW/CAEData/IDynamicPersistentObjectInterface.h"
#include "ZOV/PersistenceFW/CAEData/IGenericContainerInterface.h"
#include "ZOV/PersistenceFW/CAEData/IGeomBodyInterface.h"
#include "ZOV/PersistenceFW/CAEData/IGeometryInterface.h"
#include "ZOV/PersistenceFW/CAEData/IModelInterface.h"
#include "ZOV/PersistenceFW/CAEData/IPropertyInterface.h"
#include "ZOV/PersistenceFW/CAEData/ISectionPropertyInterface.h"
#include "ZOV/QOB/IQOBObjectFactoryInterface.h"
#include "ZOV/QOB/ObjectModel.h"
#include "ZOV/ServiceImpl.h"

namespace ZOV::PersistenceFW::CAEData::detail {

class DynamicObject;
class ModelStore;

// The live dynamic persistent object of an internal ID, or null.
DynamicObject* findLive(uint64_t internalId);
// The dynamic persistent object behind any handle: a dynamic persistent object, a core
// object, or a service that answers IPersistentObjectInterface (an object-model object
// answers with its persistent object). Null when there is none.
DynamicObject* resolve(const ZOV::ZOVIService& service);
DynamicObject* resolve(IPersistentObjectInterface* object);

// What a core object shares with its dynamic persistent object.
struct CoreLink {
    DynamicObject* owner = nullptr;  // cleared when the owner goes
};

class ModelStore {
public:
    explicit ModelStore(icu::UnicodeString name);
    ~ModelStore();
    ModelStore(const ModelStore&) = delete;
    ModelStore& operator=(const ModelStore&) = delete;

    DynamicObject* root() const { return root_; }
    const icu::UnicodeString& name() const { return name_; }
    uint64_t nextOid() { return ++lastOid_; }

    // Takes one reference to `object` (not for the root, which owns the store).
    void adopt(DynamicObject* object);
    // Takes `object` out of the model again, as if it had never been made: out of the
    // store and out of its parent's container. The store's reference goes with it.
    void discard(DynamicObject* object);
    // Live objects in creation order, the root first.
    std::vector<DynamicObject*> objects() const;

    // Configured answers of the model.
    std::optional<uint32_t> highestAnswer;
    int32_t highestCode = 0;
    // Internal IDs (0: an empty entry), so that no answer keeps an object alive.
    std::optional<std::vector<uint64_t>> relatedAnswer;
    int32_t relatedCode = 0;
    QOB::ObjectFactoryPtr factory;

    void setRoot(DynamicObject* root) { root_ = root; }

private:
    icu::UnicodeString name_;
    DynamicObject* root_ = nullptr;
    uint64_t lastOid_ = 0;
    std::vector<ZOV::ZOVSmartPointer<IDynamicPersistentObjectInterface>> objects_;
};

class DynamicObject final : public ZOV::ZOVServiceImpl<IDynamicPersistentObjectInterface> {
public:
    // A new object of `type` in `store`; `parent` may be null (the root only). `core`:
    // the kind of core object it gets, none when empty.
    DynamicObject(const std::shared_ptr<ModelStore>& store, const TypeEntry* type,
                  icu::UnicodeString name, DynamicObject* parent, std::optional<CoreKind> core,
                  bool ownsStore);

    // IPersistentObjectInterface
    ZOVResult_22_9 getName(icu::UnicodeString& name) override;
    ZOVResult_22_9 setName(const icu::UnicodeString& name) override;
    icu::UnicodeString getTypeName() override { return type_->name(); }
    ZOVResult_22_9 getOID(uint64_t& oid) override;
    uint64_t getInternalID() override { return internalId_; }
    ZOV::ZOVUUID getGUID() override { return guid_; }
    DynamicPersistentObjectPtr getParentObject() override;
    DynamicPersistentObjectPtr getRootObject() override;
    ZOVResult_22_9 isSameObject(const PersistentObjectPtr& other, bool& same) override;
    ZOVResult_22_9 getPropertyID(uint32_t& id) override;
    ZOVResult_22_9 setPropertyID(uint32_t id) override;
    bool isWorkingSetObject() override { return workingSet_; }
    DynamicPersistentObjectPtr getDynamicObject() override;
    bool isOrphaned() override { return orphaned_; }
    ZOVResult_22_9 upgradeLocalVersion340() override;
    ZOVResult_22_9 upgradeLocalVersion390(const PersistentObjectPtr& holder,
                                          const ZOV::ZOVSequence<uint64_t>& referenceIds) override;

    // IDynamicPersistentObjectInterface
    PersistentObjectPtr getCoreObject() override { return core_; }
    ZOVResult_22_9 getAttributeDescriptor(const icu::UnicodeString& key,
                                          AttributeDescriptorPtr& descriptor) override;
    ZOVResult_22_9 setAttributeByKey(const icu::UnicodeString& key, const AttributeValue& value,
                                     const ReferenceOptions& reference) override;
    ZOVResult_22_9 getAttributeByKey(const icu::UnicodeString& key, AttributeType expected,
                                     AttributeValue& value) override;
    ZOVResult_22_9 editArrayByKey(const icu::UnicodeString& key, AttributeType expected,
                                  const ArrayEdit& edit, ArrayEditOutcome& outcome) override;
    ZOVResult_22_9 setAttributeByDescriptor(const AttributeDescriptorPtr& descriptor,
                                            const AttributeValue& value,
                                            const ReferenceOptions& reference) override;
    ZOVResult_22_9 getAttributeByDescriptor(const AttributeDescriptorPtr& descriptor,
                                            AttributeType expected,
                                            AttributeValue& value) override;
    ZOVResult_22_9 editArrayByDescriptor(const AttributeDescriptorPtr& descriptor,
                                         AttributeType expected, const ArrayEdit& edit,
                                         ArrayEditOutcome& outcome) override;
    ZOVResult_22_9 setAttributeAny(const icu::UnicodeString& key,
                                   const ZOV::ZOVAny_22_9& value) override;
    ZOVResult_22_9 getAttributeAny(const icu::UnicodeString& key,
                                   ZOV::ZOVAny_22_9& value) override;
    void setAttributeSetFlag(uint8_t bit) override;
    void clearAttributeSetFlag(uint8_t bit) override;
    bool checkAttributeSetFlag(uint8_t bit) override;
    ZOVResult_22_9 updateReferenceSlots(const PersistentObjectPtr& target, uint64_t referenceId,
                                        bool restore) override;
    std::string describeAttributes() override;

    // Inside the model.
    const TypeEntry* type() const { return type_; }
    const icu::UnicodeString& name() const { return name_; }
    uint64_t oid() const { return oid_; }
    uint64_t parentId() const { return parentId_; }
    std::shared_ptr<ModelStore> store() const { return store_.lock(); }
    uint32_t propertyId() const { return propertyId_; }
    void setWorkingSet(bool on) { workingSet_ = on; }
    void setOrphaned(bool on) { orphaned_ = on; }
    QOB::ObjectModel::CreationRecord creation;
    // A core object that is a generic container, or null.
    class ContainerCore* container() const { return container_; }
    // The reference identifiers under which this object refers to `targetId`, for the
    // attributes registered for notification.
    std::vector<uint64_t> notifyingReferencesTo(uint64_t targetId) const;
    bool refersTo(uint64_t targetId) const;
    // getAttributeAny, getAttributeByKey and setAttributeByKey without fault injection.
    ZOVResult_22_9 readAny(const icu::UnicodeString& key, ZOV::ZOVAny_22_9& value);
    ZOVResult_22_9 readValue(const icu::UnicodeString& key, AttributeType expected,
                             AttributeValue& value);
    ZOVResult_22_9 writeValue(const icu::UnicodeString& key, const AttributeValue& value,
                              const ReferenceOptions& reference);
    // The value of `key` as T, the stored type of `type`, read as readValue reads it; T()
    // when it cannot be read.
    template <class T>
    T valueOf(const icu::UnicodeString& key, AttributeType type) {
        AttributeValue value;
        if (!readValue(key, type, value).isOk()) return T();
        return std::get<T>(value);
    }
    // Holders that dropped their reference when this object was orphaned: (holder, id).
    std::vector<std::pair<uint64_t, uint64_t>> droppedBy;

protected:
    ~DynamicObject() override;
    std::string serviceName() const override { return "ZOV.PersistenceFW.DynamicPersistentObject"; }

private:
    struct Slot {
        bool present = false;
        AttributeValue value;                 // non-reference types
        uint64_t target = 0;                  // ObjectReference: internal ID, 0 for none
        std::vector<uint64_t> targets;        // ObjectArray entries, 0 for an empty entry
        bool arrayIsNull = true;              // ObjectArray: an empty handle
        ReferenceOptions reference;
    };

    ZOVResult_22_9 slotOfKey(const icu::UnicodeString& key, const char* operation,
                             const AttributeDescriptor** found);
    ZOVResult_22_9 slotOfDescriptor(const AttributeDescriptorPtr& descriptor,
                                    const char* operation, const AttributeDescriptor** found);
    ZOVResult_22_9 checkType(const AttributeDescriptor& d, AttributeType requested);
    ZOVResult_22_9 storeValue(const AttributeDescriptor& d, const AttributeValue& value,
                              const ReferenceOptions& reference, const char* operation);
    ZOVResult_22_9 loadValue(const AttributeDescriptor& d, AttributeType expected,
                             AttributeValue& value, const char* operation);
    ZOVResult_22_9 editValue(const AttributeDescriptor& d, AttributeType expected,
                             const ArrayEdit& edit, ArrayEditOutcome& outcome);
    std::string where(const AttributeDescriptor& d) const;

    std::weak_ptr<ModelStore> store_;
    std::shared_ptr<ModelStore> ownedStore_;  // the root's
    const TypeEntry* type_;
    icu::UnicodeString name_;
    uint64_t internalId_;
    uint64_t oid_ = 0;
    ZOV::ZOVUUID guid_;
    uint64_t parentId_ = 0;
    uint32_t propertyId_ = 0;
    bool workingSet_ = true;
    bool orphaned_ = false;
    std::vector<Slot> slots_;
    std::array<uint64_t, 4> mask_{};
    PersistentObjectPtr core_;
    CoreLink* coreLink_ = nullptr;
    ContainerCore* container_ = nullptr;
};

// Core objects: the persistent-object face delegates to the owner. Face is
// IPersistentObjectInterface or an interface over it; Extra are further faces.
template <class Face, class... Extra>
class CoreObject : public ZOV::ZOVServiceImpl<Face, Extra...>, public CoreLink {
public:
    ZOVResult_22_9 getName(icu::UnicodeString& name) override;
    ZOVResult_22_9 setName(const icu::UnicodeString& name) override;
    icu::UnicodeString getTypeName() override { return typeName_; }
    ZOVResult_22_9 getOID(uint64_t& oid) override;
    uint64_t getInternalID() override { return internalId_; }
    ZOV::ZOVUUID getGUID() override { return guid_; }
    DynamicPersistentObjectPtr getParentObject() override;
    DynamicPersistentObjectPtr getRootObject() override;
    ZOVResult_22_9 isSameObject(const PersistentObjectPtr& other, bool& same) override;
    ZOVResult_22_9 getPropertyID(uint32_t& id) override;
    ZOVResult_22_9 setPropertyID(uint32_t id) override;
    bool isWorkingSetObject() override;
    DynamicPersistentObjectPtr getDynamicObject() override;
    bool isOrphaned() override;
    ZOVResult_22_9 upgradeLocalVersion340() override;
    ZOVResult_22_9 upgradeLocalVersion390(const PersistentObjectPtr& holder,
                                          const ZOV::ZOVSequence<uint64_t>& referenceIds) override;

    CoreObject(DynamicObject* ownerObject, icu::UnicodeString typeName, uint64_t internalId,
               ZOV::ZOVUUID guid)
        : typeName_(std::move(typeName)), internalId_(internalId), guid_(guid) {
        owner = ownerObject;
    }

protected:
    ~CoreObject() override = default;
    ZOVResult_22_9 ownerGone(const char* operation) const;

private:
    icu::UnicodeString typeName_;
    uint64_t internalId_;
    ZOV::ZOVUUID guid_;
};

class PlainCore final : public CoreObject<IPersistentObjectInterface> {
public:
    using CoreObject::CoreObject;

protected:
    std::string serviceName() const override { return "ZOV.PersistenceFW.CoreObject"; }
};

class ContainerCore final
    : public CoreObject<IPersistentObjectInterface, IGenericContainerInterface, IContainerInterface> {
public:
    using CoreObject::CoreObject;
    DynamicPersistentObjectPtr getContainerObject() override { return getDynamicObject(); }
    ZOVResult_22_9 getMembers(const icu::UnicodeString& typeName, const icu::UnicodeString& name,
                              const ZOV::ZOVSequence<icu::UnicodeString>& keys,
                              const ZOV::ZOVSequence<ZOV::ZOVAny_22_9>& values,
                              DynamicPersistentObjectSequence& members) override;
    ZOVResult_22_9 addMember(const DynamicPersistentObjectPtr& member) override;
    ZOVResult_22_9 removeMember(const DynamicPersistentObjectPtr& member) override;
    uint32_t getMemberCount() override;

    void append(uint64_t internalId);
    void erase(uint64_t internalId);
    bool contains(uint64_t internalId) const;

protected:
    std::string serviceName() const override { return "ZOV.PersistenceFW.GenericContainer"; }

private:
    std::vector<uint64_t> members_;
};

class ModelCore final
    : public CoreObject<IPersistentObjectInterface, IModelInterface, IContainerInterface> {
public:
    using CoreObject::CoreObject;
    DynamicPersistentObjectPtr getContainerObject() override { return getDynamicObject(); }
    ZOVResult_22_9 getHighestPropertyID(uint32_t& id) override;
    ZOVResult_22_9 getRelatedObjects(const PersistentObjectPtr& object,
                                     PersistentObjectSequence& objects) override;
    DynamicPersistentObjectPtr getRootObject() override;
    ZOVResult_22_9 findObject(const icu::UnicodeString& typeName, const icu::UnicodeString& name,
                              const PersistentObjectPtr& parent,
                              DynamicPersistentObjectPtr& found) override;
    DynamicPersistentObjectSequence getObjects(const icu::UnicodeString& typeName) override;
    DynamicPersistentObjectSequence getReferencingObjects(const PersistentObjectPtr& target) override;

protected:
    std::string serviceName() const override { return "ZOV.PersistenceFW.Model"; }
};

// The core of a section property type: the section property itself, and the property
// whose geometries are those holding it as their section property.
class SectionPropertyCore final : public CoreObject<ISectionPropertyInterface, IPropertyInterface> {
public:
    using CoreObject::CoreObject;
    ZOVResult_22_9 getGeometries(GeometrySequence& geometries) override;

protected:
    std::string serviceName() const override { return "ZOV.PersistenceFW.SectionProperty"; }
};

// The core of a geometry body.
class GeomBodyCore final : public CoreObject<IGeomBodyInterface> {
public:
    using CoreObject::CoreObject;

protected:
    std::string serviceName() const override { return "ZOV.PersistenceFW.GeomBody"; }
};

// The core of a geometry: its section property is the owner's "SectionProperty" attribute.
class GeometryCore final : public CoreObject<IGeometryInterface> {
public:
    using CoreObject::CoreObject;
    ZOVResult_22_9 setSectionProperty(const SectionPropertyPtr& property) override;
    SectionPropertyPtr getSectionProperty() override;

protected:
    std::string serviceName() const override { return "ZOV.PersistenceFW.Geometry"; }
};

// A new object of `typeName` under `parent` (resolved as by resolve()); it joins the
// parent's container when the parent is (or has as core) a generic container.
// Throws QOBException: kUnknownType, kNotAPersistentObject (parent), kModelClosed.
DynamicObject* createObject(const icu::UnicodeString& typeName, const icu::UnicodeString& name,
                            const ZOV::ZOVIService& parent, bool withCore);

}  // namespace ZOV::PersistenceFW::CAEData::detail

// QOBObject: the object-model base of every implementation object of a persistent type.
//
// An implementation object lives inside its tie. The tie carries the object interfaces and
// hands the common object operations (5 to 130 of the object chain) to this base or to
// QOBDynamicObject / QOBExtendedCoreObject; the property classes add their own class
// operations and keep all their data as attributes of the persistent object.
//
// What the base holds: the service access (the tie; no reference is held, the tie
// outlives its implementation), the manager (one reference), the dynamic persistent
// object (one reference), the construct option and a flag.
//
// Failures: accessors and helpers throw QOBException with the failed result's code and
// text (unknown key, wrong stored type, index beyond the end, an object that is not a
// persistent object ...), ZOVUserException_22 for a missing manager or object factory.
// Operations of the object interfaces that this object model does not offer do nothing;
// those with a result answer ResultCode::kNotSupported.
#pragma once

#include <unicode/unistr.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ZOV/Framework.h"
#include "ZOV/PersistenceFW/CAEData/AttributeTypes.h"
#include "ZOV/PersistenceFW/CAEData/IAttributeDescriptorInterface.h"
#include "ZOV/PersistenceFW/CAEData/IDynamicPersistentObjectInterface.h"
#include "ZOV/QOB/IQOBObjectInterface.h"
#include "ZOV/QOB/IQOBObjectManagerInterface.h"
#include "ZOV/QOB/ObjectModelTypes.h"
#include "ZOV/Units.h"
#include "ZOV/Visibility.h"
#include "ZOV/ZOVAny.h"
#include "ZOV/ZOVResult.h"

namespace ZOV::QOB {

class ZOV_SHARED QOBObject {
public:
    using DynamicPersistentObjectPtr = PersistenceFW::CAEData::DynamicPersistentObjectPtr;
    using PersistentObjectPtr = PersistenceFW::CAEData::PersistentObjectPtr;
    using AttributeDescriptorPtr = PersistenceFW::CAEData::AttributeDescriptorPtr;
    using IPODynamicArray = PersistenceFW::CAEData::IPODynamicArray;
    using FloatValue = Util::Units::FloatValue;
    using FloatValuePair = Util::Units::FloatValuePair;
    using FloatValDynamicArray = Util::Units::FloatValDynamicArray;
    using UInt32DynamicArray = ZOV::DynamicArray::ArrayPtr1<uint32_t>;

    // `flag`: whether the object counts as a core object (isCoreObject of a plain object).
    QOBObject(Framework::ZOVIServiceAccess* access, const ObjectManagerPtr& manager,
              const DynamicPersistentObjectPtr& object, ConstructOption option, bool flag);
    QOBObject(const QOBObject&) = delete;
    QOBObject& operator=(const QOBObject&) = delete;

    // ---- virtual operations, in slot order --------------------------------------------
    virtual ~QOBObject();
    // The reference repairs answer success: references are kept by identity and never
    // dangle, so there is nothing to repair.
    virtual ZOVResult_22_9 repairReference(const icu::UnicodeString& attributeKey);
    virtual ZOVResult_22_9 repairReferenceVArray(const icu::UnicodeString& attributeKey);
    virtual void preURRefresh();
    virtual void postURRefresh();
    virtual ZOVResult_22_9 checkICConsistency();
    // Not offered: throws QOBException kNotSupported.
    virtual ObjectPtr clone(const ZOVIService& parent, const icu::UnicodeString& name);
    virtual ZOVSequence<int32_t> getDisplayAttributes();
    virtual void setDisplayAttributes(const ZOVSequence<int32_t>& attributes);
    virtual void setDisplayColor(int32_t color);
    virtual void setDisplayVisibility(bool visible);
    virtual void setDisplayRenderStyle(int32_t style);
    virtual void setDisplayTransparency(double transparency);
    virtual void setColorSetFlag(bool set);
    virtual void setVisibilitySetFlag(bool set);
    virtual void setRenderStyleSetFlag(bool set);
    virtual void setTransparencySetFlag(bool set);
    virtual void updateCacheData();
    virtual void clearCacheData();

    // ---- interface lookup and aggregation (asked by the tie) ---------------------------
    // Answers the interfaces of the persistent object (IPersistentObjectInterface and
    // IDynamicPersistentObjectInterface: the dynamic persistent object) and the core
    // object's own interfaces (IModelInterface, IGenericContainerInterface,
    // IContainerInterface: the core),
    // never an identifier of the tie's own interfaces. No reference is added.
    // kInterfaceNotImplemented for anything else.
    int32_t getInterface(const ZOVUUID& id, void** out);
    // No aggregates: kInterfaceNotImplemented, outputs emptied.
    ZOVResult_22_9 getAggregatedInterface(const ZOVUUID& id, const icu::UnicodeString& text,
                                          ZOVIService& service, int32_t& type,
                                          ZOVUUIDSequence& ids);
    void reportAggregationError(const ZOVResult_22_9& result);

    // ---- object chain operations served by this base (non-virtual) ---------------------
    ZOVResult_22_9 repairReferenceFixedArray(const icu::UnicodeString& attributeKey);  // 6
    // 8-38: the dependency graph is not kept; they do nothing and answer empty values,
    // and the generate operations answer success (nothing is out of date).
    void addDownstreamNode(const ZOVIService& node);
    void addDownstreamNodes(const ZOVSequence<ZOVIService>& nodes);
    void addDownstreamGUID(const ZOVUUID& guid);
    void addDownstreamGUIDs(const ZOVUUIDSequence& guids);
    void removeDownstreamNode(const ZOVIService& node);
    void removeDownstreamNodes(const ZOVSequence<ZOVIService>& nodes);
    void removeDownstreamGUID(const ZOVUUID& guid);
    void removeDownstreamGUIDs(const ZOVUUIDSequence& guids);
    ZOVUUIDSequence getUpstreamGUIDs();
    ZOVUUIDSequence getDownstreamGUIDs();
    int64_t getLastUpdateRevision();
    void setLastUpdateRevision(int64_t revision);
    int64_t getCurrentRevision();
    int64_t getLowestRevisionNumberInGraph();
    void setBrokenState(bool broken);
    void setDeferredUpdate();
    void setImmediateUpdate();
    ZOVResult_22_9 generate();
    ZOVResult_22_9 generateAsImmediate();
    ZOVResult_22_9 generateAll();
    ZOVUUIDSequence getObjectStateChangesInGenerate();
    int32_t getUpdateMode();
    int32_t getState();
    std::string exportToDOT();
    void internal_setState(int32_t state);
    void objectOperationSetupCalls();
    bool isInGenerate();
    void setRemoteKernelData(const icu::UnicodeString& data);
    void setRemoteRun(bool remote);
    void setStaleState();
    void printGraphWithNames();

    icu::UnicodeString getTypeName();  // 42: the persistent type name
    ZOVUUID getGUID();                 // 43
    uint64_t getInternalID();          // 44
    // 45: whether `other` (an object, a persistent object or a core) is this object.
    bool compareGUID(const ZOVIService& other);
    bool compareGUIDs(const ZOVUUID& guid);  // 46
    // 49: the manager's object interface name; "ZOV.QOB.IQOBObject" without a manager.
    icu::UnicodeString getInterfaceName();
    // isCoreObject of a plain dynamic object (the shapes): the construction flag.
    bool isCoreObject();

    ObjectManagerPtr getManager();  // 54
    // 55, 56: the object's debug level. getDebug(0) gives the level (the object's own, or
    // else its manager's); getDebug(mask) with a mask gives level & mask.
    void setDebug(int64_t level);
    int64_t getDebug(int64_t mask);
    // 57: the parent's object (wrapped by the object factory); empty for a root.
    ObjectPtr getParent();
    bool hasChildren();                                               // 58
    IQOBObjectSequence getChildren();                                 // 59
    IQOBObjectSequence getChildrenByType(const icu::UnicodeString& typeName);  // 60
    IQOBObjectSequence getChildrenByTypeID(const ZOVUUID& typeId);    // 61
    bool hasChildrenOfTypeID(const ZOVUUID& typeId);                  // 62
    ObjectPtr findChild(const icu::UnicodeString& name);              // 63
    // 64: the model's root object, as a service (a parent for new objects of the model).
    ZOVIService getModel();
    icu::UnicodeString getModelDirectory();  // 65: ""
    // 66: an identifier of the persistent type name (equal for equal type names).
    ZOVUUID getTypeID();
    void setTag(const icu::UnicodeString& key, const icu::UnicodeString& value);  // 67-70:
    icu::UnicodeString getTag(const icu::UnicodeString& key);                    // kept with
    void removeTag(const icu::UnicodeString& key);                               // this object
    ZOVSequence<icu::UnicodeString> getTags();                                   // (transient)
    bool isInTrashBin();            // 71: the persistent object is orphaned
    void setIsInTrashBin(bool inTrash);  // 72: does nothing (see ObjectModel::orphanObject)
    ZOVResult_22_9 deleteAnyObject(const ZOVIService& object);  // 73: kNotSupported
    ZOVResult_22_9 saveExtensionData(const icu::UnicodeString& key, const icu::UnicodeString& data);
    icu::UnicodeString getExtensionData(const icu::UnicodeString& key);
    // 76: 1 when data are saved under the key, 0 otherwise.
    int32_t getExtensionDataType(const icu::UnicodeString& key);
    void cleanupBeforeDelete();
    ZOVSequence<icu::UnicodeString> getChanges();  // 78-80: a transient list of texts
    void clearChanges();
    void addChange(const icu::UnicodeString& change);
    // 81, the default reference update: every attribute registered for notification
    // with `identifier` takes `referenced` back (restore) or lets it go; set flags are not
    // touched. An identifier that no attribute is registered with changes nothing.
    void updateReference(const PersistentObjectPtr& referenced, uint64_t identifier, bool restore);
    void cleanupBeforeOrphan();  // 83: nothing to clean up
    void cleanupAfterRestore();  // 84
    void clearReferences();
    void restoreReferences();
    // 87: the objects whose reference or object-array attributes hold this object, in
    // creation order. Like every operation that hands out other objects (57-63, 90, 110,
    // 111), it wraps them through the object factory, which throws QOBException
    // kNoManagerForType for an object whose type has no manager.
    IQOBObjectSequence getReferencesToMe();
    // 89, the default upgrade: nothing to bring up to date; success.
    ZOVResult_22_9 objectUpgrade(const std::string& versionIndex, uint32_t localVersion,
                                 const PersistentObjectPtr& storedObject,
                                 IQOBObjectSequence& objects);
    // 90: the object of the model's persistent object with that GUID; empty when none.
    ObjectPtr openObjectByGUID(const ZOVUUID& guid);
    void setTimestamp(int64_t time);  // 91-93: kept with this object (transient)
    int64_t getTimestamp();
    void copyTimestamp(const ZOVIService& from);
    bool isWorkingSetObject();  // 94
    void cleanupAfterImmutableCopyCreation();
    void setNoReferenceRestore(const icu::UnicodeString& key);  // 96-99: a transient set
    void clearNoReferenceRestore(const icu::UnicodeString& key);
    bool shouldRestoreReference(const icu::UnicodeString& key);
    void clearNoRestoreReferences();
    IQOBObjectSequence getAllReferencesToMe();                // 100: as 87
    ZOVResult_22_9 reParent(const ZOVIService& newParent);    // 101: kNotSupported
    // 110, 111: the members of this object's generic container (core), as objects.
    IQOBObjectSequence getContainedObjects();
    IQOBObjectSequence getContainedObjectsByType(const icu::UnicodeString& typeName);

    // ---- helpers of the property classes ----------------------------------------------
    // The object identifier of the persistent object in its model.
    uint64_t getOID();
    // The root object of the model (wrapped by the object factory); empty without model.
    ObjectPtr getRoot();
    // The object of a persistent object (or of a service that is one), through the object
    // factory of the manager. An empty service gives an empty pointer.
    ObjectPtr wrapAnyObject(const ZOVIService& object);
    // A new object of any type, through the object factory's createObjectByTypeName.
    ObjectPtr createAnyObject(const icu::UnicodeString& typeName, const icu::UnicodeString& name,
                              const ZOVIService& parent);
    // The persistent object (may be empty when the object was built without one).
    const DynamicPersistentObjectPtr& getPersistentObject() const { return object_; }
    // The descriptor of `key` through the persistent object; the result as it comes.
    ZOVResult_22_9 getAttributeDescriptor(const icu::UnicodeString& key,
                                          AttributeDescriptorPtr& descriptor);
    ConstructOption getConstructOption() const { return option_; }
    Framework::ZOVIServiceAccess* getServiceAccess() const { return access_; }

    // Attribute-set mask (bit numbers 0..255).
    void setAttributeSetFlag(uint8_t bit);
    bool checkAttributeSetFlag(uint8_t bit);
    void clearAttributeSetFlag(uint8_t bit);

    // ---- attribute accessors by key ---------------------------------------------------
    // A getter returns the stored value, or the type's default when the attribute was never
    // set. Arrays are copies. Each throws QOBException for an unknown key or another stored
    // type.
    void setUStringAttribute(const icu::UnicodeString& key, const icu::UnicodeString& value);
    icu::UnicodeString getUStringAttribute(const icu::UnicodeString& key);
    void setBoolAttribute(const icu::UnicodeString& key, bool value);
    bool getBoolAttribute(const icu::UnicodeString& key);
    void setInt32Attribute(const icu::UnicodeString& key, int32_t value);
    int32_t getInt32Attribute(const icu::UnicodeString& key);
    void setReal64Attribute(const icu::UnicodeString& key, double value);
    double getReal64Attribute(const icu::UnicodeString& key);
    void setFloatValueAttribute(const icu::UnicodeString& key, const FloatValue& value);
    FloatValue getFloatValueAttribute(const icu::UnicodeString& key);
    // Fixed arrays are the FloatValue pairs: `count` must be 2 (QOBException kBadArgument
    // otherwise). A null `values` stores two zero values (unit 0, value 0.0).
    void setFloatValueFixedArrayAttribute(const icu::UnicodeString& key, const FloatValue* values,
                                          uint32_t count);
    // Writes `count` (2) values to `values` (not null).
    void getFloatValueFixedArrayAttribute(const icu::UnicodeString& key, FloatValue* values,
                                          uint32_t count);
    FloatValuePair getFloatValueFixedArrayAttribute(const icu::UnicodeString& key);
    void setFloatValueDynamicArrayAttribute(const icu::UnicodeString& key,
                                            const FloatValDynamicArray& values);
    FloatValDynamicArray getFloatValueDynamicArrayAttribute(const icu::UnicodeString& key);
    void addFloatValueDynamicArrayAttribute(const icu::UnicodeString& key, const FloatValue& value);
    // Inserts before `index` (index == size appends); kIndexOutOfRange beyond.
    void insertFloatValueDynamicArrayAttribute(const icu::UnicodeString& key, uint32_t index,
                                               const FloatValue& value);
    void removeFloatValueDynamicArrayAttribute(const icu::UnicodeString& key, uint32_t index);
    void setUInt32DynamicArrayAttribute(const icu::UnicodeString& key, const UInt32DynamicArray& values);
    UInt32DynamicArray getUInt32DynamicArrayAttribute(const icu::UnicodeString& key);
    void addUInt32DynamicArrayAttribute(const icu::UnicodeString& key, uint32_t value);
    void insertUInt32DynamicArrayAttribute(const icu::UnicodeString& key, uint32_t index, uint32_t value);
    void removeUInt32DynamicArrayAttribute(const icu::UnicodeString& key, uint32_t index);
    // Object references. `flag` true registers this object for notification under
    // `referenceId` (the model then calls updateReference with it when the referenced
    // object is orphaned or restored); false keeps the attribute's registration as it was.
    // setQOBInfAttribute stores the object's persistent object (an object that has none
    // throws kNotAPersistentObject); an empty pointer stores an empty reference.
    void setQOBInfAttribute(const icu::UnicodeString& key, const ObjectPtr& object, bool flag,
                            uint64_t referenceId);
    // The referenced object, wrapped by the object factory; empty for an empty reference.
    ObjectPtr getQOBInfAttribute(const icu::UnicodeString& key);
    void setPFWInfAttribute(const icu::UnicodeString& key, const PersistentObjectPtr& object,
                            bool flag, uint64_t referenceId);
    PersistentObjectPtr getPFWInfAttribute(const icu::UnicodeString& key);
    // Persistent-object arrays (entries may be empty). Entries are given as persistent
    // objects or as services that are (an object's getDynObject, for example).
    void setPOInfDynamicArrayAttribute(const icu::UnicodeString& key, const IPODynamicArray& array,
                                       bool flag, uint64_t referenceId);
    IPODynamicArray getPOInfDynamicArrayAttribute(const icu::UnicodeString& key);
    void addPOInfDynamicArrayAttribute(const icu::UnicodeString& key, const ZOVIService& entry,
                                       bool flag, uint64_t referenceId);
    void insertPOInfDynamicArrayAttribute(const icu::UnicodeString& key, uint32_t index,
                                          const ZOVIService& entry, bool flag, uint64_t referenceId);
    void removePOInfDynamicArrayAttribute(const icu::UnicodeString& key, uint32_t index, bool flag,
                                          uint64_t referenceId);
    // Removes every entry that is `reference`'s object and returns the indices (before the
    // removal, ascending) at which it stood; `emptied` tells whether the array is left
    // without entries. `flag` true also resets an emptied array to the never-set empty
    // handle; false keeps an array of length 0.
    ZOVSequence<uint32_t> removePFWDynamicArrayReference(const icu::UnicodeString& key,
                                                         const ZOVIService& reference, bool& emptied,
                                                         bool flag);

    // ---- the same by descriptor (V2) --------------------------------------------------
    // An empty descriptor throws kEmptyDescriptor, a descriptor of another persistent type
    // kForeignDescriptor.
    void setUStringAttributeV2(const AttributeDescriptorPtr& d, const icu::UnicodeString& value);
    icu::UnicodeString getUStringAttributeV2(const AttributeDescriptorPtr& d);
    void setBoolAttributeV2(const AttributeDescriptorPtr& d, bool value);
    bool getBoolAttributeV2(const AttributeDescriptorPtr& d);
    void setInt32AttributeV2(const AttributeDescriptorPtr& d, int32_t value);
    int32_t getInt32AttributeV2(const AttributeDescriptorPtr& d);
    void setReal64AttributeV2(const AttributeDescriptorPtr& d, double value);
    double getReal64AttributeV2(const AttributeDescriptorPtr& d);
    void setFloatValueAttributeV2(const AttributeDescriptorPtr& d, const FloatValue& value);
    FloatValue getFloatValueAttributeV2(const AttributeDescriptorPtr& d);
    void setFloatValueFixedArrayAttributeV2(const AttributeDescriptorPtr& d, const FloatValue* values,
                                            uint32_t count);
    void getFloatValueFixedArrayAttributeV2(const AttributeDescriptorPtr& d, FloatValue* values,
                                            uint32_t count);
    FloatValuePair getFloatValueFixedArrayAttributeV2(const AttributeDescriptorPtr& d);
    void setFloatValueDynamicArrayAttributeV2(const AttributeDescriptorPtr& d,
                                              const FloatValDynamicArray& values);
    FloatValDynamicArray getFloatValueDynamicArrayAttributeV2(const AttributeDescriptorPtr& d);
    void addFloatValueDynamicArrayAttributeV2(const AttributeDescriptorPtr& d, const FloatValue& value);
    void insertFloatValueDynamicArrayAttributeV2(const AttributeDescriptorPtr& d, uint32_t index,
                                                 const FloatValue& value);
    void removeFloatValueDynamicArrayAttributeV2(const AttributeDescriptorPtr& d, uint32_t index);
    void setUInt32DynamicArrayAttributeV2(const AttributeDescriptorPtr& d, const UInt32DynamicArray& values);
    UInt32DynamicArray getUInt32DynamicArrayAttributeV2(const AttributeDescriptorPtr& d);
    void addUInt32DynamicArrayAttributeV2(const AttributeDescriptorPtr& d, uint32_t value);
    void insertUInt32DynamicArrayAttributeV2(const AttributeDescriptorPtr& d, uint32_t index,
                                             uint32_t value);
    void removeUInt32DynamicArrayAttributeV2(const AttributeDescriptorPtr& d, uint32_t index);
    void setQOBInfAttributeV2(const AttributeDescriptorPtr& d, const ObjectPtr& object, bool flag,
                              uint64_t referenceId);
    ObjectPtr getQOBInfAttributeV2(const AttributeDescriptorPtr& d);
    void setPFWInfAttributeV2(const AttributeDescriptorPtr& d, const PersistentObjectPtr& object,
                              bool flag, uint64_t referenceId);
    PersistentObjectPtr getPFWInfAttributeV2(const AttributeDescriptorPtr& d);
    void setPOInfDynamicArrayAttributeV2(const AttributeDescriptorPtr& d, const IPODynamicArray& array,
                                         bool flag, uint64_t referenceId);
    IPODynamicArray getPOInfDynamicArrayAttributeV2(const AttributeDescriptorPtr& d);
    void addPOInfDynamicArrayAttributeV2(const AttributeDescriptorPtr& d, const ZOVIService& entry,
                                         bool flag, uint64_t referenceId);
    void insertPOInfDynamicArrayAttributeV2(const AttributeDescriptorPtr& d, uint32_t index,
                                            const ZOVIService& entry, bool flag, uint64_t referenceId);
    void removePOInfDynamicArrayAttributeV2(const AttributeDescriptorPtr& d, uint32_t index,
                                            bool flag, uint64_t referenceId);
    ZOVSequence<uint32_t> removePFWDynamicArrayReferenceV2(const AttributeDescriptorPtr& d,
                                                           const ZOVIService& reference,
                                                           bool& emptied, bool flag);

protected:
    // The object factory of the manager; throws ZOVUserException_22 when there is none.
    ObjectFactoryPtr requireObjectFactory(const char* operation);
    // The persistent object; throws QOBException when the object was built without one.
    PersistenceFW::CAEData::IDynamicPersistentObjectInterface& requirePersistentObject(
        const char* operation);

private:
    struct Selector;
    template <class T>
    void setValue(const Selector& which, const T& value, PersistenceFW::CAEData::ReferenceOptions reference = {});
    template <class T>
    T getValue(const Selector& which, PersistenceFW::CAEData::AttributeType type);
    PersistenceFW::CAEData::ArrayEditOutcome editArray(const Selector& which,
                                                       PersistenceFW::CAEData::AttributeType type,
                                                       const PersistenceFW::CAEData::ArrayEdit& edit);
    void setFixedArray(const Selector& which, const FloatValue* values, uint32_t count);
    void getFixedArray(const Selector& which, FloatValue* values, uint32_t count);
    PersistentObjectPtr persistentEntry(const ZOVIService& entry, const char* operation);
    ZOVSequence<uint32_t> removeReference(const Selector& which, const ZOVIService& reference,
                                          bool& emptied, bool flag);
    IQOBObjectSequence wrapAll(const PersistenceFW::CAEData::DynamicPersistentObjectSequence& objects);

    Framework::ZOVIServiceAccess* access_;
    ObjectManagerPtr manager_;
    DynamicPersistentObjectPtr object_;
    ConstructOption option_;
    bool coreFlag_;
    int64_t debug_ = 0;
    int64_t timestamp_ = 0;
    std::map<icu::UnicodeString, icu::UnicodeString> tags_;
    std::map<icu::UnicodeString, icu::UnicodeString> extensionData_;
    std::vector<icu::UnicodeString> changes_;
    std::set<icu::UnicodeString> noRestoreKeys_;
};

}  // namespace ZOV::QOB

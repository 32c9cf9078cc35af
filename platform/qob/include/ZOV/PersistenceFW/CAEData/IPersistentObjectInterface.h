// A persistent object of the model: its identity, name, type, place in the model and the
// property ID kept by core objects.
//
// Every persistent object is either a dynamic persistent object (the attribute holder,
// IDynamicPersistentObjectInterface) or the core object of one. A core object and its
// dynamic persistent object are one object of the model: they share name, type, parent,
// identifiers, and isSameObject says they are the same. Property IDs live on core objects
// (a dynamic persistent object without a core keeps its own).
//
// Ownership: handles returned carry one reference, which the caller's smart pointer
// releases. Operations with a result fail (code, one text parameter) instead of throwing.
#pragma once

#include <unicode/unistr.h>

#include <cstdint>

#include "ZOV/QOB/ObjectModelTypes.h"
#include "ZOV/ZOVIService.h"
#include "ZOV/ZOVResult.h"
#include "ZOV/ZOVUUID.h"

namespace ZOV::PersistenceFW::CAEData {

class ZOV_SHARED IPersistentObjectInterface : public ZOV::ZOVIServiceInterface {
    ZOV_INTERFACE("9b9b8e91-3d12-351c-b6a6-b17ca7bdf89e",
                  "ZOV.PersistenceFW.CAEData.IPersistentObject", ZOV::ZOVIServiceInterface)
public:
    virtual ZOV::ZOVResult_22_9 getName(icu::UnicodeString& name) = 0;        // 5
    virtual ZOV::ZOVResult_22_9 setName(const icu::UnicodeString& name) = 0;  // 6
    // The persistent type name, e.g. "Property::BarBehavior".
    virtual icu::UnicodeString getTypeName() = 0;  // 7
    // The object identifier within its model (from 1, the root).
    virtual ZOV::ZOVResult_22_9 getOID(uint64_t& oid) = 0;  // 8
    // A process-wide identity; equal for an object and its core.
    virtual uint64_t getInternalID() = 0;  // 9
    virtual ZOV::ZOVUUID getGUID() = 0;    // 10
    // The parent's dynamic persistent object; empty for the root.
    virtual DynamicPersistentObjectPtr getParentObject() = 0;  // 11
    // The root ("Simulation.Model") of the object's model; empty once the model has gone.
    virtual DynamicPersistentObjectPtr getRootObject() = 0;  // 12
    // same: whether `other` is this object (its dynamic persistent object or its core).
    virtual ZOV::ZOVResult_22_9 isSameObject(const PersistentObjectPtr& other, bool& same) = 0;  // 13
    // The property ID, 0 until set. `id` is written only on success.
    virtual ZOV::ZOVResult_22_9 getPropertyID(uint32_t& id) = 0;  // 14
    virtual ZOV::ZOVResult_22_9 setPropertyID(uint32_t id) = 0;   // 15
    virtual bool isWorkingSetObject() = 0;                        // 16
    // The dynamic persistent object: itself, or the one a core object belongs to (empty
    // when that has gone).
    virtual DynamicPersistentObjectPtr getDynamicObject() = 0;  // 17
    // True while the object is orphaned (taken out of the model, restorable).
    virtual bool isOrphaned() = 0;  // 18
    // The persistence layer's own step of local version 340 for this object (an upgrade
    // calls it on the stored object). The object model records the call and changes
    // nothing; its fault seam is "upgradeLocalVersion340".
    virtual ZOV::ZOVResult_22_9 upgradeLocalVersion340() = 0;  // 19
    // The persistence layer's own step of local version 390 for this object: `holder`, a
    // persistent object of a model, refers to this object under `referenceIds` (an
    // upgrade hands a shape its span and the span's reference identifiers). The object
    // model checks the holder (kBadArgument for an empty one or one of no model), records
    // the call with this object's name, the holder's name and service name, and the
    // identifiers, e.g. {"upgradeLocalVersion390", "\"S\" from \"Span\"
    // (ZOV.PersistenceFW.SectionProperty) 1 2"}, and changes nothing; its fault seam is
    // "upgradeLocalVersion390".
    virtual ZOV::ZOVResult_22_9 upgradeLocalVersion390(const PersistentObjectPtr& holder,
                                                       const ZOV::ZOVSequence<uint64_t>& referenceIds) = 0;  // 20

protected:
    ~IPersistentObjectInterface() = default;
};

}  // namespace ZOV::PersistenceFW::CAEData

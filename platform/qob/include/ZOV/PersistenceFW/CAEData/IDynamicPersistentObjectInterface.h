// A dynamic persistent object: a persistent object whose data are attributes named by key
// texts, each with the stored type its type schema gives, plus an attribute-set mask.
//
// Attributes are named either by key or by descriptor (getAttributeDescriptor). An unknown
// key, a descriptor of another type, or a value of another stored type fails with
// ResultCode::kUnknownAttribute, kForeignDescriptor or kWrongAttributeType and changes
// nothing. A never-set attribute reads as its type's default (AttributeType). Arrays are
// copied in and out: a caller's array never shares storage with the stored one.
//
// The attribute-set mask has 256 bits (bit numbers 0..255); bits 64*k .. 64*k+63 also
// read and write as the unsigned 64-bit attribute "AttributeSetFlags<k+1>" through
// getAttributeAny/setAttributeAny ("AttributeSetFlags1" holds bits 0..63).
#pragma once

#include <unicode/unistr.h>

#include <cstdint>
#include <string>

#include "ZOV/PersistenceFW/CAEData/AttributeTypes.h"
#include "ZOV/PersistenceFW/CAEData/IPersistentObjectInterface.h"
#include "ZOV/ZOVAny.h"

namespace ZOV::PersistenceFW::CAEData {

class ZOV_SHARED IDynamicPersistentObjectInterface : public IPersistentObjectInterface {
    ZOV_INTERFACE("f9d22aef-e426-393a-a04f-ca312cf027fc",
                  "ZOV.PersistenceFW.CAEData.IDynamicPersistentObject",
                  IPersistentObjectInterface)
public:
    // The core object (empty for an object created without one).
    virtual PersistentObjectPtr getCoreObject() = 0;  // 21
    // The descriptor of `key` in this object's type schema; `descriptor` is left
    // unchanged when the look-up fails.
    virtual ZOV::ZOVResult_22_9 getAttributeDescriptor(const icu::UnicodeString& key,
                                                       AttributeDescriptorPtr& descriptor) = 0;  // 22

    // Typed access by key. `value`'s alternative must be the attribute's stored type;
    // getAttributeByKey checks the stored type against `expected`.
    virtual ZOV::ZOVResult_22_9 setAttributeByKey(const icu::UnicodeString& key,
                                                  const AttributeValue& value,
                                                  const ReferenceOptions& reference) = 0;  // 23
    virtual ZOV::ZOVResult_22_9 getAttributeByKey(const icu::UnicodeString& key,
                                                  AttributeType expected,
                                                  AttributeValue& value) = 0;  // 24
    virtual ZOV::ZOVResult_22_9 editArrayByKey(const icu::UnicodeString& key,
                                               AttributeType expected, const ArrayEdit& edit,
                                               ArrayEditOutcome& outcome) = 0;  // 25
    // The same by descriptor.
    virtual ZOV::ZOVResult_22_9 setAttributeByDescriptor(const AttributeDescriptorPtr& descriptor,
                                                         const AttributeValue& value,
                                                         const ReferenceOptions& reference) = 0;  // 26
    virtual ZOV::ZOVResult_22_9 getAttributeByDescriptor(const AttributeDescriptorPtr& descriptor,
                                                         AttributeType expected,
                                                         AttributeValue& value) = 0;  // 27
    virtual ZOV::ZOVResult_22_9 editArrayByDescriptor(const AttributeDescriptorPtr& descriptor,
                                                      AttributeType expected,
                                                      const ArrayEdit& edit,
                                                      ArrayEditOutcome& outcome) = 0;  // 28

    // Untyped access (bool, int32_t, double, icu::UnicodeString, FloatValue, FloatValuePair,
    // FloatValDynamicArray, ArrayPtr1<uint32_t>, ZOVIService for a reference, uint64_t for
    // "AttributeSetFlags<n>"). Object arrays cannot be read or written this way.
    virtual ZOV::ZOVResult_22_9 setAttributeAny(const icu::UnicodeString& key,
                                                const ZOV::ZOVAny_22_9& value) = 0;  // 29
    virtual ZOV::ZOVResult_22_9 getAttributeAny(const icu::UnicodeString& key,
                                                ZOV::ZOVAny_22_9& value) = 0;  // 30

    // The attribute-set mask.
    virtual void setAttributeSetFlag(uint8_t bit) = 0;    // 31
    virtual void clearAttributeSetFlag(uint8_t bit) = 0;  // 32
    virtual bool checkAttributeSetFlag(uint8_t bit) = 0;  // 33

    // The object model's own reference update: every attribute registered for
    // notification with `referenceId` takes `target` back (restore: an object reference
    // is set to it, an object array gets it appended) or lets it go (an object reference
    // that is `target` is emptied, an object array loses its entries of `target`). The
    // set-flag mask is not touched. kNotFound when no attribute is registered with the id.
    virtual ZOV::ZOVResult_22_9 updateReferenceSlots(const PersistentObjectPtr& target,
                                                     uint64_t referenceId, bool restore) = 0;  // 34
    // One line per attribute, "key (StoredType) = value", in schema order.
    virtual std::string describeAttributes() = 0;  // 35

protected:
    ~IDynamicPersistentObjectInterface() = default;
};

}  // namespace ZOV::PersistenceFW::CAEData

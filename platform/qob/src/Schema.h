// Inside the object model: the registered types with their descriptors.
#pragma once

#include <unicode/unistr.h>

#include <map>
#include <string>
#include <vector>

#include "ZOV/PersistenceFW/CAEData/IAttributeDescriptorInterface.h"
#include "ZOV/PersistenceFW/CAEData/TypeSchema.h"
#include "ZOV/ServiceImpl.h"

namespace ZOV::PersistenceFW::CAEData::detail {

class TypeEntry;

// One attribute of one type. Lives as long as the process (the schema never forgets a
// type), so a descriptor handle stays valid whatever holds it.
class AttributeDescriptor final : public ZOV::ZOVServiceImpl<IAttributeDescriptorInterface> {
public:
    AttributeDescriptor(const TypeEntry* owner, icu::UnicodeString key, AttributeType type,
                        std::size_t index)
        : owner_(owner), key_(std::move(key)), type_(type), index_(index) {}

    icu::UnicodeString getKey() override { return key_; }
    AttributeType getStoredType() override { return type_; }
    icu::UnicodeString getOwnerTypeName() override;

    const TypeEntry* owner() const { return owner_; }
    const icu::UnicodeString& key() const { return key_; }
    AttributeType type() const { return type_; }
    std::size_t index() const { return index_; }

protected:
    std::string serviceName() const override { return "ZOV.PersistenceFW.AttributeDescriptor"; }

private:
    const TypeEntry* owner_;
    icu::UnicodeString key_;
    AttributeType type_;
    std::size_t index_;
};

class TypeEntry {
public:
    explicit TypeEntry(TypeDefinition definition);
    TypeEntry(const TypeEntry&) = delete;
    TypeEntry& operator=(const TypeEntry&) = delete;

    const TypeDefinition& definition() const { return definition_; }
    const icu::UnicodeString& name() const { return definition_.typeName; }
    icu::UnicodeString coreTypeName() const {
        return definition_.coreTypeName.isEmpty() ? definition_.typeName
                                                  : definition_.coreTypeName;
    }
    std::size_t attributeCount() const { return descriptors_.size(); }
    // The descriptor of `key`, or null.
    AttributeDescriptor* find(const icu::UnicodeString& key) const;
    AttributeDescriptor* at(std::size_t index) const { return descriptors_[index]; }
    // True when `descriptor` is one of this type's (compared by address).
    bool owns(const IAttributeDescriptorInterface* descriptor) const;

private:
    TypeDefinition definition_;
    std::vector<AttributeDescriptor*> descriptors_;  // each holds one reference, never released
    std::map<icu::UnicodeString, std::size_t> byKey_;
};

// The entry of a type name, or null when it is not defined.
const TypeEntry* findType(const icu::UnicodeString& typeName);

// "AttributeSetFlags<n>" with n in 1..4: the word index n-1; otherwise -1.
int maskWordOfKey(const icu::UnicodeString& key);

}  // namespace ZOV::PersistenceFW::CAEData::detail

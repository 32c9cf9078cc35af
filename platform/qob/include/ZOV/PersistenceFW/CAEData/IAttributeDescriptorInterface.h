// The descriptor of one attribute of a persistent type: key and stored type.
//
// Descriptors belong to the type schema, not to an object or a model: the descriptor that
// one object of a type gives serves every object of that type in every model, for the
// life of the process. The descriptor accessors refuse a descriptor of another type.
#pragma once

#include <unicode/unistr.h>

#include "ZOV/PersistenceFW/CAEData/AttributeTypes.h"
#include "ZOV/ZOVIService.h"

namespace ZOV::PersistenceFW::CAEData {

class ZOV_SHARED IAttributeDescriptorInterface : public ZOV::ZOVIServiceInterface {
    ZOV_INTERFACE("93e269db-4b84-3d9f-8b30-8bc08f00f380",
                  "ZOV.PersistenceFW.CAEData.IAttributeDescriptor", ZOV::ZOVIServiceInterface)
public:
    virtual icu::UnicodeString getKey() = 0;             // 5
    virtual AttributeType getStoredType() = 0;           // 6
    // The persistent type the attribute belongs to.
    virtual icu::UnicodeString getOwnerTypeName() = 0;  // 7

protected:
    ~IAttributeDescriptorInterface() = default;
};

}  // namespace ZOV::PersistenceFW::CAEData

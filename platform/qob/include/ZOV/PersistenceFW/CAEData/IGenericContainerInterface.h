// A generic container of the persistence framework: an ordered list of member objects. An
// object created with the container (or an object whose core is the container) as its
// parent becomes a member at the end of the list.
#pragma once

#include <unicode/unistr.h>

#include "ZOV/QOB/ObjectModelTypes.h"
#include "ZOV/ZOVAny.h"
#include "ZOV/ZOVIService.h"
#include "ZOV/ZOVResult.h"
#include "ZOV/ZOVSequence.h"

namespace ZOV::PersistenceFW::CAEData {

class ZOV_SHARED IGenericContainerInterface : public ZOV::ZOVIServiceInterface {
    ZOV_INTERFACE("a559a015-7c47-3f1f-b37f-451b29c12823",
                  "ZOV.PersistenceFW.CAEData.IGenericContainer", ZOV::ZOVIServiceInterface)
public:
    // The members that match a query, in the container's order, replacing the contents
    // of `members`. Query: `typeName` (empty: any type), `name` (empty: any name), and
    // attribute conditions: member attribute keys[i] must equal values[i] (same stored
    // type and value; the two sequences must be of equal length, else kBadArgument).
    // Two empty texts and two empty sequences ask for every member.
    virtual ZOV::ZOVResult_22_9 getMembers(const icu::UnicodeString& typeName,
                                           const icu::UnicodeString& name,
                                           const ZOV::ZOVSequence<icu::UnicodeString>& keys,
                                           const ZOV::ZOVSequence<ZOV::ZOVAny_22_9>& values,
                                           DynamicPersistentObjectSequence& members) = 0;  // 5
    // Appends `member` (kBadArgument for an empty handle; an object already a member is
    // not added twice).
    virtual ZOV::ZOVResult_22_9 addMember(const DynamicPersistentObjectPtr& member) = 0;  // 6
    // Takes `member` out of the list; the object itself stays in the model. kNotAMember
    // when it is not a member (or the handle is empty).
    virtual ZOV::ZOVResult_22_9 removeMember(const DynamicPersistentObjectPtr& member) = 0;  // 7
    virtual uint32_t getMemberCount() = 0;  // 8

protected:
    ~IGenericContainerInterface() = default;
};

}  // namespace ZOV::PersistenceFW::CAEData

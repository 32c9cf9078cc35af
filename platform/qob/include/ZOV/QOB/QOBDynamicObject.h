// QOBDynamicObject: the object-model base of objects whose data live in a dynamic
// persistent object (the beam shapes derive from it directly, the other property classes
// through QOBExtendedCoreObject). It serves the object operations of the object chain
// that concern the dynamic object: name, full names, the dynamic persistent object, the
// container, untyped attribute access and the attribute listing.
#pragma once

#include <unicode/unistr.h>

#include <cstdint>
#include <string>

#include "ZOV/QOB/QOBObject.h"

namespace ZOV::QOB {

class ZOV_SHARED QOBDynamicObject : public QOBObject {
public:
    // `dynamic`: what isDynamicObject answers; `core`: what QOBObject::isCoreObject answers.
    QOBDynamicObject(Framework::ZOVIServiceAccess* access, const ObjectManagerPtr& manager,
                     const DynamicPersistentObjectPtr& object, ConstructOption option,
                     bool dynamic, bool core);
    ~QOBDynamicObject() override;

    icu::UnicodeString getName();                // 39: "" when the name cannot be read
    icu::UnicodeString getNameWithGUID();        // 40: name, " {", GUID, "}"
    ZOVResult_22_9 setName(const icu::UnicodeString& name);  // 41
    // 47: the names from the root down to this object, joined by "/".
    icu::UnicodeString getFullName();
    icu::UnicodeString getFullInstanceTreeName();  // 48: as 47
    bool isDynamicObject();                         // 50
    // 52 on the shape ties: the core object of the dynamic persistent object, or the
    // dynamic persistent object itself when it has none.
    PersistenceFW::CAEData::PersistentObjectPtr getCoreObject();
    ZOVIService getDynObject();  // 53: the dynamic persistent object
    void removeBacklinksToMe();  // 82: does nothing
    // 88: names the object `baseName` followed by the lowest count from 1 that no other
    // object of the same type under the same parent bears.
    ZOVResult_22_9 setNameWithCount(const icu::UnicodeString& baseName);
    // 102: not offered (throws QOBException kNotSupported).
    ObjectPtr cloneInSameModel(const icu::UnicodeString& name);
    // 118: the generic container this object is a member of (its core object), or empty.
    ZOVIService getContainer();
    // 119, 120: untyped access by key, as IDynamicPersistentObjectInterface::
    // setAttributeAny/getAttributeAny (including "AttributeSetFlags1" as uint64_t).
    ZOVResult_22_9 setAttribute(const icu::UnicodeString& key, const ZOVAny_22_9& value);
    ZOVResult_22_9 getAttribute(const icu::UnicodeString& key, ZOVAny_22_9& value);
    // 121, 122: the same for the array attributes only (kWrongAttributeType otherwise).
    ZOVResult_22_9 setVariableArrayAttribute(const icu::UnicodeString& key, const ZOVAny_22_9& values);
    ZOVResult_22_9 getVariableArrayAttribute(const icu::UnicodeString& key, ZOVAny_22_9& values);
    // 123-128: external blobs are not offered (kNotSupported).
    ZOVResult_22_9 setExternalBlobAttributeNamed(const icu::UnicodeString& key,
                                                 const icu::UnicodeString& blobName,
                                                 const icu::UnicodeString& path, bool copy,
                                                 uint64_t options);
    ZOVResult_22_9 setExternalBlobSequenceAttributeNamed(const icu::UnicodeString& key,
                                                         const ZOVSequence<icu::UnicodeString>& blobNames);
    ZOVResult_22_9 addExternalBlobSequenceAttributeNamed(const icu::UnicodeString& key,
                                                         const icu::UnicodeString& blobName);
    ZOVResult_22_9 setExternalBlobAttribute(const icu::UnicodeString& key,
                                            const icu::UnicodeString& path, bool copy,
                                            uint64_t options);
    ZOVResult_22_9 setExternalBlobSequenceAttribute(const icu::UnicodeString& key,
                                                    const ZOVSequence<icu::UnicodeString>& paths);
    ZOVResult_22_9 addExternalBlobSequenceAttribute(const icu::UnicodeString& key,
                                                    const icu::UnicodeString& path);
    // 129, 130: one line per attribute, "key (StoredType) = value", then the mask.
    std::string printAttributes();
    std::string printAttributes2(int32_t options);

private:
    bool dynamic_;
};

}  // namespace ZOV::QOB

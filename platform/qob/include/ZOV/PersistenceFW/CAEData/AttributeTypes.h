// The stored types of persistent attributes and the value that carries one across the
// persistent-object interfaces.
#pragma once

#include <unicode/unistr.h>

#include <cstdint>
#include <variant>

#include "ZOV/DynamicArray.h"
#include "ZOV/QOB/ObjectModelTypes.h"
#include "ZOV/Units.h"

namespace ZOV::PersistenceFW::CAEData {

// Stored type of an attribute. The numbering follows the alternatives of AttributeValue.
enum class AttributeType : int32_t {
    UString = 0,          // icu::UnicodeString; default ""
    Bool = 1,             // bool; default false
    Int32 = 2,            // int32_t; default 0
    Real64 = 3,           // double; default 0.0
    FloatValue = 4,       // Util::Units::FloatValue; default unit 0, value 0.0
    FloatValuePair = 5,   // Util::Units::FloatValuePair; default two zero values
    FloatValueArray = 6,  // Util::Units::FloatValDynamicArray; default an empty handle
    UInt32Array = 7,      // DynamicArray::ArrayPtr1<uint32_t>; default an empty handle
    ObjectReference = 8,  // PersistentObjectPtr; default an empty reference
    ObjectArray = 9,      // IPODynamicArray; default an empty handle
    Int64Array = 10,      // DynamicArray::ArrayPtr1<int64_t>; default an empty handle
    Real64Array = 11,     // DynamicArray::ArrayPtr1<double>; default an empty handle
};

// "UString", "Bool", ... "Real64Array".
ZOV_SHARED const char* attributeTypeName(AttributeType type);

// One attribute value; the alternative's index is its AttributeType.
using AttributeValue =
    std::variant<icu::UnicodeString, bool, int32_t, double, Util::Units::FloatValue,
                 Util::Units::FloatValuePair, Util::Units::FloatValDynamicArray,
                 ZOV::DynamicArray::ArrayPtr1<uint32_t>, PersistentObjectPtr, IPODynamicArray,
                 ZOV::DynamicArray::ArrayPtr1<int64_t>, ZOV::DynamicArray::ArrayPtr1<double>>;

inline AttributeType typeOf(const AttributeValue& value) {
    return static_cast<AttributeType>(value.index());
}

// How a reference (ObjectReference, ObjectArray) is recorded. With `notify` true the
// holder is registered for the attribute: when a referenced object is orphaned or restored,
// the model calls the holder's updateReference (through its object interface) with the
// referenced object, `referenceId` and the restore flag. With `notify` false the value is
// stored and the attribute's earlier registration (if any) is kept as it was.
struct ReferenceOptions {
    bool notify = false;
    uint64_t referenceId = 0;
};

// A change of one element of an array attribute (FloatValueArray, UInt32Array, ObjectArray;
// Int64Array and Real64Array are only set and read whole).
struct ArrayEdit {
    enum class Kind : int32_t {
        Append = 0,           // add `element` at the end
        Insert = 1,           // insert `element` before `index` (index == size appends)
        RemoveAt = 2,         // remove the element at `index`
        RemoveReference = 3,  // ObjectArray: remove every entry that is `element`'s object
    };
    Kind kind = Kind::Append;
    uint32_t index = 0;
    // The element of Append and Insert: a FloatValue for a FloatValueArray, a uint32_t for
    // a UInt32Array, a PersistentObjectPtr (empty for an empty entry) for an ObjectArray;
    // RemoveReference: the object to take out. RemoveAt ignores it.
    std::variant<std::monostate, Util::Units::FloatValue, uint32_t, PersistentObjectPtr> element;
    ReferenceOptions reference;
};

struct ArrayEditOutcome {
    ZOV::ZOVSequence<uint32_t> removedIndices;  // RemoveReference: where the object stood
    bool emptied = false;                       // the array has no entries afterwards
};

}  // namespace ZOV::PersistenceFW::CAEData

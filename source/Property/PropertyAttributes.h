// The attribute layer shared by the property classes: every attribute of a class is one
// entry of its generated list (ZOV/QOB/generated/<Class>Attributes.def), and this header
// turns an entry into the accessors of the attribute.
//
// A class lists its attributes in its body with two lines (see PropertyAttributes.inc):
//
//     #include "PropertyAttributes.inc"
//     #include "ZOV/QOB/generated/BarBehaviorAttributes.def"
//
// Each entry then gives the class
//   - a nested description `<Key>Attribute` (key text, stored type, value type, set-flag bit),
//   - the descriptor function `get<Key>Descriptor()` with its function-local holder (used
//     by the classes whose list says `descriptor`; by-key classes never call it),
//   - the accessor four set<Key>, get<Key>, checkset<Key>, clearset<Key>, unless the entry
//     names a special rule; a special rule `r` expands ORVANE_FOUR_r(Key), which the class
//     defines before the list (built from ORVANE_SET, ORVANE_GET, ORVANE_CHECKSET and
//     ORVANE_CLEARSET and the functions below). An undefined rule does not compile.
//
// The four, as every class has it unless its rule says otherwise:
//   set<Key>(v)     stores v and sets the attribute's bit (an equal value still sets it);
//   get<Key>()      the stored value, whatever the bit says;
//   checkset<Key>() the bit;
//   clearset<Key>() stores the stored type's cleared value (Cleared below) and clears the bit.
// Reference attributes (stored type Ref) store the object's IQOBObjectInterface (a checked
// cast: an object without it throws the cast exception) with notification true and the
// attribute's bit as reference identifier; an empty pointer stores an empty reference and
// still sets the bit. Their getter casts the stored object, with checking, to the
// attribute's interface.
//
// Access style: a class reads and writes either by key (every access builds the key text)
// or by attribute descriptor (the V2 accessors with the descriptor from the attribute's
// holder). The list gives the style (ORVANE_ATTRIBUTE_ACCESS), which becomes the class's
// `AttributeAccess`; a list without it (BeamShape's) is read by key.
//
// Failures: the object model's accessors throw QOBException for a failed result (unknown
// key, wrong stored type); a failed descriptor look-up is not reported (the holder stays
// empty, the V2 accessor then refuses the empty descriptor, the next access looks it up
// again).
#pragma once

#include <unicode/unistr.h>

#include <cstdint>
#include <type_traits>

#include "ZOV/PersistenceFW/CAEData/IAttributeDescriptorInterface.h"
#include "ZOV/PersistenceFW/CAEData/IPersistentObjectInterface.h"
#include "ZOV/QOB/IQOBObjectInterface.h"
#include "ZOV/QOB/QOBObject.h"
#include "ZOV/Units.h"
#include "ZOV/ZOVIService.h"

namespace ZOV::QOB::pattern {

using PersistenceFW::CAEData::AttributeDescriptorPtr;
using PersistenceFW::CAEData::PersistentObjectPtr;

// ---- access styles -----------------------------------------------------------------------

struct keyAccess {};
struct descriptorAccess {};

// The key text of an access: a read-only alias of the attribute's literal, built anew at
// each access.
inline icu::UnicodeString keyText(const char16_t* key) {
    return icu::UnicodeString(true, key, -1);
}

// The descriptor function's rule: a holder that is not empty is returned as it is; an empty
// one is filled by a look-up through `self`'s persistent object, whose result is discarded
// (a failed look-up leaves it empty for the next call to try again). No lock: two threads
// that find the holder empty may both look it up.
const AttributeDescriptorPtr& descriptorInto(QOBObject& self, AttributeDescriptorPtr& holder,
                                             const char16_t* key);

// What one access names: the key text, or the descriptor from the attribute's holder.
struct ByKey {
    icu::UnicodeString key;
};
struct ByDescriptor {
    const AttributeDescriptorPtr& descriptor;
};

template <class A, class Self>
auto selectorOf(Self& self) {
    if constexpr (std::is_same_v<typename Self::AttributeAccess, descriptorAccess>) {
        return ByDescriptor{A::descriptor(self)};
    } else {
        static_assert(std::is_same_v<typename Self::AttributeAccess, keyAccess>,
                      "a class's AttributeAccess is keyAccess or descriptorAccess");
        return ByKey{keyText(A::kKey)};
    }
}

// ---- stored types ------------------------------------------------------------------------
// Each stored type reads and writes its values through the object model's accessors of
// that type, by key or by descriptor, and names the value its clearset stores.

// The scalar types and the arrays: one getter, one setter each.
#define ORVANE_STORED_PLAIN(Stored, ValueType, Accessor, ClearedValue)                          \
    struct Stored {                                                                             \
        using Value = ValueType;                                                                \
        static Value get(QOBObject& o, const ByKey& s) {                                        \
            return o.get##Accessor##Attribute(s.key);                                           \
        }                                                                                       \
        static Value get(QOBObject& o, const ByDescriptor& s) {                                 \
            return o.get##Accessor##AttributeV2(s.descriptor);                                  \
        }                                                                                       \
        static void set(QOBObject& o, const ByKey& s, uint8_t /*bit*/, const Value& v) {        \
            o.set##Accessor##Attribute(s.key, v);                                               \
        }                                                                                       \
        static void set(QOBObject& o, const ByDescriptor& s, uint8_t /*bit*/, const Value& v) { \
            o.set##Accessor##AttributeV2(s.descriptor, v);                                      \
        }                                                                                       \
        template <class Sel>                                                                    \
        static void clear(QOBObject& o, const Sel& s, uint8_t bit) {                            \
            set(o, s, bit, ClearedValue);                                                       \
        }                                                                                       \
    };

ORVANE_STORED_PLAIN(UString, icu::UnicodeString, UString, icu::UnicodeString())
ORVANE_STORED_PLAIN(Bool, bool, Bool, false)
ORVANE_STORED_PLAIN(Int32, int32_t, Int32, 0)
ORVANE_STORED_PLAIN(Real64, double, Real64, 0.0)
ORVANE_STORED_PLAIN(FloatValue, Util::Units::FloatValue, FloatValue, Util::Units::FloatValue{})
ORVANE_STORED_PLAIN(FloatValueArray, Util::Units::FloatValDynamicArray, FloatValueDynamicArray,
                    Util::Units::FloatValDynamicArray())
ORVANE_STORED_PLAIN(UInt32Array, ZOV::DynamicArray::ArrayPtr1<uint32_t>, UInt32DynamicArray,
                    ZOV::DynamicArray::ArrayPtr1<uint32_t>())
#undef ORVANE_STORED_PLAIN

// A pair: a fixed array of count 2. Its clearset calls the pair setter with no values (a
// null pointer) and the count 2.
struct FloatValuePair {
    using Value = Util::Units::FloatValuePair;
    static Value get(QOBObject& o, const ByKey& s) {
        return o.getFloatValueFixedArrayAttribute(s.key);
    }
    static Value get(QOBObject& o, const ByDescriptor& s) {
        return o.getFloatValueFixedArrayAttributeV2(s.descriptor);
    }
    static void set(QOBObject& o, const ByKey& s, uint8_t /*bit*/, const Value& v) {
        o.setFloatValueFixedArrayAttribute(s.key, v.data(), 2);
    }
    static void set(QOBObject& o, const ByDescriptor& s, uint8_t /*bit*/, const Value& v) {
        o.setFloatValueFixedArrayAttributeV2(s.descriptor, v.data(), 2);
    }
    static void clear(QOBObject& o, const ByKey& s, uint8_t /*bit*/) {
        o.setFloatValueFixedArrayAttribute(s.key, nullptr, 2);
    }
    static void clear(QOBObject& o, const ByDescriptor& s, uint8_t /*bit*/) {
        o.setFloatValueFixedArrayAttributeV2(s.descriptor, nullptr, 2);
    }
};

// An object reference, at the interface a pointer to the attribute's interface I. Stored
// with notification true and the bit as reference identifier, so that the object model
// calls updateReference with that bit.
template <class I>
struct RefOf {
    using Value = ZOVSmartPointer<I>;
    static Value get(QOBObject& o, const ByKey& s) {
        return Value(o.getQOBInfAttribute(s.key), Cast::Checked);
    }
    static Value get(QOBObject& o, const ByDescriptor& s) {
        return Value(o.getQOBInfAttributeV2(s.descriptor), Cast::Checked);
    }
    static void set(QOBObject& o, const ByKey& s, uint8_t bit, const Value& v) {
        o.setQOBInfAttribute(s.key, ObjectPtr(v, Cast::Checked), true, bit);
    }
    static void set(QOBObject& o, const ByDescriptor& s, uint8_t bit, const Value& v) {
        o.setQOBInfAttributeV2(s.descriptor, ObjectPtr(v, Cast::Checked), true, bit);
    }
    template <class Sel>
    static void clear(QOBObject& o, const Sel& s, uint8_t bit) {
        set(o, s, bit, Value());
    }
};

// An array of persistent objects (entries may be empty), stored with notification true and
// the bit as reference identifier; cleared to an empty array handle.
struct PODynamicArray {
    using Value = PersistenceFW::CAEData::IPODynamicArray;
    static Value get(QOBObject& o, const ByKey& s) {
        return o.getPOInfDynamicArrayAttribute(s.key);
    }
    static Value get(QOBObject& o, const ByDescriptor& s) {
        return o.getPOInfDynamicArrayAttributeV2(s.descriptor);
    }
    static void set(QOBObject& o, const ByKey& s, uint8_t bit, const Value& v) {
        o.setPOInfDynamicArrayAttribute(s.key, v, true, bit);
    }
    static void set(QOBObject& o, const ByDescriptor& s, uint8_t bit, const Value& v) {
        o.setPOInfDynamicArrayAttributeV2(s.descriptor, v, true, bit);
    }
    template <class Sel>
    static void clear(QOBObject& o, const Sel& s, uint8_t bit) {
        set(o, s, bit, Value());
    }
};

// The stored type of a list entry: `Ref` names RefOf<the interface of the value type>.
template <class Listed, class ValueType>
struct StoredTypeOf {
    using type = Listed;
};
struct Ref {};
template <class I>
struct StoredTypeOf<Ref, ZOVSmartPointer<I>> {
    using type = RefOf<I>;
};

template <class T>
inline constexpr bool isReference = false;
template <class I>
inline constexpr bool isReference<RefOf<I>> = true;

// ---- the operations of a four, for hand-written rules ------------------------------------
// A is the nested <Key>Attribute of the class; Self the class (or a class derived from it).

// The stored value, without looking at the bit.
template <class A, class Self>
typename A::Value load(Self& self) {
    return A::Stored::get(self, selectorOf<A>(self));
}
// Stores `value` without touching the bit.
template <class A, class Self>
void write(Self& self, const typename A::Value& value) {
    A::Stored::set(self, selectorOf<A>(self), A::kBit, value);
}
// Stores the cleared value without touching the bit.
template <class A, class Self>
void writeCleared(Self& self) {
    A::Stored::clear(self, selectorOf<A>(self), A::kBit);
}
// set: the value is stored, then the bit set.
template <class A, class Self>
void store(Self& self, const typename A::Value& value) {
    write<A>(self, value);
    self.setAttributeSetFlag(A::kBit);
}
// clearset: the cleared value is stored, then the bit cleared.
template <class A, class Self>
void clear(Self& self) {
    writeCleared<A>(self);
    self.clearAttributeSetFlag(A::kBit);
}
template <class A, class Self>
bool isSet(Self& self) {
    return self.checkAttributeSetFlag(A::kBit);
}

// ---- reference update --------------------------------------------------------------------

namespace detail {
// The persistent object's name (a failed result is thrown), and the user error made of
// `noReferenceText` and that name.
[[noreturn]] void throwNoSuchReference(const char16_t* noReferenceText,
                                       const PersistentObjectPtr& referenced);

template <class A, class Self>
void storeRestoredReference(Self& self, const PersistentObjectPtr& referenced, bool restore) {
    const auto selector = selectorOf<A>(self);
    const PersistentObjectPtr value = restore ? referenced : PersistentObjectPtr();
    if constexpr (std::is_same_v<std::decay_t<decltype(selector)>, ByDescriptor>) {
        self.setPFWInfAttributeV2(selector.descriptor, value, false, A::kBit);
    } else {
        self.setPFWInfAttribute(selector.key, value, false, A::kBit);
    }
    if (restore) {
        self.setAttributeSetFlag(A::kBit);
    } else {
        self.clearAttributeSetFlag(A::kBit);
    }
}
}  // namespace detail

// The updateReference of a class whose reference attributes are Attrs (their bits are their
// reference identifiers): for the identifier of one of them, restore true stores
// `referenced` under it (setPFWInfAttribute, notification false, the same identifier) and
// sets its bit, restore false stores an empty reference the same way and clears the bit.
// Any other identifier: the referenced object's name is read (a failed result is thrown as
// QOBException) and the user error of the two parts `noReferenceText` and the name is
// thrown; as the text ends with a space, the message shows two spaces before the name.
template <class... Attrs, class Self>
void updateReference(Self& self, const char16_t* noReferenceText,
                     const PersistentObjectPtr& referenced, uint64_t identifier, bool restore) {
    static_assert((isReference<typename Attrs::Stored> && ...),
                  "updateReference knows the class's reference attributes only");
    const bool known =
        ((identifier == Attrs::kBit
              ? (detail::storeRestoredReference<Attrs>(self, referenced, restore), true)
              : false) ||
         ...);
    if (!known) detail::throwNoSuchReference(noReferenceText, referenced);
}

// ---- property ID -------------------------------------------------------------------------
// Kept by the core object. getPropertyID: 0 without a core object; a failed result is
// thrown as QOBException. setPropertyID: nothing without a core object; a failed result is
// thrown.
uint32_t propertyIdOf(const PersistentObjectPtr& core);
void setPropertyIdOf(const PersistentObjectPtr& core, uint32_t id);

}  // namespace ZOV::QOB::pattern

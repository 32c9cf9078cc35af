// Inside the object model: what the objects of the types that the factory builds itself
// share (ModelObjectTypes.cpp, PartObjectTypes.cpp, MeshObjectTypes.cpp): the object behind
// an operations class, references and whole-array attributes, and the building of an object
// in its tie.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

#include "ZOV/PersistenceFW/CAEData/IDynamicPersistentObjectInterface.h"
#include "ZOV/QOB/QOBException.h"
#include "ZOV/QOB/QOBExtendedCoreObject.h"
#include "ZOV/QOB/SimpleTies.h"

namespace ZOV::QOB::detail {

// The object behind the tie of an operations class.
template <class Tie, class Ops>
QOBExtendedCoreObject& objectOf(Ops* ops) {
    return *static_cast<Tie*>(ops)->forwardTarget();
}

// A reference to an object, stored without notification; its bit set.
inline void storeReference(QOBObject& object, const char16_t* key, uint8_t bit, const ObjectPtr& value) {
    object.setQOBInfAttribute(key, value, false, 0);
    object.setAttributeSetFlag(bit);
}

// The referenced object as I (checked); empty for an empty reference.
template <class I>
ZOVSmartPointer<I> loadReference(QOBObject& object, const char16_t* key) {
    return ZOVSmartPointer<I>(object.getQOBInfAttribute(key), Cast::Checked);
}

// A whole-array attribute (ArrayPtr1 of int64_t or double), read and written through the
// persistent object: the object-model base has no accessors of these types. Failed
// results are thrown as QOBException.
template <class Array>
Array loadArray(QOBObject& object, const char16_t* key, PersistenceFW::CAEData::AttributeType type) {
    PersistenceFW::CAEData::AttributeValue value;
    QOBException::throwIfFailed(object.getPersistentObject()->getAttributeByKey(key, type, value));
    return std::get<Array>(value);
}
template <class Array>
void storeArray(QOBObject& object, const char16_t* key, const Array& array) {
    QOBException::throwIfFailed(object.getPersistentObject()->setAttributeByKey(
        key, PersistenceFW::CAEData::AttributeValue(array), PersistenceFW::CAEData::ReferenceOptions()));
}

// The object of the persistent object `object` over QOBExtendedCoreObject, in a tie named
// `serviceName` that answers Face, with the operations Ops (by default an extended-core
// object without operations of its own); the handle holds the one reference, and it throws
// what the object's construction throws.
template <class Face = IQOBExtendedCoreObjectInterface,
          template <class, class> class Ops = ObjectModel::NoOwnOperations>
ObjectPtr makeObject(std::string serviceName, const ObjectManagerPtr& manager,
                     const PersistenceFW::CAEData::DynamicPersistentObjectPtr& object, ConstructOption option) {
    return ObjectModel::SimpleObjectTie<QOBExtendedCoreObject, Face, Ops>::make(std::move(serviceName), manager,
                                                                               object, option, true);
}

}  // namespace ZOV::QOB::detail

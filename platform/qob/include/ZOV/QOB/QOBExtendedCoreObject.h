// QOBExtendedCoreObject: the object-model base of objects made of a dynamic persistent
// object and its core object (createExtendedCore). The core keeps the property ID; for a
// shape container it is a generic container, for a model's root the model.
#pragma once

#include "ZOV/QOB/QOBDynamicObject.h"

namespace ZOV::QOB {

class ZOV_SHARED QOBExtendedCoreObject : public QOBDynamicObject {
public:
    // `flag`: whether the object stands for its core (isCoreObject); the dynamic object's
    // flags are (true, flag).
    QOBExtendedCoreObject(Framework::ZOVIServiceAccess* access, const ObjectManagerPtr& manager,
                          const DynamicPersistentObjectPtr& object, ConstructOption option,
                          bool flag);
    ~QOBExtendedCoreObject() override;

    // 51: true when the persistent object has a core object and the flag was given.
    bool isCoreObject();
    // 52: the core object of the persistent object; empty when it has none.
    PersistenceFW::CAEData::PersistentObjectPtr getCoreObject();
};

}  // namespace ZOV::QOB

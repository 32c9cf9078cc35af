// The proxy cache of the object factory: the objects built for persistent objects, so
// that a later open or wrap of the same persistent object returns the same object.
//
// Entries are weak: the cache never keeps an object alive, and an entry whose object has
// gone (its last reference released) is never handed out; the next open or wrap then
// builds a new object. Entries are keyed by the object's persistent object.
#pragma once

#include <cstdint>

#include "ZOV/QOB/ObjectModelTypes.h"
#include "ZOV/ZOVIService.h"
#include "ZOV/ZOVResult.h"

namespace ZOV::QOB {

class ZOV_SHARED IQOBProxyCacheInterface : public ZOV::ZOVIServiceInterface {
    ZOV_INTERFACE("5503f8ea-2648-31aa-8b66-3ce0360dfb54", "ZOV.QOB.IQOBProxyCache",
                  ZOV::ZOVIServiceInterface)
public:
    // Registers `object` for its persistent object, replacing an earlier entry.
    // kBadArgument for an empty object, one without a persistent object or one that
    // offers no weak reference; nothing is registered then.
    virtual ZOV::ZOVResult_22_9 addToProxyCache(const ObjectPtr& object) = 0;  // 5
    // The live cached object of a persistent object (or of an object, by its persistent
    // object); empty when there is none.
    virtual ObjectPtr findInProxyCache(const ZOV::ZOVIService& persistentObject) = 0;  // 6
    // Forgets the entry of a persistent object (kNotFound when there is none).
    virtual ZOV::ZOVResult_22_9 removeFromProxyCache(const ZOV::ZOVIService& persistentObject) = 0;  // 7
    // Number of entries whose objects are alive.
    virtual uint32_t getProxyCacheSize() = 0;  // 8
    virtual void clearProxyCache() = 0;         // 9

protected:
    ~IQOBProxyCacheInterface() = default;
};

}  // namespace ZOV::QOB

// The model: the core object of a model's root ("Simulation.Model"), through which the
// model answers questions about all its objects.
#pragma once

#include <unicode/unistr.h>

#include <cstdint>

#include "ZOV/QOB/ObjectModelTypes.h"
#include "ZOV/ZOVIService.h"
#include "ZOV/ZOVResult.h"

namespace ZOV::PersistenceFW::CAEData {

class ZOV_SHARED IModelInterface : public ZOV::ZOVIServiceInterface {
    ZOV_INTERFACE("1290a5e2-28e6-331a-94fc-ce5ca460bb37", "ZOV.PersistenceFW.CAEData.IModel",
                  ZOV::ZOVIServiceInterface)
public:
    // The highest property ID that an object of the model holds (0 when none holds one).
    // `id` is written only on success.
    virtual ZOV::ZOVResult_22_9 getHighestPropertyID(uint32_t& id) = 0;  // 5
    // The objects the model relates to `object` (the objects that share its property
    // data), replacing the contents of `objects`. Code 15000 means the list may be
    // incomplete; `objects` is filled all the same.
    virtual ZOV::ZOVResult_22_9 getRelatedObjects(const PersistentObjectPtr& object,
                                                  PersistentObjectSequence& objects) = 0;  // 6
    virtual DynamicPersistentObjectPtr getRootObject() = 0;  // 7
    // The first object (in creation order) of type `typeName` named `name` whose parent is
    // `parent` (any parent when empty); kObjectNotFound when there is none.
    virtual ZOV::ZOVResult_22_9 findObject(const icu::UnicodeString& typeName,
                                           const icu::UnicodeString& name,
                                           const PersistentObjectPtr& parent,
                                           DynamicPersistentObjectPtr& found) = 0;  // 8
    // Every live object of type `typeName` (every object for an empty text), in creation
    // order; orphaned objects are left out.
    virtual DynamicPersistentObjectSequence getObjects(const icu::UnicodeString& typeName) = 0;  // 9
    // The live objects with a reference or object-array attribute that holds `target`, in
    // creation order.
    virtual DynamicPersistentObjectSequence getReferencingObjects(const PersistentObjectPtr& target) = 0;  // 10

protected:
    ~IModelInterface() = default;
};

}  // namespace ZOV::PersistenceFW::CAEData

// The three entry points of the component, exported with undecorated names (the version
// script exports nothing else). No exception leaves them.
#include <string>

#include "ComponentInfo.h"
#include "OrvaneFactory.h"
#include "ZOV/ComponentEntry.h"

// The kernel's entry-point signatures carry C++ types under C linkage (both sides are C++).
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif

// Builds the component's factory, which publishes itself to `publisher` (the kernel then
// holds it; the component keeps no pointer to it). Returns 0 when the factory was
// published, 1 when no factory could be built or there is no publisher to take it.
ZOV_COMPONENT_ENTRY int32_t ZOV_Comp_Init(ZOV::ZOVPublisherPointer& publisher) {
    try {
        if (publisher.isNull()) return 1;
        new ZOV::QOB::generated::OrvaneFactory(publisher);
        return 0;
    } catch (...) {
        return 1;
    }
}

// The component-information value of `key` ("" for a key not in the table).
ZOV_COMPONENT_ENTRY std::string ZOV_Comp_Info(std::string key) {
    try {
        return std::string(ZOV::QOB::generated::componentInfoValue(key));
    } catch (...) {
        return std::string();
    }
}

// The component publishes no service versions: `table` is left empty. A block held by this
// handle alone is destroyed; a shared block is left to its other holders.
ZOV_COMPONENT_ENTRY void ZOV_Get_ServiceVersionTable(ZOV::ZOVServiceVersionTable& table) {
    try {
        table.clear();
    } catch (...) {
    }
}

// What BuiltClasses.h is written in: for every class of the catalogue, the implementation
// class that this component contains, or NotBuilt while its class is not written yet.
#pragma once

#include <type_traits>

#include "ZOV/QOB/ZOVIOrvaneServiceAccess.h"

namespace ZOV::QOB::generated {

// Stands for an implementation class that this component does not contain.
struct NotBuilt {};

template <class Impl>
inline constexpr bool isBuilt = !std::is_same_v<Impl, NotBuilt>;

// A manager the service creates at start-up: its class name, its creator, whether its
// class is built.
struct StartupManager {
    const char* className;
    ZOVIService (ZOVIOrvaneServiceAccess::*creator)(const ObjectFactoryPtr& objectFactory);
    bool built;
};

}  // namespace ZOV::QOB::generated

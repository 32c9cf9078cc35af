/*
 * Only hands construction to the core object base, always passing true as its last argument; the
 * class adds no setup.
 */
#include "BarBehavior.h"

namespace ZOV::QOB {

BarBehavior::BarBehavior(Framework::ZOVIServiceAccess* serviceAccess,
                         const ObjectManagerPtr& manager,
                         const DynamicPersistentObjectPtr& persistentObject, ConstructOption option)
    : QOBExtendedCoreObject(serviceAccess, manager, persistentObject, option, true) {}

BarBehavior::~BarBehavior() = default;

}  // namespace ZOV::QOB

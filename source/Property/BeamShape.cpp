/*
 * Hands the shapes' constructor arguments on to QOBDynamicObject with the fixed flags true and
 * false; the destructor adds nothing.
 */
#include "BeamShape.h"

namespace ZOV::QOB {

BeamShape::BeamShape(Framework::ZOVIServiceAccess* serviceAccess, const ObjectManagerPtr& manager,
                     const DynamicPersistentObjectPtr& persistentObject, ConstructOption option)
    : QOBDynamicObject(serviceAccess, manager, persistentObject, option, true, false) {}

BeamShape::~BeamShape() = default;

}  // namespace ZOV::QOB

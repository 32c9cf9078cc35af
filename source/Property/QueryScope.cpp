/*
 * Resolves an object handed in by a client to the one mesh part a solver query reads.
 * setQueryScope chooses the way by the object's type name: Parts and their representations go
 * through onlyMeshPartOf, the other known types are the mesh part or reach it through a parent. A
 * way that ends with an empty scope meets a single check at the end, which throws the user error.
 */
#include "QueryScope.h"

#include "PropertyErrors.h"
#include "ZOV/QOB/IQOBMeshBodyInterface.h"
#include "ZOV/QOB/IQOBMeshRegionInterface.h"
#include "ZOV/QOB/IQOBObjectInterface.h"
#include "ZOV/QOB/IQOBPartInterface.h"
#include "ZOV/QOB/OrvaneTexts.h"

namespace ZOV::QOB::pattern {

namespace {

// The only mesh part of `part` (an object that must be a Part), or none.
MeshPartPtr onlyMeshPartOf(const ObjectPtr& part) {
    const ZOVSmartPointer<IQOBPartInterface> asPart(part, Cast::Checked);
    if (!asPart) return MeshPartPtr();
    const MeshPartSequence parts = asPart->getMeshParts();
    // With several mesh parts nothing tells which one is meant, so the answer is empty, as for a
    // Part with none.
    return parts.size() == 1 ? parts[0] : MeshPartPtr();
}

}  // namespace

void setQueryScope(const ObjectPtr& object, const char16_t* nullMessage, MeshPartPtr& scope) {
    if (!object) throwUserError(icu::UnicodeString(nullMessage));
    // Read before the reset, so that a throw here leaves the caller's scope as it was.
    const icu::UnicodeString typeName = object->getTypeName();
    scope.reset();
    if (typeName == Texts::kPartType) {
        scope = onlyMeshPartOf(object);
    } else if (typeName == Texts::kFEPartRepType) {
        scope = onlyMeshPartOf(object->getParent());
    } else if (typeName == Texts::kMeshPartType) {
        scope = MeshPartPtr(object, Cast::Checked);
    } else if (typeName == Texts::kMeshBodyType) {
        scope = MeshPartPtr(object->getParent(), Cast::Checked);
    } else if (typeName == Texts::kApplicationRegionType || typeName == Texts::kCommunicatorType) {
        const ZOVSmartPointer<IQOBMeshRegionInterface> region(object, Cast::Checked);
        if (const MeshBodyPtr body = region->getMeshBody()) {
            scope = MeshPartPtr(body->getParent(), Cast::Checked);
        }
    }
    if (!scope) {
        throwUserError(
            icu::UnicodeString(u"Cannot find a MeshPart interface from object of type ") +
            typeName);
    }
}

}  // namespace ZOV::QOB::pattern

/*
 * Lists and removes the beam shapes of a group by working directly on its core object, taken as a
 * generic container. Each public operation first gets that container through containerOf, then
 * goes through membersOf or removeMember, which turn a failed result into an exception. The class
 * keeps no member list of its own, so each call asks the container afresh.
 */
#include "BeamShapeContainer.h"

#include <unicode/unistr.h>

#include "PropertyErrors.h"
#include "ZOV/PersistenceFW/CAEData/IDynamicPersistentObjectInterface.h"
#include "ZOV/PersistenceFW/CAEData/IGenericContainerInterface.h"
#include "ZOV/QOB/IQOBDynamicObjectInterface.h"
#include "ZOV/QOB/IQOBObjectFactoryInterface.h"
#include "ZOV/QOB/IQOBObjectManagerInterface.h"
#include "ZOV/ZOVAny.h"

namespace ZOV::QOB {

ORVANE_CLASS_ERRORS(BeamShapeContainer)

namespace {

namespace PFW = PersistenceFW::CAEData;
using ContainerPtr = ZOVSmartPointer<PFW::IGenericContainerInterface>;

// The core object as the generic container (checked); none: the user error
// "BeamShapeContainer::<operation>(), the container has no generic container core object!".
ContainerPtr containerOf(QOBExtendedCoreObject& self, const char16_t* operation) {
    // An empty core object passes through the cast as an empty pointer and gets the user error
    // below; a core of another kind already throws here.
    ContainerPtr container(self.getCoreObject(), Cast::Checked);
    if (!container) {
        BeamShapeContainerErrors::throwUserError(
            icu::UnicodeString(u"BeamShapeContainer::")
                .append(operation)
                .append(u"(), the container has no generic container core object!"));
    }
    return container;
}

// Every member, asked with the query of two empty texts and two empty sequences.
PFW::DynamicPersistentObjectSequence membersOf(const ContainerPtr& container) {
    PFW::DynamicPersistentObjectSequence members;
    const ZOVResult_22_9 result = container->getMembers(icu::UnicodeString(), icu::UnicodeString(),
                                                        ZOVSequence<icu::UnicodeString>(),
                                                        ZOVSequence<ZOVAny_22_9>(), members);
    if (!result.isOk()) BeamShapeContainerErrors::throwResultError(result);
    return members;
}

void removeMember(const ContainerPtr& container, const PFW::DynamicPersistentObjectPtr& member) {
    const ZOVResult_22_9 result = container->removeMember(member);
    if (!result.isOk()) BeamShapeContainerErrors::throwResultError(result);
}

}  // namespace

BeamShapeContainer::BeamShapeContainer(Framework::ZOVIServiceAccess* serviceAccess,
                                       const ObjectManagerPtr& manager,
                                       const DynamicPersistentObjectPtr& persistentObject,
                                       ConstructOption option)
    : QOBExtendedCoreObject(serviceAccess, manager, persistentObject, option, true) {}

BeamShapeContainer::~BeamShapeContainer() = default;

ZOVSequence<BeamShapeContainer::BeamShapePtr> BeamShapeContainer::getBeamShapes() {
    const ContainerPtr container = containerOf(*this, u"getBeamShapes");
    const PFW::DynamicPersistentObjectSequence members = membersOf(container);
    ZOVSequence<BeamShapePtr> shapes;
    for (const PFW::DynamicPersistentObjectPtr& member : members) {
        // Looked up inside the loop, so an empty container gives an empty sequence even when there
        // is no manager or factory.
        const ObjectManagerPtr manager = getManager();
        const ObjectFactoryPtr factory = manager ? manager->getObjectFactory() : ObjectFactoryPtr();
        if (!factory) {
            BeamShapeContainerErrors::throwUserError(
                u"BeamShapeContainer::getBeamShapes(), the container's manager has no object "
                u"factory to wrap its members with!");
        }
        // The result is a local sequence: if the third of three members fails the cast, the two
        // already wrapped are dropped with it.
        shapes.append(BeamShapePtr(factory->wrapObject(ZOVIService(member)), Cast::Checked));
    }
    return shapes;
}

void BeamShapeContainer::removeBeamShape(const BeamShapePtr& shape) {
    // The container is resolved before the shape is checked, so a missing core object is the error
    // reported even when the shape is empty too.
    const ContainerPtr container = containerOf(*this, u"removeBeamShape");
    if (!shape) {
        BeamShapeContainerErrors::throwUserError(
            u"BeamShapeContainer::removeBeamShape(), no beam shape given!");
    }
    // The empty check above must come first, because this pointer is dereferenced on the next
    // line.
    const ZOVSmartPointer<IQOBDynamicObjectInterface> dynamicObject(shape, Cast::Checked);
    const PFW::DynamicPersistentObjectPtr member(dynamicObject->getDynObject(), Cast::Checked);
    removeMember(container, member);
}

void BeamShapeContainer::removeAllBeamShapes() {
    const ContainerPtr container = containerOf(*this, u"removeAllBeamShapes");
    // The members are listed once, before the first removal, and the loop walks that list rather
    // than asking the container again. With three members and a failure on the second, the first
    // is out and the third is never tried.
    for (const PFW::DynamicPersistentObjectPtr& member : membersOf(container)) {
        removeMember(container, member);
    }
}

}  // namespace ZOV::QOB

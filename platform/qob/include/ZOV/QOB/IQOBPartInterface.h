// The object interface of a Part of the object model ("Part::Part"): the parent of the
// mesh bodies of one part of the structure, of its mesh parts and of the associations that
// assign properties to it.
#pragma once

#include <unicode/unistr.h>

#include "ZOV/QOB/IQOBDynamicObjectInterface.h"
#include "ZOV/QOB/IQOBMeshPartInterface.h"

namespace ZOV::QOB {

class IQOBAssociationInterface;  // ZOV/QOB/IQOBAssociationInterface.h

class ZOV_SHARED IQOBPartInterface : public IQOBDynamicObjectInterface {
    ZOV_INTERFACE("5d960793-29aa-313a-959b-5bb7125adfc2", "ZOV.QOB.IQOBPart", IQOBDynamicObjectInterface)
public:
    // A new association ("Association::Association") named `name` in this Part (its
    // parent), assigning nothing yet (kind 0). Created through the object factory of the
    // Part's manager: throws QOBException as that creation does. Recorded in the call log
    // ("createAssociation", the Part's name and the new name in quotes).
    virtual ZOVSmartPointer<IQOBAssociationInterface> createAssociation(const icu::UnicodeString& name) = 0;  // 131
    // The Part's mesh parts: its live children of type "Part::MeshPart", in creation order.
    virtual MeshPartSequence getMeshParts() = 0;  // 132

protected:
    ~IQOBPartInterface() = default;
};

}  // namespace ZOV::QOB

// The object interface of an association of the object model ("Association::Association"),
// a child of its Part: it assigns one property object to a part of the model. Its kind
// (getAssociationType):
//   0  nothing assigned yet (a new association);
//   1  the property applies to the association's Part as a whole (setPartAssociation);
//   2  the property applies to listed geometries, whose section property it becomes
//      (setGeometryAssociation; IQOBGeometryInterface::getAssociations finds them);
//   3  the property applies to listed entities of one mesh body (setAssociation).
// The property and the mesh body are held as notifying references (reference identifiers
// 1 and 2): the property's getReferencesToMe lists the association, and when the property
// or the mesh body is orphaned the association lets it go (getProperty or getMeshBody then
// answer empty; the kind and the entities stay) and takes it back when it is restored.
// The geometries of kind 2 are held without notification.
#pragma once

#include <cstdint>

#include "ZOV/QOB/IQOBDynamicObjectInterface.h"
#include "ZOV/QOB/IQOBGeometryInterface.h"
#include "ZOV/QOB/IQOBMeshBodyInterface.h"
#include "ZOV/ZOVSequence.h"

namespace ZOV::QOB {

class ZOV_SHARED IQOBAssociationInterface : public IQOBDynamicObjectInterface {
    ZOV_INTERFACE("d5e2a0d1-b81c-3802-b961-51a0b2739061", "ZOV.QOB.IQOBAssociation", IQOBDynamicObjectInterface)
public:
    virtual int32_t getAssociationType() = 0;  // 131: the kind above
    // Kind 3: the mesh body of the entities; empty for the other kinds (and once the mesh
    // body is orphaned).
    virtual MeshBodyPtr getMeshBody() = 0;  // 132
    // Kind 3: the entity IDs as given, in their order; empty for the other kinds.
    virtual ZOVSequence<int64_t> getEntityIds() = 0;  // 133
    // Kind 3: the entity type given with the entities; 0 for the other kinds.
    virtual int32_t getEntityType() = 0;  // 134
    // The property assigned; empty before one is.
    virtual ObjectPtr getProperty() = 0;  // 135
    // Makes the association one of kind 3: `property` applies to the entities `entityIds`
    // of type `entityType` in `meshBody`; whatever it held before is replaced. `add` true
    // (adding the entities to those held) is not offered: QOBException kNotSupported. An
    // empty mesh body or property, or a property without a persistent object: kBadArgument.
    // Nothing changes when it throws. Recorded in the call log ("setAssociation", the
    // association's name in quotes and the number of entities); fault seam
    // "setAssociation".
    virtual void setAssociation(const MeshBodyPtr& meshBody, const ZOVSequence<int64_t>& entityIds,
                                int32_t entityType, const ObjectPtr& property, bool add) = 0;  // 136
    // Makes the association one of kind 1: `property` applies to its Part as a whole; mesh
    // body and entities are cleared. An empty property: kBadArgument.
    virtual void setPartAssociation(const ObjectPtr& property) = 0;  // 137
    // Makes the association one of kind 2: `property` applies to `geometries`, each of
    // which is given it as its section property (IGeometryInterface::setSectionProperty),
    // in the order given; the association's geometries become those given, and mesh body
    // and entities are cleared. Geometries the association held before and does not hold
    // now keep their section property. Only kind 2 is offered (another `kind`:
    // kNotSupported). An empty property, or one whose core is no section property, or an
    // entry that is no geometry of the model: kBadArgument. Nothing changes when it throws
    // before the first geometry is given the property; a geometry that refuses it throws
    // its result, and the geometries before it keep it. Recorded in the call log
    // ("setGeometryAssociation", the association's name in quotes and the number of
    // geometries, e.g. "\"Assoc\" 1 geometries"); fault seam "setGeometryAssociation" (a
    // fault armed for that detail fails the call of that association alone).
    virtual void setGeometryAssociation(const GeometryObjectSequence& geometries, int32_t kind,
                                        const ObjectPtr& property) = 0;  // 138

protected:
    ~IQOBAssociationInterface() = default;
};

}  // namespace ZOV::QOB

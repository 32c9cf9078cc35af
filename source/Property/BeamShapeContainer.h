// BeamShapeContainer: a group of beam shapes ("Property::BeamShapeContainer", reached
// through BeamShapeContainerTie as ZOV.QOB.IQOBBeamShapeContainer). Its core object is a
// generic container whose members are the shapes' persistent objects; a shape becomes a
// member by being created with the container as its parent. It has no attributes and no
// set flags; objectUpgrade and updateReference are the object model's.
//
// getBeamShapes: every member, in the container's order, wrapped by the object factory of
//   the container's manager and cast, with checking, to IQOBBeamShapeInterface (a member
//   that is no beam shape throws the cast exception 2010000001 for "ZOV.QOB.IQOBBeamShape",
//   and nothing is returned).
// removeBeamShape (shape): the shape's dynamic persistent object leaves the container (the
//   object stays in the model). A shape that is no dynamic object throws the cast
//   exception for "ZOV.QOB.IQOBDynamicObject"; a failed removal (not a member) throws
//   QOBException with the container's code and text; an empty pointer throws a user error.
// removeAllBeamShapes: every member leaves, in order; the first failed removal is thrown,
//   and the members before it stay removed.
// A container without a core object throws a user error from each of the three (a core
// that is no generic container the cast exception); a failed member listing is thrown as
// QOBException.
#pragma once

#include "ZOV/QOB/IQOBBeamShapeInterface.h"
#include "ZOV/QOB/QOBExtendedCoreObject.h"
#include "ZOV/ZOVSequence.h"

namespace ZOV::QOB {

class BeamShapeContainer final : public QOBExtendedCoreObject {
  public:
    using BeamShapePtr = ZOVSmartPointer<IQOBBeamShapeInterface>;

    BeamShapeContainer(Framework::ZOVIServiceAccess* serviceAccess, const ObjectManagerPtr& manager,
                       const DynamicPersistentObjectPtr& persistentObject, ConstructOption option);
    ~BeamShapeContainer() override;

    ZOVSequence<BeamShapePtr> getBeamShapes();
    void removeBeamShape(const BeamShapePtr& shape);
    void removeAllBeamShapes();
};

}  // namespace ZOV::QOB

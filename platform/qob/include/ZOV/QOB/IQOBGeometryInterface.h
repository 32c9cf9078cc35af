// The object interface of a geometry of the object model ("Geometry::Geometry"): an
// extended-core object whose core is a persistence-framework geometry
// (PersistenceFW::CAEData::IGeometryInterface, holding the geometry's section property).
// Besides the object chain it names the associations that hold the geometry.
#pragma once

#include <unicode/unistr.h>

#include <cstdint>

#include "ZOV/QOB/IQOBExtendedCoreObjectInterface.h"
#include "ZOV/ZOVSequence.h"

namespace ZOV::QOB {

class IQOBAssociationInterface;  // ZOV/QOB/IQOBAssociationInterface.h

class ZOV_SHARED IQOBGeometryInterface : public IQOBExtendedCoreObjectInterface {
    ZOV_INTERFACE("530606a1-d054-349c-8a81-5fd21ca704e2", "ZOV.QOB.IQOBGeometry", IQOBExtendedCoreObjectInterface)
public:
    // The live associations of the geometry's model, in creation order, of kind `kind`
    // (IQOBAssociationInterface::getAssociationType) whose geometries include this one
    // (only kind 2 holds geometries: other kinds give an empty list); a non-empty `name`
    // keeps only the associations of that name. Throws QOBException kModelClosed when the
    // geometry's model has gone. Recorded in the call log ("getAssociations", the
    // geometry's name in quotes and the kind); fault seam "getAssociations".
    virtual ZOVSequence<ZOVSmartPointer<IQOBAssociationInterface>> getAssociations(const icu::UnicodeString& name,
                                                                               int32_t kind) = 0;  // 131

protected:
    ~IQOBGeometryInterface() = default;
};

using GeometryObjectPtr = ZOVSmartPointer<IQOBGeometryInterface>;
using GeometryObjectSequence = ZOVSequence<GeometryObjectPtr>;

}  // namespace ZOV::QOB

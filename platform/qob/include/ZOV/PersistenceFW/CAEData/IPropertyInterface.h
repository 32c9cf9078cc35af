// A property of the persistence framework: the face of a section property's core object
// ("Property::BarSection", "Property::BeamSpan", "Property::ShellSection",
// "Property::CompositeZone") that names the geometries the property is assigned to.
#pragma once

#include "ZOV/QOB/ObjectModelTypes.h"
#include "ZOV/ZOVIService.h"
#include "ZOV/ZOVResult.h"

namespace ZOV::PersistenceFW::CAEData {

class ZOV_SHARED IPropertyInterface : public ZOV::ZOVIServiceInterface {
    ZOV_INTERFACE("67e0d457-f476-3943-a741-db2310c8ef15", "ZOV.PersistenceFW.CAEData.IProperty",
                  ZOV::ZOVIServiceInterface)
public:
    // The geometries whose section property (IGeometryInterface::getSectionProperty) is
    // this property, in creation order; orphaned geometries are left out. Replaces the
    // contents of `geometries` on success and leaves them as they were on failure
    // (kModelClosed when the property's object has gone, or an injected fault). Call log:
    // {"getGeometries", <property name>}.
    virtual ZOV::ZOVResult_22_9 getGeometries(GeometrySequence& geometries) = 0;  // 5

protected:
    ~IPropertyInterface() = default;
};

}  // namespace ZOV::PersistenceFW::CAEData

// A geometry of the persistence framework: the core object of a geometry object of the
// model ("Geometry::Geometry"), one of the geometries an application region lists. Each
// geometry holds one section property, empty for none.
//
// The section property is a reference kept by the geometry's own attribute
// "SectionProperty" (without notification: orphaning or restoring the property does not
// change it). It is written only through setSectionProperty, whatever writes it (a
// composite zone covering the geometry, an association that assigns a property).
#pragma once

#include "ZOV/PersistenceFW/CAEData/IPersistentObjectInterface.h"
#include "ZOV/PersistenceFW/CAEData/ISectionPropertyInterface.h"

namespace ZOV::PersistenceFW::CAEData {

class ZOV_SHARED IGeometryInterface : public IPersistentObjectInterface {
    ZOV_INTERFACE("9fa9384a-f619-3a19-a9dc-6b895a5d3d68", "ZOV.PersistenceFW.CAEData.IGeometry",
                  IPersistentObjectInterface)
public:
    // Makes `property` the geometry's section property (an empty pointer: none). Fails
    // (nothing changed) with kNotAPersistentObject for a property of no model, kModelClosed
    // when the geometry's object has gone, or an injected fault. Call log:
    // {"setSectionProperty", <geometry name>}.
    virtual ZOV::ZOVResult_22_9 setSectionProperty(const SectionPropertyPtr& property) = 0;  // 21
    // The section property; empty for none (or when the geometry's object has gone).
    virtual SectionPropertyPtr getSectionProperty() = 0;  // 22

protected:
    ~IGeometryInterface() = default;
};

}  // namespace ZOV::PersistenceFW::CAEData

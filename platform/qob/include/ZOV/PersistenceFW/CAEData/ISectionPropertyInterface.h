// A section property of the persistence framework: the core object of a section type of
// the model ("Property::BarSection", "Property::BeamSpan", "Property::ShellSection",
// "Property::CompositeZone"), the value a geometry holds as its section property
// (IGeometryInterface). It is a persistent object and adds no operation.
#pragma once

#include "ZOV/PersistenceFW/CAEData/IPersistentObjectInterface.h"

namespace ZOV::PersistenceFW::CAEData {

class ZOV_SHARED ISectionPropertyInterface : public IPersistentObjectInterface {
    ZOV_INTERFACE("6f1582f4-6cf4-3d69-ac1d-b2a67baf58ee",
                  "ZOV.PersistenceFW.CAEData.ISectionProperty", IPersistentObjectInterface)

protected:
    ~ISectionPropertyInterface() = default;
};

}  // namespace ZOV::PersistenceFW::CAEData

// The object interface of a layered panel of the object model ("Composite::LayeredPanel"):
// a composite panel whose zones, plies and regions are created under it. Its core object
// is a generic container ("Simulation.GenericContainer"), so objects whose parent types
// admit a generic container may be its children.
//
// "Surface" (bit 1; "Description" bit 0) is a reference to the geometry-body object the
// panel lies on, kept without notification. setSurface stores it (an empty pointer an
// empty reference) and sets the bit; getSurface casts the stored object, with checking,
// to IQOBGeomBodyInterface (an empty reference gives an empty pointer).
#pragma once

#include "ZOV/QOB/IQOBDynamicObjectInterface.h"
#include "ZOV/QOB/IQOBGeomBodyInterface.h"

namespace ZOV::QOB {

class ZOV_SHARED IQOBLayeredPanelInterface : public IQOBDynamicObjectInterface {
    ZOV_INTERFACE("bcc8a458-a9e3-3dd1-bc8f-fbd35cd73cc2", "ZOV.QOB.IQOBLayeredPanel", IQOBDynamicObjectInterface)
public:
    virtual void setSurface(const ZOVSmartPointer<IQOBGeomBodyInterface>& surface) = 0;  // 131
    virtual ZOVSmartPointer<IQOBGeomBodyInterface> getSurface() = 0;                     // 132
    virtual bool checksetSurface() = 0;                                                  // 133

protected:
    ~IQOBLayeredPanelInterface() = default;
};

}  // namespace ZOV::QOB

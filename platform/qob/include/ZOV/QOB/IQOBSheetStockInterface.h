// The object interface of a sheet stock of the object model ("Composite::SheetStock"): the
// material sheet a ply is cut from, with its thickness ("Thickness", a FloatValue, bit 1;
// "Description" bit 0).
#pragma once

#include "ZOV/QOB/IQOBDynamicObjectInterface.h"
#include "ZOV/Units.h"

namespace ZOV::QOB {

class ZOV_SHARED IQOBSheetStockInterface : public IQOBDynamicObjectInterface {
    ZOV_INTERFACE("5854407c-6c3f-3bd0-876a-8f9280d34058", "ZOV.QOB.IQOBSheetStock", IQOBDynamicObjectInterface)
public:
    // Stores the thickness and sets bit 1.
    virtual void setThickness(Util::Units::FloatValue thickness) = 0;  // 131
    virtual Util::Units::FloatValue getThickness() = 0;                // 132
    virtual bool checksetThickness() = 0;                              // 133

protected:
    ~IQOBSheetStockInterface() = default;
};

}  // namespace ZOV::QOB

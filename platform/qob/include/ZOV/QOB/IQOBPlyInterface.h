// The object interface of a ply of the object model ("Composite::Ply"): one layer of a
// composite zone's ply stack, cut from a sheet stock and covering an application region.
//
// "PlyCoverage" (bit 1) and "SheetStock" (bit 2) are references of the ply's persistent
// object ("Description" bit 0), kept without notification. A setter stores its value (an
// empty pointer an empty reference) and sets the bit; a getter casts the stored object,
// with checking, to the interface (an empty reference gives an empty pointer).
#pragma once

#include "ZOV/QOB/IQOBApplicationRegionInterface.h"
#include "ZOV/QOB/IQOBDynamicObjectInterface.h"
#include "ZOV/QOB/IQOBSheetStockInterface.h"

namespace ZOV::QOB {

class ZOV_SHARED IQOBPlyInterface : public IQOBDynamicObjectInterface {
    ZOV_INTERFACE("129fcefd-f056-3a07-b200-6f059119e3a7", "ZOV.QOB.IQOBPly", IQOBDynamicObjectInterface)
public:
    virtual void setPlyCoverage(const ZOVSmartPointer<IQOBApplicationRegionInterface>& region) = 0;  // 131
    virtual ZOVSmartPointer<IQOBApplicationRegionInterface> getPlyCoverage() = 0;  // 132
    virtual bool checksetPlyCoverage() = 0;                                         // 133
    virtual void setSheetStock(const ZOVSmartPointer<IQOBSheetStockInterface>& stock) = 0;  // 134
    virtual ZOVSmartPointer<IQOBSheetStockInterface> getSheetStock() = 0;           // 135
    virtual bool checksetSheetStock() = 0;                                          // 136

protected:
    ~IQOBPlyInterface() = default;
};

}  // namespace ZOV::QOB

// The core accessor of the object factory: what objects need of the object model's core.
#pragma once

#include <cstdint>

#include "ZOV/QOB/ObjectModelTypes.h"
#include "ZOV/ZOVIService.h"

namespace ZOV::QOB {

// The value getUpgradeFailureCode gives unless a test changes it: the object model's
// facility number, which an upgrade-failure result (code 108) carries as its detail.
inline constexpr int32_t kDefaultUpgradeFailureCode = 2030;

class ZOV_SHARED IQOBCoreAccessorInterface : public ZOV::ZOVIServiceInterface {
    ZOV_INTERFACE("430ca405-08fe-39e6-a940-0be237b5dc1d", "ZOV.QOB.IQOBCoreAccessor",
                  ZOV::ZOVIServiceInterface)
public:
    // The integer an upgrade-failure result carries: ZOVResult_22_9(108, this, 108).
    virtual int32_t getUpgradeFailureCode() = 0;  // 5
    // The units interface of the model (never empty).
    virtual Util::Units::UnitsPtr getUnits() = 0;  // 6

protected:
    ~IQOBCoreAccessorInterface() = default;
};

}  // namespace ZOV::QOB

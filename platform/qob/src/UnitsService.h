// Inside the object model: the units service of an object factory.
#pragma once

#include "ZOV/ServiceImpl.h"
#include "ZOV/Util/Units/ZOVIUnitsInterface.h"

namespace ZOV::Util::Units::detail {

// Its one piece of state is the model's unit system. Changing it affects later conversions that
// name kModel, while unit words made for kModel stay the same.
class UnitsService final : public ZOV::ZOVServiceImpl<ZOVIUnitsInterface> {
public:
    ZOVResult_22_9 convertValue(double value, int16_t fromQuantity, int16_t toQuantity,
                                int8_t fromSystem, int8_t toSystem, FloatValue& out) override;
    ZOVResult_22_9 setModelUnitSystem(int8_t system) override;
    int8_t getModelUnitSystem() override { return modelSystem_; }
    icu::UnicodeString getUnitSystemName(int8_t system) override;
    uint32_t unitWord(int16_t quantity, int8_t system) override;

protected:
    std::string serviceName() const override { return "ZOV.Util.Units.UnitsService"; }

private:
    // Replaced only by setModelUnitSystem after its check, so it is always one of the three
    // explicit systems.
    int8_t modelSystem_ = UnitSystem::kSIMillimetre;
};

}  // namespace ZOV::Util::Units::detail

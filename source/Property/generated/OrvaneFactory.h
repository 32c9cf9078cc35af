// OrvaneFactory: the component's factory, held by the kernel after ZOV_Comp_Init.
//
// Its base publishes it to the publisher with the component name "ZOV.QOB.Orvane", the flag
// true, the version "10"."0" and the component token. createServiceObject builds a new
// OrvaneTie (and with it a new Orvane service) on the given factory access, every call;
// getProperty answers "MajorVersion" and "MinorVersion" (exact keys), "" otherwise.
#pragma once

#include <string>

#include "ZOV/ComponentEntry.h"
#include "ZOV/Framework.h"

namespace ZOV::QOB::generated {

// The component token: 154 lowercase hexadecimal digits and ";".
extern const char kComponentToken[];

class OrvaneFactory final : public Framework::ZOVFactory_22_9 {
  public:
    explicit OrvaneFactory(const ZOVPublisherPointer& publisher);

    std::string getServiceName() override;
    ZOVIService createServiceObject(const Framework::ZOVFactoryAccess& access) override;
    std::string getProperty(const std::string& key) override;

  protected:
    ~OrvaneFactory() override;
};

}  // namespace ZOV::QOB::generated

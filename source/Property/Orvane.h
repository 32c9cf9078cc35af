// Orvane: the service object of the component, over the object model's QOBObjectService.
//
// Its constructor finds the object model's object factory (the service "ZOV.QOB.QOBCore")
// through its service access and creates and registers the property managers, in the
// catalogue's start-up order, through the service access's creators. A "ZOV.QOB.QOBCore"
// without the object-factory interface throws the cast exception (2010000001); an empty
// answer is accepted and every manager receives an empty object factory. An exception of a
// manager's creation leaves no manager behind (the base releases those already added) and
// reaches the caller. The registered managers are held by the base until it goes.
#pragma once

#include "ZOV/Framework.h"
#include "ZOV/QOB/QOBObjectService.h"

namespace ZOV::QOB {

class Orvane final : public QOBObjectService {
  public:
    explicit Orvane(ZOV::Framework::ZOVIServiceAccess* serviceAccess);
    ~Orvane() override;
};

}  // namespace ZOV::QOB

// What the component's benchmarks share: the component loaded by the host (ORVANE_COMPONENT),
// the object model's factory published for it, a model and the started service, kept for
// the whole run.
#pragma once

#include <unicode/unistr.h>

#include "ZOV/Host/ComponentHost.h"
#include "ZOV/PersistenceFW/CAEData/IDynamicPersistentObjectInterface.h"
#include "ZOV/QOB/IQOBObjectFactoryInterface.h"
#include "ZOV/QOB/IQOBObjectManagerInterface.h"
#include "ZOV/QOB/IQOBObjectServiceInterface.h"
#include "ZOV/QOB/ObjectModel.h"

namespace OrvaneBench {

struct ComponentClient {
    ComponentClient() {
        host.load(ORVANE_COMPONENT);
        host.init();
        factory = ZOV::QOB::ObjectModel::createObjectFactory();
        ZOV::QOB::ObjectModel::publishObjectFactory(host.registry(), factory);
        model = ZOV::QOB::ObjectModel::createModel(u"Bench", factory);
        service = host.createService();
    }
    // The service's manager of `typeName`, through its manager interface M.
    template <class M>
    ZOV::ZOVSmartPointer<M> manager(const char16_t* typeName) {
        return ZOV::interface_cast<M>(
            ZOV::interface_cast<ZOV::QOB::IQOBObjectServiceInterface>(service)->getManager(
                icu::UnicodeString(typeName)));
    }

    ZOV::Host::ComponentHost host;
    ZOV::QOB::ObjectFactoryPtr factory;
    ZOV::PersistenceFW::CAEData::DynamicPersistentObjectPtr model;
    ZOV::ZOVIService service;
};

}  // namespace OrvaneBench

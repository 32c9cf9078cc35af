// What the component's benchmarks share: the component loaded by the host (ORVANE_COMPONENT),
// the object model's factory published for it, a model and the started service, kept for
// the whole run by keptClient.
#pragma once

#include <stdexcept>

#include <unicode/unistr.h>

#include "ZOV/Host/ComponentHost.h"
#include "ZOV/PersistenceFW/CAEData/IDynamicPersistentObjectInterface.h"
#include "ZOV/QOB/IQOBObjectFactoryInterface.h"
#include "ZOV/QOB/IQOBObjectManagerInterface.h"
#include "ZOV/QOB/IQOBObjectServiceInterface.h"
#include "ZOV/QOB/ObjectModel.h"
#include "ZOV/QOB/Testing.h"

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
    // The service's manager of `typeName`, through its manager interface M (never empty:
    // a service or type without it throws std::logic_error).
    template <class M>
    ZOV::ZOVSmartPointer<M> manager(const char16_t* typeName) {
        const auto objects = ZOV::interface_cast<ZOV::QOB::IQOBObjectServiceInterface>(service);
        if (!objects) throw std::logic_error("the component's service has no object-service interface");
        auto found = ZOV::interface_cast<M>(objects->getManager(icu::UnicodeString(typeName)));
        if (!found) throw std::logic_error("the component's service has no such manager");
        return found;
    }

    ZOV::Host::ComponentHost host;
    ZOV::QOB::ObjectFactoryPtr factory;
    ZOV::PersistenceFW::CAEData::DynamicPersistentObjectPtr model;
    ZOV::ZOVIService service;
};

// The run's one client of type C (a ComponentClient), made by the first call and kept to the
// end of the process. What is measured is the component: the object-model stand-in's call
// log (a test seam that formats a record for every call) is turned off before it is made.
template <class C>
C& keptClient() {
    static C* const client = [] {
        ZOV::QOB::Testing::setCallLogEnabled(false);
        return new C();
    }();
    return *client;
}

}  // namespace OrvaneBench

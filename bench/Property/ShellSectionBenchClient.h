// The client of the shell-section benchmarks: the component loaded by the host with the
// object model's call log off, the object factory published, the service started and the
// shell-section manager, made once for the whole run.
#pragma once

#include "ZOV/Host/ComponentHost.h"
#include "ZOV/QOB/IQOBObjectServiceInterface.h"
#include "ZOV/QOB/IQOBShellSectionPropertyManagerInterface.h"
#include "ZOV/QOB/ObjectModel.h"
#include "ZOV/QOB/Testing.h"

namespace ShellSectionBench {

struct Client {
    Client() {
        ZOV::QOB::Testing::setCallLogEnabled(false);
        host.load(ORVANE_COMPONENT);
        host.init();
        factory = ZOV::QOB::ObjectModel::createObjectFactory();
        ZOV::QOB::ObjectModel::publishObjectFactory(host.registry(), factory);
        service = host.createService();
        const auto objects = ZOV::interface_cast<ZOV::QOB::IQOBObjectServiceInterface>(service);
        sections = ZOV::interface_cast<ZOV::QOB::IQOBShellSectionPropertyManagerInterface>(
            objects->getManager(u"Property::ShellSection"));
    }
    ZOV::Host::ComponentHost host;
    ZOV::QOB::ObjectFactoryPtr factory;
    ZOV::ZOVIService service;
    ZOV::ZOVSmartPointer<ZOV::QOB::IQOBShellSectionPropertyManagerInterface> sections;
};

// The one client of the process (never destroyed: the component stays loaded to the end).
inline Client& client() {
    static Client* c = new Client();
    return *c;
}

}  // namespace ShellSectionBench

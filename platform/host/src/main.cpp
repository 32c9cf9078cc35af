// zovhost: loads a component the way the framework's kernel does and shows what it answers.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "ZOV/Host/ComponentHost.h"
#include "ZOV/PersistenceFW/CAEData/IDynamicPersistentObjectInterface.h"
#include "ZOV/QOB/IQOBBarBehaviorPropertyInterface.h"
#include "ZOV/QOB/IQOBObjectFactoryInterface.h"
#include "ZOV/QOB/IQOBObjectManagerInterface.h"
#include "ZOV/QOB/IQOBObjectServiceInterface.h"
#include "ZOV/QOB/ObjectModel.h"
#include "ZOV/StringUtility.h"
#include "ZOV/ZOVException.h"

namespace {

void printHelp() {
    std::printf(
        "usage: zovhost [--component PATH] [--help]\n"
        "\n"
        "Loads a component library as the framework's kernel does (dlopen, ZOV_Comp_Init,\n"
        "the published factory, createServiceObject), with the object model's object factory\n"
        "published as \"ZOV.QOB.QOBCore\". Prints the component information (every key of\n"
        "the table, \"VersionNumbers\" and those that \"?\" lists), the name of the service\n"
        "it builds and, for an object-model service, the type names of the managers it\n"
        "registered, in their order. Then, in a new model, it creates a bar behaviour\n"
        "through the \"Property::BarBehavior\" manager, sets its first moment of inertia\n"
        "(\"AreaMomentofInertiaInPlane1\") through the object interface, reads it back and\n"
        "prints it; then releases everything and unloads it.\n"
        "\n"
        "  --component PATH  the component library (default: %s)\n"
        "  --help            this text\n",
        ORVANE_DEFAULT_COMPONENT);
}

// The type names of the managers an object-model service registered (none for a service
// that is not one).
void printManagers(const ZOV::ZOVIService& service) {
    const auto objectService = ZOV::interface_query<ZOV::QOB::IQOBObjectServiceInterface>(service);
    if (!objectService) return;
    const ZOV::ZOVSequence<icu::UnicodeString> types = objectService->getAdaptedTypes();
    std::printf("managers       %zu\n", types.size());
    for (const icu::UnicodeString& type : types) {
        std::printf("  %s\n", ZOV::toUtf8(type).c_str());
    }
}

// In a new model: a bar behaviour made through its manager, one attribute set and read back
// through the object interface and printed (nothing for a service without that manager).
void printBarBehavior(const ZOV::ZOVIService& service, const ZOV::QOB::ObjectFactoryPtr& factory) {
    const auto objectService = ZOV::interface_query<ZOV::QOB::IQOBObjectServiceInterface>(service);
    if (!objectService) return;
    const ZOV::QOB::ObjectManagerPtr manager = objectService->getManager(u"Property::BarBehavior");
    if (!manager) return;
    try {
        const auto model = ZOV::QOB::ObjectModel::createModel(u"Host", factory);
        const auto bar = ZOV::interface_cast<ZOV::QOB::IQOBBarBehaviorPropertyInterface>(
            manager->createObject(u"Bar1", ZOV::ZOVIService(model)));
        // I1 of a 3 x 7 bar (7^3 * 3 / 12), with the unit word of a length to the fourth.
        bar->setAreaMomentofInertiaInPlane1(ZOV::Util::Units::FloatValue{0x1800146u, 85.75});
        const ZOV::Util::Units::FloatValue read = bar->getAreaMomentofInertiaInPlane1();
        std::printf("bar behaviour  %s (%s, in a new model)\n", ZOV::toUtf8(bar->getName()).c_str(),
                    ZOV::toUtf8(bar->getTypeName()).c_str());
        std::printf("  AreaMomentofInertiaInPlane1 = %g (unit word 0x%x), set: %s\n", read.value,
                    static_cast<unsigned>(read.unit),
                    bar->checksetAreaMomentofInertiaInPlane1() ? "yes" : "no");
    } catch (const ZOV::ZOVException_22& e) {
        std::printf("bar behaviour  failed: %d %s\n", e.getCode(), e.getText().c_str());
    }
}

int run(const std::string& path) {
    ZOV::Host::ComponentHost host;
    const ZOV::QOB::ObjectFactoryPtr factory = ZOV::QOB::ObjectModel::createObjectFactory();
    ZOV::QOB::ObjectModel::publishObjectFactory(host.registry(), factory);
    host.load(path);
    const int32_t status = host.init();
    std::printf("component      %s\n", path.c_str());
    std::printf("ZOV_Comp_Init  %d\n", status);
    std::vector<std::string> keys = {"VersionNumbers"};
    const std::string listed = host.info("?");
    for (std::size_t start = 0; start < listed.size();) {
        const std::size_t comma = listed.find(',', start);
        const std::size_t end = comma == std::string::npos ? listed.size() : comma;
        keys.push_back(listed.substr(start, end - start));
        start = end + 1;
    }
    if (listed.empty()) keys.push_back("Name");
    for (const std::string& key : keys) {
        std::printf("  %-20s %s\n", key.c_str(), host.info(key).c_str());
    }
    if (host.factory() != nullptr) {
        ZOV::ZOVIService service = host.createService();
        std::printf("service        %s\n", service ? service->getServiceName().c_str() : "(none)");
        printManagers(service);
        printBarBehavior(service, factory);
    }
    host.unload();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string path = ORVANE_DEFAULT_COMPONENT;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            printHelp();
            return 0;
        }
        if (arg == "--component" && i + 1 < argc) {
            path = argv[++i];
            continue;
        }
        std::fprintf(stderr, "zovhost: unknown argument '%s' (see --help)\n", arg.c_str());
        return 2;
    }
    try {
        return run(path);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zovhost: %s\n", e.what());
        return 1;
    }
}

// ComponentHost: what the framework's kernel does with a component, for the host program
// and for tests that reach a component only through its interfaces.
//
// load() opens the library and resolves its three entry points; init() calls
// ZOV_Comp_Init with the host's publisher; createService() asks the published factory
// for a new service on the host's factory access. unload() releases the factories and
// closes the library. Callers release every interface they hold before unload().
#pragma once

#include <memory>
#include <string>

#include "ZOV/ComponentEntry.h"
#include "ZOV/ServiceRegistry.h"

namespace ZOV::Host {

class ComponentHost {
public:
    ComponentHost();
    ~ComponentHost();
    ComponentHost(const ComponentHost&) = delete;
    ComponentHost& operator=(const ComponentHost&) = delete;

    // Opens the library (RTLD_NOW | RTLD_LOCAL) and resolves the entry points.
    // Throws std::runtime_error naming the library and the loader's message.
    void load(const std::string& path);
    bool isLoaded() const { return library_ != nullptr; }
    const std::string& path() const { return path_; }

    // ZOV_Comp_Init with the host's publisher; its return value.
    int32_t init();
    std::string info(const std::string& key) const;
    void serviceVersionTable(ZOVServiceVersionTable& table) const;

    // The factory the component published last (null before init).
    Framework::ZOVFactory_22_9* factory() const;
    // A new service from the published factory, built on the host's factory access.
    // Throws std::logic_error when no factory was published.
    ZOVIService createService();

    Framework::ServiceRegistry& registry() { return *registry_; }
    const std::shared_ptr<Framework::ServiceRegistry>& registryPointer() const {
        return registry_;
    }
    const Framework::ZOVFactoryAccess& factoryAccess() const { return factoryAccess_; }

    // Releases the published factories and closes the library.
    void unload();

    // True while a library of that path is loaded in the process (dlopen RTLD_NOLOAD).
    static bool isLibraryResident(const std::string& path);

private:
    std::string path_;
    void* library_ = nullptr;
    ZOV_Comp_Init_Fn init_ = nullptr;
    ZOV_Comp_Info_Fn info_ = nullptr;
    ZOV_Get_ServiceVersionTable_Fn versionTable_ = nullptr;
    std::shared_ptr<Framework::ServiceRegistry> registry_;
    ZOVSmartPointer<Framework::ServicePublisher> publisher_;
    Framework::ZOVFactoryAccess factoryAccess_;
};

}  // namespace ZOV::Host

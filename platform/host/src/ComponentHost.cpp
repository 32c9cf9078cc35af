/*
 * Carries a component library from dlopen to dlclose and calls it through entry points looked up
 * by name. Loading fills the function pointers, then init hands the component a publisher, and
 * factory() later reads that same publisher, so init has to come before createService. The
 * registry and the publisher are also wrapped in the factory access that goes to the factory with
 * each service request. Unloading drops the factories, closes the handle and nulls the pointers,
 * after which the entry-point calls throw std::logic_error.
 */
#include "ZOV/Host/ComponentHost.h"

#include <dlfcn.h>

#include <stdexcept>

namespace ZOV::Host {

namespace {

template <class Fn>
Fn resolve(void* library, const char* name, const std::string& path) {
    void* symbol = dlsym(library, name);
    if (symbol == nullptr) {
        throw std::runtime_error(path + ": entry point " + name + " not found");
    }
    return reinterpret_cast<Fn>(symbol);
}

}  // namespace

ComponentHost::ComponentHost()
    : registry_(std::make_shared<Framework::ServiceRegistry>()),
      publisher_(new Framework::ServicePublisher()) {
    // Built from the same registry and publisher that the host keeps, so entries added through
    // registry() are in the registry a factory is given.
    factoryAccess_ = Framework::ZOVFactoryAccess(
        new Framework::FactoryAccess(registry_, ZOVIService(publisher_)));
}

ComponentHost::~ComponentHost() {
    // Published services may hold the factory access (and with it the registry).
    registry_->clear();
    unload();
}

void ComponentHost::load(const std::string& path) {
    if (library_ != nullptr) throw std::logic_error("a component is already loaded");
    // RTLD_NOW makes an unresolved function fail here instead of at its first call.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* message = dlerror();
        throw std::runtime_error("cannot load " + path + ": " + (message ? message : "?"));
    }
    try {
        init_ = resolve<ZOV_Comp_Init_Fn>(library, "ZOV_Comp_Init", path);
        info_ = resolve<ZOV_Comp_Info_Fn>(library, "ZOV_Comp_Info", path);
        versionTable_ =
            resolve<ZOV_Get_ServiceVersionTable_Fn>(library, "ZOV_Get_ServiceVersionTable", path);
    } catch (...) {
        dlclose(library);
        throw;
    }
    library_ = library;
    path_ = path;
}

int32_t ComponentHost::init() {
    if (init_ == nullptr) throw std::logic_error("no component loaded");
    ZOVPublisherPointer publisher(publisher_.get());
    return init_(publisher);
}

std::string ComponentHost::info(const std::string& key) const {
    if (info_ == nullptr) throw std::logic_error("no component loaded");
    return info_(key);
}

void ComponentHost::serviceVersionTable(ZOVServiceVersionTable& table) const {
    if (versionTable_ == nullptr) throw std::logic_error("no component loaded");
    versionTable_(table);
}

Framework::ZOVFactory_22_9* ComponentHost::factory() const {
    const auto& factories = publisher_->factories();
    // With several factories published, the last one wins.
    return factories.empty() ? nullptr : factories.back();
}

ZOVIService ComponentHost::createService() {
    Framework::ZOVFactory_22_9* f = factory();
    if (f == nullptr) throw std::logic_error("the component published no factory");
    return f->createServiceObject(factoryAccess_);
}

void ComponentHost::unload() {
    // The factories' code lives in the library: they go before it is closed.
    publisher_->releaseAll();
    if (library_ != nullptr) {
        dlclose(library_);
        library_ = nullptr;
    }
    // Nulled so that init(), info() and serviceVersionTable() throw instead of jumping into
    // unmapped code.
    init_ = nullptr;
    info_ = nullptr;
    versionTable_ = nullptr;
}

bool ComponentHost::isLibraryResident(const std::string& path) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) return false;
    // A successful RTLD_NOLOAD open still adds a reference, which this gives back.
    dlclose(handle);
    return true;
}

}  // namespace ZOV::Host

/*
 * Takes a component library through load, init, service creation and unload, and checks that the
 * process is left as it was found. Live services and registered exception creators are compared
 * before and after, so anything that outlives unload() shows up.
 */
#include <gtest/gtest.h>

#include "ZOV/Host/ComponentHost.h"
#include "ZOV/ZOVException.h"

namespace {

TEST(Host, LoadsInitsAndCreatesAServiceThenUnloads) {
    ZOV::Host::ComponentHost host;
    const long live = ZOV::Framework::Diagnostics::liveServiceCount();
    host.load(TOY_COMPONENT);
    EXPECT_EQ(host.init(), 0);
    ASSERT_NE(host.factory(), nullptr);
    EXPECT_EQ(host.info("Name"), "Toy");
    {
        // The inner scope releases this handle before unload() runs, so the final count can equal
        // the one taken before load().
        ZOV::ZOVIService service = host.createService();
        ASSERT_TRUE(service);
        EXPECT_EQ(service->getServiceName(), "Toy:ToyService");
    }
    host.unload();
    EXPECT_EQ(ZOV::Framework::Diagnostics::liveServiceCount(), live);
}

TEST(Host, ExceptionCreatorsLiveExactlyAsLongAsTheLibrary) {
    // Stops here if the library is already mapped, since the later checks would then prove nothing
    // about this host.
    ASSERT_FALSE(ZOV::Host::ComponentHost::isLibraryResident(TOY_COMPONENT));
    EXPECT_FALSE(ZOV::hasCreator("Toy.ToyException"));
    {
        ZOV::Host::ComponentHost host;
        host.load(TOY_COMPONENT);
        EXPECT_TRUE(ZOV::hasCreator("Toy.ToyException"));
        host.init();
        host.unload();
    }
    EXPECT_FALSE(ZOV::Host::ComponentHost::isLibraryResident(TOY_COMPONENT));
    EXPECT_FALSE(ZOV::hasCreator("Toy.ToyException"));
}

TEST(Host, MissingLibraryIsAClearError) {
    ZOV::Host::ComponentHost host;
    try {
        host.load("/nonexistent/libnothing.so");
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/libnothing.so"), std::string::npos);
    }
    EXPECT_THROW(host.createService(), std::logic_error);
}

}  // namespace

/*
 * Builds the component's service ties and answers its version texts. The constructor hands name,
 * version and token to the kernel's factory base; each createServiceObject call then builds a tie,
 * takes its handle and completes its construction, in that order. "10" and "0" stand in both the
 * constructor and getProperty, so change them together.
 */
#include "OrvaneFactory.h"

#include "BuiltClassesSupport.h"
#include "ZOV/QOB/generated/OrvaneTie.h"
#include ORVANE_BUILT_CLASSES_HEADER

namespace ZOV::QOB::generated {

const char kComponentToken[] =
    "5f0c1a9e3b7d2846c0e9a4f1b8d37e2a6c5f9b0d1e4a7c3f8b2d6e0a9c1f5b3d"
    "7e4a8c2f6b0d9e3a5c1f7b4d8e2a6c0f9b3d5e1a7c4f8b2d6e0a3c9f5b1d7e4a"
    "8c2f6b0d9e3a5c1f7b4d8e2a6c;";
// The three pieces hold 64, 64 and 26 digits: 154 + 1 + 1 = 156.
static_assert(sizeof(kComponentToken) == 156, "154 digits, ';' and the terminator");

OrvaneFactory::OrvaneFactory(const ZOVPublisherPointer& publisher)
    : ZOVFactory_22_9(publisher, "ZOV.QOB.Orvane", true, "10", "0", kComponentToken) {}

OrvaneFactory::~OrvaneFactory() = default;

std::string OrvaneFactory::getServiceName() {
    return "ZOV.QOB.Orvane:OrvaneFactory";
}

ZOVIService OrvaneFactory::createServiceObject(const Framework::ZOVFactoryAccess& access) {
    // A failure of the service's start-up leaves no tie behind and reaches the caller.
    auto* tie = new OrvaneTieT<built::Orvane>(access);
    ZOVIService service = tie->getZOVIService();
    tie->completeConstruction();
    return service;
}

std::string OrvaneFactory::getProperty(const std::string& key) {
    if (key == "MajorVersion") return "10";
    if (key == "MinorVersion") return "0";
    return std::string();
}

}  // namespace ZOV::QOB::generated

/*
 * Writes what the test doubles do to the object model's call log and leads them back to the
 * component's service access. Constructors and destructors of the doubles report here, and
 * forwarded operations are logged under the class name. The two createQuery methods log themselves
 * first, then have the query built through the service access instead of constructing one
 * directly. A small aggregate that answers one interface id can be added to a service as well.
 */
#include <string>

#include "TestBuiltClasses.h"
#include "ZOV/QOB/QOBException.h"
#include "ZOV/QOB/Testing.h"
#include "ZOV/ServiceImpl.h"

namespace OrvaneTestDoubles {

namespace Testing = ZOV::QOB::Testing;

void constructed(const char* className) {
    // The fault is taken before the log entry, so a construction that fails leaves no "construct"
    // line. The throw also leaves the double's constructor unfinished, so its destructor does not
    // run and logs no "destroy" line.
    if (auto fault = Testing::takeFault(std::string("construct ") + className)) {
        ZOV::QOB::QOBException::throwResult(*fault);
    }
    Testing::recordCall("construct", className);
}

void destroyed(const char* className, const void* object) {
    ZOV::Framework::Diagnostics::noteDestruction("implementation", object);
    Testing::recordCall("destroy", className);
}

void recordOperation(const char* className, int /*number*/, const char* name, bool own) {
    std::string detail = std::string(className) + "." + name;
    if (!own) detail += " (object model's)";
    Testing::recordCall("operation", detail);
}

ZOV::QOB::ZOVIOrvaneServiceAccess& orvaneAccess(ZOVIServiceAccess* access) {
    return dynamic_cast<ZOV::QOB::ZOVIOrvaneServiceAccess&>(*access);
}

namespace {

class TestAggregate final : public ZOV::ZOVServiceImpl<ZOV::ZOVIServiceInterface> {
  public:
    int32_t getInterface(const ZOV::ZOVUUID& id, void** out) override {
        // For another id the caller gets kAggregateStatus and out is left unwritten.
        if (id != kAggregateAnswered) return kAggregateStatus;
        *out = static_cast<ZOV::ZOVIServiceInterface*>(this);
        return ZOV::kInterfaceFound;
    }

  protected:
    std::string serviceName() const override { return "OrvaneTest:Aggregate"; }
};

ZOV::ZOVSmartPointer<ZOV::QOB::IQOBSectionPropertyQueryInterface> asQuery(
    const ZOV::ZOVIService& created) {
    return ZOV::ZOVSmartPointer<ZOV::QOB::IQOBSectionPropertyQueryInterface>(created,
                                                                             ZOV::Cast::Checked);
}

}  // namespace

void addTestAggregate(ZOVIServiceAccess* access) {
    auto& aggregates = dynamic_cast<ZOV::Framework::ZOVServiceAggregates_22_9&>(*access);
    aggregates.addAggregate(ZOV::ZOVIService(new TestAggregate()));
}

ZOV::ZOVSmartPointer<ZOV::QOB::IQOBSectionPropertyQueryInterface> TestBeamSpan::createQuery(
    bool flag) {
    recordOperation(135, "createQuery", true);
    ZOV::QOB::ZOVIOrvaneServiceAccess& access = orvaneAccess(getServiceAccess());
    // The owner passed to the query comes from the service behind the access, not from this.
    const SectionPtr self(access.getZOVIService(), ZOV::Cast::Checked);
    return asQuery(access.createBeamSpanQuery(self, getManager()->getObjectFactory(), flag));
}

ZOV::ZOVSmartPointer<ZOV::QOB::IQOBSectionPropertyQueryInterface> TestShellSection::createQuery(
    bool flag) {
    recordOperation(135, "createQuery", true);
    ZOV::QOB::ZOVIOrvaneServiceAccess& access = orvaneAccess(getServiceAccess());
    const SectionPtr self(access.getZOVIService(), ZOV::Cast::Checked);
    return asQuery(access.createShellSectionQuery(self, flag));
}

}  // namespace OrvaneTestDoubles

// Everything the component does when the library is loaded, and undoes when it is unloaded,
// in one place: the constant texts (built in the order written here) and the registration
// of the creators of four exception types with the kernel, removed again at unload. No
// other translation unit of the component has a static initialiser.
#include <unicode/unistr.h>

#include <array>

#include "ZOV/QOB/OrvaneInterfaceTable.h"
#include "ZOV/QOB/OrvaneTexts.h"
#include "ZOV/QOB/QOBException.h"
#include "ZOV/QOB/generated/InterfaceNames.h"
#include "ZOV/ZOVException.h"

// ---- constant texts ------------------------------------------------------------------

#include "ZOV/QOB/generated/InterfaceNames.inc"

namespace ZOV::QOB::Texts {

const icu::UnicodeString kBarBehaviorType(u"Property::BarBehavior");
const icu::UnicodeString kBarSectionType(u"Property::BarSection");
const icu::UnicodeString kShellBehaviorType(u"Property::ShellBehavior");
const icu::UnicodeString kShellSectionType(u"Property::ShellSection");
const icu::UnicodeString kBeamSpanType(u"Property::BeamSpan");
const icu::UnicodeString kBeamShapeContainerType(u"Property::BeamShapeContainer");
const icu::UnicodeString kBeamShapeStandardType(u"Property::BeamShapeStandard");
const icu::UnicodeString kBeamShapeNumericalType(u"Property::BeamShapeNumerical");
const icu::UnicodeString kBeamShapeProfile1DType(u"Property::BeamShapeProfile1D");
const icu::UnicodeString kCompositeZoneType(u"Property::CompositeZone");

const icu::UnicodeString kModelParentTypes(u"Simulation.Model");
const icu::UnicodeString kContainerOrModelParentTypes(
    u"Simulation.GenericContainer,Simulation.Model");
const icu::UnicodeString kModelOrContainerParentTypes(
    u"Simulation.Model,Simulation.GenericContainer");

const icu::UnicodeString kModelType(u"Simulation.Model");
const icu::UnicodeString kGenericContainerType(u"Simulation.GenericContainer");
const icu::UnicodeString kDiscreteRegionType(u"Regions::DiscreteRegion");
const icu::UnicodeString kApplicationRegionType(u"Regions::ApplicationRegion");
const icu::UnicodeString kCommunicatorType(u"Regions::Communicator");
const icu::UnicodeString kFacePairsCollectionType(u"Part::FacePairsCollection");
const icu::UnicodeString kPartType(u"Part::Part");
const icu::UnicodeString kMeshPartType(u"Part::MeshPart");
const icu::UnicodeString kMeshBodyType(u"Part::MeshBody");
const icu::UnicodeString kFEPartRepType(u"CompPart::FEPartRep");
const icu::UnicodeString kAssociationType(u"Association::Association");

const icu::UnicodeString kComponentInfoRecord(
    u"<ZOVComponentInfo Name=ZOV.QOB.Orvane, Version=10.0, Platform=win32, KernelVersion=22.9, "
    u"BuildDate=07/22/2019, BuildTime=10:31:55, BuildNumber=0,>"
    u"<service name=Orvane/></ZOVComponentInfo>");

}  // namespace ZOV::QOB::Texts

// ---- exception creators --------------------------------------------------------------

namespace {

ZOV::ZOVException_22* createQOBException() {
    return new ZOV::QOB::QOBException();
}
ZOV::ZOVException_22* createDependencyManagerException() {
    return new ZOV::QOB::DependencyManagerException();
}
ZOV::ZOVException_22* createFileNoAccessException() {
    return new ZOV::Util::SystemUtils::FileNoAccessException();
}
ZOV::ZOVException_22* createIncompatiblePathsException() {
    return new ZOV::Util::SystemUtils::IncompatiblePathsException();
}

struct CreatorRow {
    const char* typeText;
    ZOV::ZOVExceptionCreator creator;
};

constexpr std::array<CreatorRow, 4> kExceptionCreators = {{
    {"ZOV.QOB.QOBException", createQOBException},
    {"ZOV.QOB.DependencyManagerException", createDependencyManagerException},
    {"ZOV.Util.SystemUtils.FileNoAccessException", createFileNoAccessException},
    {"ZOV.Util.SystemUtils.IncompatiblePathsException", createIncompatiblePathsException},
}};

// Registers the four creators at load and removes, at unload, those it registered (a type
// text another library registered first stays that library's).
class ExceptionCreatorRegistration {
  public:
    ExceptionCreatorRegistration() {
        for (std::size_t i = 0; i < kExceptionCreators.size(); ++i) {
            registered_[i] =
                ZOV::registerCreator(kExceptionCreators[i].typeText, kExceptionCreators[i].creator);
        }
    }
    ~ExceptionCreatorRegistration() {
        for (std::size_t i = kExceptionCreators.size(); i-- > 0;) {
            if (registered_[i]) ZOV::unregisterCreator(kExceptionCreators[i].typeText);
        }
    }
    ExceptionCreatorRegistration(const ExceptionCreatorRegistration&) = delete;
    ExceptionCreatorRegistration& operator=(const ExceptionCreatorRegistration&) = delete;

  private:
    std::array<bool, kExceptionCreators.size()> registered_{};
};

const ExceptionCreatorRegistration g_exceptionCreators;

}  // namespace

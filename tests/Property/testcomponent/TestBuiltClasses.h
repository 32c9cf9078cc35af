// The classes of the test build of the component: the real Orvane service, and test doubles
// (TestDoubles.h) over the generated recording implementations for every other class.
#pragma once

#include "BuiltClassesSupport.h"
#include "Orvane.h"
#include "TestDoubles.h"
#include "ZOV/QOB/IQOBSectionPropertyQueryInterface.h"
#include "ZOV/QOB/OrvaneInterfaceTable.h"
#include "ZOV/QOB/testing/BarBehaviorRecording.h"
#include "ZOV/QOB/testing/BarSectionRecording.h"
#include "ZOV/QOB/testing/BeamShapeContainerRecording.h"
#include "ZOV/QOB/testing/BeamShapeNumericalRecording.h"
#include "ZOV/QOB/testing/BeamShapeProfile1DRecording.h"
#include "ZOV/QOB/testing/BeamShapeStandardRecording.h"
#include "ZOV/QOB/testing/BeamSpanQueryRecording.h"
#include "ZOV/QOB/testing/BeamSpanRecording.h"
#include "ZOV/QOB/testing/CompositeZoneRecording.h"
#include "ZOV/QOB/testing/ShellBehaviorRecording.h"
#include "ZOV/QOB/testing/ShellSectionQueryRecording.h"
#include "ZOV/QOB/testing/ShellSectionRecording.h"

namespace OrvaneTestDoubles {

// The identifier that the aggregate of every BarBehavior tie answers, and the status it
// gives for any other identifier.
inline constexpr ZOV::ZOVUUID kAggregateAnswered{0x6b1f0e2a9c4d3a57ull, 0x8e21d4c7b90a6f13ull};
// Both constants are inline, so the translation units that include this header share one
// definition of each. The aggregate's code and a test that checks its answer should use these
// names rather than repeat the numbers, so that a changed value reaches both at once.
inline constexpr int32_t kAggregateStatus = 7;
// Adds an aggregate that answers kAggregateAnswered to the tie of an implementation.
void addTestAggregate(ZOVIServiceAccess* access);

// Makes an empty tag type that serves only as a template argument. The argument is used twice,
// pasted into the type name and turned into text: BarSection gives struct BarSectionTag with kName
// "BarSection". Because each tag is a type of its own, ExtendedObjectDouble<BarSectionTag> and
// ExtendedObjectDouble<BeamSpanTag> are unrelated classes that share no static members. The
// expansion already ends in a semicolon, so the uses below carry none.
#define ORVANE_OBJECT_TAG(Class)                     \
    struct Class##Tag {                              \
        static constexpr const char* kName = #Class; \
    };
// The first ten classes have a matching ORVANE_MANAGER_TAG entry below, while the two query
// classes at the end have none and so get no manager double. A further class with a manager needs
// a line here, before the #undef, a manager entry, and two aliases in the built namespace, one for
// the object and one for its manager.
ORVANE_OBJECT_TAG(BarBehavior)
ORVANE_OBJECT_TAG(BarSection)
ORVANE_OBJECT_TAG(BeamShapeContainer)
ORVANE_OBJECT_TAG(BeamShapeNumerical)
ORVANE_OBJECT_TAG(BeamShapeProfile1D)
ORVANE_OBJECT_TAG(BeamShapeStandard)
ORVANE_OBJECT_TAG(BeamSpan)
ORVANE_OBJECT_TAG(CompositeZone)
ORVANE_OBJECT_TAG(ShellBehavior)
ORVANE_OBJECT_TAG(ShellSection)
ORVANE_OBJECT_TAG(BeamSpanQuery)
ORVANE_OBJECT_TAG(ShellSectionQuery)
#undef ORVANE_OBJECT_TAG

#define ORVANE_MANAGER_TAG(Class, ObjectIface, ManagerIface, Group, Parents, Dpo)           \
    struct Class##ManagerTag {                                                              \
        static constexpr const char* kName = #Class "Manager";                              \
        static constexpr const char16_t* kTypeName = u"Property::" #Class;                  \
        using ObjectInterface = ZOV::QOB::ObjectIface;                                      \
        using ManagerInterface = ZOV::QOB::ManagerIface;                                    \
        static constexpr auto kCreator = &ZOV::QOB::ZOVIOrvaneServiceAccess::create##Class; \
        static constexpr auto kTypeGroup = ZOV::QOB::NameManager::Group;                    \
        static constexpr const char16_t* kParentTypes = Parents;                            \
        static constexpr bool kDynamicPersistentObject = Dpo;                               \
    };

ORVANE_MANAGER_TAG(BarBehavior, IQOBBarBehaviorPropertyInterface,
                   IQOBBarBehaviorPropertyManagerInterface, QOB_TYPEGROUP_BEHAVIOR,
                   u"Simulation.Model", false)
ORVANE_MANAGER_TAG(BarSection, IQOBBarSectionPropertyInterface,
                   IQOBBarSectionPropertyManagerInterface, QOB_TYPEGROUP_SECTION,
                   u"Simulation.Model", false)
ORVANE_MANAGER_TAG(ShellBehavior, IQOBShellBehaviorPropertyInterface,
                   IQOBShellBehaviorPropertyManagerInterface, QOB_TYPEGROUP_BEHAVIOR,
                   u"Simulation.Model", false)
ORVANE_MANAGER_TAG(ShellSection, IQOBShellSectionPropertyInterface,
                   IQOBShellSectionPropertyManagerInterface, QOB_TYPEGROUP_SECTION,
                   u"Simulation.Model", false)
ORVANE_MANAGER_TAG(BeamSpan, IQOBBeamSpanInterface, IQOBBeamSpanManagerInterface,
                   QOB_TYPEGROUP_SECTION, u"Simulation.Model", false)
ORVANE_MANAGER_TAG(BeamShapeContainer, IQOBBeamShapeContainerInterface,
                   IQOBBeamShapeContainerManagerInterface, QOB_TYPEGROUP_GENERAL, u"", false)
ORVANE_MANAGER_TAG(BeamShapeStandard, IQOBBeamShapeStandardInterface,
                   IQOBBeamShapeStandardManagerInterface, QOB_TYPEGROUP_GENERAL,
                   u"Simulation.GenericContainer,Simulation.Model", true)
ORVANE_MANAGER_TAG(BeamShapeNumerical, IQOBBeamShapeNumericalInterface,
                   IQOBBeamShapeNumericalManagerInterface, QOB_TYPEGROUP_GENERAL,
                   u"Simulation.GenericContainer,Simulation.Model", true)
ORVANE_MANAGER_TAG(BeamShapeProfile1D, IQOBBeamShapeProfile1DInterface,
                   IQOBBeamShapeProfile1DManagerInterface, QOB_TYPEGROUP_GENERAL,
                   u"Simulation.GenericContainer,Simulation.Model", true)
ORVANE_MANAGER_TAG(CompositeZone, IQOBCompositeZoneInterface, IQOBCompositeZoneManagerInterface,
                   QOB_TYPEGROUP_SECTION, u"Simulation.Model,Simulation.GenericContainer", false)
#undef ORVANE_MANAGER_TAG

using ZOV::QOB::testing::BarBehaviorRecording;
using ZOV::QOB::testing::BeamSpanRecording;
using ZOV::QOB::testing::ShellSectionRecording;

// Every BarBehavior tie gets a test aggregate, so that the last step of getInterface shows.
class TestBarBehavior : public BarBehaviorRecording<ExtendedObjectDouble<BarBehaviorTag>> {
  public:
    // Written out instead of inherited, as the two section classes do with their using
    // declarations, because this class has work to do when an object is built. The four arguments
    // go to the recording base unchanged, so the signature here must stay in step with the
    // constructor that the base offers.
    TestBarBehavior(ZOVIServiceAccess* access, const ObjectManagerPtr& manager,
                    const DynamicPersistentObjectPtr& object, ConstructOption option)
        : BarBehaviorRecording(access, manager, object, option) {
        // Runs in the body, thus after the recording base and the double beneath it have been
        // fully constructed with the same access pointer. If a base constructor throws, this call
        // is not reached. The construct option is not looked at, so the aggregate is added
        // whichever option the object is built with.
        addTestAggregate(access);
    }
};

// The sections create their queries through the creators, as the real classes do.
class TestBeamSpan : public BeamSpanRecording<ExtendedObjectDouble<BeamSpanTag>> {
  public:
    using BeamSpanRecording::BeamSpanRecording;
    // Hides a createQuery of the recording base for calls made on a TestBeamSpan. The body has to
    // be out of line: the alias built::BeamSpanQuery is declared only at the end of this header,
    // so an inline body could not name it here.
    ZOV::ZOVSmartPointer<ZOV::QOB::IQOBSectionPropertyQueryInterface> createQuery(bool flag);
};

// Adds no data of its own and needs no extra step at construction, so the base constructors are
// inherited as they are. The built namespace names this class as ShellSection, not the bare
// recording template as it does for BarSection; pointing that alias back at the template would
// drop the createQuery below.
class TestShellSection : public ShellSectionRecording<ExtendedObjectDouble<ShellSectionTag>> {
  public:
    using ShellSectionRecording::ShellSectionRecording;
    // Has the same signature as the one in TestBeamSpan and returns the shared query interface, so
    // a caller handles both sections alike and does not depend on the concrete query type. The
    // smart pointer holds the result for the caller, who need not release it by hand.
    ZOV::ZOVSmartPointer<ZOV::QOB::IQOBSectionPropertyQueryInterface> createQuery(bool flag);
};

}  // namespace OrvaneTestDoubles

namespace ZOV::QOB::generated::built {

namespace D = OrvaneTestDoubles;
namespace R = ZOV::QOB::testing;

using Orvane = ZOV::QOB::Orvane;

using BarBehavior = D::TestBarBehavior;
using BarSection = R::BarSectionRecording<D::ExtendedObjectDouble<D::BarSectionTag>>;
using BeamShapeContainer =
    R::BeamShapeContainerRecording<D::ExtendedObjectDouble<D::BeamShapeContainerTag>>;
using BeamShapeNumerical =
    R::BeamShapeNumericalRecording<D::BeamShapeDouble<D::BeamShapeNumericalTag>>;
using BeamShapeProfile1D =
    R::BeamShapeProfile1DRecording<D::BeamShapeDouble<D::BeamShapeProfile1DTag>>;
using BeamShapeStandard =
    R::BeamShapeStandardRecording<D::BeamShapeDouble<D::BeamShapeStandardTag>>;
using BeamSpan = D::TestBeamSpan;
using CompositeZone = R::CompositeZoneRecording<D::ExtendedObjectDouble<D::CompositeZoneTag>>;
using ShellBehavior = R::ShellBehaviorRecording<D::ExtendedObjectDouble<D::ShellBehaviorTag>>;
using ShellSection = D::TestShellSection;

using BarBehaviorManager = D::ManagerDouble<D::BarBehaviorManagerTag>;
using BarSectionManager = D::ManagerDouble<D::BarSectionManagerTag>;
using BeamShapeContainerManager = D::ManagerDouble<D::BeamShapeContainerManagerTag>;
using BeamShapeNumericalManager = D::ManagerDouble<D::BeamShapeNumericalManagerTag>;
using BeamShapeProfile1DManager = D::ManagerDouble<D::BeamShapeProfile1DManagerTag>;
using BeamShapeStandardManager = D::ManagerDouble<D::BeamShapeStandardManagerTag>;
using BeamSpanManager = D::ManagerDouble<D::BeamSpanManagerTag>;
using CompositeZoneManager = D::ManagerDouble<D::CompositeZoneManagerTag>;
using ShellBehaviorManager = D::ManagerDouble<D::ShellBehaviorManagerTag>;
using ShellSectionManager = D::ManagerDouble<D::ShellSectionManagerTag>;

using BeamSpanQuery = R::BeamSpanQueryRecording<D::QueryDouble<D::BeamSpanQueryTag>>;
using ShellSectionQuery = R::ShellSectionQueryRecording<D::QueryDouble<D::ShellSectionQueryTag>>;

}  // namespace ZOV::QOB::generated::built

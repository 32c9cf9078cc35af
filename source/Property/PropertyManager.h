// The property managers: one manager per persistent property type, all of one family that
// differs only in its row of the table below. A manager creates new objects of its type in a
// model, opens stored ones by name and wraps persistent objects at hand, always through the
// component's creators (so that every object is born with its tie), and gives the object
// model its type name and the names of its two interfaces.
//
// The row of a type: type name, manager and object interface names, creation style
// (ExtendedCore: createExtendedCore / wrapExtendedCore; DPO: createDPO / wrapDPO; all open
// with openDPO and quickwrapDPO), type group, create flag, parent types (one comma-separated
// text, passed unchanged), the object creator, and whether the manager offers quickwrap
// (ShellSectionManager only).
//
// create (name, parent): a new persistent object of the row, built by the creator with
//   ConstructOption 0; the proxy cache is not consulted, and the new object goes into it.
//   Whatever can fail without the persistent object fails before it is made (the service
//   access, a factory without the proxy-cache interface: 2010000001 "...ZOV.QOB.IQOBProxyCache
//   failed...", an object class not built into the component: the creator's 2040000001), so
//   that a failed create leaves no new persistent object in the model.
// open (name, parent): the stored object of that name (openDPO; an unknown name throws the
//   object model's kObjectNotFound); the live cached object when the proxy cache holds one,
//   otherwise a new one (ConstructOption 2), which goes into the cache.
// wrap (service): the object of a persistent object (or of a service that is one); the live
//   cached object, or a new one (ConstructOption 1) that goes into the cache.
// quickwrap (persistent object), ShellSectionManager only: as wrap, without a look-up.
// createObject, openObject, wrapObject: the typed operation, as IQOBObjectInterface.
// An empty object factory (start-up without "ZOV.QOB.QOBCore"): every create, open and
// wrap throws the object model's ZOVUserException_22 kNoObjectFactory, nothing is made.
// Every conversion is checked (the cast exception, 2010000000 + the kernel's code).
#pragma once

#include <unicode/unistr.h>

#include "ZOV/Framework.h"
#include "ZOV/PersistenceFW/CAEData/IDynamicPersistentObjectInterface.h"
#include "ZOV/QOB/IQOBBarBehaviorPropertyInterface.h"
#include "ZOV/QOB/IQOBBarSectionPropertyInterface.h"
#include "ZOV/QOB/IQOBBeamShapeContainerInterface.h"
#include "ZOV/QOB/IQOBBeamShapeNumericalInterface.h"
#include "ZOV/QOB/IQOBBeamShapeProfile1DInterface.h"
#include "ZOV/QOB/IQOBBeamShapeStandardInterface.h"
#include "ZOV/QOB/IQOBBeamSpanInterface.h"
#include "ZOV/QOB/IQOBCompositeZoneInterface.h"
#include "ZOV/QOB/IQOBShellBehaviorPropertyInterface.h"
#include "ZOV/QOB/IQOBShellSectionPropertyInterface.h"
#include "ZOV/QOB/ObjectModelTypes.h"
#include "ZOV/QOB/QOBObjectManager.h"
#include "ZOV/QOB/ZOVIOrvaneServiceAccess.h"

namespace ZOV::QOB {

enum class CreationStyle { ExtendedCore, DPO };

using ObjectCreator = ZOVIService (ZOVIOrvaneServiceAccess::*)(
    const ObjectManagerPtr& manager,
    const PersistenceFW::CAEData::DynamicPersistentObjectPtr& persistentObject,
    ConstructOption option);

// The family table, one row per type, in start-up order:
//   ROW(Class, object interface, manager interface name, object interface name, style,
//       type group, flag, parent types, quickwrap)
// The texts are expressions over the component's constant texts (ZOV/QOB/OrvaneTexts.h,
// ZOV/QOB/generated/InterfaceNames.h), read where the rows are defined.
// clang-format off
#define ORVANE_MANAGER_TABLE(ROW)                                                                      \
    ROW(BarBehavior, IQOBBarBehaviorPropertyInterface,                                                 \
        InterfaceNames::kIQOBBarBehaviorPropertyManager, InterfaceNames::kIQOBBarBehaviorProperty,     \
        ExtendedCore, QOB_TYPEGROUP_BEHAVIOR, true, Texts::kModelParentTypes, false)                   \
    ROW(BarSection, IQOBBarSectionPropertyInterface,                                                   \
        InterfaceNames::kIQOBBarSectionPropertyManager, InterfaceNames::kIQOBBarSectionProperty,       \
        ExtendedCore, QOB_TYPEGROUP_SECTION, true, Texts::kModelParentTypes, false)                    \
    ROW(ShellBehavior, IQOBShellBehaviorPropertyInterface,                                             \
        InterfaceNames::kIQOBShellBehaviorPropertyManager, InterfaceNames::kIQOBShellBehaviorProperty, \
        ExtendedCore, QOB_TYPEGROUP_BEHAVIOR, true, Texts::kModelParentTypes, false)                   \
    ROW(ShellSection, IQOBShellSectionPropertyInterface,                                               \
        InterfaceNames::kIQOBShellSectionPropertyManager, InterfaceNames::kIQOBShellSectionProperty,   \
        ExtendedCore, QOB_TYPEGROUP_SECTION, true, Texts::kModelParentTypes, true)                     \
    ROW(BeamSpan, IQOBBeamSpanInterface,                                                               \
        InterfaceNames::kIQOBBeamSpanManager, InterfaceNames::kIQOBBeamSpan,                           \
        ExtendedCore, QOB_TYPEGROUP_SECTION, true, Texts::kModelParentTypes, false)                    \
    ROW(BeamShapeContainer, IQOBBeamShapeContainerInterface,                                           \
        InterfaceNames::kIQOBBeamShapeContainerManager, InterfaceNames::kIQOBBeamShapeContainer,       \
        ExtendedCore, QOB_TYPEGROUP_GENERAL, false, icu::UnicodeString(), false)                       \
    ROW(BeamShapeStandard, IQOBBeamShapeStandardInterface,                                             \
        InterfaceNames::kIQOBBeamShapeStandardManager, InterfaceNames::kIQOBBeamShapeStandard,         \
        DPO, QOB_TYPEGROUP_GENERAL, true, Texts::kContainerOrModelParentTypes, false)                  \
    ROW(BeamShapeNumerical, IQOBBeamShapeNumericalInterface,                                           \
        InterfaceNames::kIQOBBeamShapeNumericalManager, InterfaceNames::kIQOBBeamShapeNumerical,       \
        DPO, QOB_TYPEGROUP_GENERAL, true, Texts::kContainerOrModelParentTypes, false)                  \
    ROW(BeamShapeProfile1D, IQOBBeamShapeProfile1DInterface,                                           \
        InterfaceNames::kIQOBBeamShapeProfile1DManager, InterfaceNames::kIQOBBeamShapeProfile1D,       \
        DPO, QOB_TYPEGROUP_GENERAL, true, Texts::kContainerOrModelParentTypes, false)                  \
    ROW(CompositeZone, IQOBCompositeZoneInterface,                                                     \
        InterfaceNames::kIQOBCompositeZoneManager, InterfaceNames::kIQOBCompositeZone,                 \
        ExtendedCore, QOB_TYPEGROUP_SECTION, true, Texts::kModelOrContainerParentTypes, false)
// clang-format on

// The row of one type as a type (Class##Row): its texts are the component's constants.
#define ORVANE_MANAGER_ROW(Class, ObjectIface, ManagerName, ObjectName, Style, Group, Flag, \
                           Parents, Quick)                                                  \
    struct Class##Row {                                                                     \
        using ObjectInterface = ObjectIface;                                                \
        static icu::UnicodeString typeName();                                               \
        static icu::UnicodeString managerInterfaceName();                                   \
        static icu::UnicodeString objectInterfaceName();                                    \
        static icu::UnicodeString parentTypes();                                            \
        static constexpr CreationStyle kStyle = CreationStyle::Style;                       \
        static constexpr NameManager::QOBObjectTypeGroups kTypeGroup = NameManager::Group;  \
        static constexpr bool kFlag = Flag;                                                 \
        static constexpr ObjectCreator kCreator = &ZOVIOrvaneServiceAccess::create##Class;  \
        static constexpr bool kQuickwrap = Quick;                                           \
    };
ORVANE_MANAGER_TABLE(ORVANE_MANAGER_ROW)
#undef ORVANE_MANAGER_ROW

// The manager of the type of Row, over the object model's QOBObjectManager; no members of
// its own (the base holds the service access, which is the manager's tie, and the object
// factory).
template <class Row>
class PropertyManager : public QOBObjectManager {
  public:
    using Object = ZOVSmartPointer<typename Row::ObjectInterface>;
    using DynamicPersistentObjectPtr = PersistenceFW::CAEData::DynamicPersistentObjectPtr;

    PropertyManager(Framework::ZOVIServiceAccess* serviceAccess, const ObjectFactoryPtr& factory);
    ~PropertyManager() override;

    icu::UnicodeString getTypeName() override;
    icu::UnicodeString getManagerInterfaceName() override;
    icu::UnicodeString getObjectInterfaceName() override;
    ObjectPtr createObject(const icu::UnicodeString& name, const ZOVIService& parent) override;
    ObjectPtr wrapObject(const ZOVIService& service) override;
    ObjectPtr openObject(const icu::UnicodeString& name, const ZOVIService& parent) override;

    Object create(const icu::UnicodeString& name, const ZOVIService& parent);
    Object open(const icu::UnicodeString& name, const ZOVIService& parent);
    Object wrap(const ZOVIService& service);
    Object quickwrap(const DynamicPersistentObjectPtr& persistentObject) requires(Row::kQuickwrap);

  private:
    ZOVIOrvaneServiceAccess& orvaneAccess();
    // The object of `persistentObject`, new from the creator, converted and cached.
    Object build(const DynamicPersistentObjectPtr& persistentObject, ConstructOption option);
};

// The ten managers.
#define ORVANE_MANAGER_CLASS(Class, ...)                              \
    class Class##Manager final : public PropertyManager<Class##Row> { \
      public:                                                         \
        using PropertyManager::PropertyManager;                       \
        ~Class##Manager() override;                                   \
    };
ORVANE_MANAGER_TABLE(ORVANE_MANAGER_CLASS)
#undef ORVANE_MANAGER_CLASS

}  // namespace ZOV::QOB

/*
 * Implements the property managers as one template whose behaviour is chosen by a row type, and
 * instantiates it for the rows of the manager table. Creating, opening and wrapping share one
 * path: the base class yields a persistent object, the row's creator on the service access builds
 * the object for it, a checked cast gives the typed pointer, and the object is entered in the
 * proxy cache. Opening and wrapping return early when the base hands back a cached object, while
 * creating goes straight to the creator. The untyped operations forward to the typed ones.
 */
#include "PropertyManager.h"

#include "BuiltClassesSupport.h"
#include "PropertyServiceAccess.h"
#include "ZOV/QOB/IQOBProxyCacheInterface.h"
#include "ZOV/QOB/OrvaneTexts.h"
#include "ZOV/QOB/generated/InterfaceNames.h"
#include ORVANE_BUILT_CLASSES_HEADER

namespace ZOV::QOB {

namespace {

// Whether the object class of a row is built into this component (BuiltClasses.h).
template <class Row>
constexpr bool kObjectClassBuilt = false;
// Uses the first column of a row and swallows the others through the variadic parameter. For
// BarSection it sets kObjectClassBuilt<BarSectionRow> to isBuilt<built::BarSection>; a row without
// such a specialisation would count as not built.
#define ORVANE_OBJECT_CLASS_BUILT(Class, ...) \
    template <>                               \
    constexpr bool kObjectClassBuilt<Class##Row> = generated::isBuilt<generated::built::Class>;
// The specialisations must come before create is instantiated, because a specialisation declared
// after its first implicit use is ill-formed.
ORVANE_MANAGER_TABLE(ORVANE_OBJECT_CLASS_BUILT)
#undef ORVANE_OBJECT_CLASS_BUILT

// The object factory's proxy cache (a checked cast; an empty factory gives an empty cache,
// and the object model's helpers refuse to work without a factory).
ZOVSmartPointer<IQOBProxyCacheInterface> proxyCacheOf(const ObjectFactoryPtr& factory) {
    return ZOVSmartPointer<IQOBProxyCacheInterface>(factory, Cast::Checked);
}

// Registers a new object in the proxy cache. The cache's answer is not a failure of the
// operation: the object stands, and a later open or wrap builds another one.
void cache(const ZOVSmartPointer<IQOBProxyCacheInterface>& proxyCache, const ObjectPtr& object) {
    // An empty pointer passes the checked cast in proxyCacheOf, so it is caught here before the
    // dereference. In create this throw lands in the catch block, which takes the new persistent
    // object back.
    if (!proxyCache) throwCastFailure(IQOBProxyCacheInterface::kNameText, kInterfaceNotImplemented);
    (void)proxyCache->addToProxyCache(object);
}

}  // namespace

// ---- the rows ----------------------------------------------------------------------------

#define ORVANE_MANAGER_ROW_TEXTS(Class, ObjectIface, ManagerName, ObjectName, Style, Group, Flag, \
                                 Parents, Quick)                                                  \
    icu::UnicodeString Class##Row::typeName() {                                                   \
        return Texts::k##Class##Type;                                                             \
    }                                                                                             \
    icu::UnicodeString Class##Row::managerInterfaceName() {                                       \
        return ManagerName;                                                                       \
    }                                                                                             \
    icu::UnicodeString Class##Row::objectInterfaceName() {                                        \
        return ObjectName;                                                                        \
    }                                                                                             \
    icu::UnicodeString Class##Row::parentTypes() {                                                \
        return Parents;                                                                           \
    }
ORVANE_MANAGER_TABLE(ORVANE_MANAGER_ROW_TEXTS)
#undef ORVANE_MANAGER_ROW_TEXTS

// ---- the family --------------------------------------------------------------------------

template <class Row>
PropertyManager<Row>::PropertyManager(Framework::ZOVIServiceAccess* serviceAccess,
                                      const ObjectFactoryPtr& factory)
    : QOBObjectManager(serviceAccess, factory) {}

template <class Row>
PropertyManager<Row>::~PropertyManager() = default;

template <class Row>
icu::UnicodeString PropertyManager<Row>::getTypeName() {
    return Row::typeName();
}
template <class Row>
icu::UnicodeString PropertyManager<Row>::getManagerInterfaceName() {
    return Row::managerInterfaceName();
}
template <class Row>
icu::UnicodeString PropertyManager<Row>::getObjectInterfaceName() {
    return Row::objectInterfaceName();
}

template <class Row>
ObjectPtr PropertyManager<Row>::createObject(const icu::UnicodeString& name,
                                             const ZOVIService& parent) {
    // create has already made this same conversion for the cache, so an object that is not an
    // ObjectPtr fails there, while the persistent object can still be discarded.
    return ObjectPtr(create(name, parent), Cast::Checked);
}
template <class Row>
ObjectPtr PropertyManager<Row>::wrapObject(const ZOVIService& service) {
    return ObjectPtr(wrap(service), Cast::Checked);
}
template <class Row>
ObjectPtr PropertyManager<Row>::openObject(const icu::UnicodeString& name,
                                           const ZOVIService& parent) {
    return ObjectPtr(open(name, parent), Cast::Checked);
}

template <class Row>
ZOVIOrvaneServiceAccess& PropertyManager<Row>::orvaneAccess() {
    return pattern::orvaneAccessOf(getServiceAccess());
}

template <class Row>
typename PropertyManager<Row>::Object PropertyManager<Row>::create(const icu::UnicodeString& name,
                                                                   const ZOVIService& parent) {
    // What can fail without the persistent object is done first: a failed create leaves
    // no new persistent object in the model.
    ZOVIOrvaneServiceAccess& access = orvaneAccess();
    // Creators receive the manager as an interface pointer obtained through its service access,
    // not as a raw this.
    const ObjectManagerPtr self(access.getZOVIService(), Cast::Checked);
    // For a built class this branch is dropped at compile time. For the others the empty
    // persistent object is enough, since nothing has been made in the model yet.
    if constexpr (!kObjectClassBuilt<Row>) {
        // The creator of a class that is not built fails, naming the class, before it
        // looks at its arguments.
        (void)(access.*Row::kCreator)(self, DynamicPersistentObjectPtr(), ConstructOption::New);
    }
    // Fetched here, and not at the caching step as build does, so that a factory without the
    // interface throws while there is nothing to take back.
    const ZOVSmartPointer<IQOBProxyCacheInterface> proxyCache = proxyCacheOf(getObjectFactory());

    const icu::UnicodeString parentTypes = Row::parentTypes();
    // The row's style picks the base call; the arguments are the same for both. BarSection
    // (ExtendedCore) goes to createExtendedCore with the section group, BeamShapeStandard (DPO) to
    // createDPO with the general group.
    const DynamicPersistentObjectPtr persistentObject =
        Row::kStyle == CreationStyle::ExtendedCore
            ? createExtendedCore(name, parent, Row::kTypeGroup, Row::kFlag, parentTypes,
                                 icu::UnicodeString())
            : createDPO(name, parent, Row::kTypeGroup, Row::kFlag, parentTypes,
                        icu::UnicodeString());
    // The block covers the creator, the checked cast and the caching, so a failure in any of them
    // undoes the creation. persistentObject is declared outside it because the handler still needs
    // it.
    try {
        const Object object((access.*Row::kCreator)(self, persistentObject, ConstructOption::New),
                            Cast::Checked);
        cache(proxyCache, ObjectPtr(object, Cast::Checked));
        return object;
    } catch (...) {
        // No object stands for the new persistent object: it leaves the model again.
        discardCreated(persistentObject);
        // A bare throw passes the original exception on with its type intact, so callers see the
        // real cause and not the clean-up.
        throw;
    }
}

template <class Row>
typename PropertyManager<Row>::Object PropertyManager<Row>::open(const icu::UnicodeString& name,
                                                                 const ZOVIService& parent) {
    // Every row opens through openDPO, whatever its creation style; kStyle matters for create and
    // wrap only.
    const DynamicPersistentObjectPtr persistentObject = openDPO(name, parent, icu::UnicodeString());
    ObjectPtr cached;
    (void)quickwrapDPO(persistentObject, cached);
    // Only the cached object is of interest from quickwrapDPO, as the persistent object is already
    // at hand. The cast is checked, so a cached object without the row's interface throws instead
    // of coming back under the wrong type.
    if (cached) return Object(cached, Cast::Checked);
    // A failure from here on discards nothing: the persistent object was stored before this call
    // and must stay in the model.
    return build(persistentObject, ConstructOption::Open);
}

template <class Row>
typename PropertyManager<Row>::Object PropertyManager<Row>::wrap(const ZOVIService& service) {
    ObjectPtr cached;
    // One call answers both questions: it fills cached when a live object exists, and returns the
    // persistent object needed to build a new one otherwise.
    const DynamicPersistentObjectPtr persistentObject =
        Row::kStyle == CreationStyle::ExtendedCore
            ? wrapExtendedCore(service, cached, icu::UnicodeString())
            : wrapDPO(service, cached, icu::UnicodeString());
    if (cached) return Object(cached, Cast::Checked);
    return build(persistentObject, ConstructOption::Wrap);
}

// The constraint removes this member from rows whose kQuickwrap is false. It takes the
// extended-core call without looking at kStyle, which fits ShellSection, the one row that enables
// it.
template <class Row>
typename PropertyManager<Row>::Object PropertyManager<Row>::quickwrap(
    const DynamicPersistentObjectPtr& persistentObject) requires(Row::kQuickwrap) {
    ObjectPtr cached;
    const DynamicPersistentObjectPtr wrapped = quickwrapExtendedCore(persistentObject, cached);
    if (cached) return Object(cached, Cast::Checked);
    return build(wrapped, ConstructOption::Wrap);
}

// Callers must ask the cache first, as open, wrap and quickwrap do; build itself does not look and
// would make a second object for the same persistent object. The option tells the creator whether
// the object is being opened or wrapped.
template <class Row>
typename PropertyManager<Row>::Object PropertyManager<Row>::build(
    const DynamicPersistentObjectPtr& persistentObject, ConstructOption option) {
    ZOVIOrvaneServiceAccess& access = orvaneAccess();
    const ObjectManagerPtr self(access.getZOVIService(), Cast::Checked);
    const Object object((access.*Row::kCreator)(self, persistentObject, option), Cast::Checked);
    cache(proxyCacheOf(getObjectFactory()), ObjectPtr(object, Cast::Checked));
    return object;
}

#define ORVANE_MANAGER_DEFINITIONS(Class, ...)  \
    template class PropertyManager<Class##Row>; \
    Class##Manager::~Class##Manager() = default;
// The member bodies are visible only in this source file, so other files can link against a
// manager only because its row is instantiated here. Explicit instantiation skips quickwrap where
// its constraint is not met.
ORVANE_MANAGER_TABLE(ORVANE_MANAGER_DEFINITIONS)
#undef ORVANE_MANAGER_DEFINITIONS

}  // namespace ZOV::QOB

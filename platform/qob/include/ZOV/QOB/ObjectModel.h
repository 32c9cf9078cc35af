// The object model for hosts and tests: creating models and the object factory,
// publishing the factory, the model operations that run through objects' interfaces, and
// the model's configurable answers.
//
// A typical set-up (a host or a test that loads the component):
//
//   ObjectFactoryPtr factory = ObjectModel::createObjectFactory();
//   ObjectModel::publishObjectFactory(host.registry(), factory);    // "ZOV.QOB.QOBCore"
//   DynamicPersistentObjectPtr root = ObjectModel::createModel(u"Model", factory);
//   ZOVIService service = host.createService();    // the component registers its managers
//   auto manager = interface_cast<IQOBObjectServiceInterface>(service)->getManager(
//       u"Property::BarBehavior");
//   ObjectPtr bar = manager->createObject(u"Bar1", root);           // parent: the root
//
// Lifetimes: a model lives while a reference to its root is held; it holds its objects and
// its factory. The factory holds managers and cached objects weakly, so it keeps nothing of
// a component alive. Objects that outlive their model answer with kModelClosed.
#pragma once

#include <unicode/unistr.h>

#include <cstdint>
#include <optional>
#include <string>

#include "ZOV/QOB/ObjectModelTypes.h"
#include "ZOV/ServiceRegistry.h"
#include "ZOV/Visibility.h"
#include "ZOV/ZOVResult.h"

namespace ZOV::QOB::ObjectModel {

inline constexpr const char16_t* kObjectFactoryServiceName = u"ZOV.QOB.QOBCore";
inline constexpr const char16_t* kModelTypeName = u"Simulation.Model";
inline constexpr const char16_t* kGenericContainerTypeName = u"Simulation.GenericContainer";
// The model's other object types that the property types refer to: objects of them are
// made with createPersistentObject (or through the factory) and wrapped by the factory into
// objects answering their interfaces (IQOBApplicationRegionInterface, IQOBPlyInterface,
// IQOBSheetStockInterface, IQOBLayeredPanelInterface, IQOBGeomBodyInterface,
// IQOBGeometryInterface). The core object of a geometry body is an IGeomBodyInterface, of a
// geometry an IGeometryInterface; the core objects of the section property types are
// ISectionPropertyInterface and IPropertyInterface (the geometries holding the property).
inline constexpr const char16_t* kApplicationRegionTypeName = u"Regions::ApplicationRegion";
inline constexpr const char16_t* kPlyTypeName = u"Composite::Ply";
inline constexpr const char16_t* kSheetStockTypeName = u"Composite::SheetStock";
inline constexpr const char16_t* kLayeredPanelTypeName = u"Composite::LayeredPanel";
inline constexpr const char16_t* kGeomBodyTypeName = u"Geometry::GeomBody";
inline constexpr const char16_t* kGeometryTypeName = u"Geometry::Geometry";
// One of the model's other object types: a one-dimensional profile, made with
// createPersistentObject; its objects answer IQOBProfile1DInterface.
inline constexpr const char16_t* kProfile1DTypeName = u"Geometry::Profile1D";

struct ModelOptions {
    // false: the root's core object is a plain core object without IModelInterface (a
    // model whose root cannot answer model queries).
    bool withModelCore = true;
};

// A new, empty model: its root ("Simulation.Model", named `name`), whose core object is
// the model (PersistenceFW::CAEData::IModelInterface). `factory` (may be empty, see
// attachObjectFactory) is the factory that the model operations below wrap objects with.
ZOV_SHARED PersistenceFW::CAEData::DynamicPersistentObjectPtr createModel(
    const icu::UnicodeString& name, const ObjectFactoryPtr& factory = ObjectFactoryPtr(),
    ModelOptions options = ModelOptions());
// Gives the model of `anyObject` (root, object or core of the model) its factory.
ZOV_SHARED void attachObjectFactory(const ZOVIService& anyObject, const ObjectFactoryPtr& factory);

// A new object factory service: IQOBObjectFactoryInterface, IQOBProxyCacheInterface and
// IQOBCoreAccessorInterface, with its own units service (SI-millimetre model units).
ZOV_SHARED ObjectFactoryPtr createObjectFactory();
// Publishes `factory` in `registry` as "ZOV.QOB.QOBCore" (an empty handle publishes the
// empty answer that a host without object model gives).
ZOV_SHARED void publishObjectFactory(Framework::ServiceRegistry& registry,
                                     const ObjectFactoryPtr& factory);

// A persistent object of any defined type made directly in the model of `parent` (for
// the model's other object types in tests); joins the parent's container like an object
// created by a manager. Throws QOBException (kUnknownType, kNotAPersistentObject).
ZOV_SHARED PersistenceFW::CAEData::DynamicPersistentObjectPtr createPersistentObject(
    const icu::UnicodeString& typeName, const icu::UnicodeString& name,
    const ZOVIService& parent, bool withCore = true);

// How a manager's create helper made an object (style "ExtendedCore" or "DPO", the type
// group, the flag, the parent-types text and the last text, all as passed). Objects made
// otherwise have style "Model" (a root) or "Direct" (createPersistentObject).
struct CreationRecord {
    std::string style;
    int32_t typeGroup = 0;
    bool flag = false;
    icu::UnicodeString parentTypes;
    icu::UnicodeString text;
};
// The record of a persistent object (or of an object, by its persistent object).
ZOV_SHARED std::optional<CreationRecord> creationRecordOf(const ZOVIService& object);

// Model operations. Each reaches objects through their object interfaces (wrapped by the
// model's factory), never through their implementation classes, so a class's own versions
// of the operations run. Throw QOBException kNoObjectFactory when the model has no factory.
//
// orphanObject: cleanupBeforeOrphan of the object, the object marked orphaned, then
// updateReference(object, id, false) of every object holding a reference to it that was
// stored with notification. restoreObject: the mark removed, cleanupAfterRestore, then
// updateReference(object, id, true) of the same holders, in the same order.
ZOV_SHARED void orphanObject(const ZOVIService& object);
ZOV_SHARED void restoreObject(const ZOVIService& object);
// objectUpgrade(versionIndex, localVersion, the object's persistent object, objects) of
// the object; its result.
ZOV_SHARED ZOVResult_22_9 upgradeObject(const ZOVIService& object, const std::string& versionIndex,
                                        uint32_t localVersion, IQOBObjectSequence& objects);

// Test seams: the model's answers and object states (`model`: any object of the model).
// The highest property ID: by default the highest of the model's objects.
ZOV_SHARED void setHighestPropertyIDAnswer(const ZOVIService& model, uint32_t id,
                                           int32_t code = 0);
ZOV_SHARED void clearHighestPropertyIDAnswer(const ZOVIService& model);
// The related objects: by default none, with code 0.
ZOV_SHARED void setRelatedObjectsAnswer(const ZOVIService& model,
                                        const PersistenceFW::CAEData::PersistentObjectSequence& objects,
                                        int32_t code = 0);
ZOV_SHARED void clearRelatedObjectsAnswer(const ZOVIService& model);
// Objects are created in the working set.
ZOV_SHARED void setWorkingSetObject(const ZOVIService& object, bool inWorkingSet);
// The integer of the upgrade-failure result (kDefaultUpgradeFailureCode at first).
ZOV_SHARED void setUpgradeFailureCode(const ObjectFactoryPtr& factory, int32_t code);
// getStationNodeIDs of the FE mesh `curve` (its object, persistent object or core) throws
// ZOVUserException_22 with `text` from now on; an empty text takes the refusal back. Throws
// QOBException for a service that is no FE mesh of a model.
ZOV_SHARED void refuseStationNodeIDs(const ZOVIService& curve, const icu::UnicodeString& text);

}  // namespace ZOV::QOB::ObjectModel

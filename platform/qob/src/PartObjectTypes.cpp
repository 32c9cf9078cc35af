// Parts, mesh bodies, associations, discrete regions and geometries: their own operations,
// written over the attributes of their persistent objects (see the type definitions in
// Schema.cpp), and the queries of discrete regions.
#include "PartObjectTypes.h"

#include <bit>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ObjectTypeSupport.h"
#include "Store.h"
#include "ZOV/PersistenceFW/CAEData/IGeometryInterface.h"
#include "ZOV/PersistenceFW/CAEData/IModelInterface.h"
#include "ZOV/PersistenceFW/CAEData/ISectionPropertyInterface.h"
#include "ZOV/QOB/IQOBAssociationInterface.h"
#include "ZOV/QOB/IQOBDiscreteRegionInterface.h"
#include "ZOV/QOB/IQOBGeometryInterface.h"
#include "ZOV/QOB/IQOBMeshBodyInterface.h"
#include "ZOV/QOB/IQOBPartInterface.h"
#include "ZOV/QOB/QOBException.h"
#include "ZOV/QOB/SimpleTies.h"
#include "ZOV/QOB/Testing.h"
#include "ZOV/ServiceImpl.h"
#include "ZOV/StringUtility.h"

namespace ZOV::QOB::detail {

namespace {

namespace PFW = PersistenceFW::CAEData;
using Int64Array = DynamicArray::ArrayPtr1<int64_t>;
using Real64Array = DynamicArray::ArrayPtr1<double>;
using Util::Units::FloatValue;

constexpr const char16_t* kPartType = u"Part::Part";
constexpr const char16_t* kAssociationType = u"Association::Association";
constexpr const char16_t* kMeshPartType = u"Part::MeshPart";

// Reference identifiers of an association's notifying references.
constexpr uint64_t kPropertyReference = 1;
constexpr uint64_t kMeshBodyReference = 2;

// The kind of an association that assigns its property to listed geometries.
constexpr int32_t kGeometriesKind = 2;

[[noreturn]] void refuse(int32_t code, const std::string& text) {
    QOBException::throwResult(failure(code, fromUtf8(text)));
}

// Testing::enterCall, its fault thrown.
void enter(const char* operation, std::string detail) {
    if (auto fault = Testing::enterCall(operation, std::move(detail))) QOBException::throwResult(*fault);
}

// Whether `object` stands for a persistent object of a model (so that it can be stored).
bool isPersistent(const ZOVIService& object) { return PFW::detail::resolve(object) != nullptr; }

template <class Base, class Tie>
class PartOperations : public Base {
public:
    ZOVSmartPointer<IQOBAssociationInterface> createAssociation(const icu::UnicodeString& name) override {
        QOBExtendedCoreObject& part = objectOf<Tie>(this);
        enter("createAssociation", quoted(part.getName()) + " " + quoted(name));
        return interface_cast<IQOBAssociationInterface>(
            part.createAnyObject(kAssociationType, name, part.getDynObject()));
    }
    MeshPartSequence getMeshParts() override {
        const IQOBObjectSequence children = objectOf<Tie>(this).getChildrenByType(kMeshPartType);
        std::vector<MeshPartPtr> parts;
        parts.reserve(children.size());
        for (const ObjectPtr& child : children) parts.emplace_back(child, Cast::Checked);
        return MeshPartSequence(std::move(parts));
    }

protected:
    ~PartOperations() = default;
};

template <class Base, class Tie>
class MeshBodyOperations : public Base {
public:
    ZOVSmartPointer<IQOBPartInterface> getPart() override {
        for (ObjectPtr up = objectOf<Tie>(this).getParent(); up; up = up->getParent()) {
            if (up->getTypeName() == kPartType) return interface_cast<IQOBPartInterface>(up);
        }
        return ZOVSmartPointer<IQOBPartInterface>();
    }

protected:
    ~MeshBodyOperations() = default;
};

template <class Base, class Tie>
class AssociationOperations : public Base {
public:
    int32_t getAssociationType() override {
        return objectOf<Tie>(this).getInt32Attribute(u"AssociationType");
    }
    MeshBodyPtr getMeshBody() override {
        return loadReference<IQOBMeshBodyInterface>(objectOf<Tie>(this), u"MeshBody");
    }
    ZOVSequence<int64_t> getEntityIds() override {
        return ZOVSequence<int64_t>(
            loadArray<Int64Array>(objectOf<Tie>(this), u"EntityIds", PFW::AttributeType::Int64Array)
                .values());
    }
    int32_t getEntityType() override { return objectOf<Tie>(this).getInt32Attribute(u"EntityType"); }
    ObjectPtr getProperty() override { return objectOf<Tie>(this).getQOBInfAttribute(u"Property"); }

    void setAssociation(const MeshBodyPtr& meshBody, const ZOVSequence<int64_t>& entityIds,
                        int32_t entityType, const ObjectPtr& property, bool add) override {
        QOBExtendedCoreObject& association = objectOf<Tie>(this);
        const std::string name = quoted(association.getName());
        enter("setAssociation", name + " " + std::to_string(entityIds.size()) + " entities");
        if (add) {
            refuse(ResultCode::kNotSupported,
                   "setAssociation: adding entities to those of the association " + name +
                       " (add true) is not offered");
        }
        if (!meshBody || !isPersistent(ZOVIService(meshBody))) {
            refuse(ResultCode::kBadArgument,
                   "setAssociation: no mesh body of the model given for the association " + name);
        }
        checkProperty("setAssociation", name, property);
        write(association, 3, ObjectPtr(meshBody, Cast::Checked),
              Int64Array::fromValues(entityIds.items()), entityType, property);
    }
    void setPartAssociation(const ObjectPtr& property) override {
        QOBExtendedCoreObject& association = objectOf<Tie>(this);
        checkProperty("setPartAssociation", quoted(association.getName()), property);
        write(association, 1, ObjectPtr(), Int64Array(), 0, property);
    }
    void setGeometryAssociation(const GeometryObjectSequence& geometries, int32_t kind,
                                const ObjectPtr& property) override {
        QOBExtendedCoreObject& association = objectOf<Tie>(this);
        const std::string name = quoted(association.getName());
        enter("setGeometryAssociation", name + " " + std::to_string(geometries.size()) + " geometries");
        if (kind != kGeometriesKind) {
            refuse(ResultCode::kNotSupported, "setGeometryAssociation: the kind " + std::to_string(kind) +
                                                  " given to the association " + name +
                                                  " is not offered (only 2, geometries)");
        }
        checkProperty("setGeometryAssociation", name, property);
        const PFW::SectionPropertyPtr section(property->getCoreObject(), Cast::Unchecked);
        if (!section) {
            refuse(ResultCode::kBadArgument,
                   "setGeometryAssociation: the property given to the association " + name + " is no section property");
        }
        std::vector<PFW::GeometryPtr> cores;
        PFW::IPODynamicArray held = PFW::IPODynamicArray::create(geometries.size(), 0, DynamicArray::destroyTrivially);
        for (std::size_t i = 0; i < geometries.size(); ++i) {
            const GeometryObjectPtr& geometry = geometries[i];
            const PFW::GeometryPtr core = geometry && isPersistent(ZOVIService(geometry))
                                              ? PFW::GeometryPtr(geometry->getCoreObject(), Cast::Unchecked)
                                              : PFW::GeometryPtr();
            if (!core) {
                refuse(ResultCode::kBadArgument, "setGeometryAssociation: entry " + std::to_string(i) +
                                                     " of the geometries given to the association " + name +
                                                     " is no geometry of the model");
            }
            cores.push_back(core);
            held[i] = PFW::PersistentObjectPtr(core);
        }
        for (const PFW::GeometryPtr& core : cores) QOBException::throwIfFailed(core->setSectionProperty(section));
        write(association, kGeometriesKind, ObjectPtr(), Int64Array(), 0, property);
        association.setPOInfDynamicArrayAttribute(u"Geometries", held, false, 0);
    }

protected:
    ~AssociationOperations() = default;

private:
    static void checkProperty(const char* operation, const std::string& name, const ObjectPtr& property) {
        if (!property || !isPersistent(ZOVIService(property))) {
            refuse(ResultCode::kBadArgument, std::string(operation) +
                                                 ": no property object of the model given for the association " +
                                                 name);
        }
    }
    static void write(QOBExtendedCoreObject& association, int32_t kind, const ObjectPtr& meshBody,
                      const Int64Array& entityIds, int32_t entityType, const ObjectPtr& property) {
        association.setInt32Attribute(u"AssociationType", kind);
        association.setQOBInfAttribute(u"MeshBody", meshBody, true, kMeshBodyReference);
        storeArray(association, u"EntityIds", entityIds);
        association.setInt32Attribute(u"EntityType", entityType);
        association.setQOBInfAttribute(u"Property", property, true, kPropertyReference);
    }
};

// The query of one discrete region: its element data read afresh at every getElementLists.
class DiscreteRegionQuery final : public ZOVServiceImpl<IQOBDiscreteRegionQueryInterface> {
public:
    explicit DiscreteRegionQuery(ZOVSmartPointer<IQOBDiscreteRegionInterface> region)
        : region_(std::move(region)) {}

    void setQueryScope(const MeshPartPtr& scope) override {
        Testing::recordCall("setQueryScope", quoted(region_->getName()) + " " +
                                                 quoted(scope ? scope->getName() : icu::UnicodeString()));
    }

    bool getIdFlag() override {
        const Testing::RegionQueryOverride* o = Testing::regionQueryOverride(region_->getInternalID());
        return o != nullptr && o->idFlag.value_or(false);
    }

    void getElementLists(ZOVSequence<double>& values, ZOVSequence<int64_t>& bodyPositions,
                         ZOVSequence<int64_t>& ids, ZOVSequence<int64_t>& valueIndices) override {
        enter("getElementLists", quoted(region_->getName()));
        const Testing::RegionQueryOverride* o = Testing::regionQueryOverride(region_->getInternalID());
        if (o != nullptr && o->lists) {
            values = ZOVSequence<double>(o->lists->values);
            bodyPositions = ZOVSequence<int64_t>(o->lists->bodyPositions);
            ids = ZOVSequence<int64_t>(o->lists->ids);
            valueIndices = ZOVSequence<int64_t>(o->lists->valueIndices);
            return;
        }
        int32_t entityType = 0;
        Int64Array storedIds;
        Real64Array storedValues;
        Int64Array positions;
        region_->getRegionData(1, entityType, storedIds, storedValues, positions);
        // Each distinct value once, in order of first appearance; equal bits are one value.
        std::vector<double> distinct;
        std::vector<int64_t> indices;
        indices.reserve(storedValues.size());
        std::unordered_map<uint64_t, int64_t> indexOf;
        for (std::size_t k = 0; k < storedValues.size(); ++k) {
            const double v = storedValues[k];
            const auto [it, added] =
                indexOf.try_emplace(std::bit_cast<uint64_t>(v), static_cast<int64_t>(distinct.size()));
            if (added) distinct.push_back(v);
            indices.push_back(it->second);
        }
        values = ZOVSequence<double>(std::move(distinct));
        bodyPositions = ZOVSequence<int64_t>(positions.values());
        ids = ZOVSequence<int64_t>(storedIds.values());
        valueIndices = ZOVSequence<int64_t>(std::move(indices));
    }

protected:
    std::string serviceName() const override { return "ZOV.QOB.DiscreteRegionQuery"; }

private:
    ZOVSmartPointer<IQOBDiscreteRegionInterface> region_;
};

template <class Base, class Tie>
class DiscreteRegionOperations : public Base {
public:
    void getRegionData(int32_t selector, int32_t& entityType, Int64Array& entityIds, Real64Array& values,
                       Int64Array& meshBodyPositions) override {
        QOBExtendedCoreObject& region = objectOf<Tie>(this);
        entityType = region.getInt32Attribute(u"EntityType");
        if (selector != -1 && selector != entityType) {
            entityIds = Int64Array();
            values = Real64Array();
            meshBodyPositions = Int64Array();
            return;
        }
        entityIds = loadArray<Int64Array>(region, u"EntityIds", PFW::AttributeType::Int64Array);
        values = loadArray<Real64Array>(region, u"Values", PFW::AttributeType::Real64Array);
        meshBodyPositions = loadArray<Int64Array>(region, u"MeshBodyPositions", PFW::AttributeType::Int64Array);
    }

    MeshBodySequence getRegionMeshBodies() override {
        QOBExtendedCoreObject& region = objectOf<Tie>(this);
        const PFW::IPODynamicArray stored = region.getPOInfDynamicArrayAttribute(u"MeshBodies");
        std::vector<MeshBodyPtr> bodies;
        bodies.reserve(stored.size());
        for (std::size_t i = 0; i < stored.size(); ++i) {
            bodies.emplace_back(region.wrapAnyObject(ZOVIService(stored[i])), Cast::Checked);
        }
        return MeshBodySequence(std::move(bodies));
    }

    void setRegionData(int32_t entityType, const Int64Array& entityIds, const Real64Array& values,
                       const Int64Array& meshBodyPositions, const MeshBodySequence& meshBodies,
                       bool add) override {
        QOBExtendedCoreObject& region = objectOf<Tie>(this);
        const std::string name = quoted(region.getName());
        enter("setRegionData", name + " " + std::to_string(entityIds.size()) + " entities on " +
                                   std::to_string(meshBodies.size()) + " mesh bodies");
        if (add) {
            refuse(ResultCode::kNotSupported,
                   "setRegionData: merging data into those of the region " + name + " (add true) is not offered");
        }
        if (values.size() != entityIds.size() || meshBodyPositions.size() != entityIds.size()) {
            refuse(ResultCode::kBadArgument,
                   "setRegionData: " + std::to_string(entityIds.size()) + " entity IDs, " +
                       std::to_string(values.size()) + " values and " + std::to_string(meshBodyPositions.size()) +
                       " mesh-body positions given to the region " + name);
        }
        PFW::IPODynamicArray list =
            PFW::IPODynamicArray::create(meshBodies.size(), 0, DynamicArray::destroyTrivially);
        for (std::size_t i = 0; i < meshBodies.size(); ++i) {
            list[i] = PFW::PersistentObjectPtr(meshBodies[i], Cast::Unchecked);
            if (!list[i] || !isPersistent(ZOVIService(list[i]))) {
                refuse(ResultCode::kBadArgument, "setRegionData: entry " + std::to_string(i) +
                                                     " of the mesh-body list given to the region " + name +
                                                     " is no mesh body of the model");
            }
        }
        for (std::size_t k = 0; k < meshBodyPositions.size(); ++k) {
            const int64_t p = meshBodyPositions[k];
            if (p < 0 || static_cast<uint64_t>(p) >= meshBodies.size()) {
                refuse(ResultCode::kBadArgument,
                       "setRegionData: entity " + std::to_string(entityIds[k]) + " of the region " + name +
                           " is given the mesh-body position " + std::to_string(p) + ", outside its list of " +
                           std::to_string(meshBodies.size()));
            }
        }
        region.setInt32Attribute(u"EntityType", entityType);
        storeArray(region, u"EntityIds", entityIds);
        storeArray(region, u"Values", values);
        storeArray(region, u"MeshBodyPositions", meshBodyPositions);
        region.setPOInfDynamicArrayAttribute(u"MeshBodies", list, false, 0);
    }

    FloatValue getUnitTemplate() override { return objectOf<Tie>(this).getFloatValueAttribute(u"UnitTemplate"); }
    DiscreteRegionQueryPtr getRegionQuery() override {
        QOBExtendedCoreObject& region = objectOf<Tie>(this);
        Testing::recordCall("getRegionQuery", quoted(region.getName()));
        const Testing::RegionQueryOverride* o = Testing::regionQueryOverride(this->getInternalID());
        if (o != nullptr && o->noQuery) return DiscreteRegionQueryPtr();
        return makeService<DiscreteRegionQuery>(
            ZOVSmartPointer<IQOBDiscreteRegionInterface>(static_cast<IQOBDiscreteRegionInterface*>(this)));
    }
    void setUnitTemplate(const FloatValue& unit) override {
        objectOf<Tie>(this).setFloatValueAttribute(u"UnitTemplate", unit);
    }

protected:
    ~DiscreteRegionOperations() = default;
};

template <class Base, class Tie>
class GeometryOperations : public Base {
public:
    ZOVSequence<ZOVSmartPointer<IQOBAssociationInterface>> getAssociations(const icu::UnicodeString& name,
                                                                           int32_t kind) override {
        QOBExtendedCoreObject& geometry = objectOf<Tie>(this);
        enter("getAssociations", quoted(geometry.getName()) + " " + std::to_string(kind));
        std::vector<ZOVSmartPointer<IQOBAssociationInterface>> found;
        if (kind != kGeometriesKind) return ZOVSequence<ZOVSmartPointer<IQOBAssociationInterface>>();
        const PFW::DynamicPersistentObjectPtr root = geometry.getPersistentObject()->getRootObject();
        const ZOVSmartPointer<PFW::IModelInterface> model(root ? root->getCoreObject() : PFW::PersistentObjectPtr(),
                                                          Cast::Unchecked);
        if (!model) {
            refuse(ResultCode::kModelClosed,
                   "getAssociations: the model of the geometry " + quoted(geometry.getName()) + " has gone");
        }
        const uint64_t self = geometry.getInternalID();
        for (const PFW::DynamicPersistentObjectPtr& candidate : model->getObjects(kAssociationType)) {
            icu::UnicodeString candidateName;
            QOBException::throwIfFailed(candidate->getName(candidateName));
            if (!name.isEmpty() && candidateName != name) continue;
            PFW::AttributeValue kindValue;
            QOBException::throwIfFailed(
                candidate->getAttributeByKey(u"AssociationType", PFW::AttributeType::Int32, kindValue));
            if (std::get<int32_t>(kindValue) != kGeometriesKind) continue;
            PFW::AttributeValue heldValue;
            QOBException::throwIfFailed(
                candidate->getAttributeByKey(u"Geometries", PFW::AttributeType::ObjectArray, heldValue));
            const auto& held = std::get<PFW::IPODynamicArray>(heldValue);
            bool holds = false;
            for (std::size_t i = 0; i < held.size() && !holds; ++i) holds = held[i] && held[i]->getInternalID() == self;
            if (!holds) continue;
            found.emplace_back(geometry.wrapAnyObject(ZOVIService(candidate)), Cast::Checked);
        }
        return ZOVSequence<ZOVSmartPointer<IQOBAssociationInterface>>(std::move(found));
    }

protected:
    ~GeometryOperations() = default;
};

}  // namespace

ObjectPtr makePart(std::string serviceName, const ObjectManagerPtr& manager,
                   const PFW::DynamicPersistentObjectPtr& object, ConstructOption option) {
    return makeObject<IQOBPartInterface, PartOperations>(std::move(serviceName), manager, object, option);
}

ObjectPtr makeMeshBody(std::string serviceName, const ObjectManagerPtr& manager,
                       const PFW::DynamicPersistentObjectPtr& object, ConstructOption option) {
    return makeObject<IQOBMeshBodyInterface, MeshBodyOperations>(std::move(serviceName), manager, object, option);
}

ObjectPtr makeAssociation(std::string serviceName, const ObjectManagerPtr& manager,
                          const PFW::DynamicPersistentObjectPtr& object, ConstructOption option) {
    return makeObject<IQOBAssociationInterface, AssociationOperations>(std::move(serviceName), manager, object, option);
}

ObjectPtr makeDiscreteRegion(std::string serviceName, const ObjectManagerPtr& manager,
                             const PFW::DynamicPersistentObjectPtr& object, ConstructOption option) {
    return makeObject<IQOBDiscreteRegionInterface, DiscreteRegionOperations>(std::move(serviceName), manager, object,
                                                                       option);
}

ObjectPtr makeGeometry(std::string serviceName, const ObjectManagerPtr& manager,
                       const PFW::DynamicPersistentObjectPtr& object, ConstructOption option) {
    return makeObject<IQOBGeometryInterface, GeometryOperations>(std::move(serviceName), manager, object, option);
}

}  // namespace ZOV::QOB::detail

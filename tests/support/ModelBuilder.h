// Objects of the model's other types for tests and benchmarks, made through the object
// factory and given their data through their own interfaces, as the framework's other
// components make them: Parts, mesh bodies in them, discrete regions with their data,
// geometries, associations of a Part (of kind 1, 2, 3 or any other), and the finite
// elements that the queries read: mesh parts of a Part with their FE meshes and
// discretized curves, Part representations and communicator regions. Every function throws
// std::logic_error when an object it needs comes out empty.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ZOV/PersistenceFW/CAEData/IDynamicPersistentObjectInterface.h"
#include "ZOV/PersistenceFW/CAEData/IGeometryInterface.h"
#include "ZOV/PersistenceFW/CAEData/IMeshInterface.h"
#include "ZOV/PersistenceFW/CAEData/ISectionPropertyInterface.h"
#include "ZOV/QOB/IQOBAssociationInterface.h"
#include "ZOV/QOB/IQOBDiscreteRegionInterface.h"
#include "ZOV/QOB/IQOBDiscretizedCurveInterface.h"
#include "ZOV/QOB/IQOBDynamicObjectInterface.h"
#include "ZOV/QOB/IQOBFEMeshInterface.h"
#include "ZOV/QOB/IQOBGeometryInterface.h"
#include "ZOV/QOB/IQOBMeshBodyInterface.h"
#include "ZOV/QOB/IQOBMeshPartInterface.h"
#include "ZOV/QOB/IQOBMeshRegionInterface.h"
#include "ZOV/QOB/IQOBObjectFactoryInterface.h"
#include "ZOV/QOB/IQOBPartInterface.h"
#include "ZOV/QOB/ObjectModel.h"
#include "ZOV/StringUtility.h"

namespace ModelObjects {

using namespace ZOV;
using QOB::MeshBodyPtr;
using QOB::MeshBodySequence;
using PartPtr = ZOVSmartPointer<QOB::IQOBPartInterface>;
using RegionPtr = ZOVSmartPointer<QOB::IQOBDiscreteRegionInterface>;
using AssociationPtr = ZOVSmartPointer<QOB::IQOBAssociationInterface>;
using GeometryPtr = QOB::GeometryObjectPtr;
using Int64Array = DynamicArray::ArrayPtr1<int64_t>;
using Real64Array = DynamicArray::ArrayPtr1<double>;
using QOB::FEMeshPtr;
using QOB::MeshPartPtr;
using MeshRegionPtr = ZOVSmartPointer<QOB::IQOBMeshRegionInterface>;
using CurvePtr = ZOVSmartPointer<QOB::IQOBDiscretizedCurveInterface>;

// One element of a mesh: its ID, its first and second node ID, the 32-bit word and the kind
// byte of its record, and the position in the mesh's node-ID list that its record names
// (by default the position of its own first node ID, each element's two node IDs following
// those of the element before).
struct MeshElement {
    uint64_t id = 0;
    uint64_t first = 0;
    uint64_t second = 0;
    uint32_t word = 0;
    uint8_t kind = PersistenceFW::CAEData::kLineElementKind;
    std::optional<uint32_t> nodeIndex{};
};

// A mesh k in a mesh part M: its ID k, the node ID of each station of its curve, its
// elements, the stations' positions, the Y and Z vectors (three values each, one pair for a
// straight curve, one per station for a curved one), straight or not, and its dimension.
// Options: the mesh's own node IDs when they are not the station nodes; an extension other
// than the discretized curve (none, or another kind: then the station data are not given);
// a user error that the curve's StationNodeIDs raise; a mesh made without core object.
struct MeshDefinition {
    uint32_t id = 1;
    std::vector<uint64_t> stationNodes{};
    std::vector<MeshElement> elements{};
    std::vector<double> positions{};
    std::vector<double> y{0.0, 1.0, 0.0};
    std::vector<double> z{0.0, 0.0, 1.0};
    bool straight = true;
    uint8_t dimension = 1;
    std::optional<std::vector<uint64_t>> nodeIds{};
    QOB::MeshExtension extension = QOB::MeshExtension::DiscretizedCurve;
    std::string stationNodeIDsRefusal{};
    bool withCore = true;
};

// One entity of a region's data: its ID, its value and the position of its mesh body in
// the region's list.
struct RegionEntry {
    int64_t id;
    double value;
    int64_t position;
    friend bool operator==(const RegionEntry&, const RegionEntry&) = default;
};

// A region's data as it gives them, array by array (of any lengths), with the internal IDs
// of its mesh bodies in list order and the entity type.
struct RegionArrays {
    std::vector<int64_t> ids;
    std::vector<double> values;
    std::vector<int64_t> positions;
    std::vector<uint64_t> bodies;
    int32_t entityType = 0;
    friend bool operator==(const RegionArrays&, const RegionArrays&) = default;
};

inline RegionArrays arraysOf(const RegionPtr& region) {
    RegionArrays r;
    Int64Array ids;
    Real64Array values;
    Int64Array positions;
    region->getRegionData(-1, r.entityType, ids, values, positions);
    r.ids = ids.values();
    r.values = values.values();
    r.positions = positions.values();
    for (const MeshBodyPtr& body : region->getRegionMeshBodies())
        r.bodies.push_back(body->getInternalID());
    return r;
}

// The same with the three arrays as entries (std::logic_error when their lengths differ).
struct RegionContents {
    std::vector<RegionEntry> entries;
    std::vector<uint64_t> bodies;
    int32_t entityType = 0;
    friend bool operator==(const RegionContents&, const RegionContents&) = default;
};

inline RegionContents contentsOf(const RegionPtr& region) {
    const RegionArrays a = arraysOf(region);
    if (a.values.size() != a.ids.size() || a.positions.size() != a.ids.size()) {
        throw std::logic_error("a region gave arrays of different lengths");
    }
    RegionContents c{{}, a.bodies, a.entityType};
    for (std::size_t k = 0; k < a.ids.size(); ++k)
        c.entries.push_back({a.ids[k], a.values[k], a.positions[k]});
    return c;
}

class ModelBuilder {
  public:
    // Objects are made by `factory`; Parts and regions under `parent` (the model's root).
    ModelBuilder(QOB::ObjectFactoryPtr factory, ZOVIService parent)
        : factory_(std::move(factory)), parent_(std::move(parent)) {}

    PartPtr part(const char16_t* name) {
        return make<QOB::IQOBPartInterface>(u"Part::Part", name, parent_);
    }
    MeshBodyPtr meshBody(const PartPtr& owner, const char16_t* name) {
        return make<QOB::IQOBMeshBodyInterface>(u"Part::MeshBody", name, ZOVIService(owner));
    }
    // A mesh body of a mesh part (its parent).
    MeshBodyPtr meshBody(const MeshPartPtr& owner, const char16_t* name) {
        return make<QOB::IQOBMeshBodyInterface>(u"Part::MeshBody", name, ZOVIService(owner));
    }
    MeshPartPtr meshPart(const PartPtr& owner, const char16_t* name) {
        return make<QOB::IQOBMeshPartInterface>(u"Part::MeshPart", name, ZOVIService(owner));
    }
    // A Part's representation ("CompPart::FEPartRep") under `owner` (the Part).
    QOB::ObjectPtr partRepresentation(const ZOVIService& owner, const char16_t* name) {
        return present(factory_->createObjectByTypeName(u"CompPart::FEPartRep", name, owner));
    }
    // A communicator region over `body` (none when empty).
    MeshRegionPtr communicator(const char16_t* name, const MeshBodyPtr& body) {
        MeshRegionPtr r = make<QOB::IQOBMeshRegionInterface>(u"Regions::Communicator", name, parent_);
        r->setMeshBody(body);
        return r;
    }

    // The FE mesh of `definition` under `owner`, given its data through its interfaces.
    FEMeshPtr mesh(const MeshPartPtr& owner, const char16_t* name, const MeshDefinition& definition) {
        FEMeshPtr m;
        if (definition.withCore) {
            m = make<QOB::IQOBFEMeshInterface>(u"Part::FEMesh", name, ZOVIService(owner));
        } else {
            m = present(interface_cast<QOB::IQOBFEMeshInterface>(factory_->wrapObject(ZOVIService(
                QOB::ObjectModel::createPersistentObject(u"Part::FEMesh", name, ZOVIService(owner), false)))));
        }
        std::vector<PersistenceFW::CAEData::MeshElementRecord> records;
        std::vector<uint64_t> elementNodes;
        for (const MeshElement& e : definition.elements) {
            PersistenceFW::CAEData::MeshElementRecord r;
            r.elementId = e.id;
            r.word = e.word;
            r.kind = e.kind;
            r.nodeIndex = e.nodeIndex.value_or(static_cast<uint32_t>(elementNodes.size()));
            records.push_back(r);
            elementNodes.push_back(e.first);
            elementNodes.push_back(e.second);
        }
        m->setMesh(definition.id, definition.dimension,
                   ZOVSequence<uint64_t>(definition.nodeIds.value_or(definition.stationNodes)),
                   ZOVSequence<PersistenceFW::CAEData::MeshElementRecord>(std::move(records)),
                   ZOVSequence<uint64_t>(std::move(elementNodes)));
        m->setExtension(definition.extension);
        if (definition.extension == QOB::MeshExtension::DiscretizedCurve) {
            const CurvePtr curve = present(interface_cast<QOB::IQOBDiscretizedCurveInterface>(m));
            curve->setStations(ZOVSequence<uint64_t>(definition.stationNodes),
                               Real64Array::fromValues(definition.positions), Real64Array::fromValues(definition.y),
                               Real64Array::fromValues(definition.z), definition.straight);
            if (!definition.stationNodeIDsRefusal.empty()) {
                QOB::ObjectModel::refuseStationNodeIDs(ZOVIService(curve),
                                                       fromUtf8(definition.stationNodeIDsRefusal));
            }
        }
        return m;
    }

    // A mesh of shell faces (dimension 2, no extension) with ID `id` and the elements
    // `elementIds` in that order, under `owner`.
    FEMeshPtr faceMesh(const MeshPartPtr& owner, const char16_t* name, uint32_t id,
                       const std::vector<uint64_t>& elementIds) {
        MeshDefinition definition{.id = id, .dimension = 2, .extension = QOB::MeshExtension::None};
        for (const uint64_t e : elementIds) definition.elements.push_back(MeshElement{.id = e});
        return mesh(owner, name, definition);
    }

    GeometryPtr geometry(const char16_t* name) {
        return make<QOB::IQOBGeometryInterface>(u"Geometry::Geometry", name, parent_);
    }
    // Makes `property` the section property of each of `geometries` through the geometry's
    // own setSectionProperty, as a stored model may hold them without any association: the
    // property's getGeometries then lists them.
    static void assignDirectly(const std::vector<GeometryPtr>& geometries,
                               const QOB::ObjectPtr& property) {
        const PersistenceFW::CAEData::SectionPropertyPtr section(
            present(property)->getCoreObject(), Cast::Checked);
        for (const GeometryPtr& g : geometries) {
            const PersistenceFW::CAEData::GeometryPtr core(present(g)->getCoreObject(),
                                                           Cast::Checked);
            const ZOVResult_22_9 result = present(core)->setSectionProperty(present(section));
            if (!result.isOk())
                throw std::logic_error("a geometry refused its property: " +
                                       toUtf8(result.toString(1, 1)));
        }
    }

    // A region with `entries` (entity type 1: elements) on `bodies`, its values in `unit`.
    RegionPtr region(const char16_t* name, const std::vector<RegionEntry>& entries,
                     const std::vector<MeshBodyPtr>& bodies, Util::Units::FloatValue unit = {}) {
        RegionPtr r =
            make<QOB::IQOBDiscreteRegionInterface>(u"Regions::DiscreteRegion", name, parent_);
        r->setUnitTemplate(unit);
        Int64Array ids = Int64Array::create(entries.size());
        Real64Array values = Real64Array::create(entries.size());
        Int64Array positions = Int64Array::create(entries.size());
        for (std::size_t k = 0; k < entries.size(); ++k) {
            ids[k] = entries[k].id;
            values[k] = entries[k].value;
            positions[k] = entries[k].position;
        }
        r->setRegionData(1, ids, values, positions, MeshBodySequence(bodies), false);
        return r;
    }
    // Puts `positions` into the region's data as a stored model may hold them, past the
    // checks of setRegionData (through the persistent object's attribute).
    static void storePositionsUnchecked(const RegionPtr& region,
                                        const std::vector<int64_t>& positions) {
        const auto object =
            interface_cast<PersistenceFW::CAEData::IDynamicPersistentObjectInterface>(
                interface_cast<QOB::IQOBDynamicObjectInterface>(region)->getDynObject());
        const ZOVResult_22_9 result = object->setAttributeByKey(
            u"MeshBodyPositions",
            PersistenceFW::CAEData::AttributeValue(Int64Array::fromValues(positions)),
            PersistenceFW::CAEData::ReferenceOptions());
        if (!result.isOk())
            throw std::logic_error("the positions could not be stored: " +
                                   toUtf8(result.toString(1, 1)));
    }

    // Associations in `owner`, made by its createAssociation: of `elements` of `body`
    // (kind 3), of `geometries` (kind 2), of the whole Part (kind 1), and of any other
    // `kind` (made as kind 1, then given that kind through its attribute).
    static AssociationPtr elements(const PartPtr& owner, const char16_t* name,
                                   const MeshBodyPtr& body, const std::vector<int64_t>& elements,
                                   const QOB::ObjectPtr& property) {
        AssociationPtr a = present(owner->createAssociation(name));
        a->setAssociation(body, ZOVSequence<int64_t>(elements), 2, property, false);
        return a;
    }
    // An association of `geometries` (kind 2), which become the geometries of `property`.
    static AssociationPtr geometries(const PartPtr& owner, const char16_t* name,
                                     const std::vector<GeometryPtr>& geometries,
                                     const QOB::ObjectPtr& property) {
        AssociationPtr a = present(owner->createAssociation(name));
        a->setGeometryAssociation(QOB::GeometryObjectSequence(geometries), 2, property);
        return a;
    }
    static AssociationPtr wholePart(const PartPtr& owner, const char16_t* name,
                                    const QOB::ObjectPtr& property) {
        AssociationPtr a = present(owner->createAssociation(name));
        a->setPartAssociation(property);
        return a;
    }
    static AssociationPtr ofKind(const PartPtr& owner, const char16_t* name, int32_t kind,
                                 const QOB::ObjectPtr& property) {
        AssociationPtr a = wholePart(owner, name, property);
        const ZOVResult_22_9 result = a->setAttribute(u"AssociationType", ZOVAny_22_9(kind));
        if (!result.isOk())
            throw std::logic_error("the kind could not be set: " + toUtf8(result.toString(1, 1)));
        return a;
    }

  private:
    template <class P>
    static P present(P p) {
        if (!p) throw std::logic_error("an object the model builder needs is empty");
        return p;
    }
    template <class I>
    ZOVSmartPointer<I> make(const char16_t* type, const char16_t* name, const ZOVIService& parent) {
        return present(interface_cast<I>(factory_->createObjectByTypeName(type, name, parent)));
    }

    QOB::ObjectFactoryPtr factory_;
    ZOVIService parent_;
};

}  // namespace ModelObjects

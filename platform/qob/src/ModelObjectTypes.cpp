#include "ModelObjectTypes.h"
#include "MeshObjectTypes.h"
#include "PartObjectTypes.h"

#include <cstdint>

#include "ZOV/DynamicArray.h"
#include "ZOV/PersistenceFW/CAEData/IDynamicPersistentObjectInterface.h"
#include "ZOV/PersistenceFW/CAEData/IGeomBodyInterface.h"
#include "ZOV/PersistenceFW/CAEData/IGeometryInterface.h"
#include "ZOV/QOB/IQOBApplicationRegionInterface.h"
#include "ZOV/QOB/IQOBAssociationInterface.h"
#include "ZOV/QOB/IQOBDiscreteRegionInterface.h"
#include "ZOV/QOB/IQOBFacePairsCollectionInterface.h"
#include "ZOV/QOB/IQOBGeomBodyInterface.h"
#include "ZOV/QOB/IQOBGeometryInterface.h"
#include "ZOV/QOB/IQOBLayeredPanelInterface.h"
#include "ZOV/QOB/IQOBFEMeshInterface.h"
#include "ZOV/QOB/IQOBMeshBodyInterface.h"
#include "ZOV/QOB/IQOBMeshPartInterface.h"
#include "ZOV/QOB/IQOBMeshRegionInterface.h"
#include "ZOV/QOB/IQOBPartInterface.h"
#include "ZOV/QOB/IQOBPlyInterface.h"
#include "ZOV/QOB/IQOBProfile1DInterface.h"
#include "ZOV/QOB/IQOBSheetStockInterface.h"
#include "ZOV/QOB/ObjectModel.h"
#include "ZOV/QOB/SimpleTies.h"

namespace ZOV::QOB::detail {

namespace {

namespace PFW = PersistenceFW::CAEData;
using Util::Units::FloatValue;
using RegionPtr = ZOVSmartPointer<IQOBApplicationRegionInterface>;
using SheetStockPtr = ZOVSmartPointer<IQOBSheetStockInterface>;
using GeomBodyObjectPtr = ZOVSmartPointer<IQOBGeomBodyInterface>;

// ---- attribute access of the objects below ---------------------------------------------

icu::UnicodeString keyOf(const char16_t* key) {
    return icu::UnicodeString(key);
}

// A reference to an object, stored without notification; its bit set.
void storeReference(QOBObject& object, const char16_t* key, uint8_t bit, const ObjectPtr& value) {
    object.setQOBInfAttribute(keyOf(key), value, false, 0);
    object.setAttributeSetFlag(bit);
}

// The referenced object as I (checked); empty for an empty reference.
template <class I>
ZOVSmartPointer<I> loadReference(QOBObject& object, const char16_t* key) {
    return ZOVSmartPointer<I>(object.getQOBInfAttribute(keyOf(key)), Cast::Checked);
}

// The core object of a stored persistent object as I (checked); empty for an empty entry
// or an object without core.
template <class I>
ZOVSmartPointer<I> coreOf(const PFW::PersistentObjectPtr& stored) {
    if (!stored) return ZOVSmartPointer<I>();
    return ZOVSmartPointer<I>(
        interface_cast<PFW::IDynamicPersistentObjectInterface>(stored)->getCoreObject(),
        Cast::Checked);
}

// ---- the objects --------------------------------------------------------------------------

class ApplicationRegionObject final : public ModelObject {
public:
    using ModelObject::ModelObject;

    void setRegionType(uint32_t type) {
        setInt32Attribute(keyOf(u"RegionType"), static_cast<int32_t>(type));
        setAttributeSetFlag(1);
    }
    uint32_t getRegionType() {
        return static_cast<uint32_t>(getInt32Attribute(keyOf(u"RegionType")));
    }
    void setGeometries(const PFW::GeometrySequence& geometries) {
        IPODynamicArray entries =
            IPODynamicArray::create(geometries.size(), 0, DynamicArray::destroyTrivially);
        for (std::size_t i = 0; i < geometries.size(); ++i)
            entries[i] = PFW::PersistentObjectPtr(geometries[i]);
        setPOInfDynamicArrayAttribute(keyOf(u"Geometries"), entries, false, 0);
        setAttributeSetFlag(2);
    }
    PFW::GeometrySequence getGeometries() {
        const IPODynamicArray entries = getPOInfDynamicArrayAttribute(keyOf(u"Geometries"));
        PFW::GeometrySequence geometries;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            geometries.append(coreOf<PFW::IGeometryInterface>(entries[i]));
        }
        return geometries;
    }
    void setGeomBody(const PFW::GeomBodyPtr& body) {
        setPFWInfAttribute(keyOf(u"GeomBody"), PFW::PersistentObjectPtr(body), false, 0);
        setAttributeSetFlag(3);
    }
    PFW::GeomBodyPtr getGeomBody() {
        return coreOf<PFW::IGeomBodyInterface>(getPFWInfAttribute(keyOf(u"GeomBody")));
    }
};

class PlyObject final : public ModelObject {
public:
    using ModelObject::ModelObject;

    void setPlyCoverage(const RegionPtr& region) {
        storeReference(*this, u"PlyCoverage", 1, ObjectPtr(region));
    }
    RegionPtr getPlyCoverage() {
        return loadReference<IQOBApplicationRegionInterface>(*this, u"PlyCoverage");
    }
    bool checksetPlyCoverage() { return checkAttributeSetFlag(1); }
    void setSheetStock(const SheetStockPtr& stock) {
        storeReference(*this, u"SheetStock", 2, ObjectPtr(stock));
    }
    SheetStockPtr getSheetStock() {
        return loadReference<IQOBSheetStockInterface>(*this, u"SheetStock");
    }
    bool checksetSheetStock() { return checkAttributeSetFlag(2); }
};

class SheetStockObject final : public ModelObject {
public:
    using ModelObject::ModelObject;

    void setThickness(const FloatValue& thickness) {
        setFloatValueAttribute(keyOf(u"Thickness"), thickness);
        setAttributeSetFlag(1);
    }
    FloatValue getThickness() { return getFloatValueAttribute(keyOf(u"Thickness")); }
    bool checksetThickness() { return checkAttributeSetFlag(1); }
};

class LayeredPanelObject final : public ModelObject {
public:
    using ModelObject::ModelObject;

    void setSurface(const GeomBodyObjectPtr& surface) {
        storeReference(*this, u"Surface", 1, ObjectPtr(surface));
    }
    GeomBodyObjectPtr getSurface() {
        return loadReference<IQOBGeomBodyInterface>(*this, u"Surface");
    }
    bool checksetSurface() { return checkAttributeSetFlag(1); }
};

// ---- the faces' own operations on the ties -------------------------------------------------

template <class Base, class Tie>
class ForwardingOperations : public Base {
protected:
    ~ForwardingOperations() = default;
    auto& target() { return *static_cast<Tie*>(this)->forwardTarget(); }
};

template <class Base, class Tie>
class ApplicationRegionOperations : public MeshRegionOperations<ForwardingOperations<Base, Tie>, Tie, 4> {
public:
    void setRegionType(uint32_t type) override { this->target().setRegionType(type); }
    uint32_t getRegionType() override { return this->target().getRegionType(); }
    void setGeometries(const PFW::GeometrySequence& geometries) override {
        this->target().setGeometries(geometries);
    }
    PFW::GeometrySequence getGeometries() override { return this->target().getGeometries(); }
    void setGeomBody(const PFW::GeomBodyPtr& body) override { this->target().setGeomBody(body); }
    PFW::GeomBodyPtr getGeomBody() override { return this->target().getGeomBody(); }

protected:
    ~ApplicationRegionOperations() = default;
};

template <class Base, class Tie>
class PlyOperations : public ForwardingOperations<Base, Tie> {
public:
    void setPlyCoverage(const RegionPtr& region) override { this->target().setPlyCoverage(region); }
    RegionPtr getPlyCoverage() override { return this->target().getPlyCoverage(); }
    bool checksetPlyCoverage() override { return this->target().checksetPlyCoverage(); }
    void setSheetStock(const SheetStockPtr& stock) override { this->target().setSheetStock(stock); }
    SheetStockPtr getSheetStock() override { return this->target().getSheetStock(); }
    bool checksetSheetStock() override { return this->target().checksetSheetStock(); }

protected:
    ~PlyOperations() = default;
};

template <class Base, class Tie>
class SheetStockOperations : public ForwardingOperations<Base, Tie> {
public:
    void setThickness(FloatValue thickness) override { this->target().setThickness(thickness); }
    FloatValue getThickness() override { return this->target().getThickness(); }
    bool checksetThickness() override { return this->target().checksetThickness(); }

protected:
    ~SheetStockOperations() = default;
};

template <class Base, class Tie>
class LayeredPanelOperations : public ForwardingOperations<Base, Tie> {
public:
    void setSurface(const GeomBodyObjectPtr& surface) override {
        this->target().setSurface(surface);
    }
    GeomBodyObjectPtr getSurface() override { return this->target().getSurface(); }
    bool checksetSurface() override { return this->target().checksetSurface(); }

protected:
    ~LayeredPanelOperations() = default;
};

// ---- the table -------------------------------------------------------------------------

template <class Impl, class Face = IQOBExtendedCoreObjectInterface,
          template <class, class> class Own = ObjectModel::NoOwnOperations>
ObjectPtr buildIn(std::string serviceName, const ObjectManagerPtr& manager,
                  const PFW::DynamicPersistentObjectPtr& object, ConstructOption option) {
    return ObjectModel::SimpleObjectTie<Impl, Face, Own>::make(std::move(serviceName), manager,
                                                               object, option);
}

const ModelObjectType kModelObjectTypes[] = {
    {ObjectModel::kModelTypeName, IQOBExtendedCoreObjectInterface::kNameText, &buildIn<ModelObject>},
    {ObjectModel::kGenericContainerTypeName, IQOBExtendedCoreObjectInterface::kNameText,
     &buildIn<ModelObject>},
    {ObjectModel::kApplicationRegionTypeName, IQOBApplicationRegionInterface::kNameText,
     &buildIn<ApplicationRegionObject, IQOBApplicationRegionInterface,
              ApplicationRegionOperations>},
    {ObjectModel::kPlyTypeName, IQOBPlyInterface::kNameText,
     &buildIn<PlyObject, IQOBPlyInterface, PlyOperations>},
    {ObjectModel::kSheetStockTypeName, IQOBSheetStockInterface::kNameText,
     &buildIn<SheetStockObject, IQOBSheetStockInterface, SheetStockOperations>},
    {ObjectModel::kLayeredPanelTypeName, IQOBLayeredPanelInterface::kNameText,
     &buildIn<LayeredPanelObject, IQOBLayeredPanelInterface, LayeredPanelOperations>},
    {ObjectModel::kGeomBodyTypeName, IQOBGeomBodyInterface::kNameText,
     &buildIn<ModelObject, IQOBGeomBodyInterface>},
    {ObjectModel::kGeometryTypeName, IQOBGeometryInterface::kNameText, &makeGeometry},
    {ObjectModel::kProfile1DTypeName, IQOBProfile1DInterface::kNameText,
     &buildIn<ModelObject, IQOBProfile1DInterface>},
    {u"Part::FacePairsCollection", IQOBFacePairsCollectionInterface::kNameText,
     &buildIn<ModelObject, IQOBFacePairsCollectionInterface>},
    {u"Regions::DiscreteRegion", IQOBDiscreteRegionInterface::kNameText, &makeDiscreteRegion},
    {u"Part::Part", IQOBPartInterface::kNameText, &makePart},
    {u"Part::MeshBody", IQOBMeshBodyInterface::kNameText, &makeMeshBody},
    {u"Association::Association", IQOBAssociationInterface::kNameText, &makeAssociation},
    {u"Part::MeshPart", IQOBMeshPartInterface::kNameText, &makeMeshPart},
    {u"Part::FEMesh", IQOBFEMeshInterface::kNameText, &makeFEMesh},
    {u"CompPart::FEPartRep", IQOBExtendedCoreObjectInterface::kNameText, &buildIn<ModelObject>},
    {u"Regions::Communicator", IQOBMeshRegionInterface::kNameText, &makeCommunicator},
};

}  // namespace

const ModelObjectType* findModelObjectType(const icu::UnicodeString& typeName) {
    for (const ModelObjectType& t : kModelObjectTypes) {
        if (typeName == t.typeName) return &t;
    }
    return nullptr;
}

}  // namespace ZOV::QOB::detail

#include "ModelObjectTypes.h"
#include "MeshObjectTypes.h"
#include "ObjectTypeSupport.h"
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

// The core object of a stored persistent object as I (checked); empty for an empty entry
// or an object without core.
template <class I>
ZOVSmartPointer<I> coreOf(const PFW::PersistentObjectPtr& stored) {
    if (!stored) return ZOVSmartPointer<I>();
    return ZOVSmartPointer<I>(
        interface_cast<PFW::IDynamicPersistentObjectInterface>(stored)->getCoreObject(),
        Cast::Checked);
}

// ---- the types' own operations on the ties ------------------------------------------------

template <class Base, class Tie>
class ApplicationRegionOperations : public MeshRegionOperations<Base, Tie, 4> {
public:
    void setRegionType(uint32_t type) override {
        QOBExtendedCoreObject& region = objectOf<Tie>(this);
        region.setInt32Attribute(u"RegionType", static_cast<int32_t>(type));
        region.setAttributeSetFlag(1);
    }
    uint32_t getRegionType() override {
        return static_cast<uint32_t>(objectOf<Tie>(this).getInt32Attribute(u"RegionType"));
    }
    void setGeometries(const PFW::GeometrySequence& geometries) override {
        PFW::IPODynamicArray entries =
            PFW::IPODynamicArray::create(geometries.size(), 0, DynamicArray::destroyTrivially);
        for (std::size_t i = 0; i < geometries.size(); ++i)
            entries[i] = PFW::PersistentObjectPtr(geometries[i]);
        QOBExtendedCoreObject& region = objectOf<Tie>(this);
        region.setPOInfDynamicArrayAttribute(u"Geometries", entries, false, 0);
        region.setAttributeSetFlag(2);
    }
    PFW::GeometrySequence getGeometries() override {
        const PFW::IPODynamicArray entries = objectOf<Tie>(this).getPOInfDynamicArrayAttribute(u"Geometries");
        PFW::GeometrySequence geometries;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            geometries.append(coreOf<PFW::IGeometryInterface>(entries[i]));
        }
        return geometries;
    }
    void setGeomBody(const PFW::GeomBodyPtr& body) override {
        QOBExtendedCoreObject& region = objectOf<Tie>(this);
        region.setPFWInfAttribute(u"GeomBody", PFW::PersistentObjectPtr(body), false, 0);
        region.setAttributeSetFlag(3);
    }
    PFW::GeomBodyPtr getGeomBody() override {
        return coreOf<PFW::IGeomBodyInterface>(objectOf<Tie>(this).getPFWInfAttribute(u"GeomBody"));
    }

protected:
    ~ApplicationRegionOperations() = default;
};

template <class Base, class Tie>
class PlyOperations : public Base {
public:
    void setPlyCoverage(const RegionPtr& region) override {
        storeReference(objectOf<Tie>(this), u"PlyCoverage", 1, ObjectPtr(region));
    }
    RegionPtr getPlyCoverage() override {
        return loadReference<IQOBApplicationRegionInterface>(objectOf<Tie>(this), u"PlyCoverage");
    }
    bool checksetPlyCoverage() override { return objectOf<Tie>(this).checkAttributeSetFlag(1); }
    void setSheetStock(const SheetStockPtr& stock) override {
        storeReference(objectOf<Tie>(this), u"SheetStock", 2, ObjectPtr(stock));
    }
    SheetStockPtr getSheetStock() override {
        return loadReference<IQOBSheetStockInterface>(objectOf<Tie>(this), u"SheetStock");
    }
    bool checksetSheetStock() override { return objectOf<Tie>(this).checkAttributeSetFlag(2); }

protected:
    ~PlyOperations() = default;
};

template <class Base, class Tie>
class SheetStockOperations : public Base {
public:
    void setThickness(FloatValue thickness) override {
        QOBExtendedCoreObject& stock = objectOf<Tie>(this);
        stock.setFloatValueAttribute(u"Thickness", thickness);
        stock.setAttributeSetFlag(1);
    }
    FloatValue getThickness() override { return objectOf<Tie>(this).getFloatValueAttribute(u"Thickness"); }
    bool checksetThickness() override { return objectOf<Tie>(this).checkAttributeSetFlag(1); }

protected:
    ~SheetStockOperations() = default;
};

template <class Base, class Tie>
class LayeredPanelOperations : public Base {
public:
    void setSurface(const GeomBodyObjectPtr& surface) override {
        storeReference(objectOf<Tie>(this), u"Surface", 1, ObjectPtr(surface));
    }
    GeomBodyObjectPtr getSurface() override {
        return loadReference<IQOBGeomBodyInterface>(objectOf<Tie>(this), u"Surface");
    }
    bool checksetSurface() override { return objectOf<Tie>(this).checkAttributeSetFlag(1); }

protected:
    ~LayeredPanelOperations() = default;
};

// ---- the table -------------------------------------------------------------------------

const ModelObjectType kModelObjectTypes[] = {
    {ObjectModel::kModelTypeName, IQOBExtendedCoreObjectInterface::kNameText, &makeObject<>},
    {ObjectModel::kGenericContainerTypeName, IQOBExtendedCoreObjectInterface::kNameText,
     &makeObject<>},
    {ObjectModel::kApplicationRegionTypeName, IQOBApplicationRegionInterface::kNameText,
     &makeObject<IQOBApplicationRegionInterface, ApplicationRegionOperations>},
    {ObjectModel::kPlyTypeName, IQOBPlyInterface::kNameText,
     &makeObject<IQOBPlyInterface, PlyOperations>},
    {ObjectModel::kSheetStockTypeName, IQOBSheetStockInterface::kNameText,
     &makeObject<IQOBSheetStockInterface, SheetStockOperations>},
    {ObjectModel::kLayeredPanelTypeName, IQOBLayeredPanelInterface::kNameText,
     &makeObject<IQOBLayeredPanelInterface, LayeredPanelOperations>},
    {ObjectModel::kGeomBodyTypeName, IQOBGeomBodyInterface::kNameText,
     &makeObject<IQOBGeomBodyInterface>},
    {ObjectModel::kGeometryTypeName, IQOBGeometryInterface::kNameText, &makeGeometry},
    {ObjectModel::kProfile1DTypeName, IQOBProfile1DInterface::kNameText,
     &makeObject<IQOBProfile1DInterface>},
    {u"Part::FacePairsCollection", IQOBFacePairsCollectionInterface::kNameText,
     &makeObject<IQOBFacePairsCollectionInterface>},
    {u"Regions::DiscreteRegion", IQOBDiscreteRegionInterface::kNameText, &makeDiscreteRegion},
    {u"Part::Part", IQOBPartInterface::kNameText, &makePart},
    {u"Part::MeshBody", IQOBMeshBodyInterface::kNameText, &makeMeshBody},
    {u"Association::Association", IQOBAssociationInterface::kNameText, &makeAssociation},
    {u"Part::MeshPart", IQOBMeshPartInterface::kNameText, &makeObject<IQOBMeshPartInterface>},
    {u"Part::FEMesh", IQOBFEMeshInterface::kNameText, &makeFEMesh},
    {u"CompPart::FEPartRep", IQOBExtendedCoreObjectInterface::kNameText, &makeObject<>},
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

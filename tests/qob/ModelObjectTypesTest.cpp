// The model's other object types that the property types refer to: application regions,
// plies, sheet stocks, layered panels, geometry bodies and geometries (and the finite-element
// types' interfaces and cores, MeshObjectTypesTest.cpp), made in a model and
// reached through the objects the factory wraps them into; the section-property cores;
// a geometry's section property and the fault seam for one chosen geometry.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "ZOV/PersistenceFW/CAEData/IGenericContainerInterface.h"
#include "ZOV/PersistenceFW/CAEData/IGeomBodyInterface.h"
#include "ZOV/PersistenceFW/CAEData/IGeometryInterface.h"
#include "ZOV/PersistenceFW/CAEData/IMeshPartInterface.h"
#include "ZOV/PersistenceFW/CAEData/IPropertyInterface.h"
#include "ZOV/PersistenceFW/CAEData/ISectionPropertyInterface.h"
#include "ZOV/QOB/IQOBApplicationRegionInterface.h"
#include "ZOV/QOB/IQOBFEMeshInterface.h"
#include "ZOV/QOB/IQOBGeomBodyInterface.h"
#include "ZOV/QOB/IQOBGeometryInterface.h"
#include "ZOV/QOB/IQOBLayeredPanelInterface.h"
#include "ZOV/QOB/IQOBMeshPartInterface.h"
#include "ZOV/QOB/IQOBPlyInterface.h"
#include "ZOV/QOB/IQOBSheetStockInterface.h"

namespace qobtest {
namespace {

namespace PFW = PersistenceFW::CAEData;
using Util::Units::FloatValue;

class ModelObjectTypes : public ModelFixture {
protected:
    // A new object of `typeName` under `parent` (the root by default), as the factory wraps it.
    ObjectPtr make(const char16_t* typeName, const char16_t* name, const ZOVIService& parent = {}) {
        return factory_->wrapObject(ZOVIService(ObjectModel::createPersistentObject(
            typeName, name, parent ? parent : ZOVIService(root_))));
    }
    template <class I>
    ZOVSmartPointer<I> make(const char16_t* typeName, const char16_t* name,
                            const ZOVIService& parent = {}) {
        return interface_cast<I>(make(typeName, name, parent));
    }
    PFW::GeometryPtr geometry(const char16_t* name) {
        return interface_cast<PFW::IGeometryInterface>(
            make(ObjectModel::kGeometryTypeName, name)->getCoreObject());
    }
    template <class I>
    static uint64_t setFlagsOf(const ZOVSmartPointer<I>& object) {
        ZOVAny_22_9 flags;
        EXPECT_TRUE(interface_cast<IQOBDynamicObjectInterface>(object)
                        ->getAttribute(u"AttributeSetFlags1", flags)
                        .isOk());
        const uint64_t* bits = flags.get<uint64_t>();
        return bits != nullptr ? *bits : ~uint64_t{0};
    }
};

bool sameObject(const ZOVSmartPointer<PFW::IPersistentObjectInterface>& a,
                const ZOVSmartPointer<PFW::IPersistentObjectInterface>& b) {
    return a && b && a->getInternalID() == b->getInternalID();
}

TEST_F(ModelObjectTypes, EachTypeWrapsIntoAnObjectOfItsInterfaceOverItsCore) {
    const struct {
        const char16_t* type;
        ZOVUUID objectInterface;
        ZOVUUID coreInterface;  // the core's own face beyond the persistent object
    } cases[] = {
        {ObjectModel::kApplicationRegionTypeName, IQOBApplicationRegionInterface::kIID,
         PFW::IPersistentObjectInterface::kIID},
        {ObjectModel::kPlyTypeName, IQOBPlyInterface::kIID, PFW::IPersistentObjectInterface::kIID},
        {ObjectModel::kSheetStockTypeName, IQOBSheetStockInterface::kIID,
         PFW::IPersistentObjectInterface::kIID},
        {ObjectModel::kLayeredPanelTypeName, IQOBLayeredPanelInterface::kIID,
         PFW::IGenericContainerInterface::kIID},
        {ObjectModel::kGeomBodyTypeName, IQOBGeomBodyInterface::kIID,
         PFW::IGeomBodyInterface::kIID},
        {ObjectModel::kGeometryTypeName, IQOBGeometryInterface::kIID, PFW::IGeometryInterface::kIID},
        {u"Property::BarSection", IQOBExtendedCoreObjectInterface::kIID,
         PFW::ISectionPropertyInterface::kIID},
        {u"Property::BeamSpan", IQOBExtendedCoreObjectInterface::kIID,
         PFW::ISectionPropertyInterface::kIID},
        {u"Property::ShellSection", IQOBExtendedCoreObjectInterface::kIID,
         PFW::ISectionPropertyInterface::kIID},
        {u"Property::CompositeZone", IQOBExtendedCoreObjectInterface::kIID,
         PFW::ISectionPropertyInterface::kIID},
        {ObjectModel::kApplicationRegionTypeName, IQOBMeshRegionInterface::kIID,
         PFW::IPersistentObjectInterface::kIID},
        {u"Regions::Communicator", IQOBMeshRegionInterface::kIID, PFW::IPersistentObjectInterface::kIID},
        {u"Part::MeshPart", IQOBMeshPartInterface::kIID, PFW::IMeshPartInterface::kIID},
        {u"Part::FEMesh", IQOBFEMeshInterface::kIID, PFW::IMeshInterface::kIID},
        {u"CompPart::FEPartRep", IQOBExtendedCoreObjectInterface::kIID, PFW::IPersistentObjectInterface::kIID},
    };
    addManager(u"Property::BarSection");
    addManager(u"Property::BeamSpan");
    addManager(u"Property::ShellSection");
    addManager(u"Property::CompositeZone");
    for (const auto& c : cases) {
        SCOPED_TRACE(utf8(c.type));
        const ObjectPtr object = make(c.type, u"Object");
        ASSERT_TRUE(object);
        EXPECT_EQ(object->getTypeName(), icu::UnicodeString(c.type));
        void* out = nullptr;
        EXPECT_EQ(object->getInterface(c.objectInterface, &out), kInterfaceFound);
        EXPECT_EQ(object->getCoreObject()->getInterface(c.coreInterface, &out), kInterfaceFound);
        // The section properties' cores are also properties that name their geometries.
        EXPECT_EQ(object->getCoreObject()->getInterface(PFW::IPropertyInterface::kIID, &out),
                  c.coreInterface == PFW::ISectionPropertyInterface::kIID ? kInterfaceFound
                                                                          : kInterfaceNotImplemented);
        // The same object again from the proxy cache.
        EXPECT_EQ(factory_->wrapObject(object->getDynObject()), object);
    }
    // A geometry's object is an extended-core object as well.
    void* face = nullptr;
    EXPECT_EQ(make(ObjectModel::kGeometryTypeName, u"G")->getInterface(IQOBExtendedCoreObjectInterface::kIID, &face),
              kInterfaceFound);
    // A behaviour's core is no section property, and no property with geometries.
    addManager(u"Property::BarBehavior");
    void* out = nullptr;
    const PFW::PersistentObjectPtr behaviourCore = make(u"Property::BarBehavior", u"B")->getCoreObject();
    EXPECT_EQ(behaviourCore->getInterface(PFW::ISectionPropertyInterface::kIID, &out), kInterfaceNotImplemented);
    EXPECT_EQ(behaviourCore->getInterface(PFW::IPropertyInterface::kIID, &out), kInterfaceNotImplemented);
    EXPECT_EQ(make(ObjectModel::kPlyTypeName, u"P")->getServiceName(),
              "ZOV.QOB.ObjectModel:Composite::Ply");
}

TEST_F(ModelObjectTypes, RegionsPliesSheetStocksAndPanelsKeepWhatIsSetWithItsBit) {
    const auto region =
        make<IQOBApplicationRegionInterface>(ObjectModel::kApplicationRegionTypeName, u"R");
    EXPECT_EQ(region->getRegionType(), 0u);
    EXPECT_TRUE(region->getGeometries().empty());
    EXPECT_FALSE(region->getGeomBody());
    const PFW::GeometryPtr a = geometry(u"A");
    const PFW::GeometryPtr b = geometry(u"B");
    const auto body = make<IQOBGeomBodyInterface>(ObjectModel::kGeomBodyTypeName, u"Body");
    const auto bodyCore = interface_cast<PFW::IGeomBodyInterface>(body->getCoreObject());
    region->setRegionType(0xffffffffu);
    region->setGeometries(PFW::GeometrySequence{a, PFW::GeometryPtr(), b});
    region->setGeomBody(bodyCore);
    EXPECT_EQ(region->getRegionType(), 0xffffffffu);
    const PFW::GeometrySequence geometries = region->getGeometries();
    ASSERT_EQ(geometries.size(), 3u);
    EXPECT_TRUE(sameObject(geometries[0], a));
    EXPECT_FALSE(geometries[1]);
    EXPECT_TRUE(sameObject(geometries[2], b));
    EXPECT_TRUE(sameObject(region->getGeomBody(), bodyCore));
    EXPECT_EQ(setFlagsOf(region), 0b1110u);

    const auto stock = make<IQOBSheetStockInterface>(ObjectModel::kSheetStockTypeName, u"Stock");
    EXPECT_FALSE(stock->checksetThickness());
    stock->setThickness(FloatValue{0x1800007u, 0.125});
    EXPECT_TRUE(stock->checksetThickness());
    EXPECT_EQ(stock->getThickness(), (FloatValue{0x1800007u, 0.125}));

    const auto ply = make<IQOBPlyInterface>(ObjectModel::kPlyTypeName, u"Ply");
    EXPECT_FALSE(ply->checksetPlyCoverage());
    EXPECT_FALSE(ply->checksetSheetStock());
    ply->setPlyCoverage(region);
    ply->setSheetStock(stock);
    EXPECT_EQ(ply->getPlyCoverage(), region);
    EXPECT_EQ(ply->getSheetStock(), stock);
    EXPECT_EQ(setFlagsOf(ply), 0b110u);
    // An empty value is stored and still sets the bit.
    ply->setSheetStock({});
    EXPECT_TRUE(ply->checksetSheetStock());
    EXPECT_FALSE(ply->getSheetStock());

    // A panel is a container: an object whose parent types admit a generic container is
    // created under it and becomes its member.
    const auto panel =
        make<IQOBLayeredPanelInterface>(ObjectModel::kLayeredPanelTypeName, u"Panel");
    EXPECT_FALSE(panel->checksetSurface());
    panel->setSurface(body);
    EXPECT_TRUE(panel->checksetSurface());
    EXPECT_EQ(panel->getSurface(), body);
    const ObjectManagerPtr zones =
        addManager(u"Property::CompositeZone", u"Simulation.Model,Simulation.GenericContainer");
    const ObjectPtr zone = zones->createObject(u"Zone", ZOVIService(panel));
    EXPECT_TRUE(zone->getParent()->compareGUID(ZOVIService(panel)));
    EXPECT_EQ(panel->getContainedObjects().size(), 1u);

    // A stored object of another type does not pass for the attribute's interface.
    ply->setPlyCoverage(interface_cast<IQOBApplicationRegionInterface>(
        make(ObjectModel::kApplicationRegionTypeName, u"R2")));
    implementationOf(ply)->setQOBInfAttribute(u"PlyCoverage", ObjectPtr(stock), false, 0);
    try {
        (void)ply->getPlyCoverage();
        ADD_FAILURE() << "a sheet stock passed for a region";
    } catch (const ZOVSystemException_22& e) {
        EXPECT_EQ(e.getCode(), 2010000001);
        EXPECT_EQ(e.getText(),
                  "Cast from interface ZOV.ZOVIService to ZOV.QOB.IQOBApplicationRegion failed. "
                  "Object does not implement the desired interface.");
    }
}

TEST_F(ModelObjectTypes, AGeometryHoldsOneSectionPropertyAndAChosenOneCanFail) {
    addManager(u"Property::CompositeZone");
    const auto zone = interface_cast<PFW::ISectionPropertyInterface>(
        make(u"Property::CompositeZone", u"Zone")->getCoreObject());
    const auto other = interface_cast<PFW::ISectionPropertyInterface>(
        make(u"Property::CompositeZone", u"Other")->getCoreObject());
    const PFW::GeometryPtr a = geometry(u"A");
    const PFW::GeometryPtr b = geometry(u"B");
    EXPECT_FALSE(a->getSectionProperty());
    Testing::clearCallLog();
    ASSERT_TRUE(a->setSectionProperty(zone).isOk());
    ASSERT_TRUE(b->setSectionProperty(other).isOk());
    EXPECT_TRUE(sameObject(a->getSectionProperty(), zone));
    EXPECT_TRUE(sameObject(b->getSectionProperty(), other));
    const auto calls = Testing::callsOf("setSectionProperty");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].detail, "A");
    EXPECT_EQ(calls[1].detail, "B");

    // A fault for B: A's call passes, B's fails and changes nothing, B's next call passes.
    Testing::failNextCallOn("setSectionProperty", "B", 2030000077);
    EXPECT_TRUE(a->setSectionProperty(other).isOk());
    const ZOVResult_22_9 failed = b->setSectionProperty(zone);
    EXPECT_EQ(failed.getCode(), 2030000077);
    EXPECT_EQ(utf8(failed.toString(0, 1)), "injected failure of setSectionProperty");
    EXPECT_TRUE(sameObject(b->getSectionProperty(), other));
    EXPECT_TRUE(b->setSectionProperty({}).isOk());
    EXPECT_FALSE(b->getSectionProperty());
    // A fault for any call still takes the next one.
    Testing::failNextCall("setSectionProperty", 2030000078);
    EXPECT_EQ(a->setSectionProperty({}).getCode(), 2030000078);
    EXPECT_TRUE(sameObject(a->getSectionProperty(), other));
}

}  // namespace
}  // namespace qobtest

// The generated interface headers: they compile together, each interface's operations sit
// at the slots of the catalogue, and the identifier table agrees with the interfaces.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../support/VirtualSlot.h"
#include "ZOV/QOB/OrvaneInterfaceTable.h"

namespace {

using OrvaneTesting::virtualSlot;
using namespace ZOV::QOB;

TEST(GeneratedInterfaces, OperationsSitAtTheirCatalogueSlots) {
    // First, last and a few inner operations of each block, incl. fours and the face pairs.
    EXPECT_EQ(virtualSlot(&ZOV::PersistenceFW::DbRepair::IObjectRepairInterface::repairReference),
              5);
    EXPECT_EQ(virtualSlot(&IQOBDependenciesInterface::printGraphWithNames), 38);
    EXPECT_EQ(virtualSlot(&IQOBObjectInterface::getName), 39);
    EXPECT_EQ(virtualSlot(&IQOBObjectInterface::objectUpgrade), 89);
    EXPECT_EQ(virtualSlot(&IQOBObjectInterface::clearCacheData), 117);
    EXPECT_EQ(virtualSlot(&IQOBDynamicObjectInterface::printAttributes2), 130);
    EXPECT_EQ(
        virtualSlot(&IQOBBarBehaviorPropertyInterface::clearsetStressRecoveryPointFourLocation),
        188);
    EXPECT_EQ(virtualSlot(&IQOBBeamSpanInterface::getInterpolatedShapeNumerical), 210);
    EXPECT_EQ(virtualSlot(&IQOBShellSectionPropertyInterface::setFacePairsCollection), 167);
    EXPECT_EQ(virtualSlot(&IQOBShellSectionPropertyManagerInterface::quickwrap), 21);
    EXPECT_EQ(virtualSlot(&ZOV::Framework::ZOVIServiceInfoInterface::getComponentName), 14);
    EXPECT_EQ(virtualSlot(&ZOVIOrvaneServiceAccess::createCompositeZone), 39);
}

TEST(GeneratedInterfaces, TableAgreesWithTheInterfaceDeclarations) {
    std::set<std::string> ids;
    for (const CatalogueInterface& row : kCatalogueInterfaces) {
        SCOPED_TRACE(row.cppName);
        if (row.hasId) {
            EXPECT_TRUE(ids.insert(row.id.toString()).second);
        }
    }
    EXPECT_EQ(IQOBBeamSpanInterface::kIID.toString(), "c9f46a80-f689-37bb-8d17-ec216d9f556c");
    EXPECT_STREQ(IQOBBeamSpanInterface::kNameText, "ZOV.QOB.IQOBBeamSpan");
    EXPECT_EQ(kImplementationIID.toString(), "1ddf3037-966e-36f3-a7ff-d8e54160cbd8");
}

}  // namespace

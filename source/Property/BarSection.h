// BarSection: the section property of bar elements ("Property::BarSection", reached through
// BarSectionTie as ZOV.QOB.IQOBBarSectionProperty): a description and a cross-section area,
// by key, and the property ID kept by the core object. A bar section has no solver query
// (createQuery gives an empty pointer whatever its argument) and no discrete regions; its
// tie answers both itself, with the same answers as the class.
//
// objectUpgrade with the version index "8.32" gives a working-set bar section without a
// property ID the next free one, and the objects the model relates to it the same ID
// (PropertyUpgrade.h); any other version index changes nothing. It never throws: failures
// come back as the result 108 with the parameters "BarSection::objectUpgrade" and the
// exception's text.
#pragma once

#include <cstdint>
#include <string>

#include "PropertyAttributes.h"
#include "ZOV/QOB/IQOBSectionPropertyQueryInterface.h"
#include "ZOV/QOB/QOBExtendedCoreObject.h"
#include "ZOV/ZOVResult.h"

namespace ZOV::QOB {

class BarSection final : public QOBExtendedCoreObject {
  public:
    BarSection(Framework::ZOVIServiceAccess* serviceAccess, const ObjectManagerPtr& manager,
               const DynamicPersistentObjectPtr& persistentObject, ConstructOption option);
    ~BarSection() override;

    // "Description" (bit 0) and "AreaOfCrossSection" (bit 1).
#include "PropertyAttributes.inc"
#include "ZOV/QOB/generated/BarSectionAttributes.def"

    ORVANE_PROPERTY_ID

    ZOVSmartPointer<IQOBSectionPropertyQueryInterface> createQuery(bool flag);
    bool hasDiscreteRegions();

    ZOVResult_22_9 objectUpgrade(const std::string& versionIndex, uint32_t localVersion,
                                 const PersistentObjectPtr& storedObject,
                                 IQOBObjectSequence& objects);
};

}  // namespace ZOV::QOB

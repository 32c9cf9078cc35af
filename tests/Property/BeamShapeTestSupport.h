// What the tests of beam shapes of every kind share: the eleven outputs of a
// section-property request in one struct and the request itself (the exception checks are
// PropertyFixture.h's).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "PropertyFixture.h"
#include "ZOV/QOB/IQOBBeamShapeInterface.h"

namespace OrvaneClient {

// The eleven outputs of getAreaGeomProperties, in the interface's order.
struct SectionProperties {
    Util::Units::FloatValue area, areaMoment1, areaMoment2, areaProduct, torsionConstant;
    Util::Units::FloatValuePair geometricCenterLoc{}, shearCenterLoc{};
    Util::Units::FloatValue anglePrincipalAxis;
    double shearStiffnessFactorInPlane1 = 0.0;
    double shearStiffnessFactorInPlane2 = 0.0;
    Util::Units::FloatValue torsionalStressCoefficient;
};

// The request of a beam shape of any kind, into `p`: what `p` holds beforehand stands for
// what the caller's variables held.
inline void requestInto(QOB::IQOBBeamShapeInterface& shape, SectionProperties& p) {
    shape.getAreaGeomProperties(p.area, p.areaMoment1, p.areaMoment2, p.areaProduct,
                                p.torsionConstant, p.geometricCenterLoc, p.shearCenterLoc,
                                p.anglePrincipalAxis, p.shearStiffnessFactorInPlane1,
                                p.shearStiffnessFactorInPlane2, p.torsionalStressCoefficient);
}

inline SectionProperties requestOf(QOB::IQOBBeamShapeInterface& shape) {
    SectionProperties p;
    requestInto(shape, p);
    return p;
}

// Every value of two results, bit for bit (unit words included).
inline void expectSameProperties(const SectionProperties& a, const SectionProperties& b) {
    EXPECT_EQ(a.area, b.area);
    EXPECT_EQ(a.areaMoment1, b.areaMoment1);
    EXPECT_EQ(a.areaMoment2, b.areaMoment2);
    EXPECT_EQ(a.areaProduct, b.areaProduct);
    EXPECT_EQ(a.torsionConstant, b.torsionConstant);
    EXPECT_EQ(a.geometricCenterLoc, b.geometricCenterLoc);
    EXPECT_EQ(a.shearCenterLoc, b.shearCenterLoc);
    EXPECT_EQ(a.anglePrincipalAxis, b.anglePrincipalAxis);
    EXPECT_EQ(a.shearStiffnessFactorInPlane1, b.shearStiffnessFactorInPlane1);
    EXPECT_EQ(a.shearStiffnessFactorInPlane2, b.shearStiffnessFactorInPlane2);
    EXPECT_EQ(a.torsionalStressCoefficient, b.torsionalStressCoefficient);
}

}  // namespace OrvaneClient

// Beam-section module: the object's functions, their status codes and report texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BeamSect.h"
#include "BeamSectFixture.h"

namespace {

// Checks of the object's status and reports after each call.
class BeamSectModule : public beamsecttest::BeamSectFixture {
  protected:
    // The object's status (cleared) and the one report the call must have made.
    void expectFailure(int32_t code, const char* name, const std::string& detail) {
        // Reading the status also clears it, so the next call starts from 0.
        EXPECT_EQ(vis_ObjectError(p), code);
        // This must stop the helper on a wrong count, since reports[0] is read next.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].name, name);
        EXPECT_EQ(reports[0].code, code);
        EXPECT_EQ(reports[0].detail, detail);
        reports.clear();
    }
    void expectSuccess() {
        EXPECT_EQ(vis_ObjectError(p), 0);
        EXPECT_TRUE(reports.empty());
        // Clears unexpected reports too, so one failure does not spread to the cases after it.
        reports.clear();
    }
};

// Tries both ends of the range and the neighbour just outside each. Type 0 is accepted but leaves
// the section undefined, so setting dimensions on it fails with code 8 in BoundaryInputIsChecked.
TEST_F(BeamSectModule, DefinitionAcceptsTypesZeroToTwentyFiveOnly) {
    struct Case {
        int32_t type;
        bool ok;
        const char* detail;
    } const cases[] = {
        {0, true, ""},           {1, true, ""},           {25, true, ""},
        {26, false, "type= 26"}, {-1, false, "type= -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        vis_BeamSectDef(p, c.type);
        if (c.ok) {
            expectSuccess();
        } else {
            expectFailure(2, "vis_BeamSectDef", c.detail);
        }
    }
}

TEST_F(BeamSectModule, StatusIsReadOnceThenCleared) {
    vis_BeamSectDef(p, 26);
    EXPECT_EQ(vis_ObjectError(p), 2);
    // A caller that needs the status twice has to keep the first value.
    EXPECT_EQ(vis_ObjectError(p), 0);
}

TEST_F(BeamSectModule, MaterialValuesAreChecked) {
    vis_BeamSectDef(p, BEAMSECT_POLYGON);
    // Both limits of Poisson's ratio, -1 and 0.5, are themselves refused. A modulus of 0 passes
    // here and is refused only when the properties are computed. Bad numbers give code 1, a bad
    // material type code 2.
    struct Case {
        int32_t mid;
        int32_t mtype;
        float e;
        float nu;
        int32_t code;
        const char* detail;
    } const cases[] = {
        {1, 0, 210.0f, 0.3f, 0, ""},
        {1, 0, 0.0f, 0.0f, 0, ""},
        {1, 2, 1.0f, 0.0f, 0, ""},
        {0, 0, 1.0f, 0.0f, 1, "mid= 0"},
        {1, 0, -1.0f, 0.0f, 1, "Young's modulus= -1.000000e+00"},
        {1, 0, 1.0f, 0.5f, 1, "Poisson's ratio= 5.000000e-01"},
        {1, 0, 1.0f, -1.0f, 1, "Poisson's ratio= -1.000000e+00"},
        {1, 1, 1.0f, 0.0f, 2, "Invalid material type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        const float values[2] = {c.e, c.nu};
        vis_BeamSectSetElasProp(p, c.mid, c.mtype, values);
        if (c.code == 0) {
            expectSuccess();
        } else {
            expectFailure(c.code, "vis_BeamSectSetElasProp", c.detail);
        }
    }
}

TEST_F(BeamSectModule, BoundaryInputIsChecked) {
    vis_BeamSectDef(p, BEAMSECT_POLYGON);
    const int32_t ids[4] = {1, 2, 3, 4};
    const float uv[2] = {0.0f, 0.0f};

    vis_BeamSectSetPoint(p, 0, uv);
    // The single-precision setter reports under the name of the double one, unlike
    // vis_BeamSectSetDimensions below, which reports its own name.
    expectFailure(1, "vis_BeamSectSetPointdv", "id= 0");
    vis_BeamSectSetLoop(p, 1, 1, 2, ids);
    expectFailure(1, "vis_BeamSectSetLoop", "npts= 2");
    vis_BeamSectSetLoop(p, 0, 1, 4, ids);
    expectFailure(1, "vis_BeamSectSetLoop", "id= 0");
    vis_BeamSectSetPolyLine(p, 1, 0, 1, ids);
    expectFailure(1, "vis_BeamSectSetPolyLine", "npts= 1");
    vis_BeamSectSetPolyLine(p, -3, 0, 2, ids);
    expectFailure(1, "vis_BeamSectSetPolyLine", "id= -3");

    // A polygon takes no dimensions; neither does an undefined section.
    const float dims[2] = {1.0f, 0.1f};
    vis_BeamSectSetDimensions(p, dims);
    expectFailure(8, "vis_BeamSectSetDimensions", "");
    vis_BeamSectDef(p, 0);
    // Code 8 is expected despite the null pointer, so the section type has to be checked before
    // the dimensions are read.
    vis_BeamSectSetDimensionsdv(p, nullptr);
    expectFailure(8, "vis_BeamSectSetDimensionsdv", "");
}

// A boundary that cannot be triangulated (no loops, or a loop through an unset point)
// fails the counts as the minimum tessellation and the properties as the quality mesh.
TEST_F(BeamSectModule, MeshingFailuresReportTheirStep) {
    int32_t n[6];
    const int32_t ids[3] = {1, 2, 3};
    const float uv[2][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}};
    for (const bool withLoop : {false, true}) {
        SCOPED_TRACE(withLoop ? "loop through an unset point" : "no loops");
        // Redefining in each pass gives the second one a fresh start on the same object.
        vis_BeamSectDef(p, BEAMSECT_POLYGON);
        vis_BeamSectSetPoint(p, 1, uv[0]);
        vis_BeamSectSetPoint(p, 2, uv[1]);
        if (withLoop) vis_BeamSectSetLoop(p, 1, 1, 3, ids);
        // Naming the unset point 3 in a loop is no error yet; it shows only when a mesh is needed.
        expectSuccess();
        vis_BeamSectGetNum(p, &n[0], &n[1], &n[2], &n[3], &n[4], &n[5]);
        // Both steps fail with code 7, so only the name and detail tell them apart. This check
        // also clears the status and the report, leaving the next call's report on its own.
        expectFailure(7, "vis_BeamSectGetNum", "Minimum tesselation");
        vis_BeamSectProps(p);
        expectFailure(7, "vis_BeamSectProps", "Quality tesselation");
    }
}

TEST_F(BeamSectModule, TubeWallMustBeThinnerThanItsRadius) {
    vis_BeamSectDef(p, BEAMSECT_TUBE);
    // A wall equal to the radius, a negative wall and a zero radius.
    const double bad[][2] = {{1.0, 1.0}, {1.0, -0.1}, {0.0, 0.0}};
    for (const auto& dims : bad) {
        vis_BeamSectSetDimensionsdv(p, dims);
        EXPECT_EQ(vis_ObjectError(p), 1);
    }
    // The loop checks only the codes and lets its reports pile up; expectSuccess needs an empty
    // list.
    reports.clear();
    const double good[2] = {1.0, 0.25};
    vis_BeamSectSetDimensionsdv(p, good);
    expectSuccess();
}

TEST_F(BeamSectModule, NewObjectHasZeroProperties) {
    float props[16];
    float stiff[21];
    // Filled with ones so that the zeros checked below must have been written by the call. The
    // object has had no definition at this point.
    for (float& v : props) v = 1.0f;
    for (float& v : stiff) v = 1.0f;
    vis_BeamSectGetProps(p, props, stiff);
    for (float v : props) EXPECT_EQ(v, 0.0f);
    for (float v : stiff) EXPECT_EQ(v, 0.0f);
}

// With a null object the calls must do nothing and stay silent, and the status reads 0. The
// fixture's own p is not involved and is still ended by TearDown.
TEST_F(BeamSectModule, NullObjectIsIgnored) {
    vis_BeamSectDef(nullptr, 1);
    vis_BeamSectProps(nullptr);
    vis_BeamSectEnd(nullptr);
    EXPECT_EQ(vis_ObjectError(static_cast<BeamSect*>(nullptr)), 0);
    EXPECT_TRUE(reports.empty());
}

}  // namespace

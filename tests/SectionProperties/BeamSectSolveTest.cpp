// Solution stages of the beam-section module on crafted meshes: a structured mesh of a
// rectangle against the Saint-Venant values, and an inverted element.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BeamSect.h"
#include "BeamSectMesh.h"
#include "BeamSectObject.h"
#include "BeamSectSolve.h"

namespace {

// Structured mesh of six-node triangles over [u0, u0 + a] x [v0, v0 + b]: nx by ny cells,
// each cut into two counter-clockwise triangles.
std::unique_ptr<BeamSectQualityMesh> structuredMesh(double u0, double v0, double a, double b, int nx,
                                                    int ny) {
    auto mesh = std::make_unique<BeamSectQualityMesh>();
    dulcet::Connect& c = mesh->connect;
    // Neighbouring corners are two grid steps apart, which leaves a grid point midway for each
    // mid-side node. With 16 by 8 cells this gives 33 x 17 = 561 nodes and 256 elements.
    const int gx = 2 * nx + 1, gy = 2 * ny + 1;
    c.define(gx * gy, 2 * nx * ny, 6);
    auto node = [gx](int i, int j) { return j * gx + i + 1; };
    for (int j = 0; j < gy; ++j) {
        for (int i = 0; i < gx; ++i) {
            const double xyz[3] = {u0 + a * i / (gx - 1), v0 + b * j / (gy - 1), 0.0};
            c.setCoords(node(i, j), xyz);
        }
    }
    int e = 0;
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            const int x = 2 * i, y = 2 * j;
            // Corners come first, then the middle nodes of sides 1-2, 2-3 and 3-1. Both triangles
            // use the same node (x + 1, y + 1) on the diagonal, which is what joins them.
            const int t1[6] = {node(x, y), node(x + 2, y), node(x + 2, y + 2),
                               node(x + 1, y), node(x + 2, y + 1), node(x + 1, y + 1)};
            const int t2[6] = {node(x, y), node(x + 2, y + 2), node(x, y + 2),
                               node(x + 1, y + 1), node(x + 1, y + 2), node(x, y + 1)};
            c.setElemNodes(++e, t1);
            c.setElemNodes(++e, t2);
        }
    }
    return mesh;
}

double rectangleTorsion(double a, double b) {
    double sum = 0.0;
    for (int n = 1; n < 200; n += 2) sum += std::tanh(n * M_PI * a / (2.0 * b)) / std::pow(n, 5);
    return a * b * b * b / 3.0 * (1.0 - 192.0 / std::pow(M_PI, 5) * (b / a) * sum);
}

class BeamSectSolve : public ::testing::Test {
protected:
    void SetUp() override { p = vis_BeamSectBegin(); }
    void TearDown() override { vis_BeamSectEnd(p); }
    // Fills in the triangulation summary by hand, so that solveOnMesh can run on a crafted mesh
    // without the earlier stages. Both area fields get the same value and therefore agree.
    void install(std::unique_ptr<BeamSectQualityMesh> mesh, double area, double uc, double vc) {
        p->mesh = std::move(mesh);
        p->minTess.valid = true;
        p->minTess.area = area;
        p->minTess.boundaryArea = area;
        p->minTess.uc = uc;
        p->minTess.vc = vc;
    }
    BeamSect* p = nullptr;
};

TEST_F(BeamSectSolve, RectangleOnAStructuredMesh) {
    // 2 along u, 1 along v, away from the origin.
    install(structuredMesh(5.0, -3.0, 2.0, 1.0, 16, 8), 2.0, 5.9, -2.6);
    const beamsect::Failure f = beamsect::solveOnMesh(*p, beamsect::Material{});
    ASSERT_FALSE(f.failed) << f.detail;
    // Read straight from the object in double precision, which is why the tolerances can be far
    // below float rounding.
    const double* r = p->props;
    const double j = rectangleTorsion(2.0, 1.0);
    EXPECT_NEAR(r[BEAMSECT_AREA], 2.0, 1e-13);
    // The centroid passed to install was (5.9, -2.6), deliberately off. Getting 5 + 2/2 = 6 and -3
    // + 1/2 = -2.5 shows that the result is computed from the mesh.
    EXPECT_NEAR(r[BEAMSECT_UC], 6.0, 1e-13);
    EXPECT_NEAR(r[BEAMSECT_VC], -2.5, 1e-13);
    EXPECT_NEAR(r[BEAMSECT_IVV], 2.0 / 12.0, 1e-12);
    EXPECT_NEAR(r[BEAMSECT_IUU], 8.0 / 12.0, 1e-12);
    EXPECT_NEAR(r[BEAMSECT_IUV], 0.0, 1e-12);
    EXPECT_EQ(r[BEAMSECT_ANGLE], 0.0);
    // The displacement solution approaches J from above, and without float rounding the bound
    // needs no allowance.
    EXPECT_GE(r[BEAMSECT_J], j);
    EXPECT_NEAR(r[BEAMSECT_J], j, 2e-4 * j);
    EXPECT_GE(r[BEAMSECT_KU], 5.0 / 6.0);
    EXPECT_NEAR(r[BEAMSECT_KU], 5.0 / 6.0, 1e-3);
    EXPECT_NEAR(r[BEAMSECT_KV], 5.0 / 6.0, 1e-3);
    EXPECT_NEAR(r[BEAMSECT_US], 0.0, 1e-9);
    EXPECT_NEAR(r[BEAMSECT_VS], 0.0, 1e-9);
}

TEST_F(BeamSectSolve, InvertedElementStopsTheComputation) {
    auto mesh = structuredMesh(0.0, 0.0, 1.0, 1.0, 3, 3);
    // Turn element 5 clockwise by swapping two corners (and the middle nodes with them).
    int32_t n[6];
    mesh->connect.elemNodes(5, n);
    // Swapping corners 2 and 3 turns side 1-2 into the old side 3-1, so middle nodes n[5] and n[3]
    // trade places while n[4], between the swapped corners, stays.
    const int32_t turned[6] = {n[0], n[2], n[1], n[5], n[4], n[3]};
    mesh->connect.setElemNodes(5, turned);
    // Copied before install, because the move leaves mesh empty.
    const std::vector<double> before(mesh->connect.coordData(),
                                     mesh->connect.coordData() + 3 * mesh->connect.numNodes());
    install(std::move(mesh), 1.0, 0.5, 0.5);
    const beamsect::Failure f = beamsect::solveOnMesh(*p, beamsect::Material{});
    EXPECT_TRUE(f.failed);
    EXPECT_EQ(f.code, 7);
    EXPECT_EQ(std::string(f.detail), "Negative Jacobian, element= 5");
    const dulcet::Connect* after = beamsect::qualityMesh(*p);
    // A failed solve must leave the node coordinates exactly as they were, so the comparison has
    // no tolerance.
    EXPECT_EQ(std::vector<double>(after->coordData(), after->coordData() + before.size()), before);
    for (double v : p->props) EXPECT_EQ(v, 0.0);
}

}  // namespace

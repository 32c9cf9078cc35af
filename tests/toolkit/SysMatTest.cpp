// System matrix: profile and sparse paths against a dense solve, the storage switch,
// the singular flag, negative pivots and determinant, several right-hand sides on one
// factorisation, and misuse.
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/sloan_ordering.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <set>
#include <vector>

#include "dulcet/connect.h"
#include "dulcet/element.h"
#include "dulcet/error.h"
#include "dulcet/sysmat.h"
#include "dulcet/trimesh.h"

namespace {

using dulcet::SysMat;
using dulcet::SysMatStorage;

// Structured mesh of six-node triangles over [0, nx] x [0, ny] (two per unit cell).
struct Mesh {
    int nodes = 0;
    // Coordinates are indexed by node number minus 1.
    std::vector<double> x, y;
    std::vector<std::array<int, 6>> elems;  // 1-based node numbers
};

// Nodes lie on a lattice of half the cell size, which also holds the midside nodes: one cell gives
// 3 x 3 = 9 nodes and two elements. The offset moves only the node numbers and the shift only the
// x coordinates.
Mesh gridMesh(int nx, int ny, int offset = 0, double shift = 0.0) {
    Mesh m;
    const int w = 2 * nx + 1;
    const int h = 2 * ny + 1;
    m.nodes = w * h;
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            m.x.push_back(0.5 * i + shift);
            m.y.push_back(0.5 * j);
        }
    }
    // Lattice positions count from 0 and node numbers from 1, row by row. With nx = 6 a row has 13
    // nodes, so the second row starts at node 14.
    auto id = [&](int i, int j) { return offset + j * w + i + 1; };
    for (int cy = 0; cy < ny; ++cy) {
        for (int cx = 0; cx < nx; ++cx) {
            const int i = 2 * cx, j = 2 * cy;
            // Both triangles list their corners counterclockwise, which keeps the Jacobian
            // positive, and then the midsides of edges 1-2, 2-3 and 3-1. They share the diagonal
            // with its middle node id(i + 1, j + 1), so the mesh is connected across it.
            m.elems.push_back({id(i, j), id(i + 2, j), id(i + 2, j + 2), id(i + 1, j),
                               id(i + 2, j + 1), id(i + 1, j + 1)});
            m.elems.push_back({id(i, j), id(i + 2, j + 2), id(i, j + 2), id(i + 1, j + 1),
                               id(i + 1, j + 2), id(i, j + 1)});
        }
    }
    return m;
}

// The mesh without its last element, renumbered over the nodes still used (an odd number
// of elements gives an even number of nodes).
Mesh withoutLastElement(const Mesh& m) {
    Mesh out;
    std::vector<int> number(static_cast<size_t>(m.nodes) + 1, 0);
    for (size_t e = 0; e + 1 < m.elems.size(); ++e) {
        std::array<int, 6> renumbered{};
        for (int k = 0; k < 6; ++k) {
            int& to = number[static_cast<size_t>(m.elems[e][k])];
            if (to == 0) {
                to = ++out.nodes;
                out.x.push_back(m.x[m.elems[e][k] - 1]);
                out.y.push_back(m.y[m.elems[e][k] - 1]);
            }
            renumbered[k] = to;
        }
        out.elems.push_back(renumbered);
    }
    return out;
}

// Two meshes side by side without a common node.
Mesh disjoint(const Mesh& a, const Mesh& b) {
    Mesh m = a;
    m.nodes = a.nodes + b.nodes;
    m.x.insert(m.x.end(), b.x.begin(), b.x.end());
    m.y.insert(m.y.end(), b.y.begin(), b.y.end());
    for (auto e : b.elems) {
        // Node 1 of the second mesh becomes a.nodes + 1, matching its coordinates appended above.
        // The loop works on copies of the elements, so b stays as it was.
        for (int& v : e) v += a.nodes;
        m.elems.push_back(e);
    }
    return m;
}

// Quality mesh of six-node triangles over the unit disc (a polygon of `sides` straight
// edges), element sizes up to `size`: an unstructured mesh like a solid round section's.
Mesh discMesh(int sides, double size) {
    dulcet::TriMesh t;
    t.define(2 * sides, sides);
    for (int k = 0; k < sides; ++k) {
        const double a = 2.0 * std::numbers::pi * k / sides;
        const double b = 2.0 * std::numbers::pi * (k + 1) / sides;
        t.setNode(k + 1, std::cos(a), std::sin(a));
        t.setNode(sides + k + 1, 0.5 * (std::cos(a) + std::cos(b)), 0.5 * (std::sin(a) + std::sin(b)));
        t.setEdge(k + 1, k + 1, sides + k + 1, (k + 1) % sides + 1);
    }
    dulcet::TriMeshParams params;
    params.size = size;
    t.setParams(params);
    dulcet::Connect c;
    t.generate(c);
    EXPECT_EQ(vis_ObjectError(&t), 0);
    Mesh m;
    m.nodes = c.numNodes();
    for (int v = 1; v <= m.nodes; ++v) {
        double xyz[3];
        c.coords(v, xyz);
        m.x.push_back(xyz[0]);
        m.y.push_back(xyz[1]);
    }
    for (int e = 1; e <= c.numElems(); ++e) {
        std::array<int, 6> nodes{};
        c.elemNodes(e, nodes.data());
        m.elems.push_back(nodes);
    }
    return m;
}

// Laplacian stiffness of one six-node element, row-major 6 x 6, times `scale`.
std::array<double, 36> stiffness(const Mesh& m, const std::array<int, 6>& e, double scale) {
    double x[6], y[6];
    for (int i = 0; i < 6; ++i) {
        x[i] = m.x[e[i] - 1];
        y[i] = m.y[e[i] - 1];
    }
    std::array<double, 36> k{};
    const dulcet::Tri6RuleTable& t = dulcet::tri6Rule7();
    for (int p = 0; p < 7; ++p) {
        const dulcet::Jacobian2 jac = dulcet::jacobian(6, x, y, t.dNdr[p], t.dNds[p]);
        double dx[6], dy[6];
        dulcet::cartesianDerivatives(jac, 6, t.dNdr[p], t.dNds[p], dx, dy);
        // Each point adds w * detJ times the product of the gradients. A constant field has no
        // gradient, so every row of the result sums to zero and the assembled matrix is singular
        // until one node is dropped.
        const double w = t.points[p].w * jac.det * scale;
        for (int i = 0; i < 6; ++i) {
            for (int j = 0; j < 6; ++j) k[i * 6 + j] += w * (dx[i] * dx[j] + dy[i] * dy[j]);
        }
    }
    return k;
}

// The order matters: all element node lists go in before process, and the values are added only
// after zero. A failed ASSERT here leaves just this helper, and the calling test goes on.
void build(SysMat& a, const Mesh& m, SysMatStorage storage, double scale = 1.0) {
    a.define(m.nodes, storage);
    for (const auto& e : m.elems) a.setElemNodes(6, e.data());
    a.process();
    a.zero();
    // The temporary array from stiffness lives until the end of the full expression, so its
    // pointer is valid for the whole call.
    for (const auto& e : m.elems) a.assemble(6, e.data(), stiffness(m, e, scale).data());
    ASSERT_EQ(vis_ObjectError(&a), 0);
}

// The reference matrix keeps every node, including the one SysMat drops. The caller removes it
// later, once a.droppedNode() is known.
Eigen::MatrixXd denseMatrix(const Mesh& m, double scale = 1.0) {
    Eigen::MatrixXd k = Eigen::MatrixXd::Zero(m.nodes, m.nodes);
    for (const auto& e : m.elems) {
        const auto ke = stiffness(m, e, scale);
        for (int i = 0; i < 6; ++i) {
            for (int j = 0; j < 6; ++j) k(e[i] - 1, e[j] - 1) += ke[i * 6 + j];
        }
    }
    return k;
}

// Dense solution with the node `dropped` (1-based) removed; node-indexed, 0 there.
Eigen::VectorXd denseSolve(const Eigen::MatrixXd& k, int dropped, const Eigen::VectorXd& b) {
    const int n = static_cast<int>(k.rows());
    // Maps reduced indices back to nodes. With n = 4 and node 2 dropped it holds 0, 2, 3, so
    // reduced equation 1 belongs to node 3.
    std::vector<int> keep;
    for (int i = 0; i < n; ++i) {
        if (i != dropped - 1) keep.push_back(i);
    }
    const int r = n - 1;
    Eigen::MatrixXd kr(r, r);
    Eigen::VectorXd br(r);
    for (int i = 0; i < r; ++i) {
        br(i) = b(keep[i]);
        for (int j = 0; j < r; ++j) kr(i, j) = k(keep[i], keep[j]);
    }
    // LU with pivoting does not need a positive definite matrix, so the same helper serves the
    // test with the negated stiffness.
    const Eigen::VectorXd xr = kr.partialPivLu().solve(br);
    Eigen::VectorXd x = Eigen::VectorXd::Zero(n);
    for (int i = 0; i < r; ++i) x(keep[i]) = xr(i);
    return x;
}

std::vector<double> randomLoads(int n, int nrhs, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    // The right-hand sides lie end to end, each n values long, which is the layout solve expects.
    // The fixed seed repeats the loads from run to run.
    std::vector<double> b(static_cast<size_t>(n) * nrhs);
    for (double& v : b) v = dist(gen);
    return b;
}

// Factorises, solves with three loads and compares with the dense solution of the
// grounded matrix; the loads and the solutions go to *loads and *solutions where given.
void expectDenseSolution(SysMat& a, const Mesh& m, std::vector<double>* loads = nullptr,
                         std::vector<double>* solutions = nullptr) {
    a.factor();
    ASSERT_EQ(vis_ObjectError(&a), 0);
    ASSERT_FALSE(a.singular());
    EXPECT_EQ(a.numEquations(), m.nodes - 1);
    EXPECT_EQ(a.equation(a.droppedNode()), 0);
    const int nrhs = 3;
    const std::vector<double> b = randomLoads(m.nodes, nrhs, 13);
    std::vector<double> x(b.size());
    a.solve(nrhs, b.data(), x.data());
    ASSERT_EQ(vis_ObjectError(&a), 0);
    const Eigen::MatrixXd k = denseMatrix(m);
    for (int r = 0; r < nrhs; ++r) {
        const Eigen::Map<const Eigen::VectorXd> br(b.data() + r * m.nodes, m.nodes);
        const Eigen::VectorXd ref = denseSolve(k, a.droppedNode(), br);
        const double scale = ref.cwiseAbs().maxCoeff();
        for (int v = 0; v < m.nodes; ++v) {
            ASSERT_NEAR(x[r * m.nodes + v], ref(v), 1e-10 * scale) << "node " << v + 1;
        }
    }
    if (loads != nullptr) *loads = b;
    if (solutions != nullptr) *solutions = x;
}

TEST(SysMat, ProfileAndSparsePathsAgreeWithADenseSolve) {
    const Mesh meshes[] = {gridMesh(6, 4), gridMesh(1, 9), gridMesh(3, 3)};
    for (const Mesh& m : meshes) {
        const Eigen::MatrixXd k = denseMatrix(m);
        for (SysMatStorage storage : {SysMatStorage::Profile, SysMatStorage::Sparse}) {
            SCOPED_TRACE(testing::Message() << m.nodes << " nodes, storage "
                                            << static_cast<int>(storage));
            SysMat a;
            build(a, m, storage);
            EXPECT_EQ(a.storage(), storage);
            std::vector<double> b, x;
            expectDenseSolution(a, m, &b, &x);
            if (testing::Test::HasFatalFailure()) return;
            EXPECT_EQ(a.negativePivots(), 0);
            EXPECT_EQ(a.detSign(), 1);
            // The residuals of the solves, through the assembled matrix.
            const int nrhs = static_cast<int>(b.size()) / m.nodes;
            for (int r = 0; r < nrhs; ++r) {
                std::vector<double> ax(static_cast<size_t>(m.nodes));
                a.multiply(x.data() + r * m.nodes, ax.data());
                for (int v = 0; v < m.nodes; ++v) {
                    if (v + 1 == a.droppedNode()) continue;
                    ASSERT_NEAR(ax[v], b[r * m.nodes + v], 1e-10);
                }
            }
            // The determinant against the dense one of the reduced matrix.
            Eigen::MatrixXd kr = k;
            const int d = a.droppedNode() - 1;
            kr.row(d).setZero();
            kr.col(d).setZero();
            kr(d, d) = 1.0;
            const double logDet = std::log(std::fabs(kr.partialPivLu().determinant()));
            EXPECT_NEAR(a.logAbsDet(), logDet, 1e-9 * std::fabs(logDet) + 1e-9);
        }
    }
}

// The profile path numbers by reverse Cuthill-McKee and, where the factorisation's work is
// large against the graph, also tries Sloan's ordering and keeps the smaller skyline, or,
// where an estimate from the level structure says that work is very large, takes Sloan's
// alone. A square grid of this size tries Sloan's and keeps reverse Cuthill-McKee; the
// disc takes Sloan's alone (the smaller grids above take reverse Cuthill-McKee alone).
TEST(SysMat, EveryProfileOrderingGivesTheDenseSolution) {
    const struct {
        const char* name;
        Mesh mesh;
    } cases[] = {{"grid 16 x 16", gridMesh(16, 16)}, {"disc", discMesh(24, 0.2)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh& m = c.mesh;
        ASSERT_GT(m.nodes, 500);
        SysMat a;
        build(a, m, SysMatStorage::Automatic);
        EXPECT_EQ(a.storage(), SysMatStorage::Profile);
        expectDenseSolution(a, m);
    }
}

// A chain of n nodes coupled by two-node elements, with spring stiffness 1.
void chain(SysMat& a, int n, SysMatStorage storage = SysMatStorage::Automatic) {
    a.define(n, storage);
    // The elements are walked twice because process needs the complete set of couplings before any
    // value can be added.
    for (int v = 1; v < n; ++v) {
        const int nodes[2] = {v, v + 1};
        a.setElemNodes(2, nodes);
    }
    a.process();
    a.zero();
    const double ke[4] = {1, -1, -1, 1};
    for (int v = 1; v < n; ++v) {
        const int nodes[2] = {v, v + 1};
        a.assemble(2, nodes, ke);
    }
}

TEST(SysMat, SwitchesFromProfileToSparseAbove2000Nodes) {
    // 2000 and 2001 sit on either side of the switch, so moving the limit by one node fails a row.
    const struct {
        int nodes;
        SysMatStorage expected;
    } cases[] = {{2, SysMatStorage::Profile},
                 {2000, SysMatStorage::Profile},
                 {2001, SysMatStorage::Sparse},
                 {2500, SysMatStorage::Sparse}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nodes << " nodes");
        SysMat a;
        chain(a, c.nodes);
        EXPECT_EQ(a.storage(), c.expected);
        a.factor();
        ASSERT_EQ(vis_ObjectError(&a), 0);
        ASSERT_FALSE(a.singular());
        // Unit load at one end: the chain grounded at the dropped node (an end, for a
        // profile ordering of a path) carries it through every spring.
        std::vector<double> b(static_cast<size_t>(c.nodes), 0.0);
        // The load goes to an end that is not the dropped node, which would simply absorb it. If
        // node 1 is dropped the last node is loaded, otherwise node 1.
        const int loaded = a.droppedNode() == 1 ? c.nodes : 1;
        b[loaded - 1] = 1.0;
        std::vector<double> x(b.size());
        a.solve(1, b.data(), x.data());
        const int d = a.droppedNode();
        // Displacement of a node: number of springs between it and the ground, counted
        // only on the loaded side of the dropped node.
        for (int v = 1; v <= c.nodes; ++v) {
            // If node 3 of 5 were dropped and node 1 loaded, node 2 would move by 1 and node 1 by
            // 2, while nodes 4 and 5 beyond the ground would stay at 0.
            const bool loadedSide = loaded > d ? v > d : v < d;
            const double expected = loadedSide ? std::min(std::abs(v - d), std::abs(loaded - d)) : 0.0;
            ASSERT_NEAR(x[v - 1], expected, 1e-9 * c.nodes) << "node " << v;
        }
    }
}

TEST(SysMat, DisconnectedComponentsGiveTheSingularFlag) {
    // Only one node is dropped in all, so one of the two parts stays free to shift by a constant.
    // That leaves a zero pivot up to rounding.
    const Mesh m = disjoint(gridMesh(3, 2), gridMesh(2, 2, 0, 10.0));
    for (SysMatStorage storage : {SysMatStorage::Profile, SysMatStorage::Sparse}) {
        for (double scale : {1.0, 1e6, 1e-6}) {
            SCOPED_TRACE(testing::Message() << "storage " << static_cast<int>(storage)
                                            << ", scale " << scale);
            SysMat a;
            build(a, m, storage, scale);
            a.factor();
            // A singular matrix is reported by the flag and not as an error of factor. Only the
            // later solve fails, with SYS_ERROR_OPERATION, so callers must look at singular()
            // first.
            EXPECT_EQ(vis_ObjectError(&a), 0);
            EXPECT_TRUE(a.singular());
            EXPECT_EQ(a.detSign(), 0);
            // A zero determinant is given as sign 0 and the logarithm of zero.
            EXPECT_EQ(a.logAbsDet(), -std::numeric_limits<double>::infinity());
            std::vector<double> b(static_cast<size_t>(m.nodes), 1.0), x(b.size());
            testing::internal::CaptureStdout();
            a.solve(1, b.data(), x.data());
            testing::internal::GetCapturedStdout();
            EXPECT_EQ(vis_ObjectError(&a), dulcet::SYS_ERROR_OPERATION);
        }
    }
}

TEST(SysMat, TheSingularTestIsRelativeToTheDiagonal) {
    // A regular matrix of tiny or huge scale is not singular.
    const Mesh m = gridMesh(4, 3);
    for (SysMatStorage storage : {SysMatStorage::Profile, SysMatStorage::Sparse}) {
        // At these scales the pivots are around 1e-30 or 1e30. A fixed threshold would call the
        // first matrix singular.
        for (double scale : {1e-30, 1e30}) {
            SCOPED_TRACE(testing::Message() << "storage " << static_cast<int>(storage)
                                            << ", scale " << scale);
            SysMat a;
            build(a, m, storage, scale);
            a.factor();
            EXPECT_FALSE(a.singular());
            EXPECT_EQ(a.detSign(), 1);
        }
    }
}

TEST(SysMat, CountsNegativePivotsOfAnIndefiniteMatrix) {
    // -K has only negative pivots (the sparse path's simplicial L D L^T takes them as they come).
    const Mesh m = gridMesh(3, 2);
    const Eigen::MatrixXd k = denseMatrix(m, -1.0);
    for (SysMatStorage storage : {SysMatStorage::Profile, SysMatStorage::Sparse}) {
        SCOPED_TRACE(testing::Message() << "storage " << static_cast<int>(storage));
        SysMat a;
        build(a, m, storage, -1.0);
        a.factor();
        ASSERT_EQ(vis_ObjectError(&a), 0);
        EXPECT_FALSE(a.singular());
        // This mesh has 7 * 5 = 35 nodes and so 34 equations. An even number of negative pivots
        // gives a positive determinant, so the sign alone would not reveal them.
        const int neq = m.nodes - 1;
        EXPECT_EQ(a.negativePivots(), neq);
        EXPECT_EQ(a.detSign(), neq % 2 == 0 ? 1 : -1);
        const std::vector<double> b = randomLoads(m.nodes, 1, 3);
        std::vector<double> x(b.size());
        a.solve(1, b.data(), x.data());
        const Eigen::VectorXd ref =
            denseSolve(k, a.droppedNode(), Eigen::Map<const Eigen::VectorXd>(b.data(), m.nodes));
        const double s = ref.cwiseAbs().maxCoeff();
        for (int v = 0; v < m.nodes; ++v) ASSERT_NEAR(x[v], ref(v), 1e-10 * s);
    }
}

// An exact zero pivot among negative ones: the negated springs of two separate chains
// (nodes 1-2-3 and 4-5), whose arithmetic is exact. Whichever node is dropped, one chain
// floats and its last pivot is 0: the grounded matrix has three negative eigenvalues and
// one zero. CHOLMOD's L D L^T stops at that pivot, and the sparse path takes the pivots
// from its own L D L^T instead; both paths report the matrix singular.
TEST(SysMat, AnExactZeroPivotAmongNegativeOnesIsSingularOnBothPaths) {
    const int32_t springs[][2] = {{1, 2}, {2, 3}, {4, 5}};
    const double ke[4] = {-1, 1, 1, -1};
    for (SysMatStorage storage : {SysMatStorage::Profile, SysMatStorage::Sparse}) {
        SCOPED_TRACE(testing::Message() << "storage " << static_cast<int>(storage));
        SysMat a;
        a.define(5, storage);
        for (const auto& s : springs) a.setElemNodes(2, s);
        a.process();
        a.zero();
        for (const auto& s : springs) a.assemble(2, s, ke);
        a.factor();
        ASSERT_EQ(vis_ObjectError(&a), 0);
        EXPECT_EQ(a.storage(), storage);
        EXPECT_TRUE(a.singular());
        EXPECT_EQ(a.detSign(), 0);
        EXPECT_EQ(a.logAbsDet(), -std::numeric_limits<double>::infinity());
        EXPECT_EQ(a.negativePivots(), 3);
    }
}

TEST(SysMat, ThreeRightHandSidesUseOneFactorisation) {
    const Mesh m = gridMesh(5, 3);
    for (SysMatStorage storage : {SysMatStorage::Profile, SysMatStorage::Sparse}) {
        SCOPED_TRACE(testing::Message() << "storage " << static_cast<int>(storage));
        SysMat a;
        build(a, m, storage);
        a.factor();
        const std::vector<double> b = randomLoads(m.nodes, 3, 11);
        std::vector<double> together(b.size());
        a.solve(3, b.data(), together.data());
        // One at a time, in place, on the same factorisation.
        std::vector<double> apart = b;
        // The load and the solution share the same memory, so solve must also work in place.
        for (int r = 0; r < 3; ++r) a.solve(1, apart.data() + r * m.nodes, apart.data() + r * m.nodes);
        // The joint solve and the three single ones have run by now, and none of them may have
        // factorised again.
        EXPECT_EQ(a.factorCount(), 1);
        EXPECT_EQ(vis_ObjectError(&a), 0);
        for (size_t i = 0; i < b.size(); ++i) ASSERT_NEAR(together[i], apart[i], 1e-12);
        // The dropped node is set to exactly zero, not computed, so no tolerance is needed.
        EXPECT_EQ(together[a.droppedNode() - 1], 0.0);
    }
}

// The profile factorisation reads and writes whole blocks of four rows around each column
// and pads the last block of equations: what an earlier factorisation left in that storage
// (NaN everywhere, from a matrix of NaNs) must not reach the next one on the same
// structure, whatever the number of equations modulo four.
TEST(SysMat, ProfileRefactorisationIgnoresWhatTheLastOneLeft) {
    const Mesh meshes[] = {gridMesh(1, 1),
                           gridMesh(2, 1),
                           withoutLastElement(gridMesh(1, 1)),
                           withoutLastElement(gridMesh(2, 1)),
                           discMesh(12, 0.4),
                           withoutLastElement(discMesh(16, 0.3))};
    std::set<int> residues;
    for (const Mesh& m : meshes) {
        SCOPED_TRACE(testing::Message() << m.nodes << " nodes");
        SysMat a;
        build(a, m, SysMatStorage::Profile, std::numeric_limits<double>::quiet_NaN());
        a.factor();
        EXPECT_TRUE(a.singular());
        a.zero();
        for (const auto& e : m.elems) a.assemble(6, e.data(), stiffness(m, e, 1.0).data());
        a.factor();
        ASSERT_EQ(vis_ObjectError(&a), 0);
        ASSERT_FALSE(a.singular());
        residues.insert(a.numEquations() % 4);
        const Eigen::MatrixXd k = denseMatrix(m);
        const std::vector<double> b = randomLoads(m.nodes, 3, 5);
        std::vector<double> x(b.size());
        a.solve(3, b.data(), x.data());
        ASSERT_EQ(vis_ObjectError(&a), 0);
        for (int r = 0; r < 3; ++r) {
            const Eigen::Map<const Eigen::VectorXd> br(b.data() + r * m.nodes, m.nodes);
            const Eigen::VectorXd ref = denseSolve(k, a.droppedNode(), br);
            const double scale = ref.cwiseAbs().maxCoeff();
            for (int v = 0; v < m.nodes; ++v) {
                ASSERT_NEAR(x[r * m.nodes + v], ref(v), 1e-10 * scale) << "node " << v + 1;
            }
        }
    }
    EXPECT_EQ(residues.size(), 4u);
}

// Profile of Boost's sloan_ordering on the same graph, for comparison.
long boostSloanProfile(const Mesh& m) {
    using Graph = boost::adjacency_list<
        boost::setS, boost::vecS, boost::undirectedS,
        boost::property<boost::vertex_color_t, boost::default_color_type,
                        boost::property<boost::vertex_degree_t, int,
                                        boost::property<boost::vertex_priority_t, double>>>>;
    Graph g(static_cast<size_t>(m.nodes));
    for (const auto& e : m.elems) {
        for (int i = 0; i < 6; ++i) {
            // Nodes that share an element are joined in pairs. Neighbouring elements repeat the
            // pairs on their common edge, and setS keeps a single copy, which keeps the degrees
            // below correct.
            for (int j = i + 1; j < 6; ++j) boost::add_edge(e[i] - 1, e[j] - 1, g);
        }
    }
    auto deg = boost::get(boost::vertex_degree, g);
    // sloan_ordering reads the degrees from this property, so they must be filled in before the
    // call.
    for (int v = 0; v < m.nodes; ++v) deg[v] = static_cast<int>(boost::out_degree(v, g));
    std::vector<size_t> order(static_cast<size_t>(m.nodes));
    boost::sloan_ordering(g, order.begin(), boost::get(boost::vertex_color, g), deg,
                          boost::get(boost::vertex_priority, g));
    std::vector<long> number(static_cast<size_t>(m.nodes));
    // order lists the vertices by new position, so it is inverted here to give each vertex its new
    // number.
    for (size_t k = 0; k < order.size(); ++k) number[order[k]] = static_cast<long>(k);
    long profile = 0;
    for (int v = 0; v < m.nodes; ++v) {
        // Each row reaches from its lowest-numbered neighbour to the diagonal, both included.
        // Starting at the vertex's own number makes a row without lower neighbours count 1; a path
        // of three vertices numbered in order gives 1 + 2 + 2 = 5.
        long low = number[v];
        for (auto [it, end] = boost::adjacent_vertices(v, g); it != end; ++it) {
            low = std::min(low, number[*it]);
        }
        profile += number[v] - low + 1;
    }
    return profile;
}

TEST(SysMat, ProfileOrderingIsAsGoodAsBoostsSloan) {
    const Mesh meshes[] = {gridMesh(8, 8), gridMesh(20, 3), gridMesh(12, 12), discMesh(24, 0.2)};
    for (const Mesh& m : meshes) {
        SCOPED_TRACE(testing::Message() << m.nodes << " nodes");
        SysMat a;
        build(a, m, SysMatStorage::Profile);
        // The stored skyline lacks the dropped node's column.
        EXPECT_LE(a.storedEntries(), static_cast<int64_t>(1.05 * boostSloanProfile(m)));
    }
}

// Each check reads and clears the code of the call before it, so the steps stay independent
// although they share one matrix.
TEST(SysMat, RejectsMisuse) {
    testing::internal::CaptureStdout();
    SysMat a;
    const int nodes[3] = {1, 2, 3};
    const double ke[9] = {};
    // No size has been defined yet, so even valid node numbers are refused.
    a.setElemNodes(3, nodes);
    EXPECT_EQ(vis_ObjectError(&a), dulcet::SYS_ERROR_OPERATION);
    a.define(0);
    EXPECT_EQ(vis_ObjectError(&a), dulcet::SYS_ERROR_VALUE);
    a.define(4, SysMatStorage::Sparse);
    // The matrix is defined but not processed, so there is no place for the values yet.
    a.assemble(3, nodes, ke);
    EXPECT_EQ(vis_ObjectError(&a), dulcet::SYS_ERROR_OPERATION);
    const int bad[2] = {1, 5};
    a.setElemNodes(2, bad);
    EXPECT_EQ(vis_ObjectError(&a), dulcet::SYS_ERROR_VALUE);
    // The refused list above must leave no trace: these two elements couple 1, 2, 3 and then 3, 4,
    // and process has to succeed with them.
    a.setElemNodes(3, nodes);
    const int last[2] = {3, 4};
    a.setElemNodes(2, last);
    a.process();
    ASSERT_EQ(vis_ObjectError(&a), 0);
    a.zero();
    // Nodes 1 and 4 share no element: refused, and nothing is added.
    const int uncoupled[2] = {1, 4};
    const double ones[4] = {1, 1, 1, 1};
    a.assemble(2, uncoupled, ones);
    // Which node is dropped is left to the ordering. If it is node 1 or 4, the pair has no
    // off-diagonal entry among the equations, so the call has nothing to refuse.
    const bool dropsOneOrFour = a.droppedNode() == 1 || a.droppedNode() == 4;
    EXPECT_EQ(vis_ObjectError(&a), dropsOneOrFour ? 0 : dulcet::SYS_ERROR_OPERATION);
    // The null output pointer is acceptable only because the call must be refused before anything
    // is written.
    a.solve(1, ones, nullptr);
    EXPECT_EQ(vis_ObjectError(&a), dulcet::SYS_ERROR_OPERATION);  // not factorised
    a.setSingularTolerance(-1.0);
    EXPECT_EQ(vis_ObjectError(&a), dulcet::SYS_ERROR_VALUE);
    testing::internal::GetCapturedStdout();
}

// Elements given with their three corners (setElemNodes(6, nodes, 3)): the profile path
// orders the corner graph and numbers the mid-side nodes after it.
void buildWithCorners(SysMat& a, const Mesh& m, SysMatStorage storage = SysMatStorage::Automatic) {
    a.define(m.nodes, storage);
    for (const auto& e : m.elems) a.setElemNodes(6, e.data(), 3);
    a.process();
    a.zero();
    for (const auto& e : m.elems) a.assemble(6, e.data(), stiffness(m, e, 1.0).data());
    ASSERT_EQ(vis_ObjectError(&a), 0);
}

// Sum of squared column heights of the skyline of a's numbering, from the element lists.
int64_t squaredHeights(const SysMat& a, const Mesh& m) {
    std::vector<int> first(static_cast<size_t>(a.numEquations()));
    for (int j = 0; j < a.numEquations(); ++j) first[j] = j;
    for (const auto& e : m.elems) {
        int low = a.numEquations();
        for (int v : e) {
            if (a.equation(v) > 0) low = std::min(low, a.equation(v) - 1);
        }
        for (int v : e) {
            if (a.equation(v) > 0) first[a.equation(v) - 1] = std::min(first[a.equation(v) - 1], low);
        }
    }
    int64_t sum = 0;
    for (int j = 0; j < a.numEquations(); ++j) sum += int64_t{j - first[j] + 1} * (j - first[j] + 1);
    return sum;
}

// The corner-graph ordering gives the dense solution, and a skyline about as small as
// the ordering of the whole node graph (RCM on the grids, Sloan's on the disc), by the sum
// of squared column heights (the factorisation's work). Reversed node numbers must not
// matter.
TEST(SysMat, CornerGraphOrderingGivesTheDenseSolutionAndASmallSkyline) {
    const auto reversedNumbers = [](Mesh m) {
        for (auto& e : m.elems) {
            for (int& v : e) v = m.nodes + 1 - v;
        }
        std::reverse(m.x.begin(), m.x.end());
        std::reverse(m.y.begin(), m.y.end());
        return m;
    };
    const struct {
        const char* name;
        Mesh mesh;
    } cases[] = {{"grid 6 x 4", gridMesh(6, 4)},
                 {"grid 1 x 9", gridMesh(1, 9)},
                 {"grid 20 x 3", gridMesh(20, 3)},
                 {"grid 16 x 16", gridMesh(16, 16)},
                 {"grid 16 x 16 renumbered", reversedNumbers(gridMesh(16, 16))},
                 {"disc", discMesh(24, 0.2)},
                 {"disc renumbered", reversedNumbers(discMesh(24, 0.2))}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh& m = c.mesh;
        SysMat a;
        buildWithCorners(a, m);
        EXPECT_EQ(a.storage(), SysMatStorage::Profile);
        expectDenseSolution(a, m);
        SysMat whole;
        build(whole, m, SysMatStorage::Automatic);
        const int64_t corner = squaredHeights(a, m), full = squaredHeights(whole, m);
        EXPECT_LE(corner, static_cast<int64_t>(1.05 * static_cast<double>(full)))
            << corner << " against " << full;
    }
}

// Corners only where every element names them: one element without them keeps the
// ordering of the whole graph (the same numbering as without any corners). Where a node
// is a corner of one element and a mid-side node of another (here one element names all
// six nodes as corners), the solution is still the dense one. Disconnected meshes give
// the singular flag. Corner counts outside 1 to n are refused.
TEST(SysMat, CornersOnlyWhereEveryElementNamesThem) {
    const Mesh m = gridMesh(5, 4);
    SysMat plain, mixed;
    build(plain, m, SysMatStorage::Profile);
    mixed.define(m.nodes);
    for (size_t e = 0; e < m.elems.size(); ++e) {
        if (e == 3) {
            mixed.setElemNodes(6, m.elems[e].data());
        } else {
            mixed.setElemNodes(6, m.elems[e].data(), 3);
        }
    }
    mixed.process();
    ASSERT_EQ(vis_ObjectError(&mixed), 0);
    for (int v = 1; v <= m.nodes; ++v) ASSERT_EQ(mixed.equation(v), plain.equation(v)) << v;

    SysMat odd;
    odd.define(m.nodes);
    for (size_t e = 0; e < m.elems.size(); ++e) {
        odd.setElemNodes(6, m.elems[e].data(), e == 7 ? 6 : 3);
    }
    odd.process();
    odd.zero();
    for (const auto& e : m.elems) odd.assemble(6, e.data(), stiffness(m, e, 1.0).data());
    ASSERT_EQ(vis_ObjectError(&odd), 0);
    expectDenseSolution(odd, m);

    // Two meshes without a common node: two components of the corner graph, the
    // factorisation singular as on the whole graph.
    const Mesh apart = disjoint(gridMesh(3, 2), gridMesh(2, 2, 0, 10.0));
    SysMat split;
    buildWithCorners(split, apart);
    split.factor();
    EXPECT_EQ(vis_ObjectError(&split), 0);
    EXPECT_TRUE(split.singular());

    testing::internal::CaptureStdout();
    SysMat bad;
    bad.define(m.nodes);
    for (int corners : {0, 7, -1}) {
        bad.setElemNodes(6, m.elems[0].data(), corners);
        EXPECT_EQ(vis_ObjectError(&bad), dulcet::SYS_ERROR_VALUE) << corners;
    }
    testing::internal::GetCapturedStdout();
}

}  // namespace

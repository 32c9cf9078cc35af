// Triangulator: boundary-only triangulations and quality meshes of six-node triangles on
// rectangles, an I outline, holes, touching loops and a thin tube, checked against the
// polygons' exact areas and edges, and the failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "dulcet/connect.h"
#include "dulcet/element.h"
#include "dulcet/error.h"
#include "dulcet/trimesh.h"

namespace {

// The detail of the last failure reported (while a test's hook records it).
std::string& reported() {
    static std::string detail;
    return detail;
}

using dulcet::Connect;
using dulcet::TriMesh;
using dulcet::TriMeshParams;
using Pt = std::array<double, 2>;

struct Loop {
    int flag = 1;           // 1 outer, 0 hole
    std::vector<Pt> pts;    // counter-clockwise
    int arc = 0;            // all edges on this arc (circle below) when not 0
    double cx = 0, cy = 0, r = 0;
    std::vector<bool> onArc = {};  // when not empty: only edges between two of these are
};

// The input as the beam-section module builds it: loop points numbered from 1 in loop
// order, then one middle node per edge; hole edges reversed.
struct Input {
    std::vector<Loop> loops;
    std::vector<Pt> nodes;  // all nodes, 1-based numbering = index + 1
    struct Edge {
        int c1, mid, c2, flag, arc;
    };
    std::vector<Edge> edges;
};

Input makeInput(std::vector<Loop> loops) {
    Input in;
    in.loops = std::move(loops);
    std::vector<std::vector<int>> ids;
    for (const Loop& l : in.loops) {
        ids.emplace_back();
        for (const Pt& p : l.pts) {
            in.nodes.push_back(p);
            ids.back().push_back(static_cast<int>(in.nodes.size()));
        }
    }
    const int npts = static_cast<int>(in.nodes.size());
    std::vector<Pt> mids;
    for (size_t li = 0; li < in.loops.size(); ++li) {
        const Loop& l = in.loops[li];
        const size_t n = l.pts.size();
        for (size_t k = 0; k < n; ++k) {
            int c1 = ids[li][k], c2 = ids[li][(k + 1) % n];
            if (l.flag == 0) std::swap(c1, c2);
            const Pt& a = in.nodes[c1 - 1];
            const Pt& b = in.nodes[c2 - 1];
            Pt m{0.5 * (a[0] + b[0]), 0.5 * (a[1] + b[1])};
            const int arc = l.onArc.empty() || (l.onArc[k] && l.onArc[(k + 1) % n]) ? l.arc : 0;
            if (arc != 0) {
                const double len = std::hypot(m[0] - l.cx, m[1] - l.cy);
                m = {l.cx + (m[0] - l.cx) * l.r / len, l.cy + (m[1] - l.cy) * l.r / len};
            }
            mids.push_back(m);
            in.edges.push_back({c1, npts + static_cast<int>(mids.size()), c2, l.flag, arc});
        }
    }
    in.nodes.insert(in.nodes.end(), mids.begin(), mids.end());
    return in;
}

void define(TriMesh& t, const Input& in) {
    t.define(static_cast<int>(in.nodes.size()), static_cast<int>(in.edges.size()));
    for (size_t i = 0; i < in.nodes.size(); ++i) {
        t.setNode(static_cast<int>(i + 1), in.nodes[i][0], in.nodes[i][1]);
    }
    for (size_t e = 0; e < in.edges.size(); ++e) {
        const Input::Edge& x = in.edges[e];
        t.setEdge(static_cast<int>(e + 1), x.c1, x.mid, x.c2);
        t.setEdgeAssoc(static_cast<int>(e + 1), x.flag, x.arc);
    }
}

Loop box(double x0, double y0, double x1, double y1, int flag = 1) {
    return {flag, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
}

Loop circle(double r, int n, int arc, int flag) {
    Loop l;
    l.flag = flag;
    l.arc = arc;
    l.r = r;
    for (int k = 0; k < n; ++k) {
        const double a = k * 2.0 * std::numbers::pi / n;
        l.pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return l;
}

// An I section: flanges 10 x 1, web 1 thick, 8 high overall.
Loop iOutline() {
    return {1,
            {{0, 0}, {10, 0}, {10, 1}, {5.5, 1}, {5.5, 7}, {10, 7}, {10, 8}, {0, 8},
             {0, 7}, {4.5, 7}, {4.5, 1}, {0, 1}}};
}

double polygonArea(const Input& in) {
    double area = 0.0;
    for (const Loop& l : in.loops) {
        double a = 0.0;
        for (size_t k = 0; k < l.pts.size(); ++k) {
            const Pt& p = l.pts[k];
            const Pt& q = l.pts[(k + 1) % l.pts.size()];
            a += p[0] * q[1] - q[0] * p[1];
        }
        area += (l.flag == 1 ? 1.0 : -1.0) * std::fabs(0.5 * a);
    }
    return area;
}

std::array<double, 2> node(const Connect& m, int n) {
    return {m.coordData()[3 * (n - 1)], m.coordData()[3 * (n - 1) + 1]};
}

// Area by the seven-point rule; fails the test at a Jacobian not above zero.
double meshArea(const Connect& m) {
    const dulcet::Tri6RuleTable& t = dulcet::tri6Rule7();
    double area = 0.0;
    for (int e = 1; e <= m.numElems(); ++e) {
        const int* en = m.connData() + 6 * (e - 1);
        double x[6], y[6];
        for (int i = 0; i < 6; ++i) {
            x[i] = node(m, en[i])[0];
            y[i] = node(m, en[i])[1];
        }
        for (int p = 0; p < 7; ++p) {
            const double det = dulcet::jacobian(6, x, y, t.dNdr[p], t.dNds[p]).det;
            EXPECT_GT(det, 0.0) << "element " << e << " point " << p;
            area += t.points[p].w * det;
        }
    }
    return area;
}

double dist(const Pt& a, const Pt& b) { return std::hypot(a[0] - b[0], a[1] - b[1]); }

// Structural checks of a six-node mesh of an arc-free input: the element edges lying on
// each input edge cover it (or the part of it that borders the region, `partial`: input
// edge number -> covered length), every element edge on the region's boundary records
// the input edge it lies on, middle nodes are shared and at the midpoints, and whole
// boundary edges keep their given middle nodes.
void checkSixNodeMesh(const TriMesh& t, const Connect& m, const Input& in,
                      const std::map<int, double>& partial = {}) {
    ASSERT_EQ(m.nodesPerElem(), 6);
    std::map<std::pair<int, int>, int> edgeUse;  // corner pair -> elements using it
    std::map<std::pair<int, int>, int> midOf;
    std::vector<double> covered(in.edges.size(), 0.0);
    for (int e = 1; e <= m.numElems(); ++e) {
        const int* en = m.connData() + 6 * (e - 1);
        for (int k = 0; k < 3; ++k) {
            const int a = en[k], b = en[(k + 1) % 3], mid = en[3 + k];
            const auto key = std::minmax(a, b);
            ++edgeUse[key];
            const auto [it, fresh] = midOf.emplace(key, mid);
            EXPECT_TRUE(fresh || it->second == mid) << "middle node not shared, element " << e;
            const Pt pa = node(m, a), pb = node(m, b), pm = node(m, mid);
            EXPECT_NEAR(pm[0], 0.5 * (pa[0] + pb[0]), 1e-12 * (1 + std::fabs(pm[0])));
            EXPECT_NEAR(pm[1], 0.5 * (pa[1] + pb[1]), 1e-12 * (1 + std::fabs(pm[1])));
            const dulcet::EdgeAssoc as = m.assocData()[3 * (e - 1) + k];
            if (as.line == 0) continue;
            ASSERT_GE(as.line, 1);
            ASSERT_LE(as.line, static_cast<int>(in.edges.size()));
            const Input::Edge& ie = in.edges[as.line - 1];
            EXPECT_EQ(as.loopFlag, ie.flag);
            EXPECT_EQ(as.arc, ie.arc);
            // Lies on the input edge.
            const Pt& p = in.nodes[ie.c1 - 1];
            const Pt& q = in.nodes[ie.c2 - 1];
            const double len = dist(p, q);
            for (const Pt& r : {pa, pb}) {
                const double cross = (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0]);
                EXPECT_LT(std::fabs(cross) / len, 1e-12 * len) << "line " << as.line;
            }
            // A whole input edge keeps its given middle node.
            if (std::fabs(dist(pa, pb) - len) < 1e-12 * len) {
                EXPECT_EQ(mid, t.meshNode(ie.mid));
            }
        }
    }
    for (const auto& [key, uses] : edgeUse) {
        EXPECT_LE(uses, 2);
        // Coverage, by geometry: the input edges this element edge lies on.
        const Pt pa = node(m, key.first), pb = node(m, key.second);
        for (size_t i = 0; i < in.edges.size(); ++i) {
            const Pt& p = in.nodes[in.edges[i].c1 - 1];
            const Pt& q = in.nodes[in.edges[i].c2 - 1];
            const double len = dist(p, q);
            bool on = true;
            for (const Pt& r : {pa, pb}) {
                const double cross = (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0]);
                const double along = (q[0] - p[0]) * (r[0] - p[0]) + (q[1] - p[1]) * (r[1] - p[1]);
                on = on && std::fabs(cross) <= 1e-12 * len * len && along >= -1e-12 * len * len &&
                     along <= (1 + 1e-12) * len * len;
            }
            if (on) covered[i] += dist(pa, pb);
        }
    }
    // Element edges of one element are on the boundary: each records its input edge.
    for (int e = 1; e <= m.numElems(); ++e) {
        const int* en = m.connData() + 6 * (e - 1);
        for (int k = 0; k < 3; ++k) {
            if (edgeUse[std::minmax(en[k], en[(k + 1) % 3])] == 1) {
                EXPECT_NE(m.assocData()[3 * (e - 1) + k].line, 0) << "element " << e;
            }
        }
    }
    for (size_t i = 0; i < in.edges.size(); ++i) {
        const double len = dist(in.nodes[in.edges[i].c1 - 1], in.nodes[in.edges[i].c2 - 1]);
        const auto it = partial.find(static_cast<int>(i + 1));
        const double expected = it == partial.end() ? len : it->second;
        EXPECT_NEAR(covered[i], expected, 1e-12 * len) << "input edge " << i + 1;
    }
}

// Longest corner-to-corner element edge at each node.
std::vector<double> longestEdgeAt(const Connect& m) {
    std::vector<double> longest(static_cast<size_t>(m.numNodes()) + 1, 0.0);
    for (int e = 1; e <= m.numElems(); ++e) {
        const int* en = m.connData() + m.nodesPerElem() * (e - 1);
        for (int k = 0; k < 3; ++k) {
            const int a = en[k], b = en[(k + 1) % 3];
            const double d = dist(node(m, a), node(m, b));
            longest[a] = std::max(longest[a], d);
            longest[b] = std::max(longest[b], d);
        }
    }
    return longest;
}

struct QualityCase {
    const char* name;
    std::vector<Loop> loops;
    double size;
    std::vector<std::pair<int, double>> nodeSizes;  // point number, size
    std::map<int, double> partial;                  // input edges bordering no material
};

TEST(TriMesh, QualityMeshesOfPolygonsAreExactAndHonourTheSizes) {
    const QualityCase cases[] = {
        {"rectangle", {box(0, 0, 4, 1)}, 0.3, {}, {}},
        {"I outline", {iOutline()}, 0.8, {{4, 0.2}, {5, 0.2}, {10, 0.2}, {11, 0.2}}, {}},
        {"square with a square hole", {box(0, 0, 4, 4), box(1, 1, 3, 3, 0)}, 0.5,
         {{5, 0.15}, {6, 0.15}, {7, 0.15}, {8, 0.15}}, {}},
        {"two touching boxes", {box(0, 0, 2, 1), box(2, 0, 4, 1)}, 0.4, {}, {}},
        // The wall between the cells (edges 6 and 12) has no material on either side.
        {"box with two cells and a zero wall",
         {box(0, 0, 5, 2), box(0.2, 0.2, 2.5, 1.8, 0), box(2.5, 0.2, 4.8, 1.8, 0)}, 0.3, {},
         {{6, 0.0}, {12, 0.0}}},
        // The hole's bottom (edge 5) lies on the outline's bottom (edge 1).
        {"hole touching the outline", {box(0, 0, 4, 2), box(1, 0, 2, 1, 0)}, 0.3, {},
         {{1, 3.0}, {5, 0.0}}},
        // A 30 degree tip: constrained edges meeting below 60 degrees form a cluster.
        {"wedge", {Loop{1, {{0, 0}, {4, 0}, {2 * std::sqrt(3.0), 2}}}}, 0.4, {{1, 0.1}}, {}},
    };
    for (const QualityCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Input in = makeInput(c.loops);
        TriMesh t;
        define(t, in);
        for (const auto& [id, s] : c.nodeSizes) t.setNodeSize(id, s);
        TriMeshParams p;
        p.size = c.size;
        t.setParams(p);
        Connect m;
        t.generate(m);
        ASSERT_EQ(vis_ObjectError(&t), 0);
        ASSERT_GT(m.numElems(), 0);
        const double exact = polygonArea(in);
        EXPECT_NEAR(meshArea(m), exact, 1e-12 * exact);
        checkSixNodeMesh(t, m, in, c.partial);
        const std::vector<double> longest = longestEdgeAt(m);
        for (int n = 1; n <= m.numNodes(); ++n) {
            EXPECT_LE(longest[n], c.size * (1 + 1e-12)) << "node " << n;
        }
        for (const auto& [id, s] : c.nodeSizes) {
            const int n = t.meshNode(id);
            ASSERT_GT(n, 0);
            EXPECT_LE(longest[n], s * (1 + 1e-12)) << "sized point " << id;
        }
    }
}

TEST(TriMesh, QualityMeshesHonourTheAreaBound) {
    // The area bound alone, and with sized corners; the element count stays within twice
    // the region's area over the bound (a mesh refined by an edge-length bound of the
    // same size has about two and a half times as many).
    const struct {
        const char* name;
        std::vector<Loop> loops;
        double maxArea;
        std::vector<std::pair<int, double>> nodeSizes;
    } cases[] = {
        {"rectangle", {box(0, 0, 4, 1)}, 0.05, {}},
        {"square with a square hole", {box(0, 0, 4, 4), box(1, 1, 3, 3, 0)}, 0.2, {}},
        {"I outline with sized corners",
         {iOutline()},
         0.1,
         {{4, 0.2}, {5, 0.2}, {10, 0.2}, {11, 0.2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Input in = makeInput(c.loops);
        TriMesh t;
        define(t, in);
        for (const auto& [id, s] : c.nodeSizes) t.setNodeSize(id, s);
        TriMeshParams p;
        p.maxArea = c.maxArea;
        t.setParams(p);
        ASSERT_EQ(t.params().maxArea, c.maxArea);
        Connect m;
        t.generate(m);
        ASSERT_EQ(vis_ObjectError(&t), 0);
        const double exact = polygonArea(in);
        EXPECT_NEAR(meshArea(m), exact, 1e-12 * exact);
        checkSixNodeMesh(t, m, in);
        for (int e = 1; e <= m.numElems(); ++e) {
            const int* en = m.connData() + 6 * (e - 1);
            const Pt a = node(m, en[0]), b = node(m, en[1]), d = node(m, en[2]);
            const double area =
                0.5 * ((b[0] - a[0]) * (d[1] - a[1]) - (d[0] - a[0]) * (b[1] - a[1]));
            EXPECT_LE(area, c.maxArea * (1 + 1e-12)) << "element " << e;
        }
        EXPECT_GE(m.numElems(), exact / c.maxArea);
        EXPECT_LE(m.numElems(), 2.0 * exact / c.maxArea);
        const std::vector<double> longest = longestEdgeAt(m);
        for (const auto& [id, s] : c.nodeSizes) {
            const int n = t.meshNode(id);
            ASSERT_GT(n, 0);
            EXPECT_LE(longest[n], s * (1 + 1e-12)) << "sized point " << id;
        }
    }
    testing::internal::CaptureStdout();
    TriMesh t;
    TriMeshParams p;
    p.maxArea = -1.0;
    t.setParams(p);
    EXPECT_EQ(vis_ObjectError(&t), dulcet::SYS_ERROR_VALUE);
    EXPECT_EQ(t.params().maxArea, 0.0);
    testing::internal::GetCapturedStdout();
}

TEST(TriMesh, LloydSmoothingKeepsTheHoleAndTheBoundary) {
    const Input in = makeInput({box(0, 0, 4, 4), box(1, 1, 3, 3, 0)});
    TriMesh t;
    define(t, in);
    TriMeshParams p;
    p.size = 0.4;
    p.smoothIterations = 5;
    t.setParams(p);
    Connect m;
    t.generate(m);
    ASSERT_EQ(vis_ObjectError(&t), 0);
    const double exact = polygonArea(in);
    EXPECT_NEAR(meshArea(m), exact, 1e-12 * exact);
    checkSixNodeMesh(t, m, in);
}

TEST(TriMesh, KeepsTheInputNumberingAndTheMiddleNodesOfWholeEdges) {
    // Edges shorter than the size stay whole: the mesh starts with the input nodes, in
    // their numbers, and every boundary edge carries its given middle node.
    const Input in = makeInput({box(0, 0, 1, 1)});
    TriMesh t;
    define(t, in);
    TriMeshParams p;
    p.size = 2.0;
    t.setParams(p);
    Connect m;
    t.generate(m);
    ASSERT_EQ(vis_ObjectError(&t), 0);
    for (int n = 1; n <= static_cast<int>(in.nodes.size()); ++n) {
        EXPECT_EQ(t.meshNode(n), n);
        EXPECT_EQ(node(m, n)[0], in.nodes[n - 1][0]);
        EXPECT_EQ(node(m, n)[1], in.nodes[n - 1][1]);
    }
    checkSixNodeMesh(t, m, in);
}

TEST(TriMesh, ThinTubeKeepsItsArcEdgesAndStaysValidOnTheArcs) {
    const double R = 1.0, r = 0.98;
    const Input in = makeInput({circle(R, 128, 1, 1), circle(r, 128, 2, 0)});
    TriMesh t;
    define(t, in);
    TriMeshParams p;
    p.size = std::sqrt(2.0 * std::numbers::pi * (R * R - r * r) / 96.0);
    t.setParams(p);
    Connect m;
    t.generate(m);
    ASSERT_EQ(vis_ObjectError(&t), 0);
    // Arc edges are never split: exactly 256 element edges lie on arcs.
    int onArcs = 0;
    for (int e = 1; e <= m.numElems(); ++e) {
        for (int k = 1; k <= 3; ++k) {
            dulcet::EdgeAssoc as;
            m.edgeAssoc(e, k, &as);
            if (as.arc == 0) continue;
            ++onArcs;
            EXPECT_EQ(as.loopFlag, as.arc == 1 ? 1 : 0);
            EXPECT_EQ(as.arc, in.edges[as.line - 1].arc);
        }
    }
    EXPECT_EQ(onArcs, 256);
    // Project the arc edges' nodes onto their circles, as the section module does; the
    // elements must stay valid.
    double* xyz = m.coordData();
    for (int e = 1; e <= m.numElems(); ++e) {
        for (int k = 1; k <= 3; ++k) {
            dulcet::EdgeAssoc as;
            m.edgeAssoc(e, k, &as);
            if (as.arc == 0) continue;
            const double rad = as.arc == 1 ? R : r;
            int nodes[3];
            const int n = m.edgeNodes(e, k, nodes);
            for (int i = 0; i < n; ++i) {
                double* q = xyz + 3 * (nodes[i] - 1);
                const double len = std::hypot(q[0], q[1]);
                q[0] *= rad / len;
                q[1] *= rad / len;
            }
        }
    }
    const double area = meshArea(m);
    EXPECT_NEAR(area, std::numbers::pi * (R * R - r * r), 1e-6);
}

// The triangulator keeps its containers' memory between calls: meshes made
// after others (smaller and far larger) and in other threads at the same time are the
// same node for node, and still cover the I outline exactly.
TEST(TriMesh, MeshesDoNotDependOnEarlierCallsOrThreads) {
    const Input in = makeInput({iOutline()});
    const auto meshOf = [&in](double size, Connect& m) {
        TriMesh t;
        define(t, in);
        for (const int id : {4, 5, 10, 11}) t.setNodeSize(id, 0.2);
        TriMeshParams p;
        p.size = size;
        t.setParams(p);
        t.generate(m);
        return vis_ObjectError(&t);
    };
    const auto same = [](const Connect& a, const Connect& b) {
        if (a.numNodes() != b.numNodes() || a.numElems() != b.numElems()) return false;
        const size_t nc = 3 * static_cast<size_t>(a.numNodes());
        const size_t ne = static_cast<size_t>(a.numElems());
        if (!std::equal(a.coordData(), a.coordData() + nc, b.coordData())) return false;
        if (!std::equal(a.connData(), a.connData() + 6 * ne, b.connData())) return false;
        for (size_t k = 0; k < 3 * ne; ++k) {
            const dulcet::EdgeAssoc& x = a.assocData()[k];
            const dulcet::EdgeAssoc& y = b.assocData()[k];
            if (x.line != y.line || x.loopFlag != y.loopFlag || x.arc != y.arc) return false;
        }
        return true;
    };
    Connect first;
    ASSERT_EQ(meshOf(0.8, first), 0);
    EXPECT_NEAR(meshArea(first), polygonArea(in), 1e-12 * polygonArea(in));
    // A coarser mesh, and one of some 50,000 elements (more container memory than is
    // kept between calls), in between.
    for (const double size : {2.0, 0.05, 0.8}) {
        Connect m;
        ASSERT_EQ(meshOf(size, m), 0);
        if (size == 0.8) {
            EXPECT_TRUE(same(first, m));
        }
    }
    // Every round of every thread: status 0 and the first mesh again.
    constexpr int kThreads = 4;
    std::vector<int> failures(kThreads, 0);
    std::vector<std::thread> threads;
    for (int k = 0; k < kThreads; ++k) {
        threads.emplace_back([&, k] {
            for (int round = 0; round < 3; ++round) {
                Connect m;
                if (meshOf(0.8, m) != 0 || !same(first, m)) ++failures[k];
            }
        });
    }
    for (std::thread& th : threads) th.join();
    for (int k = 0; k < kThreads; ++k) EXPECT_EQ(failures[k], 0) << "thread " << k;
}

TEST(TriMesh, BoundaryOnlyTriangleCountsFollowNPlusTwoHMinusTwo) {
    const struct {
        const char* name;
        std::vector<Loop> loops;
        int corners, holes;
    } cases[] = {
        {"rectangle", {box(0, 0, 4, 1)}, 4, 0},
        {"I outline", {iOutline()}, 12, 0},
        {"square with a hole", {box(0, 0, 4, 4), box(1, 1, 3, 3, 0)}, 8, 1},
        {"square with two holes", {box(0, 0, 6, 4), box(1, 1, 2, 3, 0), box(3, 1, 5, 3, 0)}, 12, 2},
        {"circle", {circle(5, 128, 1, 1)}, 128, 0},
        {"tube", {circle(5, 128, 1, 1), circle(4, 128, 2, 0)}, 256, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Input in = makeInput(c.loops);
        TriMesh t;
        define(t, in);
        TriMeshParams p;
        p.order = 1;
        p.boundaryOnly = true;
        t.setParams(p);
        Connect m;
        t.generate(m);
        ASSERT_EQ(vis_ObjectError(&t), 0);
        EXPECT_EQ(m.nodesPerElem(), 3);
        EXPECT_EQ(m.numElems(), c.corners + 2 * c.holes - 2);
        EXPECT_EQ(m.numNodes(), c.corners);
        // The corner points keep their numbers; middle nodes are not used.
        for (int n = 1; n <= c.corners; ++n) EXPECT_EQ(t.meshNode(n), n);
        EXPECT_EQ(t.meshNode(c.corners + 1), 0);
        double area = 0.0;
        for (int e = 1; e <= m.numElems(); ++e) {
            const int* en = m.connData() + 3 * (e - 1);
            const Pt a = node(m, en[0]), b = node(m, en[1]), d = node(m, en[2]);
            const double twice = (b[0] - a[0]) * (d[1] - a[1]) - (d[0] - a[0]) * (b[1] - a[1]);
            EXPECT_GT(twice, 0.0);
            area += 0.5 * twice;
        }
        const double exact = polygonArea(in);
        EXPECT_NEAR(area, exact, 1e-12 * exact);
    }
}

TEST(TriMesh, FailsCleanlyOnBadInput) {
    testing::internal::CaptureStdout();
    {
        // Crossing edges (a bow tie).
        const Input in = makeInput({{1, {{0, 0}, {2, 2}, {2, 0}, {0, 2}}}});
        TriMesh t;
        define(t, in);
        Connect m;
        t.generate(m);
        EXPECT_EQ(vis_ObjectError(&t), dulcet::SYS_ERROR_COMPUTE);
        EXPECT_EQ(m.numElems(), 0);
    }
    {
        // The element cap stops a runaway refinement.
        const Input in = makeInput({box(0, 0, 1, 1)});
        TriMesh t;
        define(t, in);
        TriMeshParams p;
        p.size = 1e-3;
        p.maxElems = 1000;
        t.setParams(p);
        Connect m;
        t.generate(m);
        EXPECT_EQ(vis_ObjectError(&t), dulcet::SYS_ERROR_OVERFLOW);
        EXPECT_EQ(m.numElems(), 0);
        EXPECT_EQ(t.meshNode(1), 0);
    }
    {
        TriMesh t;
        Connect m;
        t.generate(m);
        EXPECT_EQ(vis_ObjectError(&t), dulcet::SYS_ERROR_OPERATION);
        TriMeshParams p;
        p.minAngle = 35.0;
        t.setParams(p);
        EXPECT_EQ(vis_ObjectError(&t), dulcet::SYS_ERROR_VALUE);
        EXPECT_EQ(t.params().minAngle, TriMeshParams{}.minAngle);
        t.define(3, 1);
        t.setEdge(1, 1, 0, 1);
        EXPECT_EQ(vis_ObjectError(&t), dulcet::SYS_ERROR_VALUE);
        t.setNodeSize(2, -1.0);
        EXPECT_EQ(vis_ObjectError(&t), dulcet::SYS_ERROR_VALUE);
        t.setNode(4, 0.0, 0.0);
        EXPECT_EQ(vis_ObjectError(&t), dulcet::SYS_ERROR_VALUE);
        t.generate(m);  // edge 1 never set
        EXPECT_EQ(vis_ObjectError(&t), dulcet::SYS_ERROR_OPERATION);
    }
    {
        // Collinear nodes only: nothing to mesh.
        TriMesh t;
        t.define(3, 3);
        for (int n = 1; n <= 3; ++n) t.setNode(n, n, n);
        t.setEdge(1, 1, 0, 2);
        t.setEdge(2, 2, 0, 3);
        t.setEdge(3, 3, 0, 1);
        Connect m;
        t.generate(m);
        EXPECT_EQ(vis_ObjectError(&t), dulcet::SYS_ERROR_COMPUTE);
    }
    testing::internal::GetCapturedStdout();
}

// ---------------------------------------------------------------------------------------
// Boundaries beyond what doubles resolve

// What doubles can tell apart: nonzero coordinates of at least 1e-140 and at most 1e100;
// corners at one position or at least 1e-12 of the largest coordinate apart, and corners
// on an edge or at least that far from it. The boundaries below have an extent of 2, so
// that the distances are multiples of the resolution.
TEST(TriMesh, ResolutionFindsWhatDoublesCannotTellApart) {
    using Kind = dulcet::TriMeshResolution::Kind;
    constexpr double tol = 2e-12;
    // A square with two wedges cut in from the sides, their tips 2 e apart.
    const auto pinched = [](double e) {
        return Loop{1, {{0, 0}, {2, 0}, {1, 1 - e}, {2, 2}, {0, 2}, {1, 1 + e}}};
    };
    // A square with a notch from the top down to within d of the bottom edge.
    const auto notched = [](double d) { return Loop{1, {{0, 0}, {2, 0}, {2, 2}, {1, d}, {0, 2}}}; };
    struct Case {
        const char* what;
        std::vector<Loop> loops;
        Kind kind;
        int node = 0, other = 0, edge = 0;
    };
    const Case cases[] = {
        {"a box with a hole", {box(0, 0, 2, 2), box(0.5, 0.5, 1.5, 1.5, 0)}, Kind::Resolved},
        {"outlines touching at a corner", {box(0, 0, 1, 1), box(1, 1, 2, 2)}, Kind::Resolved},
        {"a hole on its outline's edge", {box(0, 0, 2, 2), box(0, 0.5, 1, 1.5, 0)}, Kind::Resolved},
        {"a notch tip on the bottom edge", {notched(0)}, Kind::Resolved},
        {"the smallest coordinate", {{1, {{1e-140, 0}, {2, 0}, {1, 1}}}}, Kind::Resolved},
        {"a smaller one", {{1, {{0, 0}, {2, 0}, {1, 9.9e-141}}}}, Kind::TinyCoordinate, 3},
        {"a subnormal one", {{1, {{0, 0}, {2, 4.9e-324}, {1, 1}}}}, Kind::TinyCoordinate, 2},
        {"the largest coordinate", {{1, {{-1e100, 0}, {1e100, 0}, {0, 1e100}}}}, Kind::Resolved},
        {"a larger one",
         {{1, {{-1e100, 0}, {1e100, 0}, {0, 1.000001e100}}}},
         Kind::HugeCoordinate,
         3},
        {"wedge tips twice the resolution apart", {pinched(tol)}, Kind::Resolved},
        {"wedge tips half the resolution apart", {pinched(tol / 4)}, Kind::CloseNodes, 3, 6},
        {"a notch twice the resolution off the edge", {notched(2 * tol)}, Kind::Resolved},
        {"a notch half the resolution off the edge",
         {notched(tol / 2)},
         Kind::NodeNearEdge,
         4,
         0,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TriMesh t;
        define(t, makeInput(c.loops));
        const dulcet::TriMeshResolution r = t.resolution();
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.node, c.node);
        EXPECT_EQ(r.other, c.other);
        EXPECT_EQ(r.edge, c.edge);
        if (c.kind == Kind::NodeNearEdge) {
            EXPECT_EQ(r.ends[0], 1);
            EXPECT_EQ(r.ends[1], 2);
        }
    }
}

// Boundaries that the beam-section module once meshed (it now refuses them, as
// resolution() does): wherever doubles cannot resolve a boundary, the refinement stops
// with its own cause and leaves no mesh. Each input is the module's for a circle with
// points moved (its points after merging those closer than 1e-12 of the extent, its
// corner sizes and its area bound).
TEST(TriMesh, RefinementBeyondWhatDoublesResolveFailsCleanly) {
    struct Case {
        const char* what;
        std::vector<Loop> loops;
        std::vector<std::pair<int, double>> sizes;
        double maxArea;
        int code;
        const char* cause;
        double seconds = 0.0;       // a bound on the time taken where that was the fault
        int32_t maxElems = 100000;  // the module's element cap
    };
    // A circle of radius r in the module's 128 points, points moved (by number from 1)
    // and points dropped, the edges between two unmoved points on the arc.
    const auto circle128 = [](double r, std::vector<std::pair<int, Pt>> moved,
                              std::vector<int> dropped) {
        Loop l;
        l.arc = 1;
        l.r = r;
        for (int k = 0; k < 128; ++k) {
            const double a = k * 0.04908738521234052;
            Pt p{r * std::cos(a), r * std::sin(a)};
            bool onArc = true;
            for (const auto& [id, at] : moved) {
                if (id == k + 1) {
                    p = at;
                    onArc = false;
                }
            }
            if (std::find(dropped.begin(), dropped.end(), k + 1) != dropped.end()) continue;
            l.pts.push_back(p);
            l.onArc.push_back(onArc);
        }
        return l;
    };
    const std::vector<Case> cases = {
        // Features of about 1e-15 next to coordinates of 1e74: no rounded refinement
        // point of such a mesh lands reliably on its edge.
        {"far magnitudes",
         {circle128(1.1063499420336611e+74,
                    {{18, {-4, -4}}, {20, {0.75, 3.535379126283386e+72}}, {21, {0.75, 0.75}}},
                    {19})},
         {{18, 0x1.ec425a02c21f8p+241}, {19, 0x1.ec425a02c21f8p+241}},
         0x1.71bfe69da1c31p+487,
         dulcet::SYS_ERROR_COMPUTE,
#ifdef NDEBUG
         "refinement point outside its conflict zone"},
#else
         // CGAL's own assertions, on in a debug build, stop the same zone earlier.
         "triangulation failed"},
#endif
        // A sliver along the y axis a few units in the last place wide. A rounded split
        // point lands on a boundary edge of its zone.
        {"vanishing lengths",
         {{1,
           {{0, -4},
            {0x0.00501000114p-1022, 1},
            {0x0.fec5ab955009dp-1022, 0x0.1917c619d97d7p-1022}}}},
         {},
         0x1.9p-9,
         dulcet::SYS_ERROR_COMPUTE,
         "conflict zone not star-shaped from its refinement point"},
        // A needle 1e14 long and about 4 wide at its base: points crowd where doubles
        // cannot tell them apart, and each refinement point conflicts with most of the
        // mesh, until the refinement's work exceeds what the element cap allows (at the
        // module's former cap: 0.25 s in a release build, 4 s under the sanitizers; a
        // minute in a release build without the bound on the conflict zones' work).
        {"crowded points",
         {{1,
           {{-4, -4},
            {-0x1.fdf07dfdfdfdfp+46, -3.5},
            {-4, 0x1.ad7f29abcaf48p-19},
            {0x1.141414141414fp+23, -4}}}},
         {},
         0x1.fbe31b783f013p+80,
         dulcet::SYS_ERROR_OVERFLOW,
         "more than 500000 elements",
         20.0,
         500000},
    };
    const vsy_ErrorHandler hook = vsy_ErrorHook;
    vsy_ErrorHook = [](const char*, int32_t, const char* detail) { reported() = detail; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Input in = makeInput(c.loops);
        TriMesh t;
        define(t, in);
        EXPECT_NE(t.resolution().kind, dulcet::TriMeshResolution::Kind::Resolved);
        for (const auto& [node, size] : c.sizes) t.setNodeSize(node, size);
        TriMeshParams p;
        p.maxArea = c.maxArea;
        p.maxElems = c.maxElems;
        t.setParams(p);
        Connect m;
        reported().clear();
        const auto start = std::chrono::steady_clock::now();
        t.generate(m);
        const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
        if (c.seconds > 0.0) {
            EXPECT_LT(taken.count(), c.seconds);
        }
        EXPECT_EQ(vis_ObjectError(&t), c.code);
        EXPECT_EQ(reported(), c.cause);
        EXPECT_EQ(m.numElems(), 0);
    }
    vsy_ErrorHook = hook;
}

}  // namespace

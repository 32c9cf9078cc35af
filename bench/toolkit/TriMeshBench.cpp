// Triangulator: quality meshes of six-node triangles from about 100 to 200,000 nodes,
// the section module's typical inputs (a rectangle of about 100 elements, an I section
// with sized re-entrant corners, a 128-point circle and a thin tube with arcs), and the
// boundary-only pass.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "dulcet/connect.h"
#include "dulcet/trimesh.h"

namespace {

using Pt = std::array<double, 2>;

struct Loop {
    int flag;
    std::vector<Pt> pts;
    int arc = 0;
    double r = 0.0;  // arcs are centred at the origin
};

// Defines the mesher as the section module does: points, then one middle node per edge.
void define(dulcet::TriMesh& t, const std::vector<Loop>& loops) {
    int npts = 0, nedges = 0;
    for (const Loop& l : loops) {
        npts += static_cast<int>(l.pts.size());
        nedges += static_cast<int>(l.pts.size());
    }
    t.define(npts + nedges, nedges);
    int base = 0, edge = 0;
    for (const Loop& l : loops) {
        const int n = static_cast<int>(l.pts.size());
        for (int k = 0; k < n; ++k) t.setNode(base + k + 1, l.pts[k][0], l.pts[k][1]);
        for (int k = 0; k < n; ++k) {
            int c1 = base + k + 1, c2 = base + (k + 1) % n + 1;
            if (l.flag == 0) std::swap(c1, c2);
            const Pt& a = l.pts[c1 - base - 1];
            const Pt& b = l.pts[c2 - base - 1];
            double mx = 0.5 * (a[0] + b[0]), my = 0.5 * (a[1] + b[1]);
            if (l.arc != 0) {
                const double len = std::hypot(mx, my);
                mx *= l.r / len;
                my *= l.r / len;
            }
            ++edge;
            t.setNode(npts + edge, mx, my);
            t.setEdge(edge, c1, npts + edge, c2);
            t.setEdgeAssoc(edge, l.flag, l.arc);
        }
        base += n;
    }
}

Loop rectangle(double w, double h) { return {1, {{0, 0}, {w, 0}, {w, h}, {0, h}}}; }

Loop circle(double r, int arc, int flag) {
    Loop l{flag, {}, arc, r};
    for (int k = 0; k < 128; ++k) {
        const double a = k * 2.0 * std::numbers::pi / 128;
        l.pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return l;
}

void run(benchmark::State& state, const std::vector<Loop>& loops, const dulcet::TriMeshParams& p,
         const std::vector<std::pair<int, double>>& sizes = {}) {
    dulcet::Connect mesh;
    for (auto _ : state) {
        dulcet::TriMesh t;
        define(t, loops);
        for (const auto& [id, s] : sizes) t.setNodeSize(id, s);
        t.setParams(p);
        t.generate(mesh);
        if (t.status != 0) state.SkipWithError("meshing failed");
        benchmark::DoNotOptimize(mesh.coordData());
    }
    state.counters["elements"] = mesh.numElems();
    state.counters["nodes"] = mesh.numNodes();
}

dulcet::TriMeshParams edgeBound(double size) {
    dulcet::TriMeshParams p;
    p.size = size;
    return p;
}

// The section module's quality pass: the target size h as the area bound h^2 / 2.
dulcet::TriMeshParams moduleTarget(double h) {
    dulcet::TriMeshParams p;
    p.maxArea = 0.5 * h * h;
    return p;
}

// Rectangle 2 x 1 with the module's target size for about `nodes` six-node nodes.
void BM_QualityRectangle(benchmark::State& state) {
    const double nodes = static_cast<double>(state.range(0));
    // About 2 nodes per element and elements of area 0.42 h^2 on a CGAL mesh.
    const double h = std::sqrt(2.0 / (0.42 * nodes / 2.0));
    run(state, {rectangle(2, 1)}, edgeBound(h));
}
BENCHMARK(BM_QualityRectangle)->Arg(100)->Arg(220)->Arg(2000)->Arg(20000)->Arg(200000)
    ->Unit(benchmark::kMicrosecond);

// The module's call for a 2 x 1 bar: h = sqrt(2 A / 64) as the area bound h^2 / 2.
void BM_QualityModuleBar(benchmark::State& state) {
    run(state, {rectangle(2, 1)}, moduleTarget(std::sqrt(2.0 * 2.0 / 64.0)));
}
BENCHMARK(BM_QualityModuleBar)->Unit(benchmark::kMicrosecond);

void BM_QualityISection(benchmark::State& state) {
    const Loop i{1,
                 {{0, 0}, {10, 0}, {10, 1}, {5.5, 1}, {5.5, 7}, {10, 7}, {10, 8}, {0, 8},
                  {0, 7}, {4.5, 7}, {4.5, 1}, {0, 1}}};
    const double h = std::sqrt(2.0 * 26.0 / 64.0);
    run(state, {i}, moduleTarget(h), {{4, 0.2 * h}, {5, 0.2 * h}, {10, 0.2 * h}, {11, 0.2 * h}});
}
BENCHMARK(BM_QualityISection)->Unit(benchmark::kMicrosecond);

void BM_QualityCircle(benchmark::State& state) {
    run(state, {circle(5, 1, 1)}, moduleTarget(std::sqrt(2.0 * std::numbers::pi * 25 / 64.0)));
}
BENCHMARK(BM_QualityCircle)->Unit(benchmark::kMicrosecond);

void BM_QualityThinTube(benchmark::State& state) {
    const double area = std::numbers::pi * (1.0 - 0.98 * 0.98);
    run(state, {circle(1, 1, 1), circle(0.98, 2, 0)}, moduleTarget(std::sqrt(2.0 * area / 96.0)));
}
BENCHMARK(BM_QualityThinTube)->Unit(benchmark::kMicrosecond);

void BM_BoundaryOnlyTube(benchmark::State& state) {
    const std::vector<Loop> loops = {circle(1, 1, 1), circle(0.9, 2, 0)};
    dulcet::Connect mesh;
    for (auto _ : state) {
        dulcet::TriMesh t;
        define(t, loops);
        dulcet::TriMeshParams p;
        p.order = 1;
        p.boundaryOnly = true;
        t.setParams(p);
        t.generate(mesh);
        benchmark::DoNotOptimize(mesh.coordData());
    }
    state.counters["elements"] = mesh.numElems();
}
BENCHMARK(BM_BoundaryOnlyTube)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// System matrix: structure, ordering, assembly, factorisation and three solves of the
// Laplacian of a rectangle meshed with six-node triangles, from about 100 to 200,000
// nodes, on both storage paths around the 2,000-node switch, and on the profile path with
// the elements' corners named. BM_BoostSloan times Boost's sloan_ordering on the same
// graphs for comparison with the toolkit's own ordering.
#include <benchmark/benchmark.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/sloan_ordering.hpp>

#include <array>
#include <cmath>
#include <vector>

#include "dulcet/element.h"
#include "dulcet/sysmat.h"

namespace {

// The mesh with its element matrices and load. Entries of elems are node numbers counted from 1,
// the three corners first and then the three mid-edge nodes. ke[k] is the 6 by 6 matrix of
// elems[k], entry (a, b) at a * 6 + b. rhs has three values per node, for three solves in one
// call.
struct Problem {
    int nodes = 0;
    std::vector<std::array<int, 6>> elems;
    std::vector<std::array<double, 36>> ke;
    std::vector<double> rhs;
};

// Rectangle of nx by ny cells, two six-node triangles per cell, about `target` nodes.
Problem makeProblem(int target) {
    // The grid has (2 nx + 1)(2 ny + 1) nodes. nx solves the square case, and ny then makes up for
    // the rounding of nx. For target 100, nx is 4.5 rounded to 5, a row has 11 nodes, ny is 4.05
    // rounded to 4, and the mesh gets 11 * 9 = 99 nodes. The lower bound of 1 keeps one cell for
    // tiny targets.
    const int nx = std::max(1, static_cast<int>(std::lround((std::sqrt(target) - 1.0) / 2.0)));
    const int ny = std::max(1, static_cast<int>(std::lround((target / (2.0 * nx + 1.0) - 1.0) / 2.0)));
    Problem p;
    const int w = 2 * nx + 1;
    p.nodes = w * (2 * ny + 1);
    // Node numbers run from 1 along each grid row; the coordinates below undo this formula, so the
    // two must change together.
    auto id = [&](int i, int j) { return j * w + i + 1; };
    for (int cy = 0; cy < ny; ++cy) {
        for (int cx = 0; cx < nx; ++cx) {
            // Cells advance by two grid steps, because the odd positions between their corners
            // hold the mid-edge nodes.
            const int i = 2 * cx, j = 2 * cy;
            // Corners run counterclockwise, then come the middles of edges 1-2, 2-3 and 3-1. Both
            // triangles of a cell name the same middle node (i + 1, j + 1) on their diagonal,
            // which joins them there.
            p.elems.push_back({id(i, j), id(i + 2, j), id(i + 2, j + 2), id(i + 1, j),
                               id(i + 2, j + 1), id(i + 1, j + 1)});
            p.elems.push_back({id(i, j), id(i + 2, j + 2), id(i, j + 2), id(i + 1, j + 1),
                               id(i + 1, j + 2), id(i, j + 1)});
        }
    }
    const dulcet::Tri6RuleTable& t = dulcet::tri6Rule7();
    for (const auto& e : p.elems) {
        double x[6], y[6];
        for (int k = 0; k < 6; ++k) {
            // Grid steps are 0.5, so a cell is a unit square. With w = 11, node 14 gives 13 % 11 =
            // 2 and 13 / 11 = 1, the point (1.0, 0.5).
            x[k] = 0.5 * ((e[k] - 1) % w);
            y[k] = 0.5 * ((e[k] - 1) / w);
        }
        std::array<double, 36> k{};
        for (int q = 0; q < 7; ++q) {
            const dulcet::Jacobian2 jac = dulcet::jacobian(6, x, y, t.dNdr[q], t.dNds[q]);
            double dx[6], dy[6];
            dulcet::cartesianDerivatives(jac, 6, t.dNdr[q], t.dNds[q], dx, dy);
            // The determinant scales the rule's weight from the reference triangle to this
            // element; the loop below adds the product of the gradients of shape functions a and b
            // at this point.
            const double wq = t.points[q].w * jac.det;
            for (int a = 0; a < 6; ++a) {
                for (int b = 0; b < 6; ++b) k[a * 6 + b] += wq * (dx[a] * dx[b] + dy[a] * dy[b]);
            }
        }
        p.ke.push_back(k);
    }
    p.rhs.resize(3 * static_cast<size_t>(p.nodes));
    // A fixed formula gives the same varying load in each run, so timings compare like with like.
    for (size_t i = 0; i < p.rhs.size(); ++i) p.rhs[i] = std::sin(0.37 * static_cast<double>(i));
    return p;
}

// Meshing stays outside the timed loop. Each iteration builds a fresh matrix and goes through the
// whole sequence: name the elements' nodes, process, zero, assemble, factor, solve. With corners =
// 0 the call without a corner count is used.
void runSolve(benchmark::State& state, dulcet::SysMatStorage storage, int32_t corners = 0) {
    const Problem p = makeProblem(static_cast<int>(state.range(0)));
    std::vector<double> x(p.rhs.size());
    // Declared outside the loop because the matrix it is read from dies with each iteration.
    int64_t entries = 0;
    for (auto _ : state) {
        dulcet::SysMat a;
        a.define(p.nodes, storage);
        for (const auto& e : p.elems) {
            if (corners > 0) {
                a.setElemNodes(6, e.data(), corners);
            } else {
                a.setElemNodes(6, e.data());
            }
        }
        a.process();
        a.zero();
        for (size_t k = 0; k < p.elems.size(); ++k) a.assemble(6, p.elems[k].data(), p.ke[k].data());
        a.factor();
        a.solve(3, p.rhs.data(), x.data());
        benchmark::DoNotOptimize(x.data());
        entries = a.storedEntries();
        if (a.status != 0 || a.singular()) state.SkipWithError("solve failed");
    }
    state.counters["nodes"] = p.nodes;
    state.counters["entries"] = static_cast<double>(entries);
}

void BM_SolveAutomatic(benchmark::State& state) { runSolve(state, dulcet::SysMatStorage::Automatic); }
void BM_SolveProfile(benchmark::State& state) { runSolve(state, dulcet::SysMatStorage::Profile); }
void BM_SolveSparse(benchmark::State& state) { runSolve(state, dulcet::SysMatStorage::Sparse); }

// The elements with their three corners named: the profile path orders the corner graph.
void BM_SolveCorners(benchmark::State& state) { runSolve(state, dulcet::SysMatStorage::Automatic, 3); }

BENCHMARK(BM_SolveCorners)->Arg(100)->Arg(300)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);
// Arguments are targets, and the "nodes" counter gives the real size: 2000 becomes a 45 by 45 grid
// of 2,025 nodes.
BENCHMARK(BM_SolveAutomatic)->Arg(100)->Arg(300)->Arg(2000)->Arg(20000)->Arg(200000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SolveProfile)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);
// Shares the sizes 1000, 2000 and 4000 with the profile runs, so the two storages can be compared
// on equal meshes.
BENCHMARK(BM_SolveSparse)->Arg(300)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// The neighbour lists are prepared untimed; building the Boost graph, filling its degrees and
// ordering it are timed together.
void BM_BoostSloan(benchmark::State& state) {
    using Graph = boost::adjacency_list<
        boost::vecS, boost::vecS, boost::undirectedS,
        boost::property<boost::vertex_color_t, boost::default_color_type,
                        boost::property<boost::vertex_degree_t, int,
                                        boost::property<boost::vertex_priority_t, double>>>>;
    const Problem p = makeProblem(static_cast<int>(state.range(0)));
    std::vector<std::vector<int>> adj(static_cast<size_t>(p.nodes));
    for (const auto& e : p.elems) {
        for (int a = 0; a < 6; ++a) {
            for (int b = 0; b < 6; ++b) {
                // The six nodes of an element are all neighbours of one another. Each pair is kept
                // once, under its lower number, and shifted to count from 0 as Boost's vertices
                // do.
                if (e[a] < e[b]) adj[e[a] - 1].push_back(e[b] - 1);
            }
        }
    }
    for (auto& v : adj) {
        // Triangles sharing an edge list its node pairs twice. A graph with vecS edge lists keeps
        // parallel edges, so duplicates left here would raise the degrees.
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
    }
    for (auto _ : state) {
        Graph g(static_cast<size_t>(p.nodes));
        for (int u = 0; u < p.nodes; ++u) {
            for (int v : adj[u]) boost::add_edge(u, v, g);
        }
        auto deg = boost::get(boost::vertex_degree, g);
        // The ordering reads the degrees from this property and does not work them out itself, so
        // they must be filled after the last edge is added.
        for (int u = 0; u < p.nodes; ++u) deg[u] = static_cast<int>(boost::out_degree(u, g));
        std::vector<size_t> order(static_cast<size_t>(p.nodes));
        boost::sloan_ordering(g, order.begin(), boost::get(boost::vertex_color, g), deg,
                              boost::get(boost::vertex_priority, g));
        benchmark::DoNotOptimize(order.data());
    }
    state.counters["nodes"] = p.nodes;
}
BENCHMARK(BM_BoostSloan)->Arg(300)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

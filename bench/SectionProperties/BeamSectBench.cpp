// One section-property computation (vis_BeamSectProps: quality mesh, integration,
// assembly, one factorisation, three solves, solution integrals) per section kind, on the
// defined section of a module object; and the whole round of a station (begin, define,
// compute, read, release) for comparison.
#include <benchmark/benchmark.h>

#include <chrono>
#include <utility>
#include <vector>

#include "BeamSect.h"

namespace {

using Loop = std::vector<std::pair<double, double>>;

struct Section {
    int32_t type;
    std::vector<double> dims;
    std::vector<Loop> loops;
};

Loop rectangle(double u0, double v0, double w, double h) {
    return {{u0, v0}, {u0 + w, v0}, {u0 + w, v0 + h}, {u0, v0 + h}};
}

Section sectionOf(int kind) {
    switch (kind) {
        case 0: return {BEAMSECT_POLYGON, {}, {rectangle(0, 0, 0.1, 0.2)}};
        case 1: {  // I section 150 x 300, flanges 10.7, web 7.1 (millimetres, in metres)
            const double x = 0.075, y = 0.15, w = 0.00355, f = 0.15 - 0.0107;
            return {BEAMSECT_POLYGON,
                    {},
                    {{{-x, -y}, {x, -y}, {x, -f}, {w, -f}, {w, f}, {x, f},
                      {x, y}, {-x, y}, {-x, f}, {-w, f}, {-w, -f}, {-x, -f}}}};
        }
        case 2: return {BEAMSECT_POLYGON, {}, {rectangle(0, 0, 0.2, 0.3), rectangle(0.01, 0.01, 0.18, 0.28)}};
        case 3: return {BEAMSECT_CIRCLE, {0.05}, {}};
        default: return {BEAMSECT_TUBE, {0.05, 0.005}, {}};
    }
}

const char* const kNames[] = {"rectangle", "I", "box", "circle", "tube"};

void define(BeamSect* p, const Section& s) {
    vis_BeamSectDef(p, s.type);
    const float mat[2] = {1.0f, 0.0f};
    vis_BeamSectSetElasProp(p, 1, 0, mat);
    if (s.type != BEAMSECT_POLYGON) {
        vis_BeamSectSetDimensionsdv(p, s.dims.data());
        return;
    }
    int32_t id = 0;
    for (size_t l = 0; l < s.loops.size(); ++l) {
        std::vector<int32_t> ids;
        for (const auto& [u, v] : s.loops[l]) {
            const float uv[2] = {static_cast<float>(u), static_cast<float>(v)};
            vis_BeamSectSetPoint(p, ++id, uv);
            ids.push_back(id);
        }
        vis_BeamSectSetLoop(p, static_cast<int32_t>(l) + 1, l == 0 ? 1 : 0,
                            static_cast<int32_t>(ids.size()), ids.data());
    }
}

// One vis_BeamSectProps call on a freshly defined object, as the bridge makes it for a
// station (the minimum tessellation included); defining and releasing are not timed.
void BM_BeamSectProps(benchmark::State& state) {
    const Section s = sectionOf(static_cast<int>(state.range(0)));
    state.SetLabel(kNames[state.range(0)]);
    int32_t n[6] = {};
    for (auto _ : state) {
        BeamSect* p = vis_BeamSectBegin();
        define(p, s);
        const auto start = std::chrono::steady_clock::now();
        vis_BeamSectProps(p);
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        if (vis_ObjectError(p) != 0) state.SkipWithError("vis_BeamSectProps failed");
        vis_BeamSectGetNum(p, &n[0], &n[1], &n[2], &n[3], &n[4], &n[5]);
        vis_BeamSectEnd(p);
    }
    state.counters["nodes"] = n[4];
    state.counters["elements"] = n[5];
}

void BM_BeamSectStation(benchmark::State& state) {
    const Section s = sectionOf(static_cast<int>(state.range(0)));
    state.SetLabel(kNames[state.range(0)]);
    for (auto _ : state) {
        BeamSect* p = vis_BeamSectBegin();
        define(p, s);
        vis_BeamSectProps(p);
        float props[16], stiff[21];
        vis_BeamSectGetProps(p, props, stiff);
        benchmark::DoNotOptimize(props);
        if (vis_ObjectError(p) != 0) state.SkipWithError("vis_BeamSectProps failed");
        vis_BeamSectEnd(p);
    }
}

BENCHMARK(BM_BeamSectProps)
    ->DenseRange(0, 4)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BeamSectStation)
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

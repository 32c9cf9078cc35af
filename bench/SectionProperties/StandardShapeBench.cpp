// Standard-shape routine: one bar call per shape ("L" as the caller computes it, a beam of
// two equal stations; "DBOX" through its own routine), an eleven-station beam, and
// 100,000 repeated calls that must leave the heap and the resident size flat (about two
// minutes; select it with --benchmark_filter=Memory).
//
// Targets: a polygon bar call at most 0.35 ms (median), "ROD" and "TUBE" 1.5 ms, an
// eleven-station beam 4 ms. Run e.g. with --benchmark_repetitions=5
// --benchmark_report_aggregates_only=true for medians.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "ShapeCatalogue.h"
#include "StandardShapes.h"

namespace {

struct Shape {
    std::string name;
    std::vector<double> dims;
};

// Every shape at its example dimensions (the catalogue's, as the host's table has them).
const std::vector<Shape>& shapes() {
    static const std::vector<Shape> all = [] {
        std::vector<Shape> out;
        for (const stdshape::StandardShape& s : stdshape::standardShapes()) {
            out.push_back({std::string(s.name),
                           std::vector<double>(s.example.begin(), s.example.begin() + s.dims)});
        }
        return out;
    }();
    return all;
}

// One call with the caller's argument layout; returns the error code.
struct Call {
    explicit Call(const Shape& s) : name(s.name) {
        type = name;
        type.resize(8, ' ');
        const std::size_t n = s.dims.size();
        if (name == "L") {
            entype = 2;
            dimi.assign(11 * (n + 3), 0.0);
            for (int j = 0; j < 2; ++j) {
                double* block = &dimi[j * (n + 3)];
                block[0] = 1.0;
                block[1] = j;
                for (std::size_t i = 0; i < n; ++i) block[2 + i] = s.dims[i];
            }
        } else {
            dimi = s.dims;
            dimi.push_back(0.0);
        }
    }

    int32_t operator()() {
        const int32_t nid = 2, n_iout = 4, ndimo = 200, idebug = 0;
        const int32_t id[2] = {1, 1};
        const int32_t ndimi = static_cast<int32_t>(dimi.size());
        int32_t error = 0;
        if (name == "DBOX") {
            areageomprop_dbox_f2c(id, &nid, dimi.data(), &ndimi, &n_iout, &ndimo, &idebug,
                                  iout.data(), dimo.data(), cgetc.data(), &error);
        } else {
            areageomprop_f2c(&entype, type.data(), id, &nid, dimi.data(), &ndimi, &n_iout, &ndimo,
                             &idebug, iout.data(), dimo.data(), cgetc.data(), &error);
        }
        return error;
    }

    std::string name;
    std::string type;
    int32_t entype = 1;
    std::vector<double> dimi;
    std::array<int32_t, 4> iout{};
    std::array<double, 200> dimo{};
    std::array<double, 5> cgetc{};
};

void BM_BarCall(benchmark::State& state, const Shape* shape) {
    Call call(*shape);
    if (const int32_t error = call(); error != 0) {
        state.SkipWithError(
            ("the section was not computed: error " + std::to_string(error)).c_str());
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(call());
        benchmark::DoNotOptimize(call.dimo.data());
    }
}

// An "I" tapering over eleven stations.
void BM_ElevenStationBeam(benchmark::State& state) {
    const std::size_t n = 6, nb = n + 3;
    std::vector<double> dimi(11 * nb, 0.0);
    for (int j = 0; j < 11; ++j) {
        double* block = &dimi[j * nb];
        const double depth = 10.0 - 0.25 * j;
        const double dims[n] = {depth, 6, 5, 1, 1.5, 0.75};
        block[0] = 1.0;
        block[1] = j / 10.0;
        for (std::size_t i = 0; i < n; ++i) block[2 + i] = dims[i];
    }
    const int32_t entype = 2, nid = 2, n_iout = 4, ndimo = 200, idebug = 0;
    const int32_t id[2] = {1, 1};
    const int32_t ndimi = static_cast<int32_t>(dimi.size());
    std::array<int32_t, 4> iout{};
    std::array<double, 200> dimo{};
    std::array<double, 5> cgetc{};
    int32_t error = 0;
    for (auto _ : state) {
        areageomprop_f2c(&entype, "I       ", id, &nid, dimi.data(), &ndimi, &n_iout, &ndimo,
                         &idebug, iout.data(), dimo.data(), cgetc.data(), &error);
        benchmark::DoNotOptimize(dimo.data());
    }
    if (error != 0) state.SkipWithError("the beam was not computed");
}

long residentKiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * 4;
}

// 100,000 calls over all shapes after a warm-up: the heap in use may not grow by 64 KiB
// (a leak of one byte per call would) nor the resident size by 1 MiB.
void BM_RepeatedCallsMemory(benchmark::State& state) {
    std::vector<Call> calls;
    for (const Shape& s : shapes()) calls.emplace_back(s);
    for (int i = 0; i < 20; ++i) {
        for (Call& c : calls) c();
    }
    const std::size_t heap0 = mallinfo2().uordblks;
    const long rss0 = residentKiB();
    long failures = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100000; ++i) failures += calls[i % calls.size()]() != 0;
    }
    const std::size_t heap1 = mallinfo2().uordblks;
    const long rss1 = residentKiB();
    state.counters["heap_growth_bytes"] = static_cast<double>(heap1) - static_cast<double>(heap0);
    state.counters["rss_growth_KiB"] = static_cast<double>(rss1 - rss0);
    state.counters["failed_calls"] = static_cast<double>(failures);
    if (failures != 0) state.SkipWithError("some calls failed");
    if (heap1 > heap0 + 64 * 1024) state.SkipWithError("the heap in use grew by 64 KiB or more");
    if (rss1 - rss0 > 1024) state.SkipWithError("the resident size grew by more than 1 MiB");
}

int registerAll() {
    for (const Shape& s : shapes()) {
        benchmark::RegisterBenchmark(("BM_BarCall/" + s.name).c_str(), BM_BarCall, &s)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_ElevenStationBeam", BM_ElevenStationBeam)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_RepeatedCallsMemory", BM_RepeatedCallsMemory)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    return 0;
}

const int kRegistered = registerAll();

}  // namespace

BENCHMARK_MAIN();

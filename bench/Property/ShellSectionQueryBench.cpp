// A shell section's solver query through its tie, the component loaded by the host. The
// section has a thickness region and an offset region of 100,000 elements each, overlapping
// on half of them (thickness on 1..100000, offset on 50001..150000), with 1000 and 400
// distinct values, in a scrambled element order, so that every list is sorted by the query.
//
//   Evaluate/0     a new query in format 0 (kind 3), evaluated by getPropertyIndexCount:
//                  both region queries' lists read and checked, sorted, merged into the pair
//                  map                                              target: at most 50 ms
//   Evaluate/1     the same in format 1 (kind 6): the merge collected, the distinct
//                  (thickness, offset) pairs numbered, the element map filled
//                                                                   target: at most 100 ms
//   Element/0, Element/1   per element, on an evaluated query of that format:
//                  setCurrentElement, getElementThickness and getElementOffset of the next
//                  of the 150,000 elements                          target: at most 1 us
//
// Evaluate times the evaluation alone (manual time); the region queries' work in the object
// model is part of it. The object model's call log is off. Run from a Release build on one
// core, e.g.
//   taskset -c 2 build-rel/bench/bench_ShellSectionQueryBench --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "../../tests/support/ModelBuilder.h"
#include "ComponentClient.h"
#include "ZOV/QOB/IQOBShellSectionPropertyInterface.h"
#include "ZOV/QOB/IQOBShellSectionPropertyManagerInterface.h"
#include "ZOV/QOB/IQOBShellSectionPropertyQueryInterface.h"

namespace {

using namespace ModelObjects;
using ZOV::Util::Units::FloatValue;
using Query = ZOV::ZOVSmartPointer<ZOV::QOB::IQOBShellSectionPropertyQueryInterface>;

constexpr int64_t kElements = 100000;
constexpr int64_t kFirstOffset = 50001;
constexpr int64_t kLast = kFirstOffset + kElements - 1;

// The k-th of n numbers 0..n-1 in a scrambled order (a multiplicative permutation).
int64_t scrambled(int64_t k, int64_t n) {
    return (k * 7919) % n;
}

// The component and a model with the section and its two regions, kept for the whole run.
struct Client : OrvaneBench::ComponentClient {
    Client() {
        ModelBuilder build(factory, ZOV::ZOVIService(model));
        const PartPtr part = build.part(u"P");
        const MeshBodyPtr body = build.meshBody(part, u"A");
        std::vector<RegionEntry> thickness;
        std::vector<RegionEntry> offset;
        thickness.reserve(static_cast<std::size_t>(kElements));
        offset.reserve(static_cast<std::size_t>(kElements));
        for (int64_t k = 0; k < kElements; ++k) {
            const int64_t i = scrambled(k, kElements);
            thickness.push_back({1 + i, 1.0 + 0.001 * static_cast<double>(i % 1000), 0});
            offset.push_back({kFirstOffset + i, -0.5 + 0.002 * static_cast<double>(i % 400), 0});
        }
        const auto sections =
            manager<ZOV::QOB::IQOBShellSectionPropertyManagerInterface>(u"Property::ShellSection");
        section = sections->create(u"Shell", ZOV::ZOVIService(model));
        section->setMembraneThickness(FloatValue{0x1800001u, 2.5});
        section->setOffset(FloatValue{0x1800001u, -0.75});
        section->setThicknessRegion(
            build.region(u"T", thickness, {body}, FloatValue{0x1800001u, 0.0}));
        section->setOffsetRegion(build.region(u"O", offset, {body}, FloatValue{0x1800001u, 0.0}));
    }
    // A new query in `format`, not evaluated.
    Query query(int64_t format) const {
        const Query q(section->createQuery(false), ZOV::Cast::Checked);
        q->setSolverDataFormat(format);
        return q;
    }
    ZOV::ZOVSmartPointer<ZOV::QOB::IQOBShellSectionPropertyInterface> section;
};

Client& client() {
    return OrvaneBench::keptClient<Client>();
}

void Evaluate(benchmark::State& state) {
    const int64_t format = state.range(0);
    for (auto _ : state) {
        const Query q = client().query(format);
        const auto start = std::chrono::steady_clock::now();
        const int64_t count = q->getPropertyIndexCount();
        const auto stop = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(count);
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
}
BENCHMARK(Evaluate)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void Element(benchmark::State& state) {
    const Query q = client().query(state.range(0));
    (void)q->getPropertyIndexCount();
    int64_t id = 1;
    FloatValue thickness;
    FloatValue offset;
    for (auto _ : state) {
        benchmark::DoNotOptimize(q->setCurrentElement(static_cast<uint64_t>(id)));
        benchmark::DoNotOptimize(q->getElementThickness(id, thickness));
        benchmark::DoNotOptimize(q->getElementOffset(id, offset));
        id = id == kLast ? 1 : id + 1;
    }
    benchmark::DoNotOptimize(thickness);
    benchmark::DoNotOptimize(offset);
}
BENCHMARK(Element)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();

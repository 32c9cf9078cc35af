// The "9.19" upgrade of a shell section as the object model runs it (upgradeObject), the
// component loaded by the host. Each iteration builds a fresh model, untimed: a Part owning
// four mesh bodies, a thickness region and an offset region of n elements each over the
// four bodies (the offset region's list in the reverse order, element IDs in a scrambled
// order), a kind-3 association adding n/10 elements on one body and a kind-1 association
// of the Part; then the upgrade alone is timed (manual time): both regions rewritten with
// 1.1 n elements, one copy of the section and four associations of about 0.275 n elements.
//
//   Upgrade/100000     target: at most 300 ms
//   Upgrade/1000000    target: at most 15 times Upgrade/100000
//
// The object model's call log is off. Run from a Release build on one core, e.g.
//   taskset -c 2 build-rel/bench/bench_ShellSectionUpgradeBench --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "../../tests/support/ModelBuilder.h"
#include "ComponentClient.h"
#include "ZOV/QOB/IQOBShellSectionPropertyInterface.h"
#include "ZOV/QOB/IQOBShellSectionPropertyManagerInterface.h"

namespace {

using namespace ModelObjects;
using ZOV::Util::Units::FloatValue;

// The component and its shell-section manager, kept for the whole run.
struct Client : OrvaneBench::ComponentClient {
    ZOV::ZOVSmartPointer<ZOV::QOB::IQOBShellSectionPropertyManagerInterface> sections =
        manager<ZOV::QOB::IQOBShellSectionPropertyManagerInterface>(u"Property::ShellSection");
};

Client& client() {
    return OrvaneBench::keptClient<Client>();
}

// The k-th of n element IDs 1..n in a scrambled order (a multiplicative permutation).
int64_t scrambled(int64_t k, int64_t n) {
    return (k * 7919) % n + 1;
}

// One model to upgrade; `section` is the section with its regions and associations.
struct Model {
    explicit Model(int64_t n) {
        Client& c = client();
        root = ZOV::QOB::ObjectModel::createModel(u"Bench", c.factory);
        ModelBuilder build(c.factory, ZOV::ZOVIService(root));
        const PartPtr part = build.part(u"P");
        std::vector<MeshBodyPtr> bodies;
        for (const char16_t* name : {u"A", u"B", u"C", u"D"})
            bodies.push_back(build.meshBody(part, name));
        const std::vector<MeshBodyPtr> reversed(bodies.rbegin(), bodies.rend());
        std::vector<RegionEntry> thickness;
        std::vector<RegionEntry> offset;
        thickness.reserve(static_cast<std::size_t>(n));
        offset.reserve(static_cast<std::size_t>(n));
        for (int64_t k = 0; k < n; ++k) {
            const int64_t id = scrambled(k, n);
            const int64_t body = id % 4;
            thickness.push_back({id, 1.0 + 0.001 * static_cast<double>(body), body});
            offset.push_back({id, 0.1 * static_cast<double>(body), 3 - body});
        }
        section = c.sections->create(u"Shell", ZOV::ZOVIService(root));
        section->setMembraneThickness(FloatValue{0x1800001u, 2.5});
        section->setOffset(FloatValue{0x1800001u, -0.75});
        section->setThicknessRegion(
            build.region(u"T", thickness, bodies, FloatValue{0x1800001u, 0.0}));
        section->setOffsetRegion(build.region(u"O", offset, reversed, FloatValue{0x1800001u, 0.0}));
        std::vector<int64_t> added;
        for (int64_t k = 1; k <= n / 10; ++k) added.push_back(n + k);
        ModelBuilder::elements(part, u"Listed", bodies[1], added, ZOV::QOB::ObjectPtr(section));
        ModelBuilder::wholePart(part, u"Whole", ZOV::QOB::ObjectPtr(section));
    }
    ZOV::PersistenceFW::CAEData::DynamicPersistentObjectPtr root;
    ZOV::ZOVSmartPointer<ZOV::QOB::IQOBShellSectionPropertyInterface> section;
};

void Upgrade(benchmark::State& state) {
    const int64_t n = state.range(0);
    for (auto _ : state) {
        Model model(n);
        ZOV::QOB::IQOBObjectSequence objects;
        const auto start = std::chrono::steady_clock::now();
        const ZOV::ZOVResult_22_9 result = ZOV::QOB::ObjectModel::upgradeObject(
            ZOV::ZOVIService(model.section), "9.19", 0, objects);
        const auto stop = std::chrono::steady_clock::now();
        if (result.getCode() != 0) {
            state.SkipWithError("the upgrade failed");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
}
BENCHMARK(Upgrade)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

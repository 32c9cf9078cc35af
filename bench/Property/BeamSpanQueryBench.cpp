// The beam-span query through its tie, as a solver calls it: the component loaded by the
// host, a span made through its manager with orientations and offsets that vary along it,
// one mesh of a mesh part with its discretized curve of n stations (n - 1 elements).
//
//   Load/Straight/<n>   a load of a straight curve: setQueryScope (which empties the loaded
//                       query) and getPropertyIndexCount (which loads it again)
//   Load/Curved/<n>     the same for a curved curve (one Y and Z vector per station)
//   Element/<n>         the five per-element getters (positions, orientations, offsets, Y
//                       and Z vectors) for one element, the elements taken in ID order
//
// Targets: a load of 100,000 stations within about 12 times one of 10,000; Element/100000
// within twice Element/1000. The object model's call log stays off. Run e.g. under
// taskset -c 2 with --benchmark_repetitions=5 --benchmark_report_aggregates_only=true.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "../../tests/support/ModelBuilder.h"
#include "ComponentClient.h"
#include "ZOV/QOB/IQOBBeamSpanInterface.h"
#include "ZOV/QOB/IQOBBeamSpanPropertyQueryInterface.h"
#include "ZOV/QOB/IQOBObjectManagerInterface.h"
#include "ZOV/QOB/ObjectModel.h"

namespace {

using ZOV::Util::Units::FloatValue;
using ZOV::Util::Units::FloatValuePair;
using QueryPtr = ZOV::ZOVSmartPointer<ZOV::QOB::IQOBBeamSpanPropertyQueryInterface>;

constexpr uint64_t kFirstElement = 1000000;

// A curve of n stations, evenly spaced, elements from station k to k + 1.
ModelObjects::MeshDefinition curve(uint32_t id, std::size_t n, bool straight) {
    ModelObjects::MeshDefinition definition;
    definition.id = id;
    definition.straight = straight;
    definition.y.clear();
    definition.z.clear();
    for (std::size_t k = 0; k < n; ++k) {
        definition.stationNodes.push_back(10 * k + 7);
        definition.positions.push_back(n > 1 ? double(k) / double(n - 1) : 0.0);
        if (!straight || k == 0) {
            definition.y.insert(definition.y.end(), {0.0, 1.0, 0.0});
            definition.z.insert(definition.z.end(), {0.0, 0.0, 1.0});
        }
    }
    for (std::size_t k = 0; k + 1 < n; ++k) {
        definition.elements.push_back(
            ModelObjects::MeshElement{.id = kFirstElement + k,
                                      .first = definition.stationNodes[k],
                                      .second = definition.stationNodes[k + 1]});
    }
    return definition;
}

// The component, a model with a span and one mesh part per curve, kept for the whole run.
struct Client : OrvaneBench::ComponentClient {
    Client() {
        span = ZOV::interface_cast<ZOV::QOB::IQOBBeamSpanInterface>(
            manager<ZOV::QOB::IQOBObjectManagerInterface>(u"Property::BeamSpan")
                ->createObject(u"Span", ZOV::ZOVIService(model)));
        if (!span) throw std::logic_error("the beam-span manager made no span");
        span->setShapeOrientationA(FloatValue{0x0180003Du, 0.0});
        span->setShapeOrientationB(FloatValue{0x0180003Du, 30.0});
        span->setShapeOffsetA(
            FloatValuePair{FloatValue{0x01800001u, 0.0}, FloatValue{0x01800001u, 1.0}});
        span->setShapeOffsetB(
            FloatValuePair{FloatValue{0x01800001u, 2.0}, FloatValue{0x01800001u, 1.0}});
    }
    // A query over the curve of n stations (made on first use), loaded.
    QueryPtr query(std::size_t n, bool straight) {
        auto& part = meshParts[{n, straight}];
        if (!part) {
            ModelObjects::ModelBuilder build(factory, ZOV::ZOVIService(model));
            part = build.meshPart(build.part(u"Part"), u"MeshPart");
            (void)build.mesh(part, u"Curve", curve(1, n, straight));
        }
        QueryPtr q = ZOV::interface_cast<ZOV::QOB::IQOBBeamSpanPropertyQueryInterface>(
            span->createQuery(true));
        q->setQueryScope(ZOV::QOB::ObjectPtr(part));
        q->addMesh(1);
        return q;
    }
    ZOV::ZOVSmartPointer<ZOV::QOB::IQOBBeamSpanInterface> span;
    std::map<std::pair<std::size_t, bool>, ZOV::QOB::MeshPartPtr> meshParts;
};

Client& client() {
    return OrvaneBench::keptClient<Client>();
}

void Load(benchmark::State& state, bool straight) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const QueryPtr q = client().query(n, straight);
    const ZOV::QOB::ObjectPtr scope(client().meshParts[{n, straight}]);
    if (q->getElementIds().size() != n - 1) {
        state.SkipWithError("the curve did not load");
        return;
    }
    // A few loads first: the allocator's first blocks of a size come from fresh pages.
    for (int warm = 0; warm < 3; ++warm) {
        q->setQueryScope(scope);
        benchmark::DoNotOptimize(q->getPropertyIndexCount());
    }
    for (auto _ : state) {
        q->setQueryScope(scope);
        benchmark::DoNotOptimize(q->getPropertyIndexCount());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
}

void Element(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const QueryPtr q = client().query(n, false);
    const uint64_t elements = q->getElementIds().size();
    if (elements != n - 1) {
        state.SkipWithError("the curve did not load");
        return;
    }
    bool validA = false;
    bool validB = false;
    double positionA = 0;
    double positionB = 0;
    FloatValue orientationA;
    FloatValue orientationB;
    FloatValuePair offsetsA{};
    FloatValuePair offsetsB{};
    std::array<double, 3> a{};
    std::array<double, 3> b{};
    uint64_t k = 0;
    for (auto _ : state) {
        const uint64_t id = kFirstElement + k;
        q->getElementStationPositions(id, validA, positionA, validB, positionB);
        q->getElementShapeOrientations(id, validA, orientationA, validB, orientationB);
        q->getElementShapeOffsets(id, validA, offsetsA, validB, offsetsB);
        q->getElementYVectors(id, validA, a, validB, b);
        q->getElementZVectors(id, validA, a, validB, b);
        benchmark::DoNotOptimize(positionB);
        benchmark::DoNotOptimize(b);
        if (++k == elements) k = 0;
    }
}

BENCHMARK_CAPTURE(Load, Straight, true)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Load, Curved, false)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Element)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();

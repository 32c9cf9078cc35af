// getAreaGeomProperties of a standard beam shape through its tie, as a client calls it: the
// component loaded by the host, a shape made through its manager in a model.
//
//   Cached/<shape>     a request answered from the cache (the stored type and dimensions
//                      read and compared, eleven conversions through the units interface)
//   Uncached/<shape>   setShapeDimensions with the same dimensions, then a request: the
//                      engine computes
//   SetDimensions      setShapeDimensions alone, to take out of Uncached
//   Engine/<shape>     the engine routine alone, with the inputs the shape hands it
//   Conversions        the eleven conversions of one request, straight to the object model's
//                      units interface (the stand-in formats a call-log record for each)
//   Overhead/<shape>   each iteration times the engine routine and an uncached request back
//                      to back; the counter overhead_us is the median of the differences
//                      (the uncached request's cost beyond its engine call, SetDimensions
//                      included), free of the drift between separate runs
//
// Targets: Cached at most 2 us; Uncached - SetDimensions - Engine (Overhead) at most 20 us.
// Run e.g.
// with --benchmark_repetitions=5 --benchmark_report_aggregates_only=true for medians.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "ComponentClient.h"
#include "ShapeCatalogue.h"
#include "StandardShapes.h"
#include "ZOV/Host/ComponentHost.h"
#include "ZOV/PersistenceFW/CAEData/IDynamicPersistentObjectInterface.h"
#include "ZOV/QOB/IQOBBeamShapeStandardInterface.h"
#include "ZOV/QOB/IQOBBeamShapeStandardManagerInterface.h"
#include "ZOV/QOB/IQOBCoreAccessorInterface.h"
#include "ZOV/QOB/IQOBObjectFactoryInterface.h"
#include "ZOV/QOB/IQOBObjectServiceInterface.h"
#include "ZOV/QOB/ObjectModel.h"
#include "ZOV/Util/Units/ZOVIUnitsInterface.h"

namespace {

using ZOV::Util::Units::FloatValDynamicArray;
using ZOV::Util::Units::FloatValue;
using ZOV::Util::Units::FloatValuePair;

struct Shape {
    const char* name;
    int32_t type;
    std::vector<double> dims;  // the catalogue's example
};
Shape shape(const char* name, int32_t type) {
    const stdshape::StandardShape* row = stdshape::standardShapeNamed(name);
    return {name, type,
            std::vector<double>(row->example.begin(), row->example.begin() + row->dims)};
}
const Shape kShapes[] = {
    shape("BAR", 8),
    shape("I", 4),
    shape("L", 3),  // computed as a beam of two stations
};

// The component, a model and one shape per case, kept for the whole run.
struct Client : OrvaneBench::ComponentClient {
    Client()
        : manager(ComponentClient::manager<ZOV::QOB::IQOBBeamShapeStandardManagerInterface>(
              u"Property::BeamShapeStandard")) {}
    ZOV::ZOVSmartPointer<ZOV::QOB::IQOBBeamShapeStandardInterface> shapeOf(
        const Shape& s, FloatValDynamicArray& dims) {
        std::vector<FloatValue> items;
        for (double v : s.dims) items.push_back(FloatValue{0x1800001u, v});
        dims = FloatValDynamicArray::fromValues(items);
        auto shape = manager->create(icu::UnicodeString::fromUTF8(s.name), ZOV::ZOVIService(model));
        shape->setShapeType(s.type);
        shape->setShapeDimensions(dims);
        return shape;
    }
    ZOV::ZOVSmartPointer<ZOV::QOB::IQOBBeamShapeStandardManagerInterface> manager;
};

Client& client() {
    return OrvaneBench::keptClient<Client>();
}

struct Outputs {
    FloatValue area, i1, i2, i12, j;
    FloatValuePair centre{}, shear{};
    FloatValue angle;
    double k1 = 0, k2 = 0;
    FloatValue tsc;
};

void request(ZOV::QOB::IQOBBeamShapeStandardInterface& shape, Outputs& o) {
    shape.getAreaGeomProperties(o.area, o.i1, o.i2, o.i12, o.j, o.centre, o.shear, o.angle, o.k1,
                                o.k2, o.tsc);
}

void Cached(benchmark::State& state, const Shape& s) {
    FloatValDynamicArray dims;
    auto shape = client().shapeOf(s, dims);
    Outputs o;
    request(*shape, o);
    for (auto _ : state) {
        request(*shape, o);
        benchmark::DoNotOptimize(o.area.value);
    }
}

void Uncached(benchmark::State& state, const Shape& s) {
    FloatValDynamicArray dims;
    auto shape = client().shapeOf(s, dims);
    Outputs o;
    for (auto _ : state) {
        shape->setShapeDimensions(dims);
        request(*shape, o);
        benchmark::DoNotOptimize(o.area.value);
    }
}

void Conversions(benchmark::State& state) {
    const ZOV::Util::Units::UnitsPtr units =
        ZOV::interface_cast<ZOV::QOB::IQOBCoreAccessorInterface>(client().factory)->getUnits();
    const int16_t codes[11][2] = {{171, 171}, {326, 326}, {326, 326}, {336, 336},
                                  {326, 326}, {1, 1},     {1, 1},     {1, 1},
                                  {1, 1},     {62, 61},   {1, 1}};
    const double raw[11] = {21, 85.75, 15.75, 46.038, 0, 0, 0, 8.9e-06, 4.4e-05, 180, 0};
    FloatValue out;
    for (auto _ : state) {
        for (int i = 0; i < 11; ++i) {
            (void)units->convertValue(raw[i], codes[i][0], codes[i][1], 3, 1, out);
        }
        benchmark::DoNotOptimize(out.value);
    }
}

void SetDimensions(benchmark::State& state) {
    FloatValDynamicArray dims;
    auto shape = client().shapeOf(kShapes[0], dims);
    for (auto _ : state) shape->setShapeDimensions(dims);
}

// The routine with the inputs of the standard-shape call: a bar's dimensions and a zero
// mass; "L" as eleven blocks with two identical stations.
struct EngineCall {
    explicit EngineCall(const Shape& s) {
        const bool beam = s.type == 3;
        const std::size_t n = s.dims.size();
        if (beam) {
            dimi.assign(11 * (n + 3), 0.0);
            for (std::size_t station = 0; station < 2; ++station) {
                double* b = dimi.data() + station * (n + 3);
                b[0] = 1.0;
                b[1] = static_cast<double>(station);
                for (std::size_t i = 0; i < n; ++i) b[2 + i] = s.dims[i];
            }
        } else {
            dimi = s.dims;
            dimi.push_back(0.0);
        }
        type = s.name;
        type.resize(8, ' ');
        entype = beam ? 2 : 1;
        ndimi = static_cast<int32_t>(dimi.size());
    }
    int32_t operator()() {
        for (double& v : dimo) v = 0.0;
        int32_t error = 0;
        areageomprop_f2c(&entype, type.data(), ids, &nid, dimi.data(), &ndimi, &nIout, &ndimo,
                         &debug, iout, dimo, cgetc, &error);
        benchmark::DoNotOptimize(dimo[0]);
        return error;
    }
    std::vector<double> dimi;
    std::string type;
    int32_t entype = 1, ndimi = 0;
    const int32_t ids[2] = {1, 1}, nid = 2, nIout = 4, ndimo = 200, debug = 0;
    int32_t iout[4] = {};
    double dimo[200] = {};
    double cgetc[5] = {};
};

void Engine(benchmark::State& state, const Shape& s) {
    EngineCall call(s);
    int32_t error = 0;
    for (auto _ : state) error = call();
    if (error != 0) state.SkipWithError("the engine refused the shape");
}

void Overhead(benchmark::State& state, const Shape& s) {
    using Clock = std::chrono::steady_clock;
    EngineCall call(s);
    FloatValDynamicArray dims;
    auto shape = client().shapeOf(s, dims);
    Outputs o;
    std::vector<double> differences;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        (void)call();
        const Clock::time_point t1 = Clock::now();
        shape->setShapeDimensions(dims);
        request(*shape, o);
        const Clock::time_point t2 = Clock::now();
        differences.push_back(
            std::chrono::duration<double, std::micro>((t2 - t1) - (t1 - t0)).count());
    }
    std::nth_element(differences.begin(), differences.begin() + differences.size() / 2,
                     differences.end());
    state.counters["overhead_us"] = differences[differences.size() / 2];
}

const bool kRegistered = [] {
    for (const Shape& s : kShapes) {
        benchmark::RegisterBenchmark((std::string("Cached/") + s.name).c_str(), Cached, s)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("Uncached/") + s.name).c_str(), Uncached, s)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("Engine/") + s.name).c_str(), Engine, s)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("Overhead/") + s.name).c_str(), Overhead, s)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("SetDimensions", SetDimensions)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Conversions", Conversions)->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();

#include <benchmark/benchmark.h>

#include "content/orbitals.h"
#include "platform/engine.h"
#include "screens/all_screens.h"

namespace atomscope {
namespace {

// One orbital's surfaces, from sampling the contour to the finished meshes.
void BM_BuildOrbitalSurface(benchmark::State& state) {
    const Orbital orbital = kAllOrbitals[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(orbitalLabel(orbital));
    for (auto _ : state) benchmark::DoNotOptimize(buildOrbitalSurface(orbital));
}
BENCHMARK(BM_BuildOrbitalSurface)
    ->DenseRange(0, static_cast<int>(kAllOrbitals.size()) - 1)
    ->Unit(benchmark::kMillisecond);

// The whole set, as a viewer that built every orbital up front would.
void BM_BuildAllOrbitalSurfaces(benchmark::State& state) {
    for (auto _ : state)
        for (Orbital orbital : kAllOrbitals) benchmark::DoNotOptimize(buildOrbitalSurface(orbital));
}
BENCHMARK(BM_BuildAllOrbitalSurfaces)->Unit(benchmark::kMillisecond);

// Loading the orbital screen and running its first frame, as a student who
// opens it sees it.
void BM_OpenOrbitalsScreen(benchmark::State& state) {
    ScreenRegistry registry;
    registerAllScreens(registry);
    RecordingBrowser browser;
    MemoryDownloads downloads;
    Engine engine(registry, browser, downloads);
    for (auto _ : state) {
        if (!engine.open("Orbitals")) state.SkipWithError("no orbital screen");
        engine.frame();
    }
    state.counters["objects"] = static_cast<double>(engine.screen().objects().size());
}
BENCHMARK(BM_OpenOrbitalsScreen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace atomscope

#include <benchmark/benchmark.h>

#include "content/orbitals.h"
#include "platform/engine.h"
#include "screens/all_screens.h"
#include "viewing/orbital_picker.h"

namespace atomscope {
namespace {

// One orbital's surfaces, from sampling the contour to the finished meshes.
void BM_BuildOrbitalSurface(benchmark::State& state) {
    const Orbital orbital = allOrbitals()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(orbitalLabel(orbital));
    for (auto _ : state) benchmark::DoNotOptimize(buildOrbitalSurface(orbital));
}
BENCHMARK(BM_BuildOrbitalSurface)
    ->DenseRange(0, static_cast<int>(allOrbitals().size()) - 1)
    ->Unit(benchmark::kMillisecond);

// A hybrid along z, as the screen builds it once for the hybrid and its set.
void BM_BuildHybridSurface(benchmark::State& state) {
    const Hybridisation kind = kAllHybridisations[state.range(0)];
    state.SetLabel(hybridKey(kind));
    for (auto _ : state) benchmark::DoNotOptimize(buildOrbitalSurface(hybrid(kind, {0, 0, 1})));
}
BENCHMARK(BM_BuildHybridSurface)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

struct App {
    ScreenRegistry registry;
    RecordingBrowser browser;
    MemoryDownloads downloads;
    Engine engine{registry, browser, downloads};
    App() { registerAllScreens(registry); }
};

// Loading the orbital screen and running its first frame, as a student who
// opens it sees it.
void BM_OpenOrbitalsScreen(benchmark::State& state) {
    App app;
    for (auto _ : state) {
        if (!app.engine.open("Orbitals")) state.SkipWithError("no orbital screen");
        app.engine.frame();
    }
    state.counters["objects"] = static_cast<double>(app.engine.screen().objects().size());
}
BENCHMARK(BM_OpenOrbitalsScreen)->Unit(benchmark::kMillisecond);

// Switching to an orbital or hybrid not shown before on this screen (its
// surfaces computed then) and drawing the next frame: the wait a student
// has after a tap. Each choice of the screen in turn, on a fresh screen.
void BM_SwitchToANewOrbital(benchmark::State& state) {
    App app;
    std::vector<std::string> keys;
    for (const Orbital& o : allOrbitals()) keys.push_back(orbitalKey(o));
    for (const char* k : {"sp", "sp2", "sp3", "sp-set", "sp2-set", "sp3-set"}) keys.emplace_back(k);
    std::size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (next % keys.size() == 0) {
            app.engine.open("Orbitals");
            app.engine.frame();
        }
        auto& picker = app.engine.screen().findAny("OrbitalPicker")->get<OrbitalPicker>();
        state.ResumeTiming();
        picker.select(keys[next++ % keys.size()]);
        app.engine.frame();
    }
}
BENCHMARK(BM_SwitchToANewOrbital)->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace atomscope

#include <benchmark/benchmark.h>

#include "content/orbitals.h"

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

// The whole set, as a viewer that offers every orbital builds it.
void BM_BuildAllOrbitalSurfaces(benchmark::State& state) {
    for (auto _ : state)
        for (Orbital orbital : kAllOrbitals) benchmark::DoNotOptimize(buildOrbitalSurface(orbital));
}
BENCHMARK(BM_BuildAllOrbitalSurfaces)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace atomscope

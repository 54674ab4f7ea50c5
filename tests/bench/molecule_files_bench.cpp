#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "content/molecule_files.h"
#include "platform/engine.h"
#include "platform/web.h"
#include "screens/all_screens.h"

namespace atomscope {
namespace {

// A protein-sized PDB text: chains of 100 atoms, 1.25 Å apart along z, 5 Å between chains.
std::string pdbText(int atoms) {
    std::string text;
    char line[96];
    for (int k = 0; k < atoms; ++k) {
        const int chain = k / 100, i = k % 100, side = 1 + static_cast<int>(std::sqrt(atoms / 100.0));
        const char* element = i % 5 ? "C" : "N";
        std::snprintf(line, sizeof line, "ATOM  %5d  %-3s ALA A%4d    %8.3f%8.3f%8.3f  1.00  0.00          %2s\n",
                      (k + 1) % 100000, element, (k / 10) % 10000, (chain % side) * 5.0 + 0.5 * (i % 2),
                      (chain / side) * 5.0, i * 1.25, element);
        text += line;
    }
    return text + "END\n";
}

// Reading a PDB file's text: atoms, then bonds perceived by distance.
void BM_ReadPdb(benchmark::State& state) {
    const std::string text = pdbText(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(MoleculeFile::fromText("bench.pdb", text).record(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadPdb)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMillisecond);

// Opening it on its screen: the file read, the model built and one frame run.
void BM_OpenPdbOnScreen(benchmark::State& state) {
    ScreenRegistry registry;
    registerAllScreens(registry);
    MemoryDownloads downloads;
    RecordingBrowser browser;
    const std::string text = pdbText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Engine engine(registry, browser, downloads);
        engine.open("MainMenu");
        engine.openFile({"bench.pdb", {}, text});
        engine.settle();
        engine.frame();
    }
}
BENCHMARK(BM_OpenPdbOnScreen)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace atomscope

// The scene pass in a real window (needs a display: run under xvfb-run):
// one frame of a generated ball-and-stick structure at 1280x720, from
// collecting the shown objects to the finished picture.
#include <benchmark/benchmark.h>

#include <memory>

#include "window/bench_structure.h"
#include "platform/gl/gl.h"
#include "platform/gl/scene_renderer.h"
#include "window/window.h"
#include "platform/engine.h"

namespace atomscope {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

// One window for the whole run: opening a GL context costs more than a frame.
Window* sharedWindow() {
    static std::unique_ptr<Window> window = []() -> std::unique_ptr<Window> {
        if (!displayAvailable()) return nullptr;
        try {
            return std::make_unique<Window>(kWidth, kHeight);
        } catch (const WindowError&) {
            return nullptr;
        }
    }();
    return window.get();
}

void BM_DrawGeneratedStructure(benchmark::State& state) {
    Window* window = sharedWindow();
    if (!window) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    ScreenRegistry registry;
    RecordingBrowser browser;
    MemoryDownloads downloads;
    Engine engine(registry, browser, downloads, {kWidth, kHeight});
    Screen screen(engine, "generated");
    const BenchStructure structure = buildBenchStructure(screen, static_cast<int>(state.range(0)));
    SceneRenderer renderer;
    for (auto _ : state) {
        structure.root->rotateAround({0, 1, 0}, 0.01f);
        renderer.draw(&screen, {kWidth, kHeight}, window->multisampled());
        glFinish();
    }
    state.counters["sticks"] = structure.sticks;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawGeneratedStructure)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace atomscope

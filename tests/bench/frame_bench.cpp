// One frame of a viewer screen, as the headless runner runs it: input,
// widget interactions, every component's step, animations, reclaiming.
#include <benchmark/benchmark.h>

#include "platform/engine.h"
#include "screens/all_screens.h"

namespace {

using namespace atomscope;

void BM_ViewerFrame(benchmark::State& state) {
    ScreenRegistry registry;
    registerAllScreens(registry);
    RecordingBrowser browser;
    MemoryDownloads downloads;
    Engine engine(registry, browser, downloads);
    engine.open("AROMATICS");
    InputTracker input;
    float x = 0;
    for (auto _ : state) {
        input.touchMoved(0, {x, 300});  // one finger dragging: the model turns every frame
        x += 1.0f;
        engine.setInput(input.nextFrame());
        engine.frame();
    }
    state.counters["objects"] = static_cast<double>(engine.screen().objects().size());
}
BENCHMARK(BM_ViewerFrame);

}  // namespace

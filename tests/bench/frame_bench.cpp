// One frame of a viewer screen, as the headless runner runs it: input,
// widget interactions, every component's step, animations, reclaiming.
#include <benchmark/benchmark.h>

#include <cmath>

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

// One frame of a mechanism in motion (as while it plays): every frame moves the atoms along their
// paths and restretches, thins or fades every bond between two steps.
void BM_ReactionMotionFrame(benchmark::State& state) {
    ScreenRegistry registry;
    registerAllScreens(registry);
    RecordingBrowser browser;
    MemoryDownloads downloads;
    Engine engine(registry, browser, downloads);
    engine.open(state.range(0) == 0 ? "SN2_reaction" : "Nitration");
    InputTracker input;
    Object& slider = *engine.screen().findAny("ReactionSlider");
    for (auto _ : state) {
        // Scrubbed on a little each frame, the motion never rests on a step.
        const float at = std::fmod(static_cast<float>(engine.frameCount()) * 0.013f, 0.98f) + 0.01f;
        engine.moveSlider(slider, at);
        engine.setInput(input.nextFrame());
        engine.frame();
    }
    state.counters["objects"] = static_cast<double>(engine.screen().objects().size());
}
BENCHMARK(BM_ReactionMotionFrame)->Arg(0)->Arg(1);

}  // namespace

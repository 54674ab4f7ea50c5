#include "window/bench.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <vector>

#include "platform/gl/gl.h"

namespace atomscope {

namespace {

constexpr int kFrames = 300;
constexpr SDL_TouchID kBenchTouchDevice = 1;
constexpr SDL_FingerID kBenchFinger = 0;

// A point near the middle of the window that no widget covers, so the
// finger turns the model rather than pressing a button.
Vec2 freePoint(const Engine& engine, Vec2 size) {
    for (float dy = 0.0f; dy < 0.5f; dy += 0.05f)
        for (float dx : {0.0f, -0.2f, 0.2f}) {
            const Vec2 p((0.5f + dx) * size.x, (0.5f - dy) * size.y);
            if (!engine.widgetAt(p)) return p;
        }
    return {0.5f * size.x, 0.05f * size.y};
}

void pushFinger(const DesktopSession& session, Uint32 type, Vec2 pixel) {
    const Vec2 at = session.space().toTouch(pixel);
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = kBenchTouchDevice;
    e.tfinger.fingerId = kBenchFinger;
    e.tfinger.x = at.x;
    e.tfinger.y = at.y;
    e.tfinger.pressure = 1.0f;
    e.tfinger.windowID = session.window().id();
    SDL_PushEvent(&e);
}

double milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

void runBench(DesktopSession& session, std::chrono::steady_clock::time_point started, std::ostream& out) {
    using Clock = std::chrono::steady_clock;
    session.setPaced(false);
    session.setAlwaysDraw(true);
    session.frame();
    glFinish();
    const double startup = milliseconds(Clock::now() - started);

    const Vec2 size = session.space().drawable;
    const Vec2 start = freePoint(session.engine(), size);
    pushFinger(session, SDL_FINGERDOWN, start);
    std::vector<double> times;
    times.reserve(kFrames);
    for (int i = 0; i < kFrames && !session.closed(); ++i) {
        // Back and forth across 80 pixels, 4 a frame.
        const float phase = static_cast<float>(i % 40);
        const float x = start.x + 4.0f * (phase < 20.0f ? phase : 40.0f - phase);
        pushFinger(session, SDL_FINGERMOTION, {x, start.y});
        const auto t0 = Clock::now();
        session.frame();
        glFinish();
        times.push_back(milliseconds(Clock::now() - t0));
    }
    pushFinger(session, SDL_FINGERUP, start);
    session.frame();
    if (times.empty()) return;

    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    const double p99 = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    char line[256];
    std::snprintf(line, sizeof line,
                  "bench: screen %s, %dx%d, %zu frames%s\n"
                  "bench: frame time median %.2f ms, p99 %.2f ms\n"
                  "bench: startup to first frame %.0f ms\n"
                  "bench: peak memory %.1f MiB\n",
                  session.engine().screen().name().c_str(), static_cast<int>(size.x), static_cast<int>(size.y),
                  times.size(), session.window().multisampled() ? ", 4x MSAA" : "", median, p99, startup,
                  static_cast<double>(usage.ru_maxrss) / 1024.0);
    out << line << std::flush;
}

}  // namespace atomscope

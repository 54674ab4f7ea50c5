#include "window/bench.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/gl/gl.h"
#include "platform/gl/reduced_picture.h"
#include "platform/gl/shaders.h"
#include "window/bench_structure.h"

namespace atomscope {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFrames = 300;
constexpr auto kRest = std::chrono::seconds(10);
constexpr SDL_TouchID kBenchTouchDevice = 1;
constexpr SDL_FingerID kBenchFinger = 0;
constexpr int kStructureSizes[] = {100, 1000, 10000, 100000};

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

// Safe from any thread: SDL's event queue is.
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

// A notch of the wheel, away from the user (d > 0) or toward.
void pushWheel(const DesktopSession& session, float d) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = session.window().id();
    e.wheel.y = d > 0.0f ? 1 : -1;
    e.wheel.preciseY = d;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
}

double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

double cpuMilliseconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double peakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// User and system time of the whole process, in the kernel's clock ticks.
long cpuTicks() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');  // the command name may hold blanks
    if (close == std::string::npos) return -1;
    long utime = 0, stime = 0;
    // After the name: state, then fields 4 to 13, then utime (14) and stime (15).
    if (std::sscanf(text.c_str() + close + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %ld %ld", &utime, &stime) != 2)
        return -1;
    return utime + stime;
}

void line(std::ostream& out, const char* format, auto... values) {
    char text[256];
    std::snprintf(text, sizeof text, format, values...);
    out << "bench: " << text << '\n' << std::flush;
}

void frameTimes(DesktopSession& session, std::ostream& out) {
    const Vec2 size = session.space().drawable;
    const Vec2 start = freePoint(session.engine(), size);
    pushFinger(session, SDL_FINGERDOWN, start);
    std::vector<double> times;
    times.reserve(kFrames);
    const double dragCpu0 = cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID), dragThread0 = cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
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
    const double dragCpu = (cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - dragCpu0) / std::max<std::size_t>(1, times.size());
    const double dragThread = (cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - dragThread0) / std::max<std::size_t>(1, times.size());
    const bool rough = session.roughPicture();
    const PictureState moving = session.picture();
    const std::size_t movingBytes = session.movingBytes();
    pushFinger(session, SDL_FINGERUP, start);
    session.setAlwaysDraw(false);  // as a user's frames: the stop alone draws anew
    const long drawnBefore = session.picturesDrawn();
    for (int i = 0; i < 10 && session.roughPicture(); ++i) session.frame();
    const bool stillFull = !session.roughPicture() && session.picturesDrawn() - drawnBefore == 1;
    session.setAlwaysDraw(true);
    if (times.empty()) return;
    std::sort(times.begin(), times.end());
    line(out, "drag frame time median %.2f ms, p99 %.2f ms, CPU %.1f ms a frame, %.1f ms of it on the main thread",
         times[times.size() / 2], times[std::min(times.size() - 1, times.size() * 99 / 100)], dragCpu, dragThread);
    if (rough)
        line(out, "the drag drew its scene at %dx%d without multisampling (a software renderer), %.0f KiB beyond the "
                  "window's own; when it stopped, %s",
             static_cast<int>(moving.sceneSize.x), static_cast<int>(moving.sceneSize.y),
             static_cast<double>(movingBytes) / 1024.0,
             stillFull ? "one picture in full quality" : "no picture in full quality");

    // The wheel, a notch in and a notch out by turns, as fast as it goes.
    std::vector<double> wheel;
    const double cpu0 = cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID), thread0 = cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
    for (int i = 0; i < kFrames && !session.closed(); ++i) {
        pushWheel(session, i % 2 ? 1.0f : -1.0f);
        const auto t0 = Clock::now();
        session.frame();
        glFinish();
        wheel.push_back(milliseconds(Clock::now() - t0));
    }
    const double wheelCpu = (cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0) / std::max<std::size_t>(1, wheel.size());
    const double wheelThread = (cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - thread0) / std::max<std::size_t>(1, wheel.size());
    if (wheel.empty()) return;
    std::sort(wheel.begin(), wheel.end());
    line(out, "wheel zoom frame time median %.2f ms, p99 %.2f ms, CPU %.1f ms a frame, %.1f ms of it on the main thread",
         wheel[wheel.size() / 2], wheel[std::min(wheel.size() - 1, wheel.size() * 99 / 100)], wheelCpu, wheelThread);
}

// Paced frames as a user would have them, with nobody touching the window.
void rest(DesktopSession& session, std::ostream& out) {
    session.setPaced(true);
    session.setAlwaysDraw(false);
    for (int i = 0; i < 120 && !session.resting() && !session.closed(); ++i) session.frame();  // settle
    const bool sleeping = session.resting();

    // A helper thread ends the rest by touching the window, as a user would.
    const Vec2 finger = freePoint(session.engine(), session.space().drawable);
    const long ticks0 = cpuTicks(), run0 = session.framesRun(), drawn0 = session.picturesDrawn();
    long ticks = 0, run = 0, drawn = 0;
    std::atomic<bool> woken = false;
    Clock::time_point touched;
    std::thread waker([&] {
        std::this_thread::sleep_for(kRest);
        ticks = cpuTicks() - ticks0;
        run = session.framesRun() - run0;
        drawn = session.picturesDrawn() - drawn0;
        touched = Clock::now();
        woken = true;
        pushFinger(session, SDL_FINGERDOWN, finger);
    });
    // The frame that the touch wakes ends the loop.
    while (!session.closed()) {
        session.frame();
        if (woken) break;
    }
    const double wake = milliseconds(Clock::now() - touched);
    waker.join();
    // The finger then drags: the model turns in the very next frame.
    const long drawnBefore = session.picturesDrawn();
    pushFinger(session, SDL_FINGERMOTION, finger + Vec2(8.0f, 0.0f));
    session.frame();
    const bool drew = session.picturesDrawn() > drawnBefore;
    pushFinger(session, SDL_FINGERUP, finger);
    session.frame();
    session.setPaced(false);
    session.setAlwaysDraw(true);

    line(out, "at rest for %lld s%s: %ld CPU ticks, %ld frames run, %ld pictures drawn",
         static_cast<long long>(kRest.count()), sleeping ? "" : " (still busy)", ticks, run, drawn);
    line(out, "a touch at rest woke the loop and finished its frame in %.1f ms; the drag after it %s", wake,
         drew ? "drew a picture in the next frame" : "changed nothing to draw");
}

void loadTimes(DesktopSession& session, const ScreenRegistry& screens, std::ostream& out) {
    const std::string first = session.engine().screen().name();
    std::vector<double> all;
    for (const std::string& name : screens.names()) {
        const auto t0 = Clock::now();
        session.engine().open(name);
        session.frame();
        glFinish();
        all.push_back(milliseconds(Clock::now() - t0));
        line(out, "load \"%s\" to first picture %.1f ms", name.c_str(), all.back());
    }
    line(out, "load to first picture: slowest %.1f ms of %zu screens", *std::max_element(all.begin(), all.end()),
         all.size());
    session.engine().open(first);
    session.frame();
}

// The scene pass alone (no widgets), as fast as it goes. Beside the frame
// time, the CPU time a frame takes in the whole process (a software GL
// renderer's threads among it) and on the drawing thread alone, which a
// software renderer's vertex work also runs on: on a busy machine the wall
// clock says little, the CPU times still tell what a frame costs.
void structures(DesktopSession& session, std::ostream& out) {
    const Vec2 size = session.space().drawable;
    SceneRenderer renderer;
    ReducedPicture reduced;
    for (int atoms : kStructureSizes) {
        Screen screen(session.engine(), "generated");
        const BenchStructure s = buildBenchStructure(screen, atoms);
        // In full quality, and where the session draws so while moving (a
        // software renderer), step by step: without multisampling, then also
        // at half the resolution, stretched.
        const bool multisampled = session.window().multisampled();
        enum Quality { Full, SingleSample, Reduced };
        for (Quality quality : {Full, SingleSample, Reduced}) {
            if (quality != Full && !session.window().softwareRendered()) break;
            if (quality == SingleSample && !multisampled) continue;
            const bool rough = quality != Full;
            if (rough) glDisable(GL_MULTISAMPLE);
            std::vector<double> times, cpu, thread;
            const auto end = Clock::now() + std::chrono::seconds(2);
            while (times.size() < 5 || (times.size() < 60 && Clock::now() < end)) {
                s.root->rotateAround({0, 1, 0}, 0.01f);
                const auto t0 = Clock::now();
                const double cpu0 = cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
                const double thread0 = cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
                if (quality == Reduced) {
                    renderer.draw(&screen, reduced.begin(size), false, true);
                    reduced.finish(size);
                } else {
                    renderer.draw(&screen, size, multisampled && !rough);
                }
                glFinish();
                times.push_back(milliseconds(Clock::now() - t0));
                cpu.push_back(cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0);
                thread.push_back(cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - thread0);
            }
            reduced.release();
            if (rough) glEnable(GL_MULTISAMPLE);
            const char* how = quality == Full ? "" : quality == SingleSample ? " without multisampling" : " at half resolution, sticks under a pixel left out";
            const double m = median(times);
            line(out, "%d atoms, %d sticks%s: frame time median %.2f ms (%.0f frames a second), CPU %.1f ms a frame, "
                      "%.1f ms of it on the drawing thread",
                 s.atoms, s.sticks, how, m, 1000.0 / m, median(cpu), median(thread));
        }
    }
}

}  // namespace

BareWindowFloor bareWindowFloor(int width, int height) {
    BareWindowFloor floor;
    int pipe_[2];
    if (pipe(pipe_) != 0) return floor;
    const pid_t child = fork();
    if (child < 0) return floor;
    if (child == 0) {
        close(pipe_[0]);
        BareWindowFloor measured;
        try {
            Window window(width, height);
            for (int i = 0; i < 3; ++i) {
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                window.present();
            }
            glFinish();
            measured.cleared = peakMiB();
            // One triangle through the smallest program: the cost of drawing anything at all.
            ShaderProgram program("layout(location = 0) in vec2 aCorner;\n"
                                  "void main() { gl_Position = vec4(aCorner, 0.0, 1.0); }\n",
                                  "out vec4 fragColor;\nvoid main() { fragColor = vec4(1.0); }\n");
            const float corners[] = {-1, -1, 1, -1, 0, 1};
            GLuint vao = 0, buffer = 0;
            glGenVertexArrays(1, &vao);
            glBindVertexArray(vao);
            glGenBuffers(1, &buffer);
            glBindBuffer(GL_ARRAY_BUFFER, buffer);
            glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
            program.use();
            for (int i = 0; i < 3; ++i) {
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                glDrawArrays(GL_TRIANGLES, 0, 3);
                window.present();
            }
            glFinish();
            measured.drawing = peakMiB();
        } catch (const std::runtime_error&) {  // no window, or no program
        }
        (void)!write(pipe_[1], &measured, sizeof measured);
        _exit(0);
    }
    close(pipe_[1]);
    if (read(pipe_[0], &floor, sizeof floor) != sizeof floor) floor = {};
    close(pipe_[0]);
    waitpid(child, nullptr, 0);
    return floor;
}

void runBench(DesktopSession& session, const ScreenRegistry& screens, Clock::time_point started,
              BareWindowFloor floor, std::ostream& out) {
    session.setPaced(false);
    session.setAlwaysDraw(true);
    session.frame();
    glFinish();
    const double startup = milliseconds(Clock::now() - started);

    const Vec2 size = session.space().drawable;
    line(out, "screen %s, %dx%d, %d frames%s, renderer %s%s", session.engine().screen().name().c_str(),
         static_cast<int>(size.x), static_cast<int>(size.y), kFrames, session.window().multisampled() ? ", 4x MSAA" : "",
         session.window().renderer().c_str(), session.window().softwareRendered() ? " (software)" : "");
    frameTimes(session, out);
    line(out, "startup to first frame %.0f ms", startup);
    const double peak = peakMiB();
    line(out, "peak memory %.1f MiB", peak);
    if (floor.cleared > 0.0)
        line(out, "bare window floor %.1f MiB: the app takes %.1f MiB above it (%.1f MiB above a bare window that "
                  "draws one triangle, %.1f MiB)",
             floor.cleared, peak - floor.cleared, peak - floor.drawing, floor.drawing);
    if (session.closed()) return;
    rest(session, out);
    loadTimes(session, screens, out);
    structures(session, out);
}

}  // namespace atomscope

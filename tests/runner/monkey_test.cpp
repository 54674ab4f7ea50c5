// The monkey: seeded random streams of user events over every screen through
// the headless runner: taps, drags, one to five fingers, the wheel, the back
// key, widget values in and out of range, screen switches in mid-gesture.
// After each burst the app must still run, the script must have been taken
// whole, and no value in the dump may be null. A short run is part of the
// suite; scripts/monkey EVENTS SEED runs a long one (through the variables
// ATOMSCOPE_MONKEY_EVENTS and ATOMSCOPE_MONKEY_SEED).
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/widgets.h"
#include "runner/dump.h"
#include "headless/headless.h"
#include "screens/all_screens.h"

namespace atomscope {
namespace {

long environmentNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

class Monkey {
public:
    Monkey(unsigned seed, Vec2 size, bool android)
        : random_(seed), engine_(registry(), browser_, downloads_, size), runner_(engine_, browser_) {
        engine_.setAndroid(android);
        names_ = registry().names();
        engine_.open(pick(names_));
    }

    // Plays a burst of events, each aimed at the screen as it is when it
    // comes, then dumps. An empty answer when all is well, else what went
    // wrong; `played` gets the script so far.
    std::string burst(int events, long& counted, std::string& played) {
        played.clear();
        for (int i = 0; i < events; ++i, ++counted) {
            std::ostringstream event;
            this->event(event);
            played += event.str();
            if (std::string failure = play(event.str()); !failure.empty()) return failure;
        }
        played += "frames\ndump\n";
        return play("frames\ndump\n");
    }

    // The user left the app (the back key on its root screen): this run is over.
    bool left() const { return engine_.quitRequested(); }
    long frames() const { return engine_.frameCount(); }

private:
    std::string play(const std::string& script) {
        std::ostringstream out, errors;
        const int status = runner_.run(scriptFromText(script), out, errors);
        if (status != 0) return "the runner refused the script: " + errors.str();
        if (!engine_.hasScreen()) return "no screen any more";
        std::string dump = out.str();
        for (std::size_t at; (at = dump.find("\"picture\":null")) != std::string::npos;) dump.erase(at, 14);
        if (dump.find("null") != std::string::npos) return "a null in the dump: " + out.str();
        if (engine_.failures().total() != 0) return "caught failures:\n" + engine_.failures().report();
        return {};
    }

    static const ScreenRegistry& registry() {
        static const ScreenRegistry all = [] {
            ScreenRegistry r;
            registerAllScreens(r);
            return r;
        }();
        return all;
    }

    template <class T>
    const T& pick(const std::vector<T>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random_)];
    }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    // A pixel on the screen, now and then well off it, rarely absurd.
    Vec2 pixel() {
        const Vec2 size = engine_.screenSize();
        if (between(0, 199) == 0) return {between(0, 1) ? -1e38f : 1e30f, between(0, 1) ? 3e9f : -7.0f};
        const float margin = between(0, 9) == 0 ? 2.0f : 0.0f;
        std::uniform_real_distribution<float> x(-margin * size.x, (1 + margin) * size.x), y(-margin * size.y, (1 + margin) * size.y);
        return {x(random_), y(random_)};
    }
    // Widgets a finger can reach, of one kind.
    template <class W>
    std::vector<Object*> reachable() {
        std::vector<Object*> found;
        const Vec2 size = engine_.screenSize();
        for (Object* o : engine_.screen().objects()) {
            const W* w = o->find<W>();
            if (!w || !o->shown()) continue;
            const Vec2 c = w->rect().center();
            if (c.x >= 0 && c.y >= 0 && c.x < size.x && c.y < size.y && engine_.widgetAt(c) == o &&
                engine_.screen().find(o->name()) == o)
                found.push_back(o);
        }
        return found;
    }
    static std::string quoted(const std::string& name) { return "\"" + name + "\""; }

    void event(std::ostream& s) {
        switch (between(0, 11)) {
            case 0: {
                const Vec2 p = pixel();
                s << "tap " << p.x << ' ' << p.y << "\nframes " << between(0, 3) << '\n';
                break;
            }
            case 1: {  // a mouse drag
                Vec2 p = pixel();
                s << "pointer " << p.x << ' ' << p.y << "\npress\n";
                for (int i = between(1, 6); i > 0; --i) {
                    p = pixel();
                    s << "frames\npointer " << p.x << ' ' << p.y << '\n';
                }
                s << "frames\nrelease\n";
                break;
            }
            case 2:
            case 3: {  // one to five fingers, moving; some stay down into the next event
                const int fingers = between(1, 5);
                for (int step = between(1, 5); step > 0; --step) {
                    for (int f = 0; f < fingers; ++f) {
                        const Vec2 p = pixel();
                        s << "touch " << f << ' ' << p.x << ' ' << p.y << '\n';
                    }
                    s << "frames " << between(1, 2) << '\n';
                }
                for (int f = 0; f < fingers; ++f)
                    if (between(0, 3)) s << "untouch " << f << '\n';
                break;
            }
            case 4: {
                static const float wheels[] = {-1e30f, -1000.0f, -10.0f, -0.5f, 0.5f, 10.0f, 1000.0f, 1e30f};
                s << "wheel " << wheels[between(0, 7)] << "\nframes\n";
                break;
            }
            case 5: s << "key escape down\nframes " << between(1, 3) << "\nkey escape up\nframes\n"; break;
            case 6:
            case 7: {
                const auto buttons = reachable<Button>();
                if (!buttons.empty()) s << "click " << quoted(pick(buttons)->name()) << '\n';
                break;
            }
            case 8: {
                const auto sliders = reachable<Slider>();
                if (sliders.empty()) break;
                static const double values[] = {-1e300, -5, 0, 0.5, 1, 2, 3, 4.5, 7, 1e9};
                s << "set " << quoted(pick(sliders)->name()) << ' ' << values[between(0, 9)] << '\n';
                break;
            }
            case 9: {
                const auto dropdowns = reachable<Dropdown>();
                if (dropdowns.empty()) break;
                Object* d = pick(dropdowns);
                s << "set " << quoted(d->name()) << ' ' << between(0, static_cast<int>(d->get<Dropdown>().options.size()) - 1)
                  << '\n';
                break;
            }
            case 10: s << "screen " << quoted(pick(names_)) << "\nframes\n"; break;  // fingers may still be down
            case 11: s << "android " << (between(0, 1) ? "on" : "off") << '\n'; break;
        }
    }

    std::mt19937 random_;
    RecordingBrowser browser_;
    MemoryDownloads downloads_;
    Engine engine_;
    HeadlessRunner runner_;
    std::vector<std::string> names_;
};

TEST(Monkey, RandomUserEventsNeverStopTheAppOrPoisonItsState) {
    const long events = environmentNumber("ATOMSCOPE_MONKEY_EVENTS", 3000);
    const auto seed = static_cast<unsigned>(environmentNumber("ATOMSCOPE_MONKEY_SEED", 1));
    // Phone, desktop, tiny and huge windows; Android now and then.
    const Vec2 sizes[] = {{412, 915}, {1280, 720}, {160, 120}, {7680, 4320}};
    long done = 0, frames = 0;
    int runs = 0;
    for (int run = 0; done < events; ++run, ++runs) {
        const Vec2 size = sizes[run % 4];
        Monkey monkey(seed + static_cast<unsigned>(run), size, run % 3 == 2);
        for (int b = 0; b < 20 && done < events && !monkey.left(); ++b) {
            std::string script;
            const std::string failure = monkey.burst(25, done, script);
            ASSERT_TRUE(failure.empty()) << "seed " << seed << ", run " << run << " (" << size.x << "x" << size.y
                                         << "), burst " << b << ": " << failure << "\nscript:\n" << script;
        }
        frames += monkey.frames();
    }
    std::cout << "monkey: " << done << " events in " << frames << " frames over " << runs << " runs, seed " << seed << '\n';
}

}  // namespace
}  // namespace atomscope

// The monkey: seeded random streams of user events over every screen through
// the headless runner: taps, drags, one to five fingers, pinches from one
// pixel to ten screen widths, the wheel, the back key and the keyboard
// shortcuts, widget values in and out of range, typing into text fields
// (long words, broken UTF-8), small hostile files dropped on the window,
// screen switches in mid-gesture.
// After each burst the app must still run, the script must have been taken
// whole, and no value in the dump may be null. A short run is part of the
// suite; scripts/monkey EVENTS SEED runs a long one (through the variables
// ATOMSCOPE_MONKEY_EVENTS and ATOMSCOPE_MONKEY_SEED).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

    // Small files as a user or an attacker might drop them: broken, crowded,
    // oversized by their counts, with bytes that are no text. Written once,
    // into a folder that goes when the tests end.
    static const std::vector<std::string>& hostileFiles() {
        namespace fs = std::filesystem;
        struct Folder {
            fs::path path = fs::temp_directory_path() / ("atomscope-monkey-" + std::to_string(::getpid()));
            ~Folder() {
                std::error_code error;
                fs::remove_all(path, error);
            }
        };
        static const Folder folder;
        static const std::vector<std::string> paths = [] {
            const fs::path& dir = folder.path;
            fs::create_directories(dir);
            std::string crowded = "400\ncrowded\n", together = "50\n\n";
            for (int i = 0; i < 400; ++i)
                crowded += "C " + std::to_string(i % 7 * 0.3) + " " + std::to_string(i / 7 % 7 * 0.3) + " " +
                           std::to_string(i / 49 * 0.3) + "\n";
            for (int i = 0; i < 50; ++i) together += "O 1 1 1\n";
            std::string empties;
            for (int i = 0; i < 5; ++i) empties += "$$$$\n";
            const std::pair<const char*, std::string> files[] = {
                {"water.xyz", "\xEF\xBB\xBF" "3\r\xFF\xFEwater\rO 0 0 0.12\rH 0 0.76 -0.47\rH 0 -0.76 -0.47\r"},
                {"crowded.xyz", crowded},
                {"together.xyz", together},
                {"million.xyz", "1000000\n\nC 0 0 0\n"},
                {"long.xyz", std::string(20000, '9') + "\n"},
                {"title.xyz", "1\n" + std::string(5000, 'W') + "\xC3\n" + "C 0 0 0\n"},
                {"empties.sdf", empties + "\n\n\n  1  0  0  0  0  0  0  0  0  0999 V2000\n    0.0000    0.0000    0.0000 N   0  0\nM  CHG  1   1 1000\nM  END\n$$$$\n"},
                {"junk.pdb", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
                {"ring.pdb", "ATOM      1  C   RIN A   1       0.000   0.000   0.000\nCONECT    1    1    1    1    1\n"},
            };
            std::vector<std::string> out;
            for (const auto& [name, text] : files) {
                std::ofstream(dir / name, std::ios::binary) << text;
                out.push_back((dir / name).string());
            }
            return out;
        }();
        return paths;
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
        switch (between(0, 15)) {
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
            case 12: {  // typing into a text field
                const auto fields = reachable<TextField>();
                if (fields.empty()) break;
                static const std::string typed[] = {std::string(3000, 'W'), "H2O\xFF\xFE", "\xC3", "caf\xC3\xA9 \xE2\x82\x82",
                                                     "x", std::string(500, '\xE2')};
                s << "set " << quoted(pick(fields)->name()) << ' ' << quoted(typed[between(0, 5)]) << "\nframes\n";
                break;
            }
            case 13: {  // a keyboard shortcut, held a frame or a few
                static const char* const keys[] = {"left", "right", "up", "down", "plus", "minus", "r", "backspace"};
                const char* key = keys[between(0, 7)];
                s << "key " << key << " down\nframes " << between(1, 4) << "\nkey " << key << " up\nframes\n";
                break;
            }
            case 14: s << "open " << pick(hostileFiles()) << "\nframes " << between(1, 3) << '\n'; break;
            case 15: {  // a pinch from one pixel apart to ten screen widths, or back
                const Vec2 size = engine_.screenSize(), c = pixel();
                const bool out = between(0, 1);
                for (int step = 0; step <= 4; ++step) {
                    const float t = static_cast<float>(out ? step : 4 - step) / 4.0f;
                    const float half = 0.5f * (1.0f + t * (10.0f * size.x - 1.0f));
                    s << "touch 0 " << c.x - half << ' ' << c.y << "\ntouch 1 " << c.x + half << ' ' << c.y << "\nframes\n";
                }
                s << "untouch 0\nuntouch 1\nframes\n";
                break;
            }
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

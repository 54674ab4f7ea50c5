#include "window/desktop_app.h"

#include <chrono>
#include <iostream>

#include "window/bench.h"
#include "window/desktop_session.h"
#include "window/script_player.h"
#include "platform/gl/shaders.h"

namespace atomscope {

int runDesktop(const Options& options, const ScreenRegistry& screens, Downloads& downloads) {
    const auto started = std::chrono::steady_clock::now();
    if (!displayAvailable()) {
        // SDL would quietly fall back to its offscreen driver and show nothing.
        std::cerr << "atomscope: no display: neither DISPLAY nor WAYLAND_DISPLAY is set, so no window can be shown.\n"
                     "  Run with --headless to use the app without a window, or set SDL_VIDEODRIVER=offscreen\n"
                     "  to draw without showing anything.\n";
        return 2;
    }
    if (!screens.find(options.screen)) {
        std::cerr << "atomscope: no screen named \"" << options.screen << "\"\n";
        return 2;
    }
    auto script = openScript(options.script, std::cerr);
    if (!script) return 2;

    try {
        DesktopSession session(options, screens, downloads);
        if (options.bench) {
            runBench(session, started, std::cout);
            return 0;
        }
        const bool scripted = options.frames || !options.script.empty() || !options.screenshot.empty();
        if (!scripted) {
            while (!session.closed()) session.frame();
            return 0;
        }
        session.setPaced(false);
        session.frames(options.frames.value_or(options.script.empty() ? 1 : 0));
        ScriptPlayer player(session);
        ScriptInterpreter interpreter(player, std::move(*script), std::cout, std::cerr);
        const int status = interpreter.run([&](int count) { session.frames(count); }, [&] { return session.closed(); });
        if (status) return status;
        if (!options.screenshot.empty() && !session.closed() && !session.screenshot(options.screenshot)) {
            std::cerr << "atomscope: cannot write " << options.screenshot << '\n';
            return 2;
        }
        return 0;
    } catch (const WindowError& e) {
        std::cerr << "atomscope: " << e.what() << '\n';
        return 2;
    } catch (const ShaderError& e) {
        std::cerr << "atomscope: " << e.what() << '\n';
        return 2;
    }
}

}  // namespace atomscope

// atomscope: the chemistry-teaching app. Picks a front end (the window, or
// the headless runner for tests and demos) and runs the frame loop.
#include <iostream>
#include <memory>

#include "appdata/messages.h"
#include "platform/config_store.h"
#include "platform/engine.h"
#include "runner/command_line.h"
#include "headless/headless.h"
#include "screens/all_screens.h"
#ifdef ATOMSCOPE_HAVE_DESKTOP
#include "window/desktop_app.h"
#endif
#ifdef ATOMSCOPE_HAVE_NET
#include "platform/net/net_downloads.h"
#endif

namespace {

using namespace atomscope;

// Real downloads where the build has them; in-memory ones otherwise.
std::unique_ptr<Downloads> makeDownloads() {
#ifdef ATOMSCOPE_HAVE_NET
    return makeNetDownloads();
#else
    return std::make_unique<MemoryDownloads>();
#endif
}

int runHeadless(const Options& options, const ScreenRegistry& registry, Downloads& downloads) {
    auto script = openScript(options.script, std::cerr);
    if (!script) return 2;
    RecordingBrowser browser;
    Engine engine(registry, browser, downloads, {static_cast<float>(options.width), static_cast<float>(options.height)});
    engine.setAndroid(options.android);
    engine.setDp(options.uiScale);
    if (!openFirstScreen(engine, options)) {
        std::cerr << "atomscope: no screen named \"" << options.screen << "\"\n";
        return 2;
    }
    HeadlessRunner runner(engine, browser);
    if (options.frames) runner.frames(*options.frames);
    return runner.run(std::move(*script), std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        options = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& e) {
        std::cerr << "atomscope: " << e.what() << '\n' << usageText();
        return 2;
    }
    if (options.help) {
        std::cout << usageText();
        return 0;
    }
    // The texts in the desktop's language, unless the kept settings or --lang say otherwise.
    followSystemLanguage({systemLanguage()});
    // The student's settings are kept in the user's configuration folder.
    setConfigStore(configFolderStore());
    ScreenRegistry registry;
    registerAllScreens(registry);
    const std::unique_ptr<Downloads> downloads = makeDownloads();
    if (options.headless) return runHeadless(options, registry, *downloads);
#ifdef ATOMSCOPE_HAVE_DESKTOP
    return runDesktop(options, registry, *downloads);
#else
    std::cerr << "atomscope: this build has no window; run with --headless\n";
    return 2;
#endif
}

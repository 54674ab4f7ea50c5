#include "runner/command_line.h"

#include <filesystem>

#include "appdata/messages.h"
#include "platform/engine.h"
#include "runner/numbers.h"
#include "runner/script.h"

namespace atomscope {

namespace {

// A window larger than this on a side is a typing slip, not a screen.
constexpr int kMaxScreenSide = 16384;

int whole(const std::string& text, const std::string& what, int max) {
    const auto value = parseWhole(text);
    if (!value || *value <= 0 || *value > max)
        throw UsageError("bad " + what + " '" + text + "' (1 to " + std::to_string(max) + ")");
    return static_cast<int>(*value);
}

}  // namespace

const char* usageText() {
    return "usage: atomscope [--headless] [--screen NAME] [--size WxH] [--script FILE]\n"
           "                 [--screenshot FILE] [--frames N] [--android] [--bench] [--ui-scale S]\n"
           "                 [--open FILE] [--lang CODE]\n"
           "  --headless         run without a window (tests and demos); needs no display\n"
           "  --screen NAME      start at screen NAME (default MainMenu)\n"
           "  --size WxH         screen size in pixels (default 1280x720)\n"
           "  --script FILE      drive the app by a script of user actions\n"
           "  --screenshot FILE  save the window as PNG after --frames N frames, then exit\n"
           "  --frames N         run N frames, then exit\n"
           "  --android          report Android to the app (the Escape key is the back key)\n"
           "  --bench            print frame-time statistics and exit\n"
           "  --ui-scale S       pixels per dp of the whole interface: boxes, gaps, text (e.g. 2 on a high-DPI screen)\n"
           "  --open FILE        start by showing the molecule file FILE (MOL, SDF, MOL2, CML, XYZ, PDB, mmCIF, CIF)\n"
           "  --lang CODE        the language of the texts: en, es, de, fr or pt (default: the system's);\n"
           "                     qps, English between marks, shows a text the catalogue lacks\n";
}

Options parseCommandLine(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
            return args[++i];
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--bench") o.bench = true;
        else if (a == "--android") o.android = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--screen") o.screen = value();
        else if (a == "--script") o.script = value();
        else if (a == "--screenshot") o.screenshot = value();
        else if (a == "--open") o.open = value();
        else if (a == "--lang") {
            o.language = value();
            if (!isLanguage(o.language) && o.language != kPseudoLanguage) throw UsageError("no language '" + o.language + "' (en, es, de, fr or pt)");
        } else if (a == "--frames") o.frames = whole(value(), "frame count", kMaxFrames);
        else if (a == "--size") {
            const std::string& s = value();
            const auto x = s.find('x');
            if (x == std::string::npos) throw UsageError("bad size '" + s + "' (expected WxH)");
            o.width = whole(s.substr(0, x), "width", kMaxScreenSide);
            o.height = whole(s.substr(x + 1), "height", kMaxScreenSide);
        } else if (a == "--ui-scale") {
            const std::string& s = value();
            const auto scale = parseFinite(s);
            if (!scale || !(*scale >= 0.5f && *scale <= 4.0f)) throw UsageError("bad UI scale '" + s + "' (0.5 to 4)");
            o.uiScale = *scale;
            o.uiScaleGiven = true;
        } else {
            throw UsageError("unknown option '" + a + "'");
        }
    }
    return o;
}

void followSystemLanguage(const std::vector<std::string>& wanted) {
    for (const std::string& tag : wanted)
        if (setLanguage(languageOfLocale(tag), LanguageSource::system)) return;
}

bool openFirstScreen(Engine& engine, const Options& options) {
    if (!options.language.empty()) setLanguage(options.language, LanguageSource::commandLine);
    if (!engine.open(options.screen)) return false;
    if (!options.open.empty()) {
        engine.openFile({std::filesystem::path(options.open).filename().string(), options.open, {}});
        engine.settle();
    }
    return true;
}

}  // namespace atomscope

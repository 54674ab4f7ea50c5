#include "runner/command_line.h"

#include <charconv>

#include "platform/decimal.h"

namespace atomscope {

namespace {

int positive(const std::string& text, const std::string& what) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0)
        throw UsageError("bad " + what + " '" + text + "'");
    return value;
}

}  // namespace

const char* usageText() {
    return "usage: atomscope [--headless] [--screen NAME] [--size WxH] [--script FILE]\n"
           "                 [--screenshot FILE] [--frames N] [--android] [--bench] [--ui-scale S]\n"
           "  --headless         run without a window (tests and demos); needs no display\n"
           "  --screen NAME      start at screen NAME (default MainMenu)\n"
           "  --size WxH         screen size in pixels (default 1280x720)\n"
           "  --script FILE      drive the app by a script of user actions\n"
           "  --screenshot FILE  save the window as PNG after --frames N frames, then exit\n"
           "  --frames N         run N frames, then exit\n"
           "  --android          report Android to the app (the Escape key is the back key)\n"
           "  --bench            print frame-time statistics and exit\n"
           "  --ui-scale S       scale the user interface by S (e.g. 1.5 on a high-DPI screen)\n";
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
        else if (a == "--frames") o.frames = positive(value(), "frame count");
        else if (a == "--size") {
            const std::string& s = value();
            const auto x = s.find('x');
            if (x == std::string::npos) throw UsageError("bad size '" + s + "' (expected WxH)");
            o.width = positive(s.substr(0, x), "width");
            o.height = positive(s.substr(x + 1), "height");
        } else if (a == "--ui-scale") {
            const std::string& s = value();
            float scale = 0;
            const auto [end, error] = parseDecimal(s.data(), s.data() + s.size(), scale);
            if (error != std::errc() || end != s.data() + s.size() || scale < 0.5f || scale > 4.0f)
                throw UsageError("bad UI scale '" + s + "' (0.5 to 4)");
            o.uiScale = scale;
        } else {
            throw UsageError("unknown option '" + a + "'");
        }
    }
    return o;
}

}  // namespace atomscope

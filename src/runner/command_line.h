#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace atomscope {

// atomscope [--headless] [--screen NAME] [--size WxH] [--script FILE]
//           [--screenshot FILE] [--frames N] [--android] [--bench] [--ui-scale S]
//           [--open FILE] [--lang CODE]
struct Options {
    bool headless = false;
    bool bench = false;
    bool android = false;
    bool help = false;
    std::string screen = "MainMenu";
    std::string script;
    std::string screenshot;
    std::string open;      // a molecule file to show at start
    std::string language;  // --lang: the run's language, over the system's and the kept one
    int width = 1280;
    int height = 720;
    std::optional<int> frames;
    float uiScale = 1.0f;
    bool uiScaleGiven = false;  // --ui-scale: otherwise a window suits its display
};

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Options parseCommandLine(const std::vector<std::string>& args);

// The run's language from the system's wishes, most wanted first (the
// desktop's locale, the browser's languages): the first of them the app
// speaks, unless the kept settings or --lang name another.
void followSystemLanguage(const std::vector<std::string>& wanted);

class Engine;
// Opens the options' first screen, then the --open file on top of it (a
// file that cannot be read leaves that screen, saying why); false when no
// screen has the name.
bool openFirstScreen(Engine& engine, const Options& options);
const char* usageText();

}  // namespace atomscope

/*
 * Writes the display settings as key and value lines, reads such lines back, and carries the text
 * between the configuration store and the engine's run-long state. Loading parses the whole text
 * into a fresh value before it touches the engine, so a bad line leaves nothing half applied.
 * Saving writes what the run state holds at that moment, so a change must reach the run state
 * first.
 */
#include "appdata/kept_settings.h"

#include <algorithm>
#include <sstream>

#include "appdata/messages.h"
#include "platform/config_store.h"
#include "platform/engine.h"

namespace atomscope {

namespace {

std::string trimmed(const std::string& s) {
    // A carriage return counts as blank here, so a text with CRLF line ends reads the same as one
    // without.
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::string settingsText(const DisplaySettings& settings) {
    std::ostringstream out;
    out << "# Atomscope settings\n"
        << "colour-blind-safe = " << (settings.colourBlindSafe ? "yes" : "no") << "\n"
        << "text-size = " << settings.textScale << "\n";
    // parseSettings refuses an empty language value, so the system's choice is kept by leaving the
    // line out.
    if (!settings.language.empty()) out << "language = " << settings.language << "\n";
    return out.str();
}

std::optional<DisplaySettings> parseSettings(const std::string& text, std::string& why) {
    DisplaySettings settings;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        line = trimmed(line);
        if (line.empty() || line[0] == '#') continue;
        const auto equals = line.find('=');
        const std::string where = "line " + std::to_string(number) + ": ";
        if (equals == std::string::npos) {
            why = where + "not a setting";
            return std::nullopt;
        }
        const std::string key = trimmed(line.substr(0, equals)), value = trimmed(line.substr(equals + 1));
        if (key == "colour-blind-safe") {
            if (value != "yes" && value != "no") {
                why = where + "colour-blind-safe is yes or no, not \"" + value + "\"";
                return std::nullopt;
            }
            settings.colourBlindSafe = value == "yes";
        } else if (key == "text-size") {
            // Compared as written, not as numbers: 1.0f is written "1", so "1" is found and "1.0"
            // is refused. settingsText uses the same default stream format, so its own output is
            // found here.
            const auto known = std::find_if(kTextScales.begin(), kTextScales.end(), [&](float s) {
                std::ostringstream written;
                written << s;
                return written.str() == value;
            });
            if (known == kTextScales.end()) {
                why = where + "no text size \"" + value + "\"";
                return std::nullopt;
            }
            settings.textScale = *known;
        } else if (key == "language") {
            if (!isLanguage(value)) {
                why = where + "no language \"" + value + "\"";
                return std::nullopt;
            }
            settings.language = value;
        }
        // Other keys are a later version's: passed over.
    }
    return settings;
}

void loadKeptSettings(Engine& engine, std::ostream& messages) {
    const ConfigStore& store = configStore();
    if (!store) return;
    const std::optional<std::string> text = store.load(kSettingsFileName);
    if (!text) return;
    std::string why;
    const std::optional<DisplaySettings> kept = parseSettings(*text, why);
    if (!kept) {
        messages << "atomscope: the kept settings are damaged (" << why << "); starting with the usual settings\n";
        return;
    }
    DisplaySettings& settings = engine.runState<DisplaySettings>();
    engine.setTextScale(kept->textScale);
    // The kept language goes into the settings even when setLanguage below refuses it because the
    // command line gave one, so a later keepSettings does not lose it.
    settings = *kept;
    if (!kept->language.empty()) setLanguage(kept->language, LanguageSource::kept);
}

void keepSettings(Engine& engine) {
    const ConfigStore& store = configStore();
    if (store) store.save(kSettingsFileName, settingsText(engine.runState<DisplaySettings>()));
}

}  // namespace atomscope

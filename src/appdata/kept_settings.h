#pragma once
// The student's display settings kept between runs, as a short text in the
// app's configuration store (platform/config_store.h):
//
//   # Atomscope settings
//   colour-blind-safe = yes
//   text-size = 1.25
//   language = de
//
// A damaged text (a line that is no setting, a value out of its choices) is
// ignored as a whole, with a message: the app starts in the usual settings.
#include <optional>
#include <ostream>
#include <string>

#include "appdata/display_settings.h"

namespace atomscope {

class Engine;

inline constexpr const char* kSettingsFileName = "settings";

std::string settingsText(const DisplaySettings& settings);
// The settings a text holds; none, with the reason in `why`, when it is damaged.
std::optional<DisplaySettings> parseSettings(const std::string& text, std::string& why);

// At the start of a run: the kept settings into the engine's run-long
// DisplaySettings, the text size on the engine's dp. Nothing kept, or no
// store, leaves them as they are; a damaged text says so on `messages`. A kept
// language becomes the run's, unless the command line gave one.
void loadKeptSettings(Engine& engine, std::ostream& messages);
// After the student changed a setting.
void keepSettings(Engine& engine);

}  // namespace atomscope

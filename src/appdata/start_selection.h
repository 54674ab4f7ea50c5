#pragma once
// What a screen shows first when another screen opens it for a reason (the
// molecule builder opening a catalogue on the molecule just built): widget
// values the named screen takes as it starts, as if the user had set them,
// so its viewer and its widgets agree. Kept in the engine's run-long store
// (Engine::runState<StartSelection>()) between the two screens.
#include <string>
#include <vector>

namespace atomscope {

class Engine;
class Screen;

struct StartSelection {
    struct Setting {
        std::string widget;  // a slider's or a dropdown's object
        float value;         // the slider's value, or the dropdown's index
    };
    std::string screen;
    std::vector<Setting> settings;
};

// Applies the stored selection when it names `screen`, in order (a setting
// may show the widget of the next), and clears it in any case. Widgets
// that are not there are passed over.
void applyStartSelection(Engine& engine, Screen& screen);

}  // namespace atomscope

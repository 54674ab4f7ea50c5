/*
 * Hands the waiting widget values to the screen they name, setting sliders and dropdowns in turn.
 */
#include "appdata/start_selection.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/widgets.h"

namespace atomscope {

void applyStartSelection(Engine& engine, Screen& screen) {
    StartSelection& wanted = engine.runState<StartSelection>();
    const StartSelection selection = std::move(wanted);
    // A moved-from struct has unspecified contents, so the store is emptied explicitly, and before
    // the early return below.
    wanted = {};
    if (selection.screen != screen.name()) return;
    for (const StartSelection::Setting& s : selection.settings) {
        Object* o = screen.find(s.widget);
        if (!o) continue;
        if (auto* slider = o->find<Slider>()) slider->setValue(s.value);
        else if (auto* dropdown = o->find<Dropdown>()) dropdown->setIndex(static_cast<int>(std::lround(s.value)));
    }
}

}  // namespace atomscope

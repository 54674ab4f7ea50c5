// The student's settings: colours safe for colour-blind eyes and the size of
// the text, kept for the rest of the run in the engine's run-long store.
#include <array>

#include "appdata/kept_settings.h"
#include "navigation/screen_names.h"
#include "screens/all_screens.h"
#include "screens/run_state.h"
#include "screens/viewer_screen.h"
#include "viewing/single_molecule_scenes.h"

namespace atomscope {

namespace {

int textScaleIndex(float scale) {
    for (std::size_t i = 0; i < kTextScales.size(); ++i)
        if (kTextScales[i] == scale) return static_cast<int>(i);
    return 0;
}

}  // namespace

void buildSettings(Screen& screen) {
    Engine& engine = screen.engine();
    const DisplaySettings& now = engine.runState<DisplaySettings>();
    // A molecule of several elements shows what the palette does.
    Object& camera = viewerFrame(screen, "Settings", screens::kMainMenu, true);
    float radius = 1.0f;
    modelViewer<SingleMoleculeScenes>(screen, camera, {{&SingleMoleculeScenes::current, "HNO3", "Nitric acid"}}, radius);

    Object& toggleObject = ui::toggle(screen, "ColourBlindSafe", "Colour-blind-safe colours", {}, now.colourBlindSafe);
    auto& toggle = toggleObject.get<Toggle>();
    toggle.fontSize = ui::kBodyText + 1.0f;
    // Every screen takes the palette as it is built: this one is built anew.
    toggle.onValueChanged = {[&engine, t = Ref<Toggle>(toggle)] {
        engine.runState<DisplaySettings>().colourBlindSafe = t->on();
        keepSettings(engine);
        engine.loadScreen(screens::kSettings);
    }};

    Object& size = ui::dropdown(screen, "TextSize", ui::byLayout,
                                {"Text size: normal", "Text size: large", "Text size: largest"});
    auto& dropdown = size.get<Dropdown>();
    dropdown.setIndex(textScaleIndex(now.textScale));
    // The text size scales the interface's unit, so texts grow with the
    // widgets that hold them and every layout makes room for them.
    dropdown.onValueChanged = {[&engine, d = Ref<Dropdown>(dropdown)] {
        auto& settings = engine.runState<DisplaySettings>();
        const float scale = kTextScales.at(static_cast<std::size_t>(d->index()));
        engine.setTextScale(scale);
        settings.textScale = scale;
        keepSettings(engine);
    }};

    ui::Stack controls;
    controls.row({{&toggleObject}}).row({{&size}});
    viewerLayout(screen, camera, radius, std::move(controls));
}

}  // namespace atomscope

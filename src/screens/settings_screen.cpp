// The student's settings: colours safe for colour-blind eyes and the size of
// the text, kept for the rest of the run in the engine's run-long store and
// applied by every screen as it is built.
#include <array>

#include "navigation/screen_names.h"
#include "screens/all_screens.h"
#include "screens/run_state.h"
#include "screens/viewer_screen.h"
#include "viewing/single_molecule_scenes.h"

namespace atomscope {

namespace {

constexpr std::array<float, 3> kTextScales{1.0f, 1.25f, 1.5f};

int textScaleIndex(float scale) {
    for (std::size_t i = 0; i < kTextScales.size(); ++i)
        if (kTextScales[i] == scale) return static_cast<int>(i);
    return 0;
}

}  // namespace

void buildSettings(Screen& screen) {
    Engine& engine = screen.engine();
    const DisplaySettings& now = engine.runState<DisplaySettings>();
    // A molecule with several elements shows what the palette does.
    Object& camera = viewerFrame(screen, "Settings", screens::kMainMenu, true);
    modelViewer<SingleMoleculeScenes>(screen, camera, {{&SingleMoleculeScenes::current, "HNO3", "Nitric acid"}});

    Object& toggleObject = screen.create("ColourBlindSafe");
    auto& toggle = toggleObject.add<Toggle>("Colour-blind-safe colours", now.colourBlindSafe);
    ui::Place place = ui::bottomCenter({0, 120}, {460, 52});
    toggle.size = place.size;
    toggle.pivot = toggle.anchor = place.anchor;
    toggle.textColor = ui::kAccentText;
    toggleObject.setPosition(Vec3(place.anchor * screen.size() + place.offset, 0));
    // A change is kept, then the screen is built anew to show it.
    toggle.onValueChanged = {[&engine, t = Ref<Toggle>(toggle)] {
        engine.runState<DisplaySettings>().colourBlindSafe = t->on();
        engine.loadScreen(screens::kSettings);
    }};

    Object& size = ui::dropdown(screen, "TextSize", ui::bottomCenter({0, 40}, {460, 52}),
                                {"Text size: normal", "Text size: large", "Text size: largest"});
    auto& dropdown = size.get<Dropdown>();
    dropdown.setIndex(textScaleIndex(now.textScale));
    dropdown.onValueChanged = {[&engine, d = Ref<Dropdown>(dropdown)] {
        engine.runState<DisplaySettings>().textScale = kTextScales.at(static_cast<std::size_t>(d->index()));
        engine.loadScreen(screens::kSettings);
    }};
}

}  // namespace atomscope

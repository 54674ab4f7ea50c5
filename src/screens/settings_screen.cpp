// The student's settings: colours safe for colour-blind eyes, the size of
// the text and the language, kept for the rest of the run in the engine's
// run-long store and between runs.
#include <array>

#include "appdata/kept_settings.h"
#include "appdata/messages.h"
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

int languageIndex(const std::string& code) {
    for (std::size_t i = 0; i < kLanguages.size(); ++i)
        if (code == kLanguages[i].code) return static_cast<int>(i);
    return 0;
}

}  // namespace

void buildSettings(Screen& screen) {
    Engine& engine = screen.engine();
    const DisplaySettings& now = engine.runState<DisplaySettings>();
    // A molecule of several elements shows what the palette does.
    Object& camera = viewerFrame(screen, tr("ui.settings.heading"), screens::kMainMenu, true);
    float radius = 1.0f;
    modelViewer<SingleMoleculeScenes>(screen, camera, {{&SingleMoleculeScenes::current, "HNO3", "Nitric acid"}}, radius);

    Object& toggleObject = ui::toggle(screen, "ColourBlindSafe", tr("ui.settings.colour_blind_safe"), {}, now.colourBlindSafe);
    auto& toggle = toggleObject.get<Toggle>();
    toggle.fontSize = ui::kBodyText + 1.0f;
    // Every screen takes the palette as it is built: this one is built anew.
    toggle.onValueChanged = {[&engine, t = Ref<Toggle>(toggle)] {
        engine.runState<DisplaySettings>().colourBlindSafe = t->on();
        keepSettings(engine);
        engine.loadScreen(screens::kSettings);
    }};

    Object& size = ui::dropdown(screen, "TextSize", ui::byLayout,
                                {tr("ui.settings.text_size.normal"), tr("ui.settings.text_size.large"),
                                 tr("ui.settings.text_size.largest")});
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

    // Each language by its own name, so that a student finds theirs in any.
    std::vector<std::string> names;
    for (const LanguageInfo& l : kLanguages) names.emplace_back(l.name);
    Object& languageLabel = ui::label(screen, "LanguageLabel", tr("ui.settings.language"), ui::byLayout);
    Object& language = ui::dropdown(screen, "Language", ui::byLayout, std::move(names));
    auto& languages = language.get<Dropdown>();
    languages.setIndex(languageIndex(currentLanguage()));
    // Every text changes at once: the screen is built anew in the language,
    // and every screen after it is built in it too.
    languages.onValueChanged = {[&engine, d = Ref<Dropdown>(languages)] {
        const char* code = kLanguages.at(static_cast<std::size_t>(d->index())).code;
        setLanguage(code, LanguageSource::chosen);
        engine.runState<DisplaySettings>().language = code;
        keepSettings(engine);
        engine.loadScreen(screens::kSettings);
    }};

    ui::Stack controls;
    controls.row({{&toggleObject}}).row({{&size}}).row({{&languageLabel}, {&language}});
    viewerLayout(screen, camera, radius, std::move(controls));
}

}  // namespace atomscope

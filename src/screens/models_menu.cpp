#include "appdata/messages.h"
#include "navigation/menu_selectors.h"
#include "navigation/navigators.h"
#include "navigation/screen_names.h"
#include "screens/all_screens.h"
#include "screens/ui.h"

namespace atomscope {

// The 3D models menu: two dropdowns open the hydrocarbon and inorganic
// catalogues; buttons lead to the other model screens.
void buildModelsMenu(Screen& screen) {
    ui::camera(screen, {0, 0, -10}, 60, {0.09f, 0.13f, 0.21f, 1});
    Ref<ManuNavigator> navigator = ui::backButton(screen, screens::kMainMenu);
    ui::heading(screen, tr("ui.menu.models"));

    Ref<ModelsMenuScript> menu = screen.create("Menu").add<ModelsMenuScript>();
    // Entry order is the menu's index table.
    const struct {
        const char* name;
        const char* caption;  // message ids, the options' too
        const char* placeholder;
        std::vector<std::string> options;
        void (ModelsMenuScript::*operation)();
    } dropdowns[] = {
        {"HydrocarbonDropdown", "ui.models.hydrocarbons", "ui.models.choose_hydrocarbon",
         {"ui.models.alkanes", "ui.models.alkenes", "ui.models.alkynes", "ui.models.aromatics", "ui.models.cyclohexane"},
         &ModelsMenuScript::onHydrocarbonDropChange},
        {"InorganicDropdown", "ui.models.inorganic", "ui.models.choose_inorganic",
         {"ui.models.nitrogen_oxyacids", "ui.models.phosphorus_oxyacids", "ui.models.nitrogen_oxides", "ui.models.sulphur",
          "ui.models.xenon"},
         &ModelsMenuScript::onInorganicDropChange},
    };
    std::vector<Object*> families;  // caption, dropdown, caption, dropdown
    for (const auto& d : dropdowns) {
        Object& caption = ui::label(screen, std::string(d.name) + " caption", tr(d.caption), ui::byLayout);
        caption.get<Label>().align = Align::Center;
        std::vector<std::string> options;
        for (const std::string& id : d.options) options.push_back(tr(id));
        Object& o = ui::dropdown(screen, d.name, ui::byLayout, std::move(options));
        families.insert(families.end(), {&caption, &o});
        auto& widget = o.get<Dropdown>();
        widget.setIndex(-1);  // nothing chosen yet, so every entry is a change
        widget.placeholder = tr(d.placeholder);
        widget.onValueChanged.push_back(bind(menu, d.operation));
    }

    const struct {
        const char* name;
        const char* text;  // its message id
        const char* target;
    } buttons[] = {
        {"VseprButton", "ui.models.vsepr", screens::kVseprShapes},
        {"AlcoholsButton", "ui.models.alcohols", screens::kAlcohols},
        {"MoleculeCubesButton", "ui.menu.molecule_cubes", screens::kMoleculeCubes},
        {"OrbitalsButton", "ui.menu.orbitals", screens::kOrbitals},
        {"HcpButton", "ui.models.hcp", screens::kHcpStructure},
        {"CcpButton", "ui.models.ccp", screens::kCcpStructure},
        {"CrystalLatticesButton", "ui.models.lattices", screens::kCrystalLattices},
    };
    std::vector<Object*> entries;
    for (const auto& b : buttons)
        entries.push_back(&ui::button(screen, b.name, tr(b.text), ui::byLayout,
                                      {bind(navigator, &ManuNavigator::MENU_ACTION_GotoPage, std::string(b.target))}));

    // The two families side by side where they fit, one above the other
    // otherwise; the other entries in as many columns as fit below them.
    ui::layout(screen, [families, entries](ui::Frame& f) {
        ui::header(f);
        const bool sideBySide = f.free.width() >= f.px(2 * 300.0f + ui::kGap);
        const float maxWidth = sideBySide ? 880.0f : 420.0f;
        const float width = std::min(f.free.width(), f.px(maxWidth));
        // Spaced out where the screen is high enough (a longer heading or a
        // larger text may leave less), close together otherwise.
        const auto menu = [&](bool spaced) {
            ui::Stack stack;
            if (sideBySide) {
                stack.row({{families[0]}, {families[2]}}, 24).row({{families[1]}, {families[3]}});
            } else {
                stack.row({{families[0]}}, 24).row({{families[1]}}).row({{nullptr}}, 4).row({{families[2]}}, 24).row({{families[3]}});
            }
            // The last entry's text is the longest: a row of its own.
            const float entryHeight = spaced ? 52.0f : ui::kTouch;
            if (spaced) stack.row({{nullptr}}, 24.0f);
            stack.grid(std::vector<Object*>(entries.begin(), entries.end() - 1), 140.0f, entryHeight)
                .row({{entries.back()}}, entryHeight);
            return stack;
        };
        ui::Stack stack = menu(!f.low());
        if (stack.height(f, width) > f.free.height()) stack = menu(false);
        const Rect area = ui::centred(f.free, {width, stack.height(f, width)});
        stack.place(f, area, maxWidth);
    });
}

}  // namespace atomscope

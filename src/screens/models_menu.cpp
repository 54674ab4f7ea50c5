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
    ui::heading(screen, "3D molecule models");

    Ref<ModelsMenuScript> menu = screen.create("Menu").add<ModelsMenuScript>();
    // Entry order is the menu's index table.
    const struct {
        const char* name;
        const char* caption;
        const char* placeholder;
        std::vector<std::string> options;
        void (ModelsMenuScript::*operation)();
    } dropdowns[] = {
        {"HydrocarbonDropdown", "Hydrocarbons", "Choose a hydrocarbon family",
         {"Alkanes", "Alkenes", "Alkynes", "Aromatics (benzene)", "Cyclohexane"},
         &ModelsMenuScript::onHydrocarbonDropChange},
        {"InorganicDropdown", "Inorganic molecules", "Choose an inorganic family",
         {"Nitrogen oxy-acids", "Phosphorus oxy-acids", "Nitrogen oxides", "Sulphur compounds", "Xenon compounds"},
         &ModelsMenuScript::onInorganicDropChange},
    };
    std::vector<Object*> families;  // caption, dropdown, caption, dropdown
    for (const auto& d : dropdowns) {
        Object& caption = ui::label(screen, std::string(d.name) + " caption", d.caption, ui::byLayout);
        caption.get<Label>().align = Align::Center;
        Object& o = ui::dropdown(screen, d.name, ui::byLayout, d.options);
        families.insert(families.end(), {&caption, &o});
        auto& widget = o.get<Dropdown>();
        widget.setIndex(-1);  // nothing chosen yet, so every entry is a change
        widget.placeholder = d.placeholder;
        widget.onValueChanged.push_back(bind(menu, d.operation));
    }

    const struct {
        const char* name;
        const char* text;
        const char* target;
    } buttons[] = {
        {"VseprButton", "VSEPR shapes", screens::kVseprShapes},
        {"AlcoholsButton", "Alcohols", screens::kAlcohols},
        {"MoleculeCubesButton", "Molecule cubes", screens::kMoleculeCubes},
        {"OrbitalsButton", "Atomic orbitals", screens::kOrbitals},
        {"HcpButton", "Crystal: hcp", screens::kHcpStructure},
        {"CcpButton", "Crystal: ccp", screens::kCcpStructure},
        {"CrystalLatticesButton", "Crystals: cubic, salts, carbon", screens::kCrystalLattices},
    };
    std::vector<Object*> entries;
    for (const auto& b : buttons)
        entries.push_back(&ui::button(screen, b.name, b.text, ui::byLayout,
                                      {bind(navigator, &ManuNavigator::MENU_ACTION_GotoPage, std::string(b.target))}));

    // The two families side by side where they fit, one above the other
    // otherwise; the other entries in as many columns as fit below them.
    ui::layout(screen, [families, entries](ui::Frame& f) {
        ui::header(f);
        ui::Stack stack;
        const bool sideBySide = f.free.width() >= f.px(2 * 300.0f + ui::kGap);
        if (sideBySide) {
            stack.row({{families[0]}, {families[2]}}, 24).row({{families[1]}, {families[3]}});
        } else {
            stack.row({{families[0]}}, 24).row({{families[1]}}).row({{nullptr}}, 4).row({{families[2]}}, 24).row({{families[3]}});
        }
        stack.row({{nullptr}}, f.low() ? 4.0f : 24.0f).grid(entries, 160.0f, 52.0f);
        const float maxWidth = sideBySide ? 880.0f : 420.0f;
        const float width = std::min(f.free.width(), f.px(maxWidth));
        const Rect area = ui::centred(f.free, {width, stack.height(f, width)});
        stack.place(f, area, maxWidth);
    });
}

}  // namespace atomscope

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
        float x;
    } dropdowns[] = {
        {"HydrocarbonDropdown", "Hydrocarbons", "Choose a hydrocarbon family",
         {"Alkanes", "Alkenes", "Alkynes", "Aromatics (benzene)", "Cyclohexane"},
         &ModelsMenuScript::onHydrocarbonDropChange, -230},
        {"InorganicDropdown", "Inorganic molecules", "Choose an inorganic family",
         {"Nitrogen oxy-acids", "Phosphorus oxy-acids", "Nitrogen oxides", "Sulphur compounds", "Xenon compounds"},
         &ModelsMenuScript::onInorganicDropChange, 230},
    };
    for (const auto& d : dropdowns) {
        Object& caption = ui::label(screen, std::string(d.name) + " caption", d.caption, ui::center({d.x, 170}, {420, 36}));
        caption.get<Label>().align = Align::Center;
        Object& o = ui::dropdown(screen, d.name, ui::center({d.x, 120}, {420, 56}), d.options);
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
        {"AlcoholsButton", "Alcohols", screens::kAlcohols},
        {"MoleculeCubesButton", "Molecule cubes", screens::kMoleculeCubes},
        {"OrbitalsButton", "Atomic orbitals", screens::kOrbitals},
        {"HcpButton", "Crystal: hcp", screens::kHcpStructure},
        {"CcpButton", "Crystal: ccp", screens::kCcpStructure},
    };
    for (int i = 0; i < 5; ++i) {
        const float x = (static_cast<float>(i % 3) - 1.0f) * 300.0f + (i >= 3 ? 150.0f : 0.0f);
        const float y = i < 3 ? -40.0f : -120.0f;
        ui::button(screen, buttons[i].name, buttons[i].text, ui::center({x, y}, {280, 60}),
                   {bind(navigator, &ManuNavigator::MENU_ACTION_GotoPage, std::string(buttons[i].target))});
    }
}

}  // namespace atomscope

#include "navigation/navigators.h"
#include "navigation/screen_names.h"
#include "screens/all_screens.h"
#include "screens/ui.h"

namespace atomscope {

// The home screen: large entries to every part of the app, the banner strip
// at the bottom.
void buildMainMenu(Screen& screen) {
    ui::camera(screen, {0, 0, -10}, 60, {0.09f, 0.13f, 0.21f, 1});
    Object& nav = screen.create("Navigation");
    Ref<ManuNavigator> navigator = nav.add<ManuNavigator>();
    navigator->BackScene = screens::kMainMenu;

    Object& title = ui::label(screen, "Title", "Atomscope", ui::topCenter({0, -28}, {700, 70}));
    title.get<Label>().fontSize = 54;
    title.get<Label>().align = Align::Center;
    Object& subtitle = ui::label(screen, "Subtitle", "Molecules, orbitals, elements and crystals in 3D",
                                 ui::topCenter({0, -96}, {800, 36}));
    subtitle.get<Label>().align = Align::Center;
    subtitle.get<Label>().textColor = {0.70f, 0.78f, 0.88f, 1};

    struct Entry {
        const char* name;
        const char* text;
        const char* target;
    };
    const Entry entries[] = {
        {"ModelsMenuButton", "3D molecule models", screens::kModelsMenu},
        {"PeriodicTableButton", "Periodic table", screens::kPeriodicTable},
        {"OrbitalsButton", "Atomic orbitals", screens::kOrbitals},
        {"MoleculeCubesButton", "Molecule cubes", screens::kMoleculeCubes},
        {"ReactionCubesButton", "Reactions", screens::kReactionCubes},
        {"HcpButton", "Crystal: hexagonal close packing", screens::kHcpStructure},
        {"CcpButton", "Crystal: cubic close packing", screens::kCcpStructure},
        {"CreatorButton", "Molecule creator", screens::kCreatorStudio},
    };
    // Two columns of four, centred a little above the middle.
    const Vec2 size{400, 64};
    for (int i = 0; i < 8; ++i) {
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (size.x / 2 + 12);
        const float y = 150.0f - static_cast<float>(i / 2) * (size.y + 16);
        ui::button(screen, entries[i].name, entries[i].text, ui::center({x, y - 40}, size),
                   {bind(navigator, &ManuNavigator::MENU_ACTION_GotoPage, std::string(entries[i].target))});
    }
}

}  // namespace atomscope

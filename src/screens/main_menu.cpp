#include "navigation/navigators.h"
#include "navigation/screen_names.h"
#include "screens/all_screens.h"
#include "screens/ui.h"

namespace atomscope {

// The home screen: large entries to every part of the app.
void buildMainMenu(Screen& screen) {
    ui::camera(screen, {0, 0, -10}, 60, {0.10f, 0.14f, 0.22f, 1});
    Object& nav = screen.create("Navigation");
    Ref<ManuNavigator> navigator = nav.add<ManuNavigator>();
    navigator->BackScene = screens::kMainMenu;

    Object& title = ui::label(screen, "Title", "Atomscope", ui::topCenter({0, -40}, {700, 70}));
    title.get<Label>().fontSize = 54;
    title.get<Label>().align = Align::Center;
    Object& subtitle = ui::label(screen, "Subtitle", "Molecules, orbitals, elements and crystals in 3D",
                                 ui::topCenter({0, -110}, {800, 40}));
    subtitle.get<Label>().align = Align::Center;

    struct Entry {
        const char* name;
        const char* text;
        const char* target;
    };
    const Entry entries[] = {
        {"AromaticsButton", "Benzene", screens::kAromatics},
    };
    float y = 60;
    for (const Entry& e : entries) {
        ui::button(screen, e.name, e.text, ui::center({0, y}, {360, 64}),
                   {bind(navigator, &ManuNavigator::MENU_ACTION_GotoPage, std::string(e.target))});
        y -= 80;
    }
}

}  // namespace atomscope

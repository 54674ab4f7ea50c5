#include <algorithm>

#include "navigation/navigators.h"
#include "platform/animation.h"
#include "promo/pro_ads.h"
#include "navigation/screen_names.h"
#include "screens/all_screens.h"
#include "screens/ui.h"

namespace atomscope {

namespace {

// The promotion banner along the bottom: the downloaded picture, a link and a
// close button that slides the banner away.
void banner(Screen& screen, float k) {
    const Vec2 size{728, 110 * k};
    Object& strip = ui::panel(screen, "Banner", {{0.5f, 0}, {0, 12}, size, Vec2(0.5f, 0)});
    strip.get<Panel>().background = {0.16f, 0.20f, 0.28f, 0.95f};
    Object& fallback = ui::label(screen, "BannerText", "Chemistry you can turn in your hands",
                                 {{0.5f, 0}, {-size.x / 2 + 24, size.y / 2}, {460, 40}, Vec2(0, 0.5f)}, &strip);
    fallback.get<Label>().fontSize = 20;
    Object& picture = ui::image(screen, "BannerImage", {{0.5f, 0}, {-size.x / 2 + 8, 8}, {size.x - 16, size.y - 16}, Vec2(0, 0)},
                                &strip);
    picture.get<RawImage>().blocksPointer = false;
    picture.get<RawImage>().background.a = 0.0f;  // until the picture arrives, the text shows
    auto& player = strip.add<AnimationPlayer>();
    player.states["AdAnimation(end)"] = {{0, -size.y - 40, 0}, 0.4f};
    Ref<ProAds> ads = screen.create("Promotion").add<ProAds>();
    ads->rawImage = picture;
    ads->anim = player;
    ui::button(screen, "BannerLink", "Learn more", {{0.5f, 0}, {size.x / 2 - 150, size.y / 2}, {150, 48}, Vec2(0.5f)},
               {bind(ads, &ProAds::GoToLink, std::string(kProjectPage))}, &strip);
    Object& close = ui::button(screen, "BannerClose", "\xC3\x97", {{0.5f, 0}, {size.x / 2 - 36, size.y / 2}, {48, 48}, Vec2(0.5f)},
                               {bind(ads, &ProAds::endAd)}, &strip);
    close.get<Button>().background = {0.35f, 0.38f, 0.45f, 1};
    close.get<Button>().fontSize = 28;
}

}  // namespace

// The home screen: large entries to every part of the app, the banner strip
// at the bottom.
void buildMainMenu(Screen& screen) {
    ui::camera(screen, {0, 0, -10}, 60, {0.09f, 0.13f, 0.21f, 1});
    Object& nav = screen.create("Navigation");
    Ref<ManuNavigator> navigator = nav.add<ManuNavigator>();
    navigator->BackScene = screens::kMainMenu;

    // Laid out for 720 pixels of height and pressed together on lower screens
    // (a phone in landscape).
    const float k = std::clamp(screen.size().y / 720.0f, 0.6f, 1.0f);
    Object& title = ui::label(screen, "Title", "Atomscope", ui::topCenter({0, -28 * k}, {700, 70 * k}));
    title.get<Label>().fontSize = k < 1 ? 40 : 54;
    title.get<Label>().align = Align::Center;
    Object& subtitle = ui::label(screen, "Subtitle", "Molecules, orbitals, elements and crystals in 3D",
                                 ui::topCenter({0, -96 * k}, {800, 36}));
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
        {"MyMoleculeButton", "Open a molecule file", screens::kMyMolecule},
        {"SettingsButton", "Settings: colours, text size", screens::kSettings},
    };
    // Two columns, centred a little above the middle.
    const int count = static_cast<int>(std::size(entries));
    const float top = 130.0f;
    const Vec2 size{400, 58 * k};
    for (int i = 0; i < count; ++i) {
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (size.x / 2 + 12);
        const float y = (top - 70.0f * static_cast<float>(i / 2)) * k;
        ui::button(screen, entries[i].name, entries[i].text, ui::center({x, y}, size),
                   {bind(navigator, &ManuNavigator::MENU_ACTION_GotoPage, std::string(entries[i].target))});
    }
    banner(screen, k);
}

}  // namespace atomscope

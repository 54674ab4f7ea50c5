#include "appdata/messages.h"
#include "navigation/navigators.h"
#include "platform/animation.h"
#include "promo/pro_ads.h"
#include "navigation/screen_names.h"
#include "screens/all_screens.h"
#include "screens/ui.h"

namespace atomscope {

namespace {

// The promotion banner along the bottom: the downloaded picture, a link and a
// close button that slides the banner away. Returns the strip.
Object& banner(Screen& screen) {
    Object& strip = ui::panel(screen, "Banner", ui::byLayout);
    auto& panel = strip.get<Panel>();
    panel.background = {0.16f, 0.20f, 0.28f, 0.95f};
    panel.pivot = panel.anchor = {0.5f, 0.0f};  // the closing animation slides it from the bottom middle
    Object& fallback = ui::label(screen, "BannerText", tr("ui.banner.text"), ui::byLayout, &strip);
    fallback.get<Label>().wrap = true;
    Object& picture = ui::image(screen, "BannerImage", ui::byLayout, &strip);
    picture.get<RawImage>().blocksPointer = false;
    picture.get<RawImage>().background.a = 0.0f;  // until the picture arrives, the text shows
    strip.add<AnimationPlayer>();
    Ref<ProAds> ads = screen.create("Promotion").add<ProAds>();
    ads->rawImage = picture;
    ads->anim = strip.get<AnimationPlayer>();
    ui::button(screen, "BannerLink", tr("ui.banner.learn_more"), ui::byLayout, {bind(ads, &ProAds::GoToLink, std::string(kProjectPage))},
               &strip);
    Object& close = ui::button(screen, "BannerClose", "\xC3\x97", ui::byLayout, {bind(ads, &ProAds::endAd)}, &strip);
    close.get<Button>().background = {0.35f, 0.38f, 0.45f, 1};
    close.get<Button>().fontSize = 26;
    return strip;
}

// The strip across the bottom of the free area, its text (or picture) left of
// its two buttons; a closed banner stays below the screen.
void placeBanner(ui::Frame& f, Object& strip) {
    const Screen& s = f.screen;
    const float height = f.px(f.narrow() || f.low() ? 56.0f : 96.0f);
    const Rect band = f.bottom(height);
    const Rect r = ui::centred(band, {f.px(728.0f), height});
    const Vec3 now = strip.position();
    ui::place(strip, r);  // its parts are placed on the strip in view, then all go where the strip is
    Rect inner = ui::inset(r, f.px(6.0f));
    ui::place(*s.findAny("BannerClose"), ui::centred(ui::cutRight(inner, f.px(ui::kTouch), f.gap), Vec2(f.px(ui::kTouch))));
    Object& link = *s.findAny("BannerLink");
    const float linkWidth = f.textWidth(link.get<Button>().text, link.get<Button>().fontSize) + f.px(28.0f);
    ui::place(link, ui::centred(ui::cutRight(inner, linkWidth, f.gap), {linkWidth, f.px(ui::kTouch)}));
    ui::place(*s.findAny("BannerText"), inner);
    ui::place(*s.findAny("BannerImage"), inner);
    auto& player = strip.get<AnimationPlayer>();
    const AnimationState closed{{0, -height - f.px(40.0f), 0}, 0.4f};
    player.states["AdAnimation(end)"] = closed;
    if (player.running()) strip.setPosition(now);
    else if (player.lastPlayed() == "AdAnimation(end)") strip.setPosition(Vec3(0.5f * f.size.x, 0.0f, 0.0f) + closed.to);
}

}  // namespace

// The home screen: large entries to every part of the app, the banner strip
// at the bottom.
void buildMainMenu(Screen& screen) {
    ui::camera(screen, {0, 0, -10}, 60, {0.09f, 0.13f, 0.21f, 1});
    Object& nav = screen.create("Navigation");
    Ref<ManuNavigator> navigator = nav.add<ManuNavigator>();
    navigator->BackScene = screens::kMainMenu;

    Object& title = ui::label(screen, "Title", "Atomscope", ui::byLayout);
    title.get<Label>().align = Align::Center;
    Object& subtitle = ui::label(screen, "Subtitle", tr("ui.menu.subtitle"), ui::byLayout);
    subtitle.get<Label>().align = Align::Center;
    subtitle.get<Label>().wrap = true;
    subtitle.get<Label>().textColor = ui::kMutedInk;

    struct Entry {
        const char* name;
        const char* text;  // its message id
        const char* target;
        bool corner = false;  // beside the title, by the help, rather than among the entries
    };
    const Entry entries[] = {
        {"ModelsMenuButton", "ui.menu.models", screens::kModelsMenu},
        {"PeriodicTableButton", "ui.menu.periodic_table", screens::kPeriodicTable},
        {"OrbitalsButton", "ui.menu.orbitals", screens::kOrbitals},
        {"MoleculeCubesButton", "ui.menu.molecule_cubes", screens::kMoleculeCubes},
        {"ReactionCubesButton", "ui.menu.reactions", screens::kReactionCubes},
        {"HcpButton", "ui.menu.hcp", screens::kHcpStructure},
        {"CcpButton", "ui.menu.ccp", screens::kCcpStructure},
        {"CreatorButton", "ui.menu.creator", screens::kCreatorStudio},
        {"MyMoleculeButton", "ui.menu.open_file", screens::kMyMolecule},
        {"BuilderButton", "ui.menu.builder", screens::kMoleculeBuilder},
        {"SettingsButton", "ui.menu.settings", screens::kSettings, true},
    };
    std::vector<Object*> buttons, corner;
    for (const Entry& e : entries)
        (e.corner ? corner : buttons)
            .push_back(&ui::button(screen, e.name, tr(e.text), ui::byLayout,
                                   {bind(navigator, &ManuNavigator::MENU_ACTION_GotoPage, std::string(e.target))}));
    Object& strip = banner(screen);

    // The title on top, the banner at the bottom, and between them the
    // entries: two columns where they fit side by side, else one.
    ui::layout(screen, [&title, &subtitle, buttons, corner, &strip](ui::Frame& f) {
        const bool compact = f.narrow() || f.low();
        title.get<Label>().fontSize = compact ? 30.0f : 48.0f;
        subtitle.get<Label>().fontSize = compact ? 14.0f : 18.0f;
        // The help button and the corner entries at the right end of the
        // title's band; on a large screen the title keeps to the middle.
        Rect titleBand = f.top(f.px(compact ? 44.0f : 64.0f));  // 44: the least a finger hits
        std::vector<Object*> atRight = corner;
        if (Object* help = f.screen.findAny("Help")) atRight.push_back(help);
        const float side = titleBand.width();
        for (auto it = atRight.rbegin(); it != atRight.rend(); ++it) {
            Button& b = (*it)->get<Button>();
            b.fontSize = ui::kBodyText;
            const float width = f.textWidth(b.text, b.fontSize) + f.px(28.0f);
            ui::place(**it, ui::centred(ui::cutRight(titleBand, width, f.gap), {width, std::min(titleBand.height(), f.px(ui::kTouch))}));
        }
        if (!compact) titleBand.min.x += side - titleBand.width();
        ui::place(title, titleBand);
        const auto& sub = subtitle.get<Label>();
        ui::place(subtitle, f.top(std::min(f.textHeight(sub.text(), sub.fontSize, f.free.width()), f.px(2.0f * sub.fontSize))));
        placeBanner(f, strip);
        const int columns = f.free.width() >= f.px(560.0f) ? 2 : 1;
        const int rows = (static_cast<int>(buttons.size()) + columns - 1) / columns;
        const float gap = f.px(compact ? 4.0f : ui::kGap);
        const float height = std::clamp((f.free.height() - gap * static_cast<float>(rows - 1)) / static_cast<float>(rows),
                                        f.px(ui::kTouch), f.px(60.0f));
        const Vec2 size{std::min(f.free.width(), f.px(columns == 2 ? 824.0f : 420.0f)),
                        height * static_cast<float>(rows) + gap * static_cast<float>(rows - 1)};
        const auto cells = ui::grid(ui::centred(f.free, size), static_cast<int>(buttons.size()), columns, gap);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            buttons[i]->get<Button>().fontSize = compact ? 17.0f : 20.0f;
            ui::place(*buttons[i], cells[i]);
        }
    });
}

}  // namespace atomscope

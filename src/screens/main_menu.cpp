#include "appdata/messages.h"
#include "navigation/navigators.h"
#include "platform/animation.h"
#include "promo/pro_ads.h"
#include "navigation/screen_names.h"
#include "screens/all_screens.h"
#include "screens/card_pictures.h"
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

// A card of the menu: the whole card is the button (under the entry's
// name); its picture, title and line lie on it and let taps through.
struct Card {
    Object *button, *picture, *title, *line;
    ui::CardPicture kind;
};

constexpr Color kCard{0.15f, 0.20f, 0.29f, 1.0f};

Card card(Screen& screen, const std::string& name, std::string title, std::string line, ui::CardPicture picture,
          std::vector<Action> open) {
    Object& button = ui::button(screen, name, "", ui::byLayout, std::move(open));
    button.get<Button>().background = kCard;
    Object& image = ui::image(screen, name + " picture", ui::byLayout, &button);
    auto& raw = image.get<RawImage>();
    raw.blocksPointer = false;
    raw.background.a = 0.0f;  // the picture comes with the layout, at the size shown
    Object& heading = ui::label(screen, name + " title", std::move(title), ui::byLayout, &button);
    Object& text = ui::label(screen, name + " line", std::move(line), ui::byLayout, &button);
    for (Object* o : {&heading, &text}) {
        auto& l = o->get<Label>();
        l.wrap = true;
        l.minFontSize = text::kMinSizeDp;
    }
    heading.get<Label>().textColor = ui::kLightInk;
    text.get<Label>().textColor = ui::kMutedInk;
    return {&button, &image, &heading, &text, picture};
}

// The card's picture in `r`, painted for the size it is shown at.
void placePicture(const Card& c, Rect r) {
    ui::place(*c.picture, r);
    c.picture->get<RawImage>().setPicture(ui::cardPicture(c.kind, r.width()));
}

// The title and the line stacked in `r`, the block centred in it (or from
// its top); the line left out where both do not fit.
void placeTexts(const ui::Frame& f, const Card& c, Rect r, Align align, bool middle, bool withLine) {
    auto& title = c.title->get<Label>();
    auto& line = c.line->get<Label>();
    title.align = line.align = align;
    float titleHeight = std::min(f.textHeight(title.text(), title.fontSize, r.width()), r.height());
    const float lineHeight = f.textHeight(line.text(), line.fontSize, r.width());
    const float between = f.px(2.0f);
    // A long title (as some languages write it) keeps to one line, a little
    // smaller, where that leaves room for the line and still reads.
    title.wrap = !(withLine && titleHeight + between + lineHeight > r.height() &&
                   f.textWidth(title.text(), text::kMinSizeDp + 1.0f) <= r.width());
    if (!title.wrap) titleHeight = f.px(title.fontSize);
    const bool both = withLine && titleHeight + between + lineHeight <= r.height();
    c.line->setShown(both);
    const float block = std::min(r.height(), both ? titleHeight + between + lineHeight : titleHeight);
    Rect rest = middle ? ui::centred(r, {r.width(), block}) : r;
    ui::place(*c.title, ui::cutTop(rest, std::min(titleHeight, block), between));
    if (both) ui::place(*c.line, ui::cutTop(rest, lineHeight));
}

// A card in a row: its picture at the left, the texts beside it.
void placeRow(const ui::Frame& f, const Card& c, Rect r, bool withLine) {
    ui::place(*c.button, r);
    Rect inner = ui::inset(r, f.px(r.height() < f.px(60.0f) ? 3.0f : 8.0f));
    const float side = std::min({inner.height(), f.px(128.0f), inner.width() - f.px(120.0f)});
    // Too little room for a picture that reads: the texts take the card.
    c.picture->setShown(side >= f.px(28.0f));
    if (c.picture->shownSelf()) placePicture(c, ui::centred(ui::cutLeft(inner, side, f.px(12.0f)), Vec2(side)));
    inner.max.x -= f.px(4.0f);
    placeTexts(f, c, inner, Align::Left, true, withLine);
}

// A tile: its picture on top, the texts centred under it.
void placeTile(const ui::Frame& f, const Card& c, Rect r, float textBlock, bool withLine) {
    ui::place(*c.button, r);
    Rect inner = ui::inset(r, f.px(withLine ? 12.0f : 6.0f));
    const Rect texts = ui::cutBottom(inner, textBlock, f.px(4.0f));
    const float side = std::min(inner.width(), inner.height());
    c.picture->setShown(side >= f.px(24.0f));
    if (c.picture->shownSelf()) placePicture(c, ui::centred(inner, Vec2(side)));
    placeTexts(f, c, texts, Align::Center, !withLine, withLine);
}

// The cards over the free area: on phones a list of rows, elsewhere the
// grid (rows or tiles, in as many columns) that gives the pictures most room.
void placeCards(ui::Frame& f, const std::vector<Card>& cards, bool list, float gap) {
    const int n = static_cast<int>(cards.size());
    // A list too long for the phone's height takes two columns.
    const bool crowded = list && f.free.height() < (f.px(44.0f) + gap) * static_cast<float>(n);
    for (const Card& c : cards) {
        c.title->get<Label>().fontSize = crowded ? 14.0f : f.narrow() || f.low() ? 16.0f : 18.0f;
        c.line->get<Label>().fontSize = f.narrow() || f.low() ? 13.0f : 14.0f;
    }
    const auto& title = cards.front().title->get<Label>();
    const auto& line = cards.front().line->get<Label>();
    // A tile's texts: the title on one line or two, the line on two (none when crowded).
    const float tileText = f.px(2.0f * title.fontSize + (crowded ? 0.0f : 2.0f * line.fontSize) + 4.0f);
    struct Choice {
        int columns = 1;
        bool tiles = false;
        float picture = -1e9f;
    } best;
    // A cell's size for a count of columns: what the free area gives, up to
    // what a card's contents need (a tile a little higher than wide).
    const auto cellFor = [&](int columns, bool tiles) {
        const int rows = (n + columns - 1) / columns;
        const float width = (f.free.width() - gap * static_cast<float>(columns - 1)) / static_cast<float>(columns);
        const float height = (f.free.height() - gap * static_cast<float>(rows - 1)) / static_cast<float>(rows);
        if (tiles) {
            const float w = std::min(width, f.px(320.0f));
            return Vec2(w, std::min(height, w + tileText));
        }
        return Vec2(std::min(width, f.px(list ? 560.0f : 520.0f)), std::min(height, f.px(144.0f)));
    };
    for (int columns = 1; columns <= (list ? (crowded ? 2 : 1) : 5); ++columns) {
        // A last row left half empty looks unfinished: such a grid must do better.
        const float orphans = n % columns == 0 ? 1.0f : 0.85f;
        const Vec2 row = cellFor(columns, false), tile = cellFor(columns, true);
        // A row holds its picture beside at least 200 dp of text.
        const float rowPicture = (std::min(row.y, row.x - f.px(200.0f)) - f.px(16.0f)) * orphans;
        const float tilePicture = (std::min(tile.x, tile.y - tileText - f.px(8.0f)) - f.px(24.0f)) * orphans;
        // Cards lower than a finger's touch come last, whatever their pictures.
        const float touchable = row.y >= f.px(44.0f) ? 0.0f : -1e6f;
        if (rowPicture + touchable > best.picture) best = {columns, false, rowPicture + touchable};
        if ((!list || crowded) && tile.x >= f.px(crowded ? 120.0f : 150.0f) && tile.y >= f.px(44.0f) && tilePicture > best.picture)
            best = {columns, true, tilePicture};
    }
    const int rows = (n + best.columns - 1) / best.columns;
    const Vec2 cell = cellFor(best.columns, best.tiles);
    const Vec2 size{cell.x * static_cast<float>(best.columns) + gap * static_cast<float>(best.columns - 1),
                    cell.y * static_cast<float>(rows) + gap * static_cast<float>(rows - 1)};
    const auto cells = ui::grid(ui::centred(f.free, size), n, best.columns, gap);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (best.tiles) placeTile(f, cards[i], cells[i], tileText, !crowded);
        else placeRow(f, cards[i], cells[i], !crowded);  // crowded: the names alone, all alike
    }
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
        const char* line = nullptr;  // the message id of the card's line of what it is for
        ui::CardPicture picture = ui::CardPicture::Molecule;
    };
    using P = ui::CardPicture;
    const Entry entries[] = {
        {"ModelsMenuButton", "ui.menu.models", screens::kModelsMenu, "menu.card.models", P::Molecule},
        {"PeriodicTableButton", "ui.menu.periodic_table", screens::kPeriodicTable, "menu.card.periodic_table", P::PeriodicTable},
        {"OrbitalsButton", "ui.menu.orbitals", screens::kOrbitals, "menu.card.orbitals", P::Orbital},
        {"MoleculeCubesButton", "ui.menu.molecule_cubes", screens::kMoleculeCubes, "menu.card.molecule_cubes", P::MoleculeCube},
        {"ReactionCubesButton", "ui.menu.reactions", screens::kReactionCubes, "menu.card.reactions", P::Reaction},
        {"HcpButton", "ui.menu.hcp", screens::kHcpStructure, "menu.card.hcp", P::Hcp},
        {"CcpButton", "ui.menu.ccp", screens::kCcpStructure, "menu.card.ccp", P::Ccp},
        {"CreatorButton", "ui.menu.creator", screens::kCreatorStudio, "menu.card.creator", P::Creator},
        {"MyMoleculeButton", "ui.menu.open_file", screens::kMyMolecule, "menu.card.open_file", P::MoleculeFile},
        {"BuilderButton", "ui.menu.builder", screens::kMoleculeBuilder, "menu.card.builder", P::Builder},
        {"SettingsButton", "ui.menu.settings", screens::kSettings},  // beside the title, by the help
    };
    std::vector<Card> cards;
    std::vector<Object*> corner;
    for (const Entry& e : entries) {
        const std::vector<Action> open{bind(navigator, &ManuNavigator::MENU_ACTION_GotoPage, std::string(e.target))};
        if (!e.line) {
            corner.push_back(&ui::button(screen, e.name, tr(e.text), ui::byLayout, open));
            continue;
        }
        cards.push_back(card(screen, e.name, tr(e.text), tr(e.line), e.picture, open));
    }
    Object& strip = banner(screen);

    // The title on top, the banner at the bottom, and between them the
    // cards: a list on phones, a grid on tablets and desktops.
    ui::layout(screen, [&title, &subtitle, cards, corner, &strip](ui::Frame& f) {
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
        placeBanner(f, strip);
        // The subtitle only where the cards keep room for their pictures:
        // the cards themselves say what each part is for.
        auto& sub = subtitle.get<Label>();
        const float subHeight = std::min(f.textHeight(sub.text(), sub.fontSize, f.free.width()), f.px(2.0f * sub.fontSize));
        const float gap = f.px(compact ? 6.0f : 12.0f);
        const int n = static_cast<int>(cards.size());
        const bool list = f.narrow();
        const float rowNeed = f.px(56.0f) * static_cast<float>(n) + gap * static_cast<float>(n - 1);
        const bool withSubtitle = !list || f.free.height() - subHeight - f.gap >= rowNeed;
        subtitle.setShown(withSubtitle);
        if (withSubtitle) ui::place(subtitle, f.top(subHeight));
        placeCards(f, cards, list, gap);
    });
}

}  // namespace atomscope

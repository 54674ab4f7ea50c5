#include "screens/furniture.h"

#include <algorithm>

#include "appdata/messages.h"
#include "navigation/help_panel.h"
#include "platform/engine.h"
#include "navigation/navigators.h"
#include "navigation/notice_close.h"
#include "navigation/open_parts.h"
#include "screens/help_texts.h"
#include "viewing/keyboard_view.h"
#include "viewing/view_reset.h"

namespace atomscope::ui {

namespace {

struct HeaderPart : Attachment {
    explicit HeaderPart(HeaderRole r) : role(r) {}
    HeaderRole role;
};

}  // namespace

void addToHeader(Object& object, HeaderRole role) {
    if (HeaderPart* part = object.find<HeaderPart>())
        part->role = role;
    else
        object.add<HeaderPart>(role);
}

HeaderParts headerParts(const Screen& screen) {
    HeaderParts parts;
    screen.forEachObject([&](Object& o) {
        const HeaderPart* part = o.find<HeaderPart>();
        if (!part) return;
        auto first = [&](Object*& slot) {
            if (!slot) slot = &o;
        };
        switch (part->role) {
            case HeaderRole::Back: first(parts.back); break;
            case HeaderRole::Heading: first(parts.heading); break;
            case HeaderRole::Hint: first(parts.hint); break;
            case HeaderRole::Toolbar: first(parts.toolbar); break;
            case HeaderRole::Line: parts.lines.push_back(&o); break;
        }
    });
    return parts;
}

Object& heading(Screen& screen, std::string text, Object* parent) {
    Object& o = label(screen, "Heading", std::move(text), byLayout, parent);
    auto& l = o.get<Label>();
    l.fontSize = 28.0f;
    l.align = Align::Center;
    l.wrap = true;
    addToHeader(o, HeaderRole::Heading);
    return o;
}

Object& hint(Screen& screen, std::string text) {
    Object& o = label(screen, "Hint", std::move(text), byLayout);
    addToHeader(o, HeaderRole::Hint);
    return o;
}

Object& toolbar(Screen& screen) {
    if (Object* bar = headerParts(screen).toolbar) return *bar;
    Object& bar = group(screen, "Toolbar");
    addToHeader(bar, HeaderRole::Toolbar);
    return bar;
}

Object& toolbarButton(Screen& screen, std::string name, std::string text, std::vector<Action> onClick) {
    return button(screen, std::move(name), std::move(text), byLayout, std::move(onClick), &toolbar(screen));
}

ManuNavigator& backButton(Screen& screen, const std::string& target) {
    Object& nav = screen.create("Navigation");
    auto& navigator = nav.add<ManuNavigator>();
    navigator.BackScene = target;
    Object& back = button(screen, "BackButton", tr("ui.nav.back"), byLayout,
                          {bind(Ref<ManuNavigator>(navigator), &ManuNavigator::goBack, target)});
    addToHeader(back, HeaderRole::Back);
    return navigator;
}

void withHelp(Screen& screen, const std::function<void(Screen&)>& build) {
    Ref<HelpPanel> help = screen.create("Help panel").add<HelpPanel>();
    build(screen);
    const std::vector<Action> open{bind(help, &HelpPanel::open)};
    Object& button = headerParts(screen).back
                         ? toolbarButton(screen, "Help", tr("ui.nav.help"), open)
                         : ui::button(screen, "Help", tr("ui.nav.help"), topLeft({12, -12}, {88, kTouch}), open);
    button.get<Button>().background = {0.30f, 0.35f, 0.44f, 1};
    // A veil over the screen, so that the tap that closes the help presses
    // nothing under it; the card of text in its middle, which the help
    // panel lays out as it opens.
    Object& veil = panel(screen, "HelpVeil", center({0, 0}, {1e5f, 1e5f}));
    veil.get<Panel>().background = {0.0f, 0.0f, 0.0f, 0.45f};
    veil.get<Panel>().rounding = 0;
    Object& card = panel(screen, "HelpPanel", byLayout, &veil);
    card.get<Panel>().background = kSurface;  // opaque: nothing of the screen shows through the text
    Object& title = label(screen, "HelpTitle", tr("ui.nav.help_title"), byLayout, &card);
    title.get<Label>().fontSize = 22;
    title.get<Label>().textColor = kInk;
    title.get<Label>().align = Align::Center;
    Object& text = label(screen, "HelpText", helpText(screen.name()), byLayout, &card);
    text.get<Label>().wrap = true;
    text.get<Label>().textColor = kInk;
    Object& hint = label(screen, "HelpHint", tr("ui.nav.help_close"), byLayout, &card);
    hint.get<Label>().fontSize = kSmallText;
    hint.get<Label>().align = Align::Center;
    hint.get<Label>().textColor = {0.40f, 0.44f, 0.52f, 1};
    veil.setShown(false);
    help->panel = veil;
    help->card = card;
    help->title = title;
    help->text = text;
    help->hint = hint;
    // The help covers everything else the screen may open.
    OpenParts::of(screen).add([help] { return help && help->isOpen(); }, [help] { help->close(); },
                              OpenParts::Layer::Cover);
    // The card follows the screen's own layout pass (a resize, a new dp).
    screen.setLayout([rest = screen.layoutRule(), help] {
        if (rest) rest();
        if (help) help->layOut();
    });
}

namespace {

constexpr float kNoticeText = 15.0f;
constexpr float kNoticePadding = 10.0f;
constexpr float kNoticeWidth = 560.0f;
constexpr int kNoticeLines = 8;

void placeNotice(Screen& screen, Object& notice) {
    Frame f(screen);
    const Rect area = f.free;
    const float width = std::min(area.width(), f.px(kNoticeWidth));
    const float padding = f.px(kNoticePadding);
    const std::string& text = notice.get<Label>().text();
    const float lines = f.textHeight(text, kNoticeText, width - 2.0f * padding);
    const float height = std::min(area.height(), std::min(lines, f.px(kNoticeText) * kNoticeLines) + 2.0f * padding);
    const float x = area.min.x + 0.5f * (area.width() - width);
    place(notice, {{x, area.min.y}, {x + width, area.min.y + height}});
}

}  // namespace

Object& notice(Screen& screen, const std::string& name, const std::string& text) {
    Object* o = screen.findAny(name);
    if (!o) {
        o = &label(screen, name, "", byLayout);
        Label& l = o->get<Label>();
        l.wrap = true;
        l.align = Align::Center;
        l.fontSize = kNoticeText;
        l.background = {0.45f, 0.10f, 0.10f, 1.0f};  // opaque: nothing beneath shows through the words
        l.textColor = {1, 1, 1, 1};
        screen.create(name + " close").add<NoticeClose>().notice = *o;
        const Ref<Object> placed = *o;
        screen.setLayout([rest = screen.layoutRule(), placed, &screen] {
            if (rest) rest();
            if (placed) placeNotice(screen, *placed);
        });
    }
    o->setShown(true);
    o->get<Label>().setText(text);
    screen.layout();
    return *o;
}

namespace {

// The toolbar's switch of the window's full-screen mode; its text follows
// the mode, also when F11 switched it.
class FullScreenSwitch : public Component {
public:
    Ref<Button> button;
    void toggle() { engine().browser().setFillScreen(!engine().browser().fillsScreen()); }
    void update() override {
        const std::string text = tr(engine().browser().fillsScreen() ? "ui.nav.leave_full_screen" : "ui.nav.full_screen");
        if (button && button->text != text) {
            button->text = text;
            screen().markChanged(false);
        }
    }
};

}  // namespace

void fullScreenButton(Screen& screen) {
    // Where the toolbar has room: not in a window as narrow as a phone.
    if (!screen.engine().browser().canFillScreen() || screen.size().x < 600.0f * screen.dp()) return;
    Ref<FullScreenSwitch> fill = screen.create("FullScreen").add<FullScreenSwitch>();
    fill->button = toolbarButton(screen, "FullScreenButton", tr("ui.nav.full_screen"), {bind(fill, &FullScreenSwitch::toggle)}).get<Button>();
}

void resetViewButton(Screen& screen) {
    Ref<ViewReset> reset = screen.create("ViewReset").add<ViewReset>();
    screen.create("Keyboard").add<KeyboardView>().reset = reset;
    toolbarButton(screen, "ResetViewButton", tr("ui.nav.reset_view"), {bind(reset, &ViewReset::resetView)});
}

void header(Frame& f) { header(f, headerParts(f.screen)); }

void header(Frame& f, const HeaderParts& parts) {
    Rect bar = f.top(f.px(kTouch));
    const Rect full = bar;
    float leftUsed = 0.0f, rightUsed = 0.0f;
    auto buttonWidth = [&](Object& o) {
        const Button& b = o.get<Button>();
        return std::max(f.px(kTouch), f.textWidth(b.text, b.fontSize) + f.px(28.0f));
    };
    auto twoLineButtonWidth = [&](Object& o) {
        const Button& b = o.get<Button>();
        return std::max(f.px(kTouch), f.twoLineWidth(b.text, b.fontSize) + f.px(28.0f));
    };
    if (parts.back) {
        parts.back->get<Button>().fontSize = kBodyText;
        place(*parts.back, cutLeft(bar, buttonWidth(*parts.back), f.gap));
        leftUsed = bar.min.x - full.min.x;
    }
    if (parts.toolbar) {
        std::vector<Object*> tools;
        float needed = 0.0f;
        for (Object* o : parts.toolbar->children())
            if (o->find<Button>()) {
                o->get<Button>().fontSize = kBodyText;
                tools.push_back(o);
                needed += buttonWidth(*o) + f.gap;
            }
        // On a narrow screen a full bar leaves the heading no room: the
        // toolbar then takes a row of its own, right-aligned.
        Rect row = bar;
        if (f.narrow() && bar.width() - needed < f.px(150.0f)) row = f.top(f.px(kTouch));
        // Where the row is still short, the texts that gain most break onto
        // two lines, one at a time; only then do all shrink alike.
        std::vector<float> widths;
        for (Object* o : tools) widths.push_back(buttonWidth(*o));
        std::vector<std::size_t> order(tools.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        auto saving = [&](std::size_t i) { return widths[i] - twoLineButtonWidth(*tools[i]); };
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return saving(a) > saving(b); });
        for (std::size_t i : order) {
            Button& b = tools[i]->get<Button>();
            b.wrap = needed > row.width() + f.gap && saving(i) > 0.0f;
            if (!b.wrap) continue;
            needed -= saving(i);
            widths[i] -= saving(i);
        }
        const float squeeze = std::min(1.0f, (row.width() + f.gap) / std::max(1.0f, needed));
        for (std::size_t i = tools.size(); i-- > 0;)
            place(*tools[i], cutRight(row, std::max(f.px(kTouch), widths[i] * squeeze), f.gap));
        if (row.max.y == bar.max.y) {
            bar = row;
            rightUsed = full.max.x - bar.max.x;
        }
    }
    if (parts.heading) {
        Label& l = parts.heading->get<Label>();
        if (f.narrow()) {
            l.fontSize = 20.0f;
            l.align = Align::Left;
            if (bar.width() >= f.px(150.0f)) {
                place(*parts.heading, bar);
            } else {
                l.align = Align::Center;
                place(*parts.heading, f.top(f.px(40.0f)));
            }
        } else {
            l.fontSize = 28.0f;
            l.align = Align::Center;
            // Centred on the screen where the bar leaves room on both sides.
            const float side = std::max(leftUsed, rightUsed);
            Rect centredBand = full;
            centredBand.min.x += side;
            centredBand.max.x -= side;
            place(*parts.heading, centredBand.width() >= f.px(320.0f) ? centredBand : bar);
        }
    }
    if (parts.hint) {
        Label& l = parts.hint->get<Label>();
        l.fontSize = kSmallText;
        l.align = Align::Center;
        l.wrap = true;
        const float width = f.free.width();
        place(*parts.hint, f.top(std::min(f.textHeight(l.text(), l.fontSize, width), f.px(3.0f * kSmallText))));
    }
    // A line as high as its text wraps to (a long shape line takes two or
    // three on a phone); its owner lays the screen out anew when it changes.
    // A line may hold a link to more: a group among its children with a
    // shown button in it, which stands at the line's right end where the
    // screen has room for the line to grow (it may wrap into more lines
    // beside the link, and is as high as a finger's touch), else the group
    // is hidden. Where the text beside the link would need more lines than
    // a line may take, the link stands centred on a row of its own below it.
    for (Object* line : parts.lines) {
        Label& l = line->get<Label>();
        l.fontSize = 15.0f;
        l.wrap = true;
        const float most = f.px(60.0f);
        const auto lineHeight = [&](float width) { return std::clamp(f.textHeight(l.text(), l.fontSize, width), f.px(20.0f), most); };
        Object* link = nullptr;
        bool below = false;
        for (Object* group : line->children()) {
            for (Object* child : group->children())
                if (child->shownSelf() && child->find<Button>()) link = child;
            if (!link) continue;
            const float alone = lineHeight(f.free.width());
            const float besideWidth = f.free.width() - buttonWidth(*link) - f.gap;
            const float beside = std::max(lineHeight(besideWidth), f.px(kTouch - 4.0f));
            const bool tall = f.free.height() >= f.px(420.0f);
            const bool fitsBeside = f.textHeight(l.text(), l.fontSize, besideWidth) <= most;
            group->setShown((fitsBeside && beside <= alone + f.px(4.0f)) || tall);
            below = tall && !fitsBeside;
            if (!group->shownSelf()) link = nullptr;
            break;
        }
        if (link && below) {
            place(*line, f.top(lineHeight(f.free.width())));
            place(*link, centred(f.top(f.px(kTouch - 4.0f)), {buttonWidth(*link), f.px(kTouch - 4.0f)}));
            continue;
        }
        const float linkWidth = link ? buttonWidth(*link) : 0.0f;
        const float textWidth = f.free.width() - (link ? linkWidth + f.gap : 0.0f);
        Rect band = f.top(std::max(lineHeight(textWidth), link ? f.px(kTouch - 4.0f) : 0.0f));
        // The text and its link side by side in the middle of the band.
        if (link) band = centred(band, {std::min(f.textWidth(l.text(), l.fontSize) + f.px(4.0f), textWidth) + f.gap + linkWidth, band.height()});
        const Rect linkBand = link ? cutRight(band, linkWidth, f.gap) : Rect{};
        place(*line, band);  // first: its link moves with it
        if (link) place(*link, centred(linkBand, {linkWidth, f.px(kTouch - 4.0f)}));
    }
}

}  // namespace atomscope::ui

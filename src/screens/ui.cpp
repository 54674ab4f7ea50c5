#include "screens/ui.h"

#include <algorithm>

#include "navigation/help_panel.h"
#include "navigation/navigators.h"
#include "screens/help_texts.h"
#include "viewing/keyboard_view.h"
#include "viewing/view_reset.h"

namespace atomscope::ui {

namespace {

template <class W>
W& placed(Object& o, W& widget, const Place& place, Object* parent) {
    const Vec2 pivot = place.pivot.value_or(place.anchor);
    widget.size = place.size;
    widget.pivot = pivot;
    const Widget* parentWidget = parent ? parent->find<Widget>() : nullptr;
    if (parentWidget) {
        widget.anchor = parentWidget->anchor;
        o.setPosition(parent->position() + Vec3(place.offset, 0.0f));
    } else {
        widget.anchor = place.anchor;
        o.setPosition(Vec3(place.anchor * o.screen().size() + place.offset, 0.0f));
    }
    return widget;
}

}  // namespace

Object& group(Screen& screen, std::string name, Object* parent) { return screen.create(std::move(name), parent); }

Object& label(Screen& screen, std::string name, std::string text, const Place& place, Object* parent) {
    Object& o = screen.create(std::move(name), parent);
    auto& l = placed(o, o.add<Label>(std::move(text)), place, parent);
    l.textColor = kLightInk;
    return o;
}

Object& heading(Screen& screen, std::string text, Object* parent) {
    Object& o = label(screen, "Heading", std::move(text), topCenter({0, -16}, {720, 56}), parent);
    auto& l = o.get<Label>();
    l.fontSize = 34.0f;
    l.align = Align::Center;
    return o;
}

Object& button(Screen& screen, std::string name, std::string text, const Place& place, std::vector<Action> onClick,
               Object* parent) {
    Object& o = screen.create(std::move(name), parent);
    auto& b = placed(o, o.add<Button>(std::move(text)), place, parent);
    b.onClick = std::move(onClick);
    b.background = kAccent;
    b.textColor = kAccentText;
    return o;
}

Object& slider(Screen& screen, std::string name, const Place& place, float min, float max, bool wholeNumbers,
               float value, Object* parent) {
    Object& o = screen.create(std::move(name), parent);
    placed(o, o.add<Slider>(min, max, wholeNumbers, value), place, parent);
    return o;
}

Object& dropdown(Screen& screen, std::string name, const Place& place, std::vector<std::string> options,
                 Object* parent) {
    Object& o = screen.create(std::move(name), parent);
    placed(o, o.add<Dropdown>(std::move(options)), place, parent);
    return o;
}

Object& textField(Screen& screen, std::string name, std::string placeholder, const Place& place, Object* parent) {
    Object& o = screen.create(std::move(name), parent);
    auto& f = placed(o, o.add<TextField>(std::move(placeholder)), place, parent);
    f.background = kSurface;
    f.textColor = kInk;
    return o;
}

Object& panel(Screen& screen, std::string name, const Place& place, Object* parent) {
    Object& o = screen.create(std::move(name), parent);
    placed(o, o.add<Panel>(), place, parent);
    return o;
}

Object& image(Screen& screen, std::string name, const Place& place, Object* parent) {
    Object& o = screen.create(std::move(name), parent);
    placed(o, o.add<RawImage>(), place, parent);
    return o;
}

Object& camera(Screen& screen, Vec3 position, float fieldOfView, Color background) {
    Object& o = screen.create("Main Camera");
    o.setPosition(position);
    auto& cam = o.add<Camera>();
    cam.setFieldOfView(fieldOfView);
    cam.background = background;
    screen.setMainCamera(cam);
    return o;
}

ManuNavigator& backButton(Screen& screen, const std::string& target) {
    Object& nav = screen.create("Navigation");
    auto& navigator = nav.add<ManuNavigator>();
    navigator.BackScene = target;
    button(screen, "BackButton", "\xE2\x80\xB9 Back", topLeft({16, -16}, {132, 52}),
           {bind(Ref<ManuNavigator>(navigator), &ManuNavigator::MENU_ACTION_GotoPage, target)});
    return navigator;
}

void withHelp(Screen& screen, const std::function<void(Screen&)>& build) {
    Ref<HelpPanel> help = screen.create("Help panel").add<HelpPanel>();
    build(screen);
    const bool hasBack = screen.findAny("BackButton") != nullptr;
    Object& open = button(screen, "Help", "Help", topLeft({hasBack ? 156.0f : 16.0f, -16}, {96, 52}),
                          {bind(help, &HelpPanel::open)});
    open.get<Button>().background = {0.30f, 0.35f, 0.44f, 1};
    // A veil over the whole screen, so that the tap that closes the help
    // presses nothing under it.
    Object& veil = panel(screen, "HelpVeil", center({0, 0}, {16000, 16000}));
    veil.get<Panel>().background = {0.0f, 0.0f, 0.0f, 0.45f};
    veil.get<Panel>().rounding = 0;
    const Vec2 size{std::min(screen.size().x - 32.0f, 680.0f), std::min(screen.size().y - 120.0f, 460.0f)};
    Object& card = panel(screen, "HelpPanel", center({0, 0}, size), &veil);
    Object& title = label(screen, "HelpTitle", "How this screen works", center({0, size.y / 2 - 34}, {size.x - 48, 40}),
                          &card);
    title.get<Label>().fontSize = 26;
    title.get<Label>().textColor = kInk;
    title.get<Label>().align = Align::Center;
    Object& text = label(screen, "HelpText", std::string(helpText(screen.name())),
                         center({0, -8}, {size.x - 48, size.y - 130}), &card);
    auto& l = text.get<Label>();
    l.wrap = true;
    l.fontSize = 19;
    l.textColor = kInk;
    Object& hint = label(screen, "HelpHint", "Tap anywhere or press back to close", center({0, -size.y / 2 + 26}, {size.x - 48, 30}),
                         &card);
    hint.get<Label>().fontSize = 16;
    hint.get<Label>().align = Align::Center;
    hint.get<Label>().textColor = {0.40f, 0.44f, 0.52f, 1};
    veil.setShown(false);
    help->panel = veil;
}

void resetViewButton(Screen& screen) {
    Ref<ViewReset> reset = screen.create("ViewReset").add<ViewReset>();
    screen.create("Keyboard").add<KeyboardView>().reset = reset;
    Object& b = button(screen, "ResetViewButton", "Reset view", topRight({-16, -64}, {132, 44}),
                       {bind(reset, &ViewReset::resetView)});
    b.get<Button>().fontSize = 18;
}

}  // namespace atomscope::ui

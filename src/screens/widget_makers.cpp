/*
 * Creates the widgets of a screen and gives most of them the theme's colours and text sizes. Each
 * maker adds an object to the screen, puts a component on it and returns the object, so callers
 * can go on to adjust it. A widget given a Place remembers it in an Anchored attachment, from
 * which applyPlaces works out size and position in each pass that calls it; one made without a
 * Place is left for the screen's layout to position.
 */
#include "screens/widget_makers.h"

#include <algorithm>

namespace atomscope::ui {

namespace {

// A widget's anchored Place, applied on every layout pass.
struct Anchored : Attachment {
    explicit Anchored(Place p) : place(std::move(p)) {}
    Place place;
};

// Returns the same widget, so that makers can style it in one go whether or not it has a Place.
template <class W>
W& placed(Object& o, W& widget, const OptionalPlace& place, Object* parent) {
    if (!place) return widget;
    // Without a pivot of its own the widget hangs by the matching point: anchor (1, 1) puts its
    // (1, 1) corner on that corner of the screen.
    widget.pivot = place->pivot.value_or(place->anchor);
    // Inside another widget the parent's anchor is taken over, while the pivot still comes from
    // the widget's own Place.
    const Widget* parentWidget = parent ? parent->find<Widget>() : nullptr;
    widget.anchor = parentWidget ? parentWidget->anchor : place->anchor;
    o.add<Anchored>(*place);
    // The first anchored widget installs applyPlaces as the layout if the screen has none. A
    // layout that is already set stays, and must then call applyPlaces itself for the Anchored
    // widgets to be placed.
    if (!o.screen().hasLayout()) o.screen().setLayout([&screen = o.screen()] { applyPlaces(screen); });
    return widget;
}

Object& makeLabel(Screen& screen, std::string name, std::string text, const OptionalPlace& place, Object* parent) {
    Object& o = screen.create(std::move(name), parent);
    auto& l = placed(o, o.add<Label>(std::move(text)), place, parent);
    l.textColor = kLightInk;
    l.fontSize = kBodyText;
    return o;
}

Object& makeButton(Screen& screen, std::string name, std::string text, const OptionalPlace& place,
                   std::vector<Action> onClick, Object* parent) {
    Object& o = screen.create(std::move(name), parent);
    auto& b = placed(o, o.add<Button>(std::move(text)), place, parent);
    b.onClick = std::move(onClick);
    b.background = kAccent;
    b.textColor = kAccentText;
    b.fontSize = kBodyText + 1.0f;
    return o;
}

Object& makeDropdown(Screen& screen, std::string name, const OptionalPlace& place, std::vector<std::string> options,
                     Object* parent) {
    Object& o = screen.create(std::move(name), parent);
    placed(o, o.add<Dropdown>(std::move(options)), place, parent).fontSize = kBodyText;
    return o;
}

// For widgets that are built without arguments and get no theme styling here.
template <class W>
Object& makeWidget(Screen& screen, std::string name, const OptionalPlace& place, Object* parent) {
    Object& o = screen.create(std::move(name), parent);
    placed(o, o.add<W>(), place, parent);
    return o;
}

}  // namespace

void applyPlaces(Screen& screen) {
    const float dp = screen.dp();
    for (Object* o : screen.objects()) {
        const Anchored* a = o->find<Anchored>();
        Widget* w = o->find<Widget>();
        if (!a || !w) continue;
        // Places are in dp and are scaled afresh from the stored values, so repeated passes do not
        // add up and a changed density is picked up.
        w->size = a->place.size * dp;
        const Object* parent = o->parent();
        if (parent && parent->find<Widget>()) {
            // Inside a parent widget the offset alone sets the position, and neither the limit on
            // size nor the clamp below applies.
            o->setLocalPosition(Vec3(a->place.offset * dp, 0.0f));
            continue;
        }
        // A top-level widget stays inside the screen, however small.
        const Vec2 room = glm::max(Vec2(0.0f), screen.size() - 16.0f * dp);
        // Leaves 16 dp of the screen free in each direction: at 2 pixels per dp, a screen 800 wide
        // allows 768.
        w->size = glm::min(w->size, room);
        Vec2 at = a->place.anchor * screen.size() + a->place.offset * dp;
        // This is the widget's low corner, pushed back inside the screen. On a screen 800 wide at
        // 2 pixels per dp, a widget 100 dp wide with anchor and pivot 1 and offset 10 aims at 820;
        // its low edge moves from 620 to 600 and its pivot ends at 800.
        const Vec2 min = glm::clamp(at - w->pivot * w->size, Vec2(0.0f), glm::max(Vec2(0.0f), screen.size() - w->size));
        o->setPosition(Vec3(min + w->pivot * w->size, 0.0f));
    }
}

// A group has no Widget, so anchored children directly under it are placed against the whole
// screen, as top-level widgets are.
Object& group(Screen& screen, std::string name, Object* parent) { return screen.create(std::move(name), parent); }

Object& label(Screen& screen, std::string name, std::string text, const Place& place, Object* parent) {
    return makeLabel(screen, std::move(name), std::move(text), place, parent);
}
Object& label(Screen& screen, std::string name, std::string text, std::nullopt_t, Object* parent) {
    return makeLabel(screen, std::move(name), std::move(text), std::nullopt, parent);
}

Object& button(Screen& screen, std::string name, std::string text, const Place& place, std::vector<Action> onClick,
               Object* parent) {
    return makeButton(screen, std::move(name), std::move(text), place, std::move(onClick), parent);
}
Object& button(Screen& screen, std::string name, std::string text, std::nullopt_t, std::vector<Action> onClick,
               Object* parent) {
    return makeButton(screen, std::move(name), std::move(text), std::nullopt, std::move(onClick), parent);
}

// The toggle takes no Place, so the caller's layout has to position it. The handlers are attached
// after construction and therefore do not hear of the initial `on` state.
Object& toggle(Screen& screen, std::string name, std::string text, std::vector<Action> onChange, bool on,
               Object* parent) {
    Object& o = screen.create(std::move(name), parent);
    auto& t = o.add<Toggle>(std::move(text), on);
    t.textColor = kAccentText;
    t.onValueChanged = std::move(onChange);
    return o;
}

Object& slider(Screen& screen, std::string name, const OptionalPlace& place, float min, float max, bool wholeNumbers,
               float value, Object* parent) {
    Object& o = screen.create(std::move(name), parent);
    placed(o, o.add<Slider>(min, max, wholeNumbers, value), place, parent);
    return o;
}

Object& dropdown(Screen& screen, std::string name, const Place& place, std::vector<std::string> options, Object* parent) {
    return makeDropdown(screen, std::move(name), place, std::move(options), parent);
}
Object& dropdown(Screen& screen, std::string name, std::nullopt_t, std::vector<std::string> options, Object* parent) {
    return makeDropdown(screen, std::move(name), std::nullopt, std::move(options), parent);
}

Object& panel(Screen& screen, std::string name, const Place& place, Object* parent) {
    return makeWidget<Panel>(screen, std::move(name), place, parent);
}
Object& panel(Screen& screen, std::string name, std::nullopt_t, Object* parent) {
    return makeWidget<Panel>(screen, std::move(name), std::nullopt, parent);
}

Object& textField(Screen& screen, std::string name, std::string placeholder, const OptionalPlace& place, Object* parent) {
    Object& o = screen.create(std::move(name), parent);
    auto& f = placed(o, o.add<TextField>(std::move(placeholder)), place, parent);
    f.background = kSurface;
    f.textColor = kInk;
    f.fontSize = kBodyText;
    return o;
}

Object& image(Screen& screen, std::string name, const Place& place, Object* parent) {
    return makeWidget<RawImage>(screen, std::move(name), place, parent);
}
Object& image(Screen& screen, std::string name, std::nullopt_t, Object* parent) {
    return makeWidget<RawImage>(screen, std::move(name), std::nullopt, parent);
}

// Also makes the new camera the screen's main one. The returned object is what callers move, while
// the Camera on it holds the view settings.
Object& camera(Screen& screen, Vec3 position, float fieldOfView, Color background) {
    Object& o = screen.create("Main Camera");
    o.setPosition(position);
    auto& cam = o.add<Camera>();
    cam.setFieldOfView(fieldOfView);
    cam.background = background;
    screen.setMainCamera(cam);
    return o;
}

}  // namespace atomscope::ui

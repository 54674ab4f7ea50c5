/*
 * Builds the parts that molecule viewer screens share: the framed camera, charge marks, measuring,
 * the shape guide, rotation arrows, folding facts and catalogue controls. A screen creates these
 * objects once, and its layout pass then places the header, next the controls, and last the model,
 * which is framed into the area the others left free. Handlers that run later reach their
 * component through a Ref, or their state through a shared pointer. The orbital set chosen by the
 * shape link travels to the Orbitals screen in the engine's run state.
 */
#include "screens/viewer_screen.h"

#include <cmath>

#include "appdata/messages.h"
#include "appdata/messages.h"
#include "content/lone_pair_model.h"
#include "content/electron_domains.h"
#include "content/orbitals.h"
#include "navigation/screen_names.h"
#include "screens/run_state.h"
#include "appdata/number_text.h"
#include "viewing/catalogues.h"
#include "viewing/measurement.h"
#include "viewing/rotation.h"
#include "viewing/shape_guide.h"

namespace atomscope {

void frameModels(Object& camera, float radius, const Rect& area, float fieldOfView, Vec3 centre) {
    Camera& cam = camera.get<Camera>();
    const Vec2 screen = glm::max(Vec2(1.0f), camera.screen().size());
    const float tanHalf = std::tan(glm::radians(fieldOfView * 0.5f));
    // The sphere's outline, seen from distance d, spans r / sqrt(d² - r²) of
    // the half-height's tangent: solve for the wanted share of the screen.
    const float wanted = 0.45f * std::max(1.0f, std::min(area.width(), area.height()));
    // k is the tangent the outline must span, so k = r / sqrt(d² - r²) gives d = r · sqrt(1 +
    // 1/k²). For an 800 by 800 area on a screen 800 high at 45°, wanted is 360, k is 0.9 · 0.414 =
    // 0.373 and the camera stands about 2.86 radii away. The lower limits of one pixel and of
    // radius 0.01 keep an empty area or model from giving a division by zero or a zero distance.
    const float k = wanted / (0.5f * screen.y) * tanHalf;
    const float distance = std::max(radius, 0.01f) * std::sqrt(1.0f + 1.0f / (k * k));
    camera.setPosition({centre.x, centre.y, centre.z - distance});
    // Pixels become a range of -1 to 1 across the screen: a middle at 600 of 800 pixels gives 0.5.
    // The camera itself stays level with the model's centre in x and y.
    cam.setCentreShift(area.center() / screen * 2.0f - 1.0f);
    cam.framed = area;
}

void viewerLayout(Screen& screen, Object& camera, float radius, std::function<void(ui::Frame&)> controls) {
    // The layout keeps this function, so the camera is held by reference and must live as long as
    // the layout does.
    ui::layout(screen, [&camera, radius, controls = std::move(controls)](ui::Frame& f) {
        ui::header(f);
        // The controls must come before the framing, because they cut their band off f.free, to
        // which the model is then fitted.
        if (controls) controls(f);
        frameModels(camera, radius, f.free);
    });
}

void viewerLayout(Screen& screen, Object& camera, float radius, ui::Stack controls, float sideWidthDp) {
    viewerLayout(screen, camera, radius, [controls = std::move(controls), sideWidthDp](ui::Frame& f) {
        controls.place(f, ui::controlsArea(f, controls, sideWidthDp), 520.0f);
    });
}

Object& viewerFrame(Screen& screen, const std::string& heading, const std::string& backTarget, bool backKeyComponent) {
    // The -10 is just a starting position; frameModels replaces it when the screen is laid out.
    Object& camera = ui::camera(screen, {0, 0, -10}, kViewerFieldOfView);
    ui::backButton(screen, backTarget);
    ui::fullScreenButton(screen);
    ui::resetViewButton(screen);
    if (backKeyComponent) screen.create("BackKey").add<BackButtonAndroid>().backScene = backTarget;
    ui::heading(screen, heading);
    Object& hint = ui::hint(screen, tr("ui.viewer.hint"));
    hint.get<Label>().textColor = {0.62f, 0.68f, 0.76f, 1};
    return camera;
}

// The first call creates the holder and later calls find it by name, so the marks of several
// models gather in one AtomLabels. It keeps the camera of the first call; one passed later is not
// used.
AtomLabels& chargeMarkLabels(Screen& screen, const Object& camera) {
    Object* holder = screen.findAny("ChargeMarks");
    if (!holder) {
        holder = &screen.create("ChargeMarks");
        holder->add<AtomLabels>().cam = camera.get<Camera>();
    }
    return holder->get<AtomLabels>();
}

void chargeMarks(Screen& screen, const Object& camera, const Molecule& molecule, Object& model) {
    addChargeMarks(chargeMarkLabels(screen, camera), molecule, model);
}

void measureTool(Screen& screen) {
    Object& label = ui::label(screen, "Measurement", "", ui::byLayout);
    label.get<Label>().align = Align::Center;
    ui::addToHeader(label, ui::HeaderRole::Line);
    // The component must exist before the toggle, whose handler is bound to it.
    auto& measurement = screen.create("Measuring").add<Measurement>();
    measurement.label = label.get<Label>();
    measurement.toggle = ui::toggle(screen, "Measure", tr("ui.viewer.measure"), {bind(Ref<Measurement>(measurement), &Measurement::onToggle)},
                                    false, &ui::toolbar(screen))
                             .get<Toggle>();
}

void shapeGuide(Screen& screen, const std::vector<ShapeModel>& models) {
    auto& guide = screen.create("ShapeGuide").add<ShapeGuide>();
    for (const ShapeModel& m : models) {
        ShapeGuide::Model shown{m.model, moleculeShapeText(m.molecule)};
        // The central atom's hybrids, as the Orbitals screen shows the set.
        if (const auto centre = mainCentralAtom(m.molecule))
            if (const auto kind = hybridisationFor(centre->domains())) {
                // This name is what the link's handler later puts into OrbitalRequest. A molecule
                // without a central atom or a matching hybridisation skips both texts.
                shown.hybrids = std::string(hybridKey(*kind)) + "-set";
                shown.linkText = tr("links.hybrids", {{"hybrid", hybridTitle(*kind)}});
            }
        guide.models.push_back(std::move(shown));
        // The lobes of all models share one list, and if it ends up empty the toggle below is left
        // out.
        for (const Ref<Object>& lobe : addLonePairLobes(screen, m.model, m.molecule)) guide.lobes.push_back(lobe);
    }
    // The header puts the shape on a line of its own under the hint, the
    // link to the hybrids at its right end.
    Object& label = ui::label(screen, "Shape", "", ui::byLayout);
    label.get<Label>().align = Align::Center;
    ui::addToHeader(label, ui::HeaderRole::Line);
    guide.label = label.get<Label>();
    Ref<ShapeGuide> ref = guide;
    Object& room = ui::group(screen, "ShapeLink", &label);  // the header hides it where the screen is short
    Object& link = ui::button(screen, "HybridOrbitalsButton", "", ui::byLayout,
                              {[ref, &engine = screen.engine()] {
                                  // A press does nothing once the guide is gone or while the shown
                                  // model has no hybrids. The request is stored before the load,
                                  // since loadScreen is given the screen's name alone.
                                  if (!ref || ref->shownHybrids().empty()) return;
                                  engine.runState<OrbitalRequest>().orbital = ref->shownHybrids();
                                  engine.loadScreen(screens::kOrbitals);
                              }},
                              &room);
    link.get<Button>().fontSize = ui::kSmallText + 1.0f;
    link.get<Button>().background = {0.24f, 0.32f, 0.46f, 1.0f};  // a way on, quieter than the tools
    link.setShown(false);
    guide.link = link.get<Button>();
    if (guide.lobes.empty()) return;
    guide.toggle = ui::toggle(screen, "Lone pairs", tr("ui.viewer.lone_pairs"), {bind(ref, &ShapeGuide::onToggle)},
                              false, &ui::toolbar(screen))
                       .get<Toggle>();
}

// Here rotationSpeed is the step of an arrow press and the drag has its own dragSpeed, whereas
// modelViewer puts the drag's speed into rotationSpeed.
Rotation& arrowViewer(Screen& screen, Object& camera) {
    Rotation& rotation = screen.create("Rotation").add<Rotation>();
    rotation.cam = camera.get<Camera>();
    rotation.rotationSpeed = 15.0f;
    rotation.dragSpeed = kViewerRotationSpeed;
    rotation.zoomSpeed = kViewerZoomSpeed;
    return rotation;
}

std::vector<Object*> rotationArrows(Screen& screen, Rotation& rotation) {
    Ref<Rotation> ref = rotation;
    // The order of this table is the order of the returned buttons, and arrowsRow picks them by
    // index, so the two must change together.
    const struct {
        const char* name;
        const char* arrow;
        void (Rotation::*turn)();
    } arrows[] = {
        {"RotateUpButton", "\xE2\x86\x91", &Rotation::RotateUp},
        {"RotateLeftButton", "\xE2\x86\x90", &Rotation::RotateLeft},
        {"RotateRightButton", "\xE2\x86\x92", &Rotation::RotateRight},
        {"RotateDownButton", "\xE2\x86\x93", &Rotation::RotateDown},
    };
    std::vector<Object*> out;
    for (const auto& a : arrows) {
        Object& b = ui::button(screen, a.name, a.arrow, ui::byLayout, {bind(ref, a.turn)});
        b.get<Button>().fontSize = 26;
        out.push_back(&b);
    }
    return out;
}

std::optional<Rect> besideOrBelow(ui::Frame& f, const ui::Stack& left, const ui::Stack& right, float leftDp, float rightDp) {
    // The test is strict, so a square screen takes the upright arrangement.
    if (f.size.x > f.size.y) {
        const Rect column = f.left(f.px(leftDp));
        left.place(f, column);
        Rect other = f.right(f.px(rightDp));
        // The right stack's height depends on the width it gets, so it is measured at the column's
        // width and then cut off the foot.
        right.place(f, ui::cutBottom(other, right.height(f, other.width())));
        return column;
    }
    ui::Stack all = left;
    all.append(right);
    all.place(f, ui::controlsArea(f, all, 0.0f), 520.0f);
    return std::nullopt;
}

// The shared optional is empty until a layout pass or the toggle decides. The handler below holds
// its own copy of the pointer, so it and open() see one value even if the FactsFold is copied or
// moved.
FactsFold::FactsFold(Screen& screen, Object& facts, const std::vector<Object*>& openers)
    : toggle_(&ui::toggle(screen, "FactsToggle", tr("layout.facts"), {})),
      facts_(&facts),
      open_(std::make_shared<std::optional<bool>>()) {
    Ref<Toggle> t = toggle_->get<Toggle>();
    t->onValueChanged.push_back([&screen, open = open_, t] {
        // open() stores its decision before it sets the toggle, so that change matches here and
        // starts no second layout from inside a layout pass. A user's press differs, is stored and
        // lays the screen out again.
        if (*open == t->on()) return;
        *open = t->on();
        screen.layout();
    });
    // This is appended to the opener's own click actions, which stay in place.
    for (Object* opener : openers) opener->get<Button>().onClick.push_back([t] { t->setOn(true); });
}

bool FactsFold::open(const ui::Frame& f, const std::function<bool(ui::Frame&)>& placeOpen) const {
    // The decision is made once: later passes keep it, even at another screen size, until the
    // toggle changes it.
    if (!*open_) {
        ui::Frame trial = f;
        // The trial works on a copy, so `f` keeps its free area and the caller still has to place
        // the screen on it. On a 360 by 800 screen the limit is 120: a trial that leaves 360 by
        // 110 folds the facts.
        const bool fits = placeOpen(trial);
        *open_ = fits && std::min(trial.free.width(), trial.free.height()) >= std::min(f.size.x, f.size.y) / 3.0f;
        toggle_->get<Toggle>().setOn(**open_);
    }
    facts_->setShown(**open_);
    return **open_;
}

void arrowsRow(ui::Stack& stack, const std::vector<Object*>& arrows) {
    const float w = ui::kTouch + 8.0f;
    // The indices follow rotationArrows, where 0 is up, 1 left, 2 right and 3 down, so the vector
    // must hold all four.
    stack.row({{arrows[1], w}, {arrows[0], w}, {arrows[3], w}, {arrows[2], w}});
}

CatalogueSlider catalogueSlider(Screen& screen, const char* caption, int min, int max, int value) {
    Object& text = ui::label(screen, "Slider caption", tr(caption), ui::byLayout);
    text.get<Label>().align = Align::Center;
    text.get<Label>().fontSize = 15;
    Object& slider = ui::slider(screen, "Slider", ui::byLayout, static_cast<float>(min), static_cast<float>(max), true,
                                static_cast<float>(value));
    Object& label = ui::label(screen, "SliderValue", floatText(static_cast<float>(value)), ui::byLayout);
    label.get<Label>().fontSize = 24;
    label.get<Label>().align = Align::Center;
    screen.create("SliderSnap").add<SliderAutoSelect>().slider = slider.get<Slider>();
    return {&text, &slider, &label};
}

void CatalogueSlider::rows(ui::Stack& stack) const {
    stack.row({{caption}}, 20);
    // The empty cell is as wide as the value's, which keeps the slider centred under its caption.
    stack.row({{nullptr, 48}, {slider}, {value, 48}});
}

Object& catalogueDropdown(Screen& screen, std::vector<std::string> options, const char* name, Object* parent) {
    return ui::dropdown(screen, name, ui::byLayout, std::move(options), parent);
}

}  // namespace atomscope

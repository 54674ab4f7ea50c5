#include "screens/viewer_screen.h"

#include <cmath>

#include "content/lone_pair_model.h"
#include "content/vsepr.h"
#include "platform/number_text.h"
#include "viewing/catalogues.h"
#include "viewing/measurement.h"
#include "viewing/rotation.h"
#include "viewing/shape_guide.h"

namespace atomscope {

void frameModels(Object& camera, float radius) {
    const float halfAngle = glm::radians(camera.get<Camera>().fieldOfView() * 0.5f);
    camera.setPosition({0, 0, -radius * 1.4f / std::tan(halfAngle)});
}

Object& viewerFrame(Screen& screen, const std::string& heading, const std::string& backTarget, bool backKeyComponent) {
    Object& camera = ui::camera(screen, {0, 0, -10}, kViewerFieldOfView);
    ui::backButton(screen, backTarget);
    ui::resetViewButton(screen);
    if (backKeyComponent) screen.create("BackKey").add<BackButtonAndroid>().backScene = backTarget;
    ui::heading(screen, heading);
    Object& hint = ui::label(screen, "Hint", "Drag to turn \xC2\xB7 pinch or scroll to zoom",
                             ui::topRight({-20, -20}, {360, 30}));
    hint.get<Label>().align = Align::Right;
    hint.get<Label>().fontSize = 17;
    hint.get<Label>().textColor = {0.62f, 0.68f, 0.76f, 1};
    return camera;
}

void measureTool(Screen& screen) {
    Object& toggleObject = screen.create("Measure");
    auto& toggle = toggleObject.add<Toggle>("Measure");
    toggle.pivot = toggle.anchor = {1, 1};
    toggle.textColor = ui::kAccentText;
    toggleObject.setPosition({screen.size().x - 16, screen.size().y - 116, 0});
    toggle.size = {132, 44};
    toggle.fontSize = 18;
    Object& label = ui::label(screen, "Measurement", "", ui::topRight({-16, -166}, {520, 34}));
    label.get<Label>().align = Align::Right;
    auto& measurement = screen.create("Measuring").add<Measurement>();
    measurement.label = label.get<Label>();
    measurement.toggle = toggle;
    toggle.onValueChanged = {bind(Ref<Measurement>(measurement), &Measurement::onToggle)};
}

void shapeGuide(Screen& screen, const std::vector<ShapeModel>& models) {
    auto& guide = screen.create("ShapeGuide").add<ShapeGuide>();
    for (const ShapeModel& m : models) {
        guide.models.push_back({m.model, moleculeShapeText(m.molecule)});
        for (const Ref<Object>& lobe : addLonePairLobes(screen, m.model, m.molecule)) guide.lobes.push_back(lobe);
    }
    Object& label = ui::label(screen, "Shape", "", ui::topLeft({16, -80}, {560, 30}));
    label.get<Label>().fontSize = 19;
    guide.label = label.get<Label>();
    if (guide.lobes.empty()) return;
    Object& toggleObject = screen.create("Lone pairs");
    auto& toggle = toggleObject.add<Toggle>("Lone pairs");
    toggle.pivot = toggle.anchor = {0, 1};
    toggle.textColor = ui::kAccentText;
    toggle.size = {150, 44};
    toggle.fontSize = 18;
    toggleObject.setPosition({16, screen.size().y - 118, 0});
    guide.toggle = toggle;
    toggle.onValueChanged = {bind(Ref<ShapeGuide>(guide), &ShapeGuide::onToggle)};
}

void rotationArrows(Screen& screen, Rotation& rotation) {
    Ref<Rotation> ref = rotation;
    const struct {
        const char* name;
        const char* arrow;
        Vec2 offset;
        void (Rotation::*turn)();
    } arrows[] = {
        {"RotateUpButton", "\xE2\x86\x91", {-110, 160}, &Rotation::RotateUp},
        {"RotateLeftButton", "\xE2\x86\x90", {-180, 90}, &Rotation::RotateLeft},
        {"RotateRightButton", "\xE2\x86\x92", {-40, 90}, &Rotation::RotateRight},
        {"RotateDownButton", "\xE2\x86\x93", {-110, 20}, &Rotation::RotateDown},
    };
    for (const auto& a : arrows) {
        Object& b = ui::button(screen, a.name, a.arrow, {{1, 0}, a.offset, {64, 64}, Vec2(0.5f, 0)}, {bind(ref, a.turn)});
        b.get<Button>().fontSize = 34;
    }
}

Object& catalogueSlider(Screen& screen, const char* caption, int min, int max, int value) {
    Object& text = ui::label(screen, "Slider caption", caption, ui::bottomCenter({0, 88}, {520, 30}));
    text.get<Label>().align = Align::Center;
    Object& slider = ui::slider(screen, "Slider", ui::bottomCenter({0, 36}, {460, 44}), static_cast<float>(min),
                                static_cast<float>(max), true, static_cast<float>(value));
    Object& label = ui::label(screen, "SliderValue", floatText(static_cast<float>(value)),
                              ui::bottomCenter({270, 36}, {60, 44}));
    label.get<Label>().fontSize = 30;
    screen.create("SliderSnap").add<SliderAutoSelect>().slider = slider.get<Slider>();
    return slider;
}

Object& catalogueDropdown(Screen& screen, std::vector<std::string> options, const char* name, Object* parent) {
    return ui::dropdown(screen, name, ui::bottomCenter({0, 36}, {460, 52}), std::move(options), parent);
}

}  // namespace atomscope

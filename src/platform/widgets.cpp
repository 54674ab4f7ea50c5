#include "platform/widgets.h"

#include <algorithm>
#include <cmath>

namespace atomscope {

Rect Widget::rect() const {
    const Vec2 at = Vec2(object().position());
    const Vec2 min = at - pivot * size;
    return {min, min + size};
}

void Label::setText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    changed();
}

void TextField::setText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    changed();
    const auto actions = onValueChanged;
    for (const auto& action : actions) runGuarded(action);
}

void TextField::submit() {
    const auto actions = onSubmit;
    for (const auto& action : actions) runGuarded(action);
}

void Button::press() {
    if (!enabled_) return;
    const auto actions = onClick;  // an action may rebind the button
    for (const auto& action : actions) runGuarded(action);
}

void Button::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    changed();
}

Toggle::Toggle(std::string text, bool on) : Button(std::move(text)), on_(on) { background = on ? onBackground : offBackground; }

void Toggle::setOn(bool on) {
    if (on == on_) return;
    on_ = on;
    background = on ? onBackground : offBackground;
    changed();
    const auto actions = onValueChanged;
    for (const auto& action : actions) runGuarded(action);
}

void Toggle::press() {
    if (!enabled()) return;
    setOn(!on_);
    Button::press();
}

Slider::Slider(float min, float max, bool wholeNumbers, float value)
    : min_(std::min(min, max)), max_(std::max(min, max)), whole_(wholeNumbers), value_(min_) {
    if (std::isfinite(value)) value_ = std::clamp(value, min_, max_);
    if (whole_) value_ = std::clamp(std::round(value_), min_, max_);
}

void Slider::setValue(float value) {
    if (!std::isfinite(value)) return;  // no position of the knob: the slider stays
    value = std::clamp(value, min_, max_);
    if (whole_) value = std::clamp(std::round(value), min_, max_);
    if (value == value_) return;
    value_ = value;
    changed();
    const auto actions = onValueChanged;
    for (const auto& action : actions) runGuarded(action);
}

void Dropdown::setIndex(int index) {
    if (index == index_) return;
    index_ = index;
    changed();
    const auto actions = onValueChanged;
    for (const auto& action : actions) runGuarded(action);
}

void RawImage::setPicture(PicturePtr picture) {
    picture_ = std::move(picture);
    changed();
}

}  // namespace atomscope

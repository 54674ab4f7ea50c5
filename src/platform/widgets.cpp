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
    const auto actions = onClick;  // an action may rebind the button
    for (const auto& action : actions) runGuarded(action);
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
    setOn(!on_);
    Button::press();
}

Slider::Slider(float min, float max, bool wholeNumbers, float value)
    : min_(min), max_(max), whole_(wholeNumbers), value_(value) {}

void Slider::setValue(float value) {
    value = std::clamp(value, min_, max_);
    if (whole_) value = std::round(value);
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

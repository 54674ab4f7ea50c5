#include "platform/widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/screen.h"
#include "platform/utf8.h"

namespace atomscope {

namespace {

// A widget's event runs its actions guarded, each failure counted at the widget.
void runEvent(const Widget& widget, const std::vector<Action>& actions, const char* event) {
    const Object& o = widget.object();
    FailureScope scope(o.screen().engine().failures(), &o.screen(), &o, event);
    for (const auto& action : actions) runGuarded(action);
}

}  // namespace

Rect Widget::rect() const {
    const Vec2 min = Vec2(object().position()) - pivot * size + pull();
    return {min, min + size};
}

Vec2 Widget::pull() const {
    for (const Object* o = &object(); o; o = o->parent()) {
        const Widget* w = o->find<Widget>();
        if (!w || !w->keepOnScreen) continue;
        const Vec2 at = Vec2(o->position());
        if (at.x < 0.0f && at.y < 0.0f) return Vec2(0.0f);  // parked
        const Vec2 min = at - w->pivot * w->size;
        const Vec2 screen = o->screen().size();
        return glm::max(Vec2(0.0f), glm::min(min, screen - w->size)) - min;
    }
    return Vec2(0.0f);
}

SetText setText(const std::string& text, Rect box, const text::Style& style, Align align, std::optional<Rect> clipBox) {
    SetText out{text::fit(text, style, box.size()), {}, {}, false};
    out.shortened = out.fitted.shortened;
    const text::Fitted& f = out.fitted;
    // Centred in its box when it fits, from the top when it does not.
    float top = box.max.y - std::max(0.0f, (box.height() - f.size.y) * 0.5f);
    out.bounds = {{box.max.x, top}, {box.min.x, top}};
    std::size_t lineCount = 0;
    for (const text::Line& line : f.lines) {
        float x = box.min.x;
        if (align == Align::Center) x = box.min.x + (box.width() - line.width) * 0.5f;
        else if (align == Align::Right) x = box.max.x - line.width;
        out.lineTops.push_back({x, top});
        out.bounds.min = glm::min(out.bounds.min, Vec2(x, top - f.px));
        out.bounds.max = glm::max(out.bounds.max, Vec2(x + line.width, top));
        top -= f.px;
        lineCount += line.text.empty() ? 0 : 1;
    }
    if (style.clip) {  // a ticker shows only what lies in its box
        const Rect cut = clipBox.value_or(box);
        out.bounds.min = glm::max(out.bounds.min, cut.min);
        out.bounds.max = glm::min(out.bounds.max, cut.max);
        if (out.bounds.min.x >= out.bounds.max.x) lineCount = 0;  // wholly outside it
    }
    if (lineCount == 0) out.bounds = {box.center(), box.center()};
    return out;
}

std::optional<SetText> setText(const Widget& widget, float dp) {
    const Rect r = widget.rect();
    const float minPx = std::min(widget.minFontSize, widget.fontSize) * dp;
    const text::Style plain{widget.fontSize * dp, minPx, false, false};
    if (const auto* l = dynamic_cast<const Label*>(&widget)) {
        if (l->text().empty()) return std::nullopt;
        return setText(l->text(), r, {plain.px, minPx, l->wrap, l->clip}, l->align, l->clipRect());
    }
    if (const auto* b = dynamic_cast<const Button*>(&widget)) {
        if (b->text.empty()) return std::nullopt;
        const float pad = buttonPadding(r.width(), dp);
        return setText(b->text, {{r.min.x + pad, r.min.y}, {r.max.x - pad, r.max.y}}, {plain.px, minPx, b->wrap, false},
                       Align::Center);
    }
    if (const auto* d = dynamic_cast<const Dropdown*>(&widget)) {
        const int i = d->index();
        const bool chosen = i >= 0 && i < static_cast<int>(d->options.size());
        const std::string& shown = chosen ? d->options[static_cast<std::size_t>(i)] : d->placeholder;
        if (shown.empty()) return std::nullopt;
        return setText(shown, dropdownTextBox(*d, dp), plain, Align::Left);
    }
    if (const auto* f = dynamic_cast<const TextField*>(&widget)) {
        const std::string& shown = f->text().empty() ? f->placeholder : f->text();
        if (shown.empty()) return std::nullopt;
        return setText(shown, {{r.min.x + 12.0f * dp, r.min.y}, {std::max(r.min.x + 12.0f * dp, r.max.x - 8.0f * dp), r.max.y}},
                       plain, Align::Left);
    }
    return std::nullopt;
}

float buttonPadding(float width, float dp) { return std::min(8.0f * dp, 0.08f * width); }

float buttonWidthHolding(float textWidth, float dp) {
    // Below 100 dp the padding is 8 % a side; above it, 8 dp.
    return std::min(textWidth / 0.84f, textWidth + 16.0f * dp);
}

Rect dropdownTextBox(const Dropdown& d, float dp) {
    const Rect r = d.rect();
    return {{r.min.x + 14.0f * dp, r.min.y}, {std::max(r.min.x + 14.0f * dp, r.max.x - 40.0f * dp), r.max.y}};
}

void Label::setText(std::string text) {
    text = utf8::valid(text);  // outside text may hold broken sequences: shown as U+FFFD
    if (text_ == text) return;
    text_ = std::move(text);
    changed();
}

void TextField::setText(std::string text) {
    text = utf8::valid(text);
    if (text_ == text) return;
    text_ = std::move(text);
    changed();
    const auto actions = onValueChanged;
    runEvent(*this, actions, "value change");
}

void TextField::submit() {
    const auto actions = onSubmit;
    runEvent(*this, actions, "submit");
}

void Button::press() {
    if (!enabled_) return;
    const auto actions = onClick;  // an action may rebind the button
    runEvent(*this, actions, "click");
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
    runEvent(*this, actions, "value change");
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
    runEvent(*this, actions, "value change");
}

void Dropdown::setIndex(int index) {
    if (index == index_) return;
    index_ = index;
    changed();
    const auto actions = onValueChanged;
    runEvent(*this, actions, "value change");
}

void RawImage::setPicture(PicturePtr picture) {
    if (picture_ == picture) return;
    picture_ = std::move(picture);
    changed();
}

Rect Chart::plotArea(float dp) const {
    // Room at the left for the y title, below for the tick numbers and the x title.
    const Rect r = rect();
    return {{r.min.x + 22.0f * dp, r.min.y + 34.0f * dp}, {r.max.x - 8.0f * dp, r.max.y - 20.0f * dp}};
}

Vec2 Chart::toPixels(Vec2 data, float dp) const {
    const Rect a = plotArea(dp);
    const Vec2 span = glm::max(Vec2(xRange.y - xRange.x, yRange.y - yRange.x), Vec2(1e-12f));
    const Vec2 t = (data - Vec2(xRange.x, yRange.x)) / span;
    return a.min + t * a.size();
}

}  // namespace atomscope

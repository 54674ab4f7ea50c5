#include "periodic/details_scroll.h"

#include <algorithm>
#include <cmath>

#include "platform/input.h"
#include "platform/screen.h"

namespace atomscope {

namespace {

constexpr float kSlack = 0.5f;

void put(Object& o, Rect r) {
    Widget& w = o.get<Widget>();
    w.size = glm::max(Vec2(0.0f), r.size());
    o.setPosition(Vec3(r.min + w.pivot * w.size, 0.0f));
}

}  // namespace

void DetailsScroll::setLayout(std::vector<Line> lines, Rect body) {
    lines_ = std::move(lines);
    body_ = body;
    panelAt_ = panel ? Vec2(panel->position()) : Vec2(0.0f);
    float lowest = body.max.y;
    for (const Line& l : lines_) lowest = std::min({lowest, l.captionPlace.min.y, l.valuePlace.min.y});
    contentHeight_ = body.max.y - lowest;
    offset_ = std::clamp(offset_, 0.0f, range());
    place();
}

Rect DetailsScroll::shownBody() const {
    const Vec2 moved = panel ? Vec2(panel->position()) - panelAt_ : Vec2(0.0f);
    return {body_.min + moved, body_.max + moved};
}

// Less than a pixel over is the rounding of the layout's sums, not a line out of view.
float DetailsScroll::range() const {
    const float over = contentHeight_ - body_.height();
    return over > 1.0f ? over : 0.0f;
}

void DetailsScroll::scrollBy(float pixels) {
    if (!std::isfinite(pixels)) return;
    offset_ = std::clamp(offset_ + pixels, 0.0f, range());
    place();
}

void DetailsScroll::toTop() {
    offset_ = 0.0f;
    place();
}

void DetailsScroll::place() {
    // Places at rest are where the panel stood then; it may have slid since.
    const Vec2 moved = panel ? Vec2(panel->position()) - panelAt_ : Vec2(0.0f);
    const Vec2 up = moved + Vec2(0.0f, offset_);
    for (const Line& l : lines_) {
        const Rect c{l.captionPlace.min + up, l.captionPlace.max + up}, v{l.valuePlace.min + up, l.valuePlace.max + up};
        const float low = std::min(c.min.y, v.min.y) - moved.y, high = std::max(c.max.y, v.max.y) - moved.y;
        const bool inside = low >= body_.min.y - kSlack && high <= body_.max.y + kSlack;
        for (const auto& [object, r] : {std::pair{l.caption, c}, std::pair{l.value, v}}) {
            if (!object) continue;
            put(*object, r);
            object->setShown(inside);
        }
    }
    if (bar) {
        const float overflow = range();
        bar->setShown(overflow > 0.0f);
        if (overflow > 0.0f) {
            // The thumb's share of the body is the share of the lines in view.
            const float h = body_.height() * body_.height() / contentHeight_;
            const float top = body_.max.y - (body_.height() - h) * (offset_ / overflow);
            // In the gutter right of the body, clear of every line.
            const float left = body_.max.x + gutter / 3.0f, right = body_.max.x + gutter;
            put(*bar, {Vec2(left, top - h) + moved, Vec2(right, top) + moved});
        }
    }
    screen().markChanged();
}

void DetailsScroll::update() {
    if (range() <= 0.0f) {
        tracking_ = false;
        return;
    }
    const Input& in = input();
    const Vec2 at = in.pointerPosition();
    const Rect shown = shownBody();
    if (in.pointerDown()) tracking_ = shown.contains(at);
    if (!in.pointerHeld()) tracking_ = false;
    if (tracking_ && !in.pointerDown()) scrollBy(at.y - last_.y);
    last_ = at;
    const float wheel = in.axis("Mouse ScrollWheel");
    if (wheel != 0.0f && std::isfinite(wheel) && shown.contains(at))
        scrollBy(std::clamp(wheel, -100.0f, 100.0f) * 40.0f * screen().dp());  // a notch towards the student reads on
}

}  // namespace atomscope

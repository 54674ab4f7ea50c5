#include "periodic/table_view.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/screen.h"

namespace atomscope {

namespace {

// Where a resting point goes at `scale` about the viewport's top-left corner.
Vec2 scaled(Vec2 p, Rect viewport, float scale) {
    const Vec2 corner{viewport.min.x, viewport.max.y};
    return corner + (p - corner) * scale;
}

Rect scaled(Rect r, Rect viewport, float scale, Vec2 offset) {
    return {scaled(r.min, viewport, scale) + offset, scaled(r.max, viewport, scale) + offset};
}

bool inside(Rect r, Rect in) {
    constexpr float kSlack = 0.5f;
    return r.min.x >= in.min.x - kSlack && r.min.y >= in.min.y - kSlack && r.max.x <= in.max.x + kSlack &&
           r.max.y <= in.max.y + kSlack;
}

void setRect(Object& widget, Rect r) {
    Widget& w = widget.get<Widget>();
    w.size = glm::max(Vec2(0.0f), r.size());
    widget.setPosition(Vec3(r.min + w.pivot * w.size, 0.0f));
}

// The offsets along one axis that keep the content on the viewport: inside
// it while it is smaller, covering it while it is larger.
float clampAxis(float offset, float contentMin, float contentMax, float viewMin, float viewMax) {
    const float low = contentMax - contentMin <= viewMax - viewMin ? viewMin - contentMin : viewMax - contentMax;
    const float high = contentMax - contentMin <= viewMax - viewMin ? viewMax - contentMax : viewMin - contentMin;
    return std::clamp(offset, std::min(low, high), std::max(low, high));
}

}  // namespace

void PeriodicTableView::setLayout(std::vector<Rect> restingPlaces, Rect viewport, Tracks tracks) {
    resting_ = std::move(restingPlaces);
    viewport_ = viewport;
    tracks_ = tracks;
    content_ = resting_.empty() ? Rect{} : resting_.front();
    for (const Rect& r : resting_) {
        content_.min = glm::min(content_.min, r.min);
        content_.max = glm::max(content_.max, r.max);
    }
    clampOffset();
    place();
}

void PeriodicTableView::zoomAt(Vec2 at, float factor) {
    if (!std::isfinite(factor) || factor <= 0.0f || !std::isfinite(at.x) || !std::isfinite(at.y)) return;
    const float next = std::clamp(scale_ * factor, 1.0f, kMaxScale);
    // The point under `at` stays under it.
    const Vec2 corner{viewport_.min.x, viewport_.max.y};
    offset_ = at - corner - (at - corner - offset_) * (next / scale_);
    scale_ = next;
    clampOffset();
    place();
}

void PeriodicTableView::pan(Vec2 by) {
    if (!std::isfinite(by.x) || !std::isfinite(by.y)) return;
    offset_ += by;
    clampOffset();
    place();
}

void PeriodicTableView::reset() {
    scale_ = 1.0f;
    offset_ = Vec2(0.0f);
    clampOffset();
    place();
}

Rect PeriodicTableView::shownPlace(std::size_t cell) const {
    return scaled(resting_.at(cell), viewport_, scale_, offset_);
}

void PeriodicTableView::clampOffset() {
    const Rect c = scaled(content_, viewport_, scale_, Vec2(0.0f));
    offset_.x = clampAxis(offset_.x, c.min.x, c.max.x, viewport_.min.x, viewport_.max.x);
    offset_.y = clampAxis(offset_.y, c.min.y, c.max.y, viewport_.min.y, viewport_.max.y);
}

void PeriodicTableView::place() {
    const std::size_t count = std::min(cells.size(), resting_.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (!cells[i]) continue;
        Object& cell = *cells[i];
        const Rect r = shownPlace(i);
        setRect(cell, r);
        const bool shown = inside(r, viewport_);
        cell.setShown(shown);
        if (shown && styleCell) styleCell(i, r);
        if (i < cellParts.size() && cellParts[i]) {
            Object& part = *cellParts[i];
            setRect(part, {r.min, {r.max.x, r.min.y + 0.42f * r.height()}});  // the lower part of the cell
            const Label* label = part.find<Label>();
            part.setShown(shown && (!label || !label->text().empty()));
        }
    }
    placeBars();
    screen().markChanged();
}

void PeriodicTableView::placeBars() {
    const Rect c = scaled(content_, viewport_, scale_, offset_);
    const struct {
        Object* bar;
        Rect track;
        int axis;
    } bars[] = {{barAcross.getOrNull(), tracks_.across, 0}, {barDown.getOrNull(), tracks_.down, 1}};
    for (const auto& b : bars) {
        if (!b.bar) continue;
        const float content = c.max[b.axis] - c.min[b.axis], view = viewport_.max[b.axis] - viewport_.min[b.axis];
        const float track = b.track.max[b.axis] - b.track.min[b.axis];
        const bool shown = track > 0.0f && content > view + 0.5f;
        b.bar->setShown(shown);
        if (!shown || b.bar->children().empty()) continue;
        setRect(*b.bar, b.track);
        // The thumb as long as the part in view, at least three times as long as the bar is thick.
        const float thickness = b.track.max[1 - b.axis] - b.track.min[1 - b.axis];
        const float length = std::min(track, std::max(track * view / content, 3.0f * thickness));
        // Across, the start is the left; down, the top.
        const float along = b.axis == 0 ? (viewport_.min.x - c.min.x) / (content - view) : (c.max.y - viewport_.max.y) / (content - view);
        Rect thumb = b.track;
        if (b.axis == 0) {
            thumb.min.x = b.track.min.x + std::clamp(along, 0.0f, 1.0f) * (track - length);
            thumb.max.x = thumb.min.x + length;
        } else {
            thumb.max.y = b.track.max.y - std::clamp(along, 0.0f, 1.0f) * (track - length);
            thumb.min.y = thumb.max.y - length;
        }
        setRect(*b.bar->children().front(), thumb);
    }
}

bool PeriodicTableView::pressOnTable(Vec2 at) const {
    if (!viewport_.contains(at)) return false;
    const Object* top = engine().widgetAt(at);
    if (!top) return true;
    return std::any_of(cells.begin(), cells.end(), [top](const Ref<Object>& c) { return c.getOrNull() == top; });
}

void PeriodicTableView::update() {
    const Input& in = input();
    const int touches = in.touchCount();
    const bool down = touches > 0 || in.pointerHeld();
    if (!down) {
        ++framesSinceLift_;
        tracking_ = false;
    } else if (lastTouches_ == 0 && (in.pointerDown() || touches > 0) && !tracking_) {
        // A new press: the table's only when it starts on the table.
        tracking_ = pressOnTable(touches > 0 ? in.touch(0).position : in.pointerPosition());
        gestured_ = false;
        travel_ = 0.0f;
        framesSinceLift_ = 0;
    }
    if (tracking_ && touches >= 2) {
        const Touch& a = in.touch(0);
        const Touch& b = in.touch(1);
        const Vec2 wasA = a.position - a.deltaPosition, wasB = b.position - b.deltaPosition;
        const float was = glm::length(wasA - wasB), now = glm::length(a.position - b.position);
        if (was > 1.0f && now > 1.0f) zoomAt(0.5f * (a.position + b.position), now / was);
        pan(0.5f * (a.deltaPosition + b.deltaPosition));
        gestured_ = true;
    } else if (tracking_ && touches == 1 && lastTouches_ <= 1) {
        const Vec2 delta = in.touch(0).deltaPosition;
        travel_ += glm::length(delta);
        if (travel_ > kTapSlop * screen().dp()) gestured_ = true;
        if (gestured_) pan(delta);
    }
    lastTouches_ = touches;
    const float wheel = in.axis("Mouse ScrollWheel");
    if (wheel != 0.0f && std::isfinite(wheel) && viewport_.contains(in.pointerPosition()) &&
        pressOnTable(in.pointerPosition()))
        zoomAt(in.pointerPosition(), std::pow(1.1f, std::clamp(wheel, -100.0f, 100.0f) / 10.0f));
}

}  // namespace atomscope

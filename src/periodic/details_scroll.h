#pragma once
// The details panel's lines when they need more height than the panel has
// (a phone at the largest text size, a long word that wraps): a finger or
// the mouse drags them up and down, the wheel scrolls them, and only the
// lines wholly inside the panel's body show, so none is ever cut. A thin bar
// at the body's right edge tells how far down the student has read.
#include <vector>

#include "platform/component.h"
#include "platform/widgets.h"

namespace atomscope {

class DetailsScroll : public Component {
public:
    struct Line {
        Ref<Object> caption, value;
        Rect captionPlace, valuePlace;  // at rest, in pixels, as if the body were as tall as the lines
    };
    Ref<Object> panel;  // the lines and the bar move with it as it slides
    Ref<Object> bar;    // the scroll bar, shown while the lines overflow
    float gutter = 6.0f;  // pixels right of the body that hold the bar

    // The lines at rest and the body they scroll in, with the panel where it
    // stands now; keeps the offset where it still fits (a new layout after a
    // rotation or a new element).
    void setLayout(std::vector<Line> lines, Rect body);
    // Moves the lines up by `pixels` (down for a negative one), within the
    // range that keeps them on the body.
    void scrollBy(float pixels);
    void toTop();
    float offset() const { return offset_; }
    // How far the lines may move: 0 when they fit.
    float range() const;

    void update() override;

private:
    void place();

    std::vector<Line> lines_;
    Rect body_{};
    Vec2 panelAt_{0.0f};  // where the panel stood when the places were given
    Rect shownBody() const;
    float contentHeight_ = 0.0f;
    float offset_ = 0.0f;
    bool tracking_ = false;
    Vec2 last_{0.0f};
};

}  // namespace atomscope

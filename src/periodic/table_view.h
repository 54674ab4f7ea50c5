#pragma once
// The periodic table as a picture a student can enlarge: two fingers pinch
// it between its resting size and four times that, one finger (or the mouse
// standing in for one) drags it, the wheel zooms it at the pointer, and
// reset puts it back. The layout gives every cell its place at rest; the view
// moves the cells by its scale and offset and shows only the cells that lie
// wholly in its viewport, so no cell ever sticks out over the screen's other
// widgets. A press that dragged or pinched opens no element when it lifts.
#include <functional>
#include <vector>

#include "platform/component.h"
#include "platform/widgets.h"

namespace atomscope {

class PeriodicTableView : public Component {
public:
    static constexpr float kMaxScale = 4.0f;
    // How far a finger may move (dp) and still tap.
    static constexpr float kTapSlop = 10.0f;

    std::vector<Ref<Object>> cells;  // one per element, in order of atomic number
    // Objects that go with each cell (its trend value), moved and shown with it.
    std::vector<Ref<Object>> cellParts;
    // Sets a cell's text for the size it is shown at (the atomic number
    // appears once the cell is large enough): cell index and its rectangle.
    std::function<void(std::size_t, Rect)> styleCell;

    // The scroll bars of a table larger than its viewport (a phone at the
    // largest text size): a track along the viewport's foot and one down its
    // right side, each a panel whose child is its thumb, shown while the
    // table shown runs past the viewport that way: a cue that it goes on,
    // and where the student is in it.
    Ref<Object> barAcross, barDown;
    struct Tracks {
        Rect across, down;  // beside the viewport; empty: no room for that bar
    };

    // The cells' places at rest (pixels), the part of the screen they may
    // use and the bars' tracks; called by the layout, which keeps the scale
    // and clamps the offset.
    void setLayout(std::vector<Rect> restingPlaces, Rect viewport, Tracks tracks = {});
    Rect viewport() const { return viewport_; }
    float scale() const { return scale_; }
    Vec2 offset() const { return offset_; }
    // Enlarges by `factor` about `at` (pixels), within 1..kMaxScale.
    void zoomAt(Vec2 at, float factor);
    void pan(Vec2 by);
    void reset();
    // False for the press that has just dragged or pinched the table.
    bool tapAllowed() const { return !gestured_ || framesSinceLift_ > 2; }
    // The rectangle of a cell as the view shows it now.
    Rect shownPlace(std::size_t cell) const;

    void update() override;

private:
    void clampOffset();
    void place();
    void placeBars();
    bool pressOnTable(Vec2 at) const;

    std::vector<Rect> resting_;
    Rect viewport_{};
    Tracks tracks_{};
    Rect content_{};  // all resting places together
    float scale_ = 1.0f;
    Vec2 offset_{0.0f};
    bool tracking_ = false;  // the fingers down began on the table
    bool gestured_ = false;
    float travel_ = 0.0f;    // pixels the finger moved since it went down
    int lastTouches_ = 0;
    int framesSinceLift_ = 0;
};

}  // namespace atomscope

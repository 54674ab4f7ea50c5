#pragma once
// User-interface widgets. A widget object's world position is in screen
// pixels (origin bottom-left); its rectangle is `size` (pixels) placed so
// that `pivot` (0..1 of the size) sits on that position. Text sizes and
// roundings are in dp and drawn at that many times the screen's dp pixels.
// A screen with a layout places its widgets anew when the window is
// resized; on one without, top-level widgets keep their distance to their
// `anchor` (0..1 of the screen: (0,0) bottom-left, (1,1) top-right).
//
// Value changes raise the widget's event at once, also when code sets the
// value, and only when the value really changes; each bound action runs
// guarded to its end before the setter returns.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/action.h"
#include "platform/object.h"
#include "platform/text.h"

namespace atomscope {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;  // width * height * 4 bytes, top row first
};
using PicturePtr = std::shared_ptr<const Picture>;

enum class Align { Left, Center, Right };

class Widget : public Attachment {
public:
    Vec2 size{160.0f, 48.0f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchor{0.0f, 0.0f};
    float fontSize = 22.0f;     // dp
    float minFontSize = text::kMinSizeDp;  // dp: text that does not fit shrinks down to this
    Color textColor{0.12f, 0.14f, 0.18f, 1.0f};
    Color background{0.93f, 0.95f, 0.97f, 1.0f};
    bool blocksPointer = true;  // counts for "pointer over a widget"
    // A menu that pops up where the pointer is: its rectangle is pulled back
    // onto the screen where it would stick out. A position left of and below
    // the screen parks it out of sight.
    bool keepOnScreen = false;

    // The rectangle on the screen, pulled along with the menu it belongs to.
    Rect rect() const;

private:
    Vec2 pull() const;
};

class Label : public Widget {
public:
    explicit Label(std::string text = {}) : text_(std::move(text)) { blocksPointer = false; background.a = 0.0f; }
    const std::string& text() const { return text_; }
    void setText(std::string text);
    Align align = Align::Left;
    bool wrap = false;
    // A ticker: one line at its own size, cut at the rectangle's edges
    // (otherwise text shrinks, and at the smallest size is shortened, to fit),
    // or at `window` where one is set: a band that stays where it is while
    // the label moves through it.
    bool clip = false;
    Rect window{};
    // Where its text is cut: the window where one is set, else its rectangle.
    Rect clipRect() const { return window.width() > 0.0f ? window : rect(); }

private:
    std::string text_;
};

class Button : public Widget {
public:
    explicit Button(std::string text = {}) : text(std::move(text)) {}
    std::string text;
    std::vector<Action> onClick;
    // A text too long for one line breaks at its blanks into as many lines
    // as the button's height holds (otherwise it shrinks on one line).
    bool wrap = false;
    // What a user's press does: every bound action, in order (none when disabled).
    virtual void press();
    // A disabled button is drawn greyed and ignores presses; it still covers
    // what lies behind it.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);

private:
    bool enabled_ = true;
};

// A button that stays on or off: a press flips it, raises onValueChanged,
// then runs the bound actions. On, it shows in its `onBackground`.
class Toggle : public Button {
public:
    explicit Toggle(std::string text = {}, bool on = false);
    bool on() const { return on_; }
    // Raises onValueChanged only when the state changes.
    void setOn(bool on);
    void press() override;
    std::vector<Action> onValueChanged;
    Color offBackground{0.30f, 0.35f, 0.44f, 1.0f};
    Color onBackground{0.13f, 0.55f, 0.36f, 1.0f};

private:
    bool on_;
};

class Slider : public Widget {
public:
    Slider(float min, float max, bool wholeNumbers, float value);
    float min() const { return min_; }
    float max() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    float value() const { return value_; }
    // Clamps to the range (rounding when whole numbers are set); NaN and
    // infinities leave the value as it was, so it is always finite.
    void setValue(float value);
    std::vector<Action> onValueChanged;

private:
    float min_, max_;
    bool whole_;
    float value_;
};

class Dropdown : public Widget {
public:
    explicit Dropdown(std::vector<std::string> options, int index = 0)
        : options(std::move(options)), index_(index) {}
    std::vector<std::string> options;
    std::string placeholder;  // shown while the index names no option
    int index() const { return index_; }
    // Any index is kept as given; an event is raised only when it differs.
    void setIndex(int index);
    std::vector<Action> onValueChanged;

private:
    int index_;
};

// A line of text the user types. Every change raises onValueChanged; the
// Enter key (or a script's `set`) submits it, raising onSubmit.
class TextField : public Widget {
public:
    explicit TextField(std::string placeholder = {}) : placeholder(std::move(placeholder)) {}
    std::string placeholder;  // shown, greyed, while the text is empty
    const std::string& text() const { return text_; }
    void setText(std::string text);
    void submit();
    std::vector<Action> onValueChanged, onSubmit;

private:
    std::string text_;
};

class RawImage : public Widget {
public:
    const PicturePtr& picture() const { return picture_; }
    void setPicture(PicturePtr picture);
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};

private:
    PicturePtr picture_;
};

class Panel : public Widget {
public:
    Panel() { background = {1.0f, 1.0f, 1.0f, 0.94f}; }
    float rounding = 12.0f;  // dp
};

// A line chart in the widget's rectangle: curves through data points, the
// data ranges on the axes, vertical marks at chosen x, ticks along x and the
// axes' titles. The front end draws it as lines and text at the screen's own
// density, so it stays crisp.
class Chart : public Widget {
public:
    Chart() { background = {1.0f, 1.0f, 1.0f, 0.06f}; }
    struct Curve {
        std::string name;  // in the chart's key
        Color color;
        std::vector<Vec2> points;  // data units, x increasing
    };
    struct Mark {
        float x;  // data units
        Color color;
        std::string text;  // written at its top; empty for none
        bool dashed = false;
    };
    Vec2 xRange{0.0f, 1.0f}, yRange{0.0f, 1.0f};
    std::vector<float> xTicks;  // labelled positions along x
    std::string xTitle, yTitle;
    std::vector<Curve> curves;  // the first on top
    std::vector<Mark> marks;
    Color inkColor{0.92f, 0.94f, 0.97f, 1.0f};  // axes, ticks and titles
    // Where a point of data lies in the rectangle, and back (pixels).
    Rect plotArea(float dp) const;
    Vec2 toPixels(Vec2 data, float dp) const;
};

// A widget's text as it is drawn: the lines, the top-left corner of each
// (pixels, origin bottom-left) and the rectangle they cover. Shared by the
// window and the headless dump, so both tell the same.
struct SetText {
    text::Fitted fitted;
    std::vector<Vec2> lineTops;
    Rect bounds;
    bool shortened = false;  // cut with an ellipsis to fit
};
// The text of a label, button, dropdown or text field (its placeholder while
// empty) set into its box at `dp` pixels per dp; none for other widgets and
// empty texts.
std::optional<SetText> setText(const Widget& widget, float dp);
// Where a dropdown's chosen option is written: left of its arrow.
Rect dropdownTextBox(const Dropdown& dropdown, float dp);
// A button's text stands inside a padding on each side, thinner on narrow
// buttons: the padding of a button `width` pixels wide, and the narrowest
// button whose text box holds `textWidth` pixels.
float buttonPadding(float width, float dp);
float buttonWidthHolding(float textWidth, float dp);
// The text set into a box as labels are (for lists drawn by the window).
// A ticker's text is cut at `clipBox` (its box where none is given).
SetText setText(const std::string& text, Rect box, const text::Style& style, Align align,
                std::optional<Rect> clipBox = std::nullopt);

}  // namespace atomscope

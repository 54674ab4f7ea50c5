#pragma once
// The widget pass: every widget object shown in the hierarchy, drawn with
// ImGui at its pixel rectangle in creation order (later ones on top). A
// user's click, drag, pick or typing goes to the engine as pressButton,
// moveSlider, pickDropdown or typeText. Only the top-most widget under the pointer (or the one
// being dragged) takes input, as the engine's own hit test says.
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "window/input_adapter.h"
#include "platform/gl/picture_textures.h"
#include "window/pixel_space.h"
#include "platform/engine.h"
#include "platform/widgets.h"

struct ImDrawList;
struct ImVec2;

namespace atomscope {

class UiContext;

class WidgetDrawer {
public:
    explicit WidgetDrawer(const UiContext& ui) : ui_(ui) {}

    // Call between UiContext::beginFrame and endFrame. `screenSerial` tells
    // screens apart, so no widget state leaks from one screen to the next.
    void draw(Engine& engine, const PixelSpace& space, const UiPointer& pointer, std::uint64_t screenSerial);
    // A dropdown's open list is open over the screen: the back key closes
    // it (in the next pass) before it does anything else.
    bool listOpen() const { return listOpen_ && !closingList_; }
    void closeList() { closingList_ = true; }

    // Where an entry of an open dropdown list was drawn in the last pass,
    // in engine pixels; none when the list is closed or the entry hidden.
    std::optional<Rect> entryRect(const Object& dropdown, int index) const;
    // The text field the keyboard types into (the last pass's), if any.
    const Object* typingField() const { return typing_.getOrNull(); }

private:
    struct Box;
    void button(Engine& engine, Object& o, const Button& b, const Box& box, bool interactive);
    void slider(Engine& engine, Object& o, const Slider& s, const Box& box, bool interactive);
    void dropdown(Engine& engine, Object& o, const Dropdown& d, const Box& box, bool interactive);
    void textField(Engine& engine, Object& o, const TextField& f, const Box& box, bool interactive);
    void label(const Label& l, const Box& box);
    void image(RawImage& img, const Box& box);
    void panel(const Panel& p, const Box& box);
    void chart(const Chart& c, const Box& box);
    void drawText(const SetText& t, unsigned int colour);
    struct Hit {
        bool clicked = false, pressed = false, hovered = false, held = false;
    };
    // The widget's invisible hit area; nothing when it does not take input.
    Hit hit(Object& o, const Box& box, bool interactive);

    const UiContext& ui_;
    const PixelSpace* space_ = nullptr;
    float dp_ = 1.0f;
    ImDrawList* list_ = nullptr;
    Ref<Object> active_;      // the widget being pressed or dragged
    Ref<Object> typing_;      // the text field that has the keyboard
    float grabOffset_ = 0.0f;  // pointer x minus knob x when a knob was grabbed
    bool listOpen_ = false;         // a dropdown's list was open in the last pass
    bool closingList_ = false;      // the next pass closes it
    bool listOpenAtPress_ = false;  // a press on an open dropdown closes it, not reopens it
    std::map<std::pair<const Object*, int>, Rect> entries_;
    PictureTextures textures_;
};

}  // namespace atomscope

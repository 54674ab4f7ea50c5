#pragma once
// A screen's furniture: the back button, heading, hint and toolbar across its
// top (the header), the help, the way back to the start view. The makers
// tell the screen's header which part each object is, so the header places
// them whatever they are called.
#include <functional>
#include <string>
#include <vector>

#include "platform/action.h"
#include "platform/screen.h"
#include "screens/layout.h"
#include "screens/widget_makers.h"

namespace atomscope {
class ManuNavigator;
}

namespace atomscope::ui {

// The parts of a screen's top bar, by what they are.
struct HeaderParts {
    Object* back = nullptr;     // at the left
    Object* heading = nullptr;  // between the back button and the toolbar
    Object* hint = nullptr;     // a wrapped line under the bar
    Object* toolbar = nullptr;  // its buttons and toggles at the right
    std::vector<Object*> lines;  // labels on a line each under the hint
};
enum class HeaderRole { Back, Heading, Hint, Toolbar, Line };
// Marks `object` as the header's part in `role` (the makers below do this).
void addToHeader(Object& object, HeaderRole role);
// The parts marked on the screen (the first of each kind; lines in order).
HeaderParts headerParts(const Screen& screen);

Object& heading(Screen& screen, std::string text, Object* parent = nullptr);  // object "Heading"
Object& hint(Screen& screen, std::string text);                               // object "Hint"
// The screen's toolbar: its buttons (and toggles) are placed by the header at
// the right end of the top bar, so a screen adds one without any placement
// of its own.
Object& toolbar(Screen& screen);
Object& toolbarButton(Screen& screen, std::string name, std::string text, std::vector<Action> onClick);

// The on-screen back button ("BackButton", top-left) calling a ManuNavigator
// whose back target is `target` too, so the device's back key leads there as
// well; returns that navigator, for the screen's other buttons. Create it
// before the screen's viewer: a viewer that makes its own back-key check then
// has the last word within a frame.
ManuNavigator& backButton(Screen& screen, const std::string& target);

// Builds a screen with its help: the help panel's component first (it takes
// the back key while the help is open), then the screen, then the "Help"
// button (in the toolbar of a screen with a back button, else at the top
// left) and the panel with the screen's text from the help table, drawn over
// everything else.
void withHelp(Screen& screen, const std::function<void(Screen&)>& build);

// A notice over the foot of any screen (a file that did not open): made on
// first use, set in the theme's body text on a dark red ground, as wide as
// the screen allows and as high as its text, and placed by the screen's
// layout pass after everything else, so a resize keeps it inside; the next
// press anywhere closes it. A screen that has a label of that name already
// keeps it where it is.
Object& notice(Screen& screen, const std::string& name, const std::string& text);

// The way back to a 3D screen's start view: the "Reset view" button
// ("ResetViewButton", in the toolbar), a double tap on empty 3D space, and
// the keyboard's R (with the arrow keys that turn and + and − that zoom).
// Call it from any screen that turns or zooms its models.
// On the desktop, a toolbar button that lets the window fill the screen
// (F11 does the same); nothing where the front end cannot, nor in a window
// narrower than 600 dp, whose toolbar has no room for it.
void fullScreenButton(Screen& screen);
void resetViewButton(Screen& screen);

// The top bar: the back button at the left, the toolbar's buttons at the
// right, the heading between them (centred on the screen where there is
// room, on a line of its own on narrow screens when the bar is full), the
// hint below, and under it the lines (a measuring tool's reading, the shown
// molecule's shape). Takes that band off `f.free`. The first form places the
// parts the screen's makers marked.
void header(Frame& f);
void header(Frame& f, const HeaderParts& parts);

}  // namespace atomscope::ui

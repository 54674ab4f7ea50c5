#pragma once
// The interface's colours and measures (dp), shared by the widget makers,
// the screen furniture and the layout toolkit.
#include "platform/widgets.h"

namespace atomscope::ui {

inline constexpr Color kAccent{0.16f, 0.45f, 0.75f, 1.0f};
inline constexpr Color kAccentText{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kInk{0.12f, 0.14f, 0.18f, 1.0f};
inline constexpr Color kLightInk{0.92f, 0.94f, 0.97f, 1.0f};
inline constexpr Color kMutedInk{0.70f, 0.78f, 0.88f, 1.0f};
inline constexpr Color kSurface{0.95f, 0.96f, 0.98f, 1.0f};
inline constexpr Color kPanel{0.16f, 0.20f, 0.28f, 1.0f};  // opaque: a menu over a model hides it

inline constexpr float kTouch = 48.0f;  // height of buttons, sliders, dropdowns (44 at the least)
inline constexpr float kGap = 8.0f;     // between widgets
inline constexpr float kBodyText = 16.0f;
inline constexpr float kSmallText = 13.0f;

}  // namespace atomscope::ui

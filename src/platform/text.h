#pragma once
// Text metrics of the interface font (DejaVu Sans), read from the same file
// the window builds its glyphs from, so that text is measured, wrapped and
// shortened alike with and without a window. Sizes are in pixels; a font of
// size s is s pixels from its highest ascent to its lowest descent, and its
// lines are s pixels apart. Glyph advances are summed without kerning, as
// the window draws them.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace atomscope::text {

// The web build reads the same font from where its page preloads it.
#ifndef ATOMSCOPE_FONT_FILE
#define ATOMSCOPE_FONT_FILE "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif
inline constexpr const char* kFontFile = ATOMSCOPE_FONT_FILE;
// No text is drawn smaller than this, in dp.
inline constexpr float kMinSizeDp = 12.0f;

// The code points the interface draws, as inclusive [first, last] pairs ending
// in 0: Latin with Latin-1 and French's œ, Greek, the punctuation of formulas
// and names (dashes, quotes, bullet, ellipsis), super- and subscripts, arrows
// and the common operators. Others are drawn, and measured, as '?'.
std::span<const std::uint16_t> glyphRanges();

// Whether the font file could be read; without it widths are estimated.
bool fontLoaded();

// The width of one line of UTF-8 text (tabs count as four spaces).
float width(std::string_view utf8, float px);

struct Line {
    std::string text;
    float width = 0.0f;
};

// How a text is set into a box.
struct Style {
    float px = 16.0f;     // wanted size
    float minPx = 12.0f;  // smallest size it may shrink to
    bool wrap = false;    // break lines at blanks and after hyphens (inside a word only where no size fits it)
    bool clip = false;    // one line at `px`, cut at the box's edges (a ticker)
};

struct Fitted {
    float px = 0.0f;  // the size the text is set in
    std::vector<Line> lines;
    Vec2 size{0.0f};  // widest line by the lines' total height
    bool shortened = false;  // lines were dropped or cut with an ellipsis
    bool cutWord = false;    // a word was broken inside, where no blank or hyphen was
};

// Sets `utf8` into a box of `box` pixels: at the wanted size when it fits,
// else at the largest size down to `minPx` that fits (wrapped text first
// looks for one that keeps every word whole, so a long German compound
// shrinks rather than breaks), else at `minPx` with
// as many lines as fit and the last one shortened with an ellipsis. Explicit
// line breaks ('\n') are kept. Only a clipped style may exceed the box.
Fitted fit(std::string_view utf8, const Style& style, Vec2 box);

}  // namespace atomscope::text

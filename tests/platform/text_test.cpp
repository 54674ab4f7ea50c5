// The interface font's metrics: texts set into boxes as the window draws
// them (wrapped, shrunk, shortened or clipped), and measured the same.
#include <gtest/gtest.h>

#include "platform/text.h"
#include "platform/utf8.h"
#include "platform/widgets.h"

namespace atomscope {
namespace {

float widest(const text::Fitted& f) {
    float w = 0;
    for (const auto& l : f.lines) w = std::max(w, l.width);
    return w;
}

TEST(Text, TheInterfaceFontIsReadAndWidthsScaleWithTheSize) {
    ASSERT_TRUE(text::fontLoaded());
    const float at10 = text::width("Hexagonal close packing", 10);
    EXPECT_GT(at10, 100.0f);
    EXPECT_NEAR(text::width("Hexagonal close packing", 25), 2.5f * at10, 1e-3f);
    EXPECT_LT(text::width("i", 20), text::width("m", 20));
    EXPECT_FLOAT_EQ(text::width("a\tb", 20), text::width("a    b", 20));
    // A code point the interface does not draw is drawn, and measured, as '?'.
    EXPECT_FLOAT_EQ(text::width("\xE4\xB8\xAD", 20), text::width("?", 20));
    EXPECT_FLOAT_EQ(text::width("\xFF", 20), text::width("?", 20));  // broken UTF-8
}

TEST(Text, ATextIsSetIntoItsBox) {
    const std::string name = "Cyclotrimetaphosphoric acid";
    const float w = text::width(name, 20);
    struct Case {
        const char* what;
        text::Style style;
        Vec2 box;
        float px;  // the size it is set in
        std::size_t lines;
        bool shortened;
    } cases[] = {
        {"fits as it is", {20, 12, false, false}, {w + 1, 24}, 20, 1, false},
        {"shrinks to fit one line", {20, 12, false, false}, {0.8f * w, 24}, 16, 1, false},
        {"wraps onto two lines", {20, 12, true, false}, {0.9f * w, 44}, 20, 2, false},
        {"shortened at the smallest size", {20, 12, false, false}, {0.3f * w, 24}, 12, 1, true},
        {"as many lines as fit, the last shortened", {20, 12, true, false}, {0.25f * w, 13}, 12, 1, true},
        {"a ticker keeps its size and runs past", {20, 12, false, true}, {0.3f * w, 24}, 20, 1, false},
    };
    for (const Case& c : cases) {
        const text::Fitted f = text::fit(name, c.style, c.box);
        EXPECT_NEAR(f.px, c.px, 0.25f) << c.what;
        EXPECT_EQ(f.lines.size(), c.lines) << c.what;
        EXPECT_EQ(f.shortened, c.shortened) << c.what;
        if (!c.style.clip) {
            EXPECT_LE(widest(f), c.box.x + 0.01f) << c.what;
            EXPECT_LE(f.size.y, c.box.y + 0.01f) << c.what;
        }
        if (c.shortened) {
            EXPECT_NE(f.lines.back().text.find("\xE2\x80\xA6"), std::string::npos) << c.what;
        }
    }
    // Explicit line breaks stay; a word too long for any line is cut.
    EXPECT_EQ(text::fit("26\nFe", {14, 10, false, false}, {40, 40}).lines.size(), 2u);
    const text::Fitted cut = text::fit("Pneumonoultramicroscopic", {20, 20, true, false}, {60, 400});
    EXPECT_GT(cut.lines.size(), 2u);
    EXPECT_FALSE(cut.shortened);
    EXPECT_TRUE(cut.cutWord);
    EXPECT_LE(widest(cut), 60.0f);
    // Long compounds: a line may end after a hyphen, and a word is set smaller
    // rather than broken inside where a smaller size keeps it whole.
    const std::string compound = "3D-Mol\xC3\xA9kulmodelle";
    const float tail = text::width("Mol\xC3\xA9kulmodelle", 20);
    const text::Fitted hyphen = text::fit(compound, {20, 12, true, false}, {tail + 2, 60});
    ASSERT_EQ(hyphen.lines.size(), 2u);
    EXPECT_EQ(hyphen.lines[0].text, "3D-");
    EXPECT_FLOAT_EQ(hyphen.px, 20.0f);
    EXPECT_FALSE(hyphen.cutWord);
    const std::string word = "Molek\xC3\xBClwerkstatt";
    const text::Fitted whole = text::fit(word, {20, 12, true, false}, {0.8f * text::width(word, 20), 60});
    ASSERT_EQ(whole.lines.size(), 1u);
    EXPECT_EQ(whole.lines[0].text, word);
    EXPECT_NEAR(whole.px, 16.0f, 0.25f);
    EXPECT_FALSE(whole.cutWord);
    // A minus sign of a charge or a bond dash at a word's edge is no place to break.
    EXPECT_EQ(text::fit("-OH and NH3-", {20, 12, true, false}, {text::width("-OH and", 20) + 1, 60}).lines[1].text,
              "NH3-");
    // A box squeezed to no width (a layout on a tiny window) sets nothing and reads nothing past the text.
    for (float width : {0.0f, -30.0f}) EXPECT_TRUE(text::fit("Step 2", {14, 12, true, false}, {width, 40}).shortened);
}

TEST(Text, HugeTextsAreSetInTimeThatGrowsWithTheirLength) {
    // A word of 200,000 letters wraps into lines that hold it all, each as wide as fits.
    const std::string word(200000, 'W');
    const text::Fitted wrapped = text::fit(word, {14, 14, true, false}, {300, 1e9f});
    std::string joined;
    for (const auto& l : wrapped.lines) {
        EXPECT_LE(l.width, 300.0f);
        joined += l.text;
    }
    EXPECT_EQ(joined, word);
    EXPECT_GT(wrapped.lines.front().width, 300.0f - text::width("W", 14));
    // The same in a box of three lines: shortened with an ellipsis at the end.
    const text::Fitted cut = text::fit(word + " and more", {14, 12, true, false}, {300, 40});
    EXPECT_TRUE(cut.shortened);
    EXPECT_EQ(cut.lines.size(), 3u);
    EXPECT_NE(cut.lines.back().text.find("\xE2\x80\xA6"), std::string::npos);
    EXPECT_LE(widest(cut), 300.0f + 0.01f);
}

TEST(Utf8, BrokenSequencesReadAsReplacementCharacters) {
    const std::string r = "\xEF\xBF\xBD";
    struct Case {
        std::string in, out;
    } cases[] = {
        {"Benzene \xE2\x80\x94 C\xE2\x82\x86H\xE2\x82\x86", "Benzene \xE2\x80\x94 C\xE2\x82\x86H\xE2\x82\x86"},
        {"a\xFF" "b", "a" + r + "b"},                       // a byte no UTF-8 text holds
        {"\xC3", r},                                     // cut short
        {"\xC0\xAF", r + r},                             // overlong
        {"\xED\xA0\x80", r + r + r},                     // a surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},             // past U+10FFFF
        {"\xE2\x82x", r + r + "x"},                      // a lead byte, a lone continuation
    };
    for (const Case& c : cases) EXPECT_EQ(utf8::valid(c.in), c.out) << c.in;
    EXPECT_EQ(utf8::excerpt("Cyclohexane", 5), "Cyclo\xE2\x80\xA6");
    EXPECT_EQ(utf8::excerpt("\xCE\xB1\xCE\xB2", 1), "\xCE\xB1\xE2\x80\xA6");  // whole characters
    EXPECT_EQ(utf8::excerpt("short"), "short");
    // Labels show replacement characters for bytes from outside.
    Label label;
    label.setText("H\xFE\xFF");
    EXPECT_EQ(label.text(), "H" + r + r);
}

}  // namespace
}  // namespace atomscope

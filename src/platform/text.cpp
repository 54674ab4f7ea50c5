#include "platform/text.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <tuple>

#include "platform/utf8.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace atomscope::text {

namespace {

// Latin with Latin-1 (and French's œ), the Greek letters, the punctuation of formulas and
// names, super- and subscripts, the vulgar fractions of cell counts, the arrows of reactions and equilibria, and
// the common operators. Every range costs atlas memory in every font size,
// so they hold what chemistry text needs.
constexpr std::uint16_t kRanges[] = {
    0x0020, 0x00FF, 0x0152, 0x0153, 0x0391, 0x03A9, 0x03B1, 0x03C9, 0x2010, 0x2044, 0x2070, 0x209F, 0x2150, 0x215F, 0x2190, 0x2199,
    0x21C4, 0x21CC, 0x2212, 0x2213, 0x2218, 0x221E, 0x2248, 0x2248, 0x2260, 0x2261, 0x2264, 0x2265,
    0x22C5, 0x22C5, 0,
};
constexpr std::uint32_t kLastCodePoint = 0x22C5;
constexpr float kEstimatedAdvance = 0.55f;  // of the size, when the font file is missing

bool drawn(std::uint32_t c) {
    for (std::size_t i = 0; kRanges[i] != 0; i += 2)
        if (c >= kRanges[i] && c <= kRanges[i + 1]) return true;
    return false;
}

// Advances of every drawn code point for a font of size 1 px.
class Metrics {
public:
    Metrics() : advances_(kLastCodePoint + 1, 0.0f) {
        std::ifstream in(kFontFile, std::ios::binary);
        const std::vector<unsigned char> data{std::istreambuf_iterator<char>(in), {}};
        stbtt_fontinfo info{};
        if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
            std::cerr << "atomscope: cannot read " << kFontFile << "; text widths are estimated\n";
            std::fill(advances_.begin(), advances_.end(), kEstimatedAdvance);
            return;
        }
        loaded_ = true;
        const float scale = stbtt_ScaleForPixelHeight(&info, 1.0f);
        for (std::uint32_t c = 0; c <= kLastCodePoint; ++c) {
            if (!drawn(c)) continue;
            const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
            if (glyph == 0) continue;
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
            advances_[c] = static_cast<float>(advance) * scale;
            present_.push_back(c);
        }
        std::sort(present_.begin(), present_.end());
    }
    bool loaded() const { return loaded_; }
    float advance(std::uint32_t c) const {
        if (c == '\t') return 4.0f * advances_[' '];
        if (c <= kLastCodePoint && (!loaded_ || std::binary_search(present_.begin(), present_.end(), c)))
            return advances_[c];
        return advances_['?'];
    }

private:
    std::vector<float> advances_;
    std::vector<std::uint32_t> present_;
    bool loaded_ = false;
};

const Metrics& metrics() {
    static const Metrics m;
    return m;
}

using utf8::decode;

std::vector<std::string_view> paragraphs(std::string_view text) {
    std::vector<std::string_view> out;
    for (;;) {
        const std::size_t end = text.find('\n');
        out.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return out;
        text.remove_prefix(end + 1);
    }
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Greedy breaking at blanks and after a hyphen inside a word ("3D-" and
// "Molekülmodelle" may stand on lines of their own); a piece longer than a
// line is cut where it must, and `cutWord` says so, for the caller to try a
// smaller size first. Each character is measured once, so the work grows
// with the text.
void wrapParagraph(std::string_view p, float maxWidth, float px, std::vector<Line>& out, bool& cutWord) {
    p = trimmed(p);
    std::string line;
    float lineWidth = 0.0f;
    const float space = metrics().advance(' ') * px;
    auto flush = [&] {
        out.push_back({line, lineWidth});
        line.clear();
        lineWidth = 0.0f;
    };
    std::size_t at = 0;
    bool afterBlank = false;  // the piece follows a blank, not a hyphen of its word
    while (at < p.size()) {
        if (p[at] == ' ') {
            ++at;
            afterBlank = true;
            continue;
        }
        // The piece runs to the next blank or through the next hyphen that has letters after it.
        std::size_t end = at;
        while (end < p.size() && p[end] != ' ') {
            if (p[end] == '-' && end > at && end + 1 < p.size() && p[end + 1] != ' ') {
                ++end;
                break;
            }
            ++end;
        }
        const std::string_view word = p.substr(at, end - at);
        at = end;
        const bool blank = afterBlank && !line.empty();
        afterBlank = false;
        const float w = width(word, px);
        const float join = blank ? space : 0.0f;
        if (!line.empty() && lineWidth + join + w <= maxWidth) {
            if (blank) line += ' ';
            line += word;
            lineWidth += join + w;
            continue;
        }
        if (!line.empty()) flush();
        if (w <= maxWidth) {
            line = std::string(word);
            lineWidth = w;
            continue;
        }
        // Cut the piece: as many characters as fit on each line, at least one.
        cutWord = true;
        std::size_t from = 0, cut = 0;
        float piece = 0.0f;
        while (cut < word.size()) {
            const auto [c, length] = decode(word.substr(cut));
            const float advance = metrics().advance(c) * px;
            if (cut > from && piece + advance > maxWidth) {
                out.push_back({std::string(word.substr(from, cut - from)), piece});
                from = cut;
                piece = 0.0f;
            }
            piece += advance;
            cut += length;
        }
        line = std::string(word.substr(from));
        lineWidth = piece;
    }
    if (!line.empty() || out.empty()) flush();
}

struct SetLines {
    std::vector<Line> lines;
    bool cutWord = false;  // a word was cut inside, where no blank or hyphen was
};

SetLines setLines(std::string_view text, float maxWidth, float px, bool wrap) {
    SetLines set;
    for (std::string_view p : paragraphs(text)) {
        if (wrap) {
            wrapParagraph(p, maxWidth, px, set.lines, set.cutWord);
        } else {
            const std::string_view t = trimmed(p);
            set.lines.push_back({std::string(t), width(t, px)});
        }
    }
    return set;
}

bool fits(const std::vector<Line>& lines, float px, Vec2 box) {
    constexpr float slack = 0.01f;
    if (static_cast<float>(lines.size()) * px > box.y + slack) return false;
    return std::all_of(lines.begin(), lines.end(), [&](const Line& l) { return l.width <= box.x + slack; });
}

// The line cut to fit `maxWidth` with an ellipsis after it (empty when not even that fits).
Line shortened(const Line& line, float maxWidth, float px, bool always) {
    if (!always && line.width <= maxWidth) return line;
    const std::string_view dots = "\xE2\x80\xA6";
    const std::string_view s = trimmed(line.text);
    const float room = maxWidth - width(dots, px);
    if (room < 0.0f) return {};
    // The longest start of the line that leaves room for the dots (blanks at its end dropped).
    std::size_t keep = 0, at = 0;
    float sum = 0.0f;
    while (at < s.size()) {
        const auto [c, length] = decode(s.substr(at));
        sum += metrics().advance(c) * px;
        if (sum > room) break;
        at += length;
        if (c != ' ') keep = at;
    }
    const std::string candidate = std::string(s.substr(0, keep)) + std::string(dots);
    return {candidate, width(candidate, px)};
}

Fitted measure(const std::vector<Line>& lines, float px) {
    Fitted f{px, lines, {0.0f, px * static_cast<float>(lines.size())}, false};
    for (const Line& l : lines) f.size.x = std::max(f.size.x, l.width);
    return f;
}

Fitted compute(std::string_view raw, const Style& style, Vec2 box) {
    std::string expanded;  // tabs become four blanks, drawn as they are measured
    for (char c : raw) expanded += c == '\t' ? std::string_view("    ") : std::string_view(&c, 1);
    const std::string_view utf8 = expanded;
    if (style.clip) return measure(setLines(utf8, box.x, style.px, false).lines, style.px);
    const float minPx = std::min(style.minPx, style.px);
    auto at = [&](float px) { return setLines(utf8, box.x, px, style.wrap); };
    // A smaller size that keeps every word whole is better than a larger one
    // that cuts a word inside; only when none does is a word cut.
    for (const bool wholeWords : {true, false}) {
        auto fitsAt = [&](float px) {
            const SetLines set = at(px);
            return (!wholeWords || !set.cutWord) && fits(set.lines, px, box);
        };
        auto measured = [&](float px) {
            const SetLines set = at(px);
            Fitted f = measure(set.lines, px);
            f.cutWord = set.cutWord;
            return f;
        };
        if (fitsAt(style.px)) return measured(style.px);
        if (!fitsAt(minPx)) continue;
        // The largest size that fits, to a quarter pixel.
        float lo = minPx, hi = style.px;
        while (hi - lo > 0.25f) {
            const float mid = 0.5f * (lo + hi);
            if (fitsAt(mid)) lo = mid;
            else hi = mid;
        }
        return measured(lo);
    }
    const bool cutWord = at(minPx).cutWord;
    std::vector<Line> lines = at(minPx).lines;
    const std::size_t room = std::max<std::size_t>(1, static_cast<std::size_t>(std::floor(box.y / minPx + 0.01f)));
    const bool cut = lines.size() > room;
    if (cut) lines.resize(room);
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i] = shortened(lines[i], box.x, minPx, cut && i + 1 == lines.size());
    Fitted f = measure(lines, minPx);
    f.shortened = true;
    f.cutWord = cutWord;
    return f;
}

}  // namespace

std::span<const std::uint16_t> glyphRanges() { return kRanges; }

bool fontLoaded() { return metrics().loaded(); }

float width(std::string_view utf8, float px) {
    float sum = 0.0f;
    while (!utf8.empty()) {
        const auto [c, length] = decode(utf8);
        sum += metrics().advance(c);
        utf8.remove_prefix(length);
    }
    return sum * px;
}

Fitted fit(std::string_view utf8, const Style& style, Vec2 box) {
    // The window sets the same few texts in every frame: keep what was set.
    using Key = std::tuple<std::string, float, float, bool, bool, float, float>;
    static std::map<Key, Fitted> memo;
    Key key{std::string(utf8), style.px, style.minPx, style.wrap, style.clip, box.x, box.y};
    if (auto it = memo.find(key); it != memo.end()) return it->second;
    if (memo.size() > 4096) memo.clear();
    Fitted f = compute(utf8, style, box);
    memo.emplace(std::move(key), f);
    return f;
}

}  // namespace atomscope::text

/*
 * Turns UTF-8 bytes into code points and back, so that outside text can be cleaned or quoted.
 * Decoding takes one sequence at a time and moves on by at least one byte even on bad input;
 * cleaning and quoting loop over it, so they cut text only where a decoded sequence ends.
 */
#include "platform/utf8.h"

namespace atomscope::utf8 {

namespace {

void append(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::pair<std::uint32_t, std::size_t> decode(std::string_view s) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = b(0);
    if (lead < 0x80) return {lead, 1};
    // Continuation bytes (0x80 to 0xBF) and the leads 0xC0 and 0xC1, which could only start
    // overlong forms, get length 0, as do bytes from 0xF8 up.
    const std::size_t length = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || s.size() < length) return {kReplacement, 1};
    // Keeps the lead's payload bits: mask 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2 80 A6
    // builds up as 0x2, 0x80, 0x2026.
    std::uint32_t c = lead & (0x3F >> (length - 1));
    for (std::size_t i = 1; i < length; ++i) {
        if ((b(i) & 0xC0) != 0x80) return {kReplacement, 1};
        c = (c << 6) | (b(i) & 0x3F);
    }
    static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kLeast[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {kReplacement, 1};
    return {c, length};
}

std::string valid(std::string_view s) {
    std::size_t at = 0;
    while (at < s.size()) {  // the common case: nothing to replace, no copy made piecewise
        const auto [c, length] = decode(s.substr(at));
        // A U+FFFD really present in the text decodes with length 3, so length 1 is what marks a
        // broken byte.
        if (c == kReplacement && length == 1) break;
        at += length;
    }
    if (at == s.size()) return std::string(s);
    std::string out(s.substr(0, at));
    while (at < s.size()) {
        const auto [c, length] = decode(s.substr(at));
        if (c == kReplacement) append(out, c);
        else out.append(s.substr(at, length));
        at += length;
    }
    return out;
}

std::string excerpt(std::string_view s, std::size_t maxCodePoints) {
    std::size_t at = 0, count = 0;
    while (at < s.size() && count < maxCodePoints) {
        // A broken byte counts as one character, as it becomes one U+FFFD below.
        at += decode(s.substr(at)).second;
        ++count;
    }
    std::string out = valid(s.substr(0, at));
    if (at < s.size()) out += "\xE2\x80\xA6";
    return out;
}

}  // namespace atomscope::utf8

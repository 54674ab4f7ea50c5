#pragma once
// Reading text files line by line, as the molecule readers do.
#include <algorithm>
#include <string_view>
#include <vector>

namespace atomscope {

// The lines of a text, without their line ends ("\n" or "\r\n").
inline std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view l = text.substr(at, end - at);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        lines.push_back(l);
        at = end + 1;
    }
    return lines;
}

// A text without the blanks, tabs and carriage returns around it.
inline std::string_view trimmed(std::string_view s) {
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string_view::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

}  // namespace atomscope

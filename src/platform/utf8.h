#pragma once
// UTF-8 as the interface reads it: text from outside (a file's title, a
// dropped file's name, typed text) may hold any bytes; every broken, overlong
// or surrogate sequence reads as one U+FFFD replacement character.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace atomscope::utf8 {

inline constexpr std::uint32_t kReplacement = 0xFFFD;

// The code point at the start of a non-empty `s` and the bytes it takes (a
// broken sequence takes its first byte only, so reading moves on).
std::pair<std::uint32_t, std::size_t> decode(std::string_view s);

// `s` with every broken sequence replaced by U+FFFD; valid text is returned as it is.
std::string valid(std::string_view s);

// At most `maxCodePoints` characters of `s` (valid UTF-8), with "…" after
// them when it was cut: for quoting outside text in a message.
std::string excerpt(std::string_view s, std::size_t maxCodePoints = 40);

}  // namespace atomscope::utf8

#include "runner/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/decimal.h"

namespace atomscope {

std::optional<long long> parseWhole(std::string_view text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

std::optional<double> parseFiniteDouble(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [at, error] = parseDecimal(text.data(), end, value);
    if (error != std::errc() || at != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<float> parseFinite(std::string_view text) {
    const auto value = parseFiniteDouble(text);
    if (!value || std::abs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*value);
}

}  // namespace atomscope

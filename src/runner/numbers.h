#pragma once
// Numbers typed by a user (command line, scripts): whole numbers as
// integers, others as finite floating-point values. NaN, infinities and
// values beyond the target type's range are no numbers here.
#include <optional>
#include <string_view>

namespace atomscope {

// A decimal integer ("42", "-3"); none for anything else, also "3e9" or "2.5".
std::optional<long long> parseWhole(std::string_view text);
// A finite number that fits a float ("1.5", "-2e3"); none for "nan", "inf", "1e39".
std::optional<float> parseFinite(std::string_view text);
// Same, for values that are narrowed later (a slider clamps to its range).
std::optional<double> parseFiniteDouble(std::string_view text);

}  // namespace atomscope

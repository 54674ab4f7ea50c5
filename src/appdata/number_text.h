#pragma once
#include <string>

namespace atomscope {

// A float as a general decimal number: up to seven significant digits, no
// trailing zeros ("3", "2.5", "0.1"), exponent form only for very large or
// small values, with the locale's decimal separator.
std::string floatText(float value);

}  // namespace atomscope

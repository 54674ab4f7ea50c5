#pragma once
// Numbers as the current language (appdata/messages.h) writes them: a
// decimal point in English, a decimal comma in Spanish, German, French and
// Portuguese; no grouping of thousands (a chemist's 1538 °C reads alike in
// all five). Texts of the catalogue take them in as placeholders.
#include <string>
#include <string_view>

namespace atomscope {

// A float as a general decimal number: up to seven significant digits, no
// trailing zeros ("3", "2.5", "0.1"; "2,5" in German), exponent form only for
// very large or small values.
std::string floatText(float value);
// A number with exactly `decimals` digits after the separator ("1.008",
// "1,008"); "-0" and "-0.0" read as "0" and "0.0".
std::string fixedText(double value, int decimals);
// A whole number ("12", "-3").
std::string integerText(long value);
// A number and its unit, spaced as the language writes them: English keeps a
// plain space ("1538 °C", "2.1 Å"), the others a no-break space, so that a
// wrapped line never parts them. A unit of "%" follows English and
// Portuguese numbers directly ("50%") and the others after a no-break space
// ("50 %").
std::string quantityText(std::string_view number, std::string_view unit);

}  // namespace atomscope

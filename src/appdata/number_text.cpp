/*
 * Turns numbers into display text by letting the C library format them with a point and then
 * swapping in the comma where the current language calls for one. Whole numbers skip that step,
 * having no separator. The unit step takes the number as finished text and decides only what
 * stands between it and the unit.
 */
#include "appdata/number_text.h"

#include <cstdio>
#include <string>

#include "appdata/messages.h"

namespace atomscope {

namespace {

bool decimalComma() { return currentLanguage() != kSourceLanguage && currentLanguage() != kPseudoLanguage; }

// The C library writes a point whatever the language ("C" locale): the
// language's separator goes in here, and "-0" reads as "0".
std::string written(const char* format, double value, int decimals = 0) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, decimals, value);
    std::string text = buffer;
    // Text made up of nothing but minus, zeros and point is a negative that rounded away: -0.04
    // with one decimal prints as "-0.0" and leaves as "0.0".
    if (text.find_first_not_of("-0.") == std::string::npos && text[0] == '-') text.erase(0, 1);
    if (decimalComma())
        if (const auto point = text.find('.'); point != std::string::npos) text[point] = ',';
    return text;
}

}  // namespace

std::string floatText(float value) { return written("%.*G", static_cast<double>(value), 7); }

std::string fixedText(double value, int decimals) { return written("%.*f", value, decimals); }

std::string integerText(long value) { return std::to_string(value); }

std::string quantityText(std::string_view number, std::string_view unit) {
    const std::string& language = currentLanguage();
    const bool english = language == kSourceLanguage || language == kPseudoLanguage;
    std::string text(number);
    if (unit == "%") {
        if (!english && language != "pt") text += "\xC2\xA0";
    } else {
        text += english ? " " : "\xC2\xA0";
    }
    return text.append(unit);
}

}  // namespace atomscope

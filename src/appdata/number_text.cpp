#include "appdata/number_text.h"

#include <cstdio>
#include <string>

namespace atomscope {

std::string floatText(float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
    std::string text = buffer;
    // The C library already writes the locale's separator; "-0" reads as "0".
    if (text == "-0") text = "0";
    return text;
}

}  // namespace atomscope

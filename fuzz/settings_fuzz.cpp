// The kept settings text: any bytes give settings within their choices that
// write out and read back the same, or a reason and nothing.
#include <algorithm>
#include <cstdint>
#include <string>

#include "appdata/kept_settings.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto settings = atomscope::parseSettings(text, why);
    if (!settings) {
        FUZZ_CHECK(!why.empty());
        return 0;
    }
    const auto& scales = atomscope::kTextScales;
    FUZZ_CHECK(std::find(scales.begin(), scales.end(), settings->textScale) != scales.end());
    std::string again;
    const auto back = atomscope::parseSettings(atomscope::settingsText(*settings), again);
    FUZZ_CHECK(back && back->textScale == settings->textScale && back->colourBlindSafe == settings->colourBlindSafe);
    return 0;
}

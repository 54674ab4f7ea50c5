// The script language: any text reads as commands whose numbers are finite
// and in range, up to a ScriptError that names a line the script has.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "runner/script.h"

using atomscope::ScriptCommand;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    const long lines = 1 + static_cast<long>(std::count(text.begin(), text.end(), '\n'));
    auto reader = atomscope::scriptFromText(std::move(text));
    int last = 0;
    try {
        while (const auto c = reader.next()) {
            FUZZ_CHECK(c->line > last && c->line <= lines);
            last = c->line;
            FUZZ_CHECK(std::isfinite(c->at.x) && std::isfinite(c->at.y));
            FUZZ_CHECK(std::isfinite(c->amount) && (!c->value || std::isfinite(*c->value)));
            if (c->kind == ScriptCommand::Kind::Frames) FUZZ_CHECK(c->count >= 0 && c->count <= atomscope::kMaxFrames);
            if (c->kind == ScriptCommand::Kind::Touch || c->kind == ScriptCommand::Kind::Untouch)
                FUZZ_CHECK(c->count >= 0 && c->count <= atomscope::kMaxTouchId);
        }
    } catch (const atomscope::ScriptError& e) {
        long line = 0;
        FUZZ_CHECK(std::sscanf(e.what(), "line %ld: ", &line) == 1 && line > last && line <= lines);
    }
    return 0;
}

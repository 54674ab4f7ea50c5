// The command line: arguments (split at NUL bytes) give options within
// their ranges, or a UsageError.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "runner/command_line.h"
#include "runner/script.h"

// Turns the fuzzer's bytes into an argument list and checks the numbers of whatever options the
// parser accepts. An exception other than UsageError escapes and counts as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One argument exists before any byte is read: empty input is one empty argument.
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) args.emplace_back();
        else args.back() += static_cast<char>(data[i]);
    }
    try {
        const atomscope::Options o = atomscope::parseCommandLine(args);
        FUZZ_CHECK(o.width > 0 && o.height > 0 && o.width <= 16384 && o.height <= 16384);
        FUZZ_CHECK(std::isfinite(o.uiScale) && o.uiScale >= 0.5f && o.uiScale <= 4.0f);
        FUZZ_CHECK(!o.frames || (*o.frames > 0 && *o.frames <= atomscope::kMaxFrames));
    } catch (const atomscope::UsageError&) {
    }
    return 0;
}

// The page's address: any query gives a screen name and choices, each with
// a key of its own (the screen is never a choice).
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "screens/page_address.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string query(reinterpret_cast<const char*>(data), size);
    const atomscope::PageAddress address = atomscope::parseAddressQuery(query);
    for (const auto& [key, value] : address.choices) FUZZ_CHECK(!key.empty() && key != "screen");
    return 0;
}

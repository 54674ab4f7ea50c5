#pragma once
// What the "Help" panel of each screen says, in one table.
#include <string_view>

namespace atomscope {

// The help text of the screen of that name; empty for a name the table
// does not hold.
std::string_view helpText(std::string_view screenName);

}  // namespace atomscope

#pragma once
// What the "Help" panel of each screen says, in one table.
#include <string>
#include <string_view>

namespace atomscope {

// The help text of the screen of that name in the current language; empty
// for a name the table does not hold.
std::string helpText(std::string_view screenName);

}  // namespace atomscope

#pragma once
#include <map>
#include <string>
#include <string_view>

namespace atomscope {

// Every file of assets/lang, by "<language>/<area>" ("de/ui"), as embedded
// at build time.
const std::map<std::string, std::string_view>& embeddedMessageFiles();

}  // namespace atomscope

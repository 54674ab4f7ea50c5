#pragma once
#include <map>
#include <string>
#include <string_view>

namespace atomscope {

// Every file of assets/molecules, by file name without ".mol" ("XeF4",
// "cis-but-2-ene"), as embedded at build time.
const std::map<std::string, std::string_view>& embeddedMolecules();

}  // namespace atomscope

#pragma once
// The front ends' picture downloads: over the network, trusting the system's
// certificate authorities.
#include <memory>

#include "platform/web.h"

namespace atomscope {

std::unique_ptr<Downloads> makeNetDownloads();

}  // namespace atomscope

#include "platform/net/net_downloads.h"

#include "platform/net/curl_downloads.h"

namespace atomscope {

std::unique_ptr<Downloads> makeNetDownloads() { return std::make_unique<CurlDownloads>(); }

}  // namespace atomscope

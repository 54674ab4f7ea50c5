#pragma once
// Picture downloads through the browser (emscripten_fetch), with the limits
// of the desktop's downloads where a browser lets a page set them: only http
// and https addresses, a bound on the body's size and on the time the whole
// transfer takes. The browser follows redirects by itself; the page's
// Content-Security-Policy bounds where they may lead. A picture from another
// origin arrives only if its server allows it (CORS); otherwise the download
// is done with no picture, as a failed one is.
//
// The browser calls back between frames, so poll() only cancels transfers
// whose handle was dropped.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/web.h"

namespace atomscope {

class FetchDownloads : public Downloads {
public:
    struct Options {
        std::size_t maxBytes = 8 * 1024 * 1024;  // of the body
        unsigned long timeoutMilliseconds = 20000;
    };

    FetchDownloads() = default;
    explicit FetchDownloads(Options options) : options_(options) {}
    ~FetchDownloads() override;
    FetchDownloads(const FetchDownloads&) = delete;
    FetchDownloads& operator=(const FetchDownloads&) = delete;

    std::shared_ptr<Download> start(const std::string& url) override;
    void poll() override;

    struct Transfer;

private:
    Options options_;
    std::vector<std::shared_ptr<Transfer>> active_;
};

}  // namespace atomscope

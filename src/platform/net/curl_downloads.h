#pragma once
// Picture downloads over HTTP and HTTPS. Transfers advance a little in each
// poll() and never hold up the frame; a finished body is decoded on a worker
// thread of its own, and the download is done, with its picture, in the first
// poll after the decoding ends: no frame waits for a large picture. Downloads
// are started, polled and finished on one thread.
//
// Only a 200 response whose body decodes counts. A refused, failed,
// redirected-too-often, oversized, timed-out or undecodable download is done
// with no picture.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/web.h"

namespace atomscope {

class CurlDownloads : public Downloads {
public:
    struct Options {
        std::string caFile;                      // certificate authorities to trust; empty: the system's
        long maxRedirects = 5;                   // 0, or a negative bound: none followed
        std::size_t maxBytes = 8 * 1024 * 1024;  // of the body
        long timeoutSeconds = 20;                // for the whole transfer, redirects included
        long connectTimeoutSeconds = 10;
    };

    CurlDownloads();
    explicit CurlDownloads(Options options);
    // Downloads still under way finish with no picture; their handles stay valid.
    ~CurlDownloads() override;
    CurlDownloads(const CurlDownloads&) = delete;
    CurlDownloads& operator=(const CurlDownloads&) = delete;

    // A download whose handle is dropped before it is done is cancelled at
    // the next poll.
    std::shared_ptr<Download> start(const std::string& url) override;
    void poll() override;
    bool busy() const override;

private:
    struct State;
    Options options_;
    std::unique_ptr<State> state_;
};

}  // namespace atomscope

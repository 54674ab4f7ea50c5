#include "platform/net/curl_downloads.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <new>
#include <vector>

#include "platform/net/curl_library.h"
#include "platform/net/picture_decoder.h"

namespace atomscope {
namespace {

// What the caller holds. It shares nothing with the transfer but itself, so
// either may outlive the other.
struct Outcome final : Download {
    bool finished = false;
    PicturePtr result;
    bool done() const override { return finished; }
    PicturePtr picture() const override { return result; }
    void finish(PicturePtr picture) {
        finished = true;
        result = std::move(picture);
    }
};

struct Transfer {
    CURL* easy = nullptr;
    std::weak_ptr<Outcome> outcome;
    std::size_t maxBytes = 0;
    std::vector<unsigned char> body;
};

// A short count stops the transfer with a write error.
std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (n > transfer.maxBytes - transfer.body.size()) return 0;  // bodies without a Content-Length end here
    try {
        transfer.body.insert(transfer.body.end(), data, data + n);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return n;
}

bool configure(const CurlLibrary& curl, CURL* easy, const std::string& url, const CurlDownloads::Options& options,
               Transfer& transfer) {
    bool ok = true;
    auto set = [&](CURLoption option, auto value) { ok = ok && curl.easy_setopt(easy, option, value) == CURLE_OK; };
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, std::max(0L, options.maxRedirects));  // curl reads -1 as no bound
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) set(CURLOPT_CAINFO, options.caFile.c_str());
    set(CURLOPT_TIMEOUT, options.timeoutSeconds);
    set(CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
    // Refuses a declared Content-Length above the limit before any of the body arrives.
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    set(CURLOPT_WRITEFUNCTION, receive);
    set(CURLOPT_WRITEDATA, &transfer);
    set(CURLOPT_NOSIGNAL, 1L);
    // Without it, ending a transfer whose host name is still being looked up
    // waits for the lookup: a cancelled or timed-out download would stall the frame.
    set(CURLOPT_QUICK_EXIT, 1L);
    return ok;
}

}  // namespace

struct CurlDownloads::State {
    // Made with the first download: loading curl (and its TLS libraries) and
    // setting it up costs memory that a session without downloads need not pay.
    const CurlLibrary* curl = nullptr;
    CURLM* multi = nullptr;
    bool triedMulti = false;
    std::vector<std::unique_ptr<Transfer>> transfers;
    // Bodies being decoded on a worker thread each, so no frame waits for a
    // large picture; their downloads finish in the poll that sees them done.
    struct Decoding {
        std::weak_ptr<Outcome> outcome;
        std::future<PicturePtr> picture;
    };
    std::vector<Decoding> decoding;

    ~State() {
        for (auto& t : transfers) {
            end(*t);
            if (auto outcome = t->outcome.lock()) outcome->finish(nullptr);
        }
        // The workers are waited for as their futures go.
        for (auto& d : decoding)
            if (auto outcome = d.outcome.lock()) outcome->finish(nullptr);
        if (multi) curl->multi_cleanup(multi);
    }

    void collectDecoded() {
        std::erase_if(decoding, [](Decoding& d) {
            if (d.picture.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
            PicturePtr picture = d.picture.get();
            if (auto outcome = d.outcome.lock()) outcome->finish(std::move(picture));
            return true;
        });
    }

    void end(Transfer& t) {
        curl->multi_remove_handle(multi, t.easy);
        curl->easy_cleanup(t.easy);
    }

    void finish(CURL* easy, CURLcode code) {
        auto it = std::find_if(transfers.begin(), transfers.end(), [&](const auto& t) { return t->easy == easy; });
        if (it == transfers.end()) return;
        Transfer& t = **it;
        if (auto outcome = t.outcome.lock()) {
            long status = 0;
            curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            // curl calls any complete response a success; an error page is no picture.
            const bool ok = code == CURLE_OK && status == 200;
            if (ok)
                decoding.push_back({outcome, std::async(std::launch::async, [body = std::move(t.body)] {
                                        return decodePicture(body.data(), body.size());
                                    })});
            else
                outcome->finish(nullptr);
        }
        end(t);
        transfers.erase(it);
    }
};

CurlDownloads::CurlDownloads() : CurlDownloads(Options{}) {}

CurlDownloads::CurlDownloads(Options options) : options_(std::move(options)), state_(std::make_unique<State>()) {}

CurlDownloads::~CurlDownloads() = default;

std::shared_ptr<Download> CurlDownloads::start(const std::string& url) {
    auto outcome = std::make_shared<Outcome>();
    auto transfer = std::make_unique<Transfer>();
    transfer->outcome = outcome;
    transfer->maxBytes = options_.maxBytes;
    if (!state_->triedMulti) {
        state_->triedMulti = true;
        state_->curl = curlLibrary();
        state_->multi = state_->curl ? state_->curl->multi_init() : nullptr;
    }
    const CurlLibrary* curl = state_->curl;
    transfer->easy = state_->multi ? curl->easy_init() : nullptr;
    if (!transfer->easy || !configure(*curl, transfer->easy, url, options_, *transfer) ||
        curl->multi_add_handle(state_->multi, transfer->easy) != CURLM_OK) {
        if (transfer->easy) curl->easy_cleanup(transfer->easy);
        outcome->finish(nullptr);
        return outcome;
    }
    state_->transfers.push_back(std::move(transfer));
    return outcome;
}

bool CurlDownloads::busy() const { return !state_->transfers.empty() || !state_->decoding.empty(); }

void CurlDownloads::poll() {
    State& s = *state_;
    s.collectDecoded();
    std::erase_if(s.transfers, [&](const auto& t) {
        if (!t->outcome.expired()) return false;
        s.end(*t);
        return true;
    });
    if (s.transfers.empty()) return;
    int running = 0;
    s.curl->multi_perform(s.multi, &running);
    int queued = 0;
    while (CURLMsg* message = s.curl->multi_info_read(s.multi, &queued))
        if (message->msg == CURLMSG_DONE) s.finish(message->easy_handle, message->data.result);
}

}  // namespace atomscope

#include "platform/net/browser/fetch_downloads.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

#include "platform/net/picture_decoder.h"

namespace atomscope {

struct FetchDownloads::Transfer : Download {
    emscripten_fetch_t* fetch = nullptr;  // while the browser works on it
    std::size_t maxBytes = 0;
    bool finished = false;
    PicturePtr result;

    bool done() const override { return finished; }
    PicturePtr picture() const override { return result; }

    // Ends the transfer with `picture` (or none) and lets the browser free it.
    // Closing a transfer in flight calls onerror at once, which finds it done.
    void finish(PicturePtr picture) {
        if (finished) return;
        finished = true;
        result = std::move(picture);
        emscripten_fetch_t* f = std::exchange(fetch, nullptr);
        if (f) emscripten_fetch_close(f);
    }

    static Transfer& of(emscripten_fetch_t* f) { return *static_cast<Transfer*>(f->userData); }

    static void succeeded(emscripten_fetch_t* f) {
        Transfer& t = of(f);
        const bool whole = f->status == 200 && f->numBytes <= t.maxBytes;
        t.finish(whole ? decodePicture(reinterpret_cast<const unsigned char*>(f->data), f->numBytes) : nullptr);
    }
    static void failed(emscripten_fetch_t* f) { of(f).finish(nullptr); }
    static void progressed(emscripten_fetch_t* f) {
        Transfer& t = of(f);
        if (f->totalBytes > t.maxBytes || f->dataOffset + f->numBytes > t.maxBytes) t.finish(nullptr);
    }
};

namespace {

bool webAddress(const std::string& url) {
    std::string scheme = url.substr(0, url.find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return url.find("://") == scheme.size() && (scheme == "http" || scheme == "https");
}

}  // namespace

FetchDownloads::~FetchDownloads() {
    for (auto& t : active_) t->finish(nullptr);
}

std::shared_ptr<Download> FetchDownloads::start(const std::string& url) {
    auto t = std::make_shared<Transfer>();
    t->maxBytes = options_.maxBytes;
    if (!webAddress(url)) {
        t->finished = true;
        return t;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = options_.timeoutMilliseconds;
    attr.userData = t.get();
    attr.onsuccess = &Transfer::succeeded;
    attr.onerror = &Transfer::failed;
    attr.onprogress = &Transfer::progressed;
    t->fetch = emscripten_fetch(&attr, url.c_str());
    if (!t->fetch) t->finished = true;
    else active_.push_back(t);
    return t;
}

void FetchDownloads::poll() {
    for (auto& t : active_)
        if (t.use_count() == 1) t->finish(nullptr);  // nobody waits for it any more
    std::erase_if(active_, [](const auto& t) { return t->finished; });
}

}  // namespace atomscope

#include "platform/net/browser/fetch_downloads.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

#include "platform/net/picture_checks.h"
#include "platform/net/picture_decoder.h"

namespace atomscope {

// The browser decodes the picture itself (createImageBitmap): no decoder of
// the app's runs on outside bytes. It draws the picture, scaled down by a
// whole factor where a side exceeds `maxSide`, into an offscreen canvas and
// hands its RGBA pixels to atomscope_picture_decoded, or null pixels when the
// bytes are no picture it can decode.
EM_JS(void, atomscope_decode_in_browser, (int id, const unsigned char* data, int size, int maxSide), {
    const bytes = HEAPU8.slice(data, data + size);
    const answer = (pixels, width, height) => _atomscope_picture_decoded(id, pixels, width, height);
    (async () => {
        let bitmap = null;
        try {
            bitmap = await createImageBitmap(new Blob([bytes]), {premultiplyAlpha: "none", colorSpaceConversion: "none"});
            const factor = Math.max(1, Math.ceil(Math.max(bitmap.width, bitmap.height) / maxSide));
            const width = Math.max(1, Math.floor(bitmap.width / factor));
            const height = Math.max(1, Math.floor(bitmap.height / factor));
            const canvas = new OffscreenCanvas(width, height);
            const context = canvas.getContext("2d");
            context.drawImage(bitmap, 0, 0, width, height);
            const rgba = context.getImageData(0, 0, width, height).data;
            const pixels = _malloc(rgba.length);
            if (!pixels) return answer(0, 0, 0);
            HEAPU8.set(rgba, pixels);
            answer(pixels, width, height);
        } catch (e) {
            answer(0, 0, 0);
        } finally {
            if (bitmap) bitmap.close();
        }
    })();
});

namespace {

// Transfers waiting for the browser's decoder, by number: the answer may
// come after the transfer was dropped.
std::map<int, std::weak_ptr<FetchDownloads::Transfer>>& decoding() {
    static std::map<int, std::weak_ptr<FetchDownloads::Transfer>> waiting;
    return waiting;
}

}  // namespace

struct FetchDownloads::Transfer : Download, std::enable_shared_from_this<Transfer> {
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
        closeFetch();
    }
    void closeFetch() {
        emscripten_fetch_t* f = std::exchange(fetch, nullptr);
        if (f) emscripten_fetch_close(f);
    }

    static Transfer& of(emscripten_fetch_t* f) { return *static_cast<Transfer*>(f->userData); }

    // A whole answer whose header and structure are sound goes to the
    // browser's decoder, with the desktop decoder's bounds.
    static void succeeded(emscripten_fetch_t* f) {
        Transfer& t = of(f);
        const auto* data = reinterpret_cast<const unsigned char*>(f->data);
        const std::size_t size = static_cast<std::size_t>(f->numBytes);
        const auto header = f->status == 200 && size <= t.maxBytes ? pictureHeader(data, size) : std::nullopt;
        if (!header || header->width <= 0 || header->height <= 0 || header->width > kMaxPictureSide ||
            header->height > kMaxPictureSide || static_cast<long long>(header->width) * header->height > kMaxPicturePixels ||
            !soundPicture(data, size))
            return t.finish(nullptr);
        static int next = 0;
        const int id = ++next;
        decoding()[id] = t.shared_from_this();
        atomscope_decode_in_browser(id, data, static_cast<int>(size), kMaxDecodedSide);  // copies the bytes at once
        t.closeFetch();
    }
    static void failed(emscripten_fetch_t* f) { of(f).finish(nullptr); }
    static void progressed(emscripten_fetch_t* f) {
        Transfer& t = of(f);
        if (f->totalBytes > t.maxBytes || f->dataOffset + f->numBytes > t.maxBytes) t.finish(nullptr);
    }
};

extern "C" EMSCRIPTEN_KEEPALIVE void atomscope_picture_decoded(int id, unsigned char* rgba, int width, int height) {
    const auto it = decoding().find(id);
    std::shared_ptr<FetchDownloads::Transfer> t = it == decoding().end() ? nullptr : it->second.lock();
    if (it != decoding().end()) decoding().erase(it);
    if (t && rgba && width > 0 && height > 0 && width <= kMaxDecodedSide && height <= kMaxDecodedSide) {
        auto picture = std::make_shared<Picture>();
        picture->width = width;
        picture->height = height;
        picture->rgba.assign(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
        t->finish(std::move(picture));
    } else if (t) {
        t->finish(nullptr);
    }
    std::free(rgba);
}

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

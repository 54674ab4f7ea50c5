#include "content/gzip.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace atomscope {

bool isGzip(std::string_view data) { return data.size() >= 2 && data[0] == '\x1F' && data[1] == '\x8B'; }

std::string gunzip(std::string_view data, std::size_t limit) {
    z_stream z{};
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) throw GzipError(Message("readers.gzip.cannot_unpack"));  // 16: gzip, not zlib
    const std::unique_ptr<z_stream, int (*)(z_stream*)> end(&z, inflateEnd);
    std::string out;
    std::size_t at = 0;  // input consumed
    char buffer[1 << 16];
    for (;;) {
        const std::size_t chunk = std::min<std::size_t>(data.size() - at, UINT_MAX);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + at));
        z.avail_in = static_cast<uInt>(chunk);
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        const int status = inflate(&z, Z_NO_FLUSH);
        at += chunk - z.avail_in;
        const std::size_t produced = sizeof buffer - z.avail_out;
        if (out.size() + produced > limit)
            throw GzipError(Message("readers.gzip.too_large").decimal("most", static_cast<double>(limit >> 20), 0, "MB"));
        out.append(buffer, produced);
        if (status == Z_STREAM_END) {
            // Another member may follow; anything else after the last is
            // left, as gunzip leaves it (tape padding, a download's tail).
            if (!isGzip(data.substr(at))) return out;
            inflateReset(&z);
            continue;
        }
        if (status == Z_DATA_ERROR || status == Z_NEED_DICT || status == Z_MEM_ERROR)
            throw GzipError(Message("readers.gzip.corrupt"));
        if (status == Z_BUF_ERROR || (status == Z_OK && produced == 0 && at == data.size()))
            throw GzipError(Message("readers.gzip.cut_short"));
    }
}

}  // namespace atomscope

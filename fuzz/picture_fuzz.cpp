// The picture decoder: any bytes give no picture, or one of the size it
// claims, within the decoder's bounds, with every pixel's bytes present.
#include <cstdint>

#include "fuzz_check.h"
#include "platform/net/picture_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const atomscope::PicturePtr p = atomscope::decodePicture(data, size);
    if (p) {
        FUZZ_CHECK(p->width > 0 && p->height > 0);
        FUZZ_CHECK(p->width <= atomscope::kMaxDecodedSide && p->height <= atomscope::kMaxDecodedSide);
        FUZZ_CHECK(p->rgba.size() == static_cast<std::size_t>(p->width) * p->height * 4);
    }
    return 0;
}

// The checks the browser's build makes of a downloaded picture before the
// browser decodes it: any bytes are read within their bounds, and where the
// checks find a sound file whose header states a size and the desktop's
// decoder reads it too, both see the same size.
#include <cstdint>

#include "fuzz_check.h"
#include "platform/net/picture_checks.h"
#include "platform/net/picture_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto header = atomscope::pictureHeader(data, size);
    const bool sound = atomscope::soundPicture(data, size);
    if (header && sound && header->width > 0 && header->height > 0) {
        if (const atomscope::PicturePtr p = atomscope::decodePicture(data, size, atomscope::kMaxPictureSide)) {
            FUZZ_CHECK(p->width == header->width && p->height == header->height);
        }
    }
    return 0;
}

// decodePicture with stb_image, for builds without libpng and libjpeg (the
// browser's). It keeps the bounds and refusals of the libpng/libjpeg
// decoder: the header is checked before any pixel memory is taken, and a
// damaged or cut-off file is no picture (stb_image would pass over bad
// checksums and fill a missing part with grey).
#include "platform/net/picture_decoder.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_MAX_DIMENSIONS 8192
#include <stb/stb_image.h>

namespace atomscope {

namespace {

static_assert(STBI_MAX_DIMENSIONS == kMaxPictureSide);

// Progressive files can carry thousands of tiny scans, each one a pass over
// the whole picture; real pictures have a dozen or so.
constexpr int kMaxJpegScans = 256;

bool isJpeg(const unsigned char* data, std::size_t size) { return size >= 3 && data[0] == 0xFF && data[1] == 0xD8; }

// A JPEG ends with its end marker and has few scans. Inside the coded data
// 0xFF is always followed by 0x00 or a restart marker, so every FF DA is the
// start of a scan.
bool soundJpeg(const unsigned char* data, std::size_t size) {
    if (size < 4 || data[size - 2] != 0xFF || data[size - 1] != 0xD9) return false;
    int scans = 0;
    for (std::size_t i = 0; i + 1 < size; ++i)
        if (data[i] == 0xFF && data[i + 1] == 0xDA && ++scans > kMaxJpegScans) return false;
    return true;
}

std::uint32_t crc32(const unsigned char* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::uint32_t bigEndian(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// A PNG is whole: every chunk complete with a matching checksum, up to the
// end chunk (stb_image checks neither checksums nor the end).
bool soundPng(const unsigned char* data, std::size_t size) {
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) return false;
    for (std::size_t at = sizeof kSignature; size - at >= 12;) {
        const std::uint32_t length = bigEndian(data + at);
        if (length > size - at - 12) return false;
        const unsigned char* type = data + at + 4;
        if (crc32(type, length + 4) != bigEndian(type + 4 + length)) return false;
        if (std::memcmp(type, "IEND", 4) == 0) return true;
        at += 12 + std::size_t{length};
    }
    return false;
}

}  // namespace

PicturePtr decodePicture(const unsigned char* data, std::size_t size, int maxSide) {
    if (!data || size == 0 || size > static_cast<std::size_t>(INT_MAX)) return nullptr;
    const int length = static_cast<int>(size);
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) return nullptr;
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
        static_cast<long long>(width) * height > kMaxPicturePixels)
        return nullptr;
    if (isJpeg(data, size) ? !soundJpeg(data, size) : !soundPng(data, size)) return nullptr;

    unsigned char* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) return nullptr;
    // Larger than a banner needs: each pixel the mean of a square of the file's.
    const int factor = std::max(1, (std::max(width, height) + std::max(1, maxSide) - 1) / std::max(1, maxSide));
    auto picture = std::make_shared<Picture>();
    picture->width = std::max(1, width / factor);
    picture->height = std::max(1, height / factor);
    picture->rgba.resize(static_cast<std::size_t>(picture->width) * picture->height * 4);
    for (int y = 0; y < picture->height; ++y)
        for (int x = 0; x < picture->width; ++x)
            for (int c = 0; c < 4; ++c) {
                unsigned sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx)
                        sum += pixels[(static_cast<std::size_t>(y * factor + dy) * width + x * factor + dx) * 4 + c];
                picture->rgba[(static_cast<std::size_t>(y) * picture->width + x) * 4 + c] =
                    static_cast<unsigned char>(sum / static_cast<unsigned>(factor * factor));
            }
    stbi_image_free(pixels);
    return picture;
}

}  // namespace atomscope

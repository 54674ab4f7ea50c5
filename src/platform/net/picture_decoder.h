#pragma once
// Decodes a downloaded picture (PNG or JPEG, told apart by their signatures)
// into RGBA8, top row first.
#include <cstddef>

#include "platform/widgets.h"

namespace atomscope {

// Bounds on a decoded picture, checked against the file's header before any
// pixel memory is allocated: a few bytes of header can claim gigabytes.
inline constexpr int kMaxPictureSide = 8192;
inline constexpr long long kMaxPicturePixels = 32LL * 1024 * 1024;

// Null for unknown formats, damaged or truncated data, and pictures beyond
// the bounds above.
PicturePtr decodePicture(const unsigned char* data, std::size_t size);

}  // namespace atomscope

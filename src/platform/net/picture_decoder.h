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

// A banner never needs more than a few times a screen's width: larger
// pictures are scaled down while they are decoded, by a whole factor (each
// pixel the mean of a square of the file's), so that neither side exceeds
// this and their memory is that of the smaller picture.
inline constexpr int kMaxDecodedSide = 2048;

// Null for unknown formats, damaged or truncated data, and pictures beyond
// the bounds above. `maxSide` bounds the decoded picture's sides.
PicturePtr decodePicture(const unsigned char* data, std::size_t size, int maxSide = kMaxDecodedSide);

}  // namespace atomscope

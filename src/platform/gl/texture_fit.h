#pragma once
// A picture brought within the GPU's largest texture: halved (each pixel the
// mean of a 2x2 square) until both sides fit. Kept free of GL so it can be
// tested without a context.
#include <algorithm>

#include "platform/widgets.h"

namespace atomscope {

inline Picture halvedPicture(const Picture& p) {
    Picture out;
    out.width = std::max(1, (p.width + 1) / 2);
    out.height = std::max(1, (p.height + 1) / 2);
    out.rgba.resize(std::size_t(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 4; ++c) {
                unsigned sum = 0, count = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        const int sx = 2 * x + dx, sy = 2 * y + dy;
                        if (sx >= p.width || sy >= p.height) continue;
                        sum += p.rgba[(std::size_t(sy) * p.width + sx) * 4 + c];
                        ++count;
                    }
                out.rgba[(std::size_t(y) * out.width + x) * 4 + c] = static_cast<unsigned char>((sum + count / 2) / count);
            }
    return out;
}

// The picture itself when it fits (no copy), else a smaller copy in `scratch`.
inline const Picture& fitTexture(const Picture& p, int maxSide, Picture& scratch) {
    if (maxSide <= 0 || (p.width <= maxSide && p.height <= maxSide)) return p;
    scratch = halvedPicture(p);
    while (scratch.width > maxSide || scratch.height > maxSide) scratch = halvedPicture(scratch);
    return scratch;
}

}  // namespace atomscope

// Pictures are brought within the GPU's largest texture before upload.
#include <gtest/gtest.h>

#include "platform/gl/texture_fit.h"

namespace atomscope {
namespace {

Picture stripes(int width, int height) {
    Picture p{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char v = x % 2 ? 255 : 0;
            p.rgba.insert(p.rgba.end(), {v, v, v, 255});
        }
    return p;
}

TEST(TextureFit, PicturesBeyondTheGpusLimitAreHalvedUntilTheyFit) {
    Picture scratch;
    const Picture banner = stripes(8192, 4096);
    const Picture& fitted = fitTexture(banner, 4096, scratch);
    EXPECT_EQ(fitted.width, 4096);
    EXPECT_EQ(fitted.height, 2048);
    ASSERT_EQ(fitted.rgba.size(), std::size_t(4096) * 2048 * 4);
    EXPECT_EQ(fitted.rgba[0], 128);  // the mean of a black and a white column
    EXPECT_EQ(fitted.rgba[3], 255);

    const Picture odd = stripes(5, 3);
    const Picture& small = fitTexture(odd, 2, scratch);  // 5x3, 3x2, 2x1
    EXPECT_EQ(small.width, 2);
    EXPECT_EQ(small.height, 1);

    EXPECT_EQ(&fitTexture(odd, 5, scratch), &odd);  // fits: uploaded as it is
}

}  // namespace
}  // namespace atomscope

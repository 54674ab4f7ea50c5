#include <gtest/gtest.h>

#include "window/pixel_space.h"

namespace atomscope {
namespace {

// Pixels per dp where no --ui-scale is given: density times the window's size
// beyond 1280 x 720, so a projector's text grows and a small window's does not shrink.
TEST(InterfaceScale, SuitsTheDisplayWhenTheUserChoseNone) {
    const struct {
        Vec2 drawable, window;
        float dp;
    } cases[] = {
        {{1280, 720}, {1280, 720}, 1.0f},    {{800, 600}, {800, 600}, 1.0f},      {{1920, 1080}, {1920, 1080}, 1.5f},
        {{2560, 1440}, {2560, 1440}, 2.0f},  {{2560, 1600}, {1280, 800}, 2.0f},   {{3840, 2160}, {1920, 1080}, 3.0f},
        {{1920, 600}, {1920, 600}, 1.0f},    {{15360, 8640}, {7680, 4320}, 4.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ((PixelSpace{c.drawable, c.window}.defaultInterfaceScale()), c.dp) << c.window.x << "x" << c.window.y;
}

}  // namespace
}  // namespace atomscope

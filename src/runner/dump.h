#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"

namespace atomscope {

class Engine;

// The picture a front end with a window drew last: the size in pixels that
// its 3D scene was drawn at (the drawable's, or less while the scene moves
// on a software renderer), whether with multisampling, whether the GL draws
// on the processor, and the sticks of large models (impostor batches) drawn
// and left out as narrower than a pixel while moving.
struct PictureState {
    Vec2 sceneSize{0.0f};
    bool multisampled = false;
    bool softwareRenderer = false;
    std::size_t batchSticks = 0, thinSticksLeftOut = 0;
};

// The screen's state as one line of JSON: screen, frame, fov, the addresses
// opened so far, the picture (where there is one), and every object with
// its placement and widget state.
std::string dumpState(const Engine& engine, const std::vector<std::string>& opened,
                      const std::optional<PictureState>& picture = std::nullopt);

}  // namespace atomscope

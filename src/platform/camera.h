#pragma once
#include <optional>

#include "platform/object.h"

namespace atomscope {

// A perspective camera looking along its object's +z axis. Its zoom state is
// the vertical field of view in degrees.
class Camera : public Attachment {
public:
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees);
    float nearClip = 0.05f;
    float farClip = 500.0f;
    Color background{0.10f, 0.12f, 0.16f, 1.0f};

    // Ray from the camera through a pixel (origin bottom-left) of the screen.
    Ray screenPointToRay(Vec2 pixel) const;
    // Where a world point falls on the screen, in pixels; none behind the camera.
    std::optional<Vec2> worldToScreen(Vec3 world) const;
    Mat4 view() const;
    Mat4 projection() const;

private:
    float fieldOfView_ = 60.0f;
};

}  // namespace atomscope

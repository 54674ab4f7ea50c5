#pragma once
#include <optional>

#include "platform/object.h"

namespace atomscope {

// The near and far planes of a view, as distances in front of the camera.
struct DepthRange {
    float nearPlane = 0.05f;
    float farPlane = 500.0f;
};

// A perspective camera looking along its object's +z axis. Its zoom state is
// the vertical field of view in degrees. It has no fixed far plane: each
// picture takes its planes from what it draws (depthRangeFor), so a model is
// drawn whole however far back framing puts the camera.
class Camera : public Attachment {
public:
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees);
    // The nearest the near plane comes to the eye; rays start there too.
    float nearClip = 0.05f;
    // Planes that hold everything from `nearest` to `farthest` (distances
    // along the line of sight, behind the eye when negative): a little
    // beyond both, and the near plane no nearer than a thousandth of the far
    // one, which keeps the depth buffer fine enough to tell touching atoms
    // apart. Nothing in front of the eye (nearest > farthest, or farthest
    // behind the eye) gives the planes of an empty view.
    DepthRange depthRangeFor(float nearest, float farthest) const;
    Color background{0.10f, 0.12f, 0.16f, 1.0f};
    // Where the view's centre falls on the screen, as an offset from the
    // screen's middle in normalised units (-1..1 across each axis): a model
    // in front of the camera is then seen centred in a part of the screen
    // (the area the widgets leave free), and zooming keeps it there.
    void setCentreShift(Vec2 shift);
    // The part of the screen (pixels) that the layout framed the view into,
    // the rest being the widgets'; empty where the view was never framed.
    Rect framed{};

    // Ray from the camera through a pixel (origin bottom-left) of the screen.
    Ray screenPointToRay(Vec2 pixel) const;
    // Where a world point falls on the screen, in pixels; none behind the camera.
    std::optional<Vec2> worldToScreen(Vec3 world) const;
    Mat4 view() const;
    Mat4 projection(DepthRange planes) const;

private:
    float fieldOfView_ = 60.0f;
    Vec2 shift_{0.0f};
};

}  // namespace atomscope

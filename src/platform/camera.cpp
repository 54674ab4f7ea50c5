#include "platform/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine.h"

namespace atomscope {

void Camera::setFieldOfView(float degrees) {
    if (fieldOfView_ == degrees) return;
    fieldOfView_ = degrees;
    changed();
}

void Camera::setCentreShift(Vec2 shift) {
    if (!std::isfinite(shift.x) || !std::isfinite(shift.y) || shift_ == shift) return;
    shift_ = shift;
    changed();
}

namespace {
Vec2 screenSizeOf(const Object& o) {
    const Vec2 s = o.screen().size();
    return {std::max(1.0f, s.x), std::max(1.0f, s.y)};
}
}  // namespace

Ray Camera::screenPointToRay(Vec2 pixel) const {
    const Object& o = object();
    const Vec2 size = screenSizeOf(o);
    const Quat q = o.rotation();
    const Vec3 forward = q * Vec3(0, 0, 1), right = q * Vec3(1, 0, 0), up = q * Vec3(0, 1, 0);
    const float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
    const float ndcX = pixel.x / size.x * 2.0f - 1.0f - shift_.x;
    const float ndcY = pixel.y / size.y * 2.0f - 1.0f - shift_.y;
    const Vec3 dir = glm::normalize(forward + right * (ndcX * tanHalf * size.x / size.y) + up * (ndcY * tanHalf));
    return Ray{o.position() + dir * nearClip, dir};
}

std::optional<Vec2> Camera::worldToScreen(Vec3 world) const {
    const Vec2 size = screenSizeOf(object());
    // The planes move nothing across the screen: any will do.
    const Vec4 clip = projection(DepthRange{}) * view() * Vec4(world, 1.0f);
    if (clip.w <= 0.0f) return std::nullopt;
    const Vec2 ndc = Vec2(clip) / clip.w;
    return Vec2((ndc.x + 1.0f) * 0.5f * size.x, (ndc.y + 1.0f) * 0.5f * size.y);
}

Mat4 Camera::view() const {
    const Object& o = object();
    const Vec3 eye = o.position();
    const Quat q = o.rotation();
    return glm::lookAtLH(eye, eye + q * Vec3(0, 0, 1), q * Vec3(0, 1, 0));
}

DepthRange Camera::depthRangeFor(float nearest, float farthest) const {
    constexpr float kMargin = 1.01f;         // beyond the bounds, for rounding
    constexpr float kFinestRatio = 1e-3f;    // near / far at the least
    if (!(nearest <= farthest) || !std::isfinite(nearest) || !std::isfinite(farthest) || farthest <= nearClip)
        return DepthRange{nearClip, std::max(500.0f, 2.0f * nearClip)};
    const float farPlane = farthest * kMargin + nearClip;
    const float nearPlane = std::max({nearest / kMargin, farPlane * kFinestRatio, nearClip});
    return DepthRange{nearPlane, farPlane};
}

Mat4 Camera::projection(DepthRange planes) const {
    const Vec2 size = screenSizeOf(object());
    const Mat4 shifted = glm::translate(Mat4(1.0f), Vec3(shift_, 0.0f));
    return shifted *
           glm::perspectiveLH_NO(glm::radians(fieldOfView_), size.x / size.y, planes.nearPlane, planes.farPlane);
}

}  // namespace atomscope

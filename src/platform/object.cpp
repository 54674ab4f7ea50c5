#include "platform/object.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/renderer.h"
#include "platform/screen.h"
#include "platform/widgets.h"

namespace atomscope {

void Attachment::changed() const {
    // A widget's own values (text, value, picture) show in the widget pass only.
    if (owner_) owner_->changed(!dynamic_cast<const Widget*>(this));
}

Object::Object(Screen& screen, std::string name) : screen_(screen), name_(std::move(name)) {}

Object::~Object() { life_->alive = false; }

void Object::changed(bool scene) const {
    // Moving or showing a plain widget (no children, nothing drawn in 3D,
    // no camera) is the widget pass's business alone.
    const bool plainWidget = children_.empty() && find<Widget>() && !find<MeshRenderer>() && !find<Camera>();
    screen_.markChanged(scene && !plainWidget);
}

void Object::setName(std::string name) {
    if (name_ == name) return;
    name_ = std::move(name);
    changed();
}

std::string Object::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

bool Object::shown() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->shown_) return false;
    return true;
}

void Object::setShown(bool shown) {
    if (shown_ == shown) return;
    shown_ = shown;
    changed();
}

bool Object::isSameOrDescendantOf(const Object& other) const {
    for (const Object* o = this; o; o = o->parent_)
        if (o == &other) return true;
    return false;
}

bool Object::setParent(Object* parent) {
    if (parent == parent_) return true;
    if (parent && parent->isSameOrDescendantOf(*this)) return false;
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    setPosition(worldPosition);
    setRotation(worldRotation);
    const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1.0f);
    for (int i = 0; i < 3; ++i)
        localScale_[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : worldScale[i];
    changed();
    return true;
}

void Object::setLocalPosition(Vec3 p) {
    if (localPosition_ == p) return;
    localPosition_ = p;
    changed();
}

void Object::setLocalRotation(Quat q) {
    if (localRotation_ == q) return;
    localRotation_ = q;
    changed();
}

void Object::setLocalScale(Vec3 s) {
    if (localScale_ == s) return;
    localScale_ = s;
    changed();
}

Mat4 Object::parentMatrix() const { return parent_ ? parent_->worldMatrix() : Mat4(1.0f); }

Quat Object::parentRotation() const { return parent_ ? parent_->rotation() : Quat(1.0f, 0.0f, 0.0f, 0.0f); }

Mat4 Object::localMatrix() const {
    Mat4 m = glm::mat4_cast(localRotation_);
    for (int i = 0; i < 3; ++i) m[i] *= localScale_[i];
    m[3] = Vec4(localPosition_, 1.0f);
    return m;
}

Mat4 Object::worldMatrix() const { return parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix(); }

Vec3 Object::position() const { return Vec3(parentMatrix() * Vec4(localPosition_, 1.0f)); }

Quat Object::rotation() const { return parentRotation() * localRotation_; }

Vec3 Object::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Object::setPosition(Vec3 worldPosition) {
    setLocalPosition(parent_ ? Vec3(glm::inverse(parent_->worldMatrix()) * Vec4(worldPosition, 1.0f)) : worldPosition);
}

void Object::setRotation(Quat worldRotation) {
    setLocalRotation(glm::normalize(glm::inverse(parentRotation()) * worldRotation));
}

// A turn by nothing returns before the rotation is recomposed, whose
// rounding would otherwise count as a change.
void Object::rotateAround(Vec3 worldAxis, float radians) {
    if (radians == 0.0f || glm::length(worldAxis) == 0.0f) return;
    setRotation(glm::angleAxis(radians, glm::normalize(worldAxis)) * rotation());
}

void Object::rotateEuler(Vec3 degrees) {
    if (degrees == Vec3(0.0f)) return;
    const Quat qx = glm::angleAxis(glm::radians(degrees.x), Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(glm::radians(degrees.y), Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(glm::radians(degrees.z), Vec3(0, 0, 1));
    setRotation(qy * qx * qz * rotation());
}

void Object::attach(std::unique_ptr<Attachment> attachment) {
    attachment->owner_ = this;
    Attachment& added = *attachment;
    attachments_.push_back(std::move(attachment));
    // The first of each kind, as a search would find it.
    auto know = [&added](auto*& slot) {
        using Kind = std::remove_reference_t<decltype(*slot)>;
        if (!slot) slot = dynamic_cast<Kind*>(&added);
    };
    know(renderer_);
    know(widget_);
    know(camera_);
    know(player_);
    know(collider_);
    know(batch_);
    if (auto* component = dynamic_cast<Component*>(&added)) screen_.registerComponent(*component);
    changed();
}

Screen& Component::screen() const { return object().screen(); }
Engine& Component::engine() const { return object().screen().engine(); }
const Input& Component::input() const { return engine().input(); }

}  // namespace atomscope

#include "platform/screen.h"

#include <algorithm>
#include <limits>

#include "platform/action.h"
#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/renderer.h"

namespace atomscope {

Screen::Screen(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Screen::~Screen() {
    // Every reference reads as none before any memory goes.
    for (auto& o : objects_) o->life_->alive = false;
}

Vec2 Screen::size() const { return engine_.screenSize(); }

float Screen::dp() const { return engine_.dp(); }

void Screen::layout() {
    if (!layout_) return;
    FailureScope scope(engine_.failures(), this, nullptr, "layout pass");
    runGuarded(layout_);
    markChanged();
}

Object& Screen::create(std::string name, Object* parent) {
    objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
    Object& object = *objects_.back();
    if (parent) {
        object.parent_ = parent;
        parent->children_.push_back(&object);
    }
    markChanged();
    return object;
}

void Screen::destroy(Object& object) {
    if (!object.alive()) return;
    for (Object* child : object.children_) destroy(*child);
    object.life_->alive = false;
    pendingReclaim_ = true;
    markChanged();
}

Object& Screen::instantiate(const Object& original, Vec3 position, Quat rotation) {
    auto copyTree = [this](auto& self, const Object& from, Object* parent) -> Object& {
        Object& to = create(from.name(), parent);
        to.shown_ = from.shown_;
        to.localPosition_ = from.localPosition_;
        to.localRotation_ = from.localRotation_;
        to.localScale_ = from.localScale_;
        for (const auto& a : from.attachments_)
            if (auto copy = a->clone()) to.attach(std::move(copy));
        for (const Object* child : from.children_)
            if (child->alive()) self(self, *child, &to);
        return to;
    };
    Object& copy = copyTree(copyTree, original, nullptr);
    copy.localPosition_ = position;
    copy.localRotation_ = rotation;
    copy.localScale_ = original.lossyScale();
    return copy;
}

Object* Screen::find(std::string_view name) const {
    ++nameSearches_;
    for (const auto& o : objects_)
        if (o->alive() && o->name() == name && o->shown()) return o.get();
    return nullptr;
}

Object& Screen::findShown(std::string_view name) const {
    if (Object* o = find(name)) return *o;
    throw MissingReference();
}

Object* Screen::findAny(std::string_view name) const {
    ++nameSearches_;
    for (const auto& o : objects_)
        if (o->alive() && o->name() == name) return o.get();
    return nullptr;
}

std::vector<Object*> Screen::objects() const {
    std::vector<Object*> alive;
    alive.reserve(objects_.size());
    for (const auto& o : objects_)
        if (o->alive()) alive.push_back(o.get());
    return alive;
}

Camera* Screen::mainCamera() const {
    if (Camera* c = mainCamera_.getOrNull()) return c;
    for (const auto& o : objects_)
        if (o->alive())
            if (Camera* c = o->find<Camera>()) return c;
    return nullptr;
}

void Screen::setMainCamera(Camera& camera) { mainCamera_ = Ref<Camera>(camera); }

Ray Screen::rayThrough(Vec2 pixel) const {
    const Camera* camera = mainCamera();
    if (!camera) throw MissingReference();
    return camera->screenPointToRay(pixel);
}

std::optional<Hit> Screen::raycast(const Ray& ray) const {
    if (glm::length(ray.direction) == 0.0f) return std::nullopt;
    std::optional<Hit> best;
    for (const auto& o : objects_) {
        // Most objects have no hit shape: only those with one are searched.
        if (!o->alive() || (!o->collider_ && !o->batch_) || !o->shown()) continue;
        if (o->batch_)
            if (const auto part = o->batch_->intersect(ray); part && (!best || part->distance < best->distance))
                best = Hit{Ref<Object>(*o), part->distance, ray.origin + glm::normalize(ray.direction) * part->distance,
                           part->sphere};
        for (const auto& a : o->attachments_) {
            const auto* collider = dynamic_cast<const Collider*>(a.get());
            if (!collider) continue;
            const auto t = collider->intersect(ray);
            if (t && (!best || *t < best->distance)) {
                const Vec3 dir = glm::normalize(ray.direction);
                best = Hit{Ref<Object>(*o), *t, ray.origin + dir * *t};
            }
        }
    }
    return best;
}

void Screen::registerComponent(Component& component) { components_.push_back({Ref<Component>(component), false}); }

void Screen::startComponents() {
    // Components added while starting are started too, each once.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (components_[i].started) continue;
        components_[i].started = true;
        Ref<Component> c = components_[i].component;
        if (!c) continue;
        FailureScope scope(engine_.failures(), this, &c->object(), "start", &typeid(*c));
        runGuarded([&] { c->start(); });
    }
}

void Screen::updateComponents() {
    startComponents();  // those added since the last frame
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Ref<Component> c = components_[i].component;
        if (!c) continue;
        FailureScope scope(engine_.failures(), this, &c->object(), "per-frame step", &typeid(*c));
        runGuarded([&] { c->update(); });
    }
}

bool Screen::advanceAnimations(float seconds) {
    bool running = false;
    for (const auto& o : objects_)
        if (o->alive())
            if (auto* player = o->find<AnimationPlayer>()) {
                player->advance(seconds);
                running = running || (player->running() && player->enabled());
            }
    return running;
}

void Screen::reclaim() {
    if (!pendingReclaim_) return;
    pendingReclaim_ = false;
    for (auto& o : objects_)
        if (!o->alive() && o->parent_ && o->parent_->alive()) std::erase(o->parent_->children_, o.get());
    std::erase_if(components_, [](const Entry& e) { return !e.component; });
    std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return !o->alive(); });
}

}  // namespace atomscope

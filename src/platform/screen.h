#pragma once
// A Screen owns its objects and components. Destroying an object makes every
// Ref to it (and to its attachments and children) read as none at once; the
// memory goes at the end of the frame, never while the scene is walked.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object.h"

namespace atomscope {

class Camera;
class Component;
class Engine;

struct Hit {
    Ref<Object> object;
    float distance = 0.0f;
    Vec3 point{0.0f};
};

class Screen {
public:
    Screen(Engine& engine, std::string name);
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }
    Vec2 size() const;  // the screen in pixels
    float dp() const;   // pixels per dp

    // The screen's placement pass: puts its widgets (and frames its camera)
    // for the screen's current size and dp. The engine runs it once the
    // builder is done and again whenever the size or the dp changes; it
    // moves things only, so everything a user did on the screen stays.
    void setLayout(std::function<void()> layout) { layout_ = std::move(layout); }
    bool hasLayout() const { return static_cast<bool>(layout_); }
    void layout();

    Object& create(std::string name, Object* parent = nullptr);
    // Destroys the object with everything below it.
    void destroy(Object& object);
    // Copies appearance, hit shape and children; the copy has no parent.
    Object& instantiate(const Object& original, Vec3 position, Quat rotation);

    // The first object in creation order that is shown in the hierarchy and
    // bears exactly this name; find() gives null, findShown() throws
    // MissingReference when there is none.
    Object* find(std::string_view name) const;
    Object& findShown(std::string_view name) const;
    // Same, also among hidden objects (for builders and tests).
    Object* findAny(std::string_view name) const;

    // Objects alive now, in creation order.
    std::vector<Object*> objects() const;

    Camera* mainCamera() const;
    void setMainCamera(Camera& camera);
    // The ray from the main camera through a pixel; MissingReference when the
    // screen has no camera.
    Ray rayThrough(Vec2 pixel) const;

    // First hit by distance among colliders of shown objects; unlimited length.
    // A ray without direction hits nothing.
    std::optional<Hit> raycast(const Ray& ray) const;

    // Front ends redraw only when this count moved.
    std::uint64_t changeCount() const { return changes_; }
    void markChanged() { ++changes_; }

    // Frame loop steps, called by the Engine.
    void startComponents();
    void updateComponents();
    void advanceAnimations(float seconds);
    void reclaim();

private:
    friend class Object;
    void registerComponent(Component& component);

    Engine& engine_;
    std::string name_;
    std::vector<std::unique_ptr<Object>> objects_;
    struct Entry {
        Ref<Component> component;
        bool started;
    };
    std::vector<Entry> components_;
    Ref<Camera> mainCamera_;
    std::function<void()> layout_;
    bool pendingReclaim_ = false;
    std::uint64_t changes_ = 0;
};

}  // namespace atomscope

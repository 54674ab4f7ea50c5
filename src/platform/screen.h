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
    // The sphere hit among an ImpostorBatch's, by index; -1 for anything else.
    int sphere = -1;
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
    const std::function<void()>& layoutRule() const { return layout_; }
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
    // How many searches by name (a text compare an object) have been made in
    // this process: no step of a frame makes one.
    static std::uint64_t nameSearches() { return nameSearches_; }

    // Objects alive now, in creation order.
    std::vector<Object*> objects() const;
    // The same without gathering them first (for passes over every object
    // in every frame); `visit` must not create or destroy objects.
    template <class Visit>
    void forEachObject(Visit&& visit) const {
        for (const auto& o : objects_)
            if (o->alive()) visit(*o);
    }

    Camera* mainCamera() const;
    void setMainCamera(Camera& camera);
    // The ray from the main camera through a pixel; MissingReference when the
    // screen has no camera.
    Ray rayThrough(Vec2 pixel) const;

    // First hit by distance among colliders and impostor batches of shown
    // objects; unlimited length.
    // A ray without direction hits nothing.
    std::optional<Hit> raycast(const Ray& ray) const;

    // Front ends redraw only when a count moved: that of every change, or
    // that of changes that may alter the 3D picture (all but those of a
    // widget without children, whose picture the widget pass sees itself).
    std::uint64_t changeCount() const { return changes_; }
    std::uint64_t sceneChangeCount() const { return sceneChanges_; }
    void markChanged(bool scene = true) {
        ++changes_;
        if (scene) ++sceneChanges_;
    }

    // Frame loop steps, called by the Engine.
    void startComponents();
    void updateComponents();
    // Whether an enabled animation is still under way afterwards.
    bool advanceAnimations(float seconds);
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
    std::uint64_t sceneChanges_ = 0;
    inline static std::uint64_t nameSearches_ = 0;  // the main thread's alone
};

}  // namespace atomscope

#pragma once
// Objects of a screen: a name, a shown flag, a transform in a parent-child
// tree, and attachments (renderer, collider, camera, widget, animation player,
// components). A Screen owns its objects; everything else holds Ref<Object>.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/math.h"
#include "platform/ref.h"

namespace atomscope {

class Object;
class Screen;
// The kinds of attachment that passes over every object of a screen, in
// every frame, ask for: each object knows its own at once.
class AnimationPlayer;
class Camera;
struct Collider;
struct ImpostorBatch;
class MeshRenderer;
class Widget;

// Something attached to an object. It lives and dies with its object, so a
// Ref to an attachment reads as none once the object is destroyed.
class Attachment {
public:
    virtual ~Attachment() = default;
    Object& object() const { return *owner_; }
    Life life() const;
    // A copy for Screen::instantiate; attachments that return null (components,
    // cameras) are not copied.
    virtual std::unique_ptr<Attachment> clone() const { return nullptr; }

protected:
    // Tells the front end that the picture must be drawn anew.
    void changed() const;

private:

    friend class Object;
    Object* owner_ = nullptr;
};

class Object {
public:
    Object(Screen& screen, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name);
    // "a/b/c": the names from the root down to this object.
    std::string path() const;

    // A hidden object is neither drawn nor hit, and hides its children.
    bool shownSelf() const { return shown_; }
    bool shown() const;  // shown in the hierarchy
    void setShown(bool shown);

    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    bool isSameOrDescendantOf(const Object& other) const;
    // Re-parents keeping world position, rotation and scale. Refuses (and
    // returns false) when the new parent is this object or lies below it.
    bool setParent(Object* parent);

    // Setting a place, turn, scale, name or shown flag that the object
    // already has is no change: the front end has nothing new to draw.
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalScale(Vec3 s);

    Vec3 position() const;  // world
    Quat rotation() const;  // world
    Vec3 lossyScale() const;  // world scale, componentwise product up the tree
    void setPosition(Vec3 worldPosition);
    void setRotation(Quat worldRotation);
    Mat4 worldMatrix() const;
    Mat4 localMatrix() const;  // place, turn and scale within the parent

    // Turn about a world axis through the object's own position, in radians.
    void rotateAround(Vec3 worldAxis, float radians);
    // Turn by Euler angles in degrees about the world axes (z, then x, then y),
    // through the object's own position.
    void rotateEuler(Vec3 degrees);

    template <class T, class... Args>
    T& add(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    // The first attachment of type T, or null. A renderer, widget, camera,
    // animation player, collider or impostor batch is known at once; any other type is
    // searched for.
    template <class T>
    T* find() const {
        if constexpr (std::is_same_v<T, MeshRenderer>) return renderer_;
        else if constexpr (std::is_same_v<T, Widget>) return widget_;
        else if constexpr (std::is_same_v<T, Camera>) return camera_;
        else if constexpr (std::is_same_v<T, AnimationPlayer>) return player_;
        else if constexpr (std::is_same_v<T, Collider>) return collider_;
        else if constexpr (std::is_same_v<T, ImpostorBatch>) return batch_;
        else {
            ++typeSearches_;
            for (const auto& a : attachments_)
                if (auto* t = dynamic_cast<T*>(a.get())) return t;
            return nullptr;
        }
    }
    // How many such searches (a dynamic cast an attachment) have been made
    // in this process: no pass over every object in a frame makes one.
    static std::uint64_t typeSearches() { return typeSearches_; }
    // The first attachment of type T; throws MissingReference when there is none.
    template <class T>
    T& get() const {
        if (T* t = find<T>()) return *t;
        throw MissingReference();
    }
    const std::vector<std::unique_ptr<Attachment>>& attachments() const { return attachments_; }

    Screen& screen() const { return screen_; }
    Life life() const { return life_; }
    bool alive() const { return life_->alive; }

private:
    friend class Screen;
    friend class Attachment;
    void attach(std::unique_ptr<Attachment> attachment);
    void changed(bool scene = true) const;
    Mat4 parentMatrix() const;
    Quat parentRotation() const;

    Screen& screen_;
    std::string name_;
    bool shown_ = true;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    std::vector<std::unique_ptr<Attachment>> attachments_;
    MeshRenderer* renderer_ = nullptr;
    Widget* widget_ = nullptr;
    Camera* camera_ = nullptr;
    AnimationPlayer* player_ = nullptr;
    Collider* collider_ = nullptr;
    ImpostorBatch* batch_ = nullptr;
    inline static std::uint64_t typeSearches_ = 0;  // the main thread's alone
    Life life_ = std::make_shared<LifeToken>();
};

inline Life Attachment::life() const { return owner_->life(); }

}  // namespace atomscope

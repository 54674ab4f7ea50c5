#pragma once
// Ref<T>: the only way one thing points at another across frames. It reads as
// none when it was never set or once the object it points into is destroyed;
// dereferencing none throws MissingReference, which the platform catches around
// every start step, per-frame step and widget event, so one unset reference
// stops one operation and nothing else.
#include <memory>
#include <stdexcept>

namespace atomscope {

struct MissingReference : std::runtime_error {
    MissingReference() : std::runtime_error("missing reference") {}
};

// Shared by an object and every Ref into it (the object itself, its
// attachments and components). Cleared the moment the object is destroyed.
struct LifeToken {
    bool alive = true;
};
using Life = std::shared_ptr<LifeToken>;

// Anything a Ref can point at tells which life it belongs to.
template <class T>
Life lifeOf(const T& target) { return target.life(); }

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), life_(target ? lifeOf(*target) : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : ptr_(other.getOrNull()), life_(ptr_ ? other.lifeToken() : nullptr) {}

    bool valid() const { return ptr_ && life_ && life_->alive; }
    explicit operator bool() const { return valid(); }

    T& get() const {
        if (!valid()) throw MissingReference();
        return *ptr_;
    }
    T& operator*() const { return get(); }
    T* operator->() const { return &get(); }
    T* getOrNull() const { return valid() ? ptr_ : nullptr; }
    const Life& lifeToken() const { return life_; }

    void reset() { ptr_ = nullptr; life_.reset(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.getOrNull() == b.getOrNull(); }

private:
    T* ptr_ = nullptr;
    Life life_;
};

}  // namespace atomscope

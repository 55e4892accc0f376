#pragma once
#include <cstddef>
#include <memory>

#include "runtime/Object.h"

namespace zazovu::animation {

// A part's link back to the object that made it (a controller's sprite, an animation's
// controller): never owning, and null from the moment the owner dies. A part can be kept after
// its owner was dropped without a destroy (a held controller, an animation held by a script), and
// must then reach nothing that was freed: the sprite's block above all, which its animations are
// made in while the sprite lives. Reading it costs a look at the owner's count, beside the owner.
template <class T>
class OwnerLink {
public:
    OwnerLink() = default;
    OwnerLink(std::nullptr_t) {}
    // The owner must be held by a Ref (made through make), as every engine object is.
    OwnerLink(T* owner) : owner_(owner) {
        if (owner) life_ = owner->weak_from_this();
    }

    // The owner while it lives; null once it has died, or when there is none.
    T* get() const { return life_.expired() ? nullptr : owner_; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    // A reference to the owner, or null.
    rt::Ref<T> lock() const {
        rt::Ref<rt::Object> held = life_.lock();
        return held ? rt::Ref<T>(held, owner_) : nullptr;
    }
    friend bool operator==(const OwnerLink& link, const T* owner) { return link.get() == owner; }

private:
    T* owner_ = nullptr;
    std::weak_ptr<rt::Object> life_;
};

}  // namespace zazovu::animation

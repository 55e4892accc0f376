#pragma once
// Ownership of engine and game objects: every object is made with make<T>(args...) and held
// by a Ref<T>. A class keeps its C++ constructor trivial (field defaults only) and puts the
// body of its specified constructor in construct(args...), which calls its parent's construct
// explicitly; make<T> allocates first, so virtual calls made inside construct reach the
// most-derived class and a Ref to the object itself can already be taken there. A class that
// places its objects itself (beside their parts, say) says so with a static allocateMade<T>().
#include <memory>
#include <utility>

namespace rt {

template <class T>
using Ref = std::shared_ptr<T>;
template <class T>
using WeakRef = std::weak_ptr<T>;

template <class T, class... Args>
Ref<T> make(Args&&... args) {
    Ref<T> object;
    if constexpr (requires { T::template allocateMade<T>(); })
        object = T::template allocateMade<T>();
    else
        object = std::make_shared<T>();
    if constexpr (requires { object->construct(std::forward<Args>(args)...); }) {
        object->construct(std::forward<Args>(args)...);
    } else {
        static_assert(sizeof...(Args) == 0, "make<T>(args...) needs T::construct(args...)");
    }
    return object;
}

// Casts between refs of related classes; null when the object is not a T.
template <class T, class U>
Ref<T> cast(const Ref<U>& from) {
    return std::dynamic_pointer_cast<T>(from);
}

}  // namespace rt

#pragma once
// Callables with identity, for signals and event listeners: the same method of the same
// object, taken twice, gives two listeners that compare equal; a lambda wrapped once
// compares equal only to copies of itself. Copies share the one callable, so handing a
// listener on (into a dispatcher's list, back out of it) never copies what it captured.
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

#include "runtime/Ref.h"

namespace rt {

template <class Signature>
class Listener;

template <class R, class... Args>
class Listener<R(Args...)> {
public:
    Listener() = default;
    Listener(std::nullptr_t) {}
    // A plain callable: a fresh identity, shared by copies.
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Listener> && std::is_invocable_r_v<R, F, Args...>) Listener(F&& callable)
        : call_(wrap(std::forward<F>(callable))), object_(nullptr), key_(freshKey()) {}

    // A method of an object held strongly (the listener keeps the object alive).
    template <class T, class M>
    static Listener bind(const Ref<T>& object, M method) {
        Listener l;
        T* raw = object.get();
        l.call_ = wrap([object, method](Args... args) -> R { return ((*object).*method)(std::forward<Args>(args)...); });
        l.object_ = raw;
        l.key_ = methodKey(method);
        return l;
    }
    // A method of an object held weakly: the call does nothing once the object is gone.
    template <class T, class M>
    static Listener bindWeak(const Ref<T>& object, M method) {
        Listener l;
        WeakRef<T> weak = object;
        l.call_ = wrap([weak, method](Args... args) -> R {
            if (auto o = weak.lock()) return ((*o).*method)(std::forward<Args>(args)...);
            if constexpr (!std::is_void_v<R>) return R{};
        });
        l.object_ = object.get();
        l.key_ = methodKey(method);
        return l;
    }
    // A method of an object that outlives every call (a raw back-reference).
    template <class T, class M>
    static Listener bindRaw(T* object, M method) {
        Listener l;
        l.call_ = wrap([object, method](Args... args) -> R { return (object->*method)(std::forward<Args>(args)...); });
        l.object_ = object;
        l.key_ = methodKey(method);
        return l;
    }

    // A callable with an identity given by the caller (for listeners that arrive as loose
    // function values, whose identity is their bound object and method name).
    template <class F>
    static Listener withIdentity(F&& callable, const void* object, std::string key) {
        Listener l;
        l.call_ = wrap(std::forward<F>(callable));
        l.object_ = object;
        l.key_ = std::move(key);
        return l;
    }

    explicit operator bool() const { return call_ && *call_; }
    R operator()(Args... args) const {
        if (!call_) throw std::bad_function_call();
        return (*call_)(std::forward<Args>(args)...);
    }

    // Lets go of the callable and what it captured, and empties the identity, keeping the
    // identity's storage for the next listener assigned over this one.
    void release() {
        call_.reset();
        object_ = nullptr;
        key_.clear();
    }

    friend bool operator==(const Listener& a, const Listener& b) { return a.object_ == b.object_ && a.key_ == b.key_; }
    friend bool operator!=(const Listener& a, const Listener& b) { return !(a == b); }

    const void* object() const { return object_; }
    const std::string& key() const { return key_; }

private:
    using Function = std::function<R(Args...)>;

    template <class F>
    static std::shared_ptr<const Function> wrap(F&& callable) {
        return std::make_shared<const Function>(std::forward<F>(callable));
    }
    static std::string freshKey() {
        static std::atomic<unsigned long long> counter{0};
        return "#" + std::to_string(++counter);
    }
    template <class M>
    static std::string methodKey(M method) {
        std::string key = typeid(M).name();
        key += ':';
        char bytes[sizeof(M)];
        std::memcpy(bytes, &method, sizeof(M));
        key.append(bytes, sizeof(M));
        return key;
    }

    std::shared_ptr<const Function> call_;
    const void* object_ = nullptr;
    std::string key_;
};

}  // namespace rt

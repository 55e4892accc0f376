#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "runtime/Reflect.h"

namespace zazovu::util {

// A callback member that takes room for its function only once one is set: an empty
// std::function is 32 bytes of every object that has one, and a kind made by the thousand (a
// chart's notes' animation controllers) seldom sets any. Set, tested and called as the function
// it holds; a copy holds a copy of it.
template <class Signature>
class HeldCallback {
public:
    using Function = std::function<Signature>;

    HeldCallback() = default;
    HeldCallback(std::nullptr_t) {}
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, HeldCallback> && std::is_constructible_v<Function, F&&>) HeldCallback(F&& f) {
        *this = std::forward<F>(f);
    }
    HeldCallback(const HeldCallback& other) : held_(other.held_ ? std::make_unique<Function>(*other.held_) : nullptr) {}
    HeldCallback(HeldCallback&&) noexcept = default;
    HeldCallback& operator=(const HeldCallback& other) {
        if (this != &other) *this = other.function();
        return *this;
    }
    HeldCallback& operator=(HeldCallback&&) noexcept = default;
    HeldCallback& operator=(std::nullptr_t) {
        held_.reset();
        return *this;
    }
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, HeldCallback> && std::is_constructible_v<Function, F&&>) HeldCallback& operator=(F&& f) {
        Function function(std::forward<F>(f));
        if (!function)
            held_.reset();
        else if (held_)
            *held_ = std::move(function);
        else
            held_ = std::make_unique<Function>(std::move(function));
        return *this;
    }

    explicit operator bool() const { return held_ && *held_; }
    // The function held; an empty one when none is.
    const Function& function() const {
        static const Function none;
        return held_ ? *held_ : none;
    }
    template <class... Args>
    decltype(auto) operator()(Args&&... args) const {
        return function()(std::forward<Args>(args)...);
    }

private:
    std::unique_ptr<Function> held_;
};

}  // namespace zazovu::util

namespace rt {
namespace detail {
// Reachable by name but not listed, as a std::function field is.
template <class Signature>
struct IsFunctionField<zazovu::util::HeldCallback<Signature>> : std::true_type {};
}  // namespace detail
template <class Signature>
struct Convert<zazovu::util::HeldCallback<Signature>> {
    static Dynamic to(const zazovu::util::HeldCallback<Signature>& c) { return Convert<std::function<Signature>>::to(c.function()); }
    static zazovu::util::HeldCallback<Signature> from(const Dynamic& v) { return Convert<std::function<Signature>>::from(v); }
};
}  // namespace rt

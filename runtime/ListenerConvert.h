#pragma once
// Listeners crossing the by-name boundary: a loose function value becomes a listener whose
// identity is the function's (its bound object and method, or the function value itself),
// so adding and removing the same value by name finds the same registration.
#include <string>
#include <tuple>
#include <vector>

#include "runtime/Listener.h"
#include "runtime/Reflect.h"

namespace rt {

template <class... Args>
struct Convert<Listener<void(Args...)>> {
    static Dynamic to(const Listener<void(Args...)>& l) {
        if (!l) return {};
        auto f = std::make_shared<Function>();
        f->call = [l](const std::vector<Dynamic>& args) -> Dynamic {
            size_t i = 0;
            [[maybe_unused]] auto next = [&] { return i < args.size() ? args[i++] : Dynamic(); };
            std::apply(l, std::tuple<Args...>{fromDynamic<Args>(next())...});
            return {};
        };
        f->boundObject = l.object();
        f->methodKey = l.key();
        return Dynamic(f);
    }
    static Listener<void(Args...)> from(const Dynamic& v) {
        auto f = v.fn();
        if (!f) return {};
        auto call = [f](Args... args) { f->call(std::vector<Dynamic>{toDynamic(args)...}); };
        if (f->boundObject) return Listener<void(Args...)>::withIdentity(call, f->boundObject, f->methodKey);
        return Listener<void(Args...)>::withIdentity(call, f.get(), "function");
    }
};

}  // namespace rt

namespace rt::detail {
// Listener fields are function-typed: reachable by name, not listed.
template <class S>
struct IsFunctionField<Listener<S>> : std::true_type {};
}  // namespace rt::detail

#pragma once
// By-name adapters for functions with optional parameters. A call by name may leave trailing
// arguments out or pass null for them; such a parameter then takes its declared default, as
// an optional parameter does in a direct call. One line per member:
//
//   c.method("_loadWidth", rt::withDefaults(&FlxUI::_loadWidth, rt::defaults(10.0, "width", "")));
//   c.method("_loadCompass", rt::withDefaults<FlxUI>(&FlxUI::_loadCompass, rt::defaults("resize_point")));
//   c.staticFunction("fromRGB", rt::staticWithDefaults(&FlxColor::fromRGB, rt::defaults(255)));
//
// The defaults belong to the last parameters, in order. A C++ class-level function can stand
// behind an instance member (the object is not used) when the system declares it on instances.
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "runtime/Reflect.h"

namespace rt {

template <class... D>
struct Defaults {
    std::tuple<D...> values;
};

template <class... D>
Defaults<std::decay_t<D>...> defaults(D&&... values) {
    return {std::tuple<std::decay_t<D>...>(std::forward<D>(values)...)};
}

namespace detail {

// Parameter I of N, converted from the loose argument or, when that is missing or null and the
// parameter has a default, the default.
template <size_t I, size_t N, class Arg, class... D>
std::decay_t<Arg> argumentOrDefault(const std::vector<Dynamic>& args, const Defaults<D...>& d) {
    constexpr size_t firstDefault = N - sizeof...(D);
    bool given = I < args.size() && !args[I].isNull();
    if constexpr (I >= firstDefault) {
        if (!given) return std::decay_t<Arg>(std::get<I - firstDefault>(d.values));
    }
    return fromDynamic<Arg>(given ? args[I] : Dynamic());
}

template <class R, class... Args, class F, class... D, size_t... I>
Dynamic callWithDefaults(F&& call, const std::vector<Dynamic>& args, const Defaults<D...>& d, std::index_sequence<I...>) {
    static_assert(sizeof...(D) <= sizeof...(Args), "more defaults than parameters");
    constexpr size_t n = sizeof...(Args);
    if constexpr (std::is_void_v<R>) {
        call(argumentOrDefault<I, n, Args>(args, d)...);
        return {};
    } else {
        return toDynamic(call(argumentOrDefault<I, n, Args>(args, d)...));
    }
}

// A member function pointer M of T, const or not, with parameters Args.
template <class T, class R, class... Args, class M, class... D>
std::function<Dynamic(T&, const std::vector<Dynamic>&)> memberWithDefaults(M m, Defaults<D...> d) {
    return [m, d](T& object, const std::vector<Dynamic>& args) {
        return callWithDefaults<R, Args...>([&](auto&&... a) -> decltype(auto) { return (object.*m)(std::forward<decltype(a)>(a)...); },
                                            args, d, std::index_sequence_for<Args...>{});
    };
}

}  // namespace detail

template <class T, class R, class... Args, class... D>
std::function<Dynamic(T&, const std::vector<Dynamic>&)> withDefaults(R (T::*m)(Args...), Defaults<D...> d) {
    return detail::memberWithDefaults<T, R, Args...>(m, std::move(d));
}

template <class T, class R, class... Args, class... D>
std::function<Dynamic(T&, const std::vector<Dynamic>&)> withDefaults(R (T::*m)(Args...) const, Defaults<D...> d) {
    return detail::memberWithDefaults<T, R, Args...>(m, std::move(d));
}

// An instance member of T answered by a class-level C++ function.
template <class T, class R, class... Args, class... D>
std::function<Dynamic(T&, const std::vector<Dynamic>&)> withDefaults(R (*f)(Args...), Defaults<D...> d) {
    return [f, d](T&, const std::vector<Dynamic>& args) {
        return detail::callWithDefaults<R, Args...>(f, args, d, std::index_sequence_for<Args...>{});
    };
}

// A class-level function, for ClassBuilder::staticFunction.
template <class R, class... Args, class... D>
std::function<Dynamic(const std::vector<Dynamic>&)> staticWithDefaults(R (*f)(Args...), Defaults<D...> d) {
    return [f, d](const std::vector<Dynamic>& args) {
        return detail::callWithDefaults<R, Args...>(f, args, d, std::index_sequence_for<Args...>{});
    };
}

}  // namespace rt

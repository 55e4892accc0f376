#pragma once
// Calls by name through a function's own C++ declaration. The loose arguments convert to the
// parameters' types, and a call that leaves the last arguments out is made with fewer arguments,
// so the compiler fills them in from the declaration's defaults: a default written once, in the
// header, cannot drift from what a script or a layout gets.
//
// "Left out" means the call's argument list ends early. Nulls at its end count as left out where
// the parameters have defaults (a script passing nil for an optional argument); a null followed
// by a given argument is a value and converts like any other (a call cannot skip a parameter, so
// a member whose null must mean its default there takes that parameter as an optional). Arguments
// past the last parameter are ignored; a required one left out converts from null.
#include <algorithm>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace rt {

// What a member reached by name takes: its parameter count and how many of the last parameters
// have defaults. `loose` marks an adapter that reads the argument list itself.
struct Arity {
    static constexpr int loose = -1;
    int parameters = loose;
    int optional = 0;
};

template <class T>
std::decay_t<T> fromDynamic(const Dynamic& v);
template <class T>
Dynamic toDynamic(const T& v);

namespace detail {

// The parameter types of a function type, function pointer, member function pointer or call operator.
template <class F>
struct Signature;
template <class R, class... A>
struct Signature<R(A...)> {
    using Parameters = std::tuple<A...>;
};
template <class R, class... A>
struct Signature<R(A...) noexcept> : Signature<R(A...)> {};
template <class R, class... A>
struct Signature<R (*)(A...)> : Signature<R(A...)> {};
template <class R, class... A>
struct Signature<R (*)(A...) noexcept> : Signature<R(A...)> {};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...)> : Signature<R(A...)> {};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) noexcept> : Signature<R(A...)> {};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) const> : Signature<R(A...)> {};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) const noexcept> : Signature<R(A...)> {};

template <class F>
using ParametersOf = typename Signature<F>::Parameters;

// The parameters after the first (a typed adapter's object).
template <class Tuple>
struct DropFirst;
template <class First, class... Rest>
struct DropFirst<std::tuple<First, Rest...>> {
    using type = std::tuple<Rest...>;
};

inline const Dynamic& argumentAt(const std::vector<Dynamic>& args, size_t i) {
    static const Dynamic none;
    return i < args.size() ? args[i] : none;
}

// Whether `call` takes the leading objects and the first K parameters, converted from loose values.
template <class Call, class Params, size_t K, class... Lead>
constexpr bool takesFirst() {
    return []<size_t... I>(std::index_sequence<I...>) {
        return std::is_invocable_v<Call&, Lead&..., std::decay_t<std::tuple_element_t<I, Params>>...>;
    }
    (std::make_index_sequence<K>{});
}

// The fewest arguments the call takes. Defaults are trailing, so it takes every count from there
// up to all of its parameters.
template <class Call, class Params, size_t K, class... Lead>
constexpr size_t fewestArguments() {
    if constexpr (K == 0) {
        return 0;
    } else {
        if constexpr (takesFirst<Call, Params, K - 1, Lead...>())
            return fewestArguments<Call, Params, K - 1, Lead...>();
        else
            return K;
    }
}

template <class Call, class Params, class... Lead>
constexpr Arity arityOf() {
    constexpr size_t all = std::tuple_size_v<Params>;
    static_assert(takesFirst<Call, Params, all, Lead...>(), "the call does not take the declared parameters");
    return {static_cast<int>(all), static_cast<int>(all - fewestArguments<Call, Params, all, Lead...>())};
}

template <class Params, size_t K, class Call, class... Lead>
Dynamic callWithFirst(Call& call, const std::vector<Dynamic>& args, Lead&... lead) {
    return [&]<size_t... I>(std::index_sequence<I...>)->Dynamic {
        using R = std::invoke_result_t<Call&, Lead&..., std::decay_t<std::tuple_element_t<I, Params>>...>;
        if constexpr (std::is_void_v<R>) {
            call(lead..., fromDynamic<std::tuple_element_t<I, Params>>(argumentAt(args, I))...);
            return {};
        } else if constexpr (std::is_lvalue_reference_v<R> && std::is_base_of_v<Object, std::remove_cvref_t<R>>) {
            // An object handed out by reference (a pooled draw item) answers as itself.
            return Dynamic(call(lead..., fromDynamic<std::tuple_element_t<I, Params>>(argumentAt(args, I))...)
                               .template self<std::remove_cvref_t<R>>());
        } else {
            return toDynamic(call(lead..., fromDynamic<std::tuple_element_t<I, Params>>(argumentAt(args, I))...));
        }
    }
    (std::make_index_sequence<K>{});
}

template <class Params, size_t K, size_t All, class Call, class... Lead>
Dynamic callWithCount(size_t count, Call& call, const std::vector<Dynamic>& args, Lead&... lead) {
    if constexpr (K == All) {
        return callWithFirst<Params, K>(call, args, lead...);
    } else {
        if (count == K) return callWithFirst<Params, K>(call, args, lead...);
        return callWithCount<Params, K + 1, All>(count, call, args, lead...);
    }
}

// Calls `call` (with the leading objects, then the parameters) with as many arguments as were
// given, at least the `Required` ones.
template <class Params, size_t Required, class Call, class... Lead>
Dynamic callDeclared(Call& call, const std::vector<Dynamic>& args, Lead&... lead) {
    constexpr size_t all = std::tuple_size_v<Params>;
    size_t count = std::min(args.size(), all);
    while (count > Required && args[count - 1].isNull()) --count;
    return callWithCount<Params, Required, all>(std::max(count, Required), call, args, lead...);
}

}  // namespace detail
}  // namespace rt

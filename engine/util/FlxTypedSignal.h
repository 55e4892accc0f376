#pragma once
// The signal code declares, named by its listener type: FlxTypedSignal<void(A)> is the
// one-argument signal FlxSignal1<A>, and so on up to four arguments. The choice is made
// when the code is built; listener types of more than four parameters have no signal.
#include "engine/util/FlxSignal0.h"
#include "engine/util/FlxSignal1.h"
#include "engine/util/FlxSignal2.h"
#include "engine/util/FlxSignal3.h"
#include "engine/util/FlxSignal4.h"

namespace zazovu::util {

namespace detail {
template <class Listener>
struct SignalFor;
template <>
struct SignalFor<void()> {
    using type = FlxSignal0;
};
template <class A>
struct SignalFor<void(A)> {
    using type = FlxSignal1<A>;
};
template <class A, class B>
struct SignalFor<void(A, B)> {
    using type = FlxSignal2<A, B>;
};
template <class A, class B, class C>
struct SignalFor<void(A, B, C)> {
    using type = FlxSignal3<A, B, C>;
};
template <class A, class B, class C, class D>
struct SignalFor<void(A, B, C, D)> {
    using type = FlxSignal4<A, B, C, D>;
};
}  // namespace detail

template <class Listener>
using FlxTypedSignal = typename detail::SignalFor<Listener>::type;

}  // namespace zazovu::util

/*
 * Sends four values from the stored dispatch function through dispatch4() to the base class's
 * listeners, with construct() making the connection through a weak reference.
 */
#pragma once
// A signal whose listeners take 4 arguments.
#include "engine/util/FlxBaseSignal.h"

namespace zazovu::util {

template <class A, class B, class C, class D>
class FlxSignal4 : public FlxBaseSignal<A, B, C, D> {
    using Base = FlxBaseSignal<A, B, C, D>;
    RT_TEMPLATE_CLASS(FlxSignal4, Base, "zazovu.util.FlxSignal4")
public:
    void construct() {
        Base::construct();
        auto weak = this->weak_from_this();
        // The base class depends on template arguments, so its members are found only through
        // this-> or a qualified name.
        this->dispatch = [weak](A a, B b, C c, D d) {
            if (auto signal = weak.lock()) static_cast<FlxSignal4*>(signal.get())->dispatch4(a, b, c, d);
        };
    }

    void dispatch4(A a, B b, C c, D d) { this->dispatchToListeners(a, b, c, d); }

    static void describe(rt::ClassBuilder<FlxSignal4>& c) {
        if constexpr (rt::ByNameConvertible<A> && rt::ByNameConvertible<B> && rt::ByNameConvertible<C> && rt::ByNameConvertible<D>)
            c.method("dispatch4", &FlxSignal4::dispatch4);
    }
};

}  // namespace zazovu::util

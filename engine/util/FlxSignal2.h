/*
 * Routes a call of the stored dispatch function through dispatch2() to the base class's listeners,
 * once construct() has set it up.
 */
#pragma once
// A signal whose listeners take 2 arguments.
#include "engine/util/FlxBaseSignal.h"

namespace zazovu::util {

template <class A, class B>
class FlxSignal2 : public FlxBaseSignal<A, B> {
    using Base = FlxBaseSignal<A, B>;
    RT_TEMPLATE_CLASS(FlxSignal2, Base, "zazovu.util.FlxSignal2")
public:
    void construct() {
        Base::construct();
        auto weak = this->weak_from_this();
        this->dispatch = [weak](A a, B b) {
            // A copy of dispatch that outlives the signal gets null from lock() and does nothing.
            if (auto signal = weak.lock()) static_cast<FlxSignal2*>(signal.get())->dispatch2(a, b);
        };
    }

    void dispatch2(A a, B b) { this->dispatchToListeners(a, b); }

    static void describe(rt::ClassBuilder<FlxSignal2>& c) {
        if constexpr (rt::ByNameConvertible<A> && rt::ByNameConvertible<B>) c.method("dispatch2", &FlxSignal2::dispatch2);
    }
};

}  // namespace zazovu::util

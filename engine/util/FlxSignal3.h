/*
 * Passes three values from the stored dispatch function through dispatch3() to the base class's
 * listeners; construct() must run first to install that function.
 */
#pragma once
// A signal whose listeners take 3 arguments.
#include "engine/util/FlxBaseSignal.h"

namespace zazovu::util {

template <class A, class B, class C>
class FlxSignal3 : public FlxBaseSignal<A, B, C> {
    using Base = FlxBaseSignal<A, B, C>;
    RT_TEMPLATE_CLASS(FlxSignal3, Base, "zazovu.util.FlxSignal3")
public:
    void construct() {
        Base::construct();
        auto weak = this->weak_from_this();
        this->dispatch = [weak](A a, B b, C c) {
            if (auto signal = weak.lock()) static_cast<FlxSignal3*>(signal.get())->dispatch3(a, b, c);
        };
    }

    void dispatch3(A a, B b, C c) { this->dispatchToListeners(a, b, c); }

    static void describe(rt::ClassBuilder<FlxSignal3>& c) {
        // One argument type that can't be converted by name is enough to leave dispatch3 out of
        // the table.
        if constexpr (rt::ByNameConvertible<A> && rt::ByNameConvertible<B> && rt::ByNameConvertible<C>)
            c.method("dispatch3", &FlxSignal3::dispatch3);
    }
};

}  // namespace zazovu::util

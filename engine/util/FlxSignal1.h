/*
 * Calling the stored dispatch function leads to dispatch1(), which hands the value to the base
 * class's listeners; construct() links the two.
 */
#pragma once
// A signal whose listeners take 1 argument.
#include "engine/util/FlxBaseSignal.h"

namespace zazovu::util {

template <class A>
class FlxSignal1 : public FlxBaseSignal<A> {
    using Base = FlxBaseSignal<A>;
    RT_TEMPLATE_CLASS(FlxSignal1, Base, "zazovu.util.FlxSignal1")
public:
    void construct() {
        Base::construct();
        // Captured weakly: the signal holds dispatch, so a strong reference would keep the signal
        // alive forever.
        auto weak = this->weak_from_this();
        this->dispatch = [weak](A a) {
            if (auto signal = weak.lock()) static_cast<FlxSignal1*>(signal.get())->dispatch1(a);
        };
    }

    void dispatch1(A a) { this->dispatchToListeners(a); }

    static void describe(rt::ClassBuilder<FlxSignal1>& c) {
        if constexpr (rt::ByNameConvertible<A>) c.method("dispatch1", &FlxSignal1::dispatch1);
    }
};

}  // namespace zazovu::util

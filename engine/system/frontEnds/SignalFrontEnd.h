/*
 * Declares the holder of the engine's shared signals, most of them without arguments, one carrying
 * a state and one carrying two integers. The references are null until construct has run, so that
 * call has to come before any listener is added.
 */
#pragma once
#include "engine/util/FlxSignal.h"
#include "engine/util/FlxTypedSignal.h"
#include "runtime/Reflect.h"

namespace zazovu {
class FlxState;
}

namespace zazovu::system::frontEnds {

// The engine-wide signals of the frame loop (FlxG.signals).
class SignalFrontEnd : public rt::Object {
    RT_CLASS(SignalFrontEnd)
public:
    using StateSignal = util::FlxTypedSignal<void(rt::Ref<FlxState>)>;
    using SizeSignal = util::FlxTypedSignal<void(rt::Int, rt::Int)>;

    rt::Ref<util::FlxSignal> preStateSwitch;
    rt::Ref<util::FlxSignal> postStateSwitch;
    rt::Ref<StateSignal> preStateCreate;
    rt::Ref<SizeSignal> gameResized;
    rt::Ref<util::FlxSignal> preGameReset;
    rt::Ref<util::FlxSignal> postGameReset;
    rt::Ref<util::FlxSignal> preGameStart;
    rt::Ref<util::FlxSignal> postGameStart;
    rt::Ref<util::FlxSignal> preUpdate;
    rt::Ref<util::FlxSignal> postUpdate;
    rt::Ref<util::FlxSignal> preDraw;
    rt::Ref<util::FlxSignal> postDraw;
    rt::Ref<util::FlxSignal> focusGained;
    rt::Ref<util::FlxSignal> focusLost;

    void construct();

    // An alias: a listener added through it sits on preStateSwitch itself and runs with that
    // signal's other listeners.
    rt::Ref<util::FlxSignal> get_stateSwitched() { return preStateSwitch; }
    rt::Ref<util::FlxSignal> get_gameStarted() { return postGameStart; }
};

}  // namespace zazovu::system::frontEnds

/*
 * Creates the engine's signal objects and exposes them by name to reflection. Nothing is
 * dispatched here: other code adds listeners to a signal and fires it. The two computed names have
 * no storage of their own and are answered by getters that return existing signals.
 */
#include "engine/system/frontEnds/SignalFrontEnd.h"

#include "engine/FlxState.h"

namespace zazovu::system::frontEnds {

// Each signal is a new object, so running this again would leave earlier listeners attached to
// signals this object no longer holds.
void SignalFrontEnd::construct() {
    preStateSwitch = rt::make<util::FlxSignal>();
    postStateSwitch = rt::make<util::FlxSignal>();
    preStateCreate = rt::make<StateSignal>();
    gameResized = rt::make<SizeSignal>();
    preGameReset = rt::make<util::FlxSignal>();
    postGameReset = rt::make<util::FlxSignal>();
    preGameStart = rt::make<util::FlxSignal>();
    postGameStart = rt::make<util::FlxSignal>();
    preUpdate = rt::make<util::FlxSignal>();
    postUpdate = rt::make<util::FlxSignal>();
    preDraw = rt::make<util::FlxSignal>();
    postDraw = rt::make<util::FlxSignal>();
    focusGained = rt::make<util::FlxSignal>();
    focusLost = rt::make<util::FlxSignal>();
}

}  // namespace zazovu::system::frontEnds

using zazovu::system::frontEnds::SignalFrontEnd;

RT_REGISTER(zazovu::system::frontEnds::SignalFrontEnd, "zazovu.system.frontEnds.SignalFrontEnd", rt::Object) {
    RT_FIELD(c, preStateSwitch);
    RT_FIELD(c, postStateSwitch);
    RT_FIELD(c, preStateCreate);
    RT_FIELD(c, gameResized);
    RT_FIELD(c, preGameReset);
    RT_FIELD(c, postGameReset);
    RT_FIELD(c, preGameStart);
    RT_FIELD(c, postGameStart);
    RT_FIELD(c, preUpdate);
    RT_FIELD(c, postUpdate);
    RT_FIELD(c, preDraw);
    RT_FIELD(c, postDraw);
    RT_FIELD(c, focusGained);
    RT_FIELD(c, focusLost);
    // Registered for reading only, because the value is another field's signal: preStateSwitch
    // here and postGameStart for the next one.
    RT_COMPUTED_GET(c, stateSwitched);
    RT_COMPUTED_GET(c, gameStarted);
    RT_METHOD(c, get_stateSwitched);
    RT_METHOD(c, get_gameStarted);
}

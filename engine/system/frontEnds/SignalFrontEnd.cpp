#include "engine/system/frontEnds/SignalFrontEnd.h"

#include "engine/FlxState.h"

namespace zazovu::system::frontEnds {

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
    c.field("preStateSwitch", &SignalFrontEnd::preStateSwitch);
    c.field("postStateSwitch", &SignalFrontEnd::postStateSwitch);
    c.field("preStateCreate", &SignalFrontEnd::preStateCreate);
    c.field("gameResized", &SignalFrontEnd::gameResized);
    c.field("preGameReset", &SignalFrontEnd::preGameReset);
    c.field("postGameReset", &SignalFrontEnd::postGameReset);
    c.field("preGameStart", &SignalFrontEnd::preGameStart);
    c.field("postGameStart", &SignalFrontEnd::postGameStart);
    c.field("preUpdate", &SignalFrontEnd::preUpdate);
    c.field("postUpdate", &SignalFrontEnd::postUpdate);
    c.field("preDraw", &SignalFrontEnd::preDraw);
    c.field("postDraw", &SignalFrontEnd::postDraw);
    c.field("focusGained", &SignalFrontEnd::focusGained);
    c.field("focusLost", &SignalFrontEnd::focusLost);
    c.computed("stateSwitched", &SignalFrontEnd::get_stateSwitched);
    c.computed("gameStarted", &SignalFrontEnd::get_gameStarted);
}

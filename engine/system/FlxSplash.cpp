#include "engine/system/FlxSplash.h"

#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "runtime/ClassValueConvert.h"

namespace zazovu::system {

void FlxSplash::create() {
    if (FlxG::game) FlxG::game->_gameJustStarted = true;
    auto next = nextState ? rt::cast<FlxState>(nextState->create()) : nullptr;
    FlxG::switchState(next ? next : rt::make<FlxState>());
}

}  // namespace zazovu::system

using zazovu::system::FlxSplash;

RT_REGISTER(zazovu::system::FlxSplash, "zazovu.system.FlxSplash", zazovu::FlxState) {
    RT_STATIC(c, nextState);
}

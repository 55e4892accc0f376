/*
 * Switches straight to the target: loadAndSwitchState asks getNextState, which returns the target
 * as given and ignores the music flag.
 */
#include "source/LoadingState.h"

#include "engine/FlxG.h"

rt::Ref<zazovu::FlxState> LoadingState::getNextState(const rt::Ref<zazovu::FlxState>& target, bool) { return target; }

void LoadingState::loadAndSwitchState(const rt::Ref<zazovu::FlxState>& target, bool stopMusic) {
    zazovu::FlxG::switchState(getNextState(target, stopMusic));
}

RT_REGISTER(LoadingState, "LoadingState", zazovu::FlxState) {
    RT_STATIC_METHOD(c, getNextState);
    RT_STATIC_METHOD(c, loadAndSwitchState);
}

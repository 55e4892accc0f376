#pragma once
#include "engine/FlxState.h"

// The loading screen before a play. Until it exists, the play screen is switched to directly.
class LoadingState : public zazovu::FlxState {
    RT_CLASS(LoadingState)
public:
    // The state to switch to for `target`.
    static rt::Ref<zazovu::FlxState> getNextState(const rt::Ref<zazovu::FlxState>& target, bool stopMusic = false);
    static void loadAndSwitchState(const rt::Ref<zazovu::FlxState>& target, bool stopMusic = false);
};

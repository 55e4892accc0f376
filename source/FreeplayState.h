#pragma once
#include "engine/FlxState.h"

// The free-play song list. Until it exists, an empty screen the results screen can switch to.
class FreeplayState : public zazovu::FlxState {
    RT_CLASS(FreeplayState)
};

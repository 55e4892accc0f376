#pragma once
#include "engine/FlxState.h"

// The main menu. Until it exists, an empty screen the results screen can switch to.
class MainMenuState : public zazovu::FlxState {
    RT_CLASS(MainMenuState)
};

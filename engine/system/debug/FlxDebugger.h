#pragma once
#include "platform/display/Sprite.h"

namespace zazovu::system::debug {

// The debugger overlay's root sprite. The game makes none; the debugger's windows and tools
// tell their own interface from the game's by whether an object lies inside one.
class FlxDebugger : public platform::display::Sprite {
    RT_CLASS(FlxDebugger)
public:
    void construct() { Sprite::construct(); }
};

}  // namespace zazovu::system::debug

#pragma once
#include "engine/FlxState.h"

// The pre-cache screen, the game's first state. Nothing is cached ahead yet, so it hands
// over to the title screen at once.
class Caching : public zazovu::FlxState {
    RT_CLASS(Caching)
public:
    void create() override;
};

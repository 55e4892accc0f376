/*
 * Runs the base create first, then switches to a new TitleState.
 */
#include "source/Caching.h"

#include "engine/FlxG.h"
#include "source/TitleState.h"

void Caching::create() {
    zazovu::FlxState::create();
    zazovu::FlxG::switchState(rt::make<TitleState>());
}

RT_REGISTER(Caching, "Caching", zazovu::FlxState) {}

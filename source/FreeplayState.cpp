/*
 * Registers the screen for reflection with no members of its own.
 */
#include "source/FreeplayState.h"

RT_REGISTER(FreeplayState, "FreeplayState", zazovu::FlxState) {}

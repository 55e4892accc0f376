/*
 * Registers the screen for reflection, adding no members to it.
 */
#include "source/MainMenuState.h"

RT_REGISTER(MainMenuState, "MainMenuState", zazovu::FlxState) {}

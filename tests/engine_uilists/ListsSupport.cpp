/*
 * Registers ListsScreen with the runtime under its string name.
 */
#include "tests/engine_uilists/ListsSupport.h"

RT_REGISTER(liststest::ListsScreen, "liststest.ListsScreen", zazovu::ui::FlxUIState) {}

/*
 * Registers the recording screen's class by name, based on FlxUIState.
 */
#include "tests/engine_uiinput/InputSupport.h"

RT_REGISTER(uiinputtest::HearingScreen, "uiinputtest.HearingScreen", zazovu::ui::FlxUIState) {}

/*
 * Registers the two recording screens by name, each with its parent class.
 */
#include "tests/engine_uistate/UIStateSupport.h"

RT_REGISTER(uistate::RecordingUIState, "uistate.RecordingUIState", zazovu::ui::FlxUIState) {}
RT_REGISTER(uistate::RecordingUISubState, "uistate.RecordingUISubState", zazovu::ui::FlxUISubState) {}

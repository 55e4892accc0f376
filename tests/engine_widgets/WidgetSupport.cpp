/*
 * Registers RecordingScreen with the runtime under "widgettest.RecordingScreen", naming
 * zazovu::ui::FlxUIState beside it.
 */
#include "tests/engine_widgets/WidgetSupport.h"

RT_REGISTER(widgettest::RecordingScreen, "widgettest.RecordingScreen", zazovu::ui::FlxUIState) {}

/*
 * Registers LayoutScreen as a runtime class with FlxUIState as its base.
 */
#include "tests/engine_layout/LayoutSupport.h"

RT_REGISTER(layouttest::LayoutScreen, "layouttest.LayoutScreen", zazovu::ui::FlxUIState) {}

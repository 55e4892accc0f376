#pragma once
#include "runtime/Reflect.h"

namespace zazovu::ui {

// The eight ways a bar fills; the order is fixed, as the fill arithmetic switches on it.
enum class FlxBarFillDirection {
    LEFT_TO_RIGHT,
    RIGHT_TO_LEFT,
    TOP_TO_BOTTOM,
    BOTTOM_TO_TOP,
    HORIZONTAL_INSIDE_OUT,
    HORIZONTAL_OUTSIDE_IN,
    VERTICAL_INSIDE_OUT,
    VERTICAL_OUTSIDE_IN,
};

}  // namespace zazovu::ui

RT_ENUM(zazovu::ui::FlxBarFillDirection, "zazovu.ui.FlxBarFillDirection", "LEFT_TO_RIGHT", "RIGHT_TO_LEFT", "TOP_TO_BOTTOM",
        "BOTTOM_TO_TOP", "HORIZONTAL_INSIDE_OUT", "HORIZONTAL_OUTSIDE_IN", "VERTICAL_INSIDE_OUT", "VERTICAL_OUTSIDE_IN")

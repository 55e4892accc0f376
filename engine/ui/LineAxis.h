#pragma once
// The two directions of a line widget.
#include "runtime/Reflect.h"

namespace zazovu::ui {

enum class LineAxis {
    HORIZONTAL,
    VERTICAL,
};

}  // namespace zazovu::ui

RT_ENUM(zazovu::ui::LineAxis, "zazovu.ui.LineAxis", "HORIZONTAL", "VERTICAL")

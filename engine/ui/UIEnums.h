#pragma once
// Small enumerations of the toolkit: an axis, a sort key and the layout's rounding rules.
#include "runtime/Reflect.h"

namespace zazovu::ui {

enum class XY { X, Y };
enum class SortMethod { XY, ID };
// Down, up, to the nearest (halves up), or not at all.
enum class Rounding { Floor, Ceil, Round, None };

}  // namespace zazovu::ui

RT_ENUM(zazovu::ui::XY, "zazovu.ui.XY", "X", "Y")
RT_ENUM(zazovu::ui::SortMethod, "zazovu.ui.SortMethod", "XY", "ID")
RT_ENUM(zazovu::ui::Rounding, "zazovu.ui.Rounding", "Floor", "Ceil", "Round", "None")

#pragma once
// What a text sprite draws behind its characters: nothing, a drop shadow, an outline of eight
// copies per step, or a cheaper outline of four diagonal copies per step.
#include <string>

#include "runtime/Reflect.h"

namespace zazovu::text {

enum class FlxTextBorderStyle { NONE = 0, SHADOW = 1, OUTLINE = 2, OUTLINE_FAST = 3 };

// "FlxTextBorderStyle.OUTLINE": the value's text form in traces and debug strings.
std::string borderStyleText(FlxTextBorderStyle style);

}  // namespace zazovu::text

RT_ENUM(zazovu::text::FlxTextBorderStyle, "zazovu.text.FlxTextBorderStyle", "NONE", "SHADOW", "OUTLINE", "OUTLINE_FAST")

/*
 * Builds a border style's readable name and registers the enum for reflection.
 */
#include "engine/text/FlxTextBorderStyle.h"

namespace zazovu::text {

std::string borderStyleText(FlxTextBorderStyle style) { return "FlxTextBorderStyle." + rt::enumName(style); }

}  // namespace zazovu::text

RT_REGISTER_ENUM(zazovu::text::FlxTextBorderStyle)

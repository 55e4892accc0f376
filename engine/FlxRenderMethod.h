#pragma once
#include <string>

#include "runtime/Reflect.h"

namespace zazovu {

// How cameras draw: batched quads on a GL context, or software blits into camera buffers.
enum class FlxRenderMethod { DRAW_TILES, BLITTING };

// "FlxRenderMethod.DRAW_TILES" or "FlxRenderMethod.BLITTING".
inline std::string toString(FlxRenderMethod value) { return "FlxRenderMethod." + rt::enumName(value); }

}  // namespace zazovu

RT_ENUM(zazovu::FlxRenderMethod, "zazovu.FlxRenderMethod", "DRAW_TILES", "BLITTING")

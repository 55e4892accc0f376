#pragma once
#include "runtime/Reflect.h"

namespace zazovu {

// How cameras draw: batched quads on a GL context, or software blits into camera buffers.
enum class FlxRenderMethod { DRAW_TILES, BLITTING };

}  // namespace zazovu

RT_ENUM(zazovu::FlxRenderMethod, "zazovu.FlxRenderMethod", "DRAW_TILES", "BLITTING")

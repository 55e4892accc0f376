#pragma once
// The kind of a draw-stack item.
#include "runtime/Reflect.h"

namespace zazovu::graphics::tile {

enum class FlxDrawItemType { TILES, TRIANGLES };

}  // namespace zazovu::graphics::tile

RT_ENUM(zazovu::graphics::tile::FlxDrawItemType, "zazovu.graphics.tile.FlxDrawItemType", "TILES", "TRIANGLES")

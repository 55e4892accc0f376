#pragma once
#include "runtime/Reflect.h"

namespace zazovu::tile {

// How a loaded map's solid tiles are rewritten from their neighbours: not at all, from the
// four edges (16 values), the same plus four inner corners, or from all eight (47 values).
enum class FlxTilemapAutoTiling { OFF, AUTO, ALT, FULL };

}  // namespace zazovu::tile

RT_ENUM(zazovu::tile::FlxTilemapAutoTiling, "zazovu.tile.FlxTilemapAutoTiling", "OFF", "AUTO", "ALT", "FULL")

/*
 * Registers the probe's two fields, so the tilemap base can write them by name.
 */
#include "tests/engine_tilemap/TilemapProbe.h"

RT_REGISTER(tilemaptest::TileProbe, "tilemaptest.TileProbe", zazovu::FlxObject) {
    c.field("callbackFunction", &tilemaptest::TileProbe::callbackFunction);
    c.field("filter", &tilemaptest::TileProbe::filter);
}

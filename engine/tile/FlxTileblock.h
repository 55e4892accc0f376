#pragma once
// A solid, static block of the world whose picture is tiles scattered at random over it, with
// a chance of an empty cell; painted once per load by stamping a tile sprite into its bitmap.
#include "engine/FlxSprite.h"

namespace zazovu::graphics::frames {
class FlxTileFrames;
}

namespace zazovu::tile {

class FlxTileblock : public FlxSprite {
    RT_CLASS(FlxTileblock)
public:
    // Shows one tile at a time; made by the first load, owned by the block.
    rt::Ref<FlxSprite> tileSprite;

    void construct(rt::Int x = 0, rt::Int y = 0, rt::Int width = 0, rt::Int height = 0);

    // Tile sizes of 0 are taken from the graphic; `empties` counts as that many blank tiles.
    rt::Ref<FlxTileblock> loadTiles(const rt::Dynamic& tileGraphic, rt::Int tileWidth = 0, rt::Int tileHeight = 0, rt::Int empties = 0);
    // Grows the block to whole tiles, then fills every cell with a random tile or leaves it empty.
    rt::Ref<FlxTileblock> loadFrames(const rt::Ref<graphics::frames::FlxTileFrames>& tileFrames, rt::Int empties = 0);
    // Paints the given tile over one cell; a load must have run before.
    void setTile(rt::Int x, rt::Int y, rt::Int index);
    void destroy() override;

private:
    void stampTile(rt::Int x, rt::Int y);
};

}  // namespace zazovu::tile

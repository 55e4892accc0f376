#pragma once
// A checkerboard of square tiles in two colours: one pixel per tile, scaled up to the tile
// side, which comes from the requested tile size and the rounding rules.
#include "engine/ui/FlxUISprite.h"

namespace zazovu::ui {

class FlxUITileTest : public FlxUISprite {
    RT_CLASS(FlxUITileTest)
public:
    rt::Int tileWidth = 0;
    rt::Int tileHeight = 0;
    rt::Int _tilesWide = 2;
    rt::Int _tilesTall = 2;
    rt::Int _color1 = 0;
    rt::Int _color2 = 0;
    bool floorToEven = false;
    rt::Int baseTileSize = -1;

    void construct(rt::Float x = 0, rt::Float y = 0, rt::Int tileWidth = 0, rt::Int tileHeight = 0, rt::Int tilesWide = 1,
                   rt::Int tilesTall = 1, rt::Int color1 = 0x808080, rt::Int color2 = 0xC4C4C4, bool floorToEven = false);
    void makeTiles(rt::Int tileWidth, rt::Int tileHeight, rt::Int tilesWide, rt::Int tilesTall,
                   rt::Int color1 = static_cast<rt::Int>(0xFF808080u), rt::Int color2 = static_cast<rt::Int>(0xFFC4C4C4u));
    // The tile side that fits w × h, as (side, side).
    rt::Ref<math::FlxPoint> constrain(rt::Float w, rt::Float h);
    // Redraws from the fields; the size asked for is not used.
    void resize(double w, double h) override;
    rt::Int get_widthInTiles() { return _tilesWide; }
    rt::Int get_heightInTiles() { return _tilesTall; }
};

}  // namespace zazovu::ui

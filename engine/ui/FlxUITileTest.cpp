#include "engine/ui/FlxUITileTest.h"

#include <algorithm>
#include <cmath>

#include "engine/math/FlxPoint.h"
#include "engine/ui/U.h"
#include "platform/display/BitmapData.h"

namespace zazovu::ui {

void FlxUITileTest::construct(rt::Float x, rt::Float y, rt::Int tileWidthArg, rt::Int tileHeightArg, rt::Int tilesWide, rt::Int tilesTall,
                              rt::Int color1, rt::Int color2, bool floorToEvenArg) {
    tileWidth = tileHeight = 0;
    _tilesWide = _tilesTall = 2;
    _color1 = _color2 = 0;
    floorToEven = false;
    baseTileSize = -1;
    FlxUISprite::construct(x, y);
    tileWidth = tileWidthArg;
    tileHeight = tileHeightArg;
    _tilesWide = tilesWide;
    _tilesTall = tilesTall;
    _color1 = color1;
    _color2 = color2;
    floorToEven = floorToEvenArg;
    makeTiles(tileWidth, tileHeight, _tilesWide, _tilesTall, _color1, _color2);
}

rt::Ref<math::FlxPoint> FlxUITileTest::constrain(rt::Float w, rt::Float h) {
    // A board of no tiles along an axis has no side to fit: that axis does not limit it.
    rt::Int a = _tilesWide > 0 ? U::safeInt(w / _tilesWide) : U::safeInt(w);
    rt::Int b = _tilesTall > 0 ? U::safeInt(h / _tilesTall) : U::safeInt(h);
    rt::Int side = std::min(a, b);
    if (floorToEven && side % 2 == 1) side -= 1;
    if (baseTileSize > 0) side = (side / baseTileSize) * baseTileSize;
    return rt::make<math::FlxPoint>(side, side);
}

void FlxUITileTest::makeTiles(rt::Int tw, rt::Int th, rt::Int nx, rt::Int ny, rt::Int color1, rt::Int color2) {
    auto side = constrain(static_cast<rt::Float>(tw) * _tilesWide, static_cast<rt::Float>(th) * _tilesTall);
    // Unique: boards that share a size and first colour would otherwise share one bitmap, and the
    // second board's squares would repaint the first.
    makeGraphic(std::max<rt::Int>(1, nx), std::max<rt::Int>(1, ny), color1, true);
    if (auto bitmap = get_pixels()) {
        for (rt::Int y = 0; y < ny; ++y)
            for (rt::Int x = 0; x < nx; ++x)
                // The pixel keeps the alpha of colour 1 that makeGraphic put there.
                if ((x + y) % 2 == 0) bitmap->setPixel(x, y, static_cast<uint32_t>(color2));
        set_pixels(bitmap);
    }
    scale.assign(side->x, side->y);
    updateHitbox();
}

void FlxUITileTest::resize(double, double) { makeTiles(tileWidth, tileHeight, _tilesWide, _tilesTall, _color1, _color2); }

}  // namespace zazovu::ui

using zazovu::ui::FlxUITileTest;

RT_REGISTER(zazovu::ui::FlxUITileTest, "zazovu.ui.FlxUITileTest", zazovu::ui::FlxUISprite) {
    RT_FIELD(c, tileWidth);
    RT_FIELD(c, tileHeight);
    RT_FIELD(c, _tilesWide);
    RT_FIELD(c, _tilesTall);
    RT_FIELD(c, _color1);
    RT_FIELD(c, _color2);
    RT_FIELD(c, floorToEven);
    RT_FIELD(c, baseTileSize);
    RT_COMPUTED_GET(c, widthInTiles);
    RT_COMPUTED_GET(c, heightInTiles);
    RT_METHOD(c, makeTiles);
    RT_METHOD(c, constrain);
    RT_METHOD(c, get_heightInTiles);
    RT_METHOD(c, get_widthInTiles);
}

#pragma once
// A stand-in for the concrete tilemap the engine leaves to games: it records the hand-over
// calls and makes plain tile objects, so the base's data processing can be checked past them.
#include <string>
#include <vector>

#include "engine/FlxObject.h"
#include "engine/tile/FlxBaseTilemap.h"

namespace tilemaptest {

// A tile object with the two members the base writes by name.
class TileProbe : public zazovu::FlxObject {
    RT_CLASS(TileProbe)
public:
    rt::Dynamic callbackFunction;
    rt::Dynamic filter;
};

class MapProbe : public zazovu::tile::FlxBaseTilemap {
public:
    std::vector<std::string> calls;
    rt::Int tileValues = 8;

    void cacheGraphics(rt::Int, rt::Int, const rt::Dynamic&) override { calls.push_back("cacheGraphics"); }
    void initTileObjects() override {
        calls.push_back("initTileObjects");
        _tileObjects->clear();
        for (rt::Int i = 0; i < tileValues; ++i) {
            auto tile = rt::make<TileProbe>();
            tile->set_allowCollisions(0);
            _tileObjects->push_back(tile);
        }
    }
    void computeDimensions() override { calls.push_back("computeDimensions"); }
    void updateMap() override { calls.push_back("updateMap"); }
    void setDirty(bool) override { calls.push_back("setDirty"); }
};

}  // namespace tilemaptest

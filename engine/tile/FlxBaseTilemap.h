#pragma once
// The abstract base of grid maps of tiles: the map as a flat list of tile values, loaded from
// CSV text, arrays or an image, auto-tiled, remapped and randomised, queried and edited, with
// breadth-first path distances. Drawing, tile objects, coordinates and collision geometry
// belong to a concrete tilemap; here those operations fail with "<name> must be implemented".
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/FlxObject.h"
#include "engine/tile/FlxTilemapAutoTiling.h"
#include "runtime/List.h"

namespace zazovu::tile {

class FlxBaseTilemap : public FlxObject {
    RT_CLASS(FlxBaseTilemap)
public:
    using RandomSource = std::function<rt::Float()>;
    // (tile, object) → whether they count as colliding.
    using TileCallback = std::function<bool(rt::Ref<FlxObject>, rt::Ref<FlxObject>)>;

    // Named "auto" by name.
    FlxTilemapAutoTiling auto_ = FlxTilemapAutoTiling::OFF;
    rt::Int widthInTiles = 0;
    rt::Int heightInTiles = 0;
    rt::Int totalTiles = 0;
    // Old value is the index; null: no remapping.
    rt::List<rt::Int> customTileRemap;
    rt::List<rt::Int> _randomIndices;
    // For each entry of _randomIndices, its variants.
    rt::List<rt::List<rt::Int>> _randomChoices;
    // A number in 0..1; null: the game's random generator.
    RandomSource _randomLambda;
    // One per tile value, made by the concrete class.
    rt::List<rt::Ref<FlxObject>> _tileObjects = rt::newList<rt::Ref<FlxObject>>();
    rt::Int _startingIndex = 0;
    // Row by row, widthInTiles values per row.
    rt::List<rt::Int> _data;
    rt::Int _drawIndex = 0;
    rt::Int _collideIndex = 0;

    // Neighbour mask → offset, such that mask − offset + 1 numbers the 47 valid masks 1..47.
    static std::vector<rt::Int> makeOffsetAutoTile();
    static inline std::vector<rt::Int> offsetAutoTile = makeOffsetAutoTile();

    void construct();
    void destroy() override;

    // The concrete class's part.
    virtual void updateTile(rt::Int index);
    virtual void cacheGraphics(rt::Int tileWidth, rt::Int tileHeight, const rt::Dynamic& tileGraphic);
    virtual void initTileObjects();
    virtual void updateMap();
    virtual void computeDimensions();
    virtual rt::Int getTileIndexByCoords(const rt::Ref<math::FlxPoint>& coord);
    virtual rt::Ref<math::FlxPoint> getTileCoordsByIndex(rt::Int index, bool midpoint = true);
    virtual bool ray(const rt::Ref<math::FlxPoint>& start, const rt::Ref<math::FlxPoint>& end,
                     const rt::Ref<math::FlxPoint>& result = nullptr, rt::Float resolution = 1);
    virtual bool overlapsWithCallback(const rt::Ref<FlxObject>& object, const TileCallback& callback = {}, bool flipCallbackParams = false,
                                      const rt::Ref<math::FlxPoint>& position = nullptr);
    virtual void setDirty(bool dirty = true);

    // Loading: each ends in the shared steps of loadMapHelper.
    rt::Ref<FlxBaseTilemap> loadMapFromCSV(std::string mapData, const rt::Dynamic& tileGraphic, rt::Int tileWidth = 0,
                                           rt::Int tileHeight = 0, std::optional<FlxTilemapAutoTiling> autoTile = std::nullopt,
                                           rt::Int startingIndex = 0, rt::Int drawIndex = 1, rt::Int collideIndex = 1);
    rt::Ref<FlxBaseTilemap> loadMapFromArray(const rt::List<rt::Int>& mapData, rt::Int widthInTiles, rt::Int heightInTiles,
                                             const rt::Dynamic& tileGraphic, rt::Int tileWidth = 0, rt::Int tileHeight = 0,
                                             std::optional<FlxTilemapAutoTiling> autoTile = std::nullopt, rt::Int startingIndex = 0,
                                             rt::Int drawIndex = 1, rt::Int collideIndex = 1);
    rt::Ref<FlxBaseTilemap> loadMapFrom2DArray(const rt::List<rt::List<rt::Int>>& mapData, const rt::Dynamic& tileGraphic,
                                               rt::Int tileWidth = 0, rt::Int tileHeight = 0,
                                               std::optional<FlxTilemapAutoTiling> autoTile = std::nullopt, rt::Int startingIndex = 0,
                                               rt::Int drawIndex = 1, rt::Int collideIndex = 1);
    rt::Ref<FlxBaseTilemap> loadMapFromGraphic(const rt::Dynamic& mapGraphic, bool invert, rt::Int scale,
                                               const rt::Ref<rt::Array>& colorMap, const rt::Dynamic& tileGraphic, rt::Int tileWidth = 0,
                                               rt::Int tileHeight = 0, std::optional<FlxTilemapAutoTiling> autoTile = std::nullopt,
                                               rt::Int startingIndex = 0, rt::Int drawIndex = 1, rt::Int collideIndex = 1);
    void loadMapHelper(const rt::Dynamic& tileGraphic, rt::Int tileWidth = 0, rt::Int tileHeight = 0,
                       std::optional<FlxTilemapAutoTiling> autoTile = std::nullopt, rt::Int startingIndex = 0, rt::Int drawIndex = 1,
                       rt::Int collideIndex = 1);
    void postGraphicLoad();

    void applyAutoTile();
    void applyCustomRemap();
    void randomizeIndices();
    void autoTile(rt::Int index);
    void autoTileFull(rt::Int index);
    // Stores all four first; fails when indices to randomise come without choices.
    void setCustomTileMappings(const rt::List<rt::Int>& mappings, const rt::List<rt::Int>& randomIndices = nullptr,
                               const rt::List<rt::List<rt::Int>>& randomChoices = nullptr, RandomSource randomLambda = {});

    // 0 outside the map.
    rt::Int getTile(rt::Int x, rt::Int y);
    rt::Int getTileByIndex(rt::Int index);
    rt::Int getTileCollisions(rt::Int index);
    // Null when the value does not occur.
    rt::List<rt::Int> getTileInstances(rt::Int index);
    // False, storing nothing, for a place outside the map (negative ones included).
    bool setTile(rt::Int x, rt::Int y, rt::Int index, bool updateGraphics = true);
    bool setTileByIndex(rt::Int index, rt::Int tile, bool updateGraphics = true);
    void setTileProperties(rt::Int tile, rt::Int allowCollisions = 0x1111, const rt::Dynamic& callback = rt::Dynamic(),
                           const rt::Dynamic& callbackFilter = rt::Dynamic(), rt::Int range = 1);
    // The map itself, or a fresh 0/1 list of which tiles collide.
    rt::List<rt::Int> getData(bool simple = false);
    rt::Ref<math::FlxRect> getBounds(rt::Ref<math::FlxRect> bounds = nullptr);

    rt::List<rt::Ref<math::FlxPoint>> findPath(const rt::Ref<math::FlxPoint>& start, const rt::Ref<math::FlxPoint>& end,
                                               bool simplify = true, bool raySimplify = false, rt::Int diagonalPolicy = 0);
    // Policy 0: orthogonal steps; 1: diagonals too; 2: diagonals that cut no wall corner.
    // Distances from start (−1 open and unreached, −2 wall), or null when end is unreachable.
    rt::List<rt::Int> computePathDistance(rt::Int startIndex, rt::Int endIndex, rt::Int diagonalPolicy, bool stopOnEnd = true);
    void walkPath(const rt::List<rt::Int>& data, rt::Int start, const rt::List<rt::Ref<math::FlxPoint>>& points);
    void simplifyPath(const rt::List<rt::Ref<math::FlxPoint>>& points);
    void raySimplifyPath(const rt::List<rt::Ref<math::FlxPoint>>& points);

    bool overlaps(rt::Ref<FlxBasic> objectOrGroup, bool inScreenSpace = false, rt::Ref<FlxCamera> camera = nullptr) override;
    bool overlapsAt(rt::Float x, rt::Float y, rt::Ref<FlxBasic> objectOrGroup, bool inScreenSpace = false,
                    rt::Ref<FlxCamera> camera = nullptr) override;
    bool overlapsPoint(rt::Ref<math::FlxPoint> point, bool inScreenSpace = false, rt::Ref<FlxCamera> camera = nullptr) override;
    bool tilemapOverlapsCallback(rt::Ref<FlxBasic> objectOrGroup, rt::Float x = 0, rt::Float y = 0, bool inScreenSpace = false,
                                 rt::Ref<FlxCamera> camera = nullptr);
    bool tilemapOverlapsAtCallback(rt::Ref<FlxBasic> objectOrGroup, rt::Float x, rt::Float y, bool inScreenSpace,
                                   rt::Ref<FlxCamera> camera);
    bool tileAtPointAllowsCollisions(const rt::Ref<math::FlxPoint>& point);
};

}  // namespace zazovu::tile

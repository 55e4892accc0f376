/*
 * Holds a tile map as one flat list of tile values, row by row, so cell (x, y) is _data[y *
 * widthInTiles + x], and answers lookups, overlap tests and path searches on it. The loaders turn
 * CSV text, arrays or a picture into that list and end in loadMapHelper(), which rewrites the
 * values and then has graphics and tile objects built. A tile value is also an index into
 * _tileObjects, whose allowCollisions decides what blocks. Geometry, drawing and rays belong to a
 * derived class, as the versions here fail when called. Mappings from setCustomTileMappings()
 * affect the loads made after it.
 */
#include "engine/tile/FlxBaseTilemap.h"

#include <cmath>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/group/FlxTypedGroupBase.h"
#include "engine/math/FlxRandom.h"
#include "engine/util/FlxArrayUtil.h"
#include "engine/util/FlxStringUtil.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "runtime/Num.h"
#include "runtime/Regex.h"

namespace zazovu::tile {

using math::FlxPoint;
using math::FlxRect;

namespace {

constexpr rt::Int OBJECT_TYPE = 1;
constexpr rt::Int TILEMAP_TYPE = 3;

// The engine's integer-array rules: 0 outside, growth with zeros past the end, nothing at a
// negative index.
rt::Int readAt(const rt::List<rt::Int>& list, rt::Int index) {
    if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) return 0;
    return (*list)[static_cast<size_t>(index)];
}
void writeAt(const rt::List<rt::Int>& list, rt::Int index, rt::Int value) {
    if (!list || index < 0) return;
    if (static_cast<size_t>(index) >= list->size()) list->resize(static_cast<size_t>(index) + 1, 0);
    (*list)[static_cast<size_t>(index)] = value;
}

// Being noreturn, it lets the stubs below that have a return type do without a return statement.
[[noreturn]] void mustBeImplemented(const char* name) { rt::fail(std::string(name) + " must be implemented"); }

bool isObjectOrTilemap(const rt::Ref<FlxBasic>& basic) {
    return basic && (basic->zazovuType == OBJECT_TYPE || basic->zazovuType == TILEMAP_TYPE);
}

}  // namespace

// Builds the offsets that turn a neighbour mask into a tile number. k counts the valid masks up to
// v, so mask - table[mask] + 1, as autoTileFull() computes it, is the mask's rank among them. Mask
// 7 is the fifth valid one (0, 1, 4, 5, 7): its offset is 7 + 1 - 5 = 3 and its tile 5. The last,
// 255, has offset 209 and gives tile 47. Invalid masks keep 0.
std::vector<rt::Int> FlxBaseTilemap::makeOffsetAutoTile() {
    std::vector<rt::Int> table(256, 0);
    // A corner bit counts only together with both edge bits beside it.
    auto valid = [](int v) {
        auto has = [v](int bit) { return (v & bit) != 0; };
        return (!has(2) || (has(1) && has(4))) && (!has(8) || (has(4) && has(16))) && (!has(32) || (has(16) && has(64))) &&
               (!has(128) || (has(64) && has(1)));
    };
    int k = 0;
    for (int v = 0; v < 256; ++v)
        if (valid(v)) table[static_cast<size_t>(v)] = v + 1 - ++k;
    return table;
}

void FlxBaseTilemap::construct() {
    _drawIndex = _collideIndex = _startingIndex = 0;
    widthInTiles = heightInTiles = totalTiles = 0;
    _tileObjects = rt::newList<rt::Ref<FlxObject>>();
    auto_ = FlxTilemapAutoTiling::OFF;
    FlxObject::construct();
    // Set after FlxObject::construct(), so this type stands whatever the base assigned.
    zazovuType = TILEMAP_TYPE;
    set_immovable(true);
    set_moves(false);
}

// Once the list is gone, lookups through readAt() answer 0 and setTileByIndex() answers false.
void FlxBaseTilemap::destroy() {
    _data = nullptr;
    FlxObject::destroy();
}

// ---- the concrete class's part ----

void FlxBaseTilemap::updateTile(rt::Int) { mustBeImplemented("updateTile"); }
void FlxBaseTilemap::cacheGraphics(rt::Int, rt::Int, const rt::Dynamic&) { mustBeImplemented("cacheGraphics"); }
void FlxBaseTilemap::initTileObjects() { mustBeImplemented("initTileObjects"); }
void FlxBaseTilemap::updateMap() { mustBeImplemented("updateMap"); }
void FlxBaseTilemap::computeDimensions() { mustBeImplemented("computeDimensions"); }
rt::Int FlxBaseTilemap::getTileIndexByCoords(const rt::Ref<FlxPoint>&) { mustBeImplemented("getTileIndexByCoords"); }
rt::Ref<FlxPoint> FlxBaseTilemap::getTileCoordsByIndex(rt::Int, bool) { mustBeImplemented("getTileCoordsByIndex"); }
bool FlxBaseTilemap::ray(const rt::Ref<FlxPoint>&, const rt::Ref<FlxPoint>&, const rt::Ref<FlxPoint>&, rt::Float) {
    mustBeImplemented("ray");
}
bool FlxBaseTilemap::overlapsWithCallback(const rt::Ref<FlxObject>&, const TileCallback&, bool, const rt::Ref<FlxPoint>&) {
    mustBeImplemented("overlapsWithCallback");
}
void FlxBaseTilemap::setDirty(bool) { mustBeImplemented("setDirty"); }

// ---- loading ----

rt::Ref<FlxBaseTilemap> FlxBaseTilemap::loadMapFromCSV(std::string mapData, const rt::Dynamic& tileGraphic, rt::Int tileWidth,
                                                       rt::Int tileHeight, std::optional<FlxTilemapAutoTiling> autoTile,
                                                       rt::Int startingIndex, rt::Int drawIndex, rt::Int collideIndex) {
    // The argument is tried as an asset name first; if no such asset exists, the string itself is
    // parsed as the map.
    if (platform::assets::Assets::exists(mapData))
        if (auto text = platform::assets::Assets::getText(mapData)) mapData = *text;

    _data = rt::newList<rt::Int>();
    // Takes the blanks around a line break along with it and treats "\r\n" as one break. Empty
    // rows are dropped, so blank lines and a final newline do not add to the height.
    auto lineBreaks = rt::make<rt::Regex>("[ \t]*((\r\n)|\r|\n)[ \t]*", "g");
    std::vector<std::string> rows;
    for (auto& row : lineBreaks->split(mapData))
        if (!row.empty()) rows.push_back(row);

    heightInTiles = static_cast<rt::Int>(rows.size());
    widthInTiles = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        std::string row = rows[r];
        // One trailing comma is allowed: "1,2," has two cells.
        if (!row.empty() && row.back() == ',') row.pop_back();
        std::vector<std::string> cells;
        size_t from = 0;
        while (true) {
            size_t comma = row.find(',', from);
            cells.push_back(row.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
        // The first row fixes the width. Cells beyond it in later rows are ignored, while a
        // shorter row fails: at width 3, "4,5" has no column 2 and the message shows "null".
        if (widthInTiles == 0) widthInTiles = static_cast<rt::Int>(cells.size());
        for (rt::Int c = 0; c < widthInTiles; ++c) {
            const bool present = static_cast<size_t>(c) < cells.size();
            std::optional<rt::Int> value = present ? rt::num::parseInt(cells[static_cast<size_t>(c)]) : std::nullopt;
            if (!value)
                rt::fail("String in row " + std::to_string(r) + ", column " + std::to_string(c) + " is not a valid integer: \"" +
                         (present ? cells[static_cast<size_t>(c)] : std::string("null")) + "\"");
            _data->push_back(*value);
        }
    }

    loadMapHelper(tileGraphic, tileWidth, tileHeight, autoTile, startingIndex, drawIndex, collideIndex);
    return self<FlxBaseTilemap>();
}

rt::Ref<FlxBaseTilemap> FlxBaseTilemap::loadMapFromArray(const rt::List<rt::Int>& mapData, rt::Int width, rt::Int height,
                                                         const rt::Dynamic& tileGraphic, rt::Int tileWidth, rt::Int tileHeight,
                                                         std::optional<FlxTilemapAutoTiling> autoTile, rt::Int startingIndex,
                                                         rt::Int drawIndex, rt::Int collideIndex) {
    // The sizes are taken as given, so mapData has to hold width * height values, row by row. The
    // list is copied, and later edits of the map do not reach the caller's list.
    widthInTiles = width;
    heightInTiles = height;
    _data = mapData ? std::make_shared<std::vector<rt::Int>>(*mapData) : rt::newList<rt::Int>();
    loadMapHelper(tileGraphic, tileWidth, tileHeight, autoTile, startingIndex, drawIndex, collideIndex);
    return self<FlxBaseTilemap>();
}

rt::Ref<FlxBaseTilemap> FlxBaseTilemap::loadMapFrom2DArray(const rt::List<rt::List<rt::Int>>& mapData, const rt::Dynamic& tileGraphic,
                                                           rt::Int tileWidth, rt::Int tileHeight,
                                                           std::optional<FlxTilemapAutoTiling> autoTile, rt::Int startingIndex,
                                                           rt::Int drawIndex, rt::Int collideIndex) {
    // An absent or empty list of rows gives an empty map rather than a read past the end.
    const bool hasRows = mapData && !mapData->empty();
    // The first row gives the width for the whole map. The rows are then joined end to end, so
    // they need equal lengths for y * widthInTiles + x to find the right cell.
    widthInTiles = hasRows && mapData->front() ? static_cast<rt::Int>(mapData->front()->size()) : 0;
    heightInTiles = hasRows ? static_cast<rt::Int>(mapData->size()) : 0;
    _data = hasRows ? util::FlxArrayUtil::flatten2DArray_Int(mapData) : rt::newList<rt::Int>();
    loadMapHelper(tileGraphic, tileWidth, tileHeight, autoTile, startingIndex, drawIndex, collideIndex);
    return self<FlxBaseTilemap>();
}

rt::Ref<FlxBaseTilemap> FlxBaseTilemap::loadMapFromGraphic(const rt::Dynamic& mapGraphic, bool invert, rt::Int scale,
                                                           const rt::Ref<rt::Array>& colorMap, const rt::Dynamic& tileGraphic,
                                                           rt::Int tileWidth, rt::Int tileHeight,
                                                           std::optional<FlxTilemapAutoTiling> autoTile, rt::Int startingIndex,
                                                           rt::Int drawIndex, rt::Int collideIndex) {
    std::string csv;
    // A bitmap is converted directly; other values go to imageToCSV() as they are. Either way the
    // result is CSV text and is parsed like a written map.
    if (auto bitmap = rt::fromDynamic<rt::Ref<platform::display::BitmapData>>(mapGraphic))
        csv = util::FlxStringUtil::bitmapToCSV(bitmap, invert, scale, colorMap);
    else
        csv = util::FlxStringUtil::imageToCSV(mapGraphic, invert, scale, colorMap);
    return loadMapFromCSV(csv, tileGraphic, tileWidth, tileHeight, autoTile, startingIndex, drawIndex, collideIndex);
}

void FlxBaseTilemap::loadMapHelper(const rt::Dynamic& tileGraphic, rt::Int tileWidth, rt::Int tileHeight,
                                   std::optional<FlxTilemapAutoTiling> autoTile, rt::Int startingIndex, rt::Int drawIndex,
                                   rt::Int collideIndex) {
    if (!_data) _data = rt::newList<rt::Int>();
    // Negative values become 0 before the steps below, which use the values as table indexes or
    // compare them with 0.
    for (auto& value : *_data)
        if (value < 0) value = 0;
    totalTiles = static_cast<rt::Int>(_data->size());
    auto_ = autoTile.value_or(FlxTilemapAutoTiling::OFF);
    _startingIndex = startingIndex <= 0 ? 0 : startingIndex;
    // Auto-tiling numbers the filled cells from 1 and leaves 0 for empty ones, so the three
    // indexes are forced to 1 whatever the caller passed.
    if (auto_ != FlxTilemapAutoTiling::OFF) {
        _startingIndex = 1;
        drawIndex = 1;
        collideIndex = 1;
    }
    _drawIndex = drawIndex;
    _collideIndex = collideIndex;

    // The order matters: auto-tiling produces tile numbers, the remap translates those numbers,
    // and the random step looks for the translated ones. Lists given to setCustomTileMappings()
    // have to be written with that in mind.
    applyAutoTile();
    applyCustomRemap();
    randomizeIndices();

    cacheGraphics(tileWidth, tileHeight, tileGraphic);
    postGraphicLoad();
}

void FlxBaseTilemap::postGraphicLoad() {
    initTileObjects();
    computeDimensions();
    updateMap();
}

// ---- value processing ----

void FlxBaseTilemap::applyAutoTile() {
    if (auto_ == FlxTilemapAutoTiling::OFF) return;
    // The list is rewritten in place, yet the neighbour tests still hold for cells already done: a
    // filled cell becomes at least 1 and an empty one stays 0.
    for (rt::Int i = 0; i < totalTiles; ++i) autoTile(i);
}

void FlxBaseTilemap::applyCustomRemap() {
    if (!customTileRemap || !_data) return;
    const auto limit = std::min(static_cast<size_t>(std::max(totalTiles, 0)), _data->size());
    for (size_t i = 0; i < limit; ++i) {
        rt::Int v = (*_data)[i];
        // Values past the end of the remap list are kept: with {0, 5, 9}, 2 becomes 9 and 3 stays
        // 3.
        if (v < static_cast<rt::Int>(customTileRemap->size())) (*_data)[i] = readAt(customTileRemap, v);
    }
}

void FlxBaseTilemap::randomizeIndices() {
    if (!_randomIndices || !_data) return;
    auto draw = [this]() -> rt::Float {
        // A custom source takes precedence. With neither source the draw is 0, which picks the
        // first choice.
        if (_randomLambda) return _randomLambda();
        return FlxG::random ? FlxG::random->float_() : 0.0;
    };
    for (rt::Int i = 0; i < totalTiles; ++i) {
        const rt::Int v = readAt(_data, i);
        rt::Int result = v;
        // The comparison uses the cell's old value v, so a replacement is not itself replaced.
        // There is no early exit: if v is listed twice, the later entry wins, and a number is
        // drawn for both.
        for (size_t j = 0; j < _randomIndices->size(); ++j) {
            if ((*_randomIndices)[j] != v) continue;
            // Indices without a choice list are the caller's mistake; they pick 0, like an empty list.
            rt::List<rt::Int> choices = _randomChoices && j < _randomChoices->size() ? (*_randomChoices)[j] : nullptr;
            const rt::Float r = draw();
            const auto length = choices ? static_cast<double>(choices->size()) : 0.0;
            // A draw of 0.7 over three choices gives trunc(2.1) = 2, the last one. A draw of
            // exactly 1 would give index 3, for which readAt() returns 0.
            result = readAt(choices, rt::num::toInt(std::trunc(r * length)));
        }
        writeAt(_data, i, result);
    }
}

void FlxBaseTilemap::autoTile(rt::Int index) {
    if (!_data || index < 0 || static_cast<size_t>(index) >= _data->size() || readAt(_data, index) == 0) return;
    if (auto_ == FlxTilemapAutoTiling::FULL) {
        autoTileFull(index);
        return;
    }
    const rt::Int w = widthInTiles;
    const rt::Int column = rt::num::mod(index, w);
    rt::Int value = 0;
    // Adds 1 for a filled cell above, 2 to the right, 4 below and 8 to the left; the map's edge
    // counts as filled. A lone cell away from the edges gets 0 and so tile 1, one filled on four
    // sides gets 15 and so tile 16.
    if (index - w < 0 || readAt(_data, index - w) > 0) value += 1;
    if (column >= w - 1 || readAt(_data, index + 1) > 0) value += 2;
    if (index + w >= totalTiles || readAt(_data, index + w) > 0) value += 4;
    if (column <= 0 || readAt(_data, index - 1) > 0) value += 8;
    (*_data)[static_cast<size_t>(index)] = value;

    // A cell enclosed on four sides may still have an empty diagonal neighbour. Bottom-left,
    // top-left, top-right and bottom-right then give tiles 2, 3, 5 and 9 in place of 16; with
    // several empty corners the later test wins.
    if (auto_ == FlxTilemapAutoTiling::ALT && value == 15) {
        if (column > 0 && index + w < totalTiles && readAt(_data, index + w - 1) <= 0) value = 1;
        if (column > 0 && index - w >= 0 && readAt(_data, index - w - 1) <= 0) value = 2;
        if (column < w - 1 && index - w >= 0 && readAt(_data, index - w + 1) <= 0) value = 4;
        if (column < w - 1 && index + w < totalTiles && readAt(_data, index + w + 1) <= 0) value = 8;
    }
    (*_data)[static_cast<size_t>(index)] = value + 1;
}

void FlxBaseTilemap::autoTileFull(rt::Int index) {
    const rt::Int w = widthInTiles;
    (*_data)[static_cast<size_t>(index)] = 0;
    const rt::Int column = rt::num::mod(index, w);
    const bool wallUp = index - w < 0;
    const bool wallRight = column >= w - 1;
    const bool wallDown = index + w >= totalTiles;
    const bool wallLeft = column <= 0;
    auto solid = [this](rt::Int i) { return readAt(_data, i) > 0; };

    // Places outside the map count as filled. The wall flags are tested first because the index
    // arithmetic would otherwise wrap: in the last column, index + 1 is the first cell of the next
    // row.
    const bool up = wallUp || solid(index - w);
    const bool upRight = wallUp || wallRight || solid(index - w + 1);
    const bool right = wallRight || solid(index + 1);
    const bool downRight = wallRight || wallDown || solid(index + w + 1);
    const bool down = wallDown || solid(index + w);
    const bool downLeft = wallDown || wallLeft || solid(index + w - 1);
    const bool left = wallLeft || solid(index - 1);
    const bool upLeft = wallLeft || wallUp || solid(index - w - 1);

    // The bits run clockwise from the top. A corner counts only if both sides next to it are
    // filled, which keeps the mask to those makeOffsetAutoTile() accepts. Up and right filled give
    // 5 and tile 4; with the corner between them, 7 and tile 5.
    rt::Int mask = 0;
    if (up) mask += 1;
    if (upRight && up && right) mask += 2;
    if (right) mask += 4;
    if (downRight && right && down) mask += 8;
    if (down) mask += 16;
    if (downLeft && down && left) mask += 32;
    if (left) mask += 64;
    if (upLeft && left && up) mask += 128;
    (*_data)[static_cast<size_t>(index)] = mask - offsetAutoTile[static_cast<size_t>(mask)] + 1;
}

void FlxBaseTilemap::setCustomTileMappings(const rt::List<rt::Int>& mappings, const rt::List<rt::Int>& randomIndices,
                                           const rt::List<rt::List<rt::Int>>& randomChoices, RandomSource randomLambda) {
    // The values are stored before the check, so they remain set even when it fails. A null
    // mappings or randomIndices list switches that step off; cells already loaded are not changed
    // here.
    customTileRemap = mappings;
    _randomIndices = randomIndices;
    _randomChoices = randomChoices;
    _randomLambda = std::move(randomLambda);
    if (_randomIndices && (!_randomChoices || _randomChoices->empty()))
        rt::fail(
            "You must provide valid 'randomChoices' if you wish to randomize tilemap indices, please read documentation of "
            "'setCustomTileMappings' function.");
}

// ---- tile access ----

rt::Int FlxBaseTilemap::getTile(rt::Int x, rt::Int y) { return readAt(_data, rt::num::add(rt::num::mul(y, widthInTiles), x)); }

// An index outside the map gives 0, the same answer as a cell that holds 0.
rt::Int FlxBaseTilemap::getTileByIndex(rt::Int index) { return readAt(_data, index); }

// The index is a tile value, not a cell of the map. A value without a tile object gives 0, meaning
// it does not collide.
rt::Int FlxBaseTilemap::getTileCollisions(rt::Int index) {
    if (!_tileObjects || index < 0 || static_cast<size_t>(index) >= _tileObjects->size()) return 0;
    auto& object = (*_tileObjects)[static_cast<size_t>(index)];
    return object ? object->allowCollisions.value : 0;
}

// Lists the cells that hold the tile value `index`. If there are none the result is null, not an
// empty list.
rt::List<rt::Int> FlxBaseTilemap::getTileInstances(rt::Int index) {
    rt::List<rt::Int> found;
    const rt::Int n = rt::num::mul(widthInTiles, heightInTiles);
    for (rt::Int i = 0; i < n; ++i) {
        if (readAt(_data, i) != index) continue;
        if (!found) found = rt::newList<rt::Int>();
        found->push_back(i);
    }
    return found;
}

bool FlxBaseTilemap::setTile(rt::Int x, rt::Int y, rt::Int index, bool updateGraphics) {
    // A negative column would wrap into the row before; a negative row lies above the map.
    if (x < 0 || y < 0 || x >= widthInTiles || y >= heightInTiles) return false;
    return setTileByIndex(y * widthInTiles + x, index, updateGraphics);
}

bool FlxBaseTilemap::setTileByIndex(rt::Int index, rt::Int tile, bool updateGraphics) {
    // A write that stores nothing must not answer as if it had.
    if (!_data || index < 0 || static_cast<size_t>(index) >= _data->size()) return false;
    (*_data)[static_cast<size_t>(index)] = tile;
    // With updateGraphics false the map is not marked dirty, so after a batch of such writes the
    // caller has to call setDirty(). The new value is stored as is, without auto-tiling or
    // remapping.
    if (!updateGraphics) return true;
    setDirty();
    return true;
}

void FlxBaseTilemap::setTileProperties(rt::Int tile, rt::Int allowCollisions, const rt::Dynamic& callback,
                                       const rt::Dynamic& callbackFilter, rt::Int range) {
    // Covers the tile values [tile, tile + range), at least one of them: 4 with range 3 means 4, 5
    // and 6 and needs 7 tile objects. The check runs before the loop, so a failure changes no
    // tile.
    if (range < 1) range = 1;
    const rt::Int end = rt::num::add(tile, range);
    const auto count = _tileObjects ? static_cast<rt::Int>(_tileObjects->size()) : 0;
    if (count < end)
        rt::fail("Index " + std::to_string(end) + " exceeds the maximum tile index of " + std::to_string(count) +
                 ". Please verify the Tile (" + std::to_string(tile) + ") and Range (" + std::to_string(range) + ") parameters.");
    // A negative first value has no tile objects below 0 to change.
    for (rt::Int i = std::max(tile, 0); i < end; ++i) {
        auto& object = (*_tileObjects)[static_cast<size_t>(i)];
        if (!object) continue;
        object->set_allowCollisions(allowCollisions);
        // Set by name because _tileObjects holds its entries as plain FlxObject references.
        object->setFieldByName("callbackFunction", callback);
        object->setFieldByName("filter", callbackFilter);
    }
}

rt::List<rt::Int> FlxBaseTilemap::getData(bool simple) {
    // This is the map's own list, not a copy: writing to it changes the map without marking it
    // dirty. The simple form is a new list with 1 for colliding cells and 0 for the others.
    if (!simple) return _data;
    auto flags = rt::newList<rt::Int>();
    if (!_data) return flags;
    flags->reserve(_data->size());
    for (rt::Int value : *_data) flags->push_back(getTileCollisions(value) > 0 ? 1 : 0);
    return flags;
}

rt::Ref<FlxRect> FlxBaseTilemap::getBounds(rt::Ref<FlxRect> bounds) {
    if (!bounds) bounds = FlxRect::get();
    return bounds->set(x, y, get_width(), get_height());
}

// ---- paths ----

rt::List<rt::Ref<FlxPoint>> FlxBaseTilemap::findPath(const rt::Ref<FlxPoint>& start, const rt::Ref<FlxPoint>& end, bool simplify,
                                                     bool raySimplify, rt::Int diagonalPolicy) {
    const rt::Int startIndex = getTileIndexByCoords(start);
    const rt::Int endIndex = getTileIndexByCoords(end);
    // The result is null if either end lies on a colliding tile or the search below finds no
    // route, so callers have to test for it.
    if (getTileCollisions(getTileByIndex(startIndex)) > 0 || getTileCollisions(getTileByIndex(endIndex)) > 0) return nullptr;
    auto distances = computePathDistance(startIndex, endIndex, diagonalPolicy);
    if (!distances) return nullptr;
    auto points = rt::newList<rt::Ref<FlxPoint>>();
    walkPath(distances, endIndex, points);
    // If both ends lie in the same tile there is a single point, and it takes the position of
    // `end`, which is copied last.
    if (!points->empty()) {
        // The walk runs from the end back to the start; the exact start and end replace the tile centres.
        (*points)[points->size() - 1]->copyFrom(start);
        (*points)[0]->copyFrom(end);
        std::reverse(points->begin(), points->end());
    }
    if (simplify) simplifyPath(points);
    if (raySimplify) raySimplifyPath(points);
    // The two simplify steps mark dropped points with null so that indexes stay put while they
    // run; here the gaps are closed.
    auto kept = rt::newList<rt::Ref<FlxPoint>>();
    for (auto& point : *points)
        if (point) kept->push_back(point);
    return kept;
}

// Spreads outward from the start one layer at a time and returns the step count for each cell: 0
// at the start, -1 where not reached, -2 for a wall. The result is null if endIndex is not
// reached. Without stopOnEnd the search goes on after finding the end and fills the whole
// reachable area.
rt::List<rt::Int> FlxBaseTilemap::computePathDistance(rt::Int startIndex, rt::Int endIndex, rt::Int diagonalPolicy, bool stopOnEnd) {
    const rt::Int w = widthInTiles, h = heightInTiles;
    const rt::Int n = rt::num::mul(w, h);
    // A start outside the map has no cell to count from.
    if (n <= 0 || startIndex < 0 || startIndex >= n) return nullptr;

    auto distances = rt::newList<rt::Int>();
    distances->resize(static_cast<size_t>(n));
    for (rt::Int i = 0; i < n; ++i) (*distances)[static_cast<size_t>(i)] = getTileCollisions(readAt(_data, i)) != 0 ? -2 : -1;
    (*distances)[static_cast<size_t>(startIndex)] = 0;

    auto at = [&](rt::Int i) { return (*distances)[static_cast<size_t>(i)]; };
    auto inside = [n](rt::Int i) { return i >= 0 && i < n; };
    auto isWall = [&](rt::Int i) { return inside(i) && at(i) == -2; };

    std::vector<rt::Int> layer{startIndex}, next;
    rt::Int distance = 1;
    bool found = false;
    while (!layer.empty()) {
        next.clear();
        for (rt::Int c : layer) {
            // The end is noticed when its layer is processed, one round after its distance was
            // written, so stopping here leaves a complete trail for walkPath().
            if (c == endIndex) {
                found = true;
                if (stopOnEnd) {
                    layer.clear();
                    next.clear();
                    break;
                }
            }
            const rt::Int column = rt::num::mod(c, w);
            const bool left = column > 0;
            const bool right = column < w - 1;
            // The row keeps its fraction, so `up` is also true in the top row for cells after the
            // first. With w = 5 and c = 3 it is 0.6, and take() rejects the index -2.
            const double row = static_cast<double>(c) / w;
            const bool up = row > 0;
            const bool down = row < h - 1;
            // A cell is taken on the first visit only. As layers grow by one step, that first
            // distance is also the shortest.
            auto take = [&](rt::Int i) {
                if (!inside(i) || at(i) != -1) return;
                (*distances)[static_cast<size_t>(i)] = distance;
                next.push_back(i);
            };
            if (up) take(c - w);
            if (right) take(c + 1);
            if (down) take(c + w);
            if (left) take(c - 1);
            // Policy 0 allows no diagonal steps, and 1 allows them even past wall corners. Other
            // values need both cells beside the diagonal to be free of walls. A diagonal costs one
            // step, like a straight move.
            if (diagonalPolicy != 0) {
                const bool wide = diagonalPolicy == 1;
                auto diagonal = [&](bool allowed, rt::Int cell, rt::Int sideA, rt::Int sideB) {
                    if (!allowed) return;
                    if (!wide && (isWall(sideA) || isWall(sideB))) return;
                    take(cell);
                };
                diagonal(up && right, c - w + 1, c - w, c + 1);
                diagonal(right && down, c + w + 1, c + w, c + 1);
                diagonal(left && down, c + w - 1, c + w, c - 1);
                diagonal(up && left, c - w - 1, c - w, c - 1);
            }
        }
        if (found && stopOnEnd) break;
        ++distance;
        layer.swap(next);
    }
    return found ? distances : nullptr;
}

void FlxBaseTilemap::walkPath(const rt::List<rt::Int>& data, rt::Int start, const rt::List<rt::Ref<FlxPoint>>& points) {
    if (!points) return;
    points->push_back(getTileCoordsByIndex(start, true));
    // Step down the distances until the cell counted from (distance 0).
    const rt::Int w = widthInTiles;
    rt::Int current = start;
    while (readAt(data, current) > 0) {
        const rt::Int d = readAt(data, current);
        const rt::Int column = rt::num::mod(current, w);
        rt::Int step = -1;
        // Straight neighbours come before diagonal ones, so they are preferred when both are one
        // step nearer.
        for (rt::Int candidate :
             {current - w, current + 1, current + w, current - 1, current - w + 1, current + w + 1, current + w - 1, current - w - 1}) {
            if (candidate < 0 || !data || candidate >= static_cast<rt::Int>(data->size())) continue;
            const rt::Int candidateColumn = rt::num::mod(candidate, w);
            // Skips neighbours that are next to each other in the list but not on the map: at
            // width 5, cell 5 is in column 0 and cell 4 in column 4.
            if (std::abs(candidateColumn - column) > 1) continue;
            // d is at least 1 here, so the value looked for is 0 or more and does not match a wall
            // (-2) or an unreached cell (-1).
            if (readAt(data, candidate) == d - 1) {
                step = candidate;
                break;
            }
        }
        if (step < 0) break;
        current = step;
        points->push_back(getTileCoordsByIndex(current, true));
    }
}

// Nulls middle points that add no turn; the first and last stay. For (0,0), (16,16), (32,32) both
// slopes are 1, so the middle one goes. `last` moves on only when a point is kept, so a long
// straight run shrinks to its two ends.
void FlxBaseTilemap::simplifyPath(const rt::List<rt::Ref<FlxPoint>>& points) {
    if (!points || points->size() < 3) return;
    auto last = (*points)[0];
    for (size_t i = 1; i + 1 < points->size(); ++i) {
        auto node = (*points)[i];
        auto next = (*points)[i + 1];
        if (!node || !next || !last) continue;
        const double deltaPrevious = (node->x - last->x) / (node->y - last->y);
        const double deltaNext = (node->x - next->x) / (node->y - next->y);
        if (last->x == next->x || last->y == next->y || deltaPrevious == deltaNext)
            (*points)[i] = nullptr;
        else
            last = node;
    }
}

// Drops points that can be bypassed in a straight line. For A, B, C, D with a clear ray from A to
// C, B is dropped; if the ray from A to D is blocked, C becomes the new source, leaving A, C, D.
// _point is only handed to ray(), and its content is not read here.
void FlxBaseTilemap::raySimplifyPath(const rt::List<rt::Ref<FlxPoint>>& points) {
    if (!points || points->empty()) return;
    auto source = (*points)[0];
    rt::Int lastIndex = -1;
    for (size_t i = 1; i < points->size(); ++i) {
        auto node = (*points)[i];
        if (!node) continue;
        if (ray(source, node, _point)) {
            if (lastIndex >= 0) (*points)[static_cast<size_t>(lastIndex)] = nullptr;
        } else if (lastIndex >= 0) {
            source = (*points)[static_cast<size_t>(lastIndex)];
        }
        lastIndex = static_cast<rt::Int>(i);
    }
}

// ---- overlaps ----

bool FlxBaseTilemap::overlaps(rt::Ref<FlxBasic> objectOrGroup, bool inScreenSpace, rt::Ref<FlxCamera> camera) {
    if (!objectOrGroup) return false;
    // A group is walked member by member through tilemapOverlapsCallback(), which returns here for
    // nested groups. The lambda holds a reference to the map, keeping it alive during the walk.
    if (auto group = group::FlxTypedGroupBase::resolveGroup(objectOrGroup)) {
        auto map = self<FlxBaseTilemap>();
        return group::FlxTypedGroupBase::overlaps(
            [map](rt::Ref<FlxBasic> member, rt::Float x_, rt::Float y_, bool screen, rt::Ref<FlxCamera> cam) {
                return map->tilemapOverlapsCallback(member, x_, y_, screen, cam);
            },
            group, 0, 0, inScreenSpace, camera);
    }
    if (isObjectOrTilemap(objectOrGroup)) return overlapsWithCallback(rt::cast<FlxObject>(objectOrGroup));
    return false;
}

bool FlxBaseTilemap::overlapsAt(rt::Float atX, rt::Float atY, rt::Ref<FlxBasic> objectOrGroup, bool inScreenSpace,
                                rt::Ref<FlxCamera> camera) {
    if (!objectOrGroup) return false;
    if (auto group = group::FlxTypedGroupBase::resolveGroup(objectOrGroup)) {
        auto map = self<FlxBaseTilemap>();
        return group::FlxTypedGroupBase::overlaps(
            [map](rt::Ref<FlxBasic> member, rt::Float x_, rt::Float y_, bool screen, rt::Ref<FlxCamera> cam) {
                return map->tilemapOverlapsAtCallback(member, x_, y_, screen, cam);
            },
            group, atX, atY, inScreenSpace, camera);
    }
    if (isObjectOrTilemap(objectOrGroup)) {
        // _point is one scratch point shared with raySimplifyPath() and the callback below, so its
        // value does not last beyond the call it is filled for.
        _point.assign(atX, atY);
        return overlapsWithCallback(rt::cast<FlxObject>(objectOrGroup), {}, false, _point);
    }
    return false;
}

// The two coordinates the group walk passes are ignored. A member that is neither object nor
// tilemap goes to overlaps(), which handles groups and answers false for the rest.
bool FlxBaseTilemap::tilemapOverlapsCallback(rt::Ref<FlxBasic> objectOrGroup, rt::Float, rt::Float, bool inScreenSpace,
                                             rt::Ref<FlxCamera> camera) {
    if (isObjectOrTilemap(objectOrGroup)) return overlapsWithCallback(rt::cast<FlxObject>(objectOrGroup));
    return overlaps(objectOrGroup, inScreenSpace, camera);
}

bool FlxBaseTilemap::tilemapOverlapsAtCallback(rt::Ref<FlxBasic> objectOrGroup, rt::Float atX, rt::Float atY, bool inScreenSpace,
                                               rt::Ref<FlxCamera> camera) {
    if (isObjectOrTilemap(objectOrGroup)) {
        _point.assign(atX, atY);
        return overlapsWithCallback(rt::cast<FlxObject>(objectOrGroup), {}, false, _point);
    }
    return overlapsAt(atX, atY, objectOrGroup, inScreenSpace, camera);
}

bool FlxBaseTilemap::overlapsPoint(rt::Ref<FlxPoint> point, bool inScreenSpace, rt::Ref<FlxCamera> camera) {
    if (!point) return false;
    if (inScreenSpace) {
        if (!camera) camera = FlxG::camera;
        if (camera && camera->scroll) point->subtract(camera->scroll->x, camera->scroll->y);
    }
    // The answer is read before a weak point goes back to its pool.
    bool result = false;
    // The catch returns the point to its pool when the lookup throws, then passes the error on.
    try {
        result = tileAtPointAllowsCollisions(point);
    } catch (...) {
        point->putWeak();
        throw;
    }
    point->putWeak();
    return result;
}

bool FlxBaseTilemap::tileAtPointAllowsCollisions(const rt::Ref<FlxPoint>& point) {
    const rt::Int index = getTileIndexByCoords(point);
    // Needed because getTileByIndex() answers 0 outside the map, and tile 0 could itself be set to
    // collide.
    if (index < 0 || index >= rt::num::mul(widthInTiles, heightInTiles)) return false;
    return getTileCollisions(getTileByIndex(index)) > 0;
}

}  // namespace zazovu::tile

using zazovu::tile::FlxBaseTilemap;
using zazovu::tile::FlxTilemapAutoTiling;

RT_REGISTER_ENUM(zazovu::tile::FlxTilemapAutoTiling)

RT_REGISTER(zazovu::tile::FlxBaseTilemap, "zazovu.tile.FlxBaseTilemap", zazovu::FlxObject) {
    // Registered by hand because `auto` is a C++ keyword: the member needs the underscore, while
    // the reflected name does not.
    c.field("auto", &FlxBaseTilemap::auto_);
    RT_FIELD(c, widthInTiles);
    RT_FIELD(c, heightInTiles);
    RT_FIELD(c, totalTiles);
    RT_FIELD(c, customTileRemap);
    RT_FIELD(c, _randomIndices);
    RT_FIELD(c, _randomChoices);
    RT_FIELD(c, _randomLambda);
    RT_FIELD(c, _tileObjects);
    RT_FIELD(c, _startingIndex);
    RT_FIELD(c, _data);
    RT_FIELD(c, _drawIndex);
    RT_FIELD(c, _collideIndex);

    RT_METHOD(c, updateTile);
    RT_METHOD(c, cacheGraphics);
    RT_METHOD(c, initTileObjects);
    RT_METHOD(c, updateMap);
    RT_METHOD(c, computeDimensions);
    RT_METHOD(c, getTileIndexByCoords);
    RT_METHOD(c, getTileCoordsByIndex);
    RT_METHOD(c, ray);
    RT_METHOD(c, overlapsWithCallback);
    RT_METHOD(c, setDirty);
    RT_METHOD(c, destroy);
    RT_METHOD(c, loadMapFromCSV);
    RT_METHOD(c, loadMapFromArray);
    RT_METHOD(c, loadMapFrom2DArray);
    RT_METHOD(c, loadMapFromGraphic);
    RT_METHOD(c, loadMapHelper);
    RT_METHOD(c, postGraphicLoad);
    RT_METHOD(c, applyAutoTile);
    RT_METHOD(c, applyCustomRemap);
    RT_METHOD(c, randomizeIndices);
    RT_METHOD(c, autoTile);
    RT_METHOD(c, autoTileFull);
    RT_METHOD(c, setCustomTileMappings);
    RT_METHOD(c, getTile);
    RT_METHOD(c, getTileByIndex);
    RT_METHOD(c, getTileCollisions);
    RT_METHOD(c, getTileInstances);
    RT_METHOD(c, setTile);
    RT_METHOD(c, setTileByIndex);
    RT_METHOD(c, setTileProperties);
    RT_METHOD(c, getData);
    RT_METHOD(c, findPath);
    RT_METHOD(c, computePathDistance);
    RT_METHOD(c, walkPath);
    RT_METHOD(c, simplifyPath);
    RT_METHOD(c, raySimplifyPath);
    RT_METHOD(c, overlaps);
    RT_METHOD(c, tilemapOverlapsCallback);
    RT_METHOD(c, overlapsAt);
    RT_METHOD(c, tilemapOverlapsAtCallback);
    RT_METHOD(c, overlapsPoint);
    RT_METHOD(c, tileAtPointAllowsCollisions);
    RT_METHOD(c, getBounds);
    RT_STATIC(c, offsetAutoTile);
}

// Loading, auto-tiling, remapping, tile access, path distances and the hand-over to the
// concrete tilemap, on the base alone and on a probe that stands in for a concrete map.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/FlxG.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRandom.h"
#include "engine/math/FlxRect.h"
#include "engine/tile/FlxBaseTilemap.h"
#include "platform/display/BitmapData.h"
#include "runtime/Failure.h"
#include "tests/engine_tilemap/TilemapProbe.h"
#include "tests/support/Failures.h"

using namespace zazovu;
using tile::FlxBaseTilemap;
using tile::FlxTilemapAutoTiling;
using tilemaptest::MapProbe;
using Ints = std::vector<rt::Int>;
using testsupport::failureOf;

namespace {

// Takes the vector by value and moves it into a new shared list, so two calls never share storage.
// Tests that compare list identity must keep the returned pointer.
rt::List<rt::Int> list(Ints values) { return std::make_shared<Ints>(std::move(values)); }

// Loads through the array loader with no tile graphic and a tile size of 0, which works because
// the probe stands in for the concrete steps. Leaving out the mode keeps the values as given,
// apart from negative ones.
rt::Ref<MapProbe> probeFromArray(Ints values, rt::Int w, rt::Int h, std::optional<FlxTilemapAutoTiling> mode = std::nullopt) {
    auto map = rt::make<MapProbe>();
    map->loadMapFromArray(list(std::move(values)), w, h, rt::Dynamic(), 0, 0, mode);
    return map;
}

class Tilemap : public ::testing::Test {
protected:
    // Shutting down before booting clears whatever an earlier test in the same process left in the
    // global state, even one that did not use this fixture.
    void SetUp() override {
        FlxG::shutdown();
        FlxG::boot();
    }
    void TearDown() override { FlxG::shutdown(); }
};

}  // namespace

TEST_F(Tilemap, NewMapIsAnEmptyImmovableTilemapObject) {
    auto map = rt::make<FlxBaseTilemap>();
    EXPECT_EQ(map->zazovuType, 3);
    EXPECT_TRUE(map->immovable);
    EXPECT_FALSE(map->moves);
    EXPECT_EQ(map->auto_, FlxTilemapAutoTiling::OFF);
    // Until a load there is no tile data at all, while the list of tile objects already exists and
    // is merely empty. Code that runs before a load has to tell the two apart.
    EXPECT_EQ(map->_data, nullptr);
    ASSERT_TRUE(map->_tileObjects);
    EXPECT_TRUE(map->_tileObjects->empty());
    // Addresses are compared, so the lookup by name must return the one registered class object
    // and not an equal copy.
    EXPECT_EQ(&FlxBaseTilemap::staticClass(), rt::ClassInfo::byName("zazovu.tile.FlxBaseTilemap"));
}

TEST_F(Tilemap, CsvShapesThatLoadAsThreeByTwo) {
    // Every variant must give the same six cells: a final newline, trailing commas, CRLF or a lone
    // CR, blank lines, and spaces or tabs around rows and cells.
    for (std::string text : {"1,2,3\n4,5,6", "1,2,3\n4,5,6\n", "1,2,3,\r\n4,5,6,\r\n", "\n1,2,3 \t\n\n  4,5,6\r", " 1, 2,3\n4,5,6"}) {
        auto map = rt::make<FlxBaseTilemap>();
        // The base hands over to the concrete class after the data is in place.
        EXPECT_EQ(failureOf([&] { map->loadMapFromCSV(text, rt::Dynamic()); }), "cacheGraphics must be implemented") << text;
        EXPECT_EQ(map->widthInTiles, 3) << text;
        EXPECT_EQ(map->heightInTiles, 2) << text;
        EXPECT_EQ(map->totalTiles, 6) << text;
        // A fatal check, because the next line dereferences the data.
        ASSERT_TRUE(map->_data) << text;
        EXPECT_EQ(*map->_data, (Ints{1, 2, 3, 4, 5, 6})) << text;
    }
}

TEST_F(Tilemap, CsvCellsParseAsIntegersOrFailNamingTheCell) {
    struct Case {
        std::string text, message;
        Ints data;
    };
    // The first row sets the width. With "1,2,3" above "4,5", the cell at row 1, column 2 is
    // absent and is reported as "null"; with "1,2" above "3,4,5", the 5 is ignored. Cells are
    // stored as they are parsed, so "1,x" fails with the 1 already in the data. In the fourth case
    // 12abc reads as 12, 0x1F as 31, and -7 becomes 0.
    for (const auto& c : {Case{"1,x", "String in row 0, column 1 is not a valid integer: \"x\"", {1}},
                          Case{"1,2,3\n4,5", "String in row 1, column 2 is not a valid integer: \"null\"", {1, 2, 3, 4, 5}},
                          Case{"1,2\n3,4,5", "", {1, 2, 3, 4}}, Case{"12abc,0x1F,-7", "", {12, 31, 0}},
                          Case{"1,,2", "String in row 0, column 1 is not a valid integer: \"\"", {1}}}) {
        // The probe lets a good parse run to its end; the plain base would fail at cacheGraphics
        // and hide whether the cells were accepted.
        auto map = rt::make<MapProbe>();
        std::string message = failureOf([&] { map->loadMapFromCSV(c.text, rt::Dynamic()); });
        // An empty message in the table means the load must succeed, which failureOf reports with
        // its own marker value.
        EXPECT_EQ(message, c.message.empty() ? testsupport::noFailure : c.message) << c.text;
        ASSERT_TRUE(map->_data) << c.text;
        EXPECT_EQ(*map->_data, c.data) << c.text;
    }
}

TEST_F(Tilemap, LoadersShareTheHandOverAndItsOrder) {
    auto map = probeFromArray({1, -4, 2, 0}, 2, 2);
    // The order is part of the contract with concrete maps: graphics come first, then the tile
    // objects, then the dimensions, and the map update runs last.
    EXPECT_EQ(map->calls, (std::vector<std::string>{"cacheGraphics", "initTileObjects", "computeDimensions", "updateMap"}));
    EXPECT_EQ(*map->_data, (Ints{1, 0, 2, 0}));  // negative values become 0

    // The outer list holds rows, so three lists of two values give a width of 2 and a height of 3,
    // flattened row by row.
    auto rows = std::make_shared<std::vector<rt::List<rt::Int>>>(std::vector<rt::List<rt::Int>>{list({1, 2}), list({3, 4}), list({5, 6})});
    auto twoD = rt::make<MapProbe>();
    twoD->loadMapFrom2DArray(rows, rt::Dynamic());
    EXPECT_EQ(twoD->widthInTiles, 2);
    EXPECT_EQ(twoD->heightInTiles, 3);
    EXPECT_EQ(*twoD->_data, (Ints{1, 2, 3, 4, 5, 6}));

    // The array loader keeps its own copy.
    auto source = list({1, 2});
    auto copy = rt::make<MapProbe>();
    copy->loadMapFromArray(source, 2, 1, rt::Dynamic());
    (*source)[0] = 9;
    EXPECT_EQ(copy->getTileByIndex(0), 1);

    // postGraphicLoad in the base stops at the first of its three steps.
    auto base = rt::make<FlxBaseTilemap>();
    // The failure names initTileObjects and not cacheGraphics, so the graphics step belongs to the
    // loaders and is not repeated here.
    EXPECT_EQ(failureOf([&] { base->postGraphicLoad(); }), "initTileObjects must be implemented");
}

TEST_F(Tilemap, AnImageLoadsAsOneValuePerPixel) {
    auto image = rt::make<platform::display::BitmapData>(3, 2, false, 0xFFFFFFFFu);
    image->setPixel32(0, 0, 0xFF000000u);
    image->setPixel32(2, 1, 0xFF000000u);
    auto map = rt::make<MapProbe>();
    // Without inversion and at scale 1, each pixel becomes one tile: the black pixels at (0, 0)
    // and (2, 1) land at indices 0 and 1 * 3 + 2 = 5.
    map->loadMapFromGraphic(rt::Dynamic(image), false, 1, nullptr, rt::Dynamic());
    EXPECT_EQ(map->widthInTiles, 3);
    EXPECT_EQ(map->heightInTiles, 2);
    EXPECT_EQ(*map->_data, (Ints{1, 0, 0, 0, 0, 1}));  // black is solid
    // The same map is loaded again, now inverted and at scale 2, so the width is 3 * 2 = 6. Tile
    // (0, 0) comes from the black pixel and reads 0; tile (2, 0) comes from pixel (2 / 2, 0),
    // which is white, and reads 1.
    map->loadMapFromGraphic(rt::Dynamic(image), true, 2, nullptr, rt::Dynamic());
    EXPECT_EQ(map->widthInTiles, 6);
    EXPECT_EQ(map->getTile(0, 0), 0);
    EXPECT_EQ(map->getTile(2, 0), 1);
}

TEST_F(Tilemap, IndicesAreKeptWithoutAutoTilingAndForcedToOneWithIt) {
    auto map = rt::make<MapProbe>();
    // With no mode given, the starting index of -3 is raised to 0, while the draw and collide
    // indices 7 and 9 pass through unchanged.
    map->loadMapFromArray(list({0, 1}), 2, 1, rt::Dynamic(), 0, 0, std::nullopt, -3, 7, 9);
    EXPECT_EQ(map->_startingIndex, 0);
    EXPECT_EQ(map->_drawIndex, 7);
    EXPECT_EQ(map->_collideIndex, 9);
    for (auto mode : {FlxTilemapAutoTiling::AUTO, FlxTilemapAutoTiling::ALT, FlxTilemapAutoTiling::FULL}) {
        // Reusing one map shows that each load overwrites the indices of the one before, here 5, 7
        // and 9 with 1, 1 and 1.
        map->loadMapFromArray(list({0, 1}), 2, 1, rt::Dynamic(), 0, 0, mode, 5, 7, 9);
        EXPECT_EQ(map->auto_, mode);
        EXPECT_EQ(map->_startingIndex, 1);
        EXPECT_EQ(map->_drawIndex, 1);
        EXPECT_EQ(map->_collideIndex, 1);
    }
}

// Each case loads a small map and reads one cell after auto-tiling. Neighbours beyond the map edge
// count as filled: the lone tile in the top-left corner gives 10 where one in the centre gives 1,
// and a 1x1 map in FULL mode gives the same 47 as a fully surrounded tile. In the ALT cases all
// four sides are filled, so the open corner alone decides the result.
TEST_F(Tilemap, AutoTilingCases) {
    struct Case {
        const char* name;
        FlxTilemapAutoTiling mode;
        Ints map;
        rt::Int index, expected;
    };
    const auto AUTO = FlxTilemapAutoTiling::AUTO, ALT = FlxTilemapAutoTiling::ALT, FULL = FlxTilemapAutoTiling::FULL;
    for (const auto& c : {
             Case{"auto single", AUTO, {0, 0, 0, 0, 1, 0, 0, 0, 0}, 4, 1},
             Case{"auto top-left corner", AUTO, {1, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 10},
             Case{"auto surrounded", AUTO, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 4, 16},
             Case{"auto empty stays", AUTO, {1, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 0},
             Case{"alt bottom-right open", ALT, {1, 1, 1, 1, 1, 1, 1, 1, 0}, 4, 9},
             Case{"alt top-left open", ALT, {0, 1, 1, 1, 1, 1, 1, 1, 1}, 4, 3},
             Case{"full isolated", FULL, {0, 0, 0, 0, 1, 0, 0, 0, 0}, 4, 1},
             Case{"full surrounded", FULL, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 4, 47},
             Case{"full alone in a 1x1 map", FULL, {1}, 0, 47},
         }) {
        // The size follows from the number of values, so a new case must hold either one value or
        // nine.
        rt::Int side = c.map.size() == 1 ? 1 : 3;
        auto map = probeFromArray(c.map, side, side, c.mode);
        EXPECT_EQ(map->getTileByIndex(c.index), c.expected) << c.name;
    }
}

TEST_F(Tilemap, FullAutoTileOffsetsNumberTheFortySevenMasks) {
    struct Row {
        int mask, entry;
    };
    // An entry is the amount taken off its mask before adding 1, which packs the sparse masks into
    // consecutive tile numbers. Mask 5 gives 5 - 2 + 1 = 4, mask 7 gives 7 - 3 + 1 = 5, and mask
    // 16 gives 16 - 11 + 1 = 6.
    for (auto r : {Row{0, 0}, Row{1, 0}, Row{4, 2}, Row{5, 2}, Row{7, 3}, Row{16, 11}, Row{255, 209}, Row{2, 0}})
        EXPECT_EQ(FlxBaseTilemap::offsetAutoTile[static_cast<size_t>(r.mask)], r.entry) << r.mask;
    ASSERT_EQ(FlxBaseTilemap::offsetAutoTile.size(), 256u);
    // All eight neighbours filled gives 255 - 209 + 1 = 47, the value the surrounded FULL case
    // expects.
    EXPECT_EQ(255 - FlxBaseTilemap::offsetAutoTile[255] + 1, 47);
}

TEST_F(Tilemap, CustomRemapAndRandomVariantsRunAfterAutoTiling) {
    auto map = rt::make<MapProbe>();
    // The mappings must be set before the load, which applies them. The first list is indexed by
    // tile value, and the second names the remapped values that get a random variant. The fixed
    // 0.6 replaces the random source so that the choice is repeatable.
    map->setCustomTileMappings(list({0, 5, 6}), list({5}),
                               std::make_shared<std::vector<rt::List<rt::Int>>>(std::vector<rt::List<rt::Int>>{list({7, 8})}),
                               [] { return 0.6; });
    map->loadMapFromArray(list({1, 2, 3, 0}), 4, 1, rt::Dynamic());
    // 1 → 5 → variant 8 (0.6 × 2 → 1); 2 → 6; 3 lies past the table and stays.
    EXPECT_EQ(*map->_data, (Ints{8, 6, 3, 0}));

    auto rejected = rt::make<MapProbe>();
    // Both lists are kept in variables because the checks below compare pointers, not contents.
    auto remap = list({1});
    auto indices = list({1});
    EXPECT_EQ(failureOf([&] { rejected->setCustomTileMappings(remap, indices, std::make_shared<std::vector<rt::List<rt::Int>>>()); }),
              "You must provide valid 'randomChoices' if you wish to randomize tilemap indices, please read documentation of "
              "'setCustomTileMappings' function.");
    // The lists are stored before the choices are checked, so a rejected call still leaves its
    // arguments in the map.
    EXPECT_EQ(rejected->customTileRemap, remap);
    EXPECT_EQ(rejected->_randomIndices, indices);
    ASSERT_TRUE(rejected->_randomChoices);
}

TEST_F(Tilemap, TileReadsOutsideTheMapGiveZero) {
    auto map = probeFromArray({1, 2, 3, 4, 5, 6}, 3, 2);
    struct Case {
        rt::Int x, y, expected;
    };
    // Cell (0, 2) works out as index 2 * 3 + 0 = 6, one past the last cell, and must read 0 rather
    // than memory beyond the data.
    for (auto c : {Case{0, 0, 1}, Case{2, 1, 6}, Case{0, 2, 0}, Case{-1, -1, 0}, Case{5, 5, 0}})
        EXPECT_EQ(map->getTile(c.x, c.y), c.expected);
    EXPECT_EQ(map->getTileByIndex(-1), 0);
    EXPECT_EQ(map->getTileByIndex(6), 0);
}

// Column and row have to be checked separately, because a bad pair can still give a valid index:
// (3, 0) works out as 3, the first cell of row 1.
TEST_F(Tilemap, TileWritesOutsideTheMapStoreNothingAndAnswerFalse) {
    auto map = probeFromArray({1, 2, 3, 4, 5, 6}, 3, 2);
    struct Case {
        rt::Int x, y;
    };
    // (-1, 1) would otherwise land on the last cell of row 0, and (1, -1) before the map.
    for (auto c : {Case{3, 0}, Case{0, 2}, Case{-1, 1}, Case{1, -1}, Case{-1, -1}})
        EXPECT_FALSE(map->setTile(c.x, c.y, 9, false)) << c.x << "," << c.y;
    for (rt::Int index : {-1, -4, 6, 100}) EXPECT_FALSE(map->setTileByIndex(index, 9, false)) << index;
    EXPECT_EQ(*map->_data, (Ints{1, 2, 3, 4, 5, 6}));
    // The last recorded call still dates from the load, so the refused writes asked for no redraw.
    EXPECT_TRUE(map->calls.back() != "setDirty");

    EXPECT_TRUE(map->setTile(2, 1, 9, false));
    EXPECT_EQ(map->getTile(2, 1), 9);
    // With the last argument left out, a successful write also marks the map for redrawing, which
    // the probe records as setDirty.
    EXPECT_TRUE(map->setTileByIndex(0, 7));
    EXPECT_EQ(map->calls.back(), "setDirty");

    // The base stores the value before it reaches the concrete class's redraw.
    auto base = rt::make<FlxBaseTilemap>();
    // This load is expected to fail at the concrete step, but the data is already in place by
    // then, so the write below has a cell to change.
    EXPECT_THROW(base->loadMapFromArray(list({1, 2}), 2, 1, rt::Dynamic()), rt::Failure);
    EXPECT_EQ(failureOf([&] { base->setTileByIndex(1, 5); }), "setDirty must be implemented");
    EXPECT_EQ(base->getTileByIndex(1), 5);
}

TEST_F(Tilemap, InstancesPropertiesAndData) {
    auto map = probeFromArray({1, 2, 1, 0, 1, 3}, 3, 2);
    EXPECT_EQ(*map->getTileInstances(1), (Ints{0, 2, 4}));
    // A value that occurs nowhere gives null and not an empty list, so callers must test before
    // iterating.
    EXPECT_EQ(map->getTileInstances(7), nullptr);
    // Without an argument the live list is returned, so a change made through it changes the map.
    EXPECT_EQ(map->getData(), map->_data);  // the map itself

    auto callback = rt::Dynamic::function([](const std::vector<rt::Dynamic>&) { return rt::Dynamic(); });
    // The last argument is a count that starts at the given tile, so 1 with a range of 2 covers
    // tiles 1 and 2 and leaves tile 3 without collisions.
    map->setTileProperties(1, 0x0011, callback, rt::Dynamic(5), 2);
    for (rt::Int value : {1, 2}) {
        auto tile = rt::cast<tilemaptest::TileProbe>((*map->_tileObjects)[static_cast<size_t>(value)]);
        EXPECT_EQ(tile->allowCollisions.value, 0x0011);
        EXPECT_EQ(tile->callbackFunction, callback);
        EXPECT_EQ(tile->filter, rt::Dynamic(5));
    }
    EXPECT_EQ(map->getTileCollisions(3), 0);
    // The simplified form holds 1 where the cell's tile collides and 0 elsewhere: {1, 2, 1, 0, 1,
    // 3} becomes {1, 1, 1, 0, 1, 0}, since tile 3 was never made solid.
    EXPECT_EQ(*map->getData(true), (Ints{1, 1, 1, 0, 1, 0}));

    // The sum 6 + 3 = 9 is checked against the highest index before the first tile is written, so
    // a refused call leaves no half-applied range.
    EXPECT_EQ(failureOf([&] { map->setTileProperties(6, 0x1111, rt::Dynamic(), rt::Dynamic(), 3); }),
              "Index 9 exceeds the maximum tile index of 8. Please verify the Tile (6) and Range (3) parameters.");
    EXPECT_EQ((*map->_tileObjects)[6]->allowCollisions.value, 0);  // nothing changed

    map->x = 4;
    map->setSize(30, 20);
    auto bounds = map->getBounds();
    EXPECT_DOUBLE_EQ(bounds->x, 4);
    EXPECT_DOUBLE_EQ(bounds->width, 30);
    map->destroy();
    EXPECT_EQ(map->_data, nullptr);
}

// In the results, -2 marks a wall and -1 a cell the search never reached. Policy 0 moves along
// rows and columns, so the far corner of a 3x3 map is 4 steps away; policy 1 adds diagonals and
// makes it 2. Policy 2 refuses a diagonal that cuts past a wall, so a start with walls to its
// right and below has no way out. An unreachable end or a start outside the map gives null.
TEST_F(Tilemap, PathDistancesBreadthFirst) {
    struct Case {
        const char* name;
        Ints map;
        rt::Int w, h, start, end, policy;
        bool stopOnEnd;
        std::optional<Ints> expected;
    };
    // Value 1 is a wall here.
    for (const auto& c : {
             Case{"row", {0, 0, 0}, 3, 1, 0, 2, 0, true, Ints{0, 1, 2}},
             Case{"walled", {0, 1, 0}, 3, 1, 0, 2, 0, true, std::nullopt},
             Case{"stops at the end", {0, 0, 0, 0, 0}, 5, 1, 0, 1, 0, true, Ints{0, 1, -1, -1, -1}},
             Case{"runs on", {0, 0, 0, 0, 0}, 5, 1, 0, 1, 0, false, Ints{0, 1, 2, 3, 4}},
             Case{"orthogonal", {0, 0, 0, 0, 0, 0, 0, 0, 0}, 3, 3, 0, 8, 0, false, Ints{0, 1, 2, 1, 2, 3, 2, 3, 4}},
             Case{"diagonal", {0, 0, 0, 0, 0, 0, 0, 0, 0}, 3, 3, 0, 8, 1, false, Ints{0, 1, 2, 1, 1, 2, 2, 2, 2}},
             Case{"diagonal through a corner", {0, 1, 0, 1, 0, 0, 0, 0, 0}, 3, 3, 0, 8, 1, true, Ints{0, -2, 2, -2, 1, 2, 2, 2, 2}},
             Case{"no corner cutting", {0, 1, 0, 1, 0, 0, 0, 0, 0}, 3, 3, 0, 8, 2, true, std::nullopt},
             Case{"start outside", {0, 0, 0}, 3, 1, 5, 0, 0, true, std::nullopt},
         }) {
        auto map = probeFromArray(c.map, c.w, c.h);
        // This has to follow the load, since the tile objects it changes are created there. It
        // makes value 1 solid on all sides.
        map->setTileProperties(1, 0x1111);
        auto distances = map->computePathDistance(c.start, c.end, c.policy, c.stopOnEnd);
        if (!c.expected) {
            EXPECT_EQ(distances, nullptr) << c.name;
            continue;
        }
        ASSERT_TRUE(distances) << c.name;
        EXPECT_EQ(*distances, *c.expected) << c.name;
    }
}

TEST_F(Tilemap, SimplifyDropsPointsOnAStraightLine) {
    using math::FlxPoint;
    // Simplifying replaces dropped points with null and keeps the list's length, so the indices
    // below still refer to these positions. Point 1 lies between (0, 0) and (2, 0) and goes;
    // points 2 and 3 stay because the direction changes there.
    auto points = std::make_shared<std::vector<rt::Ref<FlxPoint>>>(std::vector<rt::Ref<FlxPoint>>{
        FlxPoint::get(0, 0), FlxPoint::get(1, 0), FlxPoint::get(2, 0), FlxPoint::get(2, 1), FlxPoint::get(3, 2), FlxPoint::get(4, 3)});
    // Held from before the call, so the checks can show that both ends are the same objects
    // afterwards.
    auto first = (*points)[0], last = (*points)[5];
    auto map = rt::make<FlxBaseTilemap>();
    map->simplifyPath(points);
    EXPECT_EQ((*points)[0], first);
    EXPECT_EQ((*points)[1], nullptr);
    EXPECT_NE((*points)[2], nullptr);
    EXPECT_NE((*points)[3], nullptr);
    EXPECT_EQ((*points)[4], nullptr);  // (2,1) → (3,2) → (4,3) is one slope
    EXPECT_EQ((*points)[5], last);

    // Ray simplification needs the concrete class's ray once a later point is left.
    auto lonely = std::make_shared<std::vector<rt::Ref<FlxPoint>>>(std::vector<rt::Ref<FlxPoint>>{FlxPoint::get(0, 0), nullptr, nullptr});
    map->raySimplifyPath(lonely);
    EXPECT_EQ(lonely->size(), 3u);
    EXPECT_EQ(failureOf([&] { map->raySimplifyPath(points); }), "ray must be implemented");
}

TEST_F(Tilemap, ConcreteOperationsFailByNameInTheBase) {
    auto map = rt::make<FlxBaseTilemap>();
    auto point = math::FlxPoint::get(1, 1);
    auto object = rt::make<FlxObject>(0, 0, 10, 10);
    struct Case {
        std::string message;
        std::function<void()> call;
    };
    // The first ten entries call the concrete operations directly. The others call methods the
    // base does implement, and the message shows which concrete operation each one reaches first;
    // an object tested against a map ends up in the map's own overlap code.
    for (const auto& c : std::vector<Case>{
             {"updateTile must be implemented", [&] { map->updateTile(0); }},
             {"cacheGraphics must be implemented", [&] { map->cacheGraphics(1, 1, rt::Dynamic()); }},
             {"initTileObjects must be implemented", [&] { map->initTileObjects(); }},
             {"updateMap must be implemented", [&] { map->updateMap(); }},
             {"computeDimensions must be implemented", [&] { map->computeDimensions(); }},
             {"getTileIndexByCoords must be implemented", [&] { map->getTileIndexByCoords(point); }},
             {"getTileCoordsByIndex must be implemented", [&] { map->getTileCoordsByIndex(0); }},
             {"ray must be implemented", [&] { map->ray(point, point); }},
             {"overlapsWithCallback must be implemented", [&] { map->overlapsWithCallback(object); }},
             {"setDirty must be implemented", [&] { map->setDirty(); }},
             {"getTileIndexByCoords must be implemented", [&] { map->findPath(point, point); }},
             {"getTileIndexByCoords must be implemented", [&] { map->overlapsPoint(point); }},
             {"overlapsWithCallback must be implemented", [&] { map->overlaps(object); }},
             {"overlapsWithCallback must be implemented", [&] { map->overlapsAt(5, 5, object); }},
             {"overlapsWithCallback must be implemented", [&] { object->overlaps(map); }},
             {"getTileCoordsByIndex must be implemented", [&] { map->walkPath(list({0}), 0, rt::newList<rt::Ref<math::FlxPoint>>()); }},
         })
        EXPECT_EQ(failureOf(c.call), c.message);
    // By name the same.
    EXPECT_EQ(failureOf([&] { map->getFieldByName("setDirty")({}); }), "setDirty must be implemented");
    // A null object is answered with false before the concrete overlap code is reached, otherwise
    // this call would fail as the ones above do.
    EXPECT_FALSE(map->overlaps(nullptr));
}

TEST_F(Tilemap, MembersByName) {
    auto map = rt::make<FlxBaseTilemap>();
    // The member is known by name as "auto", although the C++ field needs an underscore because
    // auto is a keyword. The string is converted to the matching enum value.
    map->setFieldByName("auto", rt::Dynamic("FULL"));
    EXPECT_EQ(map->auto_, FlxTilemapAutoTiling::FULL);
    EXPECT_EQ(map->getFieldByName("widthInTiles"), rt::Dynamic(0));
    auto& info = rt::EnumTraits<FlxTilemapAutoTiling>::info();
    // The position of ALT is pinned, so reordering the enum or inserting a value before it breaks
    // this check.
    EXPECT_EQ(info.indexOf("ALT"), 2);
    auto table = FlxBaseTilemap::staticClass().getStaticByName("offsetAutoTile");
    EXPECT_EQ(table.arr()->size(), 256u);
}

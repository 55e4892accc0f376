/*
 * Checks how tile collections are cut from graphics, bitmaps, atlas frames and frame lists, and
 * how several are packed into one new sheet. Tiles are numbered row by row, and most checks rest
 * on that order: a position becomes an index, and the index gives the tile's rectangle and pixels.
 * Cuts are looked up before they are made, so identity comparisons tell a reused collection from a
 * new one. Pixel checks rely on the test pattern, where a pixel's colour encodes its own
 * coordinates, so a tile taken from the wrong place shows up.
 */
#include "FramesTestSupport.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxTileFrames.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "platform/geom/Point.h"
#include "runtime/Failure.h"

using zazovu::FlxG;
using zazovu::graphics::frames::FlxAtlasFrames;
using zazovu::graphics::frames::FlxFrame;
using zazovu::graphics::frames::FlxTileFrames;
using zazovu::math::FlxPoint;
using zazovu::math::FlxRect;

using TileFrames = framestest::FramesTest;

namespace {
// Pixels of a painted frame compared with the area of the source at (x, y).
void expectPaintedArea(const rt::Ref<FlxFrame>& frame, const rt::Ref<platform::display::BitmapData>& source, int x, int y,
                       const std::string& what) {
    // The painted size sets the loop bounds, so the source must cover that area starting at (x,
    // y). ASSERT_EQ leaves only this helper on a mismatch; the calling test carries on.
    auto painted = frame->paint();
    for (int j = 0; j < painted->get_height(); ++j)
        for (int i = 0; i < painted->get_width(); ++i)
            ASSERT_EQ(painted->getPixel32(i, j), source->getPixel32(x + i, y + j)) << what << " at " << i << "," << j;
}
}  // namespace

TEST_F(TileFrames, GridCutsWholeTilesRowByRow) {
    struct Case {
        const char* what;
        int w, h;
        double tw, th, sx, sy;
        std::optional<std::array<double, 4>> region;
        int cols, rows;
        std::array<double, 4> tile4OrLast;  // the tile at index 4 when there is one, else the last
        std::array<double, 4> expectRegion;
    };
    // Only whole tiles count: 100 / 32 gives 3 columns and the last 4 pixels are left out. With a
    // spacing of 2, the tile at index 4 is in column 1, at x = 32 + 2 = 34. A tile width of 0
    // gives a single column instead of a division by zero. A region of zero size starting at x =
    // 16 is extended to the graphic's edges, 48 x 32. Fractions are cut off before the division,
    // so 16.9 becomes 16 and 64 / 16 gives 4 columns.
    const Case cases[] = {
        {"plain", 100, 64, 32, 32, 0, 0, std::nullopt, 3, 2, {32, 32, 32, 32}, {0, 0, 100, 64}},
        {"spacing", 100, 64, 32, 32, 2, 0, std::nullopt, 3, 2, {34, 32, 32, 32}, {0, 0, 100, 64}},
        {"zero width tiles", 64, 32, 0, 16, 0, 0, std::nullopt, 1, 2, {0, 16, 0, 16}, {0, 0, 64, 32}},
        {"region completed", 64, 32, 16, 16, 0, 0, std::array<double, 4>{16, 0, 0, 0}, 3, 2, {32, 16, 16, 16}, {16, 0, 48, 32}},
        {"fractions rounded down",
         64,
         32,
         16.9,
         16.9,
         0,
         0,
         std::array<double, 4>{0.5, 0.5, 64.7, 32.2},
         4,
         2,
         {0, 16, 16, 16},
         {0, 0, 64, 32}},
    };
    for (auto& c : cases) {
        // All cases share one graphics cache, so each graphic is stored under the case's own name.
        auto g = graphic(c.w, c.h, c.what);
        // A null region stands for the whole graphic, which the expected regions of the first
        // cases spell out.
        auto region = c.region ? FlxRect::get((*c.region)[0], (*c.region)[1], (*c.region)[2], (*c.region)[3]) : nullptr;
        auto tiles = FlxTileFrames::fromGraphic(g, FlxPoint::get(c.tw, c.th), region, FlxPoint::get(c.sx, c.sy));
        ASSERT_TRUE(tiles) << c.what;
        EXPECT_EQ(tiles->numCols, c.cols) << c.what;
        EXPECT_EQ(tiles->numRows, c.rows) << c.what;
        ASSERT_EQ(tiles->get_numFrames(), c.cols * c.rows) << c.what;
        auto& tile = tiles->frames[std::min<size_t>(4, tiles->frames.size() - 1)]->frame;
        EXPECT_EQ((std::array<double, 4>{tile->x, tile->y, tile->width, tile->height}), c.tile4OrLast) << c.what;
        EXPECT_EQ((std::array<double, 4>{tiles->region->x, tiles->region->y, tiles->region->width, tiles->region->height}), c.expectRegion)
            << c.what;
        // Position (1, 1) is index 1 * cols + 1. In the one-column case that is index 2 of two
        // tiles, so both calls must also agree past the end.
        EXPECT_EQ(tiles->getByTilePosition(1, 1), tiles->getByIndex(c.cols + 1)) << c.what;
    }
}

TEST_F(TileFrames, SpacingPlacesColumnsApartAndTilesPaintTheirCells) {
    auto g = graphic(100, 64);
    auto tiles = FlxTileFrames::fromGraphic(g, FlxPoint::get(32, 32), nullptr, FlxPoint::get(2, 0));
    ASSERT_EQ(tiles->numCols, 3);
    for (int c = 0; c < 3; ++c) {
        // Each column starts one tile plus one gap after the last: 32 + 2 = 34.
        EXPECT_EQ(tiles->frames[c]->frame->x, c * 34);
        expectPaintedArea(tiles->frames[c], g->bitmap, c * 34, 0, "column " + std::to_string(c));
    }
    EXPECT_EQ(tiles->getByTilePosition(3, 0), tiles->frames[3]);  // past the row's end: the next row
    // Row 2 would start at index 2 * 3 = 6, and the six tiles end at index 5.
    EXPECT_EQ(tiles->getByTilePosition(0, 2), nullptr);
    EXPECT_EQ(tiles->getByTilePosition(-1, 0), nullptr);
}

TEST_F(TileFrames, EqualCutsAreReusedAndOthersAreNot) {
    auto g = graphic(64, 64);
    auto first = FlxTileFrames::fromGraphic(g, FlxPoint::get(16, 16));
    EXPECT_EQ(FlxTileFrames::fromGraphic(g, FlxPoint::get(16, 16)), first);
    // Spelling out the full region and a zero spacing equals leaving them out, so the same cut is
    // found.
    EXPECT_EQ(FlxTileFrames::fromGraphic(g, FlxPoint::get(16, 16), FlxRect::get(0, 0, 64, 64), FlxPoint::get(0, 0)), first);
    auto spaced = FlxTileFrames::fromGraphic(g, FlxPoint::get(16, 16), nullptr, FlxPoint::get(1, 1));
    EXPECT_NE(spaced, first);
    // The look-up runs before rounding: fractional requests cut again.
    auto fractional = FlxTileFrames::fromGraphic(g, FlxPoint::get(16.5, 16.5));
    EXPECT_NE(FlxTileFrames::fromGraphic(g, FlxPoint::get(16.5, 16.5)), fractional);
    // The bitmap already belongs to a cached graphic, so cutting by bitmap reaches the same
    // graphic and its existing tiles.
    EXPECT_EQ(FlxTileFrames::fromRectangle(g->bitmap, FlxPoint::get(16, 16)), first);

    auto atlas = FlxAtlasFrames::fromSpriteSheetPacker(g, std::string("whole = 0 0 64 64"));
    auto frame = atlas->getByName("whole");
    auto fromFrame = FlxTileFrames::fromFrame(frame, FlxPoint::get(16, 16));
    EXPECT_NE(fromFrame, first);  // a cut of the whole graphic is not a cut of a frame
    EXPECT_EQ(FlxTileFrames::fromFrame(frame, FlxPoint::get(16, 16)), fromFrame);
    // The collection keeps the frame it was cut from, which tells it apart from a cut of the whole
    // graphic with the same tile size.
    EXPECT_EQ(fromFrame->atlasFrame, frame);
    EXPECT_EQ(fromFrame->get_numFrames(), 16);
    // A bordered cut of a frame is found again, not cut anew on every call.
    auto bordered = fromFrame->addBorder(FlxPoint::get(1, 1));
    EXPECT_EQ(fromFrame->addBorder(FlxPoint::get(1, 1)), bordered);
}

TEST_F(TileFrames, TilesOfATrimmedRotatedFramePaintTheFramesOwnPixels) {
    auto g = graphic(64, 64);
    // A 12 x 8 picture stored turned (8 wide, 12 tall) at (20, 10), trimmed by 2 on the left and 1 on top.
    auto atlas = FlxAtlasFrames::fromSparrow(
        g, std::string("<TextureAtlas><SubTexture name=\"r\" x=\"20\" y=\"10\" width=\"8\" height=\"12\" frameX=\"-2\" frameY=\"-1\" "
                       "frameWidth=\"16\" frameHeight=\"10\" rotated=\"true\"/></TextureAtlas>"));
    auto frame = atlas->getByName("r");
    ASSERT_TRUE(frame);
    // Painting undoes the rotation and restores the trimmed margins. The 12 x 8 picture lands at
    // (2, 1) in a 16 x 10 image, leaving 2 clear columns at the right and 1 clear row at the
    // bottom.
    auto whole = frame->paint();
    ASSERT_EQ(whole->get_width(), 16);
    ASSERT_EQ(whole->get_height(), 10);
    // The grid covers the untrimmed size: 16 / 4 = 4 columns and 10 / 5 = 2 rows. The outer tiles
    // therefore hold part of the clear margin.
    auto tiles = FlxTileFrames::fromFrame(frame, FlxPoint::get(4, 5));
    ASSERT_EQ(tiles->numCols, 4);
    ASSERT_EQ(tiles->numRows, 2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) {
            auto tile = tiles->getByTilePosition(c, r);
            // The source size stays that of the full tile, even where the picture fills only part
            // of it. Tile (0, 0), for instance, has picture pixels only from (2, 1) on.
            EXPECT_EQ(tile->sourceSize->x, 4);
            EXPECT_EQ(tile->sourceSize->y, 5);
            expectPaintedArea(tile, whole, c * 4, r * 5, "tile " + std::to_string(c) + "," + std::to_string(r));
        }
}

TEST_F(TileFrames, FramesListsNeedOneGraphicAndOneSize) {
    auto g = graphic(64, 64);
    auto atlas = FlxAtlasFrames::fromSpriteSheetPacker(g, std::string("a = 0 0 16 16\nb = 16 0 16 16\nc = 0 16 16 17"));
    EXPECT_EQ(FlxTileFrames::fromFrames({}), nullptr);
    // Frame c is 16 x 17, one row taller than a, and a single differing size makes the whole list
    // unusable.
    EXPECT_EQ(FlxTileFrames::fromFrames({atlas->getByName("a"), atlas->getByName("c")}), nullptr);
    auto other = FlxAtlasFrames::fromSpriteSheetPacker(graphic(32, 32, "other"), std::string("x = 0 0 16 16"));
    EXPECT_EQ(FlxTileFrames::fromFrames({atlas->getByName("a"), other->getByName("x")}), nullptr);
    // The frames keep the order of the list, b before a, and form one row with a column for each
    // frame.
    auto set = FlxTileFrames::fromFrames({atlas->getByName("b"), atlas->getByName("a")});
    ASSERT_TRUE(set);
    EXPECT_EQ(set->numCols, 2);
    EXPECT_EQ(set->numRows, 1);
    EXPECT_EQ(set->frames[0], atlas->getByName("b"));  // shared, not copied
    EXPECT_EQ(set->getByName("a"), atlas->getByName("a"));
    // Shared frames are destroyed by both collections; the second time must do nothing.
    set->destroy();
    atlas->destroy();
    set->destroy();
}

TEST_F(TileFrames, PrefixSelectionSortsByTheNumberBeforeThePostfix) {
    auto g = graphic(64, 64);
    auto atlas = FlxAtlasFrames::fromSpriteSheetPacker(
        g, std::string("run10.png = 0 0 8 8\nwalk1.png = 8 0 8 8\nrun2.png = 16 0 8 8\nrun1.png = 24 0 8 8"));
    auto run = FlxTileFrames::fromAtlasByPrefix(atlas, "run");
    ASSERT_TRUE(run);
    std::vector<std::string> names;
    for (auto& f : run->frames) names.push_back(*f->name);
    // The numbers are compared by value: 1, 2, 10. Sorting the names as text would put run10
    // before run2.
    EXPECT_EQ(names, (std::vector<std::string>{"run1.png", "run2.png", "run10.png"}));
    EXPECT_EQ(FlxTileFrames::fromAtlasByPrefix(atlas, "jump"), nullptr);
}

TEST_F(TileFrames, CombiningPacksEveryTileLeftToRightTopToBottom) {
    auto a = graphic(32, 32, "a"), b = graphic(32, 32, "b");
    // A flat colour that differs from the pattern makes tiles of b easy to recognise in the
    // combined sheet.
    b->bitmap->fillRect(b->bitmap->get_rect(), 0xFF123456u);
    auto setA = FlxTileFrames::fromGraphic(a, FlxPoint::get(16, 16));
    auto setB = FlxTileFrames::fromGraphic(b, FlxPoint::get(16, 16));
    auto combined = FlxTileFrames::combineTileFrames({setA, setB});
    ASSERT_TRUE(combined);
    auto sheet = combined->get_parent()->bitmap;
    // Eight 16 x 16 tiles cover 2048 pixels, whose square root is about 45.3. Divided by 16 and
    // rounded down, that gives 2 columns and so 4 rows, a 32 x 64 sheet.
    EXPECT_EQ(sheet->get_width(), 32);
    EXPECT_EQ(sheet->get_height(), 64);
    EXPECT_EQ(combined->numCols, 2);
    EXPECT_EQ(combined->numRows, 4);
    ASSERT_EQ(combined->get_numFrames(), 8);
    EXPECT_EQ(combined->frames[3]->frame->x, 16);
    EXPECT_EQ(combined->frames[3]->frame->y, 16);
    expectPaintedArea(combined->frames[3], a->bitmap, 16, 16, "tile 3");
    // The four tiles of a fill rows 0 and 1, so the first tile of b starts at y = 2 * 16 = 32.
    EXPECT_EQ(sheet->getPixel32(0, 32), 0xFF123456u);
    // Never reused: a second call makes a new sheet.
    EXPECT_NE(FlxTileFrames::combineTileFrames({setA, setB}), combined);
}

TEST_F(TileFrames, CombiningOneWideTileStillLaysOutAColumn) {
    auto wide = graphic(64, 8, "wide");
    auto set = FlxTileFrames::fromGraphic(wide, FlxPoint::get(64, 8));
    auto combined = FlxTileFrames::combineTileFrames({set});
    ASSERT_TRUE(combined);
    // The area is 512 and its root about 22.6, less than the tile's width of 64, so the division
    // rounds down to 0. The column count has to be raised to 1, or there would be no layout.
    EXPECT_EQ(combined->numCols, 1);
    EXPECT_EQ(combined->numRows, 1);
    EXPECT_EQ(combined->get_parent()->bitmap->get_width(), 64);
    EXPECT_EQ(combined->get_parent()->bitmap->get_height(), 8);
    ASSERT_EQ(combined->get_numFrames(), 1);
    expectPaintedArea(combined->frames[0], wide->bitmap, 0, 0, "wide tile");
    EXPECT_EQ(FlxTileFrames::combineTileFrames({}), nullptr);
}

TEST_F(TileFrames, CombiningWithSpacingAndBorderRepeatsEdges) {
    auto a = graphic(16, 8, "a");
    auto set = FlxTileFrames::fromGraphic(a, FlxPoint::get(8, 8));
    auto combined = FlxTileFrames::combineTileFrames({set}, FlxPoint::get(2, 2), FlxPoint::get(1, 1));
    ASSERT_TRUE(combined);
    // bw = bh = 10, area 200, columns = floor(14.1 / 10) = 1, rows 2: 10 x 22.
    auto sheet = combined->get_parent()->bitmap;
    EXPECT_EQ(sheet->get_width(), 10);
    // Two bordered tiles of 10 and the gap of 2 between them; no spacing follows the last row.
    EXPECT_EQ(sheet->get_height(), 22);
    // Tile 1's cell starts at 10 + 2 = 12, and its top border moves the frame down by one more.
    EXPECT_EQ(combined->frames[1]->frame->y, 13);
    EXPECT_EQ(sheet->getPixel32(0, 13), a->bitmap->getPixel32(8, 0));  // left border of tile 1
    EXPECT_EQ(sheet->getPixel32(0, 12), a->bitmap->getPixel32(8, 0));  // its top-left corner
    EXPECT_EQ(sheet->getPixel32(5, 10), 0u);                           // the spacing stays clear
}

TEST_F(TileFrames, CombineTileSetsNeedsEverySourceToGiveAGraphic) {
    auto combined = FlxTileFrames::combineTileSets({rt::Dynamic(std::static_pointer_cast<rt::Object>(pattern(16, 16))),
                                                    rt::Dynamic(std::static_pointer_cast<rt::Object>(pattern(16, 16)))},
                                                   FlxPoint::get(8, 8));
    ASSERT_TRUE(combined);
    // Each 16 x 16 bitmap gives 2 x 2 tiles of 8 x 8, and both sets are kept although their pixels
    // are equal.
    EXPECT_EQ(combined->get_numFrames(), 8);
    // A source that yields no graphic fails the whole call instead of being skipped.
    EXPECT_THROW(FlxTileFrames::combineTileSets({rt::Dynamic()}, FlxPoint::get(8, 8)), rt::Failure);
}

TEST_F(TileFrames, AddBorderShrinksEveryTile) {
    auto g = graphic(36, 36);
    auto tiles = FlxTileFrames::fromGraphic(g, FlxPoint::get(18, 18));
    auto bordered = rt::cast<FlxTileFrames>(tiles->addBorder(FlxPoint::get(1, 1)));
    ASSERT_TRUE(bordered);
    EXPECT_NE(bordered, tiles);
    EXPECT_EQ(bordered->tileSize->x, 16);
    EXPECT_EQ(bordered->tileSize->y, 16);
    EXPECT_EQ(bordered->border->x, 1);
    EXPECT_EQ(bordered->numCols, 2);
    EXPECT_EQ(bordered->numRows, 2);
    ASSERT_EQ(bordered->get_numFrames(), 4);
    auto& r = bordered->frames[3]->frame;
    // The last tile starts at (18, 18). A border of 1 moves it to (19, 19) and takes 2 off each
    // side, leaving 16.
    EXPECT_EQ((std::array<double, 4>{r->x, r->y, r->width, r->height}), (std::array<double, 4>{19, 19, 16, 16}));
    EXPECT_EQ(tiles->tileSize->x, 18);  // unchanged
    EXPECT_EQ(tiles->addBorder(FlxPoint::get(1, 1)), bordered);
}

TEST_F(TileFrames, SpacesAndBordersAreCachedAndTilesShowTheSourceTile) {
    auto source = pattern(32, 16);
    auto tiles = FlxTileFrames::fromBitmapAddSpacesAndBorders(rt::Dynamic(std::static_pointer_cast<rt::Object>(source)),
                                                              FlxPoint::get(16, 16), FlxPoint::get(2, 2), FlxPoint::get(1, 1));
    ASSERT_TRUE(tiles);
    ASSERT_EQ(tiles->get_numFrames(), 2);
    // The tile size leaves out the border that was added around each tile, so callers still see
    // the size they asked for.
    EXPECT_EQ(tiles->tileSize->x, 16);
    auto sheet = tiles->get_parent();
    // Two tiles of 16, one gap of 2 between them, and a border of 1 on both sides of each tile.
    // The height has one row and so no gap: 16 + 2 = 18.
    EXPECT_EQ(sheet->bitmap->get_width(), 32 + 2 + 4);
    EXPECT_EQ(sheet->bitmap->get_height(), 18);
    expectPaintedArea(tiles->frames[0], source, 0, 0, "tile 0");
    expectPaintedArea(tiles->frames[1], source, 16, 0, "tile 1");
    // The new sheet is itself in the graphics cache, so its bitmap leads to a key and that key
    // back to the same graphic.
    auto key = FlxG::bitmap->findKeyForBitmap(sheet->bitmap);
    ASSERT_TRUE(key);
    EXPECT_EQ(FlxG::bitmap->get(*key), sheet);
    // Asking again finds the bordered sheet in the cache instead of laying it out anew.
    auto again = FlxTileFrames::fromBitmapAddSpacesAndBorders(rt::Dynamic(std::static_pointer_cast<rt::Object>(source)),
                                                              FlxPoint::get(16, 16), FlxPoint::get(2, 2), FlxPoint::get(1, 1));
    EXPECT_EQ(again->get_parent(), sheet);
    EXPECT_THROW(FlxTileFrames::fromGraphic(sheet, nullptr), rt::Failure);
}

TEST_F(TileFrames, DestroyReturnsMembersOnceAndCanRunTwice) {
    auto g = graphic(32, 32);
    auto tiles = FlxTileFrames::fromGraphic(g, FlxPoint::get(16, 16));
    tiles->destroy();
    EXPECT_EQ(tiles->region, nullptr);
    EXPECT_EQ(tiles->tileSize, nullptr);
    EXPECT_TRUE(tiles->frames.empty());
    tiles->destroy();
    // After destruction the tile size is null, so the comparison must answer false, even for the
    // size the tiles were cut with, rather than read through it.
    EXPECT_FALSE(tiles->equals(FlxPoint::get(16, 16)));
}

TEST_F(TileFrames, ReachableByNameAndCreatableWithArguments) {
    auto info = rt::ClassInfo::byName("zazovu.graphics.frames.FlxTileFrames");
    ASSERT_TRUE(info);
    auto g = graphic(8, 8);
    // Only the parent is passed here; the border argument may be left out.
    auto made = rt::cast<FlxTileFrames>(info->create({rt::Dynamic(std::static_pointer_cast<rt::Object>(g))}));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->get_parent(), g);
    EXPECT_EQ(made->typeValue().toString(), "TILES");
}

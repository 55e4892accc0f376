// The tile block: growth to whole tiles, the random fill it stamps into its own bitmap, and
// the same picture from the same seed.
#include <gtest/gtest.h>

#include "engine/FlxG.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxTileFrames.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/tile/FlxTileblock.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"

using namespace zazovu;
using platform::display::BitmapData;
using tile::FlxTileblock;

namespace {

// Four opaque 16 × 16 tiles side by side, each its own colour.
const uint32_t tileColors[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u};

class Tileblock : public ::testing::Test {
protected:
    // Shutting down before booting drops whatever state an earlier test left behind, the random
    // seed included. The two render flags are set as a pair, with tile rendering on and blitting
    // off.
    void SetUp() override {
        FlxG::shutdown();
        FlxG::boot();
        FlxG::renderTile = true;
        FlxG::renderBlit = false;
        strip = rt::make<BitmapData>(64, 16, true, 0);
        for (int i = 0; i < 4; ++i) strip->fillRect(rt::make<platform::geom::Rectangle>(i * 16, 0, 16, 16), tileColors[i]);
    }
    void TearDown() override { FlxG::shutdown(); }

    // Reads the bitmap row by row into plain values, so pixel (x, y) lands at index y * width + x.
    // The result is a copy that can be compared after the block itself is gone.
    static std::vector<uint32_t> picture(const rt::Ref<FlxTileblock>& block) {
        std::vector<uint32_t> pixels;
        auto bitmap = block->get_pixels();
        for (int y = 0; y < bitmap->get_height(); ++y)
            for (int x = 0; x < bitmap->get_width(); ++x) pixels.push_back(bitmap->getPixel32(x, y));
        return pixels;
    }
    // Compares the whole ARGB value, so a blended, shifted or transparent pixel does not pass for
    // a tile.
    static bool isTileColor(uint32_t pixel) {
        for (auto c : tileColors)
            if (pixel == c) return true;
        return false;
    }

    rt::Ref<BitmapData> strip;
};

}  // namespace

TEST_F(Tileblock, NewBlockIsATransparentStaticBitmapOfItsOwn) {
    auto a = rt::make<FlxTileblock>(5, 6, 40, 30);
    auto b = rt::make<FlxTileblock>(0, 0, 40, 30);
    EXPECT_DOUBLE_EQ(a->x, 5);
    EXPECT_FALSE(a->active);
    EXPECT_TRUE(a->immovable);
    EXPECT_FALSE(a->moves);
    ASSERT_TRUE(a->get_pixels());
    EXPECT_EQ(a->get_pixels()->get_width(), 40);
    EXPECT_EQ(a->get_pixels()->getPixel32(3, 3), 0u);
    // Two blocks of equal size must not share a bitmap, or tiles stamped into one would show up in
    // the other.
    EXPECT_NE(a->get_pixels(), b->get_pixels());
    EXPECT_EQ(&FlxTileblock::staticClass(), rt::ClassInfo::byName("zazovu.tile.FlxTileblock"));
}

TEST_F(Tileblock, LoadGrowsToWholeTilesAndFillsEveryCellWithoutEmpties) {
    auto block = rt::make<FlxTileblock>(0, 0, 100, 50);
    // The call returns the block itself, so it can be chained straight after construction.
    EXPECT_EQ(block->loadTiles(rt::Dynamic(strip), 16, 16), block);
    // Sizes round up to whole tiles: 100 / 16 is 6.25, so 7 columns give 112, and 50 / 16 is
    // 3.125, so 4 rows give 64.
    EXPECT_DOUBLE_EQ(block->width, 112);
    EXPECT_DOUBLE_EQ(block->height, 64);
    auto pixels = block->get_pixels();
    ASSERT_EQ(pixels->get_width(), 112);
    ASSERT_EQ(pixels->get_height(), 64);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 7; ++column) {
            // The centre tells which tile was stamped. The two opposite corners must then have the
            // same colour, which fails if a stamp is off by even one pixel.
            const uint32_t centre = pixels->getPixel32(column * 16 + 8, row * 16 + 8);
            EXPECT_TRUE(isTileColor(centre)) << column << "," << row << " " << std::hex << centre;
            // A cell holds one whole tile.
            EXPECT_EQ(pixels->getPixel32(column * 16, row * 16), centre);
            EXPECT_EQ(pixels->getPixel32(column * 16 + 15, row * 16 + 15), centre);
        }
    EXPECT_TRUE(block->dirty);
}

TEST_F(Tileblock, AWholeSizeKeepsItsBitmapAndClearsItFirst) {
    // 96 × 64 is exactly 6 × 4 tiles, so there is nothing to round up and the block has no reason
    // to replace its bitmap.
    auto block = rt::make<FlxTileblock>(0, 0, 96, 64);
    auto bitmap = block->get_pixels();
    bitmap->fillRect(bitmap->get_rect(), 0xFF123456u);
    // So many empties that no cell is filled: what was painted before must be gone.
    block->loadTiles(rt::Dynamic(strip), 16, 16, 1000000000);
    EXPECT_EQ(block->get_pixels(), bitmap);
    EXPECT_DOUBLE_EQ(block->width, 96);
    for (uint32_t pixel : picture(block)) ASSERT_EQ(pixel, 0u);
}

TEST_F(Tileblock, EmptiesLeaveAboutTheirShareOfCellsBlank) {
    // A fixed seed makes the count below the same on each run.
    FlxG::random->set_initialSeed(7);
    auto block = rt::make<FlxTileblock>(0, 0, 320, 320);
    // Four empties beside the four tiles give eight equal choices for a cell, four of them blank.
    block->loadTiles(rt::Dynamic(strip), 16, 16, 4);
    int empty = 0;
    for (int row = 0; row < 20; ++row)
        for (int column = 0; column < 20; ++column)
            if (block->get_pixels()->getPixel32(column * 16 + 8, row * 16 + 8) == 0) ++empty;
    // The count should lie near 200 with a standard deviation of 10, so these limits are six
    // deviations away on either side.
    EXPECT_GT(empty, 140);  // 400 cells, half of them expected empty
    EXPECT_LT(empty, 260);
}

TEST_F(Tileblock, SameSeedGivesTheSamePicture) {
    // Seeding comes before loading because the fill draws from the shared generator. Without it
    // the second call would carry on the sequence of the first and paint something else.
    auto paint = [&](rt::Int seed) {
        FlxG::random->set_initialSeed(seed);
        auto block = rt::make<FlxTileblock>(0, 0, 160, 96);
        block->loadTiles(rt::Dynamic(strip), 16, 16, 2);
        return picture(block);
    };
    auto first = paint(99);
    EXPECT_EQ(paint(99), first);
    // 60 cells with six choices each make an accidental match between two seeds practically
    // impossible.
    EXPECT_NE(paint(12345), first);
}

TEST_F(Tileblock, TileSizesDefaultFromTheGraphic) {
    auto block = rt::make<FlxTileblock>(0, 0, 32, 32);
    // With no sizes given, the 64 × 16 strip is cut into squares as high as the strip, which makes
    // 64 / 16 = 4 frames.
    block->loadTiles(rt::Dynamic(strip));
    ASSERT_TRUE(block->tileSprite);
    EXPECT_EQ(block->tileSprite->numFrames, 4);
    EXPECT_DOUBLE_EQ(block->tileSprite->width, 16);
    EXPECT_DOUBLE_EQ(block->tileSprite->height, 16);
}

TEST_F(Tileblock, SetTilePaintsOneChosenCellAndBadInputChangesNothing) {
    auto block = rt::make<FlxTileblock>(0, 0, 64, 32);
    block->setTile(0, 0, 1);  // before any load: nothing to paint with
    EXPECT_EQ(block->get_pixels()->getPixel32(8, 8), 0u);
    // A null set of frames still returns the block and leaves it without a tile sprite.
    EXPECT_EQ(block->loadFrames(nullptr), block);
    EXPECT_EQ(block->tileSprite, nullptr);

    // The huge number of empties leaves the loaded block blank, so a coloured pixel afterwards can
    // only come from setTile.
    block->loadTiles(rt::Dynamic(strip), 16, 16, 1000000000);
    // Column 2, row 1, tile 3: the cell starts at (32, 16), so its centre is (40, 24) and must be
    // yellow.
    block->setTile(2, 1, 3);
    EXPECT_EQ(block->get_pixels()->getPixel32(2 * 16 + 8, 16 + 8), tileColors[3]);
    EXPECT_EQ(block->get_pixels()->getPixel32(8, 8), 0u);

    block->destroy();
    EXPECT_EQ(block->tileSprite, nullptr);
}

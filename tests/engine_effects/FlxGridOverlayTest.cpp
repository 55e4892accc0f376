// Grids drawn into bitmaps: the colour of every pixel follows from its cell's column and row.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/effects/FlxGridOverlay.h"
#include "engine/graphics/FlxGraphic.h"
#include "platform/display/BitmapData.h"
#include "tests/support/EngineState.h"

using zazovu::FlxG;
using zazovu::FlxSprite;
using zazovu::effects::FlxGridOverlay;

namespace {

// The colours expected when create is called without any, so these cases also pin down its
// defaults.
constexpr uint32_t C1 = 0xFFE7E6E6u, C2 = 0xFFD9D5D5u;

class GridOverlayTest : public testsupport::EngineTest {};

// The first mismatching pixel against the rule, or "" when every pixel follows it.
std::string checkRule(const platform::display::BitmapData& grid, int cellW, int cellH, bool alternate, uint32_t c1, uint32_t c2) {
    for (int y = 0; y < grid.get_height(); ++y)
        for (int x = 0; x < grid.get_width(); ++x) {
            // Integer division gives the cell: with cells 16 wide, pixel 33 is in column 2. A cell
            // cut off at the edge needs no special case.
            int column = x / cellW, row = y / cellH;
            // A checkerboard goes by the parity of column plus row. Stripes go by the column
            // alone, so they run from top to bottom.
            bool first = alternate ? (column + row) % 2 == 0 : column % 2 == 0;
            uint32_t expected = first ? c1 : c2;
            if (grid.getPixel32(x, y) != expected) return std::to_string(x) + "," + std::to_string(y);
        }
    // Returning text instead of a bool lets the failure message name the pixel.
    return "";
}

TEST_F(GridOverlayTest, CellsAlternateAsACheckerboardOrAsStripesCutAtTheEdges) {
    struct Case {
        int cellW, cellH, width, height;
        bool alternate;
    };
    // Several sizes leave cut cells, such as 40 by 40 with cells of 16. Four columns by two rows
    // matters too: flipping the colour once per cell would start the second row like the first,
    // which breaks the checkerboard. The last case is a single cell.
    for (auto c : {Case{10, 10, 30, 20, true}, Case{10, 10, 30, 20, false}, Case{16, 16, 40, 40, true}, Case{16, 16, 40, 40, false},
                   Case{7, 5, 30, 30, true}, Case{10, 10, 40, 20, true}, Case{4, 8, 4, 8, true}}) {
        auto sprite = FlxGridOverlay::create(c.cellW, c.cellH, c.width, c.height, c.alternate);
        std::string name = std::to_string(c.cellW) + "x" + std::to_string(c.cellH) + " in " + std::to_string(c.width) + "x" +
                           std::to_string(c.height) + (c.alternate ? " alternating" : " striped");
        ASSERT_TRUE(sprite) << name;
        auto pixels = sprite->get_pixels();
        EXPECT_EQ(pixels->get_width(), c.width) << name;
        EXPECT_EQ(pixels->get_height(), c.height) << name;
        EXPECT_EQ(checkRule(*pixels, c.cellW, c.cellH, c.alternate, C1, C2), "") << name;
        EXPECT_TRUE(sprite->dirty);
    }
}

TEST_F(GridOverlayTest, AnAreaSmallerThanOneCellGivesNothing) {
    FlxG::width = 64;
    FlxG::height = 48;
    struct Case {
        int cellW, cellH, width, height;
        bool made;
    };
    // Falling short on one axis is enough to get null. With -1 the area is the 64 by 48 game, so a
    // cell 65 wide or 49 high does not fit, while 8 by 8 does.
    for (auto c : {Case{10, 10, 9, 20, false}, Case{10, 10, 20, 9, false}, Case{65, 8, -1, -1, false}, Case{8, 49, -1, -1, false},
                   Case{8, 8, -1, -1, true}}) {
        auto sprite = FlxGridOverlay::create(c.cellW, c.cellH, c.width, c.height);
        EXPECT_EQ(sprite != nullptr, c.made) << c.cellW << "x" << c.cellH << " in " << c.width << "x" << c.height;
        // The sprite is larger than any of the cells. The null result of overlay therefore depends
        // on the area asked for, not on the sprite's own size.
        auto base = rt::make<FlxSprite>();
        base->makeGraphic(80, 80, static_cast<rt::Int>(0xFF000000u), true);
        EXPECT_EQ(FlxGridOverlay::overlay(base, c.cellW, c.cellH, c.width, c.height) != nullptr, c.made);
    }
    auto sized = FlxGridOverlay::create(8, 8);
    ASSERT_TRUE(sized);
    EXPECT_EQ(sized->get_pixels()->get_width(), 64) << "-1 takes the game's size";
    EXPECT_EQ(sized->get_pixels()->get_height(), 48);
}

TEST_F(GridOverlayTest, OverlayBlendsTheTranslucentGridOverTheSpritesPixels) {
    auto base = rt::make<FlxSprite>();
    base->makeGraphic(20, 10, static_cast<rt::Int>(0xFF0000FFu), true);
    // Cleared first, so that a flag set by overlay would be seen.
    base->dirty = false;
    auto same = FlxGridOverlay::overlay(base, 10, 10, 20, 10);
    EXPECT_EQ(same, base);
    EXPECT_FALSE(base->dirty) << "overlay leaves the dirty flag alone";
    // 0x88 of grey over opaque blue: each channel at 136/255 of the grey plus the rest of the blue.
    auto blend = [](uint32_t grey, uint32_t under) {
        double a = 0x88 / 255.0;
        auto channel = [&](int shift) {
            return static_cast<uint32_t>(std::lround(((grey >> shift) & 0xFF) * a + ((under >> shift) & 0xFF) * (1 - a)));
        };
        return 0xFF000000u | channel(16) << 16 | channel(8) << 8 | channel(0);
    };
    struct Probe {
        int x, y;
        uint32_t grey;
    };
    // One probe in column 0 and one in column 1, so both default colours are blended once.
    for (auto p : {Probe{2, 2, 0xE7E6E6}, Probe{15, 5, 0xD9D5D5}}) {
        uint32_t got = base->get_pixels()->getPixel32(p.x, p.y), want = blend(p.grey, 0xFF0000FFu);
        // Channels are compared one by one and may differ by 1, which leaves room for a blend that
        // rounds differently from lround.
        for (int shift : {24, 16, 8, 0})
            EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((want >> shift) & 0xFF), 1) << p.x;
    }
}

TEST_F(GridOverlayTest, TheBareGridKeepsEachColourWithItsAlpha) {
    // An area of 25 with cells of 10 has three columns and rows, the last ones 5 pixels wide. At
    // (24, 24) column 2 and row 2 add up to an even 4, the first colour. At (24, 12) they add up
    // to 3, the second. The translucent colour must come back with its alpha unchanged.
    auto grid = FlxGridOverlay::createGrid(10, 10, 25, 25, true, static_cast<rt::Int>(0x80FF0000u), static_cast<rt::Int>(0xFF00FF00u));
    EXPECT_TRUE(grid->get_transparent());
    EXPECT_EQ(grid->getPixel32(0, 0), 0x80FF0000u);
    EXPECT_EQ(grid->getPixel32(24, 24), 0x80FF0000u) << "the cut cell of column 2, row 2";
    EXPECT_EQ(grid->getPixel32(24, 12), 0xFF00FF00u);
}

}  // namespace

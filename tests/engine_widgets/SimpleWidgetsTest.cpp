/*
 * Exercises the toolkit's small widgets through their public size, colour and state members: line,
 * region, checkerboard, mouse and bar. Each test builds its widget under a WidgetGame, changes it
 * with a setter or resize, and reads back sizes, scales or single pixels. The tests share no
 * state, but some place two widgets side by side to show that one does not disturb the other. The
 * mouse test is the one that depends on a sequence of updates.
 */
#include <gtest/gtest.h>

#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "engine/ui/FlxUIBar.h"
#include "engine/ui/FlxUILine.h"
#include "engine/ui/FlxUIMouse.h"
#include "engine/ui/FlxUIRegion.h"
#include "engine/ui/FlxUITileTest.h"
#include "platform/display/BitmapData.h"
#include "tests/engine_widgets/WidgetSupport.h"

using widgettest::WidgetGame;
using zazovu::FlxG;
using zazovu::ui::FlxUIBar;
using zazovu::ui::FlxUILine;
using zazovu::ui::FlxUIMouse;
using zazovu::ui::FlxUIRegion;
using zazovu::ui::FlxUITileTest;
using zazovu::ui::LineAxis;

TEST(FlxUILine, LengthRunsAlongTheAxisAndThicknessAcrossIt) {
    WidgetGame g;
    struct Case {
        LineAxis axis;
        double w, h, sx, sy;
    };
    // A scale of 50 for a width of 100, and of 1 for a width of 2, means the line is a graphic of
    // 2 by 2 pixels stretched to size. The vertical case swaps the two sides.
    for (auto c : {Case{LineAxis::HORIZONTAL, 100, 2, 50, 1}, Case{LineAxis::VERTICAL, 2, 100, 1, 50}}) {
        auto line = rt::make<FlxUILine>(0, 0, c.axis, 100, 2, static_cast<rt::Int>(0xFFFF0000u));
        EXPECT_DOUBLE_EQ(line->get_width(), c.w);
        EXPECT_DOUBLE_EQ(line->get_height(), c.h);
        EXPECT_DOUBLE_EQ(line->scale->x, c.sx);
        EXPECT_DOUBLE_EQ(line->scale->y, c.sy);
        EXPECT_EQ(line->color & 0xFFFFFF, 0xFF0000);
    }
    auto line = rt::make<FlxUILine>(0, 0, LineAxis::HORIZONTAL, 100, 2, -1);
    // Changing the axis keeps length 100 and thickness 2 and swaps the sides they appear on.
    line->set_axis(LineAxis::VERTICAL);
    EXPECT_DOUBLE_EQ(line->get_width(), 2);
    EXPECT_DOUBLE_EQ(line->get_height(), 100);
    // resize takes width and height, not length and thickness. On a vertical line the width is the
    // thickness, so 40 by 3 makes it 40 thick and 3 long.
    line->resize(40, 3);
    EXPECT_DOUBLE_EQ(line->length, 3);
    EXPECT_DOUBLE_EQ(line->thickness, 40);
}

TEST(FlxUIRegion, IsAtLeastOnePixelWhenBuiltButResizesToAnySize) {
    WidgetGame g;
    auto standard = rt::make<FlxUIRegion>();
    EXPECT_DOUBLE_EQ(standard->get_width(), 16);
    EXPECT_DOUBLE_EQ(standard->get_height(), 16);
    // The constructor raises 0 and -5 to 1, while resize takes 0 as given. Code that needs at
    // least one pixel after a resize must see to that itself.
    auto small = rt::make<FlxUIRegion>(0, 0, 0, -5);
    EXPECT_DOUBLE_EQ(small->get_width(), 1);
    EXPECT_DOUBLE_EQ(small->get_height(), 1);
    small->resize(0, 0);
    EXPECT_DOUBLE_EQ(small->get_width(), 0);
    ASSERT_TRUE(small->graphic && small->graphic->bitmap);
    // The shift leaves the alpha byte alone. The bitmap still has a pixel to read although the
    // region's size is 0.
    EXPECT_EQ(small->graphic->bitmap->getPixel32(0, 0) >> 24, 0u) << "nothing visible";
}

TEST(FlxUITileTest, TheTileSideIsTheSmallerRequestRoundedAsAsked) {
    WidgetGame g;
    struct Case {
        rt::Int tw, th;
        bool even;
        rt::Int base;
        double side;
    };
    // The smaller of the two requests counts, so 20 by 15 gives 15. Asking for even sides turns 15
    // into 14. A base of 8 rounds down to a multiple of 8, so 15 gives 8 and 7 gives 0, an empty
    // board; -1 turns this rounding off.
    for (auto c : {Case{16, 16, false, -1, 16}, Case{20, 15, false, -1, 15}, Case{15, 15, true, -1, 14}, Case{15, 15, true, 8, 8},
                   Case{7, 7, false, 8, 0}}) {
        auto board = rt::make<FlxUITileTest>(0, 0, c.tw, c.th, 4, 3, 0xFF808080, 0xFFC4C4C4, c.even);
        board->baseTileSize = c.base;
        // The base size is set after construction, so a resize is needed to apply it. The large
        // box does not enlarge the squares: 500 / 4 would be 125, yet the side stays at 16 or
        // less.
        board->resize(500, 500);
        // The bitmap holds one pixel per square, so the scale is the side of a square on screen.
        EXPECT_DOUBLE_EQ(board->scale->x, c.side) << c.tw << "x" << c.th;
        EXPECT_DOUBLE_EQ(board->get_width(), 4 * c.side) << c.tw << "x" << c.th;
        EXPECT_DOUBLE_EQ(board->get_height(), 3 * c.side) << c.tw << "x" << c.th;
        EXPECT_EQ(board->get_widthInTiles(), 4);
    }
}

TEST(FlxUITileTest, SquaresAlternateAndBoardsKeepTheirOwnColours) {
    WidgetGame g;
    auto first = rt::make<FlxUITileTest>(0, 0, 8, 8, 3, 3, static_cast<rt::Int>(0xFF000000u), static_cast<rt::Int>(0xFFFFFFFFu));
    // This board differs from the first in one colour alone, so a graphic shared by size would
    // show here. It is built before the first board's pixels are read.
    auto second = rt::make<FlxUITileTest>(0, 0, 8, 8, 3, 3, static_cast<rt::Int>(0xFF000000u), static_cast<rt::Int>(0xFF0000FFu));
    auto& pixels = *first->graphic->bitmap;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(pixels.getPixel32(x, y), (x + y) % 2 == 0 ? 0xFFFFFFFFu : 0xFF000000u) << x << "," << y;
    EXPECT_EQ(second->graphic->bitmap->getPixel32(0, 0), 0xFF0000FFu);
    EXPECT_EQ(first->graphic->bitmap->getPixel32(0, 0), 0xFFFFFFFFu) << "the second board repainted the first";
}

TEST(FlxUIMouse, HeldPositionsSurviveTheUpdateUntilReleased) {
    WidgetGame g;
    auto mouse = rt::make<FlxUIMouse>();
    g.stage->setMousePosition(300, 200);
    mouse->update();
    EXPECT_EQ(mouse->_globalScreenX, 300);
    // While this flag is off, update leaves the stored position alone, so values written by hand
    // stay in force.
    mouse->updateGlobalScreenPosition = false;
    mouse->_globalScreenX = 40;
    mouse->_globalScreenY = 50;
    g.stage->setMousePosition(310, 210);
    mouse->update();
    EXPECT_EQ(mouse->_globalScreenX, 40);
    EXPECT_EQ(mouse->_globalScreenY, 50);
    // After the release the next update takes the stage's present position, 310, and not the one
    // from before the hold.
    mouse->updateGlobalScreenPosition = true;
    mouse->update();
    EXPECT_EQ(mouse->_globalScreenX, 310);
    mouse->destroy();
}

TEST(FlxUIBar, TheStyleDecidesTheLookAndTheSizeStays) {
    WidgetGame g;
    auto bar = rt::make<FlxUIBar>(0, 0, std::nullopt, 100, 10);
    // The value is set before the style, so the check below shows that restyling keeps it.
    bar->set_value(50);
    bar->set_style(rt::Dynamic::record(
        {{"filledColor", rt::Dynamic(static_cast<rt::Int>(0xFF00FF00u))}, {"filledImgSrc", rt::Dynamic(std::string())}}));
    EXPECT_EQ(bar->barWidth, 100);
    EXPECT_EQ(bar->barHeight, 10);
    EXPECT_DOUBLE_EQ(bar->get_value(), 50);
    bar->resize(60, 8);
    EXPECT_EQ(bar->barWidth, 60);
    EXPECT_DOUBLE_EQ(bar->get_value(), 50);

    auto bordered = rt::make<FlxUIBar>(0, 0, std::nullopt, 100, 10);
    bordered->set_style(rt::Dynamic::record({{"filledColor", rt::Dynamic(static_cast<rt::Int>(0xFF00FF00u))},
                                             {"borderColor", rt::Dynamic(static_cast<rt::Int>(0xFFFFFFFFu))},
                                             {"filledImgSrc", rt::Dynamic(std::string())}}));
    auto copy = rt::cast<FlxUIBar>(bordered->clone());
    ASSERT_TRUE(copy);
    // The border takes one pixel on each side, so the copy's bar measures 100 - 2 = 98 by 10 - 2 =
    // 8.
    EXPECT_EQ(copy->barWidth, 98);
    EXPECT_EQ(copy->barHeight, 8);

    auto plain = rt::make<FlxUIBar>(0, 0, std::nullopt, 30, 6);
    plain->resize(40, 5);
    EXPECT_EQ(plain->barWidth, 40) << "no style: the size changes, nothing is drawn from it";
}

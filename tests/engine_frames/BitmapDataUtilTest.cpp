/*
 * Checks the bitmap helpers pixel by pixel on small generated pictures. patternPixel can recompute
 * the pattern's colour at any (x, y), so a pixel that was moved, repeated or dropped shows up as a
 * mismatch. Some helpers answer a new bitmap and leave the source alone, while others write into
 * the bitmap, rectangle or point they are given, and the tests look at both the answer and the
 * arguments.
 */
#include <cmath>

#include "FramesTestSupport.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/util/FlxBitmapDataUtil.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

using platform::display::BitmapData;
using zazovu::math::FlxPoint;
using zazovu::math::FlxRect;
using zazovu::util::FlxBitmapDataUtil;

using BitmapDataUtil = framestest::FramesTest;

TEST_F(BitmapDataUtil, SpacesAndBordersRepeatEdgePixelsAndLeaveSpacingClear) {
    auto source = pattern(64, 32);
    // Two 32-pixel frames with a 1-pixel border on both sides and one 2-pixel gap give 2 * 34 + 2
    // = 70 columns; the single row has no gap, so 32 + 2 = 34 rows.
    auto result = FlxBitmapDataUtil::addSpacesAndBorders(source, FlxPoint::get(32, 32), FlxPoint::get(2, 2), FlxPoint::get(1, 1));
    ASSERT_EQ(result->get_width(), 70);
    ASSERT_EQ(result->get_height(), 34);
    EXPECT_EQ(result->getPixel32(1, 1), source->getPixel32(0, 0));
    EXPECT_EQ(result->getPixel32(37, 1), source->getPixel32(32, 0));
    struct Case {
        int x, sourceX;
    };
    // Columns 0 and 33 border frame 0, which sits at 1 to 32; columns 36 and 69 border frame 1, at
    // 37 to 68. The clamp maps border rows 0 and 33 to source rows 0 and 31, so corners are
    // covered too.
    for (auto c : {Case{0, 0}, Case{33, 31}, Case{36, 32}, Case{69, 63}})
        for (int y : {0, 5, 33})
            EXPECT_EQ(result->getPixel32(c.x, y), source->getPixel32(c.sourceX, std::clamp(y - 1, 0, 31))) << c.x << "," << y;
    for (int x : {34, 35})
        for (int y : {0, 10, 33}) EXPECT_EQ(result->getPixel32(x, y), 0u) << x << "," << y;
    EXPECT_EQ(source->getPixel32(0, 0), patternPixel(0, 0));  // the source is untouched
}

TEST_F(BitmapDataUtil, BorderWithoutFrameSizeAndPartialFrames) {
    auto source = pattern(16, 16);
    // Without a frame size the whole picture counts as one frame: 16 + 2 = 18 on each axis.
    auto bordered = FlxBitmapDataUtil::addSpacesAndBorders(source, nullptr, nullptr, FlxPoint::get(1, 1));
    ASSERT_EQ(bordered->get_width(), 18);
    ASSERT_EQ(bordered->get_height(), 18);
    EXPECT_EQ(bordered->getPixel32(0, 0), source->getPixel32(0, 0));
    EXPECT_EQ(bordered->getPixel32(17, 0), source->getPixel32(15, 0));
    EXPECT_EQ(bordered->getPixel32(0, 17), source->getPixel32(0, 15));
    EXPECT_EQ(bordered->getPixel32(17, 17), source->getPixel32(15, 15));

    // 20 wide with 8-wide frames: the partial third frame is dropped, but the full width counts.
    auto partial = FlxBitmapDataUtil::addSpacesAndBorders(pattern(20, 8), FlxPoint::get(8, 8), FlxPoint::get(1, 0));
    EXPECT_EQ(partial->get_width(), 20 + 1);
    // One gap moves frame 1 from source column 8 to 9. It ends at 16, so 17 is the first column
    // after the last whole frame.
    EXPECT_EQ(partial->getPixel32(9, 0), patternPixel(8, 0));
    EXPECT_EQ(partial->getPixel32(17, 0), 0u);

    auto region = FlxBitmapDataUtil::addSpacesAndBorders(source, nullptr, nullptr, nullptr, FlxRect::get(4, 4, 4, 4));
    EXPECT_EQ(region->get_width(), 4);
    EXPECT_EQ(region->getPixel32(0, 0), patternPixel(4, 4));
    // Zero frame sizes lay out nothing rather than dividing by zero.
    EXPECT_TRUE(FlxBitmapDataUtil::addSpacesAndBorders(source, FlxPoint::get(0, 0)));
}

TEST_F(BitmapDataUtil, CopyBorderPixelsWithoutBordersChangesNothing) {
    auto bitmap = pattern(10, 10);
    auto before = bitmap->clone();
    // With zero borders the same bitmap object comes back, and the clone taken beforehand shows
    // that its pixels did not change.
    EXPECT_EQ(FlxBitmapDataUtil::copyBorderPixels(bitmap, 5, 5, 0, 0, 0, 0, 2, 2), bitmap);
    EXPECT_EQ(FlxBitmapDataUtil::compare(bitmap, before).asInt(), 0);
}

TEST_F(BitmapDataUtil, RotationSheetsHaveTheCellLayoutOfTheCount) {
    struct Case {
        int w, h, rotations;
        bool autoBuffer;
        int width, height;
    };
    auto brush = rt::make<BitmapData>(10, 20, true, 0xFF0000FFu);
    // Cells are square, as long as the longer brush side, 20, or 30 with autoBuffer. 16 rotations
    // make 4 by 4 cells, 5 make 3 columns by 2 rows, and 0 still answers a bitmap, of size 0 x 0.
    for (auto c : {Case{10, 20, 16, false, 80, 80}, Case{10, 20, 16, true, 120, 120}, Case{10, 20, 5, false, 60, 40},
                   Case{10, 20, 0, false, 0, 0}}) {
        auto sheet = FlxBitmapDataUtil::generateRotations(brush, c.rotations, false, c.autoBuffer);
        EXPECT_EQ(sheet->get_width(), c.width) << c.rotations << c.autoBuffer;
        EXPECT_EQ(sheet->get_height(), c.height) << c.rotations << c.autoBuffer;
    }
    // Four rotations make a 2 by 2 grid of 20-pixel cells. The 10-wide brush is centred, so
    // upright it fills columns 5 to 14.
    auto sheet = FlxBitmapDataUtil::generateRotations(brush, 4);
    // Cell 0 is upright: its centre column is filled, its left edge is not.
    EXPECT_EQ(sheet->getPixel32(10, 10), 0xFF0000FFu);
    EXPECT_EQ(sheet->getPixel32(2, 10), 0u);
    // Cell 1 is a quarter turn: now wide, not tall.
    EXPECT_EQ(sheet->getPixel32(20 + 2, 10), 0xFF0000FFu);
    EXPECT_EQ(sheet->getPixel32(20 + 10, 1), 0u);
}

TEST_F(BitmapDataUtil, CompareAndColourArithmetic) {
    auto a = pattern(10, 10);
    EXPECT_EQ(FlxBitmapDataUtil::compare(a, a).asInt(), 0);
    // A size mismatch answers a number, not a bitmap: -3 for the width, -4 for the height. Callers
    // have to tell these apart from a difference bitmap.
    EXPECT_EQ(FlxBitmapDataUtil::compare(a, pattern(11, 10)).asInt(), -3);
    EXPECT_EQ(FlxBitmapDataUtil::compare(a, pattern(10, 11)).asInt(), -4);
    EXPECT_EQ(FlxBitmapDataUtil::compare(a, pattern(10, 10)).asInt(), 0);
    auto b = pattern(10, 10);
    b->setPixel32(1, 2, (a->getPixel32(1, 2) & 0xFFFFFF) | 0x10000000u);
    b->setPixel32(3, 4, 0xFF000000u);
    auto diff = rt::cast<BitmapData>(FlxBitmapDataUtil::compare(a, b).object());
    ASSERT_TRUE(diff);
    // Where only alpha differs, its difference goes into the top byte over white: 0xFF - 0x10 =
    // 0xEF, giving 0xEFFFFFFF.
    EXPECT_EQ(diff->getPixel32(1, 2), (static_cast<uint32_t>(FlxBitmapDataUtil::getDiff(0xFF, 0x10)) << 24) | 0xFFFFFFu);
    // Where colour differs, alpha is full and each channel holds its own difference; against black
    // that is the pattern's own red, green and blue.
    EXPECT_EQ(diff->getPixel32(3, 4), 0xFF000000u | (3u << 16) | (4u << 8) | 0x5Au);
    EXPECT_EQ(diff->getPixel32(0, 0), 0u);

    // A negative difference wraps at 256: 10 - 250 = -240, and -240 + 256 = 16. The order of the
    // arguments therefore matters.
    EXPECT_EQ(FlxBitmapDataUtil::getDiff(10, 250), 16);
    EXPECT_EQ(FlxBitmapDataUtil::getDiff(250, 10), 240);
    // The weight is out of 256: (200 * 128 + 100 * 128) / 256 = 150.
    EXPECT_EQ(FlxBitmapDataUtil::mergeColorComponent(200, 100, 128), 150);
    EXPECT_EQ(FlxBitmapDataUtil::getMemorySize(a), 400);
}

TEST_F(BitmapDataUtil, ReplaceColorAnswersByWhatItFound) {
    auto bitmap = rt::make<BitmapData>(16, 16, true, 0xFF00FF00u);
    EXPECT_FALSE(FlxBitmapDataUtil::replaceColor(bitmap, 0xFF123456, 0));
    // A match without a request for positions gives an empty list, so null is left to mean that
    // the colour was not found.
    auto some = FlxBitmapDataUtil::replaceColor(bitmap, static_cast<rt::Int>(0xFF00FF00u), 0x11223344, false, FlxRect::get(4, 4, 2, 2));
    ASSERT_TRUE(some);
    EXPECT_TRUE(some->empty());
    EXPECT_EQ(bitmap->getPixel32(4, 4), 0x11223344u);
    EXPECT_EQ(bitmap->getPixel32(5, 5), 0x11223344u);
    EXPECT_EQ(bitmap->getPixel32(6, 5), 0xFF00FF00u);
    EXPECT_EQ(bitmap->getPixel32(3, 4), 0xFF00FF00u);
    // The four pixels recoloured above are listed row by row, so index 1 is (5, 4), not (4, 5).
    auto positions = FlxBitmapDataUtil::replaceColor(bitmap, 0x11223344, 0, true);
    ASSERT_TRUE(positions);
    ASSERT_EQ(positions->size(), 4u);
    EXPECT_EQ((*positions)[1]->x, 5);
    EXPECT_EQ((*positions)[1]->y, 4);
}

TEST_F(BitmapDataUtil, MergeClipsTheSourceAndBlendsChannels) {
    auto source = rt::make<BitmapData>(8, 8, true, 0xC8C8C8C8u);  // 200 in every channel
    auto dest = rt::make<BitmapData>(8, 8, true, 0x64646464u);    // 100
    auto rect = rt::make<platform::geom::Rectangle>(-3, 0, 8, 8);
    auto point = rt::make<platform::geom::Point>(0, 0);
    // The rectangle starts 3 columns left of the source, so merge trims it in place to x 0, width
    // 5, and moves the target point by the same 3. The multipliers run red, green, blue, alpha:
    // 128 gives 150, 256 gives the source's 200 and 0 keeps 100.
    FlxBitmapDataUtil::merge(source, rect, dest, point, 128, 256, 0, 128);
    EXPECT_EQ(point->x, 3);
    EXPECT_EQ(rect->x, 0);
    EXPECT_EQ(rect->width, 5);
    EXPECT_EQ(dest->getPixel32(2, 0), 0x64646464u);
    EXPECT_EQ(dest->getPixel32(3, 0), (150u << 24) | (150u << 16) | (200u << 8) | 100u);
    EXPECT_EQ(dest->getPixel32(7, 7), (150u << 24) | (150u << 16) | (200u << 8) | 100u);
    // Wholly outside: nothing happens.
    auto far = rt::make<platform::geom::Rectangle>(8, 0, 4, 4);
    FlxBitmapDataUtil::merge(source, far, dest, rt::make<platform::geom::Point>(0, 0), 256, 256, 256, 256);
    EXPECT_EQ(dest->getPixel32(0, 0), 0x64646464u);
}

TEST_F(BitmapDataUtil, ReachableByName) {
    // The class is looked up by a string, so a wrong name shows at run time and not when
    // compiling.
    auto info = rt::ClassInfo::byName("zazovu.util.FlxBitmapDataUtil");
    ASSERT_TRUE(info);
    EXPECT_TRUE(FlxBitmapDataUtil::matrix());
}

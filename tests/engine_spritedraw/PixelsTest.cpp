/*
 * Renders, stamps, recolours and probes sprites on the CPU, then checks single pixels of the
 * result. The source pictures come from numbered(w, h), whose pixel at (x, y) the tests expect to
 * be pixel(x, y), so a wrong row, column or frame shows up as a wrong value. Calling useMode(true)
 * selects blit mode; without it a test runs in tile mode, where framePixels stay absent until
 * asked for. Several tests reuse one sprite through successive steps, so later expectations rest
 * on the state left by earlier ones.
 */
#include "SpriteDrawSupport.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/math/FlxPoint.h"
#include "runtime/Failure.h"

using spritedraw::DrawTest;
using zazovu::math::FlxPoint;

namespace {
class FramePixels : public DrawTest {};
}  // namespace

TEST_F(FramePixels, RenderTheCurrentFrameWithFlipsAndColour) {
    useMode(true);
    auto s = spriteOf(numbered(4, 2));
    auto plain = s->updateFramePixels();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->get_width(), 4);
    EXPECT_EQ(plain->getPixel32(3, 1), pixel(3, 1));
    EXPECT_FALSE(s->dirty);

    s->set_flipX(true);
    s->set_color(0x00FFFF);  // red multiplier 0
    auto flipped = s->updateFramePixels();
    // Both names now hold one bitmap, so what the first render left in it had to be read before
    // this second one.
    EXPECT_EQ(flipped, plain) << "a bitmap of the frame's size is reused";
    struct Case {
        rt::Int x, y, fromX, fromY;
    };
    // Mirroring a picture 4 wide takes x from 3 - x and leaves the row alone: (1, 1) comes from
    // (2, 1).
    for (auto c : {Case{0, 0, 3, 0}, Case{3, 1, 0, 1}, Case{1, 1, 2, 1}}) {
        // The tint's red multiplier is 0, so the mask clears the red byte and keeps alpha, green
        // and blue.
        uint32_t expected = pixel(c.fromX, c.fromY) & 0xFF00FFFFu;
        EXPECT_EQ(flipped->getPixel32(c.x, c.y), expected) << c.x << "," << c.y;
    }

    // The sprite still carries the mirror and tint from above; both are undone so that this step
    // shows the vertical flip and alpha alone.
    s->set_flipX(false);
    s->set_flipY(true);
    s->set_color(0xFFFFFF);
    s->set_alpha(0.5);
    auto pixels = s->updateFramePixels();
    // With two rows, row 0 comes from row 1. The expected alpha 0x80 is 128, which is 255 × 0.5 =
    // 127.5 rounded up.
    EXPECT_EQ(pixels->getPixel32(2, 0), (pixel(2, 1) & 0x00FFFFFFu) | 0x80000000u) << "alpha multiplier 0.5 of 255";
}

TEST_F(FramePixels, ShowTheFrameOfTheCurrentAnimationIndex) {
    useMode(true);
    auto s = rt::make<FlxSprite>();
    s->loadGraphic(rt::toDynamic(numbered(4, 2)), true, 2, 2);
    // Frames of 2 × 2 cut from a 4 × 2 sheet put frame 1 at x = 2, so its (0, 0) is the sheet's
    // (2, 0) and its (1, 1) the sheet's (3, 1).
    s->animation->set_frameIndex(1);
    auto pixels = s->updateFramePixels();
    ASSERT_EQ(pixels->get_width(), 2);
    EXPECT_EQ(pixels->getPixel32(0, 0), pixel(2, 0));
    EXPECT_EQ(pixels->getPixel32(1, 1), pixel(3, 1));
}

TEST_F(FramePixels, TileModeRendersThemOnlyWhenAskedAndCanDrawFromThem) {
    auto s = spriteOf(numbered(4, 2));
    EXPECT_FALSE(s->useFramePixels);
    s->calcFrame();
    EXPECT_FALSE(s->framePixels) << "calcFrame without the flag renders nothing in tile mode";
    s->drawFrame();
    ASSERT_TRUE(s->framePixels);
    EXPECT_FALSE(s->dirty);
    EXPECT_EQ(s->get__frame()->get_parent(), s->graphic) << "still drawn from the atlas";

    // Turning the flag on wraps the painted pixels in a graphic private to the sprite and draws
    // from that; turning it off drops the wrapper and returns to the atlas graphic.
    s->set_useFramePixels(true);
    ASSERT_TRUE(s->_frameGraphic);
    EXPECT_EQ(s->_frameGraphic->bitmap, s->framePixels);
    EXPECT_EQ(s->get__frame()->get_parent(), s->_frameGraphic);
    EXPECT_FALSE(FlxG::bitmap->findKeyForBitmap(s->framePixels).has_value()) << "never cached";

    s->set_useFramePixels(false);
    EXPECT_FALSE(s->_frameGraphic);
    EXPECT_EQ(s->get__frame()->get_parent(), s->graphic);
}

TEST_F(FramePixels, BlitModeAlwaysKeepsThem) {
    useMode(true);
    auto s = rt::make<FlxSprite>();
    EXPECT_TRUE(s->useFramePixels);
    // The setter answers the value in force, not the one asked for: blit mode refuses false.
    EXPECT_TRUE(s->set_useFramePixels(false));
    EXPECT_TRUE(s->useFramePixels);

    // drawFrame repaints a clean sprite only when forced.
    auto painted = spriteOf(numbered(2, 2));
    auto pixels = painted->updateFramePixels();
    // A cleared pixel serves as a marker: it survives an unforced drawFrame because the sprite is
    // clean, and a repaint overwrites it.
    pixels->setPixel32(0, 0, 0);
    painted->drawFrame();
    EXPECT_EQ(pixels->getPixel32(0, 0), 0u);
    painted->drawFrame(true);
    EXPECT_EQ(painted->framePixels->getPixel32(0, 0), pixel(0, 0));
}

namespace {
class Stamp : public DrawTest {
protected:
    // Opaque black all over, so the tests can look for 0xFF000000 just outside the area a brush
    // should reach.
    rt::Ref<FlxSprite> canvas() {
        auto s = rt::make<FlxSprite>();
        s->makeGraphic(10, 10, 0xFF000000u, true);
        return s;
    }
};
}  // namespace

TEST_F(Stamp, CopiesTheBrushFrameAtThePlaceOnASimpleSprite) {
    auto target = canvas();
    target->pixelPerfectRender = true;
    auto brush = spriteOf(numbered(2, 2));
    target->stamp(brush, 3, 4);
    auto bitmap = target->get_pixels();
    EXPECT_EQ(bitmap->getPixel32(3, 4), pixel(0, 0));
    EXPECT_EQ(bitmap->getPixel32(4, 5), pixel(1, 1));
    // The 2 × 2 brush at (3, 4) covers x 3 to 4 and y 4 to 5; x = 5 and x = 2 are its nearest
    // neighbours on either side.
    EXPECT_EQ(bitmap->getPixel32(5, 4), 0xFF000000u);
    EXPECT_EQ(bitmap->getPixel32(2, 4), 0xFF000000u);
    EXPECT_EQ(target->_flashRect2->width, 10) << "restored to the graphic's size";
}

TEST_F(Stamp, DrawsTheBrushThroughItsScaleOtherwise) {
    auto target = canvas();
    auto brush = spriteOf(numbered(2, 2));
    brush->scale->set(2, 2);  // about the brush's origin (1, 1): covers (-1, -1) .. (3, 3) of the place
    target->stamp(brush, 4, 4);
    auto bitmap = target->get_pixels();
    // Placed at (4, 4) the brush spans 3 up to 7, two target pixels for one of its own: pixel(1,
    // 1) fills 5 and 6, while 7 and 2 stay black.
    EXPECT_EQ(bitmap->getPixel32(3, 3), pixel(0, 0));
    EXPECT_EQ(bitmap->getPixel32(6, 6), pixel(1, 1));
    EXPECT_EQ(bitmap->getPixel32(7, 7), 0xFF000000u);
    EXPECT_EQ(bitmap->getPixel32(2, 2), 0xFF000000u);
}

TEST_F(Stamp, IntoAFrameOfASheetLandsInsideThatFrame) {
    useMode(true);
    auto target = rt::make<FlxSprite>();
    target->loadGraphic(rt::toDynamic(rt::make<BitmapData>(8, 4, true, 0u)), true, 4, 4);
    target->pixelPerfectRender = true;
    target->animation->set_frameIndex(1);
    auto brush = spriteOf(numbered(1, 1));
    target->stamp(brush, 1, 2);
    // Frame 1 starts at x = 4 of the sheet, so the place (1, 2) in the frame is (5, 2) in the
    // whole picture and stays (1, 2) in framePixels.
    EXPECT_EQ(target->get_pixels()->getPixel32(5, 2), pixel(0, 0));
    EXPECT_EQ(target->framePixels->getPixel32(1, 2), pixel(0, 0)) << "blit mode re-renders the frame at once";
}

TEST_F(Stamp, NeedsGraphicsOnBothSides) {
    auto brush = spriteOf(numbered(2, 2));
    auto bare = rt::make<FlxSprite>();
    try {
        bare->stamp(brush);
        // FAIL leaves the test at once, so a stamp that throws nothing can't pass unnoticed.
        FAIL() << "no failure";
    } catch (const rt::Failure& failure) {
        EXPECT_EQ(failure.what(), std::string("Cannot stamp to or from a FlxSprite with no graphics."));
    }
}

namespace {
class ReplaceColor : public DrawTest {};
}  // namespace

TEST_F(ReplaceColor, CountsMatchesAndMarksTheSpriteOnlyWhenPixelsChanged) {
    auto bitmap = rt::make<BitmapData>(4, 4, true, 0xFF0000FFu);
    bitmap->setPixel32(1, 1, 0xFFFF0000u);
    bitmap->setPixel32(2, 3, 0xFFFF0000u);
    bitmap->setPixel32(3, 0, 0xFFFF0000u);
    auto s = spriteOf(bitmap);
    // Rendering first leaves the sprite clean, which gives the check of dirty after a fruitless
    // search its meaning.
    s->updateFramePixels();

    auto none = s->replaceColor(0xFF00FF00, 0xFFFFFFFF);
    EXPECT_FALSE(none.has_value());
    EXPECT_FALSE(s->dirty);

    auto positions = s->replaceColor(0xFFFF0000, 0xFF00FF00, true);
    ASSERT_TRUE(positions.has_value());
    ASSERT_EQ(positions->size(), 3u);
    EXPECT_TRUE(s->dirty);
    EXPECT_EQ(s->get_pixels()->getPixel32(2, 3), 0xFF00FF00u);
    bool found = false;
    // Searches the whole list, so the test doesn't depend on the order in which matches are
    // reported.
    for (auto& p : *positions) found = found || (p->x == 2 && p->y == 3);
    EXPECT_TRUE(found);

    // Relies on the call before: the three green pixels it matches are those just painted.
    auto unlisted = s->replaceColor(0xFF00FF00, 0xFFFF0000);
    ASSERT_TRUE(unlisted.has_value()) << "matches without positions still answer a list";
    EXPECT_TRUE(rt::make<FlxSprite>()->replaceColor(0, 1) == std::nullopt) << "no graphic, nothing to match";
}

namespace {
class PixelsOverlap : public DrawTest {
protected:
    // A 4 × 2 sprite at (10, 20): opaque except a transparent pixel at (1, 0).
    rt::Ref<FlxSprite> target() {
        auto bitmap = rt::make<BitmapData>(4, 2, true, 0xFFFFFFFFu);
        bitmap->setPixel32(1, 0, 0x00FFFFFFu);
        auto s = spriteOf(bitmap, 10, 20);
        return s;
    }
};
}  // namespace

TEST_F(PixelsOverlap, AlphaAndMask) {
    auto s = target();
    s->set_alpha(0.5);
    // Makes a new point for each call, so no check depends on what an earlier call did with its
    // argument.
    auto point = [] { return FlxPoint::get(10.5, 20.5); };
    EXPECT_FALSE(s->pixelsOverlapPoint(point())) << "0.5 × 255 is below the default mask";
    EXPECT_TRUE(s->pixelsOverlapPoint(point(), 127));
    EXPECT_TRUE(s->pixelsOverlapPoint(point(), 0));
    EXPECT_TRUE(s->pixelsOverlapPoint(FlxPoint::get(11.5, 20.5), 0)) << "mask 0: every point inside answers true";
    s->set_alpha(1);
    EXPECT_FALSE(s->pixelsOverlapPoint(FlxPoint::get(11.5, 20.5), 1)) << "a transparent pixel";
    // By name the mask defaults to 255.
    EXPECT_TRUE(s->getFieldByName("pixelsOverlapPoint")({rt::toDynamic(point())}).asBool());
    // By name and without a mask the limit is 255 again, and half alpha falls short of it.
    s->set_alpha(0.5);
    EXPECT_FALSE(s->getFieldByName("pixelsOverlapPoint")({rt::toDynamic(point())}).asBool());
}

TEST_F(PixelsOverlap, EdgesBoundTheFramePixels) {
    auto s = target();
    struct Case {
        double x, y;
        bool inside;
    };
    // The sprite covers x from 10 up to but not including 14, and y from 20 up to 22. The cases at
    // 9.99 and 19.99 catch rounding toward zero: an offset of -0.01 would become pixel 0 and count
    // as inside. Mask 0 takes alpha out of the answer.
    for (auto c : {Case{10, 20, true}, Case{13.99, 21.99, true}, Case{14, 20.5, false}, Case{12, 22, false}, Case{14, 22, false},
                   Case{9.99, 20.5, false}, Case{12, 19.99, false}}) {
        EXPECT_EQ(s->pixelsOverlapPoint(FlxPoint::get(c.x, c.y), 0), c.inside) << c.x << "," << c.y;
    }
}

TEST_F(PixelsOverlap, TheCameraScrollAndOffsetMoveTheSprite) {
    auto s = target();
    s->scrollFactor->set(0, 0);
    camera->scroll->set(100, 0);
    // A sprite fixed on screen: its pixels are at world x 110 .. 114 while the camera looks at 100.
    EXPECT_TRUE(s->pixelsOverlapPoint(FlxPoint::get(110.5, 20.5), 0));
    EXPECT_FALSE(s->pixelsOverlapPoint(FlxPoint::get(10.5, 20.5), 0));
    s->offset->set(2, 0);
    // The offset is subtracted: the pixels that began at 110 now begin at 108, so 108.5 hits the
    // first column.
    EXPECT_TRUE(s->pixelsOverlapPoint(FlxPoint::get(108.5, 20.5), 0));
}

TEST_F(PixelsOverlap, AWeakPointGoesBackToThePool) {
    auto s = target();
    auto weak = FlxPoint::weak(11, 21);
    s->pixelsOverlapPoint(weak);
    EXPECT_TRUE(weak->_inPool);
    auto strong = FlxPoint::get(11, 21);
    s->pixelsOverlapPoint(strong);
    // A point from get stays the caller's after the call; one from weak is released by it.
    EXPECT_FALSE(strong->_inPool);
}

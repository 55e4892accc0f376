/*
 * Checks how a sprite takes, shares and gives up the graphic behind its frames, and how the shown
 * frame sets its sizes. Sprites get their pixels from a bitmap, a made colour or a packed atlas,
 * and the graphic's use count then tells how many of them hold it. When the count falls to zero
 * the graphic is destroyed, unless it is persistent. Frames of different sizes reveal which one is
 * shown.
 */
#include "SpriteTestSupport.h"
#include "engine/FlxSprite.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxTileFrames.h"
#include "engine/math/FlxPoint.h"
#include "platform/geom/Rectangle.h"

using zazovu::FlxG;
using zazovu::FlxSprite;
using zazovu::graphics::FlxGraphic;
using zazovu::graphics::frames::FlxAtlasFrames;

using Sprite = spritetest::CacheTest;

namespace {
// Three frames of different untrimmed sizes, so a frame's sizes tell which frame is shown.
rt::Ref<FlxAtlasFrames> sizedAtlas(const rt::Ref<platform::display::BitmapData>& image) {
    // The packed frames reach x = 34 and y = 10, so the image has to be at least that large; the
    // callers here pass 40 × 10.
    return FlxAtlasFrames::fromSpriteSheetPacker(image, std::string("a = 0 0 10 10\nb = 10 0 20 5\nc = 30 0 4 4"));
}
}  // namespace

TEST_F(Sprite, LoadingAGraphicShowsItsWholeImageAndHoldsOneUse) {
    auto pixels = bitmap(12, 7);
    auto sprite = rt::make<FlxSprite>(3.0, 4.0, rt::Dynamic(pixels));
    ASSERT_TRUE(sprite->graphic);
    EXPECT_EQ(sprite->graphic->bitmap, pixels);
    EXPECT_EQ(sprite->graphic->get_useCount(), 1);
    EXPECT_EQ(sprite->frameWidth, 12);
    EXPECT_EQ(sprite->frameHeight, 7);
    EXPECT_EQ(sprite->get_width(), 12);
    EXPECT_EQ(sprite->origin->x, 6);
    EXPECT_EQ(sprite->numFrames, 1);
    EXPECT_NE(sprite->get__frame(), sprite->frame);  // the sprite draws its own copy

    // This reference keeps the object alive past destroy(), so that its destroyed state can still
    // be asked for.
    auto graphic = sprite->graphic;
    sprite->destroy();
    EXPECT_EQ(FlxG::bitmap->findKeyForBitmap(pixels), std::nullopt);
    EXPECT_TRUE(graphic->isDestroyed());  // the last user let it go
}

TEST_F(Sprite, MissingSourcesLeaveTheSpriteUnchanged) {
    auto sprite = rt::make<FlxSprite>();
    EXPECT_EQ(sprite->loadGraphic(std::string("no/such.png")), sprite);
    EXPECT_EQ(sprite->graphic, nullptr);
    EXPECT_EQ(sprite->set_frame(nullptr), nullptr);
}

TEST_F(Sprite, MadeGraphicsAreSharedAndSized) {
    auto a = rt::make<FlxSprite>()->makeGraphic(8, 4, static_cast<rt::Int>(0xFFFF0000u));
    auto b = rt::make<FlxSprite>()->makeGraphic(8, 4, static_cast<rt::Int>(0xFFFF0000u));
    EXPECT_EQ(a->graphic, b->graphic);
    EXPECT_EQ(a->graphic->get_useCount(), 2);
    // The hitbox becomes 8 × 2 = 16 by 4 × 0.5 = 2. The offset is half of frame size less hitbox:
    // (8 − 16) / 2 = −4 and (4 − 2) / 2 = 1.
    a->scale->set(2, 0.5);
    a->updateHitbox();
    EXPECT_EQ(a->get_width(), 16);
    EXPECT_EQ(a->get_height(), 2);
    EXPECT_EQ(a->offset->x, -4);
    EXPECT_EQ(a->offset->y, 1);
    // Only the width is given: 16 / 8 = 2, and the height follows with the same factor. The scale
    // set on a has not reached b, although they share a graphic.
    b->setGraphicSize(16);
    EXPECT_EQ(b->scale->x, 2);
    EXPECT_EQ(b->scale->y, 2);
}

TEST_F(Sprite, FrameIndexWrapsAndAnIndexBeyondShowsTheFirstFrameWithItsSizes) {
    auto sprite = rt::make<FlxSprite>();
    sprite->set_frames(sizedAtlas(bitmap(40, 10)));
    ASSERT_EQ(sprite->numFrames, 3);
    struct Case {
        rt::Int set, index;
        const char* name;
        rt::Int width;
    };
    // 7 wraps to 7 mod 3 = 1, while −1 is stored as given and shows the first frame. The last row
    // comes from frame c, so sizes left over from it would read 4 instead of 10.
    for (auto c : {Case{1, 1, "b", 20}, Case{7, 1, "b", 20}, Case{2, 2, "c", 4}, Case{-1, -1, "a", 10}}) {
        sprite->animation->set_frameIndex(c.set);
        EXPECT_EQ(sprite->animation->frameIndex, c.index) << c.set;
        EXPECT_EQ(sprite->frame->name, c.name) << c.set;
        EXPECT_EQ(sprite->frameWidth, c.width) << c.set;
        EXPECT_EQ(sprite->get__frame()->name, c.name) << c.set;
        // The blit draw copies and tints `_flashRect` of the frame's pixels: measured by another
        // frame, it would crop or pad the frame shown.
        EXPECT_EQ(sprite->_flashRect->width, c.width) << c.set;
        EXPECT_EQ(sprite->_halfSize->x, c.width / 2.0) << c.set;
    }
}

TEST_F(Sprite, AssigningFramesMovesTheUseCount) {
    auto sprite = rt::make<FlxSprite>();
    auto first = sizedAtlas(bitmap(40, 10));
    auto firstGraphic = first->get_parent();
    // Without this the graphic would be destroyed when makeGraphic below takes its last use away.
    firstGraphic->persist = true;
    sprite->set_frames(first);
    sprite->set_frames(first);
    EXPECT_EQ(firstGraphic->get_useCount(), 1);
    sprite->makeGraphic(2, 2);
    EXPECT_EQ(firstGraphic->get_useCount(), 0);
    EXPECT_FALSE(firstGraphic->isDestroyed());  // persistent
    auto copy = sprite->clone();
    EXPECT_EQ(copy->graphic, sprite->graphic);
    EXPECT_EQ(sprite->graphic->get_useCount(), 2);
}

// An animated load cuts the graphic's own grid, so sprites of one sheet share one collection.
TEST_F(Sprite, AnimatedLoadsOfOneSheetShareTheirFrames) {
    auto sheet = bitmap(100, 40);
    auto a = rt::make<FlxSprite>(), b = rt::make<FlxSprite>(), c = rt::make<FlxSprite>();
    // With no tile size the shorter side, 40, serves for both: 100 / 40 gives two whole columns
    // and leaves 20 pixels unused.
    a->loadGraphic(rt::Dynamic(sheet), true);
    b->loadGraphic(rt::Dynamic(sheet), true, 40, 40);
    // A width alone gives square tiles: three columns of 30 and one row.
    c->loadGraphic(rt::Dynamic(sheet), true, 30);
    ASSERT_TRUE(a->frames);
    EXPECT_EQ(a->frames, b->frames);
    EXPECT_EQ(a->numFrames, 2);
    EXPECT_EQ(a->frameWidth, 40);
    auto tiles = rt::cast<zazovu::graphics::frames::FlxTileFrames>(a->frames);
    ASSERT_TRUE(tiles);
    EXPECT_EQ(tiles->numCols, 2);
    EXPECT_EQ(tiles->numRows, 1);
    EXPECT_NE(c->frames, a->frames);  // another tile size, another cut
    EXPECT_EQ(c->frameWidth, 30);
    EXPECT_EQ(c->frameHeight, 30);
    EXPECT_EQ(c->numFrames, 3);
    EXPECT_EQ(a->graphic->get_useCount(), 3);
}

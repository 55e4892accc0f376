/*
 * Checks sprites whose turned images are rendered beforehand into one sheet, with a cell for each
 * rotation. Loading a rotated graphic caches the sheet under a key made from its source and
 * options, and gives the sprite's controller a special animation. From then on the sprite's angle
 * picks the cell when the controller updates, unless a named animation is playing. The tests
 * follow that path from angle to frame index to painted pixels, and check cache sharing, copying,
 * cloning and access by name.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "AtlasTestSupport.h"
#include "engine/FlxSprite.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/animation/FlxPrerotatedAnimation.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "engine/math/FlxPoint.h"
#include "runtime/Failure.h"
#include "tests/support/Failures.h"

using platform::display::BitmapData;
using testsupport::failureOf;
using zazovu::FlxG;
using zazovu::FlxSprite;
using zazovu::animation::FlxAnimationController;
using zazovu::animation::FlxPrerotatedAnimation;
using zazovu::graphics::frames::FlxAtlasFrames;

namespace {

class Prerotated : public atlastest::CacheTest {
protected:
    // The cast to the base object type comes first because the dynamic value is built from an
    // object reference.
    static rt::Dynamic value(const rt::Ref<BitmapData>& b) { return rt::Dynamic(std::static_pointer_cast<rt::Object>(b)); }
    // A frame of -1 takes the whole bitmap as the source; 0 or more picks one cell of a strip. The
    // key names the source in the cache, so tests with different bitmaps in one test body pass
    // different keys.
    static rt::Ref<FlxSprite> rotated(const rt::Ref<BitmapData>& source, rt::Int rotations, rt::Int frame = -1, bool autoBuffer = false,
                                      const std::string& key = "source") {
        auto s = rt::make<FlxSprite>();
        s->loadRotatedGraphic(value(source), rotations, frame, false, autoBuffer, key);
        return s;
    }
    // Turns the sprite and lets its controller follow, as the next update would.
    static rt::Int shownAt(const rt::Ref<FlxSprite>& s, double angle) {
        s->set_angle(angle);
        // Setting the angle does not move the frame index by itself; the update does. Zero elapsed
        // time keeps a playing named animation from advancing.
        s->animation->update(0);
        return s->animation->frameIndex;
    }
};

TEST_F(Prerotated, TheAngleShowsTheNearestBakedFrame) {
    // Sixteen rotations are 22.5 degrees apart. 11.9 is past the half step of 11.25 yet still
    // shows cell 0, which fits dropping the fraction of a degree before rounding. 350 / 22.5
    // rounds to 16 and wraps to 0, and -30 counts as 330, which gives 15.
    auto s16 = rotated(bitmap(10, 20), 16);
    struct Case {
        double angle;
        rt::Int frame;
    };
    for (auto c : std::vector<Case>{{0, 0}, {11.9, 0}, {12, 1}, {22.5, 1}, {90, 4}, {350, 0}, {-10, 0}, {-30, 15}, {-720.5, 0}, {720, 0}})
        EXPECT_EQ(shownAt(s16, c.angle), c.frame) << c.angle;
    // With 45 degree steps, 100 rounds down to cell 2, 405 wraps to 45 for cell 1, and -45 is 315
    // for cell 7.
    auto s8 = rotated(bitmap(10, 20), 8);
    for (auto c : std::vector<Case>{{100, 2}, {405, 1}, {-45, 7}}) EXPECT_EQ(shownAt(s8, c.angle), c.frame) << c.angle;
    // The last case left cell 7 showing, so the sprite's frame object must have followed the
    // index.
    EXPECT_EQ(s8->frame, s8->frames->getByIndex(7));
}

TEST_F(Prerotated, SheetHoldsOneCellPerRotationSharedBetweenSprites) {
    auto source = bitmap(10, 20);
    auto s = rotated(source, 16);
    EXPECT_EQ(s->numFrames, 16);
    // A cell is a square on the longer side of the 10 x 20 source, so 20 x 20.
    EXPECT_EQ(s->frameWidth, 20);
    EXPECT_EQ(s->frameHeight, 20);
    EXPECT_EQ(s->bakedRotationAngle, 22.5);
    ASSERT_NE(s->animation->_prerotated, nullptr);
    EXPECT_EQ(s->animation->_prerotated->name, std::string("prerotated_animation"));
    EXPECT_EQ(s->animation->_prerotated->rotations, 16);
    EXPECT_EQ(s->graphic->key, std::string("source:16:false"));
    // Sixteen cells are laid out four to a row: 4 * 20 = 80.
    EXPECT_EQ(s->graphic->width, 80);

    auto cached = FlxG::bitmap->_cache.size();
    auto again = rotated(source, 16);
    EXPECT_EQ(again->graphic, s->graphic);  // rendered once
    EXPECT_EQ(FlxG::bitmap->_cache.size(), cached);
    // Auto buffering changes the cell size, so it is part of the key and gets a sheet of its own.
    auto buffered = rotated(source, 16, -1, true);
    EXPECT_NE(buffered->graphic, s->graphic);
    EXPECT_EQ(buffered->graphic->key, std::string("source:16:true"));
}

TEST_F(Prerotated, TheFirstCellIsTheUnturnedImageAndAQuarterTurnIsClockwise) {
    auto source = bitmap(8, 8, 0u);
    source->setPixel32(1, 1, 0xFFFF0000u);  // a mark near the top-left corner
    auto s = rotated(source, 4);
    auto upright = s->frames->getByIndex(0)->paint();
    EXPECT_TRUE(samePixels(upright, source));
    EXPECT_EQ(shownAt(s, 90), 1);
    auto turned = s->frame->paint();
    // A clockwise quarter turn in an 8 px cell sends (x, y) to (7 - y, x), so (1, 1) lands on (6,
    // 1).
    EXPECT_EQ(turned->getPixel32(6, 1), 0xFFFF0000u);  // the top-left mark is now at the top-right
}

TEST_F(Prerotated, AutoBufferKeepsTheHitboxCentredInTheLargerCell) {
    auto s = rotated(bitmap(30, 50), 16, -1, true);
    // The buffered cell is one and a half times the longer side: 50 * 1.5 = 75. The offset is half
    // of what is left over: (75 - 30) / 2 = 22.5 and (75 - 50) / 2 = 12.5.
    EXPECT_EQ(s->frameWidth, 75);
    EXPECT_EQ(s->frameHeight, 75);
    EXPECT_EQ(s->get_width(), 30);
    EXPECT_EQ(s->get_height(), 50);
    EXPECT_EQ(s->offset->x, 22.5);
    EXPECT_EQ(s->offset->y, 12.5);
}

TEST_F(Prerotated, OneCellOfAStripWrapsItsIndex) {
    auto strip = bitmap(24, 8, 0xFF0000FFu);
    // The strip is cut into squares of its height, so 24 x 8 holds three cells; only the middle
    // one is red, which identifies it below.
    strip->fillRect(rt::make<platform::geom::Rectangle>(8, 0, 8, 8), 0xFFFF0000u);
    auto s = rotated(strip, 4, 4);  // 4 mod 3 cells: the second cell
    // The key carries the wrapped index 1, not the 4 that was asked for, so both requests would
    // share one sheet.
    EXPECT_EQ(s->graphic->key, std::string("source:1:4:false"));
    EXPECT_EQ(s->frameWidth, 8);
    EXPECT_EQ(s->frames->getByIndex(0)->paint()->getPixel32(4, 4), 0xFFFF0000u);

    // A 4 x 8 bitmap is narrower than its height and holds 4 / 8 = 0 whole cells, so wrapping the
    // index divides by zero. Zero rotations end in the same error.
    EXPECT_EQ(failureOf([&] { rotated(bitmap(4, 8), 16, 0, false, "narrow"); }), "Mod by 0 Error.");
    EXPECT_EQ(failureOf([&] { rotated(bitmap(8, 8), 0, -1, false, "none"); }), "Mod by 0 Error.");
    auto untouched = rt::make<FlxSprite>();
    untouched->loadRotatedGraphic(rt::Dynamic(std::string("no/such/image.png")));
    // An image that can't be found leaves the sprite without frames instead of raising an error.
    EXPECT_EQ(untouched->frames, nullptr);
}

TEST_F(Prerotated, SettingAnAngleOfTheShownFrameChangesNothing) {
    auto s = rotated(bitmap(10, 10), 16);
    int calls = 0;
    s->animation->callback = [&](std::optional<std::string>, rt::Int, rt::Int) { ++calls; };
    auto prerotated = s->animation->_prerotated;
    // 3 and 5 degrees both round to cell 0, which is already showing. The angle is stored but the
    // callback stays silent; 30 / 22.5 rounds to 1 and fires it once.
    prerotated->set_angle(3);
    prerotated->set_angle(5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(prerotated->angle, 5);
    prerotated->set_angle(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(prerotated->curIndex, 1);
    EXPECT_EQ(failureOf([&] { prerotated->set_angle(std::nan("")); }), "angle must not be NaN");
    EXPECT_EQ(failureOf([&] { prerotated->set_angle(std::numeric_limits<double>::infinity()); }), "angle must be finite");
    // The bad values are rejected before anything is stored, so the last good angle remains.
    EXPECT_EQ(prerotated->angle, 30);
}

TEST_F(Prerotated, ANamedAnimationOwnsTheFrameWhileItIsCurrent) {
    auto s = rotated(bitmap(10, 10), 16);
    s->animation->add("spin", {5, 6}, 1);
    s->animation->play("spin");
    EXPECT_EQ(s->animation->frameIndex, 5);
    // The angle alone would ask for cell 4, but the named animation keeps its own frame 5.
    shownAt(s, 90);
    EXPECT_EQ(s->animation->frameIndex, 5);
    // Playing no animation hands control of the frame back to the angle: 180 / 22.5 = 8.
    s->animation->play(std::nullopt);
    EXPECT_EQ(shownAt(s, 180), 8);

    // New frames end the pre-rotation.
    s->loadGraphic(value(bitmap(4, 4)));
    // The new graphic has no turned cells, so both the animation and its step have to go;
    // otherwise a later angle would pick frames that don't exist.
    EXPECT_EQ(s->animation->_prerotated, nullptr);
    EXPECT_EQ(s->bakedRotationAngle, 0);
}

TEST_F(Prerotated, CloneGivesAFreshAnimationForTheOtherController) {
    auto s = rotated(bitmap(10, 10), 8);
    auto other = rt::make<FlxSprite>();
    // The source is moved to a non-zero cell first, so the zeros below show that the clone takes
    // the step and count but not the current angle.
    shownAt(s, 100);
    auto copy = rt::cast<FlxPrerotatedAnimation>(s->animation->_prerotated->clone(other->animation.get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->baked, 45);
    EXPECT_EQ(copy->rotations, 8);
    EXPECT_EQ(copy->angle, 0);
    EXPECT_EQ(copy->curIndex, 0);
    // The clone belongs to the controller passed in, not to the one it was cloned from.
    EXPECT_EQ(copy->parent, other->animation.get());
}

TEST_F(Prerotated, SpritesCopiedFromAPrerotatedOneStayPrerotatedWithTheirAnimations) {
    auto s = rotated(bitmap(10, 10), 8);
    s->animation->add("spin", {1, 2});
    s->set_angle(90);
    auto copy = rt::make<FlxSprite>();
    copy->loadGraphicFromSprite(s);
    EXPECT_EQ(copy->bakedRotationAngle, 45);
    ASSERT_NE(copy->animation->_prerotated, nullptr);
    EXPECT_NE(copy->animation->getByName("spin"), nullptr);
    // The copy must answer to its own angle with the copied step: 180 / 45 = 4.
    EXPECT_EQ(shownAt(copy, 180), 4);
}

TEST_F(Prerotated, AFrameOfAnAtlasIsCachedUnderItsNameAndRotated) {
    auto sheet = bitmap(16, 8, 0xFF0000FFu);
    sheet->fillRect(rt::make<platform::geom::Rectangle>(8, 0, 8, 8), 0xFFFF0000u);
    // Each line gives a name, then x, y, width and height, so "red" is the right half of the
    // sheet.
    auto atlas = FlxAtlasFrames::fromSpriteSheetPacker(value(sheet), std::string("blue = 0 0 8 8\nred = 8 0 8 8\n"));
    ASSERT_NE(atlas, nullptr);
    auto key = *atlas->get_parent()->key;
    auto s = rt::make<FlxSprite>();
    s->loadRotatedFrame(atlas->getByName("red"), 4);
    // The single frame is first cached as an 8 px wide graphic of its own under the atlas key plus
    // its name. The rotated sheet then extends that key, which lets the second sprite below reuse
    // it.
    auto cached = FlxG::bitmap->get(key + ":red");
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->width, 8);
    EXPECT_EQ(s->numFrames, 4);
    EXPECT_EQ(s->graphic->key, key + ":red:4:false");
    EXPECT_EQ(s->frame->paint()->getPixel32(3, 3), 0xFFFF0000u);
    auto again = rt::make<FlxSprite>();
    again->loadRotatedFrame(atlas->getByName("red"), 4);
    EXPECT_EQ(again->graphic, s->graphic);
}

TEST_F(Prerotated, ReachableByName) {
    auto s = rotated(bitmap(10, 10), 16);
    auto prerotated = s->animation->_prerotated;
    prerotated->setFieldByName("angle", 45.0);
    // The write by name goes through the setter, or the index would not have moved to 45 / 22.5 =
    // 2.
    EXPECT_EQ(prerotated->curIndex, 2);
    EXPECT_EQ(prerotated->getFieldByName("baked").asFloat(), 22.5);
    EXPECT_NE(s->animation->getFieldByName("_prerotated").object(), nullptr);
    auto info = rt::ClassInfo::byName("zazovu.animation.FlxPrerotatedAnimation");
    ASSERT_NE(info, nullptr);
    // Built with a null parent and a step of 90 degrees, from which the count follows: 360 / 90 =
    // 4.
    auto made = rt::cast<FlxPrerotatedAnimation>(info->create({rt::Dynamic(), rt::Dynamic(90.0)}));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->rotations, 4);
}

}  // namespace

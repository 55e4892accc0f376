/*
 * Checks the colour, alpha, clipping and flip state of a sprite, and how that state reads and
 * writes by name. Colour and alpha feed the multipliers of one colour transform, and a flag tells
 * whether that transform changes anything at all. Setters clamp or ignore bad numbers before they
 * reach the draw batch, and mark the frame pixels dirty on a real change, which updateFramePixels
 * clears again. Flips come from the sprite, its frame and the running animation together, and a
 * facing can set the sprite's own. The last test pins the order of the listed field names.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "SpriteDrawSupport.h"
#include "engine/FlxObject.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/tile/FlxDrawQuadsItem.h"
#include "engine/group/FlxSpriteGroup.h"
#include "engine/math/FlxRect.h"
#include "platform/geom/ColorTransform.h"

using spritedraw::DrawTest;
using zazovu::FlxObject;
using zazovu::math::FlxRect;

namespace {

// Filled by position in the tables below, so the order red, green, blue, alpha matters.
struct Multipliers {
    double r, g, b, a;
};

// The comparison allows a few units in the last place, since channels such as 0x33 / 255 may be
// computed by another route. The checks do not stop at the first failure, so one run reports all
// four channels of a case.
void expectMultipliers(const platform::geom::ColorTransform& t, Multipliers m, const std::string& label) {
    EXPECT_DOUBLE_EQ(t.redMultiplier, m.r) << label;
    EXPECT_DOUBLE_EQ(t.greenMultiplier, m.g) << label;
    EXPECT_DOUBLE_EQ(t.blueMultiplier, m.b) << label;
    EXPECT_DOUBLE_EQ(t.alphaMultiplier, m.a) << label;
}

class SpriteColor : public DrawTest {};

}  // namespace

TEST_F(SpriteColor, ColorAndAlphaBecomeTheMultipliers) {
    struct Case {
        rt::Int color;
        double alpha;
        Multipliers expected;
        bool used;
    };
    // White at full alpha is the one neutral row, so its flag is false; alpha 0.5 alone is enough
    // to raise it. In the last row the channels 51, 102 and 153 become 0.2, 0.4 and 0.6.
    for (auto c : {Case{0xFF0000, 1, {1, 0, 0, 1}, true}, Case{0xFFFFFF, 1, {1, 1, 1, 1}, false}, Case{0xFFFFFF, 0.5, {1, 1, 1, 0.5}, true},
                   Case{0x336699, 0.25, {0x33 / 255.0, 0x66 / 255.0, 0x99 / 255.0, 0.25}, true}}) {
        auto s = rt::make<FlxSprite>();
        s->set_color(c.color);
        s->set_alpha(c.alpha);
        std::string label = std::to_string(c.color) + " @ " + std::to_string(c.alpha);
        expectMultipliers(*s->colorTransform, c.expected, label);
        EXPECT_EQ(s->useColorTransform, c.used) << label;
    }
    // Back to white at full opacity: the transform is neutral again.
    auto s = rt::make<FlxSprite>();
    s->set_color(0xFF0000);
    s->set_color(0xFFFFFF);
    expectMultipliers(*s->colorTransform, {1, 1, 1, 1}, "white again");
    EXPECT_FALSE(s->useColorTransform);
}

TEST_F(SpriteColor, AlphaIsClampedAndAnUnchangedValueMarksNothing) {
    auto s = spriteOf(numbered(2, 2));
    EXPECT_EQ(s->set_alpha(1.5), 1);
    EXPECT_EQ(s->alpha, 1);
    EXPECT_EQ(s->set_alpha(-0.2), 0);
    EXPECT_EQ(s->alpha, 0);
    // Rendering the frame pixels clears dirty, so a mark seen after this can only come from the
    // setter called next. The same is done again before the colour check.
    s->updateFramePixels();
    ASSERT_FALSE(s->dirty);
    s->set_alpha(0);
    EXPECT_FALSE(s->dirty);
    s->set_alpha(0.3);
    EXPECT_TRUE(s->dirty);
    s->updateFramePixels();
    // A new sprite is white, so this assigns the value it already holds.
    s->set_color(0xFFFFFF);
    EXPECT_FALSE(s->dirty) << "the colour it already has";
}

// A number past either end is clamped, and NaN (a script's 0 / 0) is no value at all: the
// sprite keeps what it had, so nothing but numbers in range reaches the batch's alphas and
// colours. setColorTransform's multipliers stay unclamped, but a NaN one changes nothing there
// either, and one too large for any integer channel gives the full channel.
TEST_F(SpriteColor, NoNumberOutOfRangeOrNaNReachesTheColourOrTheBatch) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case {
        double given, stored;
    };
    // Each bad number is given twice, once to the setter and once by name, both times starting
    // from 0.4. That is why only the NaN row expects 0.4; the infinities and 1e300 end at the
    // nearer limit.
    for (auto c : {Case{nan, 0.4}, Case{inf, 1}, Case{-inf, 0}, Case{1e300, 1}}) {
        auto s = spriteOf(numbered(2, 2));
        s->set_alpha(0.4);
        EXPECT_EQ(s->set_alpha(c.given), c.stored) << c.given;
        EXPECT_EQ(s->alpha, c.stored) << c.given;
        // Puts the starting value back, or the write by name would find the result of the first
        // one and pass without doing anything.
        s->set_alpha(0.4);
        s->setFieldByName("alpha", rt::Dynamic(c.given));
        EXPECT_EQ(s->alpha, c.stored) << c.given << " by name";
        EXPECT_EQ(s->colorTransform->alphaMultiplier, c.stored) << c.given;

        // Empties the stack so that its head can only be the batch of the draw that follows.
        camera->clearDrawStack();
        s->draw();
        // On an empty stack the cast gets a null pointer and gives null, which is what the clear
        // sprite expects.
        auto* quads = dynamic_cast<zazovu::graphics::tile::FlxDrawQuadsItem*>(camera->_headOfDrawStack.get());
        if (c.stored == 0) {
            EXPECT_FALSE(quads) << "a clear sprite is not drawn";
            continue;
        }
        ASSERT_TRUE(quads) << c.given;
        // The loop below would pass on an empty list, so there must be at least one alpha to look
        // at.
        ASSERT_FALSE(quads->alphas.empty());
        for (double alpha : quads->alphas) EXPECT_EQ(alpha, c.stored) << c.given;
    }

    auto s = rt::make<FlxSprite>();
    s->setColorTransform(0.2, 0.4, 0.6, 0.5);
    // Red and alpha are NaN, so they keep 0.2 and 0.5 from the call before. Red therefore still
    // reads 0.2 × 255 = 51, while green is clamped to 255 and blue to 0 in the colour; the
    // multipliers keep the huge values.
    s->setColorTransform(nan, 1e300, -1e300, nan);
    EXPECT_EQ(s->color, (51 << 16) | (255 << 8) | 0) << "NaN keeps its channel, the others are clamped";
    EXPECT_EQ(s->alpha, 0.5);
    expectMultipliers(*s->colorTransform, {0.2, 1e300, -1e300, 0.5}, "NaN keeps its multiplier");

    // A group passes no NaN on to its members either.
    auto group = rt::make<zazovu::group::FlxSpriteGroup>();
    auto member = rt::make<FlxSprite>();
    group->add(member);
    group->set_alpha(0.5);
    // The group returns and keeps 0.5, and the member must show 0.5 as well: a NaN passed on in
    // any form would show there.
    EXPECT_EQ(group->set_alpha(nan), 0.5);
    EXPECT_EQ(group->alpha, 0.5);
    EXPECT_EQ(member->alpha, 0.5);
}

TEST_F(SpriteColor, SetColorTransformKeepsMultipliersAndCountsOnlyColourOffsets) {
    auto s = rt::make<FlxSprite>();
    // The four multipliers come first, then the offsets in the same order, so 50 is the alpha
    // offset. It is stored, but does not raise the flag.
    s->setColorTransform(1, 1, 1, 1, 0, 0, 0, 50);
    EXPECT_FALSE(s->useColorTransform) << "an alpha offset alone";
    EXPECT_EQ(s->colorTransform->alphaOffset, 50);
    // The fifth argument is the red offset. The alpha offset is left out and falls back to 0, so
    // the 50 from the call before does not linger.
    s->setColorTransform(1, 1, 1, 1, 10);
    EXPECT_TRUE(s->useColorTransform);
    EXPECT_EQ(s->colorTransform->redOffset, 10);
    EXPECT_EQ(s->colorTransform->alphaOffset, 0);

    // Red 2 × 255 is cut to 0xFF, green 0.5 × 255 = 127.5 rounds up to 128 = 0x80, and blue is 0.
    // The colour is thus a clamped view of the transform, and the two may differ.
    s->setColorTransform(2, 0.5, 0, 0.75);
    EXPECT_EQ(s->color, 0xFF8000) << "channels rounded half up and clamped";
    EXPECT_EQ(s->alpha, 0.75);
    expectMultipliers(*s->colorTransform, {2, 0.5, 0, 0.75}, "kept unclamped");
    EXPECT_TRUE(s->useColorTransform);

    // Afterwards alpha and its multiplier disagree on purpose: 1 in the field, 3 in the transform.
    s->setColorTransform(1, 1, 1, 3);
    EXPECT_EQ(s->alpha, 1) << "alpha goes through its clamping setter";
    EXPECT_EQ(s->colorTransform->alphaMultiplier, 3);
}

TEST_F(SpriteColor, ByNameWritesGoThroughTheSettersAndDefaultsAreTheDocumentedOnes) {
    auto s = rt::make<FlxSprite>();
    // A plain field write would leave the red multiplier at 1; that it drops to 0 shows the setter
    // ran.
    s->setFieldByName("color", rt::Dynamic(0x00FF00), true);
    EXPECT_EQ(s->colorTransform->redMultiplier, 0);
    EXPECT_TRUE(s->useColorTransform);
    s->setFieldByName("alpha", rt::Dynamic(7.0), true);
    EXPECT_EQ(s->alpha, 1);
    // Missing multipliers are 1, missing offsets 0.
    s->getFieldByName("setColorTransform")({rt::Dynamic(0.0)});
    expectMultipliers(*s->colorTransform, {0, 1, 1, 1}, "by name");
    EXPECT_EQ(s->color, 0x00FFFF);
}

TEST_F(SpriteColor, ClipRectIsRoundedInPlaceAndClipsTheDrawnFrame) {
    auto s = spriteOf(numbered(20, 20));
    // The numbers sit on both sides of the rounding limit: 0.4 gives 0, 0.6 gives 1, 10.5 gives 11
    // and 9.49 gives 9. The caller's own rectangle is changed, so one shared between sprites would
    // change for all of them.
    auto rect = FlxRect::get(0.4, 0.6, 10.5, 9.49);
    EXPECT_EQ(s->set_clipRect(rect), rect);
    EXPECT_EQ(s->clipRect, rect) << "kept by reference";
    EXPECT_EQ(rect->x, 0);
    EXPECT_EQ(rect->y, 1);
    EXPECT_EQ(rect->width, 11);
    EXPECT_EQ(rect->height, 9);
    ASSERT_TRUE(s->get__frame());
    EXPECT_NE(s->get__frame(), s->frame) << "the drawn frame is the sprite's own copy";
    EXPECT_EQ(s->get__frame()->frame->width, 11);
    EXPECT_EQ(s->get__frame()->frame->height, 9);
    EXPECT_EQ(s->frame->frame->width, 20) << "the shared frame is untouched";

    // The frame pixels show only the clipped part, in place within the frame.
    auto pixels = s->updateFramePixels();
    // The clip covers x 0 to 10 and y 1 to 9. (0, 0) lies above it and (12, 5) to its right, so
    // both are clear, while (5, 5) keeps its own pixel, unshifted.
    EXPECT_EQ(pixels->getPixel32(0, 0), 0u);
    EXPECT_EQ(pixels->getPixel32(5, 5), pixel(5, 5));
    EXPECT_EQ(pixels->getPixel32(12, 5), 0u);

    // Null takes the clip away, and the drawn frame gets its full width back from the shared one.
    s->set_clipRect(nullptr);
    EXPECT_EQ(s->get__frame()->frame->width, 20);
}

namespace {
class SpriteFlip : public DrawTest {};
}  // namespace

TEST_F(SpriteFlip, AnUnchangedFlipLeavesDirtyAsItWas) {
    auto s = spriteOf(numbered(2, 2));
    // Clears dirty first; both flips start out false, so the two setters below change nothing.
    s->updateFramePixels();
    s->set_flipX(false);
    s->set_flipY(false);
    EXPECT_FALSE(s->dirty);
    s->set_flipX(true);
    EXPECT_TRUE(s->dirty);
    // The multiplier is the flip as a sign, −1 for mirrored and 1 for plain, and has to follow the
    // flag in both directions.
    EXPECT_EQ(s->_facingHorizontalMult, -1) << "tile mode";
    s->set_flipY(true);
    EXPECT_EQ(s->_facingVerticalMult, -1);
    s->set_flipX(false);
    EXPECT_EQ(s->_facingHorizontalMult, 1);
}

TEST_F(SpriteFlip, FacingAppliesOnlyRegisteredFlips) {
    // The table maps a direction to a pair of flips, and assigning a facing looks its direction up
    // there. A direction without an entry changes the facing but leaves the flips as they are.
    auto s = rt::make<FlxSprite>();
    s->setFacingFlip(FlxObject::LEFT, true, false);
    s->setFacingFlip(FlxObject::UP, false, true);
    s->setFacingFlip(FlxObject::UP, true, true);  // replaces the earlier record
    EXPECT_FALSE(s->flipX) << "registering changes no flip";
    struct Case {
        rt::Int direction;
        bool flipX, flipY;
    };
    // Each step starts from the flips the previous one left.
    for (auto c : {Case{FlxObject::LEFT, true, false}, Case{FlxObject::DOWN, true, false}, Case{FlxObject::UP, true, true},
                   Case{FlxObject::RIGHT, true, true}}) {
        // LEFT sets (true, false), DOWN has no entry and keeps it, UP sets (true, true) from its
        // second record, and RIGHT has no entry and keeps that.
        EXPECT_EQ(s->set_facing(c.direction), c.direction);
        EXPECT_EQ(s->facing, c.direction);
        EXPECT_EQ(s->flipX, c.flipX) << c.direction;
        EXPECT_EQ(s->flipY, c.flipY) << c.direction;
    }
    // By name the table reads as a map of {x, y} records and writes back from one.
    auto table = s->getFieldByName("_facingFlip");
    ASSERT_TRUE(table.intMap());
    // Three registrations but two entries, since UP was registered twice.
    EXPECT_EQ(table.intMap()->size(), 2u);
    EXPECT_TRUE(table.intMap()->get(FlxObject::UP).rec()->get("y").asBool());
    // Writes the table back as it was read, so the typed map must come out with the same entries.
    s->setFieldByName("_facingFlip", table);
    ASSERT_TRUE(s->_facingFlip);
    EXPECT_EQ(s->_facingFlip->size(), 2u);
    EXPECT_TRUE((*s->_facingFlip)[FlxObject::LEFT].x);
}

TEST_F(SpriteFlip, DrawnFlipCombinesSpriteFrameAndAnimation) {
    auto s = spriteOf(numbered(4, 2));
    EXPECT_FALSE(s->checkFlipX());
    s->set_flipX(true);
    EXPECT_TRUE(s->checkFlipX());
    // This changes the sprite's own copy of the frame, not the shared one. Two flips on one axis
    // cancel: true XOR true is false.
    s->get__frame()->flipX = true;  // a frame stored mirrored cancels the sprite's flip
    EXPECT_FALSE(s->checkFlipX());
    s->get__frame()->flipX = false;

    // The 4 × 2 sheet gives two 2 × 2 frames, so the indices 0 and 1 of the animation both exist.
    s->loadGraphic(rt::toDynamic(numbered(4, 2)), true, 2, 2);
    // The last two flags are the animation's flips for x and y. The sprite is still flipped in x
    // only, so x cancels out and y comes from the animation alone.
    s->animation->add("mirrored", {0, 1}, 30, true, true, true);
    s->animation->play("mirrored");
    EXPECT_FALSE(s->checkFlipX()) << "sprite flip XOR animation flip";
    EXPECT_TRUE(s->checkFlipY()) << "animation flip alone";
}

namespace {
class SpriteByName : public DrawTest {};
}  // namespace

TEST_F(SpriteByName, FieldsListInDeclaredOrderAndMethodsAreCallableValues) {
    auto s = rt::make<FlxSprite>();
    std::vector<std::string> names;
    s->listFieldNames(names);
    // The order is part of the check: a field added, renamed or moved in the sprite has to be
    // changed here at the same place.
    const std::vector<std::string> expected{"animation",
                                            "framePixels",
                                            "useFramePixels",
                                            "antialiasing",
                                            "dirty",
                                            "pixels",
                                            "frame",
                                            "frameWidth",
                                            "frameHeight",
                                            "numFrames",
                                            "frames",
                                            "graphic",
                                            "bakedRotationAngle",
                                            "alpha",
                                            "facing",
                                            "flipX",
                                            "flipY",
                                            "origin",
                                            "offset",
                                            "scale",
                                            "blend",
                                            "color",
                                            "colorTransform",
                                            "useColorTransform",
                                            "clipRect",
                                            "shader",
                                            "_frame",
                                            "_frameGraphic",
                                            "_facingHorizontalMult",
                                            "_facingVerticalMult",
                                            "_flashPoint",
                                            "_flashRect",
                                            "_flashRect2",
                                            "_flashPointZero",
                                            "_matrix",
                                            "_halfSize",
                                            "_sinAngle",
                                            "_cosAngle",
                                            "_angleChanged",
                                            "_facingFlip"};
    // The sprite's own fields follow the object's.
    auto first = std::find(names.begin(), names.end(), "animation");
    // Guards the range built next, which starts at this position.
    ASSERT_NE(first, names.end());
    EXPECT_EQ(std::vector<std::string>(first, std::min(names.end(), first + expected.size())), expected);

    // Reading a method by name must give a callable value; the calls themselves are not made here.
    for (const char* method : {"calcFrame",
                               "checkFlipX",
                               "checkFlipY",
                               "draw",
                               "drawComplex",
                               "drawFrame",
                               "drawSimple",
                               "isOnScreen",
                               "isSimpleRender",
                               "isSimpleRenderBlit",
                               "pixelsOverlapPoint",
                               "replaceColor",
                               "setColorTransform",
                               "setFacingFlip",
                               "set_blend",
                               "set_clipRect",
                               "set_color",
                               "set_facing",
                               "set_useFramePixels",
                               "stamp",
                               "updateColorTransform",
                               "updateFramePixels",
                               "updateTrig",
                               "set_angle"})
        EXPECT_TRUE(s->getFieldByName(method).isFunction()) << method;

    s->setFieldByName("facing", rt::Dynamic(FlxObject::LEFT), true);
    EXPECT_EQ(s->facing, FlxObject::LEFT);
    // No blend is set, so the value read stands for none, and writing it back must leave the field
    // empty instead of turning it into some mode.
    s->setFieldByName("blend", s->getFieldByName("blend"), true);
    EXPECT_FALSE(s->blend.has_value());
}

/*
 * Checks the effect that covers or uncovers the screen with one sprite, either by fading its alpha
 * or by sliding it. The direction picks the sprite's bitmap (a plain block, a strip that is half
 * solid and half gradient, or a diagonal block) and also the properties to tween. setTweenValues
 * turns a status and a direction into start and end values, and start() places the sprite at the
 * start value and hands the motion to the global tween manager. Once the tween is over the finish
 * still passes through the timer manager, so both managers must be updated, tweens first.
 */
#include "engine/effects/transition/TransitionFade.h"

#include <gtest/gtest.h>

#include "engine/effects/transition/GameTransitions.h"
#include "engine/effects/transition/GraphicDiagonalGradient.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/FlxTweenManager.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/FlxTimerManager.h"
#include "platform/display/BitmapData.h"
#include "tests/engine_transition/TransitionGame.h"

using namespace transitiontest;
using zazovu::effects::transition::GameTransitions;
using zazovu::effects::transition::GraphicDiagonalGradient;
using zazovu::effects::transition::TransitionFade;
namespace Status = zazovu::effects::transition::TransitionStatus;
using zazovu::math::FlxRect;

namespace {

// The default region is the overhanging rectangle the game's own transitions use, so the numbers
// in these tests match real wipes.
rt::Ref<TransitionFade> fadeOf(rt::Float dirX, rt::Float dirY, rt::Ref<FlxRect> region = rt::make<FlxRect>(-200, -200, 1792, 1008)) {
    return rt::make<TransitionFade>(data("fade", 1, dirX, dirY, region));
}

// Coordinates are those of the sprite's bitmap, not of the screen; the alpha is the top byte of
// the 32-bit pixel.
int alphaAt(const rt::Ref<TransitionFade>& fade, int x, int y) { return fade->back->get_pixels()->getPixel32(x, y) >> 24; }

}  // namespace

TEST(TransitionFade, TheDirectionChoosesTheSpriteAndItsTween) {
    TransitionGame g;  // 1280 × 720
    struct Case {
        double dirX, dirY;
        double width, height;  // of the sprite
        const char* first;
        double inStart, inEnd;
        const char* second;
        double inStart2, inEnd2;
    };
    // A straight wipe is twice the region long: 2 × 1008 = 2016. Moving down it goes from y =
    // -2016, just above the screen, to 0, where its solid upper half covers the view. Moving up it
    // goes from 720, just below the screen, to -1008, which brings the solid lower half to 0.
    // Diagonals ignore the region and take three times the game size, 3840 × 2160, so the leftward
    // end is 1280 - 3840 = -2560.
    const Case cases[] = {
        {0, 0, 1792, 1008, "alpha", 0, 1, "", 0, 0},
        {0, 1, 1792, 2016, "y", -2016, 0, "", 0, 0},
        {0, -1, 1792, 2016, "y", 720, -1008, "", 0, 0},
        {1, 0, 3584, 1008, "x", -3584, 0, "", 0, 0},
        {0.5, 0, 3584, 1008, "x", -3584, 0, "", 0, 0},  // only the sign counts
        {-1, 0, 3584, 1008, "x", 1280, -1792, "", 0, 0},
        {1, 1, 3840, 2160, "x", -3840, 0, "y", -2160, 0},
        {-1, -1, 3840, 2160, "x", 1280, -2560, "y", 720, -1440},
    };
    for (const auto& c : cases) {
        std::string which = "direction (" + std::to_string(c.dirX) + ", " + std::to_string(c.dirY) + ")";
        auto fade = fadeOf(c.dirX, c.dirY);
        EXPECT_EQ(fade->back->get_width(), c.width) << which;
        EXPECT_EQ(fade->back->get_height(), c.height) << which;
        EXPECT_EQ(fade->back->x, -200) << which;
        // Only diagonals are mirrored by flipping. A straight wipe toward the left or the top has
        // its gradient drawn the other way round instead.
        EXPECT_EQ(fade->back->flipX, c.dirX < 0 && c.dirY != 0) << which;
        EXPECT_EQ(fade->back->flipY, c.dirY < 0 && c.dirX != 0) << which;
        // Called directly, this fills in the tween fields without starting a tween, so the values
        // can be read at once.
        fade->setTweenValues(Status::IN, c.dirX, c.dirY);
        EXPECT_EQ(fade->tweenStr, c.first) << which;
        EXPECT_EQ(fade->tweenValStart, c.inStart) << which;
        EXPECT_EQ(fade->tweenValEnd, c.inEnd) << which;
        EXPECT_EQ(fade->tweenStr2, c.second) << which;
        EXPECT_EQ(fade->tweenValStart2, c.inStart2) << which;
        EXPECT_EQ(fade->tweenValEnd2, c.inEnd2) << which;
        // Uncovering runs the same way back; every status but in uncovers.
        for (rt::Int status : {Status::OUT, Status::EMPTY}) {
            fade->setTweenValues(status, c.dirX, c.dirY);
            EXPECT_EQ(fade->tweenValStart, c.inEnd) << which;
            EXPECT_EQ(fade->tweenValEnd, c.inStart) << which;
            EXPECT_EQ(fade->tweenValStart2, c.inEnd2) << which;
            EXPECT_EQ(fade->tweenValEnd2, c.inStart2) << which;
        }
        fade->destroy();
    }
}

TEST(TransitionFade, ABlockCoversWholePixelsOfTheRegion) {
    TransitionGame g;
    // The position keeps its fraction while the size is cut down, not rounded: 300.9 becomes 300
    // and 200.5 becomes 200.
    auto fade = fadeOf(0, 0, rt::make<FlxRect>(10.5, 20.25, 300.9, 200.5));
    EXPECT_EQ(fade->back->x, 10.5);
    EXPECT_EQ(fade->back->y, 20.25);
    EXPECT_EQ(fade->back->frameWidth, 300);
    EXPECT_EQ(fade->back->frameHeight, 200);
    EXPECT_EQ(alphaAt(fade, 150, 100), 255);
}

TEST(TransitionFade, AWipeIsSolidOnOneHalfAndSoftOnTheOther) {
    TransitionGame g;
    // The bitmap is one pixel wide (or high) and stretched over the region.
    struct Case {
        double dirX, dirY;
        int solidAt, softStart, softMiddle, softEdge;  // positions along the strip
    };
    // For the downward strip of 2016 pixels the solid half is 0 to 1007 and the ramp 1008 to 2015,
    // with half alpha near 1008 + 504 = 1512. The upward strip is its mirror image, and the
    // sideways ones do the same with halves of 1792.
    for (auto c : {Case{0, 1, 500, 1008, 1512, 2015}, Case{0, -1, 1500, 1007, 504, 0}, Case{1, 0, 1000, 1792, 2688, 3583},
                   Case{-1, 0, 2500, 1791, 896, 0}}) {
        auto fade = fadeOf(c.dirX, c.dirY);
        bool vertical = c.dirX == 0;
        // The coordinate across the strip must be 0, as the bitmap is only one pixel thick.
        auto alpha = [&](int along) { return vertical ? alphaAt(fade, 0, along) : alphaAt(fade, along, 0); };
        std::string which = "direction (" + std::to_string(c.dirX) + ", " + std::to_string(c.dirY) + ")";
        EXPECT_EQ(alpha(c.solidAt), 255) << which;
        EXPECT_GE(alpha(c.softStart), 250) << which;
        EXPECT_NEAR(alpha(c.softMiddle), 128, 4) << which;
        EXPECT_LE(alpha(c.softEdge), 2) << which;
        EXPECT_EQ(fade->back->get_pixels()->getPixel32(0, 0) & 0xFFFFFF, 0u) << which << ": black throughout";
    }
}

TEST(TransitionFade, TwoFadesOfOneSizeAndColourDrawIntoBitmapsOfTheirOwn) {
    TransitionGame g;
    auto downward = fadeOf(0, 1);
    auto upward = fadeOf(0, -1);  // would draw its soft half over the first one's solid half
    EXPECT_NE(downward->back->get_pixels(), upward->back->get_pixels());
    EXPECT_EQ(alphaAt(downward, 0, 10), 255);
    // Ten pixels into a ramp of 1008 the alpha is about 255 × 10 / 1008, or 2.5, hence the bound
    // of 5.
    EXPECT_LE(alphaAt(upward, 0, 10), 5);
    // A third fade with the first one's direction shows that the upward drawing in between left
    // nothing behind.
    auto again = fadeOf(0, 1);
    EXPECT_EQ(alphaAt(again, 0, 10), 255);
    EXPECT_LE(alphaAt(again, 0, 2015), 2);
}

TEST(TransitionFade, ADiagonalBlockFadesOutTowardTheFarCorner) {
    TransitionGame g;
    const int W = 1280, H = 720;
    auto fade = fadeOf(1, 1);
    auto pixels = fade->back->get_pixels();
    ASSERT_EQ(pixels->get_width(), 3 * W);
    ASSERT_EQ(pixels->get_height(), 3 * H);
    struct Probe {
        int x, y, low, high;
    };
    // The soft part fits a picture stretched over 2W × 2H from (W, H); the other three corners
    // stay solid. Its centre (2W, 2H) has half alpha, and so has (W + 640, H + 1069): on a
    // 128-pixel picture that is 640 / 2560 × 128 = 32 across and 1069 / 1440 × 128 ≈ 95 down,
    // together 127, the middle diagonal.
    for (auto p : {Probe{5, 5, 255, 255}, Probe{3 * W - 5, 5, 255, 255}, Probe{5, 3 * H - 5, 255, 255}, Probe{W + 100, H + 100, 250, 255},
                   Probe{2 * W, 2 * H, 115, 141}, Probe{W + W / 2, H + 1069, 115, 141}, Probe{3 * W - 5, 3 * H - 5, 0, 2}}) {
        int alpha = static_cast<int>(pixels->getPixel32(p.x, p.y) >> 24);
        EXPECT_GE(alpha, p.low) << p.x << ", " << p.y;
        EXPECT_LE(alpha, p.high) << p.x << ", " << p.y;
    }
}

TEST(TransitionFade, TheGradientPictureFollowsItsProfile) {
    auto image = rt::make<GraphicDiagonalGradient>(5, 5);  // the size arguments are ignored
    ASSERT_EQ(image->get_width(), 128);
    ASSERT_EQ(image->get_height(), 128);
    struct Sample {
        int sum, grey;
    };
    // Grey depends only on x + y: full up to 84, half at 127 and zero from 170. Each sum is
    // sampled near the middle of its diagonal and at one end. For 143 these are (71, 72) and (16,
    // 127); subtracting 127 keeps y inside the picture.
    for (auto s : {Sample{0, 255}, Sample{84, 255}, Sample{87, 252}, Sample{95, 234}, Sample{103, 212}, Sample{111, 186}, Sample{119, 158},
                   Sample{127, 128}, Sample{135, 99}, Sample{143, 70}, Sample{151, 45}, Sample{159, 22}, Sample{167, 5}, Sample{170, 0},
                   Sample{254, 0}})
        for (int x : {s.sum / 2, std::max(0, s.sum - 127)}) {
            uint32_t pixel = image->getPixel32(x, s.sum - x);
            int r = (pixel >> 16) & 0xFF, gr = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
            // Brightness carries the ramp, not alpha: the sampled pixels are opaque.
            EXPECT_EQ(pixel >> 24, 0xFFu) << s.sum;
            EXPECT_NEAR(r, s.grey, 2) << "x + y = " << s.sum;
            EXPECT_EQ(gr, r) << s.sum;
            EXPECT_EQ(b, r) << s.sum;
        }
}

TEST(TransitionFade, TheGameWipesMoveLinearlyOverTheirDurations) {
    TransitionGame g;
    struct Case {
        rt::Ref<TransitionData> data;
        rt::Int status;
        double from, halfway, to, duration;
    };
    // The in transition uncovers (the effect starts out), the out transition covers.
    for (auto c : {Case{GameTransitions::makeTransIn(), Status::OUT, -1008, -144, 720, 1.0},
                   Case{GameTransitions::makeTransOut(), Status::IN, -2016, -1008, 0, 0.7}}) {
        auto fade = rt::make<TransitionFade>(c.data);
        int finishes = 0;
        fade->finishCallback = [&] { ++finishes; };
        fade->start(c.status);
        // The sprite must already stand at its start before the first tween update, or it would
        // show for a moment in the wrong place.
        EXPECT_EQ(fade->back->y, c.from);
        auto tweens = zazovu::tweens::FlxTween::globalManager;
        // Half the duration lands on the midpoint because the motion is linear: (-1008 + 720) / 2
        // = -144 for the in transition and -2016 / 2 = -1008 for the out transition.
        tweens->update(c.duration / 2);
        EXPECT_NEAR(fade->back->y, c.halfway, 1e-9);
        tweens->update(c.duration / 2);
        EXPECT_EQ(fade->back->y, c.to);
        EXPECT_EQ(finishes, 0) << "reported through the timer";
        zazovu::util::FlxTimer::globalManager->update(0);
        EXPECT_EQ(finishes, 1);
        EXPECT_TRUE(c.data->tweenOptions.field("onComplete").isFunction()) << "written into the shared options";
        EXPECT_EQ(c.data->tweenOptions.field("type").asInt(), zazovu::tweens::FlxTween::ONESHOT);
        // The options are read before this, because destroying comes last; the repeated call must
        // be harmless.
        fade->destroy();
        fade->destroy();
    }
}

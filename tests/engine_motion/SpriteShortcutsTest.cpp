/*
 * Checks the sprite helpers that start an alpha fade or a flicker, by stepping time with frame and
 * reading alpha and visible. The fades are tweens from the current alpha, so their halfway value
 * depends on where they began; the flicker helpers must act on the same state as the effect
 * itself.
 */
#include <gtest/gtest.h>

#include "engine/FlxSprite.h"
#include "engine/FlxSpriteUtil.h"
#include "engine/effects/FlxFlicker.h"
#include "runtime/Reflect.h"
#include "tests/engine_motion/MotionFixture.h"

using namespace motiontest;
using zazovu::FlxSprite;
using zazovu::effects::FlxFlicker;
using zazovu::util::FlxSpriteUtil;

using SpriteShortcuts = MotionTest;

TEST_F(SpriteShortcuts, FadesRunTheAlphaFromWhereItIs) {
    struct Case {
        const char* name;
        double alphaBefore;
        bool fadeIn;
        std::optional<bool> reset;
        // Alpha after one and after two seconds of a two-second fade. From 0.5 up to 1 the middle
        // is 0.75, and from 0.8 down to 0 it is 0.4; with reset the fade first drops to 0, so the
        // middle is 0.5.
        double half, end;
    };
    for (auto c : {Case{"in from 0.5", 0.5, true, std::nullopt, 0.75, 1}, Case{"in with reset", 1, true, true, 0.5, 1},
                   Case{"in without reset at 1", 1, true, false, 1, 1}, Case{"out", 0.8, false, std::nullopt, 0.4, 0}}) {
        auto sprite = rt::make<FlxSprite>();
        sprite->set_alpha(c.alphaBefore);
        int completions = 0;
        auto done = [&](rt::Ref<FlxTween>) { ++completions; };
        auto answered = c.fadeIn ? FlxSpriteUtil::fadeIn(sprite, 2, c.reset, done) : FlxSpriteUtil::fadeOut(sprite, 2, done);
        // The helpers give back the sprite they were handed, so calls can be chained.
        EXPECT_EQ(answered, sprite) << c.name;
        frame(1);
        EXPECT_NEAR(sprite->alpha, c.half, 1e-9) << c.name;
        frame(1);
        EXPECT_NEAR(sprite->alpha, c.end, 1e-9) << c.name;
        EXPECT_EQ(completions, 1) << c.name;
        // Fading out changes only the alpha; the sprite stays visible even at 0.
        EXPECT_TRUE(sprite->visible) << c.name;
    }
}

TEST_F(SpriteShortcuts, AFadeOfNoLengthCompletesAtTheNextUpdate) {
    auto sprite = rt::make<FlxSprite>();
    int completions = 0;
    FlxSpriteUtil::fadeOut(sprite, 0, [&](rt::Ref<FlxTween>) { ++completions; });
    frame(1.0 / 60);
    EXPECT_EQ(sprite->alpha, 0);
    EXPECT_EQ(completions, 1);
}

TEST_F(SpriteShortcuts, TheFlickerShortcutsForwardToTheEffect) {
    auto sprite = rt::make<FlxSprite>();
    auto flicker = FlxSpriteUtil::flicker(sprite, 1, 0.04);
    EXPECT_TRUE(FlxSpriteUtil::isFlickering(sprite));
    EXPECT_TRUE(FlxFlicker::isFlickering(sprite));
    EXPECT_EQ(flicker->object, sprite);
    // Five steps make 0.05 s, past the first interval of 0.04 but short of the second at 0.08, so
    // the sprite is in its hidden phase.
    for (int i = 0; i < 5; ++i) frame(0.01);
    EXPECT_FALSE(sprite->visible);
    EXPECT_EQ(FlxSpriteUtil::stopFlickering(sprite), sprite);
    // Stopping in a hidden phase must bring the sprite back, or it would stay invisible.
    EXPECT_TRUE(sprite->visible);
    EXPECT_FALSE(FlxSpriteUtil::isFlickering(sprite));
}

TEST_F(SpriteShortcuts, ByNameTheFadeTakesItsDefaults) {
    auto sprite = rt::make<FlxSprite>();
    sprite->set_alpha(0);
    rt::Dynamic fadeIn = rt::ClassInfo::byName("zazovu.util.FlxSpriteUtil")->getStaticByName("fadeIn");
    // Only the sprite is passed; length, reset and handler are left to the defaults.
    fadeIn.fn()->call({rt::toDynamic(sprite)});
    frame(0.5);
    EXPECT_NEAR(sprite->alpha, 0.5, 1e-9);  // one second by default
}

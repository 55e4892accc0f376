/*
 * Drives tweens that write into objects: general property tweens, number tweens, and the angle and
 * colour tweens of a sprite. A test creates the tween through the fixture's manager, steps time by
 * hand with manager->update and reads the target back. End values are given as a record of field
 * names or dotted paths. Objects on a path are looked up at creation, while the start value of a
 * field is read at the first update once the start delay is over, and several tests rest on that
 * difference.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/FlxSprite.h"
#include "engine/math/FlxPoint.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/misc/AngleTween.h"
#include "engine/tweens/misc/ColorTween.h"
#include "engine/tweens/misc/VarTween.h"
#include "tests/engine_tweens/TweenFixture.h"
#include "tests/support/Failures.h"

using namespace tweentest;
using testsupport::failureOf;
using testsupport::noFailure;
using zazovu::FlxSprite;
using zazovu::tweens::FlxEase;

using PropertyTween = TweenTest;

namespace {
rt::Dynamic values(std::initializer_list<std::pair<std::string, rt::Dynamic>> fields) { return rt::Dynamic::record(fields); }
}  // namespace

TEST_F(PropertyTween, FieldsRunFromTheirValueAtTheFirstUpdate) {
    auto sprite = rt::make<FlxSprite>(20, 0);
    auto tween = manager->tween(sprite, values({{"x", 100}}), 1);
    ASSERT_EQ(tween->_propertyInfos.size(), 1u);
    // NaN marks a start that has not been read. Until then range holds the end value, 100;
    // afterwards it holds the distance, 100 - 40 = 60, and half of the run gives 40 + 30 = 70.
    EXPECT_TRUE(std::isnan(tween->_propertyInfos[0].startValue));
    EXPECT_EQ(tween->_propertyInfos[0].range, 100);
    sprite->set_x(40);  // before the first update: this is the start
    manager->update(0.5);
    EXPECT_EQ(tween->_propertyInfos[0].range, 60);
    EXPECT_EQ(sprite->x, 70);
    manager->update(0.5);
    EXPECT_EQ(sprite->x, 100);
}

TEST_F(PropertyTween, ChangesDuringTheStartDelayBecomeTheStart) {
    auto sprite = rt::make<FlxSprite>(0, 0);
    manager->tween(sprite, values({{"y", 10}}), 1, {.startDelay = 0.5});
    manager->update(0.25);
    sprite->set_y(6);
    manager->update(0.25);
    // The delay of 0.5 s has just passed, so half of the run leads from 6 towards 10 and gives 8.
    // A start read at creation would have given 5.
    manager->update(0.5);
    EXPECT_EQ(sprite->y, 8);
}

TEST_F(PropertyTween, DottedPathsReachInnerObjects) {
    auto sprite = rt::make<FlxSprite>();
    auto tween = manager->tween(sprite, values({{"scale.x", 3}, {"alpha", 0}}), 1);
    manager->update(0.5);
    EXPECT_EQ(sprite->scale->x, 2);
    EXPECT_EQ(sprite->scale->y, 1);
    EXPECT_EQ(sprite->alpha, 0.5);
    EXPECT_TRUE(tween->isTweenOf(sprite));
    // A dotted path counts as a tween of the inner point under its last name. The sprite matches
    // when asked without a field name, but not for x, which belongs to the point.
    EXPECT_TRUE(tween->isTweenOf(sprite->scale.ref(), "x"));
    EXPECT_FALSE(tween->isTweenOf(sprite->scale.ref(), "y"));
    EXPECT_TRUE(tween->isTweenOf(sprite, "alpha"));
    EXPECT_FALSE(tween->isTweenOf(sprite, "x"));
    // The point reached at creation stays the target.
    auto oldScale = sprite->scale;
    sprite->scale = zazovu::math::FlxPoint::get(1, 1);
    manager->update(0.25);
    // 0.75 of the way from 1 to 3 is 2.5, written to the old point; the new one is left alone.
    EXPECT_EQ(oldScale->x, 2.5);
    EXPECT_EQ(sprite->scale->x, 1);
}

TEST_F(PropertyTween, RecordsAreTweenedByTheirFields) {
    auto target = values({{"level", 2}, {"inner", values({{"gain", 0.5}})}});
    manager->tween(target, values({{"level", 4}, {"inner.gain", 1}}), 1);
    manager->update(0.5);
    EXPECT_EQ(target.field("level").asFloat(), 3);
    EXPECT_EQ(target.field("inner").field("gain").asFloat(), 0.75);
}

TEST_F(PropertyTween, EndValuesAreReadAsNumbers) {
    auto target = values({{"a", 0}, {"b", 4}});
    manager->tween(target, values({{"a", 3}, {"b", nullptr}}), 1);  // an integer widens, null counts as 0
    manager->update(0.5);
    // The integer 0 in the target does not force whole numbers: half of 3 is stored as 1.5.
    EXPECT_EQ(target.field("a").asFloat(), 1.5);
    EXPECT_EQ(target.field("b").asFloat(), 2);
}

TEST_F(PropertyTween, FailuresNameThePropertyAndThePath) {
    struct Case {
        const char* what;
        rt::Dynamic object, properties;
        // A null message means that no failure is expected at that stage. Steps inside a path fail
        // at creation, and the last field when its start value is read.
        const char* atCreation;
        const char* atFirstUpdate;
    };
    const Case cases[] = {
        {"a number in the middle of a path", values({{"scale", 2}}), values({{"scale.x", 1}}),
         "The object does not have the property \"scale\" in \"scale.x\"", nullptr},
        {"a null root with a path", nullptr, values({{"scale.x", 1}}), "The object does not have the property \"scale\" in \"scale.x\"",
         nullptr},
        {"a null root without a path", nullptr, values({{"x", 1}}), nullptr, "The object does not have the property \"x\""},
        {"a missing field", values({{"y", 1}}), values({{"x", 1}}), nullptr, "The object does not have the property \"x\""},
        {"a text that is no number", values({{"label", "abc"}}), values({{"label", 1}}), nullptr, "The property \"label\" is not numeric."},
        {"a number as the properties", values({}), 5, "Unsupported properties container - use an object containing key/value pairs.",
         nullptr},
        {"null as the properties", values({}), nullptr, "Unsupported properties container - use an object containing key/value pairs.",
         nullptr},
    };
    for (auto& c : cases) {
        // A tween that failed at its first update may still be listed, and could fail again in the
        // next case.
        manager->clear();
        std::string created = failureOf([&] { manager->tween(c.object, c.properties, 1); });
        EXPECT_EQ(created, c.atCreation ? c.atCreation : noFailure) << c.what;
        if (c.atCreation) {
            EXPECT_TRUE(manager->_tweens->empty()) << c.what << ": a tween that failed at creation is not listed";
            continue;
        }
        EXPECT_EQ(failureOf([&] { manager->update(0.1); }), c.atFirstUpdate) << c.what;
    }
}

TEST_F(PropertyTween, NoPropertiesRunsTheClockAlone) {
    bool done = false;
    manager->tween(rt::make<FlxSprite>(), values({}), 0.5, {.onComplete = [&](rt::Ref<FlxTween>) { done = true; }});
    manager->update(0.25);
    manager->update(0.25);
    EXPECT_TRUE(done);
}

TEST_F(PropertyTween, OvershootingEasesPassTheEndValue) {
    auto target = values({{"v", 0}});
    rt::Float highest = 0;
    auto number = manager->num(0, 10, 1, {.ease = FlxEase::backOut}, [&](rt::Float v) { highest = std::max(highest, v); });
    manager->tween(target, values({{"v", 10}}), 1, {.ease = FlxEase::backOut});
    // backOut(0.6) is about 1.099, so both values stand near 10.99 here, past the end of 10. The
    // last step must land on 10 exactly.
    manager->update(0.6);
    EXPECT_GT(target.field("v").asFloat(), 10);
    EXPECT_GT(highest, 10);
    manager->update(0.4);
    EXPECT_EQ(target.field("v").asFloat(), 10);
    EXPECT_EQ(number->value, 10);
}

TEST_F(PropertyTween, NumberTweenHandsItsStartValueOutDuringTheDelay) {
    std::vector<rt::Float> seen;
    manager->num(5, 9, 1, {.startDelay = 0.5}, [&](rt::Float v) { seen.push_back(v); });
    for (int i = 0; i < 4; ++i) manager->update(0.25);
    // The two updates up to and including the end of the delay report 5; the next two are a
    // quarter and half of the way to 9.
    EXPECT_EQ(seen, (std::vector<rt::Float>{5, 5, 6, 7}));
}

TEST_F(PropertyTween, AngleTweenReducesOnlyTheSpritesAngle) {
    auto sprite = rt::make<FlxSprite>();
    // 390 reaches the sprite as 390 - 360 = 30, while the tween keeps the unreduced angle, so it
    // ends at 450 with the sprite at 90.
    auto tween = manager->angle(sprite, 390, 450, 1);
    EXPECT_EQ(sprite->angle, 30);  // set before the tween starts
    EXPECT_TRUE(tween->isTweenOf(sprite, "angle"));
    EXPECT_FALSE(tween->isTweenOf(sprite, "color"));
    manager->update(1);
    EXPECT_EQ(tween->angle, 450);
    EXPECT_EQ(sprite->angle, 90);

    struct Case {
        rt::Float from, to, expected;
    };
    // The reduction keeps the sign: -390 becomes -30, not 330. A full 720 becomes 0, and -30 is
    // already small enough to stay.
    for (auto c : {Case{0, 720, 0}, Case{0, -30, -30}, Case{-400, -390, -30}}) {
        auto s = rt::make<FlxSprite>();
        manager->angle(s, c.from, c.to, 1);
        manager->update(1);
        EXPECT_EQ(s->angle, c.expected) << c.from << " to " << c.to;
    }
}

TEST_F(PropertyTween, ColorTweenMixesEachChannelAndSetsTheAlpha) {
    auto sprite = rt::make<FlxSprite>();
    auto tween = manager->color(sprite, 1, 0x00000000, static_cast<rt::Int>(0xFFFFFFFFu));
    EXPECT_TRUE(tween->isTweenOf(sprite, "color"));
    manager->update(0.5);
    // Half of 255 is 127.5 and the fraction is dropped, giving 0x7F in every channel. The top byte
    // becomes the sprite's alpha, 127 / 255, and the other three its colour.
    EXPECT_EQ(static_cast<uint32_t>(tween->color), 0x7F7F7F7Fu);
    EXPECT_EQ(sprite->color & 0xFFFFFF, 0x7F7F7F);
    EXPECT_DOUBLE_EQ(sprite->alpha, 127 / 255.0);

    // An overshooting ease keeps every channel within a byte.
    auto bright =
        manager->color(nullptr, 1, static_cast<rt::Int>(0xFF000000u), static_cast<rt::Int>(0xFFFF8000u), {.ease = FlxEase::backOut});
    // At about 1.099 of the way red would be 255 * 1.099, about 280, which no longer fits in a
    // byte and would spill into the alpha bits above it. There is no sprite here, so the result is
    // read from the tween.
    manager->update(0.6);
    EXPECT_EQ(static_cast<uint32_t>(bright->color) >> 16 & 0xFF, 255u);
}

TEST_F(PropertyTween, ColorTweenWithADelayShowsTheStartColourAtOnce) {
    auto sprite = rt::make<FlxSprite>();
    manager->color(sprite, 1, static_cast<rt::Int>(0x80102030u), static_cast<rt::Int>(0xFFFFFFFFu), {.startDelay = 1});
    manager->update(0.1);
    EXPECT_EQ(sprite->color & 0xFFFFFF, 0x102030);
    EXPECT_DOUBLE_EQ(sprite->alpha, 0x80 / 255.0);
}

// The update that ends a run reports no update: onUpdate fires three times in four quarter
// steps of a one-second tween, each time with that step's scale, and as the tween writes its
// fields after the clock's step it sees the field as the step before left it. The end (scale 1,
// x 100) is there for onComplete alone, however it is reached: by stepping, by completeAll or by
// completeTweensOf.
TEST_F(PropertyTween, OnUpdateSeesTheStepsInsideTheRunAndOnCompleteTheEnd) {
    struct Case {
        const char* how;
        std::function<void(FlxTweenManager&, const rt::Ref<FlxSprite>&)> reachTheEnd;
        std::vector<std::pair<double, double>> updates;  // (scale, x) seen by each
    };
    const std::vector<Case> cases = {
        {"four steps of a quarter",
         [](FlxTweenManager& m, const rt::Ref<FlxSprite>&) {
             for (int i = 0; i < 4; ++i) m.update(0.25);
         },
         {{0.25, 0}, {0.5, 25}, {0.75, 50}}},
        {"completeAll",
         [](FlxTweenManager& m, const rt::Ref<FlxSprite>&) {
             m.completeAll();
             // This step adds no time, so the end seen by onComplete comes from completeAll and
             // not from the clock.
             m.update(0);
         },
         {}},
        {"completeTweensOf",
         [](FlxTweenManager& m, const rt::Ref<FlxSprite>& s) {
             m.completeTweensOf(rt::toDynamic(s));
             m.update(0);
         },
         {}},
    };
    for (const auto& c : cases) {
        auto sprite = rt::make<FlxSprite>(0, 0);
        std::vector<std::pair<double, double>> updates;
        std::vector<std::pair<double, double>> ends;
        // The callbacks refer to locals of this loop pass, so the tween has to end within it,
        // which reachTheEnd sees to.
        TweenOptions options{.onUpdate = [&](rt::Ref<FlxTween> t) { updates.emplace_back(t->scale, sprite->x); },
                             .onComplete = [&](rt::Ref<FlxTween> t) { ends.emplace_back(t->scale, sprite->x); }};
        manager->tween(sprite, values({{"x", 100}}), 1, options);
        c.reachTheEnd(*manager, sprite);
        EXPECT_EQ(updates, c.updates) << c.how;
        EXPECT_EQ(ends, (std::vector<std::pair<double, double>>{{1, 100}})) << c.how;
    }
}

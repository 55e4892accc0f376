/*
 * Drives line, curve and circle motions through the fixture's managers and compares positions,
 * durations and flags with values worked out by hand. A motion computes a point from its eased
 * progress and moves its object there; from creation until it ends or is dropped it also keeps the
 * object immovable, then gives back the flag it found. The argument after the number for time
 * decides its meaning: true for a duration in seconds, false for a speed, from which the duration
 * is length over speed. The tests call frame() with large steps, mostly fractions that binary
 * floating point holds exactly, so many positions are compared without a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/tweens/motion/CircularMotion.h"
#include "engine/tweens/motion/CubicMotion.h"
#include "engine/tweens/motion/LinearMotion.h"
#include "engine/tweens/motion/QuadMotion.h"
#include "runtime/Reflect.h"
#include "tests/engine_motion/MotionFixture.h"
#include "tests/support/Failures.h"

using namespace motiontest;
using zazovu::tweens::motion::CircularMotion;
using zazovu::tweens::motion::CubicMotion;
using zazovu::tweens::motion::LinearMotion;
using zazovu::tweens::motion::QuadMotion;

using MotionTween = MotionTest;

TEST_F(MotionTween, ALineAtASpeedTrailsTheTweenByOneStepAndEndsOnItsEnd) {
    auto object = rt::make<FlxObject>();
    object->immovable = false;
    // The final false makes 50 a speed, so 100 pixels take 2 seconds and each step of 0.5 s is a
    // quarter of the way.
    auto tween = manager->linearMotion(object, 0, 0, 100, 0, 50, false);
    EXPECT_EQ(tween->duration, 2);
    EXPECT_EQ(tween->get_distance(), 100);
    EXPECT_TRUE(object->immovable);  // while it runs
    EXPECT_EQ(object->x, 0);         // set-up does not move it
    struct Step {
        double tweenX, objectX;
    };
    // In each frame the object gets the point the tween held before that step: after the second
    // frame the tween is at 50 and the object at 25. The last step puts both on the end, so no
    // distance is left over.
    std::vector<Step> steps{{25, 0}, {50, 25}, {75, 50}, {100, 100}};
    for (size_t i = 0; i < steps.size(); ++i) {
        frame(0.5);
        EXPECT_EQ(tween->x, steps[i].tweenX) << "step " << i;
        EXPECT_EQ(object->x, steps[i].objectX) << "step " << i;
    }
    EXPECT_TRUE(tween->finished);
    EXPECT_FALSE(object->immovable);  // given back at the end
    EXPECT_FALSE(listed(tween));
}

TEST_F(MotionTween, TheEndRestoresTheImmovableFlagItFound) {
    // Both starting values are needed: a motion that simply cleared the flag at its end would pass
    // with false alone.
    for (bool before : {false, true}) {
        auto object = rt::make<FlxObject>();
        object->set_immovable(before);
        manager->linearMotion(object, 0, 0, 10, 10, 1);
        EXPECT_TRUE(object->immovable) << before;
        frame(1);
        EXPECT_EQ(object->immovable, before) << before;
    }
}

// Two motions on one object: the object is immovable while either holds it, and gets the flag
// it had before the first back once both have let it go, in whichever order: dropped together
// (as a state switch drops every tween, in list order), ended one after the other, or the one
// bound last ending first. A motion waiting in a chain that is dropped lets go as well.
TEST_F(MotionTween, TwoMotionsOnOneObjectGiveItsFlagBackOnceBothAreDone) {
    // oneDone lets go of one motion while the other still holds the object; bothDone then lets go
    // of what is left. An empty oneDone skips the middle check.
    struct Case {
        const char* how;
        std::function<void(const rt::Ref<FlxTween>& first, const rt::Ref<FlxTween>& second)> bothDone;
        std::function<void(const rt::Ref<FlxTween>& first, const rt::Ref<FlxTween>& second)> oneDone;
    };
    // The first motion lasts 0.5 s and the second 1 s. A frame of 0.5 therefore ends only the
    // first, and a following frame of 1 ends the second. The other rows let go by cancel, remove
    // or clear instead of by time.
    const std::vector<Case> cases = {
        {"dropped together", [&](auto&, auto&) { manager->clear(); }, nullptr},
        {"the first ends first", [&](auto&, auto&) { frame(1); }, [&](auto&, auto&) { frame(0.5); }},
        {"the second ends first", [&](auto& first, auto&) { first->cancel(); }, [&](auto&, auto& second) { second->cancel(); }},
        {"the first destroyed, the second ends", [&](auto&, auto&) { frame(1); }, [&](auto& first, auto&) { manager->remove(first); }},
    };
    for (const auto& c : cases) {
        for (bool before : {false, true}) {
            SCOPED_TRACE(std::string(c.how) + (before ? ", immovable before" : ""));
            auto object = rt::make<FlxObject>();
            object->set_immovable(before);
            auto first = manager->linearMotion(object, 0, 0, 10, 0, 0.5);
            auto second = manager->linearMotion(object, 0, 0, 0, 10, 1);
            // When the second motion is bound, the object is already immovable because of the
            // first. It has to take over the value the first one saved; reading the object's
            // current flag would save true and leave the object stuck.
            EXPECT_EQ(second->_wasObjectImmovable, before) << "the flag from before the first motion";
            if (c.oneDone) {
                c.oneDone(first, second);
                EXPECT_TRUE(object->immovable) << "the other motion still holds it";
            }
            c.bothDone(first, second);
            EXPECT_EQ(object->immovable, before);
            manager->clear();
        }
    }

    auto object = rt::make<FlxObject>();
    // The leading motion moves another object, so only the waiting one can affect the flag checked
    // here.
    auto leading = manager->linearMotion(rt::make<FlxObject>(), 0, 0, 10, 0, 1);
    leading->then(manager->linearMotion(object, 0, 0, 10, 0, 1));
    // The flag is set when the motion is created, even though it only waits in the chain.
    EXPECT_TRUE(object->immovable);
    manager->clear();  // the chain goes with its first tween, never started
    EXPECT_FALSE(object->immovable);
}

TEST_F(MotionTween, WithinTheStartDelayTheObjectWaitsOnTheStartPoint) {
    auto object = rt::make<FlxObject>(7, 7);
    // The object starts at 7,7, away from the start point, to show that it is moved to 10,20 while
    // the delay is still running.
    auto tween = manager->linearMotion(object, 10, 20, 110, 20, 1, true, {.startDelay = 1});
    frame(0.5);
    EXPECT_EQ(object->x, 10);
    EXPECT_EQ(object->y, 20);
    EXPECT_FALSE(tween->finished);
}

// The clock of a line does not add the start delay: an ease that reaches the end early ends
// the run as soon as `duration` seconds of clock have passed, before delay + duration.
TEST_F(MotionTween, ALineEasedOntoItsEndFinishesBeforeDelayPlusDuration) {
    auto object = rt::make<FlxObject>();
    // The ease doubles the progress and caps it at 1, so the end is reached halfway through the
    // duration.
    TweenOptions options{.ease = [](rt::Float t) { return std::min(1.0, 2 * t); }, .startDelay = 1};
    auto tween = manager->linearMotion(object, 0, 0, 100, 0, 1, true, options);
    frame(0.75);
    frame(0.5);  // 1.25 s: a quarter in, eased to half way
    EXPECT_EQ(tween->x, 50);
    EXPECT_TRUE(listed(tween));
    frame(0.25);  // 1.5 s: eased onto the end, below the 2 s that delay + duration give
    EXPECT_EQ(object->x, 100);
    EXPECT_FALSE(listed(tween));
}

TEST_F(MotionTween, ZeroLengthMotionsGivenASpeedCompleteAtTheirNextUpdate) {
    struct Case {
        const char* name;
        std::function<rt::Ref<FlxTween>(const rt::Ref<FlxObject>&, const TweenOptions&)> make;
        double endX, endY;
    };
    // Each shape has length 0: equal end points for the line, three equal points for the curve and
    // a radius of 0 for the circle. Length over the speed of 50 gives a duration of 0, so progress
    // cannot be found by dividing by it.
    std::vector<Case> cases{
        {"line", [&](auto& o, auto& opts) { return manager->linearMotion(o, 5, 6, 5, 6, 50, false, opts); }, 5, 6},
        {"curve", [&](auto& o, auto& opts) { return manager->quadMotion(o, 5, 6, 5, 6, 5, 6, 50, false, opts); }, 5, 6},
        {"circle", [&](auto& o, auto& opts) { return manager->circularMotion(o, 5, 6, 0, 90, true, 50, false, opts); }, 5, 6},
    };
    for (auto& c : cases) {
        // Both callbacks write to one list, so the comparison checks their order as well as that
        // each ran exactly once.
        std::vector<std::string> journal;
        TweenOptions options{.onStart = [&](rt::Ref<FlxTween>) { journal.push_back("start"); },
                             .onComplete = [&](rt::Ref<FlxTween>) { journal.push_back("complete"); }};
        auto object = rt::make<FlxObject>();
        auto tween = c.make(object, options);
        EXPECT_EQ(tween->duration, 0) << c.name;
        // One short frame must do everything: start, place the object, complete, leave the list
        // and release the flag.
        frame(1.0 / 60);
        EXPECT_EQ(journal, (std::vector<std::string>{"start", "complete"})) << c.name;
        EXPECT_EQ(object->x, c.endX) << c.name;
        EXPECT_EQ(object->y, c.endY) << c.name;
        EXPECT_FALSE(listed(tween)) << c.name;
        EXPECT_FALSE(object->immovable) << c.name;
    }
}

TEST_F(MotionTween, AZeroLengthMotionStartsItsChain) {
    auto object = rt::make<FlxObject>();
    auto first = manager->linearMotion(object, 0, 0, 0, 0, 100, false);
    auto second = manager->linearMotion(object, 0, 0, 10, 0, 1);
    first->then(second);
    // The same frame that ends the first motion must list the second one and make it active.
    frame(0.1);
    EXPECT_FALSE(listed(first));
    EXPECT_TRUE(listed(second));
    EXPECT_TRUE(second->active);
}

TEST_F(MotionTween, CircleStartsAtItsAngleAndTurnsTheWayItIsTold) {
    struct Case {
        bool clockwise;
        double quarterX, quarterY;
    };
    // Y grows downwards, so an angle of 90 is the top of the circle, at 100 - 50 = 50. A quarter
    // turn clockwise leads to the right-hand side at x = 150, the other way to the left at x = 50.
    for (auto c : {Case{true, 150, 100}, Case{false, 50, 100}}) {
        auto object = rt::make<FlxObject>();
        auto tween = manager->circularMotion(object, 100, 100, 50, 90, c.clockwise, 1);
        EXPECT_NEAR(tween->x, 100, 1e-9) << c.clockwise;
        EXPECT_NEAR(tween->y, 50, 1e-9) << c.clockwise;
        frame(0.25);
        EXPECT_NEAR(tween->x, c.quarterX, 1e-9) << c.clockwise;
        EXPECT_NEAR(tween->y, c.quarterY, 1e-9) << c.clockwise;
        frame(0.75);
        EXPECT_TRUE(tween->finished) << c.clockwise;
        EXPECT_NEAR(object->x, 100, 1e-9) << c.clockwise;  // one whole turn
        EXPECT_NEAR(object->y, 50, 1e-9) << c.clockwise;
    }
}

TEST_F(MotionTween, ShapesGivenASpeedLastTheirLengthOverIt) {
    auto object = rt::make<FlxObject>();
    // The circumference is 2π * 50 = 100π, and at a speed of 100π that takes one second.
    auto circle = manager->circularMotion(object, 100, 100, 50, 0, false, 100 * std::numbers::pi, false);
    EXPECT_NEAR(circle->get_circumference(), 100 * std::numbers::pi, 1e-9);
    EXPECT_NEAR(circle->duration, 1, 1e-12);
    // The curve is about 147.894 long, so a speed rounded to 147.89 gives about 1.00003 s. That is
    // why the tolerance is wider here.
    auto curve = manager->quadMotion(object, 0, 0, 50, 100, 100, 0, 147.89, false);
    EXPECT_NEAR(curve->duration, 1, 1e-4);
}

TEST_F(MotionTween, CurveLengthsAreExact) {
    struct Case {
        const char* name;
        double fx, fy, cx, cy, tx, ty, length;
    };
    const double root5 = std::sqrt(5.0);
    // Apart from the arch, the rows are degenerate: the points lie on one line or coincide, where
    // a general length formula can divide by zero or take the logarithm of zero. A NaN would fail
    // the comparison. With the control at the start, x(t) = 100t² never turns back, so the length
    // is the chord.
    std::vector<Case> cases{
        {"arch", 0, 0, 50, 100, 100, 0, 50 * root5 + 25 * std::asinh(2.0)},  // 147.8942...
        {"control on the chord's middle", 0, 0, 50, 0, 100, 0, 100},
        {"control at the start", 0, 0, 0, 0, 100, 0, 100},
        // x(t) = 200t − 150t²: out to 200/3 at t = 2/3, then back to 50.
        {"turning back on its line", 0, 0, 100, 0, 50, 0, 200.0 / 3 + (200.0 / 3 - 50)},
        {"one point", 3, 4, 3, 4, 3, 4, 0},
    };
    for (auto& c : cases) {
        double length = QuadMotion::curveLength(c.fx, c.fy, c.cx, c.cy, c.tx, c.ty);
        EXPECT_NEAR(length, c.length, 1e-9) << c.name;
    }
    EXPECT_NEAR(QuadMotion::curveLength(0, 0, 50, 100, 100, 0), 147.89, 0.005);
}

TEST_F(MotionTween, TheCurveMeasuresFromWhereItIsNow) {
    auto object = rt::make<FlxObject>();
    // The control point in the middle of the chord makes x = 100t, so half the time is half the
    // distance.
    auto curve = manager->quadMotion(object, 0, 0, 50, 0, 100, 0, 1);
    EXPECT_NEAR(curve->get_distance(), 100, 1e-9);
    frame(0.5);  // the tween is at x = 50 now
    EXPECT_NEAR(curve->get_distance(), 50, 1e-9);
    // The length is not kept after it has been measured. A stored 100 would still be answered at
    // the halfway point, where 50 is left.
    EXPECT_EQ(curve->_distance, -1);
}

TEST_F(MotionTween, ShapesPassTheirFormulaPoints) {
    auto object = rt::make<FlxObject>();
    auto cubic = manager->cubicMotion(object, 0, 0, 10, 40, 90, 80, 100, 0, 1);
    auto quad = manager->quadMotion(object, 0, 0, 50, 100, 100, 0, 1);
    // At t = 0.5 the cubic weighs its four points 1, 3, 3 and 1 over 8, which gives x = 400 / 8 =
    // 50 and y = 360 / 8 = 45. The quadratic weighs its three points 1, 2 and 1 over 4, which
    // gives 50 for both.
    frame(0.5);
    EXPECT_DOUBLE_EQ(cubic->x, (0 + 3 * 10 + 3 * 90 + 100) / 8.0);
    EXPECT_DOUBLE_EQ(cubic->y, (0 + 3 * 40 + 3 * 80 + 0) / 8.0);
    EXPECT_DOUBLE_EQ(quad->x, 50);
    EXPECT_DOUBLE_EQ(quad->y, 50);
}

TEST_F(MotionTween, BackwardRunsEndOnTheStart) {
    auto object = rt::make<FlxObject>();
    // A backward run goes from 110 down to 10, so a quarter of the way is 110 - 25 = 85.
    auto tween = manager->linearMotion(object, 10, 0, 110, 0, 1, true, {.type = FlxTween::PERSIST | FlxTween::BACKWARD});
    frame(0.25);
    EXPECT_EQ(tween->x, 85);
    frame(0.75);
    EXPECT_EQ(object->x, 10);
}

TEST_F(MotionTween, AMotionIsATweenOfItsObjectsPosition) {
    auto object = rt::make<FlxObject>();
    auto other = rt::make<FlxObject>();
    auto tween = manager->linearMotion(object, 0, 0, 1, 1, 1);
    struct Case {
        rt::Ref<FlxObject> object;
        std::string field;
        bool expected;
    };
    // An empty field name asks about the object alone. A motion answers for both x and y, even
    // when the line changes only one of them, but not for other fields or objects.
    for (auto& c :
         std::vector<Case>{{object, "", true}, {object, "x", true}, {object, "y", true}, {object, "angle", false}, {other, "", false}})
        EXPECT_EQ(tween->isTweenOf(c.object, c.field), c.expected) << c.field;
    // Naming one axis cancels the whole motion, as the two axes share one tween.
    manager->cancelTweensOf(object, {"x"});
    EXPECT_FALSE(listed(tween));
}

TEST_F(MotionTween, AMotionRefusesToRunWithoutAnObject) {
    auto failure = testsupport::failureOf([&] { manager->linearMotion(nullptr, 0, 0, 1, 1, 1); });
    EXPECT_EQ(failure, "A motion tween needs an object to move, and was given null.");
    // The refusal must come before the tween is listed, or a later update would meet a motion
    // without an object.
    EXPECT_TRUE(manager->_tweens->empty());
}

TEST_F(MotionTween, TheStaticFactoriesUseTheGlobalManagerAndTheByNameDefaults) {
    auto object = rt::make<FlxObject>();
    auto line = FlxTween::linearMotion(object, 0, 0, 10, 0);
    EXPECT_TRUE(listed(line));
    EXPECT_EQ(line->duration, 1);
    // By name, a missing "use duration" means a duration, and the options record is filled in.
    rt::Dynamic made = rt::ClassInfo::byName("zazovu.tweens.FlxTween")
                           ->getStaticByName("circularMotion")
                           .fn()
                           ->call({rt::toDynamic(object), 0, 0, 10, 0, rt::Dynamic(), 2});
    // The call passed null for the direction, then 2, and left out the argument that tells
    // duration from speed. The cast answers null for any other type, so it is checked before use.
    auto circle = made.as<CircularMotion>();
    ASSERT_TRUE(circle);
    // Read as a speed, 2 would give a duration of 20π / 2, about 31 seconds.
    EXPECT_EQ(circle->duration, 2);
    EXPECT_EQ(circle->_angleFinish, -2 * std::numbers::pi);  // counterclockwise by default
    EXPECT_EQ(circle->type, FlxTween::ONESHOT);
    EXPECT_TRUE(listed(circle));
    rt::Dynamic byManager = manager->getFieldByName("cubicMotion").fn()->call({rt::toDynamic(object), 0, 0, 0, 0, 0, 0, 8, 0});
    ASSERT_TRUE(byManager.as<CubicMotion>());
    // The call stops before the duration, so the default of one second applies, as with the static
    // factory above.
    EXPECT_EQ(byManager.as<CubicMotion>()->duration, 1);
}

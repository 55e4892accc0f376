/*
 * Pins down the numbers the velocity helpers write into an object's velocity, acceleration and
 * maxVelocity, first for plain values and then for sprite-like objects steered by angle, facing,
 * object, point or mouse. Sources stay at their default position, so a target's coordinates give
 * the direction directly, and positive y points down. Results that may carry rounding from sine
 * and cosine are compared with a small tolerance. The point pool and the global mouse outlive a
 * test, so one test counts against a baseline and another restores the old value.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/MouseMath.h"
#include "engine/math/FlxVelocity.h"
#include "tests/engine_object/TestObjects.h"

using zazovu::math::FlxPoint;
using zazovu::math::FlxVelocity;

namespace {

TEST(FlxVelocity, ComputeVelocityCases) {
    struct Case {
        double velocity, acceleration, drag, max, elapsed, expected;
        const char* why;
    };
    // Acceleration, when present, replaces drag instead of adding to it: 90 + 100 * 0.5 = 140,
    // which the cap cuts to 100. Drag alone takes 30 * 0.5 = 15 off the speed, so 100 becomes 85,
    // while 10 stops at 0 rather than turning into -5.
    for (auto c : {Case{10, 0, 30, 0, 0.5, 0, "drag does not cross zero"}, Case{-10, 0, 30, 0, 0.5, 0, "nor from below"},
                   Case{100, 0, 30, 0, 0.5, 85, "drag slows"}, Case{-100, 0, 30, 0, 0.5, -85, "drag slows from below"},
                   Case{90, 100, 1000, 100, 0.5, 100, "acceleration wins over drag, then the cap"},
                   Case{-150, 0, 0, 100, 1, -100, "the cap holds below"}, Case{5, 0, 0, 0, 1, 5, "no cap when max is 0"},
                   Case{0, 100, 0, 10000, 0.5, 50, "acceleration alone"}})
        EXPECT_DOUBLE_EQ(FlxVelocity::computeVelocity(c.velocity, c.acceleration, c.drag, c.max, c.elapsed), c.expected) << c.why;
}

TEST(FlxVelocity, VelocityFromAngleAndFacing) {
    struct Case {
        double angle, x, y;
    };
    for (auto c : {Case{0, 100, 0}, Case{90, 0, 100}, Case{180, -100, 0}, Case{-90, 0, -100}}) {
        auto p = FlxVelocity::velocityFromAngle(c.angle, 100);
        EXPECT_NEAR(p->x, c.x, 1e-9) << c.angle;
        EXPECT_NEAR(p->y, c.y, 1e-9) << c.angle;
        // The helper hands out a pooled point, so the caller gives it back once it has been read.
        p->put();
    }
    auto sprite = rt::make<testobjects::SpriteLike>();
    sprite->facing = zazovu::FlxObject::DOWN;
    auto p = FlxVelocity::velocityFromFacing(sprite, 50);
    EXPECT_NEAR(p->x, 0, 1e-9);
    EXPECT_NEAR(p->y, 50, 1e-9);
}

TEST(FlxVelocity, MoveTowardsWithATimeLimitCoversTheWholePixelDistance) {
    auto source = rt::make<testobjects::SpriteLike>();
    auto dest = rt::make<testobjects::SpriteLike>();
    dest->x = 300.7;
    // The distance is cut to whole pixels before the division, since 300.7 would give 150.35. The
    // time limit also overrides the speed of 60.
    FlxVelocity::moveTowardsObject(source, dest, 60, 2000);
    EXPECT_DOUBLE_EQ(source->velocity->x, 150);  // 300 px in 2 s
    EXPECT_NEAR(source->velocity->y, 0, 1e-12);
    FlxVelocity::moveTowardsObject(source, dest);
    EXPECT_DOUBLE_EQ(source->velocity->x, 60);
    EXPECT_EQ(source->acceleration->x, 0);  // steering by speed leaves acceleration alone
}

TEST(FlxVelocity, AWeakTargetGoesBackToItsPoolExactlyOnce) {
    auto source = rt::make<testobjects::SpriteLike>();
    source->origin->set(5, 5);  // origin point (5, 5)
    auto pool = FlxPoint::get_pool();
    auto target = FlxPoint::weak(5, 105);
    // Read after the weak point is taken, so that its single return shows as before + 1.
    rt::Int before = pool->get_length();
    FlxVelocity::moveTowardsPoint(source, target, 60, 1000);
    EXPECT_TRUE(target->_inPool);
    EXPECT_EQ(pool->get_length(), before + 1);
    EXPECT_NEAR(source->velocity->x, 0, 1e-9);
    EXPECT_NEAR(source->velocity->y, 100, 1e-9);  // 100 px in 1 s
    // A point from get() stays with the caller, so the helper must not return it to the pool.
    auto kept = FlxPoint::get(5, 105);
    FlxVelocity::moveTowardsPoint(source, kept);
    EXPECT_FALSE(kept->_inPool);
}

TEST(FlxVelocity, TheMouseIsFollowedByItsScreenPosition) {
    auto source = rt::make<testobjects::SpriteLike>();
    source->velocity->set(1, 1);
    auto saved = zazovu::FlxG::mouse;
    zazovu::FlxG::mouse = nullptr;
    zazovu::MouseMath::moveTowardsMouse(source);
    EXPECT_EQ(source->velocity->x, 1);  // no mouse: nothing to follow
    zazovu::FlxG::mouse = std::make_shared<zazovu::input::mouse::FlxMouse>();
    zazovu::FlxG::mouse->screenY = 40;
    zazovu::MouseMath::moveTowardsMouse(source);
    EXPECT_NEAR(source->velocity->x, 0, 1e-9);
    EXPECT_NEAR(source->velocity->y, 60, 1e-9);
    // The velocity still holds 60 from the call above, so the 0 below shows that acceleration
    // starts from rest.
    zazovu::MouseMath::accelerateTowardsMouse(source, 10, 20);
    EXPECT_NEAR(source->acceleration->y, 10, 1e-9);
    EXPECT_EQ(source->velocity->y, 0);
    zazovu::FlxG::mouse = saved;
}

TEST(FlxVelocity, AccelerateTowardsAPointStraightBelow) {
    auto source = rt::make<testobjects::SpriteLike>();
    source->velocity->set(30, 40);
    FlxVelocity::accelerateTowardsPoint(source, FlxPoint::weak(0, 50), 200, 80);
    EXPECT_EQ(source->velocity->x, 0);
    EXPECT_EQ(source->velocity->y, 0);
    EXPECT_NEAR(source->acceleration->x, 0, 1e-9);
    EXPECT_NEAR(source->acceleration->y, 200, 1e-9);
    EXPECT_NEAR(source->maxVelocity->x, 0, 1e-9);
    EXPECT_NEAR(source->maxVelocity->y, 80, 1e-9);
}

TEST(FlxVelocity, AccelerateFromAngleKeepsTheVelocityWhenAsked) {
    auto source = rt::make<testobjects::SpriteLike>();
    source->velocity->set(30, 40);
    // This angle is in radians, unlike the degrees of velocityFromAngle: cos(pi) = -1 turns 10
    // into -10 on x. The final false keeps the velocity; the later call leaves it out and clears
    // it.
    FlxVelocity::accelerateFromAngle(source, M_PI, 10, 20, false);
    EXPECT_EQ(source->velocity->x, 30);
    EXPECT_NEAR(source->acceleration->x, -10, 1e-9);
    EXPECT_NEAR(source->maxVelocity->x, 20, 1e-9);  // the cap is a size, never negative
    FlxVelocity::accelerateFromAngle(source, M_PI, 10, 20);
    EXPECT_EQ(source->velocity->x, 0);
}

}  // namespace

/*
 * Checks the values a swipe derives from its two points and its start ticks: distance, angle,
 * duration, field lookup by name and debug text. Swipes are built directly through a helper,
 * without touch input. The duration test alone sets up a game first, because the swipe's end time
 * comes from the game's ticks.
 */
#include <gtest/gtest.h>

#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/input/FlxSwipe.h"
#include "engine/math/FlxPoint.h"
#include "tests/support/PointerGame.h"

using zazovu::input::FlxSwipe;
using zazovu::math::FlxPoint;

namespace {

rt::Ref<FlxSwipe> swipe(double startX, double startY, double endX, double endY, rt::Int startTicks = 0) {
    return rt::make<FlxSwipe>(-1, FlxPoint::get(startX, startY), FlxPoint::get(endX, endY), startTicks);
}

}  // namespace

TEST(FlxSwipe, DistanceAndAngleFromStartToEnd) {
    struct Case {
        double endX, endY, distance, angle;
    };
    // Angles count clockwise from straight up, with y growing downwards, so (10, 0) gives 90 and
    // (0, 10) gives 180. The result is approximate: (2, -1) is expected at 60, though the exact
    // angle is about 63.4.
    for (auto c :
         {Case{0, 0, 0, 0}, Case{3, 4, 5, 0}, Case{10, 0, 10, 90}, Case{0, 10, 10, 180}, Case{-10, 0, 10, -90}, Case{0, -10, 10, 0},
          Case{10, -10, std::sqrt(200.0), 45}, Case{-10, 10, std::sqrt(200.0), -135}, Case{2, -1, std::sqrt(5.0), 60}}) {
        auto s = swipe(0, 0, c.endX, c.endY);
        EXPECT_DOUBLE_EQ(s->get_distance(), c.distance) << c.endX << "," << c.endY;
        if (c.endX == 3) continue;  // the distance case: its angle is the approximation's
        EXPECT_NEAR(s->get_angle(), c.angle, 1e-9) << c.endX << "," << c.endY;
    }
}

TEST(FlxSwipe, DurationRunsFromThePressTicksToTheGameTicksWhenMade) {
    testsupport::PointerGame game;
    game.game->ticks = 1250;
    EXPECT_DOUBLE_EQ(swipe(0, 0, 1, 1, 1000)->get_duration(), 0.25);
    EXPECT_DOUBLE_EQ(swipe(0, 0, 1, 1, -1)->get_duration(), 1.251) << "an input never pressed starts at -1";
}

TEST(FlxSwipe, ByNameAndDebugString) {
    auto s = swipe(0, 0, 3, 4);
    EXPECT_DOUBLE_EQ(s->getFieldByName("distance").asFloat(), 5);
    EXPECT_EQ(s->toString().rfind("(ID: -1 | start: (x: 0 | y: 0) | end: (x: 3 | y: 4) | distance: 5 |", 0), 0u) << s->toString();
}

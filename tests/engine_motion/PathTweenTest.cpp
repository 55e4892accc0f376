/*
 * Runs tweens that carry an object along straight segments or chained quadratic curves, stepping
 * the time with frame and reading the object's position. Most shapes go 100 px right and then 300
 * px down, so a run at constant speed passes the corner at a quarter of its time. The checks cover
 * how length is turned into time shares, how running backward mirrors them, who owns the points,
 * and what happens with too few, added or coinciding points.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/FlxPoint.h"
#include "engine/tweens/motion/LinearPath.h"
#include "engine/tweens/motion/QuadPath.h"
#include "tests/engine_motion/MotionFixture.h"
#include "tests/support/Failures.h"

using namespace motiontest;
using testsupport::failureOf;
using zazovu::math::FlxPoint;
using zazovu::tweens::motion::LinearPath;
using zazovu::tweens::motion::QuadPath;

using PathTween = MotionTest;

namespace {
// Points are made outside the pool, so finding one in the pool later would mean a tween had
// released a point it did not own.
std::vector<rt::Ref<FlxPoint>> points(std::initializer_list<std::pair<double, double>> coordinates) {
    std::vector<rt::Ref<FlxPoint>> made;
    for (auto [x, y] : coordinates) made.push_back(rt::make<FlxPoint>(x, y));
    return made;
}
// Compared whole with the text of the failure, so it has to match the engine's message character
// for character.
const char* quadMessage = "A QuadPath must have at least 3 points to operate and number of points must be a odd.";
}  // namespace

TEST_F(PathTween, APolylineSharesItsRunByLength) {
    auto object = rt::make<FlxObject>();
    auto path = manager->linearPath(object, points({{0, 0}, {100, 0}, {100, 300}}), 1);
    EXPECT_EQ(path->distance, 400);
    // Each entry is the share of the total length covered on reaching that point: 0, 100 / 400 and
    // 400 / 400.
    EXPECT_EQ(path->_pointT, (std::vector<double>{0, 0.25, 1}));
    EXPECT_EQ(path->_speed, 400);
    struct Step {
        double elapsed, x, y;
    };
    // These are steps, adding up to 0.125, 0.5 and 1. At 0.125 the run has covered 50 of 400 px;
    // at 0.5 it has covered 200, which is 100 px into the second segment.
    for (auto s : {Step{0.125, 50, 0}, Step{0.375, 100, 100}, Step{0.5, 100, 300}}) {
        frame(s.elapsed);
        EXPECT_DOUBLE_EQ(object->x, s.x) << path->scale;
        EXPECT_DOUBLE_EQ(object->y, s.y) << path->scale;
    }
    // A finished tween without a persisting type leaves the manager's list.
    EXPECT_FALSE(listed(path));
}

TEST_F(PathTween, ABackwardPolylineStartsAtItsLastPoint) {
    auto object = rt::make<FlxObject>();
    auto path =
        manager->linearPath(object, points({{0, 0}, {100, 0}, {100, 300}}), 1, true, {.type = FlxTween::PERSIST | FlxTween::BACKWARD});
    // The index of a polyline counts points, so a backward run over three points starts at 2.
    EXPECT_EQ(path->_index, 2);
    // A tiny first step shows the starting place: 0.0001 s is 0.04 px, well within the 0.2 allowed
    // for y.
    frame(0.0001);
    EXPECT_NEAR(object->x, 100, 1e-9);
    EXPECT_NEAR(object->y, 300, 0.2);
    // Brings the total to half the time, 200 px back from (100, 300), which is (100, 100).
    frame(0.5 - 0.0001);
    EXPECT_NEAR(object->x, 100, 1e-9);
    EXPECT_NEAR(object->y, 100, 1e-9);
    frame(0.5);
    EXPECT_EQ(object->x, 0);
    EXPECT_EQ(object->y, 0);
}

TEST_F(PathTween, SpeedAndDurationGiveEachOther) {
    auto object = rt::make<FlxObject>();
    struct Case {
        double value;
        bool useDuration;
        double duration, speed;
    };
    // The same 400 px read both ways: at a speed of 100 they take 4 s, and within a duration of 2
    // s they need a speed of 200.
    for (auto c : {Case{100, false, 4, 100}, Case{2, true, 2, 200}}) {
        auto line = manager->linearPath(object, points({{0, 0}, {100, 0}, {100, 300}}), c.value, c.useDuration);
        EXPECT_EQ(line->duration, c.duration) << c.value;
        EXPECT_EQ(line->_speed, c.speed) << c.value;
    }
}

TEST_F(PathTween, TheFactoriesCopyTheCallersPoints) {
    auto object = rt::make<FlxObject>();
    auto given = points({{0, 0}, {10, 0}, {20, 0}});
    // These local references keep both tweens readable after the manager has destroyed them.
    auto line = manager->linearPath(object, given, 1);
    auto curves = manager->quadPath(object, given, 1);
    for (size_t i = 0; i < given.size(); ++i) {
        EXPECT_NE(line->points[i], given[i]);
        EXPECT_NE(curves->_points[i], given[i]);
    }
    manager->clear();  // destroys both: only their own points go back to the pool
    for (auto& point : given) EXPECT_FALSE(point->_inPool);
    EXPECT_TRUE(line->points[0]->_inPool);
    EXPECT_TRUE(curves->_points[0]->_inPool);
}

TEST_F(PathTween, CurveChainsNeedAnOddCountOfAtLeastThree) {
    struct Case {
        size_t count;
        std::string failure;
    };
    // Neighbouring curves share an end point, so n curves need 2n + 1 points: 3 for one and 5 for
    // two. Four points would leave a curve without its end.
    for (auto c : {Case{1, quadMessage}, Case{2, quadMessage}, Case{4, quadMessage}, Case{3, testsupport::noFailure},
                   Case{5, testsupport::noFailure}}) {
        auto object = rt::make<FlxObject>();
        std::vector<rt::Ref<FlxPoint>> given;
        // The points zigzag between y 0 and 10, so the accepted chains have a real length.
        for (size_t i = 0; i < c.count; ++i) given.push_back(rt::make<FlxPoint>(i * 10.0, (i % 2) * 10.0));
        size_t before = manager->_tweens->size();
        EXPECT_EQ(failureOf([&] { manager->quadPath(object, given, 1); }), c.failure) << c.count;
        // A refused chain must not leave a half-made tween in the manager's list; an accepted one
        // adds exactly one.
        EXPECT_EQ(manager->_tweens->size(), before + (c.failure == testsupport::noFailure ? 1 : 0)) << c.count;
    }
    auto object = rt::make<FlxObject>();
    EXPECT_EQ(failureOf([&] { manager->linearPath(object, points({{1, 1}}), 1); }), "A LinearPath must have at least 2 points to operate.");
    EXPECT_EQ(failureOf([&] { manager->linearPath(object, {}, 1); }), "A LinearPath must have at least 2 points to operate.");
}

TEST_F(PathTween, ACurveChainSharesItsRunByArcLength) {
    auto object = rt::make<FlxObject>();
    // Every control point lies midway between its ends, so the two curves are straight lines of
    // 100 and 300 px, run evenly. That makes the places on them predictable to within rounding.
    auto path = manager->quadPath(object, points({{0, 0}, {50, 0}, {100, 0}, {100, 150}, {100, 300}}), 1);
    EXPECT_EQ(path->_numSegs, 2);
    ASSERT_EQ(path->_curveT.size(), 3u);
    EXPECT_EQ(path->_curveT.front(), 0);
    EXPECT_NEAR(path->_curveT[1], 0.25, 1e-12);
    EXPECT_EQ(path->_curveT.back(), 1);
    EXPECT_NEAR(path->_distance, 400, 1e-9);
    frame(0.5);
    // Half the time is 200 px: the first curve's 100 and then 100 px down the second.
    EXPECT_NEAR(object->x, 100, 1e-9);
    EXPECT_NEAR(object->y, 100, 1e-9);
    frame(0.5);
    EXPECT_EQ(object->x, 100);
    EXPECT_EQ(object->y, 300);
}

TEST_F(PathTween, ACurveChainRunBackwardEndsOnItsFirstPoint) {
    auto object = rt::make<FlxObject>();
    auto path = manager->quadPath(object, points({{0, 0}, {50, 0}, {100, 0}, {100, 150}, {100, 300}}), 1, true,
                                  {.type = FlxTween::PERSIST | FlxTween::BACKWARD});
    // Here the index counts curves, not points, so the last of two is 1.
    EXPECT_EQ(path->_index, 1);
    frame(0.5);
    EXPECT_NEAR(object->x, 100, 1e-9);
    EXPECT_NEAR(object->y, 100, 1e-9);
    frame(0.5);
    EXPECT_EQ(object->x, 0);
    EXPECT_EQ(object->y, 0);
}

TEST_F(PathTween, MorePointsAreMeasuredAtTheNextUpdateOfThePath) {
    auto object = rt::make<FlxObject>();
    auto path = manager->quadPath(object, points({{0, 0}, {50, 0}, {100, 0}}), 1);
    EXPECT_NEAR(path->_distance, 100, 1e-9);
    path->updatePath();  // nothing new: only the count is checked
    EXPECT_NEAR(path->_distance, 100, 1e-9);
    // Two points suffice for another curve because it starts at the old end, (100, 0). Its 100 px
    // are not counted until updatePath runs.
    path->addPoint(100, 50)->addPoint(100, 100);
    EXPECT_NEAR(path->_distance, 100, 1e-9);
    path->updatePath();
    EXPECT_NEAR(path->_distance, 200, 1e-9);
    // Two curves of 100 px each now split the run evenly, where there was a single curve before.
    EXPECT_EQ(path->_curveT, (std::vector<double>{0, 0.5, 1}));
    EXPECT_EQ(path->duration, 1);  // only setMotion sets the duration
}

TEST_F(PathTween, GetPointWrapsTheIndex) {
    auto object = rt::make<FlxObject>();
    auto line = rt::make<LinearPath>();
    auto curves = rt::make<QuadPath>();
    // An empty path fails outright, unlike a negative index on a filled one, which gives null.
    EXPECT_EQ(failureOf([&] { line->getPoint(0); }), "No points have been added to the path yet.");
    EXPECT_EQ(failureOf([&] { curves->getPoint(0); }), "No points have been added to the path yet.");
    // The x of each point is its index plus one, so the value found tells which point was
    // returned.
    for (double x : {1.0, 2.0, 3.0}) {
        line->addPoint(x, 0);
        curves->addPoint(x, 0);
    }
    struct Case {
        rt::Int index;
        double x;
        bool found;
    };
    // With three points, index 3 comes round to 0 and 7 to 1, whose x is 2. Index -1 does not wrap
    // to the last point.
    for (auto c : {Case{0, 1, true}, Case{2, 3, true}, Case{3, 1, true}, Case{7, 2, true}, Case{-1, 0, false}}) {
        for (auto point : {line->getPoint(c.index), curves->getPoint(c.index)}) {
            EXPECT_EQ(point != nullptr, c.found) << c.index;
            if (point) {
                EXPECT_EQ(point->x, c.x) << c.index;
            }
        }
    }
}

TEST_F(PathTween, PathsWhosePointsCoincideStayOnThem) {
    auto object = rt::make<FlxObject>();
    std::vector<std::string> journal;
    TweenOptions options{.onComplete = [&](rt::Ref<FlxTween>) { journal.push_back("complete"); }};
    // No length at 50 px/s gives a duration of 0, so both tweens complete in their first frame and
    // the object must still land on (7, 8).
    auto line = manager->linearPath(object, points({{7, 8}, {7, 8}, {7, 8}}), 50, false, options);
    EXPECT_EQ(line->duration, 0);
    frame(0.1);
    EXPECT_EQ(object->x, 7);
    EXPECT_EQ(object->y, 8);
    auto curves = manager->quadPath(object, points({{7, 8}, {7, 8}, {7, 8}}), 50, false, options);
    EXPECT_EQ(curves->duration, 0);
    frame(0.1);
    EXPECT_EQ(object->x, 7);
    EXPECT_EQ(object->y, 8);
    EXPECT_EQ(journal.size(), 2u);
}

// A repeated first point makes a segment of no length, on which the run sits at its start.
TEST_F(PathTween, ARepeatedPointIsAPlaceNotAGap) {
    auto object = rt::make<FlxObject>();
    // The first segment has no length, so a share of it cannot be found by dividing by its length.
    manager->linearPath(object, points({{10, 0}, {10, 0}, {110, 0}}), 1, true, {.startDelay = 1});
    struct Step {
        double elapsed, x;
    };
    // The first two steps use up the delay of one second, with the object already at x 10. The
    // next half second covers half of the 100 px, giving 60.
    for (auto s : {Step{0.5, 10}, Step{0.5, 10}, Step{0.5, 60}, Step{0.5, 110}}) {
        frame(s.elapsed);
        EXPECT_DOUBLE_EQ(object->x, s.x);
        EXPECT_DOUBLE_EQ(object->y, 0);
    }
}

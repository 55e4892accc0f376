/*
 * Runs flickers on a hand-driven clock and checks when they toggle, how they end, and what happens
 * when they are restarted, stopped or reused. A flicker binds a timer to an object; every interval
 * the timer toggles the object's visibility and calls the progress callback, and the last loop
 * sets the end visibility and calls the completion callback. The tests advance time through the
 * fixture's frame(), so an interval that falls between two frames takes effect in the later one.
 * The pool of flickers and the table of bound objects are static and shared by all tests, so a
 * test that counts pooled flickers empties the pool first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/effects/FlxFlicker.h"
#include "tests/engine_motion/MotionFixture.h"

using namespace motiontest;
using zazovu::effects::FlxFlicker;

namespace {

class Flicker : public MotionTest {
protected:
    static constexpr double frame120 = 1.0 / 120;

    // Frames at 120 fps until the callback has run or the time is up; answers the seconds run.
    double runUntil(const bool& done, double limit) {
        // The flag is taken by reference, so a callback that sets it during frame() ends the loop.
        // The limit keeps a callback that never comes from hanging the test.
        double time = 0;
        while (!done && time < limit) {
            frame(frame120);
            time += frame120;
        }
        return time;
    }
};

}  // namespace

TEST_F(Flicker, TheMenuFlickerTogglesSixteenTimesThenHidesAndCallsBackOnce) {
    auto object = rt::make<FlxObject>();
    int toggles = 0, completions = 0;
    bool done = false;
    rt::Ref<FlxFlicker> heard;
    auto flicker = FlxFlicker::flicker(
        object, 1, 0.06, false, false,
        [&](rt::Ref<FlxFlicker> f) {
            ++completions;
            heard = f;
            done = true;
        },
        [&](rt::Ref<FlxFlicker>) { ++toggles; });
    // 1 / 0.06 is 16.67, rounded down to 16 whole loops, so the run ends at 16 * 0.06 = 0.96 s
    // rather than at 1 s.
    EXPECT_EQ(flicker->timer->loops, 16);
    EXPECT_TRUE(FlxFlicker::isFlickering(object));
    double time = runUntil(done, 2);
    EXPECT_EQ(toggles, 16);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(heard, flicker);
    EXPECT_GE(time, 0.96 - 1e-9);
    EXPECT_LE(time, 1.0);
    // Sixteen toggles from visible would end on visible again; the object is hidden because the
    // end visibility was passed as false.
    EXPECT_FALSE(object->visible);
    EXPECT_FALSE(FlxFlicker::isFlickering(object));
    // The flag is cleared to run another half second and show that no second completion arrives.
    done = false;
    runUntil(done, 0.5);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(object->visible);
}

TEST_F(Flicker, ARunShorterThanItsIntervalTogglesOnceAndCompletes) {
    struct Case {
        const char* name;
        double duration, interval, elapsedBefore;
    };
    // A duration below the interval still gives one loop: 0.01 / 0.04 would round down to none. In
    // the last row both the interval and the last frame's time are 0, so there is no length to
    // divide by.
    for (auto c : {Case{"shorter", 0.01, 0.04, 0}, Case{"of no length", 0, 0.04, 0}, Case{"no interval before the first frame", 1, 0, 0}}) {
        zazovu::FlxG::elapsed = c.elapsedBefore;
        auto object = rt::make<FlxObject>();
        int toggles = 0, completions = 0;
        bool done = false;
        FlxFlicker::flicker(
            object, c.duration, c.interval, true, true,
            [&](rt::Ref<FlxFlicker>) {
                ++completions;
                done = true;
            },
            [&](rt::Ref<FlxFlicker>) { ++toggles; });
        double time = runUntil(done, 1);
        EXPECT_EQ(completions, 1) << c.name;
        EXPECT_EQ(toggles, 1) << c.name;
        EXPECT_LE(time, c.interval + frame120) << c.name;
        EXPECT_TRUE(object->visible) << c.name;
        EXPECT_FALSE(FlxFlicker::isFlickering(object)) << c.name;
    }
}

TEST_F(Flicker, ANonPositiveIntervalTakesTheFramesElapsedTime) {
    zazovu::FlxG::elapsed = frame120;
    auto object = rt::make<FlxObject>();
    auto flicker = FlxFlicker::flicker(object, 0.5, 0);
    EXPECT_DOUBLE_EQ(flicker->interval, frame120);
    // 0.5 s divided by 1/120 s gives 60 loops.
    EXPECT_EQ(flicker->timer->loops, 60);
}

TEST_F(Flicker, WithoutForceRestartTheRunningFlickerIsAnsweredUnchanged) {
    auto object = rt::make<FlxObject>();
    int firstCompletions = 0, secondCompletions = 0;
    auto first = FlxFlicker::flicker(object, 1, 0.1, false, true, [&](rt::Ref<FlxFlicker>) { ++firstCompletions; });
    // The fifth argument is the force flag. With false, the new duration, interval, end visibility
    // and callback are all dropped.
    auto second = FlxFlicker::flicker(object, 3, 0.5, true, false, [&](rt::Ref<FlxFlicker>) { ++secondCompletions; });
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->duration, 1);
    EXPECT_EQ(first->interval, 0.1);
    EXPECT_FALSE(first->endVisibility);
    // 130 frames are about 1.08 s, enough for the first run of one second to finish.
    for (int i = 0; i < 130; ++i) frame(frame120);
    EXPECT_EQ(firstCompletions, 1);
    EXPECT_EQ(secondCompletions, 0);
}

TEST_F(Flicker, ForceRestartShowsTheObjectThenHidesItAfterOneInterval) {
    auto object = rt::make<FlxObject>();
    int oldCompletions = 0;
    // With frames of 0.01 s, an interval of 0.035 s is first passed in the fourth frame, at 0.04
    // s.
    FlxFlicker::flicker(object, 1, 0.035, true, true, [&](rt::Ref<FlxFlicker>) { ++oldCompletions; });
    for (int i = 0; i < 4; ++i) frame(0.01);  // the first toggle hid it
    ASSERT_FALSE(object->visible);
    FlxFlicker::flicker(object, 1, 0.035);
    EXPECT_TRUE(object->visible);  // the old one stopped
    // Three frames make 0.03 s, still short of the interval. Time left over from the old run would
    // toggle the object here already.
    for (int i = 0; i < 3; ++i) frame(0.01);
    EXPECT_TRUE(object->visible);
    frame(0.01);  // one interval after the restart
    EXPECT_FALSE(object->visible);
    EXPECT_EQ(oldCompletions, 0);
}

TEST_F(Flicker, StoppingLeavesTheObjectVisibleAndCallsNothing) {
    auto object = rt::make<FlxObject>();
    int calls = 0;
    auto count = [&](rt::Ref<FlxFlicker>) { ++calls; };
    FlxFlicker::flicker(object, 1, 0.035, false, true, count, count);
    for (int i = 0; i < 4; ++i) frame(0.01);
    ASSERT_FALSE(object->visible);
    // The toggle that hid the object has been counted, so the count starts again before the stop.
    calls = 0;
    FlxFlicker::stopFlickering(object);
    EXPECT_TRUE(object->visible);
    EXPECT_FALSE(FlxFlicker::isFlickering(object));
    for (int i = 0; i < 150; ++i) frame(0.01);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(object->visible);
    FlxFlicker::stopFlickering(object);  // not flickering: nothing happens
    EXPECT_TRUE(object->visible);
}

TEST_F(Flicker, FinishedFlickersGoBackToThePoolAndAreReused) {
    auto& pool = FlxFlicker::get__pool();
    pool->clear();
    std::vector<rt::Ref<FlxObject>> objects;
    // Raw pointers serve to recognise the flickers later without holding references to them.
    std::vector<FlxFlicker*> ran;
    for (int i = 0; i < 3; ++i) {
        objects.push_back(rt::make<FlxObject>());
        ran.push_back(FlxFlicker::flicker(objects.back(), 0.1, 0.05).get());
    }
    EXPECT_EQ(pool->get_length(), 0);
    // 13 frames are about 0.108 s, just past the duration of 0.1 s.
    for (int i = 0; i < 13; ++i) frame(frame120);
    EXPECT_EQ(pool->get_length(), 3);
    for (auto* flicker : ran) {
        // A pooled flicker must let go of its object and timer, or the pool would keep them alive.
        EXPECT_EQ(flicker->object, nullptr);
        EXPECT_EQ(flicker->timer, nullptr);
    }
    auto again = FlxFlicker::flicker(objects[0], 0.1, 0.05);
    EXPECT_EQ(pool->get_length(), 2);
    EXPECT_NE(std::find(ran.begin(), ran.end(), again.get()), ran.end());
}

// The timer manager reports every timer that looped in a frame, also one whose flicker a
// callback of that frame stopped: that report must not reach the pooled flicker, nor the
// object it runs for by then.
TEST_F(Flicker, AFlickerStoppedByAnotherInTheSameFrameStaysStopped) {
    auto& pool = FlxFlicker::get__pool();
    pool->clear();
    auto a = rt::make<FlxObject>(), b = rt::make<FlxObject>(), c = rt::make<FlxObject>();
    int bCalls = 0;
    bool stopped = false;
    // Both flickers share one interval, so their timers loop in the same fourth frame. The one on
    // a was started first, and its callback stops b before b's own loop is reported. The flag
    // makes this happen once, as later toggles of a would otherwise restart c.
    FlxFlicker::flicker(a, 1, 0.035, true, true, nullptr, [&](rt::Ref<FlxFlicker>) {
        if (stopped) return;
        stopped = true;
        FlxFlicker::stopFlickering(b);
        FlxFlicker::flicker(c, 1, 0.035);  // reuses b's flicker from the pool
    });
    FlxFlicker::flicker(
        b, 1, 0.035, true, true, [&](rt::Ref<FlxFlicker>) { ++bCalls; }, [&](rt::Ref<FlxFlicker>) { ++bCalls; });
    for (int i = 0; i < 4; ++i) frame(0.01);
    ASSERT_TRUE(stopped);
    EXPECT_FALSE(a->visible);
    EXPECT_TRUE(b->visible);
    EXPECT_EQ(bCalls, 0);
    EXPECT_TRUE(c->visible);  // its first toggle comes one interval after its start
    EXPECT_TRUE(FlxFlicker::isFlickering(c));
    // Four more frames bring c to 0.04 s, past its interval of 0.035 s.
    for (int i = 0; i < 4; ++i) frame(0.01);
    EXPECT_FALSE(c->visible);
}

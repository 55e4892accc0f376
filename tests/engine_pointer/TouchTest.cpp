/*
 * Drives the touch manager with stage touch events and whole frames, and checks how a finger's
 * touch object is created, updated, dropped and reused. Events change a touch at once, while
 * frames move its input from just pressed to pressed and from just released to released. A touch
 * that has been dropped moves from the active list to the inactive one, where the next new finger
 * picks it up. The order of events and frames therefore decides the outcome of these tests.
 */
#include <gtest/gtest.h>

#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/input/FlxInput.h"
#include "engine/input/FlxInputState.h"
#include "engine/input/FlxSwipe.h"
#include "engine/input/touch/FlxTouch.h"
#include "engine/input/touch/FlxTouchManager.h"
#include "engine/math/FlxPoint.h"
#include "tests/support/PointerGame.h"

using platform::events::TouchEvent;
using zazovu::FlxG;
using zazovu::input::FlxInputState;
using zazovu::input::touch::FlxTouch;
using zazovu::input::touch::FlxTouchManager;

namespace {

struct TouchGame : testsupport::PointerGame {
    FlxTouchManager& t() { return *FlxG::touches; }
    size_t swipesInLastUpdate = 0;
    rt::Ref<zazovu::input::FlxSwipe> lastSwipe;
    // Samples the swipe list when postUpdate fires, so a test can check after frame() what the
    // list held during that update. lastSwipe keeps its old value when an update has no swipes, so
    // check swipesInLastUpdate first.
    rt::Listener<void()> swipeWatch = [this] {
        swipesInLastUpdate = FlxG::swipes->size();
        if (swipesInLastUpdate) lastSwipe = FlxG::swipes->back();
    };
    TouchGame() { FlxG::signals->postUpdate->add(swipeWatch); }
};

}  // namespace

TEST(FlxTouchManager, OneFingerAcrossFrames) {
    TouchGame g;
    g.touch(TouchEvent::TOUCH_BEGIN, 7, 100, 50);
    auto touch = g.t().getByID(7);
    ASSERT_TRUE(touch);
    EXPECT_EQ(touch->input->current, FlxInputState::JUST_PRESSED);
    EXPECT_EQ(touch->x, 100) << "the begin moves the touch at once";

    // The begin event already set the state to just pressed, and the first frame must not age it,
    // or game code would never see the press. The position and ticks of the press are in place
    // once this frame has run.
    g.frame();  // N
    EXPECT_TRUE(touch->get_justPressed());
    EXPECT_EQ(g.t().justStarted()->size(), 1u);
    EXPECT_EQ(touch->justPressedPosition->x, 100);
    EXPECT_EQ(touch->justPressedTimeInTicks, g.game->ticks);
    g.frame();  // N+1
    EXPECT_TRUE(touch->get_pressed());
    EXPECT_FALSE(touch->get_justPressed());

    g.touch(TouchEvent::TOUCH_MOVE, 7, 103, 54);
    EXPECT_EQ(touch->screenX, 103);
    g.touch(TouchEvent::TOUCH_END, 7, 500, 500);
    EXPECT_EQ(touch->screenX, 103) << "the end does not move the touch";

    g.frame();  // M
    EXPECT_TRUE(touch->get_justReleased());
    EXPECT_EQ(g.t().justReleased()->size(), 1u);
    ASSERT_EQ(g.swipesInLastUpdate, 1u);
    EXPECT_EQ(g.lastSwipe->ID, 7);
    // The swipe runs from the press at (100, 50) to the last move at (103, 54), a 3-4-5 triangle.
    // Had the end event's (500, 500) counted, the distance would be far larger.
    EXPECT_DOUBLE_EQ(g.lastSwipe->get_distance(), 5);
    EXPECT_EQ(g.lastSwipe->startPosition, touch->justPressedPosition);

    // A released touch stays in the list for this one frame and is dropped on the next. The object
    // itself is kept in the inactive list for reuse.
    g.frame();  // M+1
    EXPECT_TRUE(touch->get_released());
    EXPECT_EQ(g.t().list->size(), 1u);
    g.frame();  // M+2
    EXPECT_TRUE(g.t().list->empty());
    EXPECT_FALSE(g.t().getByID(7));
    ASSERT_EQ(g.t()._inactiveTouches->size(), 1u);
    EXPECT_EQ(g.t()._inactiveTouches->front(), touch);
}

TEST(FlxTouchManager, ABeginOnAnActiveIdReusesThatTouch) {
    TouchGame g;
    struct Case {
        bool endFirst;
        rt::Int expected;
    };
    // A second begin on a held finger leaves it pressed and just moves it. If an end came first,
    // with no frame in between, the same touch starts a new press instead.
    for (auto c : {Case{false, FlxInputState::PRESSED}, Case{true, FlxInputState::JUST_PRESSED}}) {
        g.touch(TouchEvent::TOUCH_BEGIN, 1, 10, 10);
        g.frame();
        g.frame();
        auto touch = g.t().getByID(1);
        if (c.endFirst) g.touch(TouchEvent::TOUCH_END, 1, 0, 0);
        g.touch(TouchEvent::TOUCH_BEGIN, 1, 60, 70);
        EXPECT_EQ(g.t().getByID(1), touch) << "ended first: " << c.endFirst;
        EXPECT_EQ(g.t().list->size(), 1u);
        EXPECT_EQ(touch->input->current, c.expected) << "ended first: " << c.endFirst;
        EXPECT_EQ(touch->screenX, 60);
        // Clears the manager so that id 1 is free again for the next case's begin.
        g.t().reset();
    }
}

TEST(FlxTouchManager, EventsForUnknownIdsChangeNothing) {
    TouchGame g;
    g.touch(TouchEvent::TOUCH_MOVE, 3, 10, 10);
    g.touch(TouchEvent::TOUCH_END, 3, 10, 10);
    EXPECT_TRUE(g.t().list->empty());
    EXPECT_TRUE(g.t()._touchesCache.empty());
}

TEST(FlxTouchManager, ANewFingerReusesTheTouchThatEndedLast) {
    TouchGame g;
    g.touch(TouchEvent::TOUCH_BEGIN, 1, 10, 10);
    g.touch(TouchEvent::TOUCH_BEGIN, 2, 20, 20);
    auto first = g.t().getByID(1), second = g.t().getByID(2);
    EXPECT_EQ(g.t().getFirst(), first);
    g.frame();
    // Finger 2 ends one frame before finger 1, so it is also dropped one frame earlier and finger
    // 1 lands at the back of the inactive list, from which the next touch is taken.
    g.touch(TouchEvent::TOUCH_END, 2, 0, 0);
    g.frame();
    g.touch(TouchEvent::TOUCH_END, 1, 0, 0);
    g.frame();
    g.frame();  // 2 dropped
    g.frame();  // 1 dropped
    ASSERT_EQ(g.t()._inactiveTouches->size(), 2u);
    g.touch(TouchEvent::TOUCH_BEGIN, 9, 30, 30);
    EXPECT_EQ(g.t().getByID(9), first) << "the last to end serves the next finger";
    EXPECT_EQ(first->get_touchPointID(), 9);
    EXPECT_TRUE(first->get_justPressed()) << "recycling resets the input before the press";
    (void)second;
}

TEST(FlxTouchManager, AfterTheFirstFingerIsDroppedTheSecondIsFirst) {
    TouchGame g;
    g.touch(TouchEvent::TOUCH_BEGIN, 1, 10, 10);
    g.touch(TouchEvent::TOUCH_BEGIN, 2, 20, 20);
    g.frame();
    g.touch(TouchEvent::TOUCH_END, 1, 0, 0);
    // Three frames take finger 1 through just released, released and dropped.
    g.frame();
    g.frame();
    g.frame();
    ASSERT_EQ(g.t().list->size(), 1u);
    EXPECT_EQ(g.t().getFirst(), g.t().getByID(2));
}

TEST(FlxTouchManager, JustStartedRefillsTheGivenList) {
    TouchGame g;
    auto given = rt::newList<rt::Ref<FlxTouch>>();
    // These two placeholder touches must be gone afterwards: the given list is emptied before it
    // is filled, and the same list is returned.
    given->push_back(rt::make<FlxTouch>());
    given->push_back(rt::make<FlxTouch>());
    g.touch(TouchEvent::TOUCH_BEGIN, 4, 10, 10);
    g.frame();
    auto answer = g.t().justStarted(given);
    EXPECT_EQ(answer, given);
    ASSERT_EQ(given->size(), 1u);
    EXPECT_EQ(given->front(), g.t().getByID(4));
    // One frame later the finger is merely pressed, so the refill leaves the list empty.
    g.frame();
    EXPECT_TRUE(g.t().justStarted(given)->empty());
}

TEST(FlxTouchManager, FocusLossDropsEveryFinger) {
    TouchGame g;
    g.touch(TouchEvent::TOUCH_BEGIN, 1, 10, 10);
    g.touch(TouchEvent::TOUCH_BEGIN, 2, 20, 20);
    g.frame();
    auto first = g.t().getByID(1);
    // Focus loss skips the usual release frames: both touches become released and inactive at
    // once, with no frame run in between.
    g.t().onFocusLost();
    EXPECT_TRUE(g.t().list->empty());
    EXPECT_TRUE(g.t()._touchesCache.empty());
    EXPECT_EQ(g.t()._inactiveTouches->size(), 2u);
    EXPECT_EQ(first->input->current, FlxInputState::RELEASED);
    // A late end for a dropped id must find no touch, otherwise it would change an object that is
    // waiting for reuse.
    g.touch(TouchEvent::TOUCH_END, 1, 0, 0);
    EXPECT_EQ(first->input->current, FlxInputState::RELEASED);
    auto lastMoved = g.t()._inactiveTouches->back();
    g.touch(TouchEvent::TOUCH_BEGIN, 5, 0, 0);
    EXPECT_EQ(g.t().getByID(5), lastMoved) << "the last touch moved to the inactive list is reused";
    EXPECT_EQ(g.t()._inactiveTouches->size(), 1u);
}

TEST(FlxTouchManager, StageCoordinatesAreTruncatedTwice) {
    TouchGame g;
    FlxG::scaleMode->scale->set(2, 2);
    // With a scale of 2, 10.9 lands on 5 and 20.9 on 10: no fraction of the stage position
    // survives.
    g.touch(TouchEvent::TOUCH_BEGIN, 1, 10.9, 20.9);
    auto touch = g.t().getByID(1);
    EXPECT_EQ(touch->_globalScreenX, 5);
    EXPECT_EQ(touch->_globalScreenY, 10);
}

TEST(FlxTouchManager, AMinimisedStageKeepsTheLastPosition) {
    TouchGame g;
    g.touch(TouchEvent::TOUCH_BEGIN, 1, 40, 50);
    auto touch = g.t().getByID(1);
    // With a stage of size zero the move to (5, 5) is not applied, so both the global and the
    // screen position stay at (40, 50).
    g.stage->resizeTo(0, 0);
    g.touch(TouchEvent::TOUCH_MOVE, 1, 5, 5);
    EXPECT_EQ(touch->_globalScreenX, 40);
    EXPECT_EQ(touch->screenY, 50);
}

TEST(FlxTouchManager, DestroyStopsListeningAndReleasesTouches) {
    TouchGame g;
    g.touch(TouchEvent::TOUCH_BEGIN, 1, 40, 50);
    // Holding references to the manager and the touch lets the test inspect both after destroy()
    // has cleared their fields. getByID must still answer then, although the list is gone.
    auto manager = FlxG::touches;
    auto touch = manager->getByID(1);
    manager->destroy();
    EXPECT_FALSE(manager->list);
    EXPECT_FALSE(touch->input);
    EXPECT_FALSE(touch->justPressedPosition);
    g.touch(TouchEvent::TOUCH_BEGIN, 2, 40, 50);  // nothing hears it any more
    EXPECT_FALSE(manager->getByID(2));
}

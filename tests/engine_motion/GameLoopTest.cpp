// The effects as a running game drives them: timers, then tweens, then the state tree, at
// 120 frames per second.
#include <gtest/gtest.h>

#include "engine/FlxG.h"
#include "engine/FlxObject.h"
#include "engine/FlxState.h"
#include "engine/effects/FlxFlicker.h"
#include "engine/math/FlxPoint.h"
#include "engine/path/FlxPath.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/FlxTweenManager.h"
#include "engine/tweens/motion/LinearMotion.h"
#include "tests/support/GameHarness.h"

using enginegame::GameHarness;
using zazovu::FlxG;
using zazovu::FlxObject;
using zazovu::FlxState;
using zazovu::effects::FlxFlicker;
using zazovu::path::FlxPath;
using zazovu::tweens::FlxTween;

namespace {

// The harness is a member, so it is destroyed only after the destructor body has run.
struct Game {
    GameHarness harness{&FlxState::staticClass(), 120};
    // One frame runs up front, because placed() adds to the current state.
    Game() { harness.frame(0); }
    // The table of flickering objects is static and outlives the game. Emptying it keeps a flicker
    // still running in one test from showing up in the next.
    ~Game() { FlxFlicker::boundObjects().clear(); }
    // One step of 1/120 s per frame.
    void frames(int count) {
        // A step lasts 8.33 ms, so 9 is the smallest whole number of milliseconds that covers one.
        for (int i = 0; i < count; ++i) harness.frame(9);
    }
    // The state holds a reference to the object as well as the caller, which matters to the test
    // that expects the object to be freed.
    rt::Ref<FlxObject> placed(double x, double y, double size) {
        auto object = rt::make<FlxObject>(x, y, size, size);
        FlxG::get_state()->add(object);
        return object;
    }
};

}  // namespace

TEST(MotionInTheGame, TheMenuFlickerEndsHiddenAfterAboutOneSecond) {
    Game game;
    auto item = game.placed(0, 0, 10);
    int completions = 0, frameOfCompletion = 0, frame = 0;
    FlxFlicker::flicker(item, 1, 0.06, false, false, [&](rt::Ref<FlxFlicker>) {
        ++completions;
        frameOfCompletion = frame;
    });
    // The loop counts in the variable that the callback captured by reference, so the callback
    // records the frame it ran in.
    for (frame = 1; frame <= 150; ++frame) game.frames(1);
    EXPECT_EQ(completions, 1);
    // The 16 loops of 0.06 s need 0.96 * 120 = 115.2 frames.
    EXPECT_GE(frameOfCompletion, 115);  // 0.96 s
    EXPECT_LE(frameOfCompletion, 120);  // 1 s
    EXPECT_FALSE(item->visible);
}

TEST(MotionInTheGame, APathSteersItsObjectThroughTheStatesUpdate) {
    Game game;
    auto object = game.placed(0, 0, 0);
    auto path = rt::make<FlxPath>();
    object->set_path(path);
    auto nodes =
        rt::newList<rt::Ref<zazovu::math::FlxPoint>>({rt::make<zazovu::math::FlxPoint>(0, 0), rt::make<zazovu::math::FlxPoint>(0, 50)});
    int completions = 0;
    path->onComplete = [&](rt::Ref<FlxPath>) { ++completions; };
    // 50 pixels at 100 pixels per second take half a second, or 60 frames. The object is therefore
    // near 25 after 30 frames, and after 70 it has stopped exactly on the last node.
    path->start(nodes, 100);
    game.frames(30);  // a quarter second: half way
    EXPECT_NEAR(object->y, 25, 1);
    game.frames(40);
    EXPECT_TRUE(path->finished);
    EXPECT_EQ(object->y, 50);
    EXPECT_EQ(completions, 1);
}

TEST(MotionInTheGame, AStateSwitchDropsRunningMotionsWithoutCompletion) {
    Game game;
    // One object starts movable and the other immovable, so giving back a fixed value instead of
    // the saved one would fail for one of them.
    auto object = rt::make<FlxObject>();
    auto fixed = rt::make<FlxObject>();
    fixed->set_immovable(true);
    int completions = 0;
    auto tween = FlxTween::linearMotion(object, 0, 0, 100, 0, 1, true, {.onComplete = [&](rt::Ref<FlxTween>) { ++completions; }});
    FlxTween::linearMotion(fixed, 0, 0, 100, 0, 1);
    game.frames(60);
    EXPECT_NEAR(object->x, 50, 1);
    EXPECT_TRUE(object->immovable) << "while it moves";
    FlxG::switchState(rt::make<FlxState>());
    // The tween had half a second left, so a surviving one would finish within these 120 frames
    // and call back.
    game.frames(120);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(FlxTween::globalManager->_tweens->empty());
    EXPECT_LT(object->x, 100);
    EXPECT_FALSE(object->immovable) << "the dropped motion gives the flag back";
    EXPECT_TRUE(fixed->immovable) << "as it was before the motion";
}

// A flicker's timer goes with the switch: the flicker stops (its object shown, no callback) and
// holds the old state's object no longer.
TEST(MotionInTheGame, AStateSwitchStopsAFlickerAndLetsItsObjectGo) {
    Game game;
    auto item = game.placed(0, 0, 10);
    // A weak reference does not keep the object alive, so it can show when the last owner has let
    // go.
    rt::WeakRef<FlxObject> held = item;
    int completions = 0;
    FlxFlicker::flicker(item, 1, 0.06, false, false, [&](rt::Ref<FlxFlicker>) { ++completions; });
    game.frames(10);
    EXPECT_TRUE(FlxFlicker::isFlickering(item));
    FlxG::switchState(rt::make<FlxState>());
    // The switch gets two frames to take effect before anything is checked.
    game.frames(2);
    EXPECT_FALSE(FlxFlicker::isFlickering(item));
    EXPECT_TRUE(item->visible);
    EXPECT_TRUE(FlxFlicker::boundObjects().empty());
    // This drops the test's own reference. The object expires only if neither the old state nor
    // the flicker still holds it.
    item = nullptr;
    EXPECT_TRUE(held.expired());
    // 200 frames are about 1.67 s, well past the end the flicker would have had.
    game.frames(200);
    EXPECT_EQ(completions, 0);

    // A flicker started in the new state runs to its end as before.
    auto next = game.placed(0, 0, 10);
    FlxFlicker::flicker(next, 0.5, 0.05, false, false, [&](rt::Ref<FlxFlicker>) { ++completions; });
    // 80 frames are about 0.67 s, past the duration of 0.5 s. The counter was still 0, so the 1
    // comes from this flicker alone.
    game.frames(80);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(next->visible);
}

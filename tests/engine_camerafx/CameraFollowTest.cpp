// Following, dead zones and scroll bounds, driven through the camera's own update.
#include <gtest/gtest.h>

#include <optional>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/FlxObject.h"
#include "engine/FlxSprite.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "runtime/Reflect.h"
#include "tests/engine_camerafx/CameraGame.h"

using namespace zazovu;
using math::FlxPoint;

namespace {

// Gives each test a camera of the game's 1280 by 720 size. The expected scroll values are worked
// out from that size and its half, 640 by 360, so changing it changes nearly every number below.
class CameraFollow : public ::testing::Test {
protected:
    void SetUp() override {
        camerafx::bootGame(1280, 720, true);
        FlxG::scaleMode->scale->set(1, 1);  // no stage to measure: the game fills it 1:1
        camera = rt::make<FlxCamera>();
    }
    void TearDown() override {
        camera->destroy();
        FlxG::shutdown();
    }
    // Makes a plain FlxObject, not a sprite. The difference matters for the lead, which a plain
    // object does not get.
    static rt::Ref<FlxObject> object(double x, double y, double w, double h) { return rt::make<FlxObject>(x, y, w, h); }

    rt::Ref<FlxCamera> camera;
};

}  // namespace

TEST_F(CameraFollow, EachStyleBuildsItsDeadZone) {
    struct Case {
        FlxCameraFollowStyle style;
        double x, y, w, h;
    };
    auto target = object(0, 0, 100, 200);
    // LOCKON takes the target's size and centres it, then lifts it by a quarter of its height: x =
    // (1280 - 100) / 2 = 590 and y = (720 - 200) / 2 - 50 = 210. PLATFORMER is an eighth of the
    // width by a third of the height, lifted the same way: 240 - 60 = 180. The top-down zones are
    // centred squares with a quarter and an eighth of the longer side, 320 and 160.
    for (auto c : {Case{FlxCameraFollowStyle::LOCKON, 590, 210, 100, 200}, Case{FlxCameraFollowStyle::PLATFORMER, 560, 180, 160, 240},
                   Case{FlxCameraFollowStyle::TOPDOWN, 480, 200, 320, 320}, Case{FlxCameraFollowStyle::TOPDOWN_TIGHT, 560, 280, 160, 160},
                   Case{FlxCameraFollowStyle::SCREEN_BY_SCREEN, 0, 0, 1280, 720}}) {
        camera->follow(target, c.style);
        ASSERT_TRUE(camera->deadzone) << toString(c.style);
        EXPECT_DOUBLE_EQ(camera->deadzone->x, c.x) << toString(c.style);
        EXPECT_DOUBLE_EQ(camera->deadzone->y, c.y) << toString(c.style);
        EXPECT_DOUBLE_EQ(camera->deadzone->width, c.w) << toString(c.style);
        EXPECT_DOUBLE_EQ(camera->deadzone->height, c.h) << toString(c.style);
        EXPECT_EQ(camera->style, c.style);
    }
    // The zone left by the last style in the loop must be dropped, not kept.
    camera->follow(target, FlxCameraFollowStyle::NO_DEAD_ZONE);
    EXPECT_EQ(camera->deadzone, nullptr);
}

TEST_F(CameraFollow, DefaultFollowIsLockOnAndSnapsEveryUpdate) {
    auto target = object(1000, 500, 100, 200);
    camera->follow(target);
    EXPECT_EQ(camera->style, FlxCameraFollowStyle::LOCKON);
    EXPECT_DOUBLE_EQ(camera->followLerp, 1.0);
    camera->update(1.0 / 60);
    // The target's box sits exactly in the dead zone (590, 210).
    EXPECT_DOUBLE_EQ(camera->scroll->x, 1000 - 590);
    EXPECT_DOUBLE_EQ(camera->scroll->y, 500 - 210);
    // With a lerp of 1 there is no easing, so a target moved by 200 moves the scroll by 200 in one
    // update.
    target->x = 1200;
    camera->update(1.0 / 60);
    EXPECT_DOUBLE_EQ(camera->scroll->x, 1200 - 590);
}

TEST_F(CameraFollow, NoDeadZoneCentresOnTheMidpointPlusOffsetIgnoringLerpAndLead) {
    auto target = rt::make<FlxSprite>(300, 400);
    target->setSize(20, 40);
    camera->follow(target, FlxCameraFollowStyle::NO_DEAD_ZONE, 0.01);
    camera->targetOffset->set(5, -5);
    camera->followLead->set(10, 10);
    camera->update(1.0 / 60);
    // The move happens after a first update, so a lead of 10 would have a step of 50 to act on if
    // this style used it.
    target->x += 50;
    camera->update(1.0 / 60);
    // The midpoint is 350 + 20 / 2 = 360; adding the offset 5 and taking off half the width gives
    // -275. In y it is 420 - 5 - 360 = 55.
    EXPECT_DOUBLE_EQ(camera->scroll->x, 350 + 10 + 5 - 640);
    EXPECT_DOUBLE_EQ(camera->scroll->y, 400 + 20 - 5 - 360);
    // This style never moves the goal, so snapping lands on the untouched goal.
    camera->snapToTarget();
    EXPECT_DOUBLE_EQ(camera->scroll->x, 0);
    EXPECT_DOUBLE_EQ(camera->scroll->y, 0);
}

TEST_F(CameraFollow, LerpIsBoundedAndEasesAFixedFractionPerUpdate) {
    EXPECT_DOUBLE_EQ(camera->set_followLerp(-1), 0);
    // The upper bound is 1 here, but it shrinks as the update rate rises: at 120 updates per
    // second it is 0.5.
    EXPECT_DOUBLE_EQ(camera->set_followLerp(5), 1);

    FlxG::updateFramerate = 120;
    auto target = object(0, 0, 100, 200);
    // The share covered per update is the lerp times the rate over 60: 0.25 · 120 / 60 = 0.5.
    camera->follow(target, FlxCameraFollowStyle::LOCKON, 0.25);
    EXPECT_DOUBLE_EQ(camera->followLerp, 0.25);
    // The goal is (-590, -210); every update covers half of what is left, whatever the elapsed time.
    camera->update(1.0 / 120);
    EXPECT_DOUBLE_EQ(camera->scroll->x, -295);
    EXPECT_DOUBLE_EQ(camera->scroll->y, -105);
    camera->update(0.5);
    // Half of the remaining 295 is added to -295. The long elapsed time of 0.5 s makes no
    // difference.
    EXPECT_DOUBLE_EQ(camera->scroll->x, -442.5);

    camera->set_followLerp(0.5);  // the largest at 120 updates/s: it snaps
    camera->update(1.0 / 120);
    EXPECT_DOUBLE_EQ(camera->scroll->x, -590);

    camera->set_followLerp(0);
    target->x = 5000;
    camera->update(1.0 / 120);
    // A lerp of 0 freezes the scroll, however far the target goes.
    EXPECT_DOUBLE_EQ(camera->scroll->x, -590);
}

TEST_F(CameraFollow, LeadStartsOnTheUpdateAfterFollowAndUsesTheRawPosition) {
    auto target = rt::make<FlxSprite>(0, 0);
    target->setSize(100, 200);
    camera->follow(target);
    // The lead multiplies the target's movement since the last update, so the first update after
    // follow has nothing to multiply.
    camera->followLead->set(2, 0);
    // A large offset makes it plain if the lead is computed from the offset position instead of
    // the target's own x.
    camera->targetOffset->set(1000, 0);
    camera->update(1.0 / 60);
    EXPECT_DOUBLE_EQ(camera->scroll->x, 1000 - 590);  // no lead on the first update
    target->x = 10;
    camera->update(1.0 / 60);
    // The dead-zone rule puts the goal at 1010 - 590; the lead adds 10 × 2.
    EXPECT_DOUBLE_EQ(camera->scroll->x, 1010 - 590 + 20);

    // A plain object gets no lead.
    auto plain = object(0, 0, 100, 200);
    // Offset and lead stay set when the target changes: the 1000 still counts below, while the
    // lead of 2 has no effect on a plain object.
    camera->follow(plain);
    camera->update(1.0 / 60);
    EXPECT_DOUBLE_EQ(camera->scroll->x, 1000 - 590);
    plain->x = 10;
    camera->update(1.0 / 60);
    EXPECT_DOUBLE_EQ(camera->scroll->x, 1010 - 590);
}

TEST_F(CameraFollow, ScreenByScreenMovesOneWholeScreenAtTheEdges) {
    auto target = object(1280, 0, 10, 10);
    camera->follow(target, FlxCameraFollowStyle::SCREEN_BY_SCREEN);
    camera->update(1.0 / 60);
    // A target exactly on the right edge, x = 1280, already belongs to the next screen. At
    // 1279.999 it lies left of the new view, and the camera goes back.
    EXPECT_DOUBLE_EQ(camera->scroll->x, 1280);
    EXPECT_DOUBLE_EQ(camera->scroll->y, 0);
    target->x = 1280 - 0.001;
    camera->update(1.0 / 60);
    EXPECT_DOUBLE_EQ(camera->scroll->x, 0);
    // One screen per update at most.
    target->x = 5000;
    camera->update(1.0 / 60);
    // 5000 lies in the fourth screen, counted from 0 as the third, yet this update only gets from
    // 0 to 1280.
    EXPECT_DOUBLE_EQ(camera->scroll->x, 1280);
}

TEST_F(CameraFollow, ScrollBoundsWidenWithZoomAndTheUpperBoundWins) {
    struct Case {
        double zoom, minX, maxX, start, expected;
    };
    // At zoom 1 the largest scroll is 2000 - 1280 = 720. At zoom 2 only 640 units are visible, 320
    // less on either side, so the limits widen to -320 and 2000 - 1280 + 320 = 1040. In the last
    // case the range is narrower than the view: the upper limit 1000 - 1280 = -280 lies below the
    // lower one and wins.
    for (auto c : {Case{1, 0, 2000, -100, 0}, Case{1, 0, 2000, 5000, 720}, Case{2, 0, 2000, -1000, -320}, Case{2, 0, 2000, 5000, 1040},
                   Case{1, 0, 1000, 500, -280}}) {
        camera->set_zoom(c.zoom);
        camera->setScrollBounds(c.minX, c.maxX, std::nullopt, std::nullopt);
        camera->scroll->set(c.start, 12345);
        camera->update(1.0 / 60);
        EXPECT_DOUBLE_EQ(camera->scroll->x, c.expected) << "zoom " << c.zoom << " start " << c.start;
        EXPECT_DOUBLE_EQ(camera->scroll->y, 12345);  // no bound on y
    }
    camera->set_zoom(1);
    // Without arguments the four bounds are 0, and the scroll is limited at once, with no update
    // needed. The upper bound wins again: 0 - 1280 and 0 - 720.
    camera->setScrollBoundsRect();
    EXPECT_DOUBLE_EQ(camera->scroll->x, -1280);
    EXPECT_DOUBLE_EQ(camera->scroll->y, -720);
    EXPECT_EQ(camera->minScrollX, 0.0);
    EXPECT_EQ(camera->maxScrollY, 0.0);

    camera->setScrollBoundsRect(10, 20, 3000, 4000, true);
    EXPECT_DOUBLE_EQ(FlxG::worldBounds->width, 3000);
    // The maximum is position plus size, 10 + 3000. The final true also passes the rectangle on to
    // the world bounds.
    EXPECT_EQ(camera->maxScrollX, 3010.0);
}

TEST_F(CameraFollow, CopyFromTakesBoundsTargetAndDeadZoneOnly) {
    auto other = rt::make<FlxCamera>();
    auto target = object(0, 0, 100, 200);
    other->follow(target, FlxCameraFollowStyle::TOPDOWN, 0.5);
    other->setScrollBounds(1, 2, 3, 4);
    EXPECT_EQ(camera->copyFrom(other), camera);
    EXPECT_EQ(camera->target, target);
    EXPECT_EQ(camera->maxScrollY, 4.0);
    ASSERT_TRUE(camera->deadzone);
    EXPECT_NE(camera->deadzone, other->deadzone);  // a copy, not the same rectangle
    EXPECT_DOUBLE_EQ(camera->deadzone->width, 320);
    // Style and lerp stay as they were, so the copy has a TOPDOWN zone but no style, and it
    // follows at 1 instead of 0.5.
    EXPECT_FALSE(camera->style.has_value());
    EXPECT_DOUBLE_EQ(camera->followLerp, 1);
    // TearDown only destroys the fixture's own camera.
    other->destroy();
}

TEST_F(CameraFollow, FollowStylesByName) {
    auto& info = rt::EnumTraits<FlxCameraFollowStyle>::info();
    // Pins the index, so a reordering of the styles that moves this one fails here.
    EXPECT_EQ(info.indexOf("TOPDOWN_TIGHT"), 3);
    EXPECT_EQ(toString(FlxCameraFollowStyle::SCREEN_BY_SCREEN), "FlxCameraFollowStyle.SCREEN_BY_SCREEN");
    auto target = object(0, 0, 100, 200);
    auto call = camera->getFieldByName("follow");
    // The lerp is left out and falls back to 1.
    call({rt::toDynamic(target), rt::toDynamic(FlxCameraFollowStyle::PLATFORMER)});
    EXPECT_EQ(camera->style, FlxCameraFollowStyle::PLATFORMER);
    EXPECT_DOUBLE_EQ(camera->followLerp, 1);
    // A write by name is bounded just like set_followLerp, so -3 ends up as 0.
    camera->setFieldByName("followLerp", rt::Dynamic(-3.0));
    EXPECT_DOUBLE_EQ(camera->followLerp, 0);
}

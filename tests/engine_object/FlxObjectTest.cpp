/*
 * Checks one object through its whole life: defaults, the motion step, contacts, damage and reset,
 * position helpers, path links and destroy. Much of it hangs on update(), which copies the
 * position into last, shifts touching into wasTouching, lets an active path run and then applies
 * the motion. Tests that change the screen size or world bounds in FlxG put the old values back at
 * the end, because those are shared with other tests.
 */
#include <gtest/gtest.h>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/FlxObject.h"
#include "engine/math/FlxCallbackPoint.h"
#include "engine/path/FlxPath.h"
#include "tests/engine_object/TestObjects.h"

using zazovu::FlxObject;
using zazovu::math::FlxPoint;
using zazovu::path::FlxPath;

namespace {

TEST(FlxObject, AFreshObjectHasTheClassDefaults) {
    auto o = rt::make<FlxObject>(1, 2, 3, 4);
    EXPECT_EQ(o->x, 1);
    EXPECT_EQ(o->y, 2);
    EXPECT_EQ(o->width, 3);
    EXPECT_EQ(o->height, 4);
    EXPECT_FALSE(o->pixelPerfectPosition);
    EXPECT_FALSE(o->pixelPerfectRender.has_value());
    EXPECT_EQ(o->maxVelocity->x, 10000);
    EXPECT_EQ(o->maxVelocity->y, 10000);
    EXPECT_EQ(o->maxAngular, 10000);
    EXPECT_EQ(o->mass, 1);
    EXPECT_EQ(o->health, 1);
    EXPECT_EQ(o->allowCollisions, 0x1111);
    EXPECT_TRUE(o->collisonXDrag);
    EXPECT_TRUE(o->moves);
    EXPECT_EQ(o->zazovuType, 1);
    // last starts at the constructor position, not at 0, so a new object does not look as if it
    // had just moved there.
    EXPECT_EQ(o->last->x, 1);
    EXPECT_EQ(o->last->y, 2);
    EXPECT_EQ(o->scrollFactor->x, 1);
}

TEST(FlxObject, TheConstructorGoesThroughTheSubclassSetters) {
    auto o = rt::make<testobjects::Recording>();
    // The position goes through the setters before initVars runs, so an overriding set_x or set_y
    // must not depend on anything that initVars prepares.
    EXPECT_EQ(o->calls, (std::vector<std::string>{"set_x", "set_y", "initVars"}));
}

TEST(FlxObject, MotionIsAMidpointStep) {
    struct Case {
        double velocity, acceleration, drag, max, movedBy, endVelocity;
        const char* why;
    };
    // The distance uses the mean of the old and new speed. From rest, 100 * 0.5 gives speed 50,
    // the mean is 25, and 25 * 0.5 s moves 12.5. Drag of 400 would take off 200 but stops at 0, so
    // the mean is 50 and the distance 25. The third case reaches 500 and is cut to 50 before the
    // mean is taken, while a cap of 0 lets the 500 stand.
    for (auto c : {Case{0, 100, 0, 10000, 12.5, 50, "acceleration from rest"}, Case{100, 0, 400, 10000, 25, 0, "drag stops the object"},
                   Case{0, 1000, 0, 50, 12.5, 50, "the cap holds"}, Case{0, 1000, 0, 0, 125, 500, "a cap of 0 is no cap"}}) {
        auto o = rt::make<FlxObject>();
        o->velocity->x = c.velocity;
        o->acceleration->x = c.acceleration;
        o->drag->x = c.drag;
        o->maxVelocity->x = c.max;
        o->update(0.5);
        EXPECT_DOUBLE_EQ(o->x, c.movedBy) << c.why;
        EXPECT_DOUBLE_EQ(o->velocity->x, c.endVelocity) << c.why;
        EXPECT_EQ(o->y, 0) << c.why;
    }
}

TEST(FlxObject, DragBringsAMovingObjectToRestAndKeepsItThere) {
    auto o = rt::make<FlxObject>();
    // Opposite signs show that drag works towards 0 from both sides. One step takes off 400 * 0.25
    // = 100, so the speed is 0 after the first update and the others must not push it past 0.
    o->velocity->set(100, -100);
    o->drag->set(400, 400);
    for (int i = 0; i < 4; ++i) o->update(0.25);
    EXPECT_EQ(o->velocity->x, 0);
    EXPECT_EQ(o->velocity->y, 0);
    double restX = o->x;
    o->update(0.25);
    EXPECT_EQ(o->x, restX);
}

TEST(FlxObject, AngularMotionTurnsTheAngle) {
    auto o = rt::make<FlxObject>();
    // Follows the same midpoint rule as the position: the speed goes from 0 to 50, and the mean of
    // 25 over 0.5 s turns the angle by 12.5.
    o->angularAcceleration = 100;
    o->update(0.5);
    EXPECT_DOUBLE_EQ(o->angle, 12.5);
    EXPECT_DOUBLE_EQ(o->angularVelocity, 50);
}

TEST(FlxObject, UpdateShiftsContactsEvenWhenNotMoving) {
    auto o = rt::make<FlxObject>();
    o->set_moves(false);
    o->velocity->x = 100;
    // Written directly, so last still holds the old position until update copies it.
    o->x = 7;
    o->touching = FlxObject::FLOOR;
    o->update(1);
    EXPECT_EQ(o->x, 7);
    EXPECT_EQ(o->last->x, 7);
    EXPECT_EQ(o->wasTouching, FlxObject::FLOOR);
    EXPECT_EQ(o->touching, FlxObject::NONE);
}

TEST(FlxObject, JustTouchedOnlyInTheFirstFrameOfAContact) {
    auto o = rt::make<FlxObject>();
    o->touching = FlxObject::FLOOR;
    EXPECT_TRUE(o->justTouched(FlxObject::FLOOR));
    EXPECT_TRUE(o->isTouching(FlxObject::DOWN));
    o->update(0.1);
    // update has just cleared touching, so the contact has to be set again to last into a second
    // frame. Now wasTouching holds the floor too, and the contact no longer counts as new.
    o->touching = FlxObject::FLOOR;
    EXPECT_FALSE(o->justTouched(FlxObject::FLOOR));
    EXPECT_TRUE(o->isTouching(FlxObject::FLOOR));
    EXPECT_FALSE(o->isTouching(FlxObject::WALL));
}

TEST(FlxObject, HurtKillsAtZeroAndBelow) {
    struct Case {
        double damage, health;
        bool alive;
    };
    // A fresh object has health 1. Negative damage heals, 1 + 5 = 6, and health is not clamped at
    // 0: damage of 3 leaves -2.
    for (auto c : {Case{1, 0, false}, Case{-5, 6, true}, Case{0.5, 0.5, true}, Case{3, -2, false}}) {
        auto o = rt::make<FlxObject>();
        o->hurt(c.damage);
        EXPECT_EQ(o->health, c.health) << c.damage;
        EXPECT_EQ(o->alive, c.alive) << c.damage;
        EXPECT_EQ(o->exists, c.alive) << c.damage;
    }
}

TEST(FlxObject, ResetBringsAKilledObjectBackAtRest) {
    auto o = rt::make<FlxObject>();
    o->velocity->set(5, 5);
    o->touching = FlxObject::ANY;
    o->wasTouching = FlxObject::ANY;
    o->kill();
    // reset also moves last, otherwise the jump to the new place would count as motion in the next
    // collision test.
    o->reset(10, 20);
    EXPECT_TRUE(o->alive && o->exists);
    EXPECT_EQ(o->x, 10);
    EXPECT_EQ(o->last->y, 20);
    EXPECT_EQ(o->velocity->x, 0);
    EXPECT_EQ(o->touching, 0);
    EXPECT_EQ(o->wasTouching, 0);
}

TEST(FlxObject, ScreenCenterChangesOnlyTheAxesAsked) {
    // A failed EXPECT does not leave the function, so the lines that restore these globals still
    // run. An ASSERT in between would skip them.
    auto savedWidth = zazovu::FlxG::width, savedHeight = zazovu::FlxG::height;
    zazovu::FlxG::width = 640;
    zazovu::FlxG::height = 480;
    auto o = rt::make<FlxObject>(1, 2, 40, 20);
    o->screenCenter(zazovu::util::FlxAxes::X);
    // (640 - 40) / 2 = 300, and below (480 - 20) / 2 = 230.
    EXPECT_EQ(o->x, 300);
    EXPECT_EQ(o->y, 2);
    o->screenCenter(zazovu::util::FlxAxes::Y);
    EXPECT_EQ(o->y, 230);
    o->setPosition(0, 0);
    o->screenCenter();
    EXPECT_EQ(o->x, 300);
    EXPECT_EQ(o->y, 230);
    zazovu::FlxG::width = savedWidth;
    zazovu::FlxG::height = savedHeight;
}

TEST(FlxObject, PositionHelpersFillTheGivenValueOrAPooledOne) {
    auto o = rt::make<FlxObject>(10, 20, 4, 6);
    auto mid = o->getMidpoint();
    EXPECT_EQ(mid->x, 12);
    EXPECT_EQ(mid->y, 23);
    auto mine = FlxPoint::get();
    // The very point passed in comes back, filled, not a copy of it.
    EXPECT_EQ(o->getPosition(mine), mine);
    EXPECT_EQ(mine->x, 10);
    auto box = o->getHitbox();
    EXPECT_EQ(box->width, 4);
    EXPECT_EQ(box->y, 20);
}

TEST(FlxObject, ScreenPositionSnapsToWholePixelsWhenAsked) {
    auto o = rt::make<FlxObject>(-0.5, 2.75);
    auto p = o->getScreenPosition();
    EXPECT_EQ(p->x, -0.5);
    o->pixelPerfectPosition = true;
    o->getScreenPosition(p);
    // Snapping rounds down, not towards 0: -0.5 becomes -1 and 2.75 becomes 2.
    EXPECT_EQ(p->x, -1);
    EXPECT_EQ(p->y, 2);
}

TEST(FlxObject, SolidIsAnyOfTheFourSides) {
    auto o = rt::make<FlxObject>();
    o->set_solid(false);
    EXPECT_FALSE(o->get_solid());
    EXPECT_EQ(o->allowCollisions, FlxObject::NONE);
    // A single open side is enough to count as solid, so get_solid does not tell whether all four
    // collide.
    o->set_allowCollisions(FlxObject::LEFT);
    EXPECT_TRUE(o->get_solid());
    o->set_solid(true);
    EXPECT_EQ(o->allowCollisions, FlxObject::ANY);
}

// Taking a path from an object that had none, or giving none to one that had one, used to
// reach through the missing path.
TEST(FlxObject, PathsAreSwappedSafelyWhicheverSideIsMissing) {
    auto o = rt::make<FlxObject>();
    auto first = rt::make<FlxPath>();
    EXPECT_EQ(o->set_path(nullptr), nullptr);  // none to none
    o->set_path(first);
    EXPECT_EQ(first->get_object(), o);
    o->set_path(first);  // the same path again changes nothing
    EXPECT_EQ(first->get_object(), o);
    auto second = rt::make<FlxPath>();
    // The link runs both ways. Replacing the path has to clear the object held by the old one, or
    // two paths would claim the same object.
    o->set_path(second);
    EXPECT_EQ(first->get_object(), nullptr);
    EXPECT_EQ(second->get_object(), o);
    o->set_path(nullptr);
    EXPECT_EQ(second->get_object(), nullptr);
    EXPECT_EQ(o->path, nullptr);
}

TEST(FlxObject, AnActivePathIsUpdatedBeforeTheMotion) {
    // Sets the speed from inside the path's own update, which makes the order of path and motion
    // visible in the position.
    struct Steering : FlxPath {
        void update(rt::Float) override {
            if (auto o = get_object()) o->velocity->set(10, 0);
        }
    };
    auto o = rt::make<FlxObject>();
    auto path = std::make_shared<Steering>();
    o->set_path(path);
    o->update(1);
    EXPECT_EQ(o->x, 0);  // not active yet
    path->active = true;
    o->update(1);
    // The speed set by the path is used in the same update, 10 * 1 s. Had the motion run first, x
    // would still be 0.
    EXPECT_EQ(o->x, 10);
}

TEST(FlxObject, DestroyHandsThePointsBackAndLateCallsAreHarmless) {
    auto o = rt::make<FlxObject>();
    // Keeps hold of the point, since the object sets its own field to null on destroy.
    auto velocity = o->velocity;
    auto path = rt::make<FlxPath>();
    o->set_path(path);
    o->destroy();
    EXPECT_TRUE(velocity->_inPool);
    EXPECT_EQ(o->velocity, nullptr);
    EXPECT_EQ(o->_rect, nullptr);
    EXPECT_EQ(o->path, path);  // not owned
    EXPECT_FALSE(o->exists);
    // The speed and other points are gone now, so update and separate have to cope with null
    // fields; separate answers false.
    o->update(1);
    EXPECT_FALSE(FlxObject::separate(o, rt::make<FlxObject>()));
    // What works in screen space takes a scratch point and rectangle again.
    o->x = 3, o->y = 4, o->set_width(5), o->set_height(6);
    auto camera = rt::make<zazovu::FlxCamera>(0, 0, 100, 100);
    auto box = o->getBoundingBox(camera);
    // Stops the test here on null, because the next lines read through box.
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->x, 3);
    EXPECT_EQ(box->width, 5);
    EXPECT_TRUE(o->isOnScreen(camera));
    EXPECT_TRUE(o->overlapsPoint(zazovu::math::FlxPoint::get(4, 5), true, camera));
    EXPECT_TRUE(o->overlaps(rt::make<FlxObject>(0, 0, 10, 10), true, camera));
    EXPECT_FALSE(o->overlapsAt(50, 50, rt::make<FlxObject>(0, 0, 10, 10), true, camera));
}

TEST(FlxObject, WorldBoundsDecideWhetherTheObjectIsInTheWorld) {
    auto saved = zazovu::FlxG::worldBounds;
    zazovu::FlxG::worldBounds = zazovu::math::FlxRect::get(0, 0, 100, 100);
    // Covers 90 to 110 and so lies partly inside bounds that end at 100. The next object starts at
    // 100 and shares only the edge, which is not enough.
    EXPECT_TRUE(rt::make<FlxObject>(90, 90, 20, 20)->inWorldBounds());
    EXPECT_FALSE(rt::make<FlxObject>(100, 0, 20, 20)->inWorldBounds());
    zazovu::FlxG::worldBounds = saved;
}

TEST(FlxObject, TextShowsPositionSizeVisibilityAndVelocity) {
    auto o = rt::make<FlxObject>(1, 2, 3, 4);
    EXPECT_EQ(o->toString(), "(x: 1 | y: 2 | w: 3 | h: 4 | visible: true | velocity: (x: 0 | y: 0))");
}

}  // namespace

namespace {

// A sprite's own points written on the frame path still reach a subclass's setters, in the
// order and number the plain setters are called.
TEST(FlxObject, FramePathWritesReachAPointSubclassSetters) {
    using zazovu::math::FlxCallbackPoint;
    std::vector<std::string> calls;
    // Makes a callback that logs a fixed name. It holds calls by reference, so the points must not
    // be written to after this test ends.
    auto recorder = [&calls](const char* what) { return [&calls, what](rt::Ref<FlxPoint>) { calls.emplace_back(what); }; };
    auto o = rt::make<FlxObject>(5, 6, 10, 10);
    o->last = rt::make<FlxCallbackPoint>(recorder("last.x"), recorder("last.y"), recorder("last.xy"));
    o->velocity = rt::make<FlxCallbackPoint>(recorder("velocity.x"), recorder("velocity.y"), recorder("velocity.xy"));
    // A plain write to the field reaches no callback, which is why the log expected below starts
    // with last.x.
    o->velocity->x = 120;
    o->update(0.5);
    // One full set of last comes first, then two writes for each axis of the velocity, also for y,
    // whose speed stays 0.
    EXPECT_EQ(calls, (std::vector<std::string>{"last.x", "last.y", "last.xy", "velocity.x", "velocity.x", "velocity.y", "velocity.y"}));
    EXPECT_EQ(o->last->x, 5);
    // 5 + 120 * 0.5 = 65, so the replaced points do not change the motion.
    EXPECT_EQ(o->x, 65);

    // Drops the entries from update, so that the next list holds only what getScreenPosition
    // writes.
    calls.clear();
    o->pixelPerfectPosition = false;
    auto screen = rt::make<FlxCallbackPoint>(recorder("screen.x"), recorder("screen.y"), recorder("screen.xy"));
    EXPECT_EQ(o->getScreenPosition(screen), screen) << "the given point is the answer";
    // The point is set as a whole and then each axis is written once more.
    EXPECT_EQ(calls, (std::vector<std::string>{"screen.x", "screen.y", "screen.xy", "screen.x", "screen.y"}));
    EXPECT_EQ(screen->x, 65);
}

}  // namespace

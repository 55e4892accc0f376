/*
 * Drives path following from the outside: a path is attached to an object, started on a list of
 * nodes, and then moved along only by updating the object in frames of 1/120 s. In such a frame
 * the path picks the node and sets the velocity first, and the object's own motion comes after, so
 * positions read after an update already include one step beyond a snap. Other tests edit the node
 * list directly to pin down which points belong to the path and which to the caller.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/FlxObject.h"
#include "engine/math/FlxPoint.h"
#include "engine/path/FlxPath.h"
#include "runtime/Reflect.h"
#include "tests/engine_motion/MotionFixture.h"

using namespace motiontest;
using zazovu::math::FlxPoint;
using zazovu::path::FlxPath;

namespace {

// At the usual speed of 100 px/s one such frame covers 0.8333 px, which is also the distance
// within which a node counts as reached.
constexpr double frame120 = 1.0 / 120;

class ObjectPath : public MotionTest {
protected:
    // Makes new points outside the pool, so a test's nodes are never shared with another test.
    static FlxPath::Nodes nodes(std::initializer_list<std::pair<double, double>> coordinates) {
        auto list = rt::newList<rt::Ref<FlxPoint>>();
        for (auto [x, y] : coordinates) list->push_back(rt::make<FlxPoint>(x, y));
        return list;
    }
    // An object of no size, so that its corner is its centre.
    static rt::Ref<FlxObject> dot(double x, double y) { return rt::make<FlxObject>(x, y, 0, 0); }
    // Ties the path to the object before starting it, so that object->update alone is enough to
    // run both.
    static rt::Ref<FlxPath> follow(const rt::Ref<FlxObject>& object, const FlxPath::Nodes& list, double speed, rt::Int mode) {
        auto path = rt::make<FlxPath>();
        object->set_path(path);
        path->start(list, speed, mode);
        return path;
    }
    // Runs the object frame by frame and gives each node index the path heads for, in order.
    static std::vector<rt::Int> targets(const rt::Ref<FlxObject>& object, const rt::Ref<FlxPath>& path, int frames) {
        // The list opens with the index chosen by start, before any update, and then grows only on
        // a change, so frames spent heading for one node leave a single entry.
        std::vector<rt::Int> seen{path->nodeIndex};
        for (int i = 0; i < frames; ++i) {
            object->update(frame120);
            if (path->nodeIndex != seen.back()) seen.push_back(path->nodeIndex);
        }
        return seen;
    }
};

}  // namespace

TEST_F(ObjectPath, AForwardPathSnapsOntoEachNodeAndEndsOnTheLast) {
    // The centre starts at (-35, 25), level with both nodes, so the whole run is horizontal and y
    // must stay at 20.
    auto object = rt::make<FlxObject>(-40, 20, 10, 10);
    object->set_immovable(false);
    auto path = follow(object, nodes({{0, 25}, {100, 25}}), 100, FlxPath::FORWARD);
    int completions = 0;
    path->onComplete = [&](rt::Ref<FlxPath> p) {
        EXPECT_EQ(p, path);
        ++completions;
    };
    std::vector<double> snapsX;
    // The way is 35 + 100 = 135 px, about 162 frames; the limit of 240 only keeps a path that
    // never finishes from hanging the test.
    for (int i = 0; i < 240 && !path->finished; ++i) {
        rt::Int before = path->nodeIndex;
        object->update(frame120);
        // The path holds the object immovable while it runs and gives back the earlier value,
        // false here, in the update that finishes it.
        EXPECT_TRUE(object->immovable || path->finished);
        // Snapped before the object's own motion of the same frame moved it on.
        if (path->nodeIndex != before || path->finished) snapsX.push_back(object->x + 5 - object->velocity->x * frame120);
    }
    ASSERT_TRUE(path->finished);
    // Both sizes are asserted, not just expected, because the next lines index the vector.
    ASSERT_EQ(snapsX.size(), 2u);
    EXPECT_NEAR(snapsX[0], 0, 1e-9);  // the centre lands on each node
    EXPECT_EQ(snapsX[1], 100);
    // Nodes are met by the centre, so a 10 by 10 object ends with its corner 5 px before the node
    // on both axes: y 25 - 5 and, below, x 100 - 5.
    EXPECT_EQ(object->y, 20);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(path->active);
    EXPECT_EQ(object->velocity->x, 0);
    EXPECT_EQ(object->velocity->y, 0);
    EXPECT_FALSE(object->immovable);
    // Updates after the end must neither complete the path a second time nor move the object.
    for (int i = 0; i < 10; ++i) object->update(frame120);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(object->x, 95);
}

TEST_F(ObjectPath, ModesVisitTheNodesInTheirOrder) {
    struct Case {
        const char* name;
        rt::Int mode;
        std::vector<rt::Int> order;
        // The least number of completions, as the run goes on past the listed order. A yoyo
        // completes at each turn, here at nodes 2, 0 and 2; a loop completes at each wrap.
        int completions;
    };
    std::vector<Case> cases{
        {"yoyo", FlxPath::YOYO, {0, 1, 2, 1, 0, 1, 2, 1}, 3},
        {"loop forward", FlxPath::LOOP_FORWARD, {0, 1, 2, 0, 1, 2, 0, 1}, 2},
        {"loop backward", FlxPath::LOOP_BACKWARD, {2, 1, 0, 2, 1, 0, 2, 1}, 2},
    };
    for (auto& c : cases) {
        auto object = dot(0, 0);
        // Backward loops begin at the last node, so the object is put there and reaches it in the
        // first frame, as the others do with node 0.
        if (c.mode == FlxPath::LOOP_BACKWARD) object->setPosition(100, 0);
        auto path = follow(object, nodes({{0, 0}, {50, 0}, {100, 0}}), 100, c.mode);
        int completions = 0;
        path->onComplete = [&](rt::Ref<FlxPath>) { ++completions; };
        // Five seconds allow 500 px, while the longest order needs about 400: four legs of 100 px
        // for a loop, counting the way back to its first node.
        auto seen = targets(object, path, 120 * 5);
        // Cuts off what lies beyond the expected order. Taking the smaller size keeps resize from
        // padding a short run with zeros, which could pass for node 0.
        seen.resize(std::min(seen.size(), c.order.size()));
        EXPECT_EQ(seen, c.order) << c.name;
        EXPECT_GE(completions, c.completions) << c.name;
        EXPECT_FALSE(path->finished) << c.name;
        EXPECT_TRUE(path->active) << c.name;
    }
}

TEST_F(ObjectPath, BackwardOnOneAxisStartsAtTheLastNodeAndLeavesTheOtherAxisAlone) {
    auto object = dot(0, 42);
    object->velocity->set(0, 3);
    // Direction and axis are separate bits of one mode, so they are joined with a bitwise or.
    auto path = follow(object, nodes({{0, 0}, {50, 100}, {100, -100}}), 100, FlxPath::BACKWARD | FlxPath::HORIZONTAL_ONLY);
    EXPECT_EQ(path->nodeIndex, 2);
    object->update(frame120);
    EXPECT_EQ(object->velocity->x, 100);
    EXPECT_EQ(object->velocity->y, 3);  // kept, not steered
    // From x 0 to the last node at 100 and back to 0 is 200 px, about 240 frames. Meanwhile y
    // drifts from 42 to about 48, far from the nodes' 0, 100 and -100.
    for (int i = 0; i < 360 && !path->finished; ++i) object->update(frame120);
    ASSERT_TRUE(path->finished);
    EXPECT_EQ(path->nodeIndex, 0);
    EXPECT_EQ(object->x, 0);
    // y followed only its own velocity, never a node
    EXPECT_NE(object->y, 0);
    EXPECT_NE(object->y, 100);
    EXPECT_NE(object->y, -100);
}

TEST_F(ObjectPath, ANodeIsReachedWithinOneFramesTravel) {
    struct Case {
        double startX;
        bool snaps;
    };
    // 100 px/s over 1/120 s is 0.8333 px.
    for (auto c : {Case{-0.83, true}, Case{-0.84, false}}) {
        auto object = dot(c.startX, 0);
        auto path = follow(object, nodes({{0, 0}, {100, 0}}), 100, FlxPath::FORWARD);
        object->update(frame120);
        // 0.83 lies inside the 0.8333 px step, so the index moves on to 1; 0.84 lies just outside,
        // so node 0 is still the target.
        EXPECT_EQ(path->nodeIndex, c.snaps ? 1 : 0) << c.startX;
        if (c.snaps) {
            EXPECT_NEAR(object->x, 100 * frame120, 1e-12) << "snapped onto 0, then moved on";
        }
    }
}

TEST_F(ObjectPath, SpeedZeroNeverAdvancesNorSteers) {
    auto object = dot(0, 0);
    object->set_immovable(false);
    // The object already stands on node 0, yet with no speed the path must not count it as
    // reached.
    auto path = follow(object, nodes({{0, 0}, {10, 0}}), 0, FlxPath::FORWARD);
    for (int i = 0; i < 60; ++i) object->update(frame120);
    EXPECT_EQ(path->nodeIndex, 0);
    EXPECT_EQ(object->velocity->x, 0);
    EXPECT_TRUE(object->immovable);  // the first update's handling still happens
    EXPECT_EQ(path->speed, 0);
    // The sign of a speed is dropped: -30 is stored as 30.
    path->setProperties(-30);
    EXPECT_EQ(path->speed, 30);
}

TEST_F(ObjectPath, SteeringPointsAtTheNodeWithItsSpeed) {
    auto object = dot(0, 0);
    auto path = follow(object, nodes({{30, 40}}), 100, FlxPath::FORWARD);
    // The third argument turns on auto-rotation, which the last check of this test relies on.
    path->setProperties(100, FlxPath::FORWARD, true);
    object->update(frame120);
    // Toward (0.6, 0.8) × 100 at 143.13°, to the accuracy of the engine's fast angle helpers.
    EXPECT_NEAR(object->velocity->x, 60, 3);
    EXPECT_NEAR(object->velocity->y, 80, 3);
    EXPECT_NEAR(std::hypot(object->velocity->x, object->velocity->y), 100, 0.5);
    // The direction (30, 40) lies 53.13° from the x axis; path angles count from straight up,
    // which adds 90°.
    EXPECT_NEAR(path->angle, 143.13, 2);
    EXPECT_EQ(object->angle, path->angle);  // auto-rotated
}

TEST_F(ObjectPath, SettingANodePlacesTheObjectThere) {
    auto object = dot(0, 0);
    auto path = follow(object, nodes({{0, 0}, {10, 10}, {20, 30}}), 100, FlxPath::FORWARD);
    int completions = 0;
    path->onComplete = [&](rt::Ref<FlxPath>) { ++completions; };
    // Node 2 is the last one of a forward path, so placing the object there also ends the path and
    // calls the handler.
    path->setNode(2);
    EXPECT_EQ(object->x, 20);
    EXPECT_EQ(object->y, 30);
    EXPECT_EQ(path->nodeIndex, 2);
    EXPECT_TRUE(path->finished);
    EXPECT_EQ(completions, 1);
    // Without nodes there is nothing to place the object on: the end rules run at once.
    auto empty = rt::make<FlxPath>();
    // Any index on a path without nodes ends as -1, never as the 4 that was asked for.
    empty->setNode(4);
    EXPECT_EQ(empty->nodeIndex, -1);
    EXPECT_TRUE(empty->finished);
}

TEST_F(ObjectPath, DestroyPoolsOnlyThePointsThePathMade) {
    auto given = rt::make<FlxPoint>(1, 1);
    auto shared = FlxPoint::get(2, 2);  // a caller's pooled point, still in use
    auto callersList = rt::newList<rt::Ref<FlxPoint>>({given, shared});
    auto path = rt::make<FlxPath>();
    // The last argument makes the path use the caller's list itself, so the additions below show
    // up in callersList.
    path->start(callersList, 100, FlxPath::FORWARD, false, true);
    path->add(5, 5);
    path->addPoint(given);         // a copy of the path's own
    path->addPoint(shared, true);  // by reference again
    // Inserting at the front shifts the rest. The list is now (7, 7), given, shared, (5, 5), the
    // copy of given, shared; the path made those at 0, 3 and 4.
    path->addAt(7, 7, 0);
    ASSERT_EQ(callersList->size(), 6u);
    // References are taken before destroy, which removes these points from the list.
    auto own = {(*callersList)[0], (*callersList)[3], (*callersList)[4]};
    path->destroy();
    EXPECT_FALSE(given->_inPool);
    EXPECT_FALSE(shared->_inPool);
    for (auto& point : own) EXPECT_TRUE(point->_inPool);
    // The caller's list keeps the caller's points, and none that went back to the pool.
    EXPECT_EQ(*callersList, (std::vector<rt::Ref<FlxPoint>>{given, shared, shared}));
    EXPECT_EQ(path->get_nodes(), nullptr);
    EXPECT_EQ(path->get_object(), nullptr);
    path->add(1, 1);  // late calls are harmless
    path->update(frame120);
}

TEST_F(ObjectPath, ARemovedNodeGoesToTheCallerNotThePool) {
    auto path = rt::make<FlxPath>();
    path->add(0, 0)->add(1, 0)->add(2, 0);
    // The path made this point itself, and destroy pools such points while they are in the list;
    // once removed, it belongs to the caller.
    auto removed = path->removeAt(1);
    path->destroy();
    EXPECT_FALSE(removed->_inPool);
}

TEST_F(ObjectPath, RemoveAtTakesTheLastNodeForIndicesAtOrPastTheEnd) {
    struct Case {
        rt::Int index;
        double removedX;
        size_t left;
    };
    // Index 9 is past the end and takes the last node, x 2, just like index 2. An empty path
    // answers null instead.
    for (auto c : {Case{0, 0, 2}, Case{1, 1, 2}, Case{2, 2, 2}, Case{9, 2, 2}}) {
        auto path = rt::make<FlxPath>();
        path->add(0, 0)->add(1, 0)->add(2, 0);
        auto removed = path->removeAt(c.index);
        ASSERT_TRUE(removed) << c.index;
        EXPECT_EQ(removed->x, c.removedX) << c.index;
        EXPECT_EQ(path->get_nodes()->size(), c.left) << c.index;
    }
    auto empty = rt::make<FlxPath>();
    EXPECT_EQ(empty->removeAt(0), nullptr);
    EXPECT_EQ(empty->head(), nullptr);
    EXPECT_EQ(empty->tail(), nullptr);
}

TEST_F(ObjectPath, NodesTakenAwayWhileRunningNeverLeaveThePathOnAMissingNode) {
    auto object = dot(0, 0);
    object->set_immovable(false);
    auto path = follow(object, nodes({{0, 0}, {50, 0}, {100, 0}}), 100, FlxPath::FORWARD);
    // A quarter of a second covers 25 px: node 0 is behind the object and node 1, at 50, is its
    // target.
    for (int i = 0; i < 30; ++i) object->update(frame120);
    ASSERT_EQ(path->nodeIndex, 1);
    path->removeAt(2);
    // This takes away the very node the object is heading for, leaving an index that must fall
    // back to the only node left.
    path->removeAt(1);
    for (int i = 0; i < 30; ++i) object->update(frame120);  // heads for what is left
    EXPECT_EQ(path->nodeIndex, 0);
    // With no node left, the next update must end the path as usual, stopping the object and
    // giving back its immovable flag.
    path->removeAt(0);
    object->update(frame120);
    EXPECT_TRUE(path->finished);
    EXPECT_FALSE(object->immovable);
    EXPECT_EQ(object->velocity->x, 0);
}

TEST_F(ObjectPath, AHandlerMayTakeThePathAwayFromItsObject) {
    auto object = dot(0, 0);
    // The nodes are 1 px apart, so the loop wraps in the second frame and the handler detaches the
    // path in the middle of its own update. The local reference keeps the path alive after the
    // object lets go.
    auto path = follow(object, nodes({{0, 0}, {1, 0}}), 100, FlxPath::LOOP_FORWARD);
    path->onComplete = [&](rt::Ref<FlxPath>) { object->set_path(nullptr); };
    for (int i = 0; i < 10; ++i) object->update(frame120);
    EXPECT_EQ(object->path, nullptr);
    EXPECT_EQ(path->get_object(), nullptr);
}

TEST_F(ObjectPath, ByNameTheModesAndDefaultsAnswer) {
    const rt::ClassInfo* cls = rt::ClassInfo::byName("zazovu.path.FlxPath");
    ASSERT_TRUE(cls);
    EXPECT_EQ(cls->getStaticByName("YOYO").asInt(), 0x1000);
    EXPECT_EQ(cls->getStaticByName("VERTICAL_ONLY").asInt(), 0x100000);
    auto path = rt::make<FlxPath>();
    auto list = nodes({{1, 2}});
    // Only the list is passed, so speed, mode and the by-reference flag take their defaults, and
    // the list is copied.
    path->getFieldByName("start").fn()->call({rt::toDynamic(list)});
    EXPECT_EQ(path->speed, 100);
    EXPECT_TRUE(path->active);
    EXPECT_NE(path->get_nodes(), list);  // copied, the same points
    EXPECT_EQ((*path->get_nodes())[0], (*list)[0]);
}

/*
 * Checks which pairs of objects the quad tree reports, and ends with a full fall and landing
 * through FlxG::collide. A tree is taken with recycle, filled with load, run with execute and
 * handed back with destroy, after which it may be given out again. execute answers whether at
 * least one pair counted, and the notify callback sees the pairs that did.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/FlxG.h"
#include "engine/FlxObject.h"
#include "engine/group/FlxTypedGroup.h"
#include "engine/math/FlxRect.h"
#include "engine/system/FlxQuadTree.h"

using zazovu::FlxBasic;
using zazovu::FlxObject;
using zazovu::system::FlxQuadTree;

namespace {

using Pairs = std::vector<std::pair<FlxObject*, FlxObject*>>;

// Collects the reported pairs as bare pointers, which are compared for identity and order; the
// objects are kept alive by the test that made them.
struct QuadTree : ::testing::Test {
    Pairs pairs;
    FlxQuadTree::NotifyCallback notify() {
        return [this](rt::Ref<FlxObject> a, rt::Ref<FlxObject> b) { pairs.emplace_back(a.get(), b.get()); };
    }
    rt::Ref<FlxQuadTree> tree() { return FlxQuadTree::recycle(0, 0, 1000, 1000); }
};

TEST_F(QuadTree, TwoListsGiveEachOverlappingPairInTheirOrder) {
    auto a = rt::make<FlxObject>(0, 0, 10, 10);
    auto b = rt::make<FlxObject>(5, 5, 10, 10);
    auto far = rt::make<FlxObject>(500, 500, 10, 10);
    auto group = rt::make<zazovu::group::FlxTypedGroup<FlxBasic>>();
    group->add(b);
    group->add(far);
    auto t = tree();
    t->load(a, group, notify());
    EXPECT_TRUE(t->execute());
    // The object from the first list comes first in the pair, and far is not reported.
    EXPECT_EQ(pairs, (Pairs{{a.get(), b.get()}}));
    t->destroy();
}

TEST_F(QuadTree, OneListIsTestedAgainstItselfOncePerPair) {
    auto group = rt::make<zazovu::group::FlxTypedGroup<FlxBasic>>();
    auto a = rt::make<FlxObject>(0, 0, 10, 10), b = rt::make<FlxObject>(5, 0, 10, 10), c = rt::make<FlxObject>(8, 0, 10, 10);
    auto inner = rt::make<zazovu::group::FlxTypedGroup<FlxBasic>>();
    inner->add(c);
    group->add(a);
    group->add(b);
    group->add(inner);  // nested groups are walked
    auto t = tree();
    t->load(group, nullptr, notify());
    EXPECT_TRUE(t->execute());
    // The objects cover 0 to 10, 5 to 15 and 8 to 18, so all three overlap. Three pairs and not
    // six means that no pair comes back in reverse.
    EXPECT_EQ(pairs, (Pairs{{a.get(), b.get()}, {a.get(), c.get()}, {b.get(), c.get()}}));
    t->destroy();
}

TEST_F(QuadTree, TheProcessingCallbackDecidesWhatCounts) {
    auto a = rt::make<FlxObject>(0, 0, 10, 10), b = rt::make<FlxObject>(5, 5, 10, 10);
    auto t = tree();
    // The fourth argument is asked about each overlapping pair. On false the pair is not notified
    // and does not count for the result of execute.
    t->load(a, b, notify(), [](rt::Ref<FlxObject>, rt::Ref<FlxObject>) { return false; });
    EXPECT_FALSE(t->execute());
    EXPECT_TRUE(pairs.empty());
    t->destroy();
    t = tree();
    t->load(a, b, nullptr, &FlxObject::separate);
    EXPECT_FALSE(t->execute());  // still objects are not separated
    t->destroy();
}

TEST_F(QuadTree, DeadOutsideAndNonCollidingObjectsTakeNoPart) {
    auto a = rt::make<FlxObject>(0, 0, 10, 10);
    auto dead = rt::make<FlxObject>(0, 0, 10, 10);
    dead->kill();
    auto ghost = rt::make<FlxObject>(0, 0, 10, 10);
    ghost->set_solid(false);
    // These two overlap each other, from -45 to -40, so it is their place outside the tree's area
    // that keeps them from being reported.
    auto outsideA = rt::make<FlxObject>(-50, -50, 10, 10), outsideB = rt::make<FlxObject>(-45, -45, 10, 10);
    auto group = rt::make<zazovu::group::FlxTypedGroup<FlxBasic>>();
    for (auto& o : {dead, ghost, outsideA, outsideB}) group->add(o);
    group->add(a);
    auto t = tree();
    t->load(group, nullptr, notify());
    EXPECT_FALSE(t->execute());
    EXPECT_TRUE(pairs.empty());
    t->destroy();
}

TEST_F(QuadTree, ObjectsThatPassedThroughEachOtherInOneFrameStillMeet) {
    auto bullet = rt::make<FlxObject>(100, 0, 2, 2);
    // The bullet went from 0 to 100 and the wall stands at 50 to 55, so neither end position
    // touches it. The pair is found because the way from last to the present position is covered
    // as well.
    bullet->last->set(0, 0);
    auto wall = rt::make<FlxObject>(50, 0, 5, 10);
    auto t = tree();
    t->load(bullet, wall, notify());
    EXPECT_TRUE(t->execute());
    t->destroy();
}

TEST_F(QuadTree, DestroyedTreesAreReusedAndForgetTheirCallbacks) {
    auto t = tree();
    t->load(rt::make<FlxObject>(), nullptr, notify());
    t->destroy();
    t->destroy();  // a second hand-back does not cache it twice
    EXPECT_FALSE(t->_notifyCallback);
    auto again = FlxQuadTree::recycle(1, 2, 3, 4);
    EXPECT_EQ(again, t);
    EXPECT_EQ(again->width, 3);
    // t is in use again, so another tree must come. Had the second destroy cached t twice, it
    // would be given out here a second time.
    EXPECT_NE(FlxQuadTree::recycle(0, 0, 1, 1), t);
}

TEST_F(QuadTree, CollideLandsAFallingObjectOnAnImmovableFloor) {
    auto saved = zazovu::FlxG::worldBounds;
    zazovu::FlxG::worldBounds = zazovu::math::FlxRect::get(-10, -10, 1000, 1000);
    auto player = rt::make<FlxObject>(0, 0, 10, 10);
    player->acceleration->y = 600;
    auto floor = rt::make<FlxObject>(-50, 30, 200, 10);
    floor->set_immovable(true);
    bool landed = false;
    // Falling 20 px at 600 px/s² takes about 0.26 s, so the player spends most of this second at
    // rest on the floor and has to be held there each frame.
    for (int frame = 0; frame < 60; ++frame) {
        player->update(1.0 / 60);
        floor->update(1.0 / 60);
        // Has to follow the updates, since they clear the contacts. The flags read after the loop
        // come from the last call made here.
        if (zazovu::FlxG::collide(player, floor)) landed = true;
        EXPECT_LE(player->y, 20) << "frame " << frame;  // never sinks into the floor
    }
    EXPECT_TRUE(landed);
    EXPECT_EQ(player->y, 20);
    EXPECT_EQ(player->velocity->y, 0);
    EXPECT_TRUE(player->isTouching(FlxObject::FLOOR));
    EXPECT_TRUE(floor->isTouching(FlxObject::CEILING));
    zazovu::FlxG::worldBounds = saved;
}

}  // namespace

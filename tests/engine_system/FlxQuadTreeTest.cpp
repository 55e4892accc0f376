#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "engine/FlxG.h"
#include "engine/FlxObject.h"
#include "engine/group/FlxTypedGroup.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/system/FlxLinkedList.h"
#include "engine/system/FlxQuadTree.h"

using zazovu::FlxBasic;
using zazovu::FlxG;
using zazovu::FlxObject;
using zazovu::system::FlxLinkedList;
using zazovu::system::FlxQuadTree;
using Group = zazovu::group::FlxTypedGroup<FlxBasic>;

namespace {

using Pairs = std::vector<std::pair<FlxObject*, FlxObject*>>;

// Overlap queries over a 1000×1000 world from the origin (nodes split down to 166 px).
struct CollisionTree : ::testing::Test {
    rt::Ref<zazovu::math::FlxRect> savedBounds;
    rt::Int savedDivisions = 0;
    Pairs pairs;

    void SetUp() override {
        savedBounds = FlxG::worldBounds;
        savedDivisions = FlxG::worldDivisions;
        FlxG::worldBounds = zazovu::math::FlxRect::get(0, 0, 1000, 1000);
        FlxG::worldDivisions = 6;
    }
    void TearDown() override {
        FlxG::worldBounds = savedBounds;
        FlxG::worldDivisions = savedDivisions;
    }
    FlxG::NotifyCallback record() {
        return [this](rt::Ref<FlxObject> a, rt::Ref<FlxObject> b) { pairs.emplace_back(a.get(), b.get()); };
    }
    static rt::Ref<FlxObject> box(double x, double y, double w, double h) { return rt::make<FlxObject>(x, y, w, h); }
    template <class... T>
    static rt::Ref<Group> groupOf(T... members) {
        auto group = rt::make<Group>();
        (group->add(members), ...);
        return group;
    }
};

TEST_F(CollisionTree, BoxesThatOnlyTouchOrCannotCollideAreNeverReported) {
    struct Case { const char* name; double x, y, w, h; bool reported; };
    // Against a 100×100 box at (100, 100); each lies in the same nodes as it.
    const std::vector<Case> cases = {
        {"right edge on its left edge", 0, 100, 100, 100, false},
        {"bottom edge on its top edge", 100, 0, 100, 100, false},
        {"corner on its corner", 0, 0, 100, 100, false},
        {"one unit in", 1, 100, 100, 100, true},
        {"a hair in", 0.001, 100, 100, 100, true},
    };
    for (const auto& c : cases) {
        pairs.clear();
        auto fixed = box(100, 100, 100, 100), other = box(c.x, c.y, c.w, c.h);
        EXPECT_EQ(FlxG::overlap(fixed, other, record()), c.reported) << c.name;
        EXPECT_EQ(pairs.empty(), !c.reported) << c.name;
    }
    auto a = box(10, 10, 50, 50);
    auto still = box(20, 20, 50, 50);
    still->set_allowCollisions(FlxObject::NONE);
    auto gone = box(20, 20, 50, 50);
    gone->set_exists(false);
    pairs.clear();
    EXPECT_FALSE(FlxG::overlap(groupOf(a, still, gone), nullptr, record()));
    EXPECT_TRUE(pairs.empty());
}

TEST_F(CollisionTree, AFastObjectIsCaughtBySweptBoxesOnlyWhereItSharesANode) {
    // In the same 125-px leaf: the bullet jumped over the wall within one frame.
    auto bullet = box(100, 10, 2, 2);
    bullet->last->set(0, 10);
    auto wall = box(50, 0, 5, 30);
    EXPECT_TRUE(FlxG::overlap(bullet, wall, record()));
    EXPECT_EQ(pairs, (Pairs{{bullet.get(), wall.get()}}));
    // Placement uses where objects are now: a wall in another leaf is never tested.
    pairs.clear();
    auto far = box(700, 10, 2, 2);
    far->last->set(0, 10);
    EXPECT_FALSE(FlxG::overlap(far, wall, record()));
    EXPECT_TRUE(pairs.empty());
}

TEST_F(CollisionTree, OneGroupReportsEachPairOncePerSharedNodeInMemberOrder) {
    // Both straddle the line x = 500 of the root, so they share the north-west and north-east
    // branches: the pair comes twice, (a, b) each time, and nobody meets itself.
    auto a = box(490, 10, 20, 20), b = box(495, 15, 20, 20), c = box(10, 10, 20, 20), d = box(15, 15, 5, 5);
    EXPECT_TRUE(FlxG::overlap(groupOf(a, b, c, d), nullptr, record()));
    EXPECT_EQ(pairs, (Pairs{{c.get(), d.get()}, {a.get(), b.get()}, {a.get(), b.get()}}));
}

TEST_F(CollisionTree, TwoGroupsReportOnlyCrossPairsWithTheFirstGroupFirst) {
    // All four overlap each other; only the pairs across the groups count.
    auto a1 = box(10, 10, 40, 40), a2 = box(12, 12, 40, 40), b1 = box(14, 14, 40, 40), b2 = box(16, 16, 40, 40);
    EXPECT_TRUE(FlxG::overlap(groupOf(a1, a2), groupOf(b1, b2), record()));
    EXPECT_EQ(pairs, (Pairs{{a1.get(), b1.get()}, {a1.get(), b2.get()}, {a2.get(), b1.get()}, {a2.get(), b2.get()}}));
    // The same group given twice is one group.
    pairs.clear();
    auto both = groupOf(a1, b1);
    EXPECT_TRUE(FlxG::overlap(both, both, record()));
    EXPECT_EQ(pairs, (Pairs{{a1.get(), b1.get()}}));
}

TEST_F(CollisionTree, ARefusingProcessCallbackKeepsThePairFromCounting) {
    auto a = box(10, 10, 40, 40), b = box(20, 20, 40, 40), c = box(30, 30, 40, 40);
    int asked = 0;
    auto refuse = [&](rt::Ref<FlxObject>, rt::Ref<FlxObject>) { return ++asked, false; };
    EXPECT_FALSE(FlxG::overlap(groupOf(a, b), nullptr, record(), refuse));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(pairs.empty());
    // Another pair that counts still makes the answer true.
    auto onlyWithC = [&](rt::Ref<FlxObject> first, rt::Ref<FlxObject> second) { return first == c || second == c; };
    EXPECT_TRUE(FlxG::overlap(groupOf(a, b, c), nullptr, record(), onlyWithC));
    EXPECT_EQ(pairs, (Pairs{{a.get(), c.get()}, {b.get(), c.get()}}));
}

// Every distinct overlapping pair of random boxes inside the world is found, and no other.
TEST_F(CollisionTree, FindsExactlyTheOverlappingPairsOfRandomBoxes) {
    std::mt19937 random(15);
    std::uniform_real_distribution<double> place(0, 960), size(1, 40);
    std::vector<rt::Ref<FlxObject>> objects;
    auto group = rt::make<Group>();
    for (int i = 0; i < 400; ++i) {
        double w = size(random), h = size(random);
        objects.push_back(box(place(random), place(random), w, h));
        group->add(objects.back());
    }
    std::set<std::pair<FlxObject*, FlxObject*>> expected;
    for (size_t i = 0; i < objects.size(); ++i)
        for (size_t j = i + 1; j < objects.size(); ++j) {
            auto& p = *objects[i];
            auto& q = *objects[j];
            if (p.x + p.width > q.x && q.x + q.width > p.x && p.y + p.height > q.y && q.y + q.height > p.y)
                expected.emplace(std::min(&p, &q), std::max(&p, &q));
        }
    ASSERT_GT(expected.size(), 10u);
    FlxG::overlap(group, nullptr, record());
    std::set<std::pair<FlxObject*, FlxObject*>> found;
    for (auto [p, q] : pairs) {
        EXPECT_NE(p, q);
        found.emplace(std::min(p, q), std::max(p, q));
    }
    EXPECT_EQ(found, expected);
}

TEST_F(CollisionTree, ACoveringObjectStaysInTheRootAndReachesEveryChild) {
    FlxQuadTree::divisions = 6;
    auto root = FlxQuadTree::recycle(0, 0, 1000, 1000);
    EXPECT_EQ(FlxQuadTree::_min, 166);
    EXPECT_TRUE(root->_canSubdivide);
    auto early = box(10, 10, 10, 10), cover = box(-5, -5, 1010, 1010), late = box(900, 900, 10, 10);
    root->add(early, FlxQuadTree::A_LIST);  // makes the north-west branch
    root->add(cover, FlxQuadTree::A_LIST);
    root->add(late, FlxQuadTree::A_LIST);  // makes the south-east branch afterwards
    EXPECT_EQ(root->_headA->object, cover);
    EXPECT_FALSE(root->_headA->next);
    ASSERT_TRUE(root->_northWestTree);
    ASSERT_TRUE(root->_southEastTree);
    EXPECT_FALSE(root->_northEastTree);
    // Down to the leaves: the early branch got it from addToList, the late one from its parent.
    auto objectsOf = [](const rt::Ref<FlxQuadTree>& node) {
        std::vector<FlxObject*> held;
        for (auto* item = node->_headA.get(); item && item->object; item = item->next.get()) held.push_back(item->object.get());
        return held;
    };
    auto leaf = [](rt::Ref<FlxQuadTree> node, bool southEast) {
        while (node->_canSubdivide) node = southEast ? node->_southEastTree : node->_northWestTree;
        return node;
    };
    EXPECT_EQ(objectsOf(leaf(root->_northWestTree, false)), (std::vector<FlxObject*>{early.get(), cover.get()}));
    EXPECT_EQ(objectsOf(leaf(root->_southEastTree, true)), (std::vector<FlxObject*>{cover.get(), late.get()}));
    EXPECT_EQ(leaf(root, true)->width, 125);
    root->destroy();
}

TEST_F(CollisionTree, AQueryGivesEveryNodeBackAndTheNextOneReusesThem) {
    std::vector<rt::Ref<FlxObject>> objects;
    auto group = rt::make<Group>();
    for (int i = 0; i < 50; ++i) {
        objects.push_back(box(i * 19.0, i * 17.0, 30, 30));
        group->add(objects.back());
    }
    auto poolOfNodes = [] {
        int count = 0;
        for (auto* node = FlxQuadTree::_cachedTreesHead.get(); node; node = node->next.get()) {
            EXPECT_FALSE(node->exists);
            EXPECT_FALSE(node->_headA);
            ++count;
        }
        return count;
    };
    auto poolOfItems = [] {
        int count = 0;
        for (auto* item = FlxLinkedList::_cachedListsHead.get(); item; item = item->next.get()) {
            EXPECT_FALSE(item->exists);
            EXPECT_FALSE(item->object);
            ++count;
        }
        return count;
    };
    FlxG::overlap(group, nullptr, record());
    int nodes = FlxQuadTree::_NUM_CACHED_QUAD_TREES, items = FlxLinkedList::_NUM_CACHED_FLX_LIST;
    EXPECT_GT(nodes, 1);
    EXPECT_EQ(poolOfNodes(), nodes);
    EXPECT_EQ(poolOfItems(), items);
    auto firstPairs = pairs;
    pairs.clear();
    FlxG::overlap(group, nullptr, record());
    EXPECT_EQ(FlxQuadTree::_NUM_CACHED_QUAD_TREES, nodes);
    EXPECT_EQ(FlxLinkedList::_NUM_CACHED_FLX_LIST, items);
    EXPECT_EQ(pairs, firstPairs);
    EXPECT_FALSE(FlxQuadTree::_notifyCallback);
    EXPECT_FALSE(FlxQuadTree::_object);
}

TEST(FlxLinkedList, DestroyPoolsTheWholeChainHeadFirstAndOnlyOnce) {
    FlxLinkedList::clearCache();
    auto head = FlxLinkedList::recycle(), second = FlxLinkedList::recycle(), third = FlxLinkedList::recycle();
    head->next = second;
    second->next = third;
    head->object = rt::make<FlxObject>();
    head->destroy();
    head->destroy();
    third->destroy();  // already pooled through the chain
    EXPECT_EQ(FlxLinkedList::_NUM_CACHED_FLX_LIST, 3);
    EXPECT_FALSE(head->object);
    EXPECT_EQ(FlxLinkedList::recycle(), head);
    EXPECT_EQ(FlxLinkedList::recycle(), second);
    auto last = FlxLinkedList::recycle();
    EXPECT_EQ(last, third);
    EXPECT_TRUE(last->exists);
    EXPECT_FALSE(last->next);
    EXPECT_EQ(FlxLinkedList::_NUM_CACHED_FLX_LIST, 0);
    EXPECT_NE(FlxLinkedList::recycle(), third);  // an empty pool makes a new one
}

TEST(FlxLinkedList, DestroyStopsAtAnItemThatIsPooledAlready) {
    // A chain whose tail went to the pool on its own: destroying the head pools the items up to
    // it, head on top, over what the pool held, and leaves the pooled tail where it was.
    FlxLinkedList::clearCache();
    auto head = FlxLinkedList::recycle(), middle = FlxLinkedList::recycle(), tail = FlxLinkedList::recycle();
    auto other = FlxLinkedList::recycle();
    head->next = middle;
    middle->next = tail;
    head->object = rt::make<FlxObject>();
    middle->object = rt::make<FlxObject>();
    tail->destroy();
    other->destroy();  // the pool is now other, tail
    head->destroy();
    EXPECT_EQ(FlxLinkedList::_NUM_CACHED_FLX_LIST, 4);
    std::vector<FlxLinkedList*> pool;
    for (auto* item = FlxLinkedList::_cachedListsHead.get(); item; item = item->next.get()) {
        EXPECT_FALSE(item->exists);
        EXPECT_FALSE(item->object);
        pool.push_back(item);
    }
    EXPECT_EQ(pool, (std::vector<FlxLinkedList*>{head.get(), middle.get(), other.get(), tail.get()}));
    FlxLinkedList::clearCache();
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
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
    struct Case {
        const char* name;
        double x, y, w, h;
        bool reported;
    };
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

// A query without a callback reads each object once, as it takes it, and tests only that copy:
// its answer must still be the one a query with a callback gives, and the tree's own steps.
TEST_F(CollisionTree, WithoutACallbackTheAnswerIsTheOneACallbackQueryGives) {
    struct Case {
        const char* name;
        std::function<std::pair<rt::Ref<FlxBasic>, rt::Ref<FlxBasic>>()> scene;
        bool answer;
    };
    // Both in the leaf from x 0 to 125, where `b` crosses into the next one; `a` is left of it.
    auto sweeping = [](bool moved) {
        auto a = box(100, 100, 15, 15), b = box(120, 100, 20, 20);
        if (moved) a->last->set(140, 100);
        return std::pair<rt::Ref<FlxBasic>, rt::Ref<FlxBasic>>{groupOf(a, b), nullptr};
    };
    auto alone = [](rt::Ref<FlxBasic> group) { return std::pair<rt::Ref<FlxBasic>, rt::Ref<FlxBasic>>{std::move(group), nullptr}; };
    const std::vector<Case> cases = {
        {"boxes that only touch", [&] { return alone(groupOf(box(100, 100, 50, 50), box(150, 100, 50, 50))); }, false},
        {"one object listed twice",
         [&] {
             auto a = box(100, 100, 50, 50);
             return alone(groupOf(a, a));
         },
         false},
        {"apart where they are", [&] { return sweeping(false); }, false},
        {"met only on the way", [&] { return sweeping(true); }, true},
        {"the other cannot collide",
         [&] {
             auto still = box(110, 110, 50, 50);
             still->set_allowCollisions(FlxObject::NONE);
             return alone(groupOf(box(100, 100, 50, 50), still));
         },
         false},
        {"the other is gone",
         [&] {
             auto gone = box(110, 110, 50, 50);
             gone->set_exists(false);
             return alone(groupOf(box(100, 100, 50, 50), gone));
         },
         false},
        {"one inside a group inside the group", [&] { return alone(groupOf(groupOf(box(100, 100, 50, 50)), box(110, 110, 50, 50))); },
         true},
        {"meeting only within the first of two groups",
         [&] {
             return std::pair<rt::Ref<FlxBasic>, rt::Ref<FlxBasic>>{groupOf(box(100, 100, 50, 50), box(110, 110, 50, 50)),
                                                                    groupOf(box(700, 700, 9, 9))};
         },
         false},
        {"meeting across two groups",
         [&] {
             return std::pair<rt::Ref<FlxBasic>, rt::Ref<FlxBasic>>{groupOf(box(700, 700, 9, 9), box(100, 100, 50, 50)),
                                                                    groupOf(box(110, 110, 50, 50))};
         },
         true},
    };
    for (const auto& c : cases) {
        auto [first, second] = c.scene();
        EXPECT_EQ(FlxG::overlap(first, second), c.answer) << c.name;
        EXPECT_EQ(FlxG::overlap(first, second, [](rt::Ref<FlxObject>, rt::Ref<FlxObject>) {}), c.answer) << c.name;
        FlxQuadTree::divisions = FlxG::worldDivisions;
        auto root = FlxQuadTree::recycle(0, 0, 1000, 1000);
        root->load(first, second);
        EXPECT_EQ(root->execute(), c.answer) << c.name;
        root->destroy();
    }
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

// Two copies of one scene: the facade's query runs on one, the tree's own load, execute and
// destroy on the other, with callbacks that change objects mid-query; the pairs, answers and
// final objects must agree.
struct TwinScene {
    std::vector<rt::Ref<FlxObject>> objects;
    rt::Ref<Group> first = rt::make<Group>(), second = rt::make<Group>();
    int indexOf(const rt::Ref<FlxObject>& object) const {
        return static_cast<int>(std::find(objects.begin(), objects.end(), object) - objects.begin());
    }
};

TwinScene makeScene(unsigned seed) {
    TwinScene scene;
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> place(0, 560), size(4, 60), step(-30, 30);
    std::uniform_int_distribution<int> kind(0, 19);
    auto inner = rt::make<Group>();
    for (int i = 0; i < 160; ++i) {
        auto object = rt::make<FlxObject>(place(random), place(random), size(random), size(random));
        int k = kind(random);
        object->last->set(object->x + (k < 6 ? step(random) : 0), object->y + (k < 6 ? step(random) : 0));
        object->velocity->set(step(random), step(random));
        if (k == 6) object->set_immovable(true);
        if (k == 7) object->set_allowCollisions(FlxObject::NONE);
        if (k == 8) object->set_exists(false);
        if (k == 9) object->set_allowCollisions(FlxObject::LEFT | FlxObject::UP);
        scene.objects.push_back(object);
        if (i % 7 == 3)
            inner->add(object);
        else
            (i % 3 ? scene.first : scene.second)->add(object);
    }
    scene.first->add(inner);                                    // nested groups are walked
    scene.first->add(scene.objects[10]);                        // a member twice in one query
    scene.first->add(rt::make<FlxObject>(-400, -400, 20, 20));  // outside the world
    scene.first->add(rt::make<FlxObject>(-20, -20, 700, 700));  // covers the whole world
    scene.objects.push_back(rt::cast<FlxObject>(scene.first->memberAt(scene.first->memberCount() - 1)));
    return scene;
}

TEST_F(CollisionTree, TheFacadeQueryAgreesWithTheTreeOwnStepsWhileCallbacksChangeObjects) {
    using Notify = std::function<void(TwinScene&, rt::Ref<FlxObject>, rt::Ref<FlxObject>)>;
    using Process = std::function<bool(TwinScene&, rt::Ref<FlxObject>, rt::Ref<FlxObject>)>;
    struct Case {
        const char* name;
        bool twoGroups;
        rt::Int divisions;
        Process process;
        Notify notify;
    };
    int calls = 0;
    const std::vector<Case> cases = {
        {"report only", false, 6, nullptr, [](TwinScene&, auto, auto) {}},
        {"two groups", true, 8, nullptr, [](TwinScene&, auto, auto) {}},
        {"collide", false, 6, [](TwinScene&, auto a, auto b) { return FlxObject::separate(a, b); }, nullptr},
        {"collide across groups", true, 10, [](TwinScene&, auto a, auto b) { return FlxObject::separate(a, b); }, nullptr},
        {"refuse every other pair", false, 6, [&](TwinScene&, auto, auto) { return ++calls % 2 == 0; }, [](TwinScene&, auto, auto) {}},
        // The first object of a pair moves on, the second stops colliding: later tests must see both.
        {"move and kill the pair", false, 6, nullptr,
         [](TwinScene&, auto a, auto b) {
             a->x += 9;
             a->last->y -= 5;
             b->kill();
         }},
        // A callback may change objects it was not handed.
        {"move another object", false, 6, nullptr,
         [](TwinScene& scene, auto a, auto) {
             auto& other = scene.objects[(scene.indexOf(a) * 7 + 3) % 160];
             other->x += 25;
             other->set_allowCollisions(other->allowCollisions == FlxObject::NONE ? FlxObject::ANY : FlxObject::NONE);
         }},
        // One callback, the first, changes the objects that every later test reads, and no other
        // callback changes anything: the tests after it must not see the objects as they were
        // taken.
        {"the first callback changes every object", false, 6, nullptr,
         [&](TwinScene& scene, auto, auto) {
             if (calls++ != 0) return;
             for (size_t i = 0; i < scene.objects.size(); ++i) {
                 auto& object = scene.objects[i];
                 switch (i % 6) {
                     case 0:
                         object->x += 40;
                         break;
                     case 1:
                         object->last->x -= 35, object->last->y += 20;
                         break;
                     case 2:
                         object->set_exists(!object->exists);
                         break;
                     case 3:
                         object->set_width(object->get_width() * 3);
                         break;
                     case 4:
                         object->set_allowCollisions(object->allowCollisions == FlxObject::NONE ? FlxObject::ANY : FlxObject::NONE);
                         break;
                     default:
                         object->reset(object->y, object->x);
                         break;
                 }
             }
         }},
        // Callbacks far apart, each moving an object that is tested later, across both groups.
        {"now and then revive or move another", true, 8, nullptr,
         [&](TwinScene& scene, auto a, auto b) {
             if (++calls % 9 != 0) return;
             auto& other = scene.objects[(scene.indexOf(a) + scene.indexOf(b) * 5) % 160];
             if (other->exists)
                 other->y -= 30;
             else
                 other->revive();
         }},
        // Small leaves: far more testing nodes than the query lays out at once, so that places
        // are laid out from the copies after callbacks have run.
        {"move and kill among small leaves", false, 40, nullptr,
         [](TwinScene& scene, auto a, auto b) {
             a->x -= 7;
             scene.objects[(scene.indexOf(b) * 3 + 1) % 160]->kill();
         }},
        // The pair leaves the game: taken out of its group and no longer existing.
        {"remove the pair from its group", false, 6, nullptr,
         [](TwinScene& scene, auto a, auto b) {
             scene.first->remove(b, true);
             b->set_exists(false);
             a->y += 3;
         }},
        // A refused pair counts for nothing, but what its callback changed still counts.
        {"refuse and separate by turns", false, 6,
         [&](TwinScene&, auto a, auto b) { return ++calls % 3 == 0 ? FlxObject::separate(a, b) : (a->x -= 2, false); }, nullptr},
    };
    // A query with a callback may start from copies of the objects taken before it tests, or
    // read the objects as it tests, as the query with a callback before it found pairs or not:
    // each case runs after one of each.
    auto afterAQueryThat = [](bool met) {
        auto group = rt::make<Group>();
        group->add(rt::make<FlxObject>(10, 10, 20, 20));
        group->add(rt::make<FlxObject>(met ? 20 : 50, 10, 20, 20));
        EXPECT_EQ(FlxG::overlap(group, nullptr, [](auto, auto) {}), met);
    };
    // A world that halves exactly, and one whose node edges and midpoints round at every split.
    struct World {
        double x, y, width, height;
    };
    for (World world : {World{0, 0, 640, 640}, World{-0.3, 0.1, 640.7, 639.3}}) {
        for (bool met : {false, true}) {
            for (const auto& c : cases) {
                FlxG::worldBounds = zazovu::math::FlxRect::get(0, 0, 1000, 1000);
                afterAQueryThat(met);
                FlxG::worldBounds = zazovu::math::FlxRect::get(world.x, world.y, world.width, world.height);
                TwinScene facade = makeScene(26), tree = makeScene(26);
                std::vector<std::pair<int, int>> facadePairs, treePairs;
                auto run = [&](TwinScene& scene, std::vector<std::pair<int, int>>& seen, bool viaFacade) {
                    calls = 0;
                    FlxG::NotifyCallback notify;
                    if (c.notify)
                        notify = [&](rt::Ref<FlxObject> a, rt::Ref<FlxObject> b) {
                            seen.emplace_back(scene.indexOf(a), scene.indexOf(b));
                            c.notify(scene, a, b);
                        };
                    FlxG::ProcessCallback process;
                    if (c.process)
                        process = [&](rt::Ref<FlxObject> a, rt::Ref<FlxObject> b) {
                            seen.emplace_back(scene.indexOf(a), scene.indexOf(b));
                            return c.process(scene, a, b);
                        };
                    rt::Ref<FlxBasic> other = c.twoGroups ? rt::Ref<FlxBasic>(scene.second) : nullptr;
                    FlxG::worldDivisions = c.divisions;
                    if (viaFacade) return FlxG::overlap(scene.first, other, notify, process);
                    FlxQuadTree::divisions = c.divisions;
                    auto root = FlxQuadTree::recycle(world.x, world.y, world.width, world.height);
                    root->load(scene.first, other, notify, process);
                    bool result = root->execute();
                    root->destroy();
                    return result;
                };
                std::string where =
                    std::string(c.name) + (met ? " after pairs" : " after none") + " in the world from x " + std::to_string(world.x);
                EXPECT_EQ(run(facade, facadePairs, true), run(tree, treePairs, false)) << where;
                EXPECT_GT(treePairs.size(), 20u) << where;
                EXPECT_EQ(facadePairs, treePairs) << where;
                for (size_t i = 0; i < tree.objects.size(); ++i) {
                    const FlxObject &p = *facade.objects[i], &q = *tree.objects[i];
                    EXPECT_TRUE(p.x == q.x && p.y == q.y && p.exists == q.exists && p.velocity->x == q.velocity->x &&
                                p.velocity->y == q.velocity->y && p.touching == q.touching)
                        << where << ": object " << i;
                }
            }
        }
    }
}

// Boxes whose left or top edge lies on a node's midline as the tree's own steps compute it,
// and one rounding step either side, each beside a box across that line: where an edge a step
// from the line goes down decides which nodes the pair shares, so the facade's query must work
// the midlines out bit for bit as the tree does. Some lie across their parent's midline too, so
// that they reach the node through the parent's split rather than by fitting in one quadrant.
// The world's edges round at every split.
TEST_F(CollisionTree, BoxesOnTheMidlinesMeetInTheSameNodesAsInTheTreeOwnSteps) {
    const double worldX = -0.3, worldY = 0.1, worldWidth = 640.7, worldHeight = 639.3;
    const rt::Int divisions = 20;  // five levels of splits
    FlxG::worldBounds = zazovu::math::FlxRect::get(worldX, worldY, worldWidth, worldHeight);
    FlxG::worldDivisions = divisions;
    FlxQuadTree::divisions = divisions;
    // The midlines of every node that splits and of its children that split, from a tree whose
    // every leaf holds a dot.
    struct Midlines {
        double x, y;
    };
    struct Split {
        Midlines own;
        double left, top;
        std::vector<Midlines> children;
    };
    std::vector<Split> splits;
    {
        auto dots = rt::make<Group>();
        for (int row = 0; row < 64; ++row)
            for (int column = 0; column < 64; ++column) dots->add(box(worldX + 5 + column * 10, worldY + 5 + row * 10, 0.01, 0.01));
        auto root = FlxQuadTree::recycle(worldX, worldY, worldWidth, worldHeight);
        root->load(dots);
        std::vector<FlxQuadTree*> pending = {root.get()};
        while (!pending.empty()) {
            FlxQuadTree* node = pending.back();
            pending.pop_back();
            if (!node->_canSubdivide) continue;
            Split split{{node->_midpointX, node->_midpointY}, node->_leftEdge, node->_topEdge, {}};
            for (auto* child : {&node->_northWestTree, &node->_northEastTree, &node->_southEastTree, &node->_southWestTree}) {
                if (!*child) continue;
                pending.push_back(child->get());
                if ((*child)->_canSubdivide) split.children.push_back({(*child)->_midpointX, (*child)->_midpointY});
            }
            splits.push_back(split);
        }
        root->destroy();
    }
    ASSERT_EQ(splits.size(), 1u + 4 + 16 + 64 + 256);
    auto steps = [](double line) { return std::vector<double>{std::nextafter(line, -1e9), line, std::nextafter(line, 1e9)}; };
    auto scene = [&] {
        auto group = rt::make<Group>();
        for (const Split& split : splits) {
            // On the vertical midline in the upper half, and on the horizontal one in the left half.
            double upper = split.top + (split.own.y - split.top) * 0.5, left = split.left + (split.own.x - split.left) * 0.5;
            for (double edge : steps(split.own.x)) {
                group->add(box(edge, upper, 0.5, 0.5));
                group->add(box(split.own.x - 0.25, upper + 0.1, 0.5, 0.5));
            }
            for (double edge : steps(split.own.y)) {
                group->add(box(left, edge, 0.5, 0.5));
                group->add(box(left + 0.1, split.own.y - 0.25, 0.5, 0.5));
            }
            // Across this node's midline, on a child's midline of the other direction.
            for (const Midlines& child : split.children) {
                for (double edge : steps(child.y)) {
                    group->add(box(split.own.x - 0.25, edge, 0.5, 0.5));
                    group->add(box(split.own.x - 0.2, child.y - 0.25, 0.4, 0.5));
                }
                for (double edge : steps(child.x)) {
                    group->add(box(edge, split.own.y - 0.25, 0.5, 0.5));
                    group->add(box(child.x - 0.25, split.own.y - 0.2, 0.5, 0.4));
                }
            }
        }
        return group;
    };
    auto facadeGroup = scene(), treeGroup = scene();
    auto indexIn = [](const rt::Ref<Group>& group) {
        std::map<FlxBasic*, rt::Int> indices;
        for (rt::Int i = 0; i < group->memberCount(); ++i) indices[group->memberAt(i).get()] = i;
        return [indices](const rt::Ref<FlxObject>& object) { return indices.at(object.get()); };
    };
    std::vector<std::pair<rt::Int, rt::Int>> facadePairs, treePairs;
    auto facadeIndex = indexIn(facadeGroup), treeIndex = indexIn(treeGroup);
    bool facadeAnswer = FlxG::overlap(facadeGroup, nullptr, [&](rt::Ref<FlxObject> a, rt::Ref<FlxObject> b) {
        facadePairs.emplace_back(facadeIndex(a), facadeIndex(b));
    });
    auto root = FlxQuadTree::recycle(worldX, worldY, worldWidth, worldHeight);
    root->load(treeGroup, nullptr, [&](rt::Ref<FlxObject> a, rt::Ref<FlxObject> b) { treePairs.emplace_back(treeIndex(a), treeIndex(b)); });
    bool treeAnswer = root->execute();
    root->destroy();
    EXPECT_EQ(facadeAnswer, treeAnswer);
    EXPECT_GT(treePairs.size(), splits.size() * 6);
    EXPECT_EQ(facadePairs, treePairs);
}

TEST_F(CollisionTree, ObjectsRemovedAndDroppedByACallbackLiveUntilTheQueryEnds) {
    // The group is the only owner; the callback takes each pair's second object out of it and
    // destroys it. The query still holds every object it sorted, so the ones it meets later are
    // whole, and it lets them all go when it ends.
    auto group = rt::make<Group>();
    std::vector<std::weak_ptr<FlxObject>> made;
    for (int i = 0; i < 60; ++i) {
        auto object = box((i % 10) * 18.0, (i / 10) * 18.0, 30, 30);
        made.push_back(object);
        group->add(object);
    }
    std::vector<std::weak_ptr<FlxObject>> dropped;
    int reported = 0;
    auto drop = [&](rt::Ref<FlxObject> a, rt::Ref<FlxObject> b) {
        ++reported;
        for (auto& gone : dropped) EXPECT_FALSE(gone.expired());
        EXPECT_TRUE(a->exists && b->exists);
        group->remove(b, true);
        b->destroy();
        dropped.push_back(b);
    };
    EXPECT_TRUE(FlxG::overlap(group, nullptr, drop));
    EXPECT_GT(dropped.size(), 5u);
    // A destroyed object no longer collides, so it is never handed to a callback again.
    EXPECT_EQ(reported, static_cast<int>(dropped.size()));
    for (auto& gone : dropped) EXPECT_TRUE(gone.expired());
    int alive = 0;
    for (auto& object : made) alive += !object.expired();
    EXPECT_EQ(alive, group->memberCount());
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

TEST(FlxLinkedList, LongChainsOfItemsAndNodesAreFreedWithoutRecursion) {
    // A pool as long as a big scene leaves it, dropped as the program's exit drops the pools: a
    // free that recursed down the chain took a stack frame per item and overflowed the stack.
    rt::Ref<FlxLinkedList> items;
    for (int i = 0; i < 1000000; ++i) {
        auto item = rt::make<FlxLinkedList>();
        item->next = std::move(items);
        items = std::move(item);
    }
    rt::Ref<FlxQuadTree> nodes;
    for (int i = 0; i < 300000; ++i) {
        auto node = rt::make<FlxQuadTree>();
        node->next = std::move(nodes);
        nodes = std::move(node);
    }
    // An item someone else still holds keeps the rest of the chain behind it.
    rt::Ref<FlxLinkedList> held = items->next->next;
    items = nullptr;
    nodes = nullptr;
    ASSERT_TRUE(held);
    int behind = 0;
    for (auto* item = held.get(); item; item = item->next.get()) ++behind;
    EXPECT_EQ(behind, 1000000 - 2);
    held = nullptr;
}

}  // namespace

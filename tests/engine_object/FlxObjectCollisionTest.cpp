/*
 * Exercises three things in turn: overlap tests between rectangles, points, groups and tilemaps,
 * the push that separates two colliding objects, and the contact flags this leaves behind.
 * Separation works from motion, so many tests build their objects with moved(), whose first two
 * numbers are the position in the last frame and the next two the present one. Two small tilemap
 * structs log or answer the questions that an object hands over to them. In a contact the two
 * objects get opposite flags, such as DOWN for a player and UP for the floor beneath it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/FlxObject.h"
#include "engine/group/FlxTypedGroup.h"
#include "tests/engine_object/TestObjects.h"

using testobjects::moved;
using zazovu::FlxBasic;
using zazovu::FlxObject;
using zazovu::math::FlxPoint;

namespace {

TEST(FlxObjectOverlap, RectanglesSharingOnlyAnEdgeDoNotOverlap) {
    auto a = rt::make<FlxObject>(0, 0, 10, 10);
    struct Case {
        double x, y;
        bool overlaps;
    };
    // At x = 10 the second rectangle starts exactly where the first one ends, so the shared width
    // is 0 and does not count. At 9.5 half a pixel is shared on both axes, which is enough.
    for (auto c : {Case{10, 0, false}, Case{0, 10, false}, Case{-10, 0, false}, Case{9.5, 9.5, true}, Case{-9, -9, true}}) {
        auto b = rt::make<FlxObject>(c.x, c.y, 10, 10);
        EXPECT_EQ(a->overlaps(b), c.overlaps) << c.x << "," << c.y;
        EXPECT_EQ(a->overlaps(b, true), c.overlaps) << "screen " << c.x << "," << c.y;
    }
}

TEST(FlxObjectOverlap, PointsInsideIncludeTheLeftAndTopEdgesOnly) {
    auto a = rt::make<FlxObject>(0, 0, 10, 10);
    struct Case {
        double x, y;
        bool inside;
    };
    // The range is half open: 0 is inside and 10 is not, so a point on the border between two
    // adjoining rectangles belongs to just one of them.
    for (auto c : {Case{0, 0, true}, Case{10, 5, false}, Case{5, 10, false}, Case{9.99, 9.99, true}, Case{-0.01, 5, false}}) {
        EXPECT_EQ(a->overlapsPoint(FlxPoint::get(c.x, c.y)), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(a->overlapsPoint(FlxPoint::get(c.x, c.y), true), c.inside) << "screen " << c.x << "," << c.y;
    }
}

TEST(FlxObjectOverlap, AWeakPointIsReleasedOnlyInScreenSpace) {
    auto a = rt::make<FlxObject>(0, 0, 10, 10);
    // The world space test leaves a weak point out of the pool, so the caller still holds it. The
    // screen space test hands it back, and after that its coordinates must not be relied on.
    auto world = FlxPoint::weak(1, 1);
    a->overlapsPoint(world);
    EXPECT_FALSE(world->_inPool);
    auto screen = FlxPoint::weak(1, 1);
    a->overlapsPoint(screen, true);
    EXPECT_TRUE(screen->_inPool);
}

// In screen space the place asked for used to be ignored: the object was tested where it stood.
TEST(FlxObjectOverlap, OverlapsAtPlacesTheObjectInWorldAndScreenSpace) {
    auto a = rt::make<FlxObject>(0, 0, 10, 10);
    auto b = rt::make<FlxObject>(100, 0, 10, 10);
    struct Case {
        double x, y;
        bool overlaps;
    };
    for (auto c : {Case{95, 0, true}, Case{90, 0, false}, Case{0, 0, false}, Case{105, 5, true}}) {
        EXPECT_EQ(a->overlapsAt(c.x, c.y, b), c.overlaps) << c.x;
        EXPECT_EQ(a->overlapsAt(c.x, c.y, b, true), c.overlaps) << "screen " << c.x;
    }
    EXPECT_EQ(a->x, 0);  // the object itself never moves
    a->pixelPerfectPosition = true;
    EXPECT_FALSE(a->overlapsAt(90.5, 0, b, true));  // snapped to 90: only an edge is shared
    EXPECT_TRUE(a->overlapsAt(91, 0, b, true));
}

TEST(FlxObjectOverlap, GroupsAnswerForTheirMembers) {
    auto group = rt::make<zazovu::group::FlxTypedGroup<FlxBasic>>();
    group->add(rt::make<FlxObject>(50, 50, 10, 10));
    group->add(rt::make<FlxObject>(0, 0, 10, 10));
    auto a = rt::make<FlxObject>(5, 5, 2, 2);
    EXPECT_TRUE(a->overlaps(group));
    // At 30 the 2 px object spans 30 to 32, in the gap between the members at 0 to 10 and 50 to
    // 60. At 55 it lies inside the member that was added first.
    EXPECT_FALSE(a->overlapsAt(30, 30, group));
    EXPECT_TRUE(a->overlapsAt(55, 55, group));
}

// Stands for a tilemap: answers the overlap tests itself and has no pairwise hand-off.
struct FakeTilemap : FlxObject {
    // Log of the questions received, in order, so that a test can tell who answered and which
    // position was asked for.
    std::vector<std::string> asked;
    // Answers true whatever the rectangles say, so the log entry is what shows that the question
    // was handed over.
    bool overlaps(rt::Ref<FlxBasic>, bool, rt::Ref<zazovu::FlxCamera>) override {
        asked.push_back("overlaps");
        return true;
    }
    bool overlapsAt(double x, double y, rt::Ref<FlxBasic>, bool, rt::Ref<zazovu::FlxCamera>) override {
        asked.push_back("overlapsAt " + std::to_string(int(x)) + "," + std::to_string(int(y)));
        return true;
    }
};

// A tilemap that runs the pairwise operation against one tile, in the order it is told.
struct TiledTilemap : FakeTilemap {
    RT_CLASS(TiledTilemap)
public:
    rt::Ref<FlxObject> tile = rt::make<FlxObject>(0, 100, 100, 10);
    bool overlapsWithCallback(rt::Ref<FlxObject> object, std::function<bool(rt::Ref<FlxObject>, rt::Ref<FlxObject>)> callback, bool flip,
                              rt::Dynamic) {
        // The tile must not give way, or the player would no longer take the whole 3 px of the
        // push.
        tile->set_immovable(true);
        // With flip the object is passed before the tile, without it after the tile. The direction
        // flags must come out the same either way.
        return flip ? callback(object, tile) : callback(tile, object);
    }
};

}  // namespace

// Lists overlapsWithCallback in the registration of the class. FakeTilemap has no such entry, and
// separating an object from it ends in an error.
RT_REGISTER(TiledTilemap, "test.TiledTilemap", zazovu::FlxObject) { c.method("overlapsWithCallback", &TiledTilemap::overlapsWithCallback); }

namespace {

TEST(FlxObjectOverlap, TilemapsRunThePairwiseOperationsAgainstTheirTiles) {
    for (bool tilemapFirst : {false, true}) {
        // The bottom edge went from 98 to 103, past the top of the tile at 100, so the player is
        // pushed up by 3 px and ends at 87.
        auto player = testobjects::moved(0, 85, 0, 90, 10, 13);
        auto tilemap = rt::make<TiledTilemap>();
        tilemap->zazovuType = 3;
        EXPECT_TRUE(tilemapFirst ? FlxObject::separate(tilemap, player) : FlxObject::separate(player, tilemap));
        EXPECT_EQ(player->y, 87) << tilemapFirst;
        EXPECT_EQ(player->touching, FlxObject::DOWN) << tilemapFirst;
        EXPECT_EQ(tilemap->tile->touching, FlxObject::UP) << tilemapFirst;
    }
}

TEST(FlxObjectOverlap, TilemapsAnswerForThemselves) {
    auto a = rt::make<FlxObject>(10, 10, 10, 10);
    auto tilemap = rt::make<FakeTilemap>();
    // A fresh object has type 1, so the tilemap tests set 3 by hand.
    tilemap->zazovuType = 3;
    tilemap->x = 100;
    EXPECT_TRUE(a->overlaps(tilemap));
    // Moving the object by (+5, -5) is the same as moving the tilemap by (-5, +5).
    EXPECT_TRUE(a->overlapsAt(15, 5, tilemap));
    EXPECT_EQ(tilemap->asked, (std::vector<std::string>{"overlaps", "overlapsAt 95,5"}));
    auto plain = rt::make<FlxObject>(0, 0, 10, 10), other = rt::make<FlxObject>(5, 5, 10, 10);
    // Both carry the tilemap type but keep the base methods, so the plain rectangle test has to
    // decide: 0 to 10 against 5 to 15 on each axis.
    plain->zazovuType = other->zazovuType = 3;
    EXPECT_TRUE(plain->overlaps(other));  // neither answers for itself: no endless hand-off
    EXPECT_FALSE(plain->overlapsAt(50, 50, other));
    // The tilemap stands second in one call and first in the other, which covers both positions.
    for (auto run : std::vector<std::function<void()>>{[&] { FlxObject::separate(a, tilemap); },
                                                       [&] { FlxObject::updateTouchingFlags(tilemap, a); }}) {
        try {
            run();
            // Reached only when run() returns normally, so a silent return fails the test.
            ADD_FAILURE() << "expected a failure";
        } catch (const rt::TextFailure& f) {
            EXPECT_EQ(f.message(), "overlapsWithCallback must be implemented");
        }
    }
}

TEST(FlxObjectSeparation, AFallingObjectLandsOnAnImmovableFloor) {
    // Fell 5 px this frame and sank 3 px into the floor.
    auto player = moved(0, 85, 0, 90, 10, 13);
    player->velocity->y = 300;
    auto floor = rt::make<FlxObject>(0, 100, 100, 10);
    floor->set_immovable(true);
    EXPECT_TRUE(FlxObject::separate(player, floor));
    EXPECT_EQ(player->y, 87);
    EXPECT_EQ(player->velocity->y, 0);
    EXPECT_EQ(player->touching, FlxObject::DOWN);
    EXPECT_EQ(floor->touching, FlxObject::UP);
    EXPECT_EQ(floor->y, 100);
    // Contacts have to be read before the next update, which moves touching into wasTouching and
    // clears it, even when 0 seconds have passed.
    EXPECT_TRUE(player->justTouched(FlxObject::FLOOR));
    player->update(0);
    EXPECT_FALSE(player->isTouching(FlxObject::FLOOR));
    EXPECT_EQ(player->wasTouching, FlxObject::FLOOR);
}

TEST(FlxObjectSeparation, MomentumIsExchangedBetweenMovableObjects) {
    // u and v are the speeds before and after, m the masses, and e the elasticity given to both
    // objects.
    struct Case {
        double u1, u2, m1, m2, e, v1, v2;
        const char* why;
    };
    for (auto c : {Case{100, -100, 1, 1, 0, 0, 0, "equal masses without bounce both stop"},
                   Case{100, -100, 1, 1, 1, -100, 100, "full bounce swaps the velocities"},
                   Case{100, 0, 1, 4, 0, 25, 25, "a light object pushes a heavy one"}}) {
        // Object 1 moved 4 px right into object 2, which moved left by u2's share.
        double d2 = c.u2 == 0 ? 0 : -4;
        auto a = moved(-4, 0, 0, 0, 10, 10);
        auto b = moved(8 - d2, 0, 8, 0, 10, 10);
        a->velocity->x = c.u1;
        b->velocity->x = c.u2;
        a->mass = c.m1;
        b->mass = c.m2;
        a->elasticity = b->elasticity = c.e;
        EXPECT_TRUE(FlxObject::separateX(a, b)) << c.why;
        EXPECT_DOUBLE_EQ(a->velocity->x, c.v1) << c.why;
        EXPECT_DOUBLE_EQ(b->velocity->x, c.v2) << c.why;
        EXPECT_DOUBLE_EQ(b->x - a->x, 10) << c.why;  // pushed apart by half the overlap each
        EXPECT_EQ(a->touching, FlxObject::RIGHT) << c.why;
        EXPECT_EQ(b->touching, FlxObject::LEFT) << c.why;
    }
}

TEST(FlxObjectSeparation, OnlyTheAllowedSidesCollide) {
    // A new platform for each case keeps the contact flags of one case out of the next.
    auto makePlatform = [] {
        auto p = rt::make<FlxObject>(0, 100, 100, 10);
        p->set_immovable(true);
        p->set_allowCollisions(FlxObject::UP);
        return p;
    };
    // The bottom edge went from 95 to 102, 2 px into the top side, so y goes back from 92 to 90.
    auto fromAbove = moved(0, 85, 0, 92, 10, 10);
    auto platform = makePlatform();
    EXPECT_TRUE(FlxObject::separate(fromAbove, platform));
    EXPECT_EQ(fromAbove->y, 90);

    // Rises by 7 px until its top is at 108, 2 px into the underside at 110. The depth is the same
    // as from above, but the platform does not allow its DOWN side.
    auto fromBelow = moved(0, 115, 0, 108, 10, 10);
    platform = makePlatform();
    EXPECT_FALSE(FlxObject::separate(fromBelow, platform));
    EXPECT_EQ(fromBelow->y, 108);
    EXPECT_EQ(fromBelow->touching, FlxObject::NONE);

    // Moves right until 2 px are inside the left side, which is not allowed either. Its y stays
    // the same, so no vertical motion could pass for a landing.
    auto fromTheSide = moved(-12, 102, -8, 102, 10, 4);
    platform = makePlatform();
    EXPECT_FALSE(FlxObject::separate(fromTheSide, platform));
}

TEST(FlxObjectSeparation, ObjectsAlreadyDeepInsideEachOtherAreLeftAlone) {
    // Moved 2 px but overlaps by 10: more than 2 + 0 + 4.
    auto a = moved(0, 88, 0, 90, 10, 20);
    auto floor = rt::make<FlxObject>(0, 100, 100, 10);
    floor->set_immovable(true);
    EXPECT_FALSE(FlxObject::separate(a, floor));
    EXPECT_EQ(a->y, 90);
    EXPECT_EQ(a->touching, FlxObject::NONE);
    // Contacts alone are taken at any depth, and nothing moves.
    EXPECT_TRUE(FlxObject::updateTouchingFlags(a, floor));
    // The direction still comes from the motion: a moved down by 2 px, so it touches with its
    // lower side.
    EXPECT_EQ(a->touching, FlxObject::DOWN);
    EXPECT_EQ(floor->touching, FlxObject::UP);
    EXPECT_EQ(a->y, 90);
}

TEST(FlxObjectSeparation, NothingHappensWithoutRelativeMovementOrWhenBothAreImmovable) {
    auto a = rt::make<FlxObject>(0, 0, 10, 10);
    auto b = rt::make<FlxObject>(5, 5, 10, 10);
    EXPECT_FALSE(FlxObject::separate(a, b));  // both still, though overlapping
    // These two share the 2 px from 12 to 14, but with equal steps of 4 px neither moved into the
    // other.
    auto c = moved(0, 0, 4, 0, 10, 10);
    auto d = moved(8, 0, 12, 0, 10, 10);
    EXPECT_FALSE(FlxObject::separateX(c, d));  // moved the same amount
    // Here 4 px of relative motion and 2 px of overlap would call for a push, so the refusal comes
    // from both being immovable.
    auto e = moved(-4, 0, 0, 0, 10, 10);
    auto f = rt::make<FlxObject>(8, 0, 10, 10);
    e->set_immovable(true);
    f->set_immovable(true);
    EXPECT_FALSE(FlxObject::separate(e, f));
    EXPECT_EQ(e->touching, FlxObject::NONE);
    EXPECT_EQ(f->x, 8);
}

TEST(FlxObjectSeparation, APlatformCarriesWhatRestsOnIt) {
    struct Case {
        bool drag, platformFirst;
        double expectedX;
    };
    for (auto c : {Case{true, false, 52}, Case{false, false, 50}, Case{true, true, 52}, Case{false, true, 50}}) {
        auto player = moved(50, 88, 50, 91, 10, 10);  // sank 1 px under gravity
        // The choice is made on the carried object. With drag it takes over the 2 px the platform
        // moved, 50 + 2 = 52; without it only y is corrected, from 91 to 90.
        player->collisonXDrag = c.drag;
        auto platform = moved(0, 100, 2, 100, 100, 10);  // moved 2 px right
        platform->set_immovable(true);
        bool separated = c.platformFirst ? FlxObject::separateY(platform, player) : FlxObject::separateY(player, platform);
        EXPECT_TRUE(separated);
        EXPECT_EQ(player->y, 90);
        EXPECT_EQ(player->x, c.expectedX) << "drag " << c.drag << " platform first " << c.platformFirst;
    }
}

}  // namespace

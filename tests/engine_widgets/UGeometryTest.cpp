/*
 * Checks the placement, overlap, direction, colour and list-clearing helpers of U with small
 * numbers that can be worked out by hand. Some helpers change what they are given, so the tests
 * read the moved object, the clamped point or the emptied list afterwards; the others are judged
 * by what they return. Only the clearing test handles sprites, and it sets up a WidgetGame before
 * making them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/FlxObject.h"
#include "engine/FlxSprite.h"
#include "engine/math/FlxPoint.h"
#include "engine/ui/U.h"
#include "tests/engine_widgets/WidgetSupport.h"

using widgettest::WidgetGame;
using zazovu::FlxObject;
using zazovu::FlxSprite;
using zazovu::ui::U;

namespace {
rt::Ref<FlxObject> box(double x, double y, double w, double h) { return rt::make<FlxObject>(x, y, w, h); }
}  // namespace

TEST(U, CentringBoundsAndOverlaps) {
    auto big = box(0, 0, 100, 50), small = box(0, 0, 20, 10);
    // The second object moves and takes half of the spare room on each axis: (100 - 20) / 2 = 40
    // and (50 - 10) / 2 = 20.
    U::center(big, small);
    EXPECT_DOUBLE_EQ(small->x, 40);
    EXPECT_DOUBLE_EQ(small->y, 20);
    auto p = rt::make<zazovu::math::FlxPoint>(5, 500);
    // The width bounds limit x and the height bounds limit y: 5 is raised to 10 and 500 is lowered
    // to 300. Bounds that are not named leave their side open.
    U::conformToBounds(p, rt::Dynamic::record({{"min_width", rt::Dynamic(10)}, {"max_height", rt::Dynamic(300)}}));
    EXPECT_DOUBLE_EQ(p->x, 10);
    EXPECT_DOUBLE_EQ(p->y, 300);
    p->set(5, 500);
    // The point was changed in place, so it is set again first. A bound holding null counts as
    // absent, and y keeps its 500.
    U::conformToBounds(p, rt::Dynamic::record({{"max_width", rt::Dynamic(2)}, {"min_height", rt::Dynamic()}}));
    EXPECT_DOUBLE_EQ(p->x, 2);
    EXPECT_DOUBLE_EQ(p->y, 500);
    EXPECT_TRUE(U::aabb_test(box(0, 0, 10, 10), box(10, 0, 10, 10))) << "touching";
    EXPECT_FALSE(U::aabb_test(box(0, 0, 10, 10), box(10.5, 0, 10, 10)));
    // A factor of 1.2 turns a width of 10 into 12, which is enough to bridge the gap of 0.5 that
    // the plain test above reports.
    EXPECT_TRUE(U::aabb_test_mult(box(0, 0, 10, 10), box(10.5, 0, 10, 10), 1.2, 1));
    // Circles of radii 3 and 4 (x1, y1, x2, y2, overlapping): they reach 7 apart.
    struct Circles {
        double x1, y1, x2, y2;
        bool meet;
    };
    // A distance of exactly 7 still counts as meeting. The offset (3, 4) gives 5, so the circles
    // meet, and (0, -8) shows that a negative offset is measured by its size.
    for (auto c : {Circles{0, 0, 5, 0, true}, Circles{0, 0, 6, 0, true}, Circles{0, 0, 7, 0, true}, Circles{0, 0, 7.01, 0, false},
                   Circles{1, 1, 4, 5, true}, Circles{0, 0, 0, -8, false}})
        EXPECT_EQ(U::circle_test(c.x1, c.y1, 3, c.x2, c.y2, 4), c.meet) << c.x2 - c.x1 << "," << c.y2 - c.y1;
    // The point lies exactly on the rim, as 3, 4, 5 form a right triangle, and the rim belongs to
    // the circle.
    EXPECT_TRUE(U::point_circle_test(3, 4, 0, 0, 5));
}

// Objects that share a coordinate used to divide 0 by 0 and turn NaN into an integer.
TEST(U, DirectionsAreSignsAndZeroWhereCoordinatesMeet) {
    struct Case {
        double ax, ay, bx, by, x, y;
    };
    // Each result is the sign of the first object's coordinate minus the second's: 10 against 20
    // gives -1, 30 against 20 gives 1, equal values give 0.
    for (auto c : {Case{10, 0, 20, 5, -1, -1}, Case{30, 9, 20, 5, 1, 1}, Case{20, 0, 20, 5, 0, -1}, Case{7, 7, 7, 7, 0, 0}}) {
        auto d = U::obj_direction(box(c.ax, c.ay, 1, 1), box(c.bx, c.by, 1, 1));
        EXPECT_DOUBLE_EQ(d->x, c.x) << c.ax << "," << c.ay;
        EXPECT_DOUBLE_EQ(d->y, c.y) << c.ax << "," << c.ay;
    }
}

TEST(U, ColoursInterpolateWithoutAlpha) {
    struct Case {
        uint32_t a, b;
        double t;
        rt::Int expected;
    };
    // Half of 0xFF is 127.5, cut down to 0x7F in red and blue. A position of 2 is held at the
    // second colour, NaN gives the first, and alpha in the inputs is missing from the result.
    for (auto c : {Case{0xFF0000, 0x0000FF, 0.5, 0x7F007F}, Case{0xFF0000, 0x0000FF, 2, 0x0000FF},
                   Case{0xFFFF0000u, 0xFFFF0000u, 0.3, 0xFF0000}, Case{0xFF0000, 0x0000FF, std::nan(""), 0xFF0000}})
        EXPECT_EQ(U::interpolate(static_cast<rt::Int>(c.a), static_cast<rt::Int>(c.b), c.t), c.expected) << std::hex << c.a << " " << c.t;
}

TEST(U, ClearingDestroysNestedElementsFromTheLast) {
    WidgetGame g;
    auto first = rt::make<FlxSprite>(), second = rt::make<FlxSprite>();
    auto inner = std::make_shared<rt::Array>(rt::Array{rt::Dynamic(second)});
    // The number 3 is neither an object nor a list, so clearing has to pass over it.
    auto outer = std::make_shared<rt::Array>(rt::Array{rt::Dynamic(first), rt::Dynamic(inner), rt::Dynamic(3)});
    // The copy is a new list with the same elements in it, and the sprite itself is not
    // duplicated.
    auto copy = U::copy_shallow_arr(outer);
    ASSERT_NE(copy, outer);
    EXPECT_EQ((*copy)[0].object(), first);
    // Clearing goes down into the nested list and empties that as well. The local references keep
    // both sprites readable for the checks of exists.
    U::clearArray(outer);
    EXPECT_TRUE(outer->empty());
    EXPECT_TRUE(inner->empty());
    EXPECT_FALSE(first->exists) << "destroyed";
    EXPECT_FALSE(second->exists) << "destroyed inside the nested list";
    auto kept = rt::make<FlxSprite>();
    auto soft = std::make_shared<rt::Array>(rt::Array{rt::Dynamic(kept)});
    // The soft variant empties the list but leaves its elements alive.
    U::clearArraySoft(soft);
    EXPECT_TRUE(soft->empty());
    EXPECT_TRUE(kept->exists);
}

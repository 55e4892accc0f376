/*
 * Checks the rectangle type's geometry, edge setters, rounding, text and pooling against
 * hand-worked numbers. Rectangles come from a shared pool through a small helper, and a second
 * helper compares the four fields exactly, so inputs are chosen to give exact results. Tests that
 * count pool entries empty the pool first, because it outlives a single test.
 */
#include <gtest/gtest.h>

#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "platform/geom/Rectangle.h"

using namespace zazovu::math;
using rt::Ref;

namespace {
// Uses non-fatal checks, so one bad field still lets the others report, each with the caller's
// label.
void expectRect(const Ref<FlxRect>& r, double x, double y, double w, double h, const std::string& what) {
    EXPECT_EQ(r->x, x) << what;
    EXPECT_EQ(r->y, y) << what;
    EXPECT_EQ(r->width, w) << what;
    EXPECT_EQ(r->height, h) << what;
}
Ref<FlxRect> rect(double x, double y, double w, double h) { return FlxRect::get(x, y, w, h); }
}  // namespace

TEST(FlxRect, OverlapIsStrict) {
    struct Case {
        double x, y, w, h;
        bool overlaps;
    };
    // Touching edges do not overlap: x = 10 meets the right edge at 10, while 9.9 reaches 0.1
    // inside. In the last case -5 + 5.1 leaves 0.1 past the origin on both axes.
    for (auto c : {Case{10, 0, 5, 5, false}, Case{9.9, 0, 5, 5, true}, Case{10, 10, 1, 1, false}, Case{-5, -5, 5.1, 5.1, true}})
        EXPECT_EQ(rect(0, 0, 10, 10)->overlaps(rect(c.x, c.y, c.w, c.h)), c.overlaps) << c.x << "," << c.y;
}

TEST(FlxRect, ContainsPointCountsEdges) {
    EXPECT_TRUE(rect(0, 0, 10, 10)->containsPoint(FlxPoint::get(10, 10)));
    EXPECT_TRUE(rect(0, 0, 10, 10)->containsPoint(FlxPoint::get(0, 0)));
    EXPECT_FALSE(rect(0, 0, 10, 10)->containsPoint(FlxPoint::get(10.01, 0)));
}

TEST(FlxRect, Intersection) {
    auto overlap = rect(0, 0, 10, 10)->intersection(rect(5, 5, 10, 10));
    expectRect(overlap, 5, 5, 5, 5, "overlapping");
    auto result = rect(1, 2, 3, 4);
    // Rectangles that merely touch leave the passed result unwritten and return that same object,
    // so 1, 2, 3, 4 survives. With no result passed, the empty case gives zeros.
    EXPECT_EQ(rect(0, 0, 10, 10)->intersection(rect(10, 0, 5, 5), result), result);
    expectRect(result, 1, 2, 3, 4, "touching keeps the given result");
    expectRect(rect(0, 0, 10, 10)->intersection(rect(0, 20, 5, 5)), 0, 0, 0, 0, "apart");
}

TEST(FlxRect, UnionsAndTwoPoints) {
    expectRect(rect(0, 0, 10, 10)->unionWith(rect(20, 20, 5, 5)), 0, 0, 25, 25, "union");
    // The box grows from -5 to 10 across, width 15, and from 0 to 12 down.
    expectRect(rect(0, 0, 10, 10)->unionWithPoint(FlxPoint::get(-5, 12)), -5, 0, 15, 12, "with point");
    // Emptied so that the length of 2 below counts just p1 and p2.
    FlxPoint::get_pool()->clearItems();
    auto p1 = FlxPoint::weak(5, 8), p2 = FlxPoint::weak(1, 2);
    // The smaller coordinates become the corner and the differences the size: 5 - 1 = 4 and 8 - 2
    // = 6, whichever point comes first.
    expectRect(rect(0, 0, 0, 0)->fromTwoPoints(p1, p2), 1, 2, 4, 6, "two points");
    EXPECT_TRUE(p1->_inPool);
    EXPECT_TRUE(p2->_inPool);
    EXPECT_EQ(FlxPoint::get_pool()->get_length(), 2);
    EXPECT_EQ(FlxPoint::get(), p2);  // released p1, then p2
}

TEST(FlxRect, EdgePropertiesKeepTheOppositeEdge) {
    auto r = rect(0, 0, 10, 10);
    // The right edge stays at 10, so the width becomes 10 - 2 = 8. Each later step builds on the
    // rectangle left by the one before.
    r->set_left(2);
    expectRect(r, 2, 0, 8, 10, "left");
    r->set_right(4);
    expectRect(r, 2, 0, 2, 10, "right");
    r->set_top(5);
    expectRect(r, 2, 5, 2, 5, "top");
    r->set_bottom(6);
    expectRect(r, 2, 5, 2, 1, "bottom");
    r->setFieldByName("left", 0);
    expectRect(r, 0, 5, 4, 1, "left by name");
    EXPECT_EQ(r->getFieldByName("bottom").asFloat(), 6);
}

TEST(FlxRect, IsEmpty) {
    EXPECT_TRUE(rect(0, 0, 0, 5)->get_isEmpty());
    EXPECT_TRUE(rect(0, 0, 5, 0)->get_isEmpty());
    // A negative size is not empty; a zero width or height is.
    EXPECT_FALSE(rect(0, 0, -5, 1)->get_isEmpty());
}

TEST(FlxRect, WeakArgumentsAndPooling) {
    auto pool = FlxRect::get_pool();
    pool->clearItems();
    auto weak = FlxRect::weak(1, 1, 1, 1);
    auto target = rect(0, 0, 0, 0);
    EXPECT_EQ(target->copyFrom(weak), target);
    EXPECT_TRUE(weak->_inPool);
    EXPECT_EQ(pool->get_length(), 1);
    // Takes the object just released by copyFrom, leaving the pool empty. That is why one entry is
    // expected after the puts.
    auto kept = FlxRect::weak(0, 0, 0, 0);
    EXPECT_EQ(rect(1, 2, 3, 4)->copyTo(kept), kept);
    expectRect(kept, 1, 2, 3, 4, "copyTo");
    EXPECT_TRUE(kept->_weak);
    kept->put();
    // A second put of a pooled object must add nothing, or two later callers could be handed the
    // same rectangle.
    kept->put();
    EXPECT_EQ(pool->get_length(), 1);
    auto back = FlxRect::get(1, 2, 3, 4);
    EXPECT_EQ(back, kept);
    EXPECT_FALSE(back->_inPool);
    expectRect(back, 1, 2, 3, 4, "from the pool");
}

TEST(FlxRect, EqualsWithinEpsilon) {
    // Differences of 1e-7 pass as equal, 0.001 does not.
    EXPECT_TRUE(rect(0, 0, 10, 10)->equals(rect(0.0000001, 0.0000001, 10.0000001, 10.0000001)));
    EXPECT_FALSE(rect(0, 0, 1, 1)->equals(rect(0.001, 0, 1, 1)));
}

TEST(FlxRect, RoundingAndText) {
    expectRect(rect(-1.5, 1.5, 2.5, 3.2)->floor(), -2, 1, 2, 3, "floor");
    expectRect(rect(-1.5, 1.5, 2.5, 3.2)->ceil(), -1, 2, 3, 4, "ceil");
    // Halves round upwards: -1.5 becomes -1 and 2.5 becomes 3. Position and size are rounded
    // separately.
    expectRect(rect(-1.5, 1.5, 2.5, 3.2)->round(), -1, 2, 3, 3, "round");
    EXPECT_EQ(rect(1, 2, 3.25, 4)->toString(), "(x: 1 | y: 2 | w: 3.25 | h: 4)");
    auto flash = rect(1, 2, 3, 4)->copyToFlash();
    EXPECT_EQ(flash->width, 3);
    flash->height = 9;
    expectRect(rect(0, 0, 0, 0)->copyFromFlash(flash), 1, 2, 3, 9, "from flash");
    // The name used for lookup is "union", a reserved word in C++, so the method itself is called
    // unionWith.
    EXPECT_TRUE(rect(0, 0, 0, 0)->getFieldByName("union").isFunction());
}

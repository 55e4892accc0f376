/*
 * Checks vector arithmetic, geometry and pooling. A vector is a light handle around a pooled
 * point, so both share one pool and vectors can be tested through the point's fields. Results of
 * trigonometry are compared within a small tolerance, while whole-number results are compared
 * exactly. The pooling tests empty the pool first and then follow which weak arguments are
 * released, and in what order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/FlxVector.h"

using namespace zazovu::math;
using rt::Ref;

namespace {
FlxVector vec(double x, double y) { return FlxVector::get(x, y); }
void expectXY(const FlxVector& v, double x, double y, const std::string& what) {
    EXPECT_NEAR(v->x, x, 1e-12) << what;
    EXPECT_NEAR(v->y, y, 1e-12) << what;
}
// A search for a crossing that finds none is expected to give NaN in both fields.
bool isNaNPoint(const FlxVector& v) { return std::isnan(v->x) && std::isnan(v->y); }
}  // namespace

TEST(FlxVector, DerivedProperties) {
    auto v = vec(3, 4);
    EXPECT_EQ(v.get_length(), 5);
    EXPECT_EQ(v.get_lengthSquared(), 25);
    // The 3-4-5 triangle makes the unit parts 3/5 and 4/5. The right normal is (-y, x) and the
    // left normal is (y, -x).
    EXPECT_EQ(v.get_dx(), 0.6);
    EXPECT_EQ(v.get_dy(), 0.8);
    EXPECT_EQ(v.get_rx(), -4);
    EXPECT_EQ(v.get_ry(), 3);
    EXPECT_EQ(v.get_lx(), 4);
    EXPECT_EQ(v.get_ly(), -3);
    EXPECT_DOUBLE_EQ(vec(0, 2).get_degrees(), 90);
}

TEST(FlxVector, ZeroVectorsStayPut) {
    // Parts of 1e-8 count as zero, while 1e-7 does not. Normalizing such a vector must leave it
    // alone, since dividing by a length near zero would blow it up.
    auto tiny = vec(1e-8, -1e-8);
    EXPECT_TRUE(tiny.isZero());
    EXPECT_EQ(tiny.get_radians(), 0);
    EXPECT_EQ(tiny.get_dx(), 0);
    tiny.normalize();
    expectXY(tiny, 1e-8, -1e-8, "normalize");
    EXPECT_FALSE(vec(1e-7, 0).isZero());
    auto zero = vec(0, 0);
    // A zero vector has no direction to stretch along, so it stays at zero.
    zero.set_length(5);
    expectXY(zero, 0, 0, "set_length");
    zero.truncate(1);
    expectXY(zero, 0, 0, "truncate");
}

TEST(FlxVector, LengthChanges) {
    expectXY(vec(2, 0).truncate(1), 1, 0, "truncate long");
    // Truncating is an upper limit; a vector shorter than the limit is not lengthened.
    EXPECT_DOUBLE_EQ(vec(0.5, 0).truncate(1).get_length(), 0.5);
    EXPECT_DOUBLE_EQ(vec(3, 4).normalize().get_length(), 1);
    auto v = vec(3, 4);
    EXPECT_EQ(v.set_length(10), 10);
    expectXY(v, 6, 8, "set_length");
    // Changing the angle keeps the length of 10 set above.
    v.set_degrees(90);
    expectXY(v, 0, 10, "set_degrees");
    // Unlike set_length, this works from a zero vector because the angle is given.
    expectXY(vec(0, 0).setPolarDegrees(2, 180), -2, 0, "polar");
}

TEST(FlxVector, Rotations) {
    expectXY(vec(1, 0).rotateByDegrees(90), 0, 1, "by degrees");
    expectXY(vec(1, 0).rotateByRadians(M_PI), -1, 0, "by radians");
    // The sine comes first, then the cosine. With 1 and 0 this is a quarter turn: x = 2*0 - 3*1 =
    // -3 and y = 2*1 + 3*0 = 2.
    expectXY(vec(2, 3).rotateWithTrig(1, 0), -3, 2, "with trig");
    expectXY(vec(1, 2).negate(), -1, -2, "negate");
    auto original = vec(1, 2);
    auto negated = original.negateNew();
    // Compares the points behind the handles, proving the copy has storage of its own.
    EXPECT_NE(negated.point(), original.point());
    expectXY(original, 1, 2, "negateNew leaves this");
    expectXY(vec(1, 2).zero(), 0, 0, "zero");
}

TEST(FlxVector, Bounces) {
    expectXY(vec(1, 0).bounce(FlxVector::get(-1, 0)), -1, 0, "mirror");
    // The factor scales the rebound and is 1 when left out. At 0 the part along the normal is
    // removed and nothing is sent back.
    expectXY(vec(1, 0).bounce(FlxVector::get(-1, 0), 0), 0, 0, "no bounce");
    // The last factor multiplies the motion along the surface: 0 drops the 2 and 1 keeps it. The
    // part along the normal turns from -3 to 3 either way.
    expectXY(vec(2, -3).bounceWithFriction(FlxVector::get(0, -1), 1, 0), 0, 3, "no friction");
    expectXY(vec(2, -3).bounceWithFriction(FlxVector::get(0, -1), 1, 1), 2, 3, "friction 1");
}

TEST(FlxVector, Intersections) {
    // Both lines are endless here: the crossing at x = 5 lies well past the vector's own length of
    // 1.
    expectXY(vec(1, 0).findIntersection(FlxVector::get(0, 0), FlxVector::get(5, -5), FlxVector::get(0, 1)), 5, 0, "lines");
    EXPECT_TRUE(isNaNPoint(vec(1, 0).findIntersection(FlxVector::get(0, 0), FlxVector::get(5, -5), FlxVector::get(2, 0))));
    auto seg = vec(10, 0);
    expectXY(seg.findIntersectionInBounds(FlxVector::get(0, 0), FlxVector::get(5, -5), FlxVector::get(0, 10)), 5, 0, "segments");
    // The second segment runs from y = -5 to -1 and stops short of the first.
    EXPECT_TRUE(isNaNPoint(seg.findIntersectionInBounds(FlxVector::get(0, 0), FlxVector::get(5, -5), FlxVector::get(0, 4))));
    // A crossing at the first segment's very start does not count, in contrast to its end below.
    EXPECT_TRUE(isNaNPoint(seg.findIntersectionInBounds(FlxVector::get(0, 0), FlxVector::get(0, -5), FlxVector::get(0, 10))));
    // a crossing at the first segment's end counts
    expectXY(seg.findIntersectionInBounds(FlxVector::get(0, 0), FlxVector::get(10, -5), FlxVector::get(0, 10)), 10, 0, "at end");
}

TEST(FlxVector, WeakArgumentsReleasedOnceDestinationsNever) {
    FlxPoint::get_pool()->clearItems();
    auto a = FlxVector::weak(0, 0), b = FlxVector::weak(5, -5), v = FlxVector::weak(0, 10);
    auto destination = FlxVector::weak(9, 9);
    // The three weak inputs go back to the pool, but the destination is returned to the caller and
    // so must stay out of it, weak or not.
    auto result = vec(10, 0).findIntersectionInBounds(a, b, v, destination);
    EXPECT_EQ(result.point(), destination.point());
    EXPECT_TRUE(a->_inPool);
    EXPECT_TRUE(b->_inPool);
    EXPECT_TRUE(v->_inPool);
    EXPECT_TRUE(destination->_weak);
    EXPECT_FALSE(destination->_inPool);
    EXPECT_EQ(FlxPoint::get_pool()->get_length(), 3);
    EXPECT_EQ(FlxPoint::get(), v.point());  // released a, then b, then v

    auto kept = FlxVector::weak(1, 1);
    // The methods ending in Weak leave their arguments alone, so one weak vector can serve several
    // calls. The plain dotProduct then releases it.
    vec(1, 0).dotProductWeak(kept);
    vec(1, 0).isParallelWeak(kept);
    vec(1, 0).ratioWeak(FlxVector::get(0, 0), FlxVector::get(1, 1), kept);
    EXPECT_TRUE(kept->_weak);
    vec(1, 0).dotProduct(kept);
    EXPECT_TRUE(kept->_inPool);

    auto normal = FlxVector::weak(0, -1);
    auto proj = FlxVector::weak(0, 0);
    vec(2, 3).projectTo(normal, proj);
    EXPECT_TRUE(normal->_inPool);
    EXPECT_TRUE(proj->_weak);
}

TEST(FlxVector, ProductsAndTests) {
    EXPECT_EQ(vec(1, 2).dotProduct(FlxVector::get(3, 4)), 11);
    // The left normal (2, -1) dotted with (3, 4) gives 6 - 4 = 2; the cross product below is 1*4 -
    // 2*3 = -2.
    EXPECT_EQ(vec(1, 2).perpProduct(FlxVector::get(3, 4)), 2);
    EXPECT_EQ(vec(1, 2).crossProductLength(FlxVector::get(3, 4)), -2);
    EXPECT_TRUE(vec(1, 2).isParallel(FlxVector::get(2, 4)));
    EXPECT_TRUE(vec(1, 0).isPerpendicular(FlxVector::get(0, 3)));
    EXPECT_TRUE(vec(0.6, 0.8).isNormalized());
    EXPECT_FALSE(vec(NAN, 0).isValid());
    EXPECT_FALSE(vec(INFINITY, 0).isValid());
    EXPECT_TRUE(vec(1, 0).isValid());
    // Zero means the vector lies on the line through the two points; otherwise the sign tells its
    // side.
    EXPECT_EQ(vec(0, 0).sign(FlxVector::get(1, 1), FlxVector::get(2, 2)), 0);
    EXPECT_EQ(vec(0, 0).sign(FlxVector::get(1, 0), FlxVector::get(1, 1)), 1);
    EXPECT_DOUBLE_EQ(vec(1, 0).degreesBetween(FlxVector::get(0, 5)), 90);
    // A zero vector has no angle to anything, so the result is NaN.
    EXPECT_TRUE(std::isnan(vec(0, 0).radiansBetween(FlxVector::get(0, 5))));
    EXPECT_EQ(vec(0, 0).dist(FlxVector::get(3, 4)), 5);
    // The argument is scaled to length 1 first, otherwise this would be 0.5.
    EXPECT_DOUBLE_EQ(vec(1, 0).dotProdWithNormalizing(FlxVector::get(0.5, 0)), 1);
    expectXY(vec(3, 4).rightNormal(), -4, 3, "right normal");
    expectXY(vec(3, 4).leftNormal(), 4, -3, "left normal");
    // The target need not have length 1: 6 / 4 * 2 = 3. The normalized version below skips that
    // division and needs a unit vector.
    expectXY(vec(2, 3).projectTo(FlxVector::get(0, 2)), 0, 3, "projection");
    expectXY(vec(2, 3).projectToNormalized(FlxVector::get(1, 0)), 2, 0, "normalized projection");
    // The result is in multiples of this vector: 5 steps of (1, 0) reach the crossing at (5, 0).
    EXPECT_DOUBLE_EQ(vec(1, 0).ratio(FlxVector::get(0, 0), FlxVector::get(5, -5), FlxVector::get(0, 1)), 5);
}

TEST(FlxVector, SharesThePointPool) {
    FlxPoint::get_pool()->clearItems();
    auto v = FlxVector::get(1, 1);
    v.put();
    // A vector put back comes out again as a plain point, the very same object.
    EXPECT_EQ(FlxPoint::get().get(), v.point().get());
    auto own = FlxVector::_new(2, 3);
    EXPECT_EQ(own->x, 2);
    EXPECT_FALSE(own->_inPool);
}

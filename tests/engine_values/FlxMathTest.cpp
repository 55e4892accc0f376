/*
 * Pins exact results for the math, angle, direction and mouse helpers, mostly as tables of inputs
 * and expected values run through one loop, with the input streamed into the failure text. Sprites
 * and objects are small local structs holding just the members the helpers read. Two pieces of
 * global state matter: the point pool, where weak arguments and screen positions end up, and the
 * facade's mouse, which is swapped for the length of a test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/FlxG.h"
#include "engine/MouseMath.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxAngle.h"
#include "engine/math/FlxMath.h"
#include "engine/math/FlxRect.h"
#include "engine/util/FlxDirection.h"
#include "engine/util/FlxDirectionFlags.h"
#include "runtime/Failure.h"

using namespace zazovu::math;
using zazovu::util::FlxDirection;
using zazovu::util::FlxDirectionFlags;

TEST(FlxMath, RoundDecimalCases) {
    struct Case {
        double value;
        int precision;
        double expected;
    };
    // Halves round upward, so 2.5 gives 3 but -2.5 gives -2. 1.005 has no exact double and sits
    // just below the half, so two places give 1 and not 1.01. A negative precision acts like 0:
    // 3.7 at -1 gives 4, where rounding to tens would give 0.
    for (auto c : {Case{1.005, 2, 1}, Case{2.5, 0, 3}, Case{-2.5, 0, -2}, Case{3.7, -1, 4}, Case{1.23456, 3, 1.235}, Case{-1.5, 0, -1}})
        EXPECT_EQ(FlxMath::roundDecimal(c.value, c.precision), c.expected) << c.value << " to " << c.precision;
}

TEST(FlxMath, BoundAppliesMaxLast) {
    // With crossed limits the order shows: the minimum lifts 5 to 10, then the maximum lowers it
    // to 0. The other order would end at 10.
    EXPECT_EQ(FlxMath::bound(5, 10.0, 0.0), 0);
    EXPECT_EQ(FlxMath::bound(5), 5);
    EXPECT_EQ(FlxMath::bound(-3, 0.0), 0);
    // std::nullopt leaves that side open, and a value equal to the limit is still inside.
    EXPECT_TRUE(FlxMath::inBounds(5, std::nullopt, 5.0));
    EXPECT_FALSE(FlxMath::inBounds(5, 6.0, std::nullopt));
}

TEST(FlxMath, WrapCases) {
    struct Case {
        rt::Int value, min, max, expected;
    };
    // Both ends belong to the range, so 0..9 has ten values: 12 becomes 2 and -25 becomes 5.
    for (auto c : {Case{12, 0, 9, 2}, Case{-1, 0, 9, 9}, Case{-25, 0, 9, 5}, Case{4, 0, 9, 4}, Case{10, 0, 9, 0}, Case{359, 0, 359, 359},
                   Case{-30, 0, 359, 330}, Case{5, 5, 5, 5},
                   // wide ranges and far-off values would overflow 32-bit products
                   Case{INT32_MIN, 0, 2147483646, 2147483646}, Case{INT32_MIN, -10, INT32_MAX, 10}})
        EXPECT_EQ(FlxMath::wrap(c.value, c.min, c.max), c.expected) << c.value << " in " << c.min << ".." << c.max;
}

// For 5..4 the span max - min + 1 is 0, so the remainder has no meaning. The failure must be an
// rt::Failure with this exact text, which a caller can catch, rather than a hardware trap.
TEST(FlxMath, WrapRejectsEmptyRangeBeforeDividing) {
    try {
        FlxMath::wrap(3, 5, 4);
        FAIL() << "no failure";
    } catch (const rt::Failure& f) {
        EXPECT_EQ(f.value().toString(), "Mod by 0 Error.");
    }
    EXPECT_THROW(FlxMath::wrap(-100, 5, 4), rt::Failure);  // a value below min must not divide first
}

TEST(FlxMath, IntegerHelpers) {
    EXPECT_EQ(FlxMath::maxAdd(8, 5, 10), 10);
    EXPECT_EQ(FlxMath::maxAdd(-8, 5, 10), 0);
    // The sum 7 lies under the minimum 9 and over the maximum 5; the maximum wins, as in bound.
    EXPECT_EQ(FlxMath::maxAdd(3, 4, 5, 9), 5);
    EXPECT_EQ(FlxMath::numericComparison(1, 2), -1);
    EXPECT_EQ(FlxMath::numericComparison(2, 1), 1);
    EXPECT_EQ(FlxMath::numericComparison(2, 2), 0);
    // NaN is neither less nor greater than 2, so the comparison falls through to 0.
    EXPECT_EQ(FlxMath::numericComparison(NAN, 2), 0);
    EXPECT_EQ(FlxMath::absInt(INT32_MIN), INT32_MIN);  // wraps instead of overflowing
    EXPECT_EQ(FlxMath::absInt(-4), 4);
}

TEST(FlxMath, SignsParityAndEquality) {
    // Whatever is not below zero counts as positive, which covers 0, -0.0 and NaN.
    EXPECT_EQ(FlxMath::signOf(0), 1);
    EXPECT_EQ(FlxMath::signOf(NAN), 1);
    EXPECT_TRUE(FlxMath::sameSign(0, 5));
    EXPECT_TRUE(FlxMath::sameSign(-0.0, 5));
    EXPECT_FALSE(FlxMath::sameSign(-1, 5));
    // The fraction is cut toward zero before the parity check: 3.9 becomes 3, and -2.5 becomes -2.
    // Rounding down would make the latter -3, which is odd.
    EXPECT_TRUE(FlxMath::isOdd(3.9));
    EXPECT_TRUE(FlxMath::isEven(-2.5));
    // These three results place the default tolerance between 5e-8 and roughly 1e-7.
    EXPECT_TRUE(FlxMath::equal(1, 1.00000005));
    EXPECT_FALSE(FlxMath::equal(1, 1.0000002));
    EXPECT_FALSE(FlxMath::equal(1, 1.0000001));
}

TEST(FlxMath, PointInCoordinatesCountsEdges) {
    EXPECT_TRUE(FlxMath::pointInCoordinates(10, 10, 0, 0, 10, 10));
    EXPECT_TRUE(FlxMath::pointInCoordinates(0, 0, 0, 0, 10, 10));
    EXPECT_FALSE(FlxMath::pointInCoordinates(10.5, 0, 0, 0, 10, 10));
}

TEST(FlxMath, FastSinIsExactAtQuarterTurnsAndClose) {
    EXPECT_EQ(FlxMath::fastSin(M_PI / 2), 1);
    EXPECT_EQ(FlxMath::fastSin(-M_PI / 2), -1);
    EXPECT_EQ(FlxMath::fastSin(0), 0);
    EXPECT_EQ(FlxMath::fastCos(0), 1);
    // The sweep covers more than three full turns on both sides of zero, so bringing large and
    // negative angles into range is tested too. ASSERT ends it at the first bad angle instead of
    // reporting thousands.
    for (double x = -20; x <= 20; x += 0.01) ASSERT_LT(std::fabs(FlxMath::fastSin(x) - std::sin(x)), 0.0011) << x;
}

TEST(FlxMath, GetDecimalsCountsTheNumberText) {
    struct Case {
        double n;
        rt::Int decimals;
    };
    // Characters after the point in the printed number are counted, not decimal places. 1e-7
    // prints without a point and gives 0; 1.5e-7 gives 5, the length of "5e-07"; 1/3 prints 15
    // digits.
    for (auto c : {Case{1.5, 1}, Case{1.0 / 3, 15}, Case{100, 0}, Case{1e-7, 0}, Case{1.5e-7, 5}, Case{0.1, 1}})
        EXPECT_EQ(FlxMath::getDecimals(c.n), c.decimals) << c.n;
}

TEST(FlxMath, RemapLerpAndLengths) {
    EXPECT_EQ(FlxMath::remapToRange(5, 0, 10, 100, 200), 150);
    EXPECT_EQ(FlxMath::lerp(0, 10, 0.25), 2.5);
    EXPECT_EQ(FlxMath::vectorLength(3, 4), 5);
    EXPECT_EQ(FlxMath::dotProduct(1, 2, 3, 4), 11);
}

namespace {
// Position and origin are separate because the helpers measure from their sum, not from x and y
// alone.
struct FakeSprite {
    double x = 0, y = 0;
    rt::Ref<FlxPoint> origin = rt::make<FlxPoint>(0.0, 0.0);
};
}  // namespace

TEST(FlxMath, DistancesUseOriginPointsAndTruncate) {
    auto a = std::make_shared<FakeSprite>(), b = std::make_shared<FakeSprite>();
    b->x = 3;
    b->y = 3;
    b->origin->set(0.5, 1.5);  // origin point (3.5, 4.5): length 5.70 from (0, 0)
    EXPECT_EQ(FlxMath::distanceBetween(a, b), 5);
    EXPECT_TRUE(FlxMath::isDistanceWithin(a, b, 6));
    // The unrounded 5.70 is over 5, although distanceBetween reports 5 for the same pair.
    EXPECT_FALSE(FlxMath::isDistanceWithin(a, b, 5));
    auto weak = FlxPoint::weak(3, 4);
    EXPECT_EQ(FlxMath::distanceToPoint(a, weak), 5);
    // Check this before the next FlxPoint::get, which may hand out this very object and clear the
    // flag.
    EXPECT_TRUE(weak->_inPool);
    // A distance equal to the limit is outside unless the last argument asks to include it.
    EXPECT_FALSE(FlxMath::isDistanceToPointWithin(a, FlxPoint::get(3, 4), 5));
    EXPECT_TRUE(FlxMath::isDistanceToPointWithin(a, FlxPoint::get(3, 4), 5, true));
}

TEST(FlxAngle, AngleFromFacingTable) {
    struct Case {
        rt::Int flags;
        double degrees;
    };
    // Each hex digit is one direction: 0x0001 left, 0x0010 right, 0x0100 up, 0x1000 down. Up is
    // -90 because y grows downward. Left with right cancels out and gives 0, the same as no
    // direction.
    for (auto c : {Case{0x0001, 180}, Case{0x0010, 0}, Case{0x0100, -90}, Case{0x0101, -135}, Case{0x0110, -45}, Case{0x1000, 90},
                   Case{0x1001, 135}, Case{0x1010, 45}, Case{0x0011, 0}, Case{0, 0}}) {
        EXPECT_EQ(FlxAngle::angleFromFacing(c.flags, true), c.degrees) << c.flags;
        EXPECT_DOUBLE_EQ(FlxAngle::angleFromFacing(c.flags), c.degrees * M_PI / 180) << c.flags;
    }
}

TEST(FlxAngle, WrapAngleAndConversions) {
    struct Case {
        double in, out;
    };
    // Both 180 and -180 are kept as they are, so half a turn has two valid forms; 540 loses one
    // turn and stays at 180.
    for (auto c : {Case{540, 180}, Case{-181, 179}, Case{180, 180}, Case{-180, -180}, Case{725, 5}})
        EXPECT_EQ(FlxAngle::wrapAngle(c.in), c.out) << c.in;
    EXPECT_DOUBLE_EQ(FlxAngle::asDegrees(M_PI), 180);
    EXPECT_DOUBLE_EQ(FlxAngle::asRadians(90), M_PI / 2);
}

TEST(FlxAngle, PolarAndCartesianFillTheGivenPoint) {
    auto polar = FlxAngle::getPolarCoords(0, -1);
    // The polar point carries the length in x and the angle in degrees in y.
    EXPECT_EQ(polar->x, 1);
    EXPECT_EQ(polar->y, -90);
    auto target = FlxPoint::get(7, 7);
    auto cartesian = FlxAngle::getCartesianCoords(2, 90, target);
    EXPECT_EQ(cartesian, target);
    // The cosine of 90 degrees is not exactly 0 in doubles, hence the tolerance.
    EXPECT_NEAR(cartesian->x, 0, 1e-12);
    EXPECT_DOUBLE_EQ(cartesian->y, 2);
}

TEST(FlxAngle, AngleBetweenObjectsPointsRightAtZero) {
    auto a = std::make_shared<FakeSprite>(), b = std::make_shared<FakeSprite>();
    b->y = 10;
    // b is straight below a, and down is 90 here. FlxPoint::angleBetween counts from up instead,
    // so the two are not interchangeable.
    EXPECT_DOUBLE_EQ(FlxAngle::angleBetween(a, b, true), 90);
    auto weak = FlxPoint::weak(-5, 0);
    EXPECT_DOUBLE_EQ(FlxAngle::angleBetweenPoint(a, weak, true), 180);
    EXPECT_TRUE(weak->_inPool);
}

TEST(FlxDirectionFlags, TextForms) {
    struct Case {
        rt::Int flags;
        const char* text;
    };
    // 0x0002 is non-zero but matches none of the four directions, so the text is empty rather than
    // "NONE".
    for (auto c : {Case{0, "NONE"}, Case{0x1111, "L | R | U | D"}, Case{0x0101, "L | U"}, Case{0x0002, ""}, Case{0x1000, "D"}})
        EXPECT_EQ(FlxDirectionFlags(c.flags).toString(), c.text) << c.flags;
    EXPECT_EQ(FlxDirection(FlxDirection::LEFT).toString(), std::optional<std::string>("L"));
    EXPECT_EQ(FlxDirection(FlxDirection::DOWN).toString(), std::optional<std::string>("D"));
    // 17 is 0x0011, left and right together, which is no single direction.
    EXPECT_EQ(FlxDirection(17).toString(), std::nullopt);
}

TEST(FlxDirectionFlags, SetOperations) {
    EXPECT_TRUE(FlxDirectionFlags(FlxDirectionFlags::ANY).has(FlxDirectionFlags::WALL));
    // has asks for all the given bits, so a subset does not contain its superset, and the empty
    // set is contained even in 0.
    EXPECT_FALSE(FlxDirectionFlags(FlxDirectionFlags::WALL).has(FlxDirectionFlags::ANY));
    EXPECT_TRUE(FlxDirectionFlags(0).has(FlxDirectionFlags::NONE));
    EXPECT_EQ(FlxDirectionFlags(FlxDirectionFlags::RIGHT).with(FlxDirectionFlags::LEFT), 17);
    EXPECT_EQ(FlxDirectionFlags(FlxDirectionFlags::ANY).without(FlxDirectionFlags::UP), 0x1011);
}

namespace {
// A positioned object whose screen position comes from the pool, as the real one's does.
struct FakeObject {
    double sx = 0, sy = 0;
    rt::Ref<FlxPoint> getScreenPosition() { return FlxPoint::get(sx, sy); }
};
// Puts a mouse at a known place for one test and restores the facade's afterwards.
struct MouseAt {
    // Member initializers run before the constructor body, so this takes the earlier mouse before
    // it is replaced.
    rt::Ref<zazovu::input::mouse::FlxMouse> saved = zazovu::FlxG::mouse;
    MouseAt(rt::Int x, rt::Int y, rt::Int screenX, rt::Int screenY) {
        auto mouse = rt::make<zazovu::input::mouse::FlxMouse>();
        mouse->x = x;
        mouse->y = y;
        mouse->screenX = screenX;
        mouse->screenY = screenY;
        zazovu::FlxG::mouse = mouse;
    }
    // Runs on early exits as well, so a failed ASSERT does not leave the test mouse behind.
    ~MouseAt() { zazovu::FlxG::mouse = saved; }
};
}  // namespace

TEST(FlxMath, MouseHelpersReadTheFacadeMouse) {
    // World and screen places differ on purpose: (100, 100) is outside the box and (3, 4) inside,
    // so the flag of mouseInFlxRect shows which pair was read. A null rectangle sets no limit.
    MouseAt mouse(100, 100, 3, 4);
    auto sprite = std::make_shared<FakeSprite>();
    EXPECT_EQ(zazovu::MouseMath::distanceToMouse(sprite), 5);
    EXPECT_TRUE(zazovu::MouseMath::isDistanceToMouseWithin(sprite, 5, true));
    EXPECT_FALSE(zazovu::MouseMath::isDistanceToMouseWithin(sprite, 5));
    auto box = FlxRect::get(0, 0, 10, 10);
    EXPECT_FALSE(zazovu::MouseMath::mouseInFlxRect(true, box));
    EXPECT_TRUE(zazovu::MouseMath::mouseInFlxRect(false, box));
    EXPECT_TRUE(zazovu::MouseMath::mouseInFlxRect(true, nullptr));
}

TEST(FlxAngle, AngleBetweenMouseUsesTheScreenPosition) {
    MouseAt mouse(0, 0, 10, 10);
    // With an empty pool the length afterwards counts just what the call gave back.
    FlxPoint::get_pool()->clearItems();
    auto object = std::make_shared<FakeObject>();
    object->sx = 10;
    // From (10, 0) to the screen mouse at (10, 10) is straight down. The world mouse at (0, 0)
    // would give 180.
    EXPECT_DOUBLE_EQ(zazovu::MouseMath::angleBetweenMouse(object, true), 90);
    EXPECT_EQ(FlxPoint::get_pool()->get_length(), 1);  // the screen position went back
    EXPECT_EQ(zazovu::MouseMath::angleBetweenMouse(std::shared_ptr<FakeObject>()), 0);
}

/*
 * Checks point arithmetic together with the rules on who gives a point back to the shared pool. A
 * point from get stays with its holder until put, while one from weak is released by the first
 * operation that consumes it; two tables sort the operations into those that release and those
 * that keep. Later tests cover callback points, which report changes through their setters and
 * stay out of the pool, and calls made by name at run time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/FlxCallbackPoint.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "runtime/Failure.h"

using namespace zazovu::math;
using rt::Ref;

namespace {
// Starts every test from an empty point pool, so identities can be checked.
class FlxPointTest : public ::testing::Test {
protected:
    void SetUp() override { FlxPoint::get_pool()->clearItems(); }
    // Counts points waiting to be reused; those handed out are not included.
    rt::Int pooled() { return FlxPoint::get_pool()->get_length(); }
};
}  // namespace

TEST_F(FlxPointTest, GetAndPutRecycleTheSameObject) {
    auto p = FlxPoint::get(3, 4);
    EXPECT_EQ(p->x, 3);
    EXPECT_EQ(p->y, 4);
    EXPECT_FALSE(p->_weak);
    EXPECT_FALSE(p->_inPool);
    p->put();
    EXPECT_TRUE(p->_inPool);
    p->put();
    EXPECT_EQ(pooled(), 1);  // the second put is harmless
    auto again = FlxPoint::get();
    EXPECT_EQ(again, p);
    // get without arguments resets the coordinates, so the old 3 does not leak into the next use.
    EXPECT_EQ(again->x, 0);
    EXPECT_FALSE(again->_inPool);
}

// An operation in this table must release its weak argument exactly once, even if it merely reads
// it, as equals does. A missed release loses the point to the pool; a double one could hand the
// same point to two holders.
TEST_F(FlxPointTest, ReleasingOperationsPutBackWeakArgumentsOnce) {
    using Op = std::function<void(const Ref<FlxPoint>& self, const Ref<FlxPoint>& arg)>;
    struct Case {
        const char* name;
        Op op;
    };
    const Case cases[] = {
        {"addPoint", [](auto& s, auto& a) { s->addPoint(a); }},         {"subtractPoint", [](auto& s, auto& a) { s->subtractPoint(a); }},
        {"copyFrom", [](auto& s, auto& a) { s->copyFrom(a); }},         {"distanceTo", [](auto& s, auto& a) { s->distanceTo(a); }},
        {"angleBetween", [](auto& s, auto& a) { s->angleBetween(a); }}, {"equals", [](auto& s, auto& a) { s->equals(a); }},
        {"rotate", [](auto& s, auto& a) { s->rotate(a, 45); }},
    };
    for (auto& c : cases) {
        // SetUp runs once for the whole table, so each row empties the pool itself to make the
        // count of 1 meaningful.
        FlxPoint::get_pool()->clearItems();
        auto self = FlxPoint::get(5, 5);
        auto weak = FlxPoint::weak(1, 2);
        c.op(self, weak);
        EXPECT_TRUE(weak->_inPool) << c.name;
        // The mark is dropped on release, otherwise the next holder would get a point that
        // vanishes into the pool after one use.
        EXPECT_FALSE(weak->_weak) << c.name;
        EXPECT_EQ(pooled(), 1) << c.name;
        weak->put();  // a late put by a careless caller does not store it twice
        EXPECT_EQ(pooled(), 1) << c.name;
        EXPECT_EQ(FlxPoint::get(), weak) << c.name;
    }
}

// These leave a weak point with the caller, who can go on using it and must release it some other
// way. In the last two rows the weak point is the receiver, not the argument: asking about a point
// does not consume it.
TEST_F(FlxPointTest, KeepingOperationsLeaveWeakArgumentsHeld) {
    using Op = std::function<void(const Ref<FlxPoint>& self, const Ref<FlxPoint>& arg)>;
    struct Case {
        const char* name;
        Op op;
    };
    const Case cases[] = {
        {"addPointWeak", [](auto& s, auto& a) { s->addPointWeak(a); }},
        {"subtractPointWeak", [](auto& s, auto& a) { s->subtractPointWeak(a); }},
        {"copyTo", [](auto& s, auto& a) { s->copyTo(a); }},
        {"inCoords", [](auto&, auto& a) { a->inCoords(0, 0, 1, 1); }},
        {"inRect", [](auto&, auto& a) { a->inRect(rt::make<FlxRect>(0.0, 0.0, 1.0, 1.0)); }},
    };
    for (auto& c : cases) {
        auto self = FlxPoint::get(5, 5);
        auto weak = FlxPoint::weak(1, 2);
        c.op(self, weak);
        EXPECT_TRUE(weak->_weak) << c.name;
        EXPECT_FALSE(weak->_inPool) << c.name;
    }
}

TEST_F(FlxPointTest, AddPointAddsValues) {
    auto a = FlxPoint::get(10, 20);
    a->addPoint(FlxPoint::weak(1, 2));
    EXPECT_EQ(a->x, 11);
    EXPECT_EQ(a->y, 22);
    a->subtractPoint(FlxPoint::get(1, 1));
    EXPECT_EQ(a->x, 10);
    // From (10, 21): doubling gives (20, 42), adding gives (21, 43), subtracting gives (21, 41).
    // Each call returns a point to chain on.
    a->scale(2)->add(1, 1)->subtract(0, 2);
    EXPECT_EQ(a->x, 21);
    EXPECT_EQ(a->y, 41);
}

TEST_F(FlxPointTest, AngleBetweenTable) {
    struct Case {
        double x, y, degrees;
    };
    // Zero is up and angles grow clockwise, with the left half negative. The result is an
    // approximation that matches at multiples of 45 degrees: for (10, 5) an arctangent would give
    // about 116.57, but 120 is expected, equal to 90 + 45 - 45 * (10 - 5) / (10 + 5). Identical
    // points give 0. Replacing it with an exact formula would break the (10, 5) row.
    for (auto c : {Case{0, -10, 0}, Case{10, 0, 90}, Case{0, 10, 180}, Case{-10, 0, -90}, Case{10, -10, 45}, Case{-10, 10, -135},
                   Case{10, 5, 120}, Case{0, 0, 0}}) {
        auto origin = FlxPoint::get();
        EXPECT_NEAR(origin->angleBetween(FlxPoint::weak(c.x, c.y)), c.degrees, 1e-9) << c.x << "," << c.y;
    }
}

TEST_F(FlxPointTest, GeometryCases) {
    auto p = FlxPoint::get(10, 0);
    // A positive angle turns clockwise on screen, where y points down: right becomes down. The
    // sine and cosine leave tiny remainders, so the checks allow 1e-8.
    p->rotate(FlxPoint::weak(0, 0), 90);
    EXPECT_NEAR(p->x, 0, 1e-8);
    EXPECT_NEAR(p->y, 10, 1e-8);
    EXPECT_EQ(FlxPoint::get()->distanceTo(FlxPoint::get(3, 4)), 5);
    // A difference of 1e-7 still counts as equal, and 2e-7 does not.
    EXPECT_TRUE(FlxPoint::get()->equals(FlxPoint::get(0.0000001, 0)));
    EXPECT_FALSE(FlxPoint::get()->equals(FlxPoint::get(0.0000002, 0)));
    struct Case {
        const char* op;
        double x, y;
    };
    // round takes halves upward, so -1.5 becomes -1 and matches ceil for this point; floor is the
    // row that differs.
    for (auto c : {Case{"floor", -2, 2}, Case{"ceil", -1, 3}, Case{"round", -1, 3}}) {
        auto q = FlxPoint::get(-1.5, 2.5);
        std::string op = c.op;
        if (op == "floor")
            q->floor();
        else if (op == "ceil")
            q->ceil();
        else
            q->round();
        EXPECT_EQ(q->x, c.x) << c.op;
        EXPECT_EQ(q->y, c.y) << c.op;
    }
    EXPECT_TRUE(FlxPoint::get(10, 10)->inCoords(0, 0, 10, 10));
    EXPECT_TRUE(FlxPoint::get(0, 0)->inCoords(0, 0, 10, 10));
    EXPECT_FALSE(FlxPoint::get(10.5, 0)->inCoords(0, 0, 10, 10));
}

TEST_F(FlxPointTest, CopiesAndDisplayListForms) {
    auto p = FlxPoint::get(1, 2);
    auto copy = p->copyTo();
    // Without a target, copyTo makes a separate point, so changing the copy leaves p alone.
    EXPECT_NE(copy, p);
    EXPECT_EQ(copy->x, 1);
    EXPECT_EQ(copy->y, 2);
    auto flash = p->copyToFlash();
    EXPECT_EQ(flash->x, 1);
    // The platform point goes from (1, 2) to (2, 4) and back, while p keeps its values.
    p->addToFlash(flash);
    EXPECT_EQ(flash->x, 2);
    p->subtractFromFlash(flash);
    EXPECT_EQ(flash->y, 2);
    flash->x = 7;
    EXPECT_EQ(p->copyFromFlash(flash)->x, 7);
    // The matrix scales by 2 and 3, then moves by 10 and 20: x is 1 * 2 + 10 = 12, and y is 1 * 3
    // + 20 = 23.
    p->set(1, 1)->transform(rt::make<platform::geom::Matrix>(2.0, 0.0, 0.0, 3.0, 10.0, 20.0));
    EXPECT_EQ(p->x, 12);
    EXPECT_EQ(p->y, 23);
    EXPECT_EQ(FlxPoint::get(1.5, -2)->toString(), "(x: 1.5 | y: -2)");
}

TEST_F(FlxPointTest, ByNameAccessGoesThroughTheSetters) {
    std::vector<std::string> calls;
    auto point = rt::make<FlxCallbackPoint>([&](Ref<FlxPoint>) { calls.push_back("f"); });
    // A by-name write has to run set_x; storing straight into the field would change x without
    // telling the listener.
    point->setFieldByName("x", 4);
    EXPECT_EQ(point->x, 4);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(point->getFieldByName("y").asFloat(), 0);
    EXPECT_TRUE(rt::ClassInfo::byName("zazovu.math.FlxPoint"));
}

TEST_F(FlxPointTest, CallbackPointWithOneCallback) {
    int calls = 0;
    auto point = rt::make<FlxCallbackPoint>([&](Ref<FlxPoint>) { ++calls; });
    EXPECT_EQ(calls, 0);  // construction runs no callback
    point->set(1, 2);
    // set reports x, then y, then the pair as a whole. A lone callback serves all three, so one
    // change of both coordinates is heard three times, while add goes through the two single
    // reports.
    EXPECT_EQ(calls, 3);
    calls = 0;
    point->add(1, 1);
    EXPECT_EQ(calls, 2);
    calls = 0;
    point->transform(rt::make<platform::geom::Matrix>());
    EXPECT_EQ(calls, 3);
    // put does nothing for a callback point: if pooled, its callbacks could fire for an unrelated
    // later holder.
    point->put();
    EXPECT_FALSE(point->_inPool);
    EXPECT_EQ(pooled(), 0);
    // destroy drops the callbacks but leaves the point usable as plain storage.
    point->destroy();
    calls = 0;
    point->set(5, 5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(point->x, 5);
}

TEST_F(FlxPointTest, CallbackPointWithXAndYCallbacks) {
    std::string calls;
    auto point = rt::make<FlxCallbackPoint>([&](Ref<FlxPoint>) { calls += "x"; }, [&](Ref<FlxPoint>) { calls += "y"; });
    point->set_x(1);
    point->set_y(1);
    EXPECT_EQ(calls, "xy");
    calls.clear();
    point->set(2, 2);
    // The last letter is the report for the pair. With no third callback given, it falls back to
    // the x callback.
    EXPECT_EQ(calls, "xyx");
    calls.clear();
    point->copyFrom(FlxPoint::weak(3, 4));
    EXPECT_EQ(calls, "xy");
}

// Calls by name carry a run-time argument list, so the compiler cannot demand the arguments. Each
// listed method must answer an empty list with an rt::Failure rather than go on with a null
// object.
TEST_F(FlxPointTest, MissingRequiredArgumentsFailByName) {
    struct Case {
        const char* className;
        const char* method;
    };
    for (auto c :
         {Case{"zazovu.math.FlxPoint", "addPoint"}, Case{"zazovu.math.FlxPoint", "rotate"}, Case{"zazovu.math.FlxPoint", "inRect"},
          Case{"zazovu.math.FlxRect", "overlaps"}, Case{"zazovu.math.FlxRect", "fromTwoPoints"}, Case{"zazovu.math.FlxRect", "copyTo"}}) {
        auto object = rt::ClassInfo::byName(c.className)->create();
        auto method = object->getFieldByName(c.method);
        ASSERT_TRUE(method.isFunction()) << c.method;
        EXPECT_THROW(method({}), rt::Failure) << c.className << "." << c.method;
    }
    auto rect = rt::make<FlxRect>(0.0, 0.0, 0.0, 0.0);
    EXPECT_NO_THROW(rect->intersection(FlxRect::weak(0, 0, 1, 1), nullptr));  // a null result is made, not refused
}

/*
 * Checks the arithmetic of Matrix, Rectangle and ColorTransform against values worked out by hand.
 * Matrix and ColorTransform change in place and apply each new operation after what they already
 * hold, so the order of calls decides the result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

using namespace platform::geom;

namespace {
void expectMatrix(const Matrix& m, double a, double b, double c, double d, double tx, double ty, const char* what) {
    EXPECT_NEAR(m.a, a, 1e-12) << what;
    EXPECT_NEAR(m.b, b, 1e-12) << what;
    EXPECT_NEAR(m.c, c, 1e-12) << what;
    EXPECT_NEAR(m.d, d, 1e-12) << what;
    EXPECT_NEAR(m.tx, tx, 1e-12) << what;
    EXPECT_NEAR(m.ty, ty, 1e-12) << what;
}
}  // namespace

TEST(Matrix, OperationsApplyAfterTheExistingTransform) {
    auto m = rt::make<Matrix>();
    m->translate(3, 4);
    m->scale(2, 3);
    expectMatrix(*m, 2, 0, 0, 3, 6, 12, "translate then scale scales the translation");
    // A quarter turn takes (x, y) to (-y, x), so the translation (6, 12) becomes (-12, 6). Point
    // (1, 1) then goes to (0 - 3 - 12, 2 + 0 + 6) = (-15, 8).
    m->rotate(M_PI / 2);
    expectMatrix(*m, 0, 2, -3, 0, -12, 6, "rotate turns everything held so far");
    auto p = m->transformPoint(rt::make<Point>(1, 1));
    EXPECT_NEAR(p->x, -15, 1e-12);
    EXPECT_NEAR(p->y, 8, 1e-12);

    auto n = rt::make<Matrix>(1, 0, 0, 1, 5, 0);
    auto s = rt::make<Matrix>(2, 0, 0, 2, 0, 1);
    // The offset 5 is doubled by the second matrix to 10, and its y shift of 1 is added last.
    n->concat(s);
    expectMatrix(*n, 2, 0, 0, 2, 10, 1, "concat applies the argument second");

    auto inv = m->clone();
    inv->invert();
    auto back = inv->transformPoint(p);
    EXPECT_NEAR(back->x, 1, 1e-12);
    EXPECT_NEAR(back->y, 1, 1e-12);
}

TEST(Matrix, GradientBoxMapsTheUnitSpanOntoTheBox) {
    struct Case {
        double w, h, rotation, tx, ty;
    };
    for (auto c : {Case{100, 50, 0, 0, 0}, Case{1, 256, M_PI / 2, 0, 0}, Case{20, 10, 0.3, 5, -2}}) {
        auto m = rt::make<Matrix>();
        m->createGradientBox(c.w, c.h, c.rotation, c.tx, c.ty);
        double cs = std::cos(c.rotation), sn = std::sin(c.rotation);
        expectMatrix(*m, cs * c.w / 1638.4, sn * c.h / 1638.4, -sn * c.w / 1638.4, cs * c.h / 1638.4, c.tx + c.w / 2, c.ty + c.h / 2,
                     "gradient box");
    }
}

TEST(Rectangle, IntersectionAndUnion) {
    auto a = rt::make<Rectangle>(0, 0, 10, 10);
    auto b = rt::make<Rectangle>(5, -5, 10, 10);
    auto i = a->intersection(b);
    EXPECT_TRUE(i->equals(rt::make<Rectangle>(5, 0, 5, 5)));
    EXPECT_TRUE(a->intersection(rt::make<Rectangle>(20, 20, 1, 1))->isEmpty());
    EXPECT_TRUE(a->unionWith(b)->equals(rt::make<Rectangle>(0, -5, 15, 15)));
    EXPECT_TRUE(a->contains(0, 0));
    EXPECT_FALSE(a->contains(10, 5));  // the right and bottom edges are outside
}

TEST(ColorTransform, AppliesMultipliersAndOffsetsClamped) {
    struct Case {
        // Borrowed pointers; the references below own the objects and outlive the loop.
        ColorTransform* ct;
        uint32_t in, out;
    };
    auto half = rt::make<ColorTransform>(1, 1, 1, 0.5);
    // For 0xFF804020, red 256 is clamped to 0xFF, green is 64 + 10 = 0x4A, blue 0 + 300 is clamped
    // to 0xFF and alpha 255 - 300 to 0.
    auto bright = rt::make<ColorTransform>(2, 1, 0, 1, 0, 10, 300, -300);
    auto tint = rt::make<ColorTransform>();
    // Setting a colour replaces red, green and blue whatever the input, but alpha passes through.
    tint->set_color(0x123456);
    for (auto c :
         {Case{half.get(), 0xFF804020, 0x80804020}, Case{bright.get(), 0xFF804020, 0x00FF4AFF}, Case{tint.get(), 0x80FFFFFF, 0x80123456}})
        EXPECT_EQ(c.ct->apply(c.in), c.out) << std::hex << c.in;
    EXPECT_EQ(tint->get_color(), 0x123456);
    auto a = rt::make<ColorTransform>(0.5, 1, 1, 1, 10);
    // The argument acts second: (0.5r + 10) * 2 + 4 = r + 24. The other order would give an offset
    // of 12.
    a->concat(rt::make<ColorTransform>(2, 1, 1, 1, 4));
    EXPECT_DOUBLE_EQ(a->redMultiplier, 1);
    EXPECT_DOUBLE_EQ(a->redOffset, 24);
}

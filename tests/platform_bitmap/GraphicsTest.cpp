/*
 * Draws shapes into small bitmaps and inspects the resulting pixels, covering fills, lines,
 * gradients, bitmap fills, matrices and bad input. Most tests record commands on a Graphics, pass
 * it to render, and then either compare exact pixels or count covered ones. Exact comparisons are
 * used where edges fall on whole pixels; curves and slanted edges get a tolerance instead. The
 * target starts fully transparent, so a pixel nothing has touched reads as 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

using namespace platform::display;
using namespace platform::geom;
using rt::make;

namespace {
// Pixels at least half covered.
int covered(const BitmapData& b) {
    // The top byte is alpha, and the comparison adds 1 or 0. A smoothed edge pixel thus counts as
    // in or out, which brings the count close to the true area of a curved shape.
    int n = 0;
    for (int y = 0; y < b.get_height(); ++y)
        for (int x = 0; x < b.get_width(); ++x) n += (b.getPixel32(x, y) >> 24) >= 128;
    return n;
}
// Each call draws onto a new transparent bitmap, so results never mix between calls, even when the
// same Graphics is rendered again.
rt::Ref<BitmapData> render(const rt::Ref<Graphics>& g, int w, int h, const rt::Ref<Matrix>& m = nullptr) {
    auto b = make<BitmapData>(w, h, true, 0);
    b->draw(g, m);
    return b;
}
}  // namespace

TEST(Graphics, SolidShapesFillTheExpectedArea) {
    struct Case {
        const char* what;
        void (*draw)(Graphics&);
        int w, h;
        double expected, tolerance;
    };
    // Expected values are plain areas. The ellipse has radii 10 and 5, hence 50π. The 8 given to
    // the round rectangle is the corner's full width, so its radius is 4: each corner loses 16 -
    // 4π, about 3.4 pixels, leaving about 386 of 400. The complex form rounds one corner by a
    // radius of 5 and loses about 5.4 of 200. The open polygon is closed by the fill into half a
    // 10×10 square. The mesh has no tolerance, so its two triangles must meet without a gap.
    for (auto c : {Case{"rect 4x3", [](Graphics& g) { g.drawRect(2, 2, 4, 3); }, 10, 10, 12, 0},
                   Case{"circle r10", [](Graphics& g) { g.drawCircle(20, 10, 10); }, 40, 20, M_PI * 100, M_PI * 5},
                   Case{"ellipse 20x10", [](Graphics& g) { g.drawEllipse(0, 0, 20, 10); }, 30, 30, M_PI * 50, M_PI * 3},
                   Case{"round rect", [](Graphics& g) { g.drawRoundRect(0, 0, 20, 20, 8); }, 30, 30, 400 - (16 - M_PI * 4) * 4, 6},
                   Case{"round rect complex", [](Graphics& g) { g.drawRoundRectComplex(0, 0, 20, 10, 5, 0, 0, 0); }, 30, 30,
                        200 - (25 - M_PI * 25 / 4), 3},
                   Case{"open polygon still fills",
                        [](Graphics& g) {
                            g.moveTo(0, 0);
                            g.lineTo(10, 0);
                            g.lineTo(10, 10);
                        },
                        20, 20, 50, 5},
                   Case{"triangle mesh",
                        [](Graphics& g) {
                            g.drawTriangles({0, 0, 10, 0, 10, 10, 0, 10}, {0, 1, 2, 0, 2, 3});
                        },
                        20, 20, 100, 0}}) {
        auto g = make<Graphics>();
        g->beginFill(0xFF0000, 1);
        c.draw(*g);
        g->endFill();
        auto b = render(g, c.w, c.h);
        EXPECT_NEAR(covered(*b), c.expected, c.tolerance) << c.what;
    }
}

TEST(Graphics, RectFillsExactPixelsAndCircleIsCentred) {
    auto g = make<Graphics>();
    g->beginFill(0x00FF00);
    g->drawRect(2, 2, 4, 3);
    auto b = render(g, 10, 10);
    // The right and bottom edges are exclusive: x 2 to 5 and y 2 to 4 are filled, and every other
    // pixel must stay untouched.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(b->getPixel32(x, y), (x >= 2 && x < 6 && y >= 2 && y < 5) ? 0xFF00FF00u : 0u) << x << "," << y;

    // Without this the green rectangle would be drawn again and pull the measured centre up and to
    // the left. The fill is set anew because clearing discards it along with the shapes.
    g->clear();
    g->beginFill(0xFFFFFF);
    g->drawCircle(20, 10, 10);
    auto c = render(g, 40, 20);
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            if ((c->getPixel32(x, y) >> 24) >= 128) {
                // A pixel's centre lies half a unit past its index. Averaging bare indices would
                // put the circle's centre near 19.5 instead of 20.
                sx += x + 0.5;
                sy += y + 0.5;
                ++n;
            }
    EXPECT_NEAR(sx / n, 20, 0.2);
    EXPECT_NEAR(sy / n, 10, 0.2);
}

TEST(Graphics, ClearRemovesEarlierCommands) {
    auto g = make<Graphics>();
    g->beginFill(0xFF0000);
    g->drawRect(0, 0, 5, 5);
    // The version must grow on a clear as well, although the command list gets shorter, so that
    // anything keyed on it notices the change.
    uint64_t v = g->version();
    g->clear();
    EXPECT_GT(g->version(), v);
    EXPECT_TRUE(g->commands().empty());
    g->beginFill(0x0000FF);
    g->drawRect(5, 5, 2, 2);
    auto b = render(g, 10, 10);
    EXPECT_EQ(b->getPixel32(1, 1), 0u);
    EXPECT_EQ(b->getPixel32(5, 5), 0xFF0000FFu);
}

TEST(Graphics, OnePixelLineColoursItsRow) {
    auto g = make<Graphics>();
    g->lineStyle(1, 0xFFFFFF, 1);
    g->moveTo(0, 5);
    g->lineTo(9, 5);
    auto b = render(g, 10, 10);
    // A line at y = 5 with width 1 colours row 5 fully instead of spreading half its cover over
    // rows 4 and 5. The two end pixels are left out here, as the caps may cover them only partly;
    // below they need just half alpha.
    for (int x = 1; x < 9; ++x) {
        EXPECT_EQ(b->getPixel32(x, 5), 0xFFFFFFFFu) << x;
        EXPECT_EQ(b->getPixel32(x, 4), 0u) << x;
        EXPECT_EQ(b->getPixel32(x, 6), 0u) << x;
    }
    EXPECT_GE(b->getPixel32(0, 5) >> 24, 128u);
    EXPECT_GE(b->getPixel32(9, 5) >> 24, 128u);
}

TEST(Graphics, LinesDrawOverTheirFill) {
    auto g = make<Graphics>();
    // The line style is set before the fill and still ends up on top: (7, 2) lies in both the
    // rectangle and its line, and shows the line's blue.
    g->lineStyle(2, 0x0000FF);
    g->beginFill(0xFF0000);
    g->drawRect(2, 2, 10, 10);
    g->endFill();
    auto b = render(g, 16, 16);
    EXPECT_EQ(b->getPixel32(7, 7), 0xFFFF0000u);
    EXPECT_EQ(b->getPixel32(7, 2), 0xFF0000FFu);  // the line covers 1 … 3 around the edge at 2
}

TEST(Graphics, GradientsNeverDecreaseInBothInterpolations) {
    for (auto method : {InterpolationMethod::RGB, InterpolationMethod::LINEAR_RGB}) {
        auto g = make<Graphics>();
        auto m = make<Matrix>();
        // The quarter turn makes the gradient run down the 256 rows, so the column holds about one
        // step of the ramp in each row.
        m->createGradientBox(1, 256, M_PI / 2, 0, 0);
        g->beginGradientFill(GradientType::LINEAR, {0x000000, 0xFFFFFF}, {1, 1}, {0, 255}, m, SpreadMethod::PAD, method);
        g->drawRect(0, 0, 1, 256);
        auto b = render(g, 1, 256);
        // Kept as the floor for the next row: equal neighbours are allowed, since rounding may
        // repeat a value, but a step back is not.
        uint32_t previous = 0;
        for (int y = 0; y < 256; ++y) {
            uint32_t p = b->getPixel32(0, y);
            uint32_t grey = p & 0xFF;
            EXPECT_EQ(p >> 24, 255u);
            EXPECT_EQ((p >> 16) & 0xFF, grey);
            EXPECT_GE(grey, previous) << "row " << y;
            previous = grey;
        }
        EXPECT_LE(b->getPixel32(0, 0) & 0xFF, 3u);
        EXPECT_GE(b->getPixel32(0, 255) & 0xFF, 252u);
        // Linear light makes the middle brighter than the plain sRGB mix.
        uint32_t middle = b->getPixel32(0, 128) & 0xFF;
        if (method == InterpolationMethod::RGB) {
            // Row 128 is halfway, so a mix of the stored values gives about 128. Mixed in linear
            // light, half intensity encodes to about 188 in sRGB, and the limit of 170 below tells
            // the two methods apart with room to spare.
            EXPECT_NEAR(middle, 128, 3);
        } else {
            EXPECT_GT(middle, 170u);
        }
    }
}

TEST(Graphics, MismatchedGradientListsUseTheShortest) {
    auto g = make<Graphics>();
    // Three colours, two alphas and three ratios leave two complete stops, still enough to paint.
    // The pixel's alpha is checked rather than its colour, because only the presence of a fill
    // matters here.
    g->beginGradientFill(GradientType::LINEAR, {0xFF0000, 0x00FF00, 0x0000FF}, {1, 1}, {0, 255, 255}, nullptr);
    g->drawRect(0, 0, 4, 4);
    auto b = render(g, 4, 4);
    EXPECT_EQ(b->getPixel32(1, 1) >> 24, 255u);
    g->clear();
    // With no stops at all there is nothing to paint with, so the rectangle covers no pixels.
    g->beginGradientFill(GradientType::LINEAR, {}, {}, {}, nullptr);
    g->drawRect(0, 0, 4, 4);
    EXPECT_EQ(covered(*render(g, 4, 4)), 0);
}

TEST(Graphics, BitmapFilledTrianglesMapTheirTexture) {
    // A 2×2 texture with four colours, mapped onto a 20×20 square by two triangles.
    auto texture = make<BitmapData>(2, 2, true, 0);
    texture->setPixel32(0, 0, 0xFFFF0000);
    texture->setPixel32(1, 0, 0xFF00FF00);
    texture->setPixel32(0, 1, 0xFF0000FF);
    texture->setPixel32(1, 1, 0xFFFFFFFF);
    auto g = make<Graphics>();
    g->beginBitmapFill(texture, nullptr, true, false);
    // The last list gives each vertex its place in the texture, from 0 to 1. Each texel stretches
    // over a 10×10 block, and the points read below, at 5 and 15, sit in the middle of the blocks,
    // away from any blending at their borders.
    g->drawTriangles({0, 0, 20, 0, 20, 20, 0, 20}, {0, 1, 2, 0, 2, 3}, {0, 0, 1, 0, 1, 1, 0, 1});
    g->endFill();
    auto b = render(g, 20, 20, make<Matrix>(1, 0, 0, 1, 0, 0));
    EXPECT_EQ(b->getPixel32(5, 5), 0xFFFF0000u);
    EXPECT_EQ(b->getPixel32(15, 5), 0xFF00FF00u);
    EXPECT_EQ(b->getPixel32(5, 15), 0xFF0000FFu);
    EXPECT_EQ(b->getPixel32(15, 15), 0xFFFFFFFFu);
    EXPECT_EQ(covered(*b), 400);  // the shared diagonal leaves no seam
}

TEST(Graphics, QuadsTakeTheirRectangleOfTheBitmap) {
    auto texture = make<BitmapData>(4, 2, true, 0xFF0000FF);
    texture->fillRect(make<Rectangle>(2, 0, 2, 2), 0xFFFF0000);
    auto g = make<Graphics>();
    g->beginBitmapFill(texture);
    // Six numbers for a single quad form a full matrix: scale by 3, then move by (1, 1). The 2×2
    // red half becomes 6×6 and covers 1 to 6 both ways, 36 pixels. The rectangle's own origin (2,
    // 0) picks the part of the texture and does not shift the quad.
    g->drawQuads({2, 0, 2, 2}, {}, {3, 0, 0, 3, 1, 1});
    auto b = render(g, 10, 10);
    EXPECT_EQ(b->getPixel32(1, 1), 0xFFFF0000u);
    EXPECT_EQ(b->getPixel32(6, 6), 0xFFFF0000u);
    EXPECT_EQ(b->getPixel32(7, 7), 0u);
    EXPECT_EQ(covered(*b), 36);
}

TEST(Graphics, DrawHonoursTheMatrix) {
    auto g = make<Graphics>();
    g->beginFill(0xFFFFFF);
    g->drawRect(0, 0, 2, 1);
    auto m = make<Matrix>();
    // The order matters: scaling first turns the 2×1 rectangle into 4×3, and the move then puts it
    // at (4, 1), covering x 4 to 7 and y 1 to 3. Moving first would scale the offset too and start
    // it at (8, 3).
    m->scale(2, 3);
    m->translate(4, 1);
    auto b = render(g, 10, 10, m);
    EXPECT_EQ(covered(*b), 4 * 3);
    EXPECT_EQ(b->getPixel32(4, 1), 0xFFFFFFFFu);
    EXPECT_EQ(b->getPixel32(7, 3), 0xFFFFFFFFu);
    EXPECT_EQ(b->getPixel32(8, 3), 0u);
}

TEST(Graphics, NonFiniteCoordinatesAreSkipped) {
    auto g = make<Graphics>();
    g->beginFill(0xFFFFFF);
    // The NaN rectangle and the infinite circle must add nothing and must not spoil the path, so
    // the 2×2 rectangle drawn after them still gives its 4 pixels.
    g->drawRect(NAN, 0, 5, 5);
    g->drawCircle(INFINITY, 0, 3);
    g->drawRect(1, 1, 2, 2);
    EXPECT_EQ(covered(*render(g, 5, 5)), 4);
}

/*
 * Renders small scenes and compares chosen pixels with colours worked out by hand, covering fills,
 * transforms, texture coordinates, filtering, blending and clipping. A test records shapes into a
 * sprite's Graphics, calls scene.render, and then reads the result with scene.at. Expected colours
 * are what remains after blending over the stage, which is black unless a sprite was drawn
 * beneath. Comparisons go through near, which tolerates small rounding differences.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "tests/platform_gl/GlScene.h"

using platform::display::BitmapData;
using platform::display::BlendMode;

namespace {

// Red, green / blue, white: a 2×2 bitmap whose quarters tell orientation apart.
rt::Ref<BitmapData> quarters() { return BitmapData::fromPixels(2, 2, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu}); }

constexpr Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255}, black{0, 0, 0};

}  // namespace

TEST(GraphicsRender, SolidFillsShowTheirColourAndAlpha) {
    struct Case {
        uint32_t rgb;
        double fillAlpha, spriteAlpha;
        Rgb expected;
    };
    // Fill alpha and sprite alpha multiply, and the result is blended over black: white at 0.5 ·
    // 0.5 gives 255 · 0.25 = 64, green at 0.5 gives 128. An alpha of 0 leaves the background.
    for (auto c : {Case{0xFF0000, 1, 1, red}, Case{0x00FF00, 0.5, 1, {0, 128, 0}}, Case{0x0000FF, 1, 0.5, {0, 0, 128}},
                   Case{0xFFFFFF, 0.5, 0.5, {64, 64, 64}}, Case{0xFFFFFF, 0, 1, black}}) {
        GlScene scene;
        auto s = scene.sprite();
        s->alpha = c.spriteAlpha;
        s->get_graphics()->beginFill(c.rgb, c.fillAlpha);
        s->get_graphics()->drawRect(10, 10, 20, 20);
        s->get_graphics()->endFill();
        scene.render();
        EXPECT_TRUE(near(scene.at(15, 15), c.expected)) << std::hex << c.rgb << " got " << scene.at(15, 15);
        EXPECT_TRUE(near(scene.at(5, 5), black)) << std::hex << c.rgb;
        // A rectangle from 10 of size 20 covers pixels 10 to 29; pixel 30 is the first one
        // outside.
        EXPECT_TRUE(near(scene.at(30, 30), black)) << "the rectangle ends at 30";
    }
}

TEST(GraphicsRender, QuadsPlaceEachRectangleThroughItsOwnTransform) {
    GlScene scene;
    auto s = scene.sprite();
    // The sprite's own position is added after each quad's transform, which is why the expected
    // points below carry a "4 +".
    s->x = 4;
    auto g = s->get_graphics();
    g->beginBitmapFill(quarters(), nullptr, false, false);
    // The whole bitmap scaled 8×; the red texel alone moved; the whole bitmap turned a quarter clockwise.
    double a = M_PI / 2;
    // The indices pick from two rectangles, the whole bitmap and its top-left texel, and each
    // index has its own six-number transform. Rectangle 0 is used twice, so transforms must go
    // with the index entry and not with the rectangle.
    g->drawQuads({0, 0, 2, 2, 0, 0, 1, 1}, {0, 1, 0},
                 {8, 0, 0, 8, 0, 0,   //
                  1, 0, 0, 1, 40, 4,  //
                  8 * std::cos(a), 8 * std::sin(a), -8 * std::sin(a), 8 * std::cos(a), 40, 30});
    scene.render();
    struct Case {
        int x, y;
        Rgb expected;
    };
    // For example, the green texel's centre (1.5, 0.5) turned, scaled and moved is (−0.5 · 8 + 40,
    // 1.5 · 8 + 30) = (36, 42), and the sprite adds 4 to x. The lone red texel is one pixel wide
    // at 44, so 45 is already black.
    for (auto c :
         {Case{4 + 4, 4, red}, Case{4 + 12, 4, green}, Case{4 + 4, 12, blue}, Case{4 + 12, 12, white}, Case{44, 4, red}, Case{45, 4, black},
          // Turned: texel (u, v) lands at (-v, u) × 8 + (40, 30).
          Case{4 + 36, 34, red}, Case{4 + 36, 42, green}, Case{4 + 28, 34, blue}, Case{4 + 28, 42, white}})
        EXPECT_TRUE(near(scene.at(c.x, c.y), c.expected)) << c.x << "," << c.y << " got " << scene.at(c.x, c.y);
}

TEST(GraphicsRender, SpriteAlphaScalesTexturedQuads) {
    GlScene scene;
    auto s = scene.sprite();
    s->alpha = 0.5;
    s->get_graphics()->beginBitmapFill(quarters(), nullptr, false, false);
    s->get_graphics()->drawQuads({0, 0, 2, 2}, {}, {10, 0, 0, 10, 0, 0});
    scene.render();
    // Half of red's 255 over black is 128; white is halved in all three channels, so the alpha
    // acts on the whole texel.
    EXPECT_TRUE(near(scene.at(5, 5), {128, 0, 0})) << scene.at(5, 5);
    EXPECT_TRUE(near(scene.at(15, 15), {128, 128, 128})) << scene.at(15, 15);
}

TEST(GraphicsRender, TransparentTexelsLetTheBackgroundThrough) {
    GlScene scene;
    // Added to the scene first, so it lies beneath the textured sprite.
    auto back = scene.sprite();
    back->get_graphics()->beginFill(0x0000FF);
    back->get_graphics()->drawRect(0, 0, 64, 64);
    auto s = scene.sprite();
    // Half-transparent red and a fully transparent texel whose colour must not show.
    s->get_graphics()->beginBitmapFill(BitmapData::fromPixels(2, 1, {0x80FF0000u, 0x00FFFFFFu}), nullptr, false, false);
    s->get_graphics()->drawQuads({0, 0, 2, 1}, {}, {10, 0, 0, 10, 0, 0});
    scene.render();
    // Alpha 0x80 is 128 / 255, about 0.502: red contributes 128 and the blue below keeps 255 ·
    // 0.498 = 127.
    EXPECT_TRUE(near(scene.at(5, 5), {128, 0, 127})) << scene.at(5, 5);
    // The second texel is white with alpha 0. Adding its colour without weighting it by alpha
    // would turn this pixel white.
    EXPECT_TRUE(near(scene.at(15, 5), {0, 0, 255})) << scene.at(15, 5);
}

// OpenGL ES 2 does not by itself repeat textures whose sides are not powers of two, so a width of
// 3 tests a case that the texture's wrap mode alone cannot be relied on to handle.
TEST(GraphicsRender, TrianglesMapTheirUvAndRepeatANonPowerOfTwoBitmap) {
    GlScene scene;
    auto s = scene.sprite();
    // Three texels wide: red, green, blue, repeated twice across 60 pixels.
    auto bitmap = BitmapData::fromPixels(3, 1, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu});
    s->get_graphics()->beginBitmapFill(bitmap, nullptr, true, false);
    // Four corners, two triangles sharing the diagonal from corner 0 to corner 2, and one (u, v)
    // pair per corner. As u runs from 0 to 2 over 60 pixels, one repeat takes 30 pixels and one
    // texel 10.
    s->get_graphics()->drawTriangles({0, 0, 60, 0, 60, 20, 0, 20}, {0, 1, 2, 0, 2, 3}, {0, 0, 2, 0, 2, 1, 0, 1});
    scene.render();
    struct Case {
        int x;
        Rgb expected;
    };
    // At x 35, u is 35 / 30 = 1.17; the fraction 0.17 times three texels is 0.5, the middle of red
    // again.
    for (auto c : {Case{5, red}, Case{15, green}, Case{25, blue}, Case{35, red}, Case{45, green}, Case{55, blue}})
        EXPECT_TRUE(near(scene.at(c.x, 10), c.expected)) << c.x << " got " << scene.at(c.x, 10);
    EXPECT_TRUE(near(scene.at(30, 25), black));
}

TEST(GraphicsRender, BitmapFilledRectangleFollowsTheFillMatrix) {
    GlScene scene;
    auto s = scene.sprite();
    auto matrix = rt::make<platform::geom::Matrix>();
    // The matrix takes bitmap coordinates to shape coordinates: a texel becomes 10×10 pixels and
    // the pattern repeats every 20.
    matrix->scale(10, 10);
    s->get_graphics()->beginBitmapFill(quarters(), matrix, true, false);
    s->get_graphics()->drawRect(0, 0, 40, 20);
    scene.render();
    struct Case {
        int x, y;
        Rgb expected;
    };
    // Point (35, 15) is texel (3.5, 1.5) before repeating and (1.5, 1.5) after, which is white.
    // Point (45, 5) is past the rectangle: repeating fills the shape but does not extend it.
    for (auto c : {Case{5, 5, red}, Case{15, 5, green}, Case{25, 5, red}, Case{35, 15, white}, Case{45, 5, black}})
        EXPECT_TRUE(near(scene.at(c.x, c.y), c.expected)) << c.x << "," << c.y << " got " << scene.at(c.x, c.y);
}

TEST(GraphicsRender, SmoothFillsBlendNeighbouringTexelsAndOthersDoNot) {
    // Black beside white makes the blended grey a direct reading of the filter's weight. Both
    // passes draw the same bitmap, so just the smooth flag differs.
    auto bitmap = BitmapData::fromPixels(2, 1, {0xFF000000u, 0xFFFFFFFFu});
    for (bool smooth : {false, true}) {
        GlScene scene;
        auto s = scene.sprite();
        s->get_graphics()->beginBitmapFill(bitmap, nullptr, false, smooth);
        s->get_graphics()->drawQuads({0, 0, 2, 1}, {}, {20, 0, 0, 20, 0, 0});
        scene.render();
        // Pixel 17 lies between the texel centres 10 and 30.
        Rgb between = scene.at(17, 10);
        if (smooth)
            EXPECT_TRUE(near(between, {89, 89, 89}, 8)) << between;
        else
            EXPECT_TRUE(near(between, black)) << between;
    }
}

TEST(GraphicsRender, BlendModesCombineWithWhatIsBelow) {
    struct Case {
        // An empty optional stands for no override and must give the same result as NORMAL.
        std::optional<BlendMode> mode;
        Rgb expected;
    };
    // 0x80 below, 0x40 drawn: normal 0x40, add 0xC0, multiply 0x80·0x40/255, screen 1 − (1 − a)(1 − b).
    for (auto c : {Case{std::nullopt, {64, 64, 64}}, Case{BlendMode::NORMAL, {64, 64, 64}}, Case{BlendMode::ADD, {192, 192, 192}},
                   Case{BlendMode::MULTIPLY, {32, 32, 32}}, Case{BlendMode::SCREEN, {160, 160, 160}}}) {
        GlScene scene;
        auto s = scene.sprite();
        auto g = s->get_graphics();
        g->beginFill(0x808080);
        g->drawRect(0, 0, 64, 64);
        // The grey base is recorded before the override and must keep its plain 128, which the
        // check at (5, 5) confirms.
        g->overrideBlendMode(c.mode);
        g->beginFill(0x404040);
        g->drawRect(10, 10, 20, 20);
        // Ends the override within the same Graphics; the rectangle after it must replace the grey
        // with 64 whatever mode came before.
        g->overrideBlendMode(std::nullopt);
        g->beginFill(0x404040);
        g->drawRect(40, 10, 10, 10);
        scene.render();
        std::string name = c.mode ? platform::display::blendModeText(*c.mode) : "null";
        EXPECT_TRUE(near(scene.at(15, 15), c.expected)) << name << " got " << scene.at(15, 15);
        EXPECT_TRUE(near(scene.at(45, 15), {64, 64, 64})) << name << ": the override ends at the next override";
        EXPECT_TRUE(near(scene.at(5, 5), {128, 128, 128})) << name;
    }
}

TEST(GraphicsRender, BlendModeOverrideDoesNotLeakIntoLaterSprites) {
    GlScene scene;
    auto base = scene.sprite();
    base->get_graphics()->beginFill(0x808080);
    base->get_graphics()->drawRect(0, 0, 64, 64);
    auto added = scene.sprite();
    // This override is never ended in its own Graphics. The following sprite must still draw
    // normally: a leaked ADD would give 128 + 64 = 192 at (25, 5) instead of 64.
    added->get_graphics()->overrideBlendMode(BlendMode::ADD);
    added->get_graphics()->beginFill(0x404040);
    added->get_graphics()->drawRect(0, 0, 10, 10);
    auto plain = scene.sprite();
    plain->get_graphics()->beginFill(0x404040);
    plain->get_graphics()->drawRect(20, 0, 10, 10);
    scene.render();
    EXPECT_TRUE(near(scene.at(5, 5), {192, 192, 192})) << scene.at(5, 5);
    EXPECT_TRUE(near(scene.at(25, 5), {64, 64, 64})) << scene.at(25, 5);
}

TEST(GraphicsRender, ShapesOnlySoftwareCanPaintStillShowAndFollowChanges) {
    GlScene scene;
    auto s = scene.sprite();
    // Moves everything right by 10: the circle's centre goes to (30, 20) and the green rectangle
    // to x 50 to 59. A painted picture placed without the sprite's position would miss these
    // points.
    s->x = 10;
    auto g = s->get_graphics();
    g->beginFill(0xFF0000);
    g->drawCircle(20, 20, 10);
    // A plain rectangle follows the circle in the same Graphics, so the two must come out together
    // and in the right places.
    g->beginFill(0x00FF00);
    g->drawRect(40, 0, 10, 10);
    scene.render();
    EXPECT_TRUE(near(scene.at(30, 20), red)) << scene.at(30, 20);
    EXPECT_TRUE(near(scene.at(11, 11), black)) << "outside the circle: " << scene.at(11, 11);
    EXPECT_TRUE(near(scene.at(55, 5), green)) << scene.at(55, 5);
    // Replaces the whole drawing after it has been shown once. A picture kept from the first frame
    // would leave red at (30, 20); the new line is 4 thick around y 40, from x 10 to 50.
    g->clear();
    g->lineStyle(4, 0x0000FF);
    g->moveTo(0, 40);
    g->lineTo(40, 40);
    scene.render();
    EXPECT_TRUE(near(scene.at(30, 20), black)) << "redrawn after the change: " << scene.at(30, 20);
    EXPECT_TRUE(near(scene.at(30, 40), blue)) << scene.at(30, 40);
}

// An opaque rectangle over every pixel it may touch is drawn as a clear; wherever it is not
// opaque or does not cover them all, what lies under it must still show.
TEST(GraphicsRender, CoveringRectanglesReplaceOnlyWhatTheyCover) {
    struct Case {
        double fillAlpha;
        double x, y, size;
        bool clipped;  // inside a parent at (16, 16) whose scroll rectangle shows 32×32
        // Expected colours at the diagonal pixels (30, 30), (60, 60) and (2, 2).
        Rgb at30, at60, at2;
        const char* what;
    };
    // Green at half alpha over red: half of each. Treating this rectangle as a clear would lose
    // the red.
    constexpr Rgb mixed{128, 128, 0};
    const Case cases[] = {
        {1, -10, -10, 100, false, green, green, green, "opaque over the whole window"},
        {0.5, -10, -10, 100, false, mixed, mixed, mixed, "translucent over the whole window"},
        {1, 0, 0, 40, false, green, red, green, "opaque over part of the window"},
        {1, -10, -10, 100, true, green, red, red, "opaque over the whole clip"},
        {1, 10, 10, 20, true, green, red, red, "opaque over part of the clip"},
    };
    for (const auto& c : cases) {
        GlScene scene;
        auto under = scene.sprite();
        under->get_graphics()->beginFill(0xFF0000);
        under->get_graphics()->drawRect(0, 0, 64, 64);
        auto holder = scene.sprite();
        if (c.clipped) {
            // The clip covers pixels 16 to 47, so (30, 30) is inside while (60, 60) and (2, 2) are
            // outside. The rectangle from −10 to 90 holds the whole clip, yet a clear in its place
            // must stop at the clip and leave both outer points red.
            holder->x = holder->y = 16;
            holder->scrollRect = platform::display::ScrollRect{0, 0, 32, 32};
        }
        auto cover = rt::make<platform::display::Sprite>();
        // The cover goes inside the holder and not directly on the scene, so that the holder's
        // position and scroll rectangle apply to it.
        holder->addChild(cover);
        cover->get_graphics()->beginFill(0x00FF00, c.fillAlpha);
        cover->get_graphics()->drawRect(c.x, c.y, c.size, c.size);
        scene.render();
        for (auto [x, expected] : {std::pair{30, c.at30}, std::pair{60, c.at60}, std::pair{2, c.at2}})
            EXPECT_TRUE(near(scene.at(x, x), expected)) << c.what << ": (" << x << ", " << x << ") got " << scene.at(x, x);
    }
}

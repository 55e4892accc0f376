// Small pictures of the renderer's main paths, compared with checked-in images within a
// per-channel tolerance. TUNEVALE_WRITE_GOLDENS=1 writes the images anew (then look at them).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/geom/ColorTransform.h"
#include "tests/platform_gl/FilterShaders.h"
#include "tests/platform_gl/GlScene.h"
#include "tests/support/GoldenImage.h"

using platform::display::BitmapData;
using platform::display::BlendMode;

namespace {

// Colour within 3 per channel; a mismatch leaves the picture beside the test binary for a look.
void expectMatchesGolden(const GlScene& scene, const std::string& name) {
    // Alpha is left out of the comparison, so a golden mismatch always means a visible colour
    // difference.
    testsupport::expectMatchesGolden(scene.pixels, scene.width, scene.height, name,
                                     {.suite = "platform_gl", .tolerance = 3, .alpha = false, .writeActual = true});
}

// Builds one drawQuads transform {a, b, c, d, x, y}, with y pointing down. For example turned(90,
// 2, 30, 20) is about {0, 2, -2, 0, 30, 20}, which sends (4, 0) to (30, 28) and (0, 8) to (14,
// 20).
std::vector<double> turned(double degrees, double scale, double x, double y) {
    double r = degrees * M_PI / 180;
    return {std::cos(r) * scale, std::sin(r) * scale, -std::sin(r) * scale, std::cos(r) * scale, x, y};
}

}  // namespace

TEST(GoldenImage, QuadsFromOneTextureTurnedScaledAndTinted) {
    GlScene scene;
    auto bitmap = quarterPicture();
    auto plain = scene.sprite();
    // One flat list with six numbers for each quad, in the same order as the source rectangles
    // passed to drawQuads below.
    std::vector<double> transforms;
    for (auto& t : {turned(0, 2, 2, 2), turned(45, 1.5, 44, 2), turned(90, 2, 30, 20)})
        transforms.insert(transforms.end(), t.begin(), t.end());
    plain->get_graphics()->beginBitmapFill(bitmap, nullptr, false, false);
    // Source rectangles are x, y, width, height. The third takes only the right half of the
    // picture, so its quarter turn covers x 14 to 30 and y 20 to 28.
    plain->get_graphics()->drawQuads({0, 0, 8, 8, 0, 0, 8, 8, 4, 0, 4, 8}, {}, transforms);
    auto tinted = scene.sprite();
    tinted->y = 34;
    // Halves red and adds 120 to blue, so even the black dot in the red quarter turns visibly
    // blue.
    tinted->set_colorTransform(rt::make<platform::geom::ColorTransform>(0.5, 1, 1, 1, 0, 0, 120, 0));
    // Smoothing is on for this turned quad and off for the enlarged one below, so both kinds of
    // sampling appear in one picture.
    tinted->get_graphics()->beginBitmapFill(bitmap, nullptr, false, true);
    auto t = turned(-20, 3, 4, 8);
    tinted->get_graphics()->drawQuads({0, 0, 8, 8}, {}, t);
    tinted->get_graphics()->beginBitmapFill(bitmap, nullptr, false, false);
    tinted->get_graphics()->drawQuads({0, 0, 4, 4}, {}, turned(0, 4, 44, 6));
    scene.render();
    expectMatchesGolden(scene, "quads");
}

TEST(GoldenImage, TriangleBatchWithRepeatingOddSizedTexture) {
    GlScene scene;
    // 3×5 stripes: repeat must work for a size that is not a power of two.
    std::vector<std::uint32_t> pixels;
    // The first column wins over the top row at (0, 0). The differing column and row colours make
    // a shifted or swapped repeat visible.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x) pixels.push_back(x == 0 ? 0xFFFFCC00u : y == 0 ? 0xFF00C0FFu : 0xFF802080u);
    auto bitmap = BitmapData::fromPixels(3, 5, pixels);
    auto s = scene.sprite();
    s->get_graphics()->beginBitmapFill(bitmap, nullptr, true, false);
    // A fan of four triangles round (32, 32), texture repeated about four times across.
    s->get_graphics()->drawTriangles({32, 32, 4, 4, 60, 8, 56, 60, 8, 54}, {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1},
                                     {0.5, 0.5, 0, 0, 4, 0, 4, 4, 0, 4});
    scene.render();
    expectMatchesGolden(scene, "triangles");
}

TEST(GoldenImage, ClippedSpriteUnderATurnedParent) {
    GlScene scene;
    // A stage colour other than black keeps the clip's edge apart from the black dots in the
    // repeated picture.
    scene.stage->color = 0x203040;
    auto parent = scene.sprite();
    parent->x = 32;
    parent->y = 10;
    parent->rotation = 35;
    auto clipped = rt::make<platform::display::Sprite>();
    // Lies wholly inside the 64×64 drawing, so the edges in the picture come from the clip and not
    // from the end of the shape.
    clipped->scrollRect = platform::display::ScrollRect{8, 4, 30, 24};
    clipped->scaleX = 1.2;
    clipped->get_graphics()->beginBitmapFill(quarterPicture(), nullptr, true, false);
    clipped->get_graphics()->drawRect(0, 0, 64, 64);
    parent->addChild(clipped);
    scene.render();
    expectMatchesGolden(scene, "clip");
}

// Each mode gets a row 16 pixels high with an opaque bar above a half-transparent one, both
// crossing from the grey background to the blue one at x = 32.
TEST(GoldenImage, EachBlendModeOverTwoBackgrounds) {
    GlScene scene;
    auto s = scene.sprite();
    auto& g = *s->get_graphics();
    g.beginFill(0x808080);
    g.drawRect(0, 0, 32, 64);
    g.beginFill(0x2040C0);
    g.drawRect(32, 0, 32, 64);
    int row = 0;
    for (auto mode : {BlendMode::NORMAL, BlendMode::ADD, BlendMode::MULTIPLY, BlendMode::SCREEN}) {
        g.overrideBlendMode(mode);
        g.beginFill(0xC06020, 1);
        // The opaque bar fills y 2 to 7 of its row and the translucent one y 8 to 13. The checks
        // at the end sample y = 4 and y = 10, one line in each; move them together.
        g.drawRect(4, row * 16 + 2, 56, 6);
        g.beginFill(0x40C0FF, 0.5);
        g.drawRect(4, row * 16 + 8, 56, 6);
        ++row;
    }
    g.overrideBlendMode(std::nullopt);
    scene.render();
    // The comparison alone would accept goldens written while two modes drew alike, so the rows
    // are also compared with each other below.
    expectMatchesGolden(scene, "blend");
    // The four rows differ from one another over both backgrounds.
    for (int y : {4, 10})
        for (int x : {10, 50})
            for (int a = 0; a < 4; ++a)
                for (int b = a + 1; b < 4; ++b)
                    EXPECT_FALSE(near(scene.at(x, a * 16 + y), scene.at(x, b * 16 + y), 8)) << "rows " << a << " and " << b << " at " << x;
}

TEST(GoldenImage, ShaderFilterOverAPicture) {
    GlScene scene;
    auto s = scene.sprite();
    s->get_graphics()->beginBitmapFill(quarterPicture(), nullptr, true, false);
    s->get_graphics()->drawRect(0, 0, 64, 64);
    // The body samples the bitmap again because picture was read at the unmoved coordinate. The
    // shift is at most 0.06 of the width, just under 4 of 64 pixels.
    auto shader = rt::make<PictureShader>(
        "vec2 moved = uv + vec2(sin(uv.y * 12.0) * 0.06, 0.0);\n"
        "    gl_FragColor = texture2D(bitmap, moved) * vec4(level, 1.0, 1.0, 1.0);");
    // Scales red alone to 0.4, so the picture also depends on the parameter reaching the shader.
    shader->level->value = {0.4};
    s->filters = filterArray({rt::make<platform::filters::ShaderFilter>(shader)});
    scene.render();
    expectMatchesGolden(scene, "filter");
}

// The comparison every golden test leans on: a fault that counted nothing would let every
// picture pass.
TEST(GoldenComparison, CountsPixelsBeyondTheToleranceAndFindsTheFirst) {
    // 3×2 pictures, RGBA bytes.
    const std::vector<std::uint8_t> base(6 * 4, 100);
    // byte is an index into the RGBA data and by is the amount added there. wrong counts pixels,
    // and firstX and firstY are -1 when there are none.
    struct Case {
        const char* what;
        size_t byte;
        int by, tolerance;
        bool alpha;
        int wrong, worst, firstX, firstY;
    };
    // Byte 5 is the green of pixel (1, 0), byte 18 the blue of pixel (1, 1) and byte 3 the alpha
    // of pixel (0, 0). The first row shows that worst is reported even for a difference within the
    // tolerance.
    const Case cases[] = {
        {"a colour within the tolerance", 5, 3, 3, false, 0, 3, -1, -1},
        {"a colour just beyond it", 5, 4, 3, false, 1, 4, 1, 0},
        {"blue on the second row", 4 * 4 + 2, 1, 0, false, 1, 1, 1, 1},
        {"alpha when colour only is compared", 3, 50, 0, false, 0, 0, -1, -1},
        {"alpha when it is compared", 3, 50, 0, true, 1, 50, 0, 0},
    };
    for (const auto& c : cases) {
        auto changed = base;
        // The base is 100 and the largest step 50, so the cast back to a byte cannot wrap.
        changed[c.byte] = static_cast<std::uint8_t>(changed[c.byte] + c.by);
        auto d = testsupport::comparePixels(base, changed, 3, c.tolerance, c.alpha);
        EXPECT_EQ(d.wrong, c.wrong) << c.what;
        EXPECT_EQ(d.worst, c.worst) << c.what;
        EXPECT_EQ(d.firstX, c.firstX) << c.what;
        EXPECT_EQ(d.firstY, c.firstY) << c.what;
    }
    // Every pixel off: all counted, the first is the top-left one.
    auto dark = base;
    // All 24 bytes now differ by 100, yet the expected count is 6, because a pixel counts once
    // however many of its channels are off.
    for (auto& b : dark) b = 0;
    auto d = testsupport::comparePixels(base, dark, 3, 3, true);
    EXPECT_EQ(d.wrong, 6);
    EXPECT_EQ(d.worst, 100);
    EXPECT_EQ(d.firstX, 0);
    EXPECT_EQ(d.firstY, 0);
}

/*
 * Draws white or translucent content through GlScene under colour transforms and compares single
 * pixels of the frame with worked-out colours. For white, each expected channel is 255 times the
 * multiplier plus the offset, limited to 255. drawWhite paints the same square by four kinds of
 * fill, so one table of expectations serves them all. GlScene is built first in each case, since
 * it makes the stage that the sprites hang on.
 */
#include <gtest/gtest.h>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/GraphicsShader.h"
#include "platform/geom/ColorTransform.h"
#include "tests/platform_gl/GlScene.h"

using platform::display::BitmapData;
using platform::geom::ColorTransform;

namespace {

// SHADER_OF_ITS_OWN ignores the framework's colour inputs, as shaders that bring their own
// colour values do: the renderer still applies the world colour transform to what it draws.
enum class Fill { SOLID, BITMAP, SHADER, SHADER_OF_ITS_OWN };

// A 20×20 white square drawn with the given kind of fill.
void drawWhite(platform::display::Graphics& g, Fill fill) {
    // One opaque white texel; drawQuads enlarges it with the matrix {20, 0, 0, 20, 0, 0}, so it
    // covers the same 20×20 pixels as the solid rectangle.
    auto white = BitmapData::fromPixels(1, 1, {0xFFFFFFFFu});
    switch (fill) {
        case Fill::SOLID:
            g.beginFill(0xFFFFFF);
            g.drawRect(0, 0, 20, 20);
            break;
        case Fill::BITMAP:
            g.beginBitmapFill(white, nullptr, false, false);
            g.drawQuads({0, 0, 1, 1}, {}, {20, 0, 0, 20, 0, 0});
            break;
        case Fill::SHADER:
        case Fill::SHADER_OF_ITS_OWN: {
            auto shader = rt::make<platform::display::GraphicsShader>();
            if (fill == Fill::SHADER_OF_ITS_OWN) {
                // The source is replaced before construct() runs, the order
                // PictureShader::construct keeps too, and the bitmap input is set only after that.
                shader->glFragmentSource = platform::display::GraphicsShader::fragmentHeader() +
                                           "void main(void) { gl_FragColor = texture2D(bitmap, openfl_TextureCoordv) * openfl_Alphav; }\n";
                shader->construct();
            }
            shader->bitmap->input = white;
            g.beginShaderFill(shader);
            g.drawQuads({0, 0, 1, 1}, {}, {20, 0, 0, 20, 0, 0});
            break;
        }
    }
}

}  // namespace

TEST(ColorTransformRender, WorldColourTransformsReachEveryKindOfFill) {
    struct Case {
        const char* name;
        rt::Ref<ColorTransform> child, parent;
        Rgb expected;
    };
    // Argument order is red, green and blue multipliers, then red and blue offsets. The alpha
    // multiplier stays 1, and the green and alpha offsets stay 0.
    auto ct = [](double rm, double gm, double bm, double ro, double bo) { return rt::make<ColorTransform>(rm, gm, bm, 1, ro, 0, bo, 0); };
    auto identity = ct(1, 1, 1, 0, 0);
    // White becomes 255 × 0.5 = 127.5, about 128, in red and 0 in green. Blue would reach 510 and
    // is held at 255.
    auto halfRedNoGreenFullBlue = ct(0.5, 0, 1, 0, 255);
    // The last row tells the two orders apart: 255 × 0.5 + 64 is about 192 in red, while adding
    // first and halving afterwards would give at most 160.
    Case cases[] = {
        {"none", identity, identity, {255, 255, 255}},
        {"own", halfRedNoGreenFullBlue, identity, {128, 0, 255}},
        {"parent's", identity, halfRedNoGreenFullBlue, {128, 0, 255}},
        // The child's own transform first, then the parent's.
        {"child halves, parent adds red", ct(0.5, 0.5, 0.5, 0, 0), ct(1, 1, 1, 64, 0), {192, 128, 128}},
    };
    for (auto fill : {Fill::SOLID, Fill::BITMAP, Fill::SHADER, Fill::SHADER_OF_ITS_OWN})
        for (auto& c : cases) {
            GlScene scene;
            auto parent = scene.sprite();
            auto child = rt::make<platform::display::Sprite>();
            parent->addChild(child);
            parent->set_colorTransform(c.parent);
            child->set_colorTransform(c.child);
            drawWhite(*child->get_graphics(), fill);
            scene.render();
            EXPECT_TRUE(near(scene.at(10, 10), c.expected, 3))
                << c.name << " fill " << static_cast<int>(fill) << " got " << scene.at(10, 10);
            // The square ends at 20, so this pixel must stay black: an offset may not colour
            // places where nothing was drawn.
            EXPECT_TRUE(near(scene.at(30, 30), {0, 0, 0})) << c.name;
        }
}

TEST(ColorTransformRender, TheGetterGivesACopyThatActsOnlyWhenWrittenBack) {
    GlScene scene;
    auto s = scene.sprite();
    drawWhite(*s->get_graphics(), Fill::SOLID);
    // This changes only the returned copy, so the next frame must still be white.
    s->get_colorTransform()->redMultiplier = 0;
    scene.render();
    EXPECT_TRUE(near(scene.at(10, 10), {255, 255, 255})) << scene.at(10, 10);
    auto ct = s->get_colorTransform();
    ct->redMultiplier = 0;
    s->set_colorTransform(ct);
    // The setter has taken the values by now. Green therefore stays 255 in the next frame,
    // although the same object is changed here.
    ct->greenMultiplier = 0;
    scene.render();
    EXPECT_TRUE(near(scene.at(10, 10), {0, 255, 255})) << scene.at(10, 10);
}

TEST(ColorTransformRender, TransparentTexelsStayTransparentUnderAMultiplier) {
    GlScene scene;
    auto s = scene.sprite();
    auto ct = s->get_colorTransform();
    ct->redMultiplier = 2;
    ct->alphaMultiplier = 2;
    s->set_colorTransform(ct);
    // Each texel becomes 10 pixels wide, so x = 5 reads the first and x = 15 the second. The first
    // has white colour bits behind zero alpha, which must not show through.
    s->get_graphics()->beginBitmapFill(BitmapData::fromPixels(2, 1, {0x00FFFFFFu, 0x40800000u}), nullptr, false, false);
    s->get_graphics()->drawQuads({0, 0, 2, 1}, {}, {10, 0, 0, 10, 0, 0});
    scene.render();
    EXPECT_TRUE(near(scene.at(5, 5), {0, 0, 0})) << scene.at(5, 5);
    // Straight red 0x80 × 2 = 255, alpha 0x40 × 2 = 0x80.
    EXPECT_TRUE(near(scene.at(15, 5), {128, 0, 0})) << scene.at(15, 5);
}

TEST(ColorTransformRender, BitmapsAndStageFillsTakeTheWorldColourTransformToo) {
    GlScene scene;
    auto canvas = scene.sprite();
    // White turns into 255 × 0.5 = 128 red, 255 green and 0 + 64 = 64 blue. The transform sits on
    // the parent, so the bitmap has to inherit it.
    canvas->set_colorTransform(rt::make<ColorTransform>(0.5, 1, 0, 1, 0, 0, 64, 0));
    auto bitmap = rt::make<platform::display::Bitmap>(BitmapData::fromPixels(1, 1, {0xFFFFFFFFu}));
    bitmap->scaleX = bitmap->scaleY = 20;
    canvas->addChild(bitmap);
    scene.render();
    EXPECT_TRUE(near(scene.at(10, 10), {128, 255, 64})) << scene.at(10, 10);
    EXPECT_TRUE(near(scene.at(30, 30), {0, 0, 0})) << scene.at(30, 30);
}

// The default quad shader on the GPU (headless): each case fills one 8×8 quad of a
// one-colour bitmap with its own parameter values over a black stage.
#include "CameraTestSupport.h"
#include "tests/platform_gl/GlScene.h"

using zazovu::graphics::tile::FlxDrawQuadsItem;
using zazovu::graphics::tile::FlxGraphicsShader;

// The cases cover the shader's two switches. With hasTransform off, the 0.25 alpha and the zero
// multipliers must have no effect. With only hasColorTransform off, alpha still counts but the red
// offset of 255 must not show.
TEST(DefaultShader, AppliesTheBatchAlphaAndColourTransform) {
    struct Case {
        const char* name;
        uint32_t texel;
        bool hasTransform, hasColorTransform;
        double alpha;
        std::vector<double> multiplier, offset;
        Rgb expected;
    };
    // For example, 0xC0, 0x80 and 0x40 at alpha 0.5 give 0x60, 0x40 and 0x20. In the last case 255
    // times the multiplier alpha 0.5 is 127.5, hence the expected 128 and a tolerance of 3.
    const std::vector<Case> cases = {
        {"transparent texel stays transparent with offsets", 0x00000000u, true, true, 1, {1, 1, 1, 1}, {255, 255, 255, 255}, {0, 0, 0}},
        {"no transform: the raw texel", 0xFF3366CCu, false, true, 0.25, {0, 0, 0, 1}, {0, 0, 0, 0}, {0x33, 0x66, 0xCC}},
        {"no colour transform: texel times alpha", 0xFFC08040u, true, false, 0.5, {0, 0, 0, 1}, {255, 0, 0, 0}, {0x60, 0x40, 0x20}},
        {"offset 255 clamps to full", 0xFF0000FFu, true, true, 1, {1, 1, 1, 1}, {255, 0, 0, 0}, {255, 0, 255}},
        {"multiplier alpha halves the texel", 0xFFFFFFFFu, true, true, 1, {1, 0, 1, 0.5}, {0, 0, 0, 0}, {128, 0, 128}},
    };
    GlScene scene;
    auto canvas = scene.sprite();
    auto& graphics = *canvas->get_graphics();
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        auto shader = rt::make<FlxGraphicsShader>();
        ASSERT_TRUE(shader->alpha && shader->colorMultiplier && shader->colorOffset && shader->hasTransform && shader->hasColorTransform &&
                    shader->bitmap);
        shader->bitmap->input = rt::make<platform::display::BitmapData>(8, 8, true, c.texel);
        // One alpha per vertex of the quad.
        shader->alpha->value.assign(4, c.alpha);
        shader->colorMultiplier->value.clear();
        shader->colorOffset->value.clear();
        // The colour values are also per vertex, so the four channels are repeated four times, 16
        // numbers in each array.
        for (int v = 0; v < 4; ++v) {
            shader->colorMultiplier->value.insert(shader->colorMultiplier->value.end(), c.multiplier.begin(), c.multiplier.end());
            shader->colorOffset->value.insert(shader->colorOffset->value.end(), c.offset.begin(), c.offset.end());
        }
        FlxDrawQuadsItem::setParameterValue(shader->hasTransform, c.hasTransform);
        FlxDrawQuadsItem::setParameterValue(shader->hasColorTransform, c.hasColorTransform);
        graphics.beginShaderFill(shader);
        // The last two matrix numbers move quad i to x = i * 10, which leaves a two pixel gap
        // between neighbours. Sampling at i * 10 + 4 then reads well inside the quad, away from
        // its edges.
        graphics.drawQuads({0, 0, 8, 8}, {}, {1, 0, 0, 1, double(i * 10), 0});
    }
    scene.render();
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_TRUE(near(scene.at(static_cast<int>(i * 10 + 4), 4), cases[i].expected, 3))
            << cases[i].name << ": " << scene.at(static_cast<int>(i * 10 + 4), 4);
}

/*
 * Checks the wave effect in two stages: first the values its setters place in the shader's
 * parameters, then the picture the shader draws. The first test needs no graphics scene and reads
 * the parameters directly. The second draws a two-colour texture and finds the wave by how far the
 * colour boundary has moved.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/tile/FlxDrawQuadsItem.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "source/characters/WiggleEffect.h"
#include "tests/platform_gl/GlScene.h"

using zazovu::graphics::tile::FlxDrawQuadsItem;
using zazovu::graphics::tile::FlxGraphicsShader;

TEST(WiggleEffect, SettersPushTheirValuesAndUpdateRunsTheClock) {
    auto effect = rt::make<WiggleEffect>();
    auto& shader = *effect->shader;
    EXPECT_EQ(shader.uTime->value, std::vector<double>{0});
    EXPECT_TRUE(shader.effectType->value.empty());  // nothing reaches the program before a setter
    EXPECT_TRUE(shader.uWaveAmplitude->value.empty());
    // The shader receives the effect type as a number in a one-element list.
    struct Case {
        WiggleEffectType type;
        double pushed;
    };
    for (auto c : {Case{WiggleEffectType::FLAG, 4}, Case{WiggleEffectType::DREAMY, 0}, Case{WiggleEffectType::HEAT_WAVE_VERTICAL, 3}}) {
        EXPECT_EQ(effect->set_effectType(c.type), c.type);
        EXPECT_EQ(shader.effectType->value, std::vector<double>{c.pushed});
    }
    effect->setFieldByName("waveSpeed", 2.5);  // by name through the setter
    effect->set_waveFrequency(10);
    effect->set_waveAmplitude(0.01);
    EXPECT_EQ(shader.uSpeed->value, std::vector<double>{2.5});
    EXPECT_EQ(shader.uFrequency->value, std::vector<double>{10});
    EXPECT_EQ(shader.uWaveAmplitude->value, std::vector<double>{0.01});
    effect->update(0.5);
    effect->update(0.5);
    // Two half seconds add up to 1 although the speed is 2.5, so the clock holds plain seconds and
    // the speed goes to the shader separately.
    EXPECT_EQ(shader.uTime->value, std::vector<double>{1});
    // An emptied clock counts as zero: the next update starts again at 0.25 instead of reading a
    // missing element.
    shader.uTime->value.clear();
    effect->update(0.25);
    EXPECT_EQ(shader.uTime->value, std::vector<double>{0.25});
}

// A 64 × 64 texture, red on its left half and blue on its right, drawn over the whole scene.
TEST(WiggleEffect, WavesTheTextureOnTheGpu) {
    GlScene scene;
    auto canvas = scene.sprite();
    auto texture = rt::make<platform::display::BitmapData>(64, 64, true, 0xFFFF0000u);
    for (int y = 0; y < 64; ++y)
        for (int x = 32; x < 64; ++x) texture->setPixel32(x, y, 0xFF0000FFu);
    const Rgb red{255, 0, 0}, blue{0, 0, 255};

    // Draws the texture at full size with the given shader and returns the 64 pixels of row 8. The
    // old drawing is cleared first so that rows from different shaders do not mix.
    auto row = [&](const rt::Ref<FlxGraphicsShader>& shader) {
        shader->bitmap->input = texture;
        auto& graphics = *canvas->get_graphics();
        graphics.clear();
        graphics.beginShaderFill(shader);
        graphics.drawQuads({0, 0, 64, 64}, {}, {1, 0, 0, 1, 0, 0});
        scene.render();
        std::vector<Rgb> out;
        for (int x = 0; x < 64; ++x) out.push_back(scene.at(x, 8));
        return out;
    };
    auto plain = rt::make<FlxGraphicsShader>();
    FlxDrawQuadsItem::setParameterValue(plain->hasTransform, false);
    FlxDrawQuadsItem::setParameterValue(plain->hasColorTransform, false);
    auto reference = row(plain);
    // The unmodified shader must put the boundary between columns 31 and 32; the comparisons below
    // depend on that.
    ASSERT_TRUE(near(reference[31], red) && near(reference[32], blue)) << reference[31] << reference[32];

    // No setter called: amplitude 0, the picture is unchanged however far the clock runs.
    auto still = rt::make<WiggleEffect>();
    still->update(123.0);
    auto unchanged = row(still->shader);
    // The tolerance is 0, so the pixels must match the reference exactly.
    for (int x = 0; x < 64; ++x) EXPECT_TRUE(near(unchanged[x], reference[x], 0)) << x << " " << unchanged[x];

    // A phase of π/2 with no frequency shifts by the whole amplitude: a quarter of the texture.
    struct Case {
        WiggleEffectType type;
        int lastRed;  // the last column still red
    };
    // The shift is sin(π/2) × 0.25 = a quarter of 64, or 16 columns, so the boundary moves from 32
    // to 16 and column 15 is the last red one. WAVY and HEAT_WAVE_VERTICAL move the picture up and
    // down; the texture is uniform along each column, so their boundary stays after 31.
    for (auto c : {Case{WiggleEffectType::DREAMY, 15}, Case{WiggleEffectType::HEAT_WAVE_HORIZONTAL, 15}, Case{WiggleEffectType::WAVY, 31},
                   Case{WiggleEffectType::HEAT_WAVE_VERTICAL, 31}}) {
        auto effect = rt::make<WiggleEffect>();
        effect->set_effectType(c.type);
        effect->set_waveSpeed(1);
        effect->set_waveFrequency(0);
        effect->set_waveAmplitude(0.25);
        // With speed 1 the time is itself the phase, so this puts the sine at its peak.
        effect->update(M_PI / 2);
        auto shifted = row(effect->shader);
        int type = static_cast<int>(c.type);
        // The columns right beside the boundary are left out, since blending may tint them: for 15
        // the samples are 14 and 17.
        EXPECT_TRUE(near(shifted[c.lastRed - 1], red)) << type << " " << shifted[c.lastRed - 1];
        EXPECT_TRUE(near(shifted[c.lastRed + 2], blue)) << type << " " << shifted[c.lastRed + 2];
    }

    // The sprite's alpha does not reach the output: a half-transparent draw comes out opaque.
    auto faded = rt::make<WiggleEffect>();
    faded->shader->alpha->value.assign(4, 0.5);
    // The transform is switched on so that the alpha set above is in play; otherwise an opaque
    // result would prove nothing.
    FlxDrawQuadsItem::setParameterValue(faded->shader->hasTransform, true);
    auto opaque = row(faded->shader);
    // Column 4 lies well inside the red half, and half transparency would have changed its colour.
    EXPECT_TRUE(near(opaque[4], red)) << opaque[4];
}

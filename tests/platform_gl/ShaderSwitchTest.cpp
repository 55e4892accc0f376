#include <gtest/gtest.h>

#include "platform/display/BitmapData.h"
#include "platform/display/GraphicsShader.h"
#include "platform/geom/ColorTransform.h"
#include "platform/gl/GlShaderFillDrawer.h"
#include "tests/platform_gl/GlScene.h"

using platform::display::BitmapData;
using platform::display::GraphicsShader;
using platform::display::ShaderParameter;

namespace {

// A shader whose picture depends on a boolean uniform, read in the vertex and the fragment stage,
// drawn plain and under a colour transform. The renderer applies the transform to what the shader
// drew, so the framework's switch reads false and the green comes from the transform's offset.
class SwitchShader : public GraphicsShader {
    RT_CLASS(SwitchShader)
public:
    rt::Ref<ShaderParameter> red;

    void construct() {
        glVertexSource = GraphicsShader::vertexHeader() + R"(uniform bool red;
varying vec4 shade;
void main(void) {
)" + GraphicsShader::vertexBody() +
                         R"(    shade = red ? vec4(1.0, 0.0, 0.0, 1.0) : vec4(0.0, 0.0, 1.0, 1.0);
}
)";
        glFragmentSource = GraphicsShader::fragmentHeader() + R"(uniform bool red;
varying vec4 shade;
void main(void) {
    vec4 texel = texture2D(bitmap, openfl_TextureCoordv);
    gl_FragColor = red ? shade * texel : shade;
    if (openfl_HasColorTransform) gl_FragColor.g = 1.0;
}
)";
        GraphicsShader::construct();
    }
};

}  // namespace

RT_REGISTER(SwitchShader, "tests.SwitchShader", platform::display::GraphicsShader) { c.field("red", &SwitchShader::red); }

TEST(ShaderSwitches, EachDrawTakesTheBranchesOfItsOwnBooleanValues) {
    GlScene scene;
    auto gray = BitmapData::fromPixels(1, 1, {0xFF808080u});
    struct Case {
        double red;
        bool colorTransformed;
        Rgb expected;
    };
    const Case cases[] = {{1, false, {128, 0, 0}}, {0, false, {0, 0, 255}}, {1, true, {128, 255, 0}}, {0, true, {0, 255, 255}}};
    for (int round = 0; round < 2; ++round) {
        int x = 0;
        for (const auto& c : cases) {
            auto shader = rt::make<SwitchShader>();
            shader->bitmap->input = gray;
            shader->red->value = {c.red};
            auto s = scene.sprite();
            if (c.colorTransformed) s->set_colorTransform(rt::make<platform::geom::ColorTransform>(1, 1, 1, 1, 0, 255, 0, 0));
            s->get_graphics()->beginShaderFill(shader);
            s->get_graphics()->drawQuads({0, 0, 1, 1}, {}, {10, 0, 0, 10, static_cast<double>(x), 0});
            x += 10;
        }
        scene.render();
        x = 0;
        for (const auto& c : cases) {
            EXPECT_TRUE(near(scene.at(x + 5, 5), c.expected))
                << "red " << c.red << ", colour transform " << c.colorTransformed << ", round " << round << ": " << scene.at(x + 5, 5);
            x += 10;
        }
        while (scene.stage->get_numChildren() > 0) scene.stage->removeChildAt(0);
    }
    // One program for each set of values drawn, kept across frames.
    EXPECT_EQ(scene.probe->seen.programsCompiled, 4u);
}

// A test for a transparent texel is dropped only where dropping it cannot change the colour: the
// texel comes straight from the texture, and what follows returns that texel scaled behind a
// switch that is off.
TEST(ShaderSwitches, DropsATransparentTexelTestOnlyWhereTheScaledTexelFollows) {
    using platform::gl::GlShaderFillDrawer;
    const std::string test = "if (color.a == 0.0)\n{\nreturn vec4(0.0, 0.0, 0.0, 0.0);\n}\n";
    const std::string scaled = "if (!tinted)\n{\nreturn color * alpha;\n}\n";
    const std::string sample = "vec4 color = texture2D(bitmap, coord);\n";
    struct Case {
        std::string source;
        std::vector<std::string> off;
        bool dropped;
        const char* what;
    };
    const Case cases[] = {
        {sample + test + scaled, {"tinted"}, true, "sampled, then scaled behind an off switch"},
        {sample + "if (!plain)\n{\nreturn color;\n}\n" + test + scaled, {"tinted"}, true, "another switch between"},
        {sample + test + scaled, {}, false, "the switch is on"},
        {sample + test + scaled, {"other"}, false, "another switch is off"},
        {sample + "color.rgb += offset.rgb;\n" + test + scaled, {"tinted"}, false, "the texel changed since it was sampled"},
        {sample + "color = color * 2.0;\n" + test + scaled, {"tinted"}, false, "the texel was replaced since"},
        {"vec4 color = base;\n" + test + scaled, {"tinted"}, false, "not a texture sample"},
        {sample + test + "if (!tinted)\n{\nreturn other * alpha;\n}\n", {"tinted"}, false, "another value is scaled"},
        {sample + test + "return color * alpha;\n", {"tinted"}, false, "no switch: unconditional code follows"},
    };
    for (const auto& c : cases) {
        std::string out = GlShaderFillDrawer::withoutTransparentTexelTests(c.source, c.off);
        bool dropped = out.find("color.a == 0.0") == std::string::npos;
        EXPECT_EQ(dropped, c.dropped) << c.what << "\n" << out;
        if (dropped) {
            EXPECT_EQ(out, std::string(c.source).replace(c.source.find(test), test.size(), "")) << c.what;
        }
    }
}

namespace {

// Scales the texel by a per-vertex `fade` and by the framework's alpha.
class FadeShader : public GraphicsShader {
    RT_CLASS(FadeShader)
public:
    rt::Ref<ShaderParameter> fade;

    void construct() {
        glVertexSource = GraphicsShader::vertexHeader() + R"(attribute float fade;
varying float faded;
void main(void) {
)" + GraphicsShader::vertexBody() +
                         R"(    faded = fade;
}
)";
        glFragmentSource = GraphicsShader::fragmentHeader() + R"(varying float faded;
void main(void) {
    gl_FragColor = texture2D(bitmap, openfl_TextureCoordv) * faded * openfl_Alphav;
}
)";
        GraphicsShader::construct();
    }
};

}  // namespace

RT_REGISTER(FadeShader, "tests.FadeShader", platform::display::GraphicsShader) { c.field("fade", &FadeShader::fade); }

// Scalar attributes that are 1 at every vertex are built into the program; frames that fade
// some quads, or the whole object, must still draw them faded, in any order.
TEST(ShaderSwitches, ScalarAttributesOfOneEverywhereStillFadeWhenTheyDoNot) {
    GlScene scene;
    auto white = BitmapData::fromPixels(1, 1, {0xFFFFFFFFu});
    struct Frame {
        std::vector<double> fade;
        double objectAlpha;
        Rgb first, second;
    };
    const std::vector<double> ones(8, 1.0);
    const Frame frames[] = {
        {ones, 1, {255, 255, 255}, {255, 255, 255}},
        {{1, 1, 1, 1, 0.5, 0.5, 0.5, 0.5}, 1, {255, 255, 255}, {128, 128, 128}},
        {ones, 0.5, {128, 128, 128}, {128, 128, 128}},
        {ones, 1, {255, 255, 255}, {255, 255, 255}},
        {{1, 1, 1, 1, 1, 1, 1}, 1, {255, 255, 255}, {255, 255, 255}},  // the last vertex has no value: 0
    };
    auto shader = rt::make<FadeShader>();
    shader->bitmap->input = white;
    auto s = scene.sprite();
    for (size_t i = 0; i < std::size(frames); ++i) {
        const Frame& f = frames[i];
        shader->fade->value = f.fade;
        s->alpha = f.objectAlpha;
        s->get_graphics()->clear();
        s->get_graphics()->beginShaderFill(shader);
        s->get_graphics()->drawQuads({0, 0, 1, 1}, {0, 0}, {10, 0, 0, 10, 0, 0, 10, 0, 0, 10, 20, 0});
        scene.render();
        EXPECT_TRUE(near(scene.at(5, 5), f.first)) << "frame " << i << ": " << scene.at(5, 5);
        if (i + 1 < std::size(frames))
            EXPECT_TRUE(near(scene.at(25, 5), f.second)) << "frame " << i << ": " << scene.at(25, 5);
        else
            EXPECT_FALSE(near(scene.at(25, 5), f.second)) << "a vertex without a value reads 0, so the quad is not all 1";
    }
}

// In a long batch the one value below 1 may come after thousands that are 1: the batch must
// still draw with the values, not the built-in 1.
TEST(ShaderSwitches, AScalarAttributeFadedOnlyAtTheEndOfALongBatchStillFades) {
    GlScene scene;
    auto shader = rt::make<FadeShader>();
    shader->bitmap->input = BitmapData::fromPixels(1, 1, {0xFFFFFFFFu});
    auto s = scene.sprite();
    constexpr int quads = 1000;  // 4000 values, of which only the last quad's four are 0.5
    std::vector<double> transforms;
    for (int i = 0; i < quads; ++i) transforms.insert(transforms.end(), {10, 0, 0, 10, i + 1 < quads ? 0.0 : 20.0, 0});
    std::vector<double> fade(quads * 4, 1.0);
    std::fill(fade.end() - 4, fade.end(), 0.5);
    shader->fade->value = fade;
    s->get_graphics()->beginShaderFill(shader);
    s->get_graphics()->drawQuads({0, 0, 1, 1}, std::vector<rt::Int>(quads, 0), transforms);
    scene.render();
    EXPECT_TRUE(near(scene.at(5, 5), {255, 255, 255})) << scene.at(5, 5);
    EXPECT_TRUE(near(scene.at(25, 5), {128, 128, 128})) << scene.at(25, 5);
}

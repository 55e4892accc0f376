#include <gtest/gtest.h>

#include "platform/display/BitmapData.h"
#include "platform/display/GraphicsShader.h"
#include "platform/display/ShaderFillState.h"
#include "tests/platform_gl/GlScene.h"

using platform::display::BitmapData;
using platform::display::GraphicsShader;
using platform::display::ShaderFillState;
using platform::display::ShaderFilter;
using platform::display::ShaderInput;
using platform::display::ShaderParameter;

namespace {

// A game shader in the engine's manner: own sources set before the base construct, and fields
// named after its declarations.
class TintShader : public GraphicsShader {
    RT_CLASS(TintShader)
public:
    rt::Ref<ShaderParameter> tint;
    rt::Ref<ShaderParameter> alpha;
    rt::Ref<ShaderInput> mask;

    void construct() {
        glVertexSource = GraphicsShader::defaultVertexSource();
        glVertexSource.insert(glVertexSource.find("void main"), "attribute float alpha; // per vertex\n");
        // The per-vertex alpha replaces the framework's, after the framework's own body.
        auto end = glVertexSource.rfind('}');
        glVertexSource.insert(end, "    openfl_Alphav = openfl_Alpha * alpha;\n");
        glFragmentSource = R"(varying float openfl_Alphav;
varying vec2 openfl_TextureCoordv;
uniform sampler2D bitmap;
uniform sampler2D mask;
uniform vec4 tint;
/* uniform float commentedOut; */
void main(void) {
    vec4 color = texture2D(bitmap, openfl_TextureCoordv) * tint;
    gl_FragColor = color * openfl_Alphav;
}
)";
        GraphicsShader::construct();
    }
};

}  // namespace

RT_REGISTER(TintShader, "tests.TintShader", platform::display::GraphicsShader) {
    c.field("tint", &TintShader::tint);
    c.field("alpha", &TintShader::alpha);
    c.field("mask", &TintShader::mask);
}

namespace {

rt::Ref<BitmapData> whitePixel() { return BitmapData::fromPixels(1, 1, {0xFFFFFFFFu}); }

}  // namespace

TEST(Shader, DeclarationsBecomeParametersAndInputsStoredByName) {
    // No window and no GL context: building a shader makes no GL call.
    auto shader = rt::make<TintShader>();
    ASSERT_TRUE(shader->tint && shader->alpha && shader->mask && shader->bitmap);
    struct Case {
        const char* name;
        const char* type;
        bool attribute;
    };
    for (auto c : {Case{"tint", "vec4", false}, Case{"alpha", "float", true}}) {
        auto p = shader->parameter(c.name);
        ASSERT_TRUE(p) << c.name;
        EXPECT_EQ(p->type, c.type) << c.name;
        EXPECT_EQ(p->isAttribute, c.attribute) << c.name;
    }
    EXPECT_EQ(shader->tint, shader->parameter("tint")) << "the field holds the parameter itself";
    EXPECT_EQ(shader->getFieldByName("tint").object(), shader->tint);
    for (auto& p : shader->parameters()) EXPECT_NE(p->name.rfind("openfl_", 0), 0u) << p->name;
    EXPECT_FALSE(shader->parameter("commentedOut"));
    ASSERT_EQ(shader->inputs().size(), 2u);
    EXPECT_EQ(shader->inputs()[0]->name, "bitmap");
    EXPECT_EQ(shader->inputs()[1]->name, "mask");
}

TEST(Shader, TheDefaultShaderDeclaresOnlyTheFrameworkNamesAndItsBitmap) {
    auto shader = rt::make<GraphicsShader>();
    EXPECT_TRUE(shader->parameters().empty());
    ASSERT_EQ(shader->inputs().size(), 1u);
    EXPECT_EQ(shader->bitmap, shader->inputs()[0]);
}

TEST(Shader, AShaderFillKeepsTheValuesOfItsMoment) {
    auto shader = rt::make<TintShader>();
    auto first = whitePixel(), second = whitePixel();
    shader->tint->value = {1, 0, 0, 1};
    shader->bitmap->input = first;
    shader->bitmap->filter = ShaderFilter::LINEAR;
    auto graphics = rt::make<platform::display::Graphics>();
    graphics->beginShaderFill(shader);
    shader->tint->value = {0, 1, 0, 1};
    shader->bitmap->input = second;
    shader->bitmap->filter = ShaderFilter::NEAREST;
    auto& fill = std::get<platform::display::GraphicsCommand::BeginShaderFill>(graphics->commands().at(0).kind);
    auto state = std::dynamic_pointer_cast<ShaderFillState>(fill.shader);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->parameter("tint")->value, (std::vector<double>{1, 0, 0, 1}));
    EXPECT_EQ(fill.bitmap, first);
    EXPECT_EQ(state->inputs.at(0).bitmap, first);
    EXPECT_EQ(state->inputs.at(0).filter, ShaderFilter::LINEAR);
}

// Fills recorded from unchanged values share one copy; a copy that no recorded fill holds any
// more takes the next values in place, while one still recorded keeps its own.
TEST(Shader, ShaderFillsCopyTheValuesOnlyWhenTheyChanged) {
    auto shader = rt::make<TintShader>();
    shader->bitmap->input = whitePixel();
    auto graphics = rt::make<platform::display::Graphics>();
    auto stateAt = [&](size_t i) {
        return std::dynamic_pointer_cast<ShaderFillState>(
            std::get<platform::display::GraphicsCommand::BeginShaderFill>(graphics->commands().at(i).kind).shader);
    };
    shader->tint->value = {1, 0, 0, 1};
    graphics->beginShaderFill(shader);
    graphics->beginShaderFill(shader);
    EXPECT_EQ(stateAt(0), stateAt(1)) << "the same values: one copy";
    shader->tint->value = {0, 1, 0, 1};
    graphics->beginShaderFill(shader);
    auto red = stateAt(0), green = stateAt(2);
    ASSERT_NE(red, green);
    EXPECT_EQ(red->parameter("tint")->value, (std::vector<double>{1, 0, 0, 1}));
    EXPECT_EQ(green->parameter("tint")->value, (std::vector<double>{0, 1, 0, 1}));

    // Next frame: the list is cleared, so both copies are free again.
    ShaderFillState* redCopy = red.get();
    red.reset();
    green.reset();
    graphics->clear();
    shader->tint->value = {0, 0, 1, 1};
    graphics->beginShaderFill(shader);
    EXPECT_EQ(stateAt(0)->parameter("tint")->value, (std::vector<double>{0, 0, 1, 1}));
    EXPECT_EQ(stateAt(0).get(), redCopy) << "a free copy is written over, not a new one made";
    EXPECT_EQ(stateAt(0)->sourceId, ShaderFillState::sourceIdOf(shader->glVertexSource, shader->glFragmentSource));
}

// A shader outlives the screens that draw with it (the default one every sprite shares): told to
// let go of its pictures, it and its copies no recorded fill holds keep none of them alive, so a
// screen left behind takes its pictures with it; a copy still recorded keeps its own.
TEST(Shader, LettingGoOfPicturesFreesThoseOnlyItsKeptCopiesHeld) {
    auto shader = rt::make<TintShader>();
    auto lastFrame = rt::make<platform::display::Graphics>(), thisFrame = rt::make<platform::display::Graphics>();
    auto left = whitePixel(), drawing = whitePixel();
    const std::weak_ptr<BitmapData> leftBehind = left, stillDrawn = drawing;
    shader->bitmap->input = std::move(left);
    lastFrame->beginShaderFill(shader);
    shader->tint->value = {0, 1, 0, 1};
    shader->bitmap->input = std::move(drawing);
    thisFrame->beginShaderFill(shader);
    lastFrame->clear();  // the frame that drew it is over; its copy is kept for the next fills
    ASSERT_FALSE(leftBehind.expired()) << "the shader's kept copy holds the last frame's picture";
    shader->letGoOfPictures();
    EXPECT_TRUE(leftBehind.expired());
    EXPECT_FALSE(shader->bitmap->input);
    EXPECT_FALSE(stillDrawn.expired()) << "the fill still recorded draws with it";
    thisFrame->clear();
    EXPECT_FALSE(stillDrawn.expired()) << "a copy kept since holds it until told again";
    shader->letGoOfPictures();
    EXPECT_TRUE(stillDrawn.expired());
}

// The sources are part of what a fill draws with: changed, even one character in place, the
// next fill gets a copy of its own holding them; changed back, the first copy serves again.
TEST(Shader, AFillAfterTheSourcesChangeHoldsTheNewSources) {
    auto shader = rt::make<TintShader>();
    shader->bitmap->input = whitePixel();
    shader->tint->value = {1, 0, 0, 1};
    auto graphics = rt::make<platform::display::Graphics>();
    auto stateAt = [&](size_t i) {
        return std::dynamic_pointer_cast<ShaderFillState>(
            std::get<platform::display::GraphicsCommand::BeginShaderFill>(graphics->commands().at(i).kind).shader);
    };
    const std::string original = shader->glFragmentSource;
    graphics->beginShaderFill(shader);
    const size_t last = shader->glFragmentSource.rfind('}');
    ASSERT_NE(last, std::string::npos);
    shader->glFragmentSource[last] = ' ';  // the same length, the same storage
    graphics->beginShaderFill(shader);
    ASSERT_NE(stateAt(0), stateAt(1));
    EXPECT_EQ(stateAt(0)->fragmentSource, original);
    EXPECT_EQ(stateAt(1)->fragmentSource, shader->glFragmentSource);
    EXPECT_NE(stateAt(0)->sourceId, stateAt(1)->sourceId);
    shader->glFragmentSource = original;
    graphics->beginShaderFill(shader);
    EXPECT_EQ(stateAt(2), stateAt(0));
}

// A frame of many batches through one shader: each fill finds the copy holding its values,
// frame after frame, among all those kept, also where two batches' values differ in one
// value deep inside a long list; a change of one such value makes a copy of its own.
TEST(Shader, EveryFillOfManyBatchesFindsItsOwnCopyAgain) {
    auto shader = rt::make<TintShader>();
    shader->bitmap->input = whitePixel();
    auto graphics = rt::make<platform::display::Graphics>();
    constexpr int batches = 60;
    // Batch b: 1,000 alphas of 1, but for alpha number 1 + b % 7 (never the first, middle or
    // last) of 0.5; a tint of its own for every other batch.
    auto setBatch = [&](int b, double changed) {
        shader->alpha->value.assign(1000, 1.0);
        shader->alpha->value[static_cast<size_t>(1 + b % 7)] = changed;
        shader->tint->value = {1, 1, b % 2 ? 1.0 : static_cast<double>(b) / batches, 1};
    };
    auto stateAt = [&](int i) {
        return std::dynamic_pointer_cast<ShaderFillState>(
            std::get<platform::display::GraphicsCommand::BeginShaderFill>(graphics->commands().at(static_cast<size_t>(i)).kind).shader);
    };
    std::vector<ShaderFillState*> firstFrame;
    for (int frame = 0; frame < 3; ++frame) {
        graphics->clear();
        for (int b = 0; b < batches; ++b) {
            setBatch(b, frame == 2 && b == 30 ? 0.25 : 0.5);
            graphics->beginShaderFill(shader);
        }
        for (int b = 0; b < batches; ++b) {
            auto state = stateAt(b);
            ASSERT_TRUE(state);
            EXPECT_EQ(state->parameter("alpha")->value[static_cast<size_t>(1 + b % 7)], frame == 2 && b == 30 ? 0.25 : 0.5)
                << frame << " " << b;
            EXPECT_EQ(state->parameter("tint")->value[2], b % 2 ? 1.0 : static_cast<double>(b) / batches) << frame << " " << b;
            if (frame == 0) {
                firstFrame.push_back(state.get());
            } else if (frame == 1 || b != 30) {
                EXPECT_EQ(state.get(), firstFrame[static_cast<size_t>(b)]) << "frame " << frame << ": batch " << b << " got another copy";
            }
        }
        // Batches whose values are the same share a copy; the others have one each.
        for (int b = 0; b + 14 < batches; ++b) {
            if (b % 2 && !(frame == 2 && (b == 30 || b + 14 == 30))) {
                EXPECT_EQ(stateAt(b), stateAt(b + 14)) << frame << " " << b;
            }
        }
        EXPECT_NE(stateAt(0), stateAt(2));
        EXPECT_NE(stateAt(1), stateAt(3)) << "the same key, one value apart";
    }
}

TEST(ShaderRender, TheDefaultShaderDrawsTheBitmapLikeABitmapFill) {
    GlScene scene;
    auto s = scene.sprite();
    s->alpha = 0.5;
    auto shader = rt::make<GraphicsShader>();
    shader->bitmap->input = BitmapData::fromPixels(2, 1, {0xFFFF0000u, 0x800000FFu});
    s->get_graphics()->beginShaderFill(shader);
    s->get_graphics()->drawQuads({0, 0, 2, 1}, {}, {10, 0, 0, 10, 0, 0});
    scene.render();
    EXPECT_TRUE(near(scene.at(5, 5), {128, 0, 0})) << scene.at(5, 5);
    EXPECT_TRUE(near(scene.at(15, 5), {0, 0, 64})) << "premultiplied texels, times the world alpha: " << scene.at(15, 5);
    EXPECT_TRUE(near(scene.at(25, 5), {0, 0, 0}));
}

TEST(ShaderRender, EachFillDrawsWithTheUniformsAndAttributesItRecorded) {
    GlScene scene;
    auto s = scene.sprite();
    auto g = s->get_graphics();
    auto shader = rt::make<TintShader>();
    shader->bitmap->input = whitePixel();
    // One shader object reused for two fills, as the engine's batches do.
    shader->tint->value = {1, 0, 0, 1};
    shader->alpha->value = {1, 1, 1, 1, 0.5, 0.5, 0.5, 0.5};
    g->beginShaderFill(shader);
    g->drawQuads({0, 0, 1, 1}, {0, 0}, {10, 0, 0, 10, 0, 0, 10, 0, 0, 10, 20, 0});
    shader->tint->value = {0, 1, 0, 1};
    shader->alpha->value = {1, 1, 1, 1};
    g->beginShaderFill(shader);
    g->drawQuads({0, 0, 1, 1}, {}, {10, 0, 0, 10, 0, 20});
    scene.render();
    EXPECT_TRUE(near(scene.at(5, 5), {255, 0, 0})) << scene.at(5, 5);
    EXPECT_TRUE(near(scene.at(25, 5), {128, 0, 0})) << "second quad's vertices read alpha 0.5: " << scene.at(25, 5);
    EXPECT_TRUE(near(scene.at(5, 25), {0, 255, 0})) << scene.at(5, 25);
}

TEST(ShaderRender, AVeryLargeBatchDrawsEveryQuadInOrder) {
    // A batch of thousands of quads, handed to the driver whole or in parts: the picture must be
    // every quad drawn in its order. Each of the 64 × 64 pixels is covered three or four times
    // over, in a scrambled order, by one-pixel quads of three colours: quads dropped, a part
    // drawn twice or out of turn, or a quad started at the wrong corner leave a wrong colour.
    constexpr int side = 64, pixels = side * side, quads = 3 * pixels + 1000;
    std::vector<double> rects = {0, 0, 1, 1, 1, 0, 1, 1, 2, 0, 1, 1}, transforms;
    std::vector<rt::Int> indices;
    std::vector<int> last(pixels, -1);
    for (int i = 0; i < quads; ++i) {
        int at = static_cast<int>((static_cast<long>(i) * 1237) % pixels), texel = (i / 997) % 3;
        indices.push_back(texel);
        transforms.insert(transforms.end(), {1, 0, 0, 1, static_cast<double>(at % side), static_cast<double>(at / side)});
        last[static_cast<size_t>(at)] = texel;
    }
    struct Case {
        platform::app::VertexUpload upload;
        unsigned drawCalls;
        const char* what;
    };
    for (auto c : {Case{platform::app::VertexUpload::WHOLE, 1, "whole"}, Case{platform::app::VertexUpload::PARTS, 3, "in parts"}}) {
        GlScene scene;
        platform::system::System::runOptions().vertexUpload = c.upload;
        auto s = scene.sprite();
        auto shader = rt::make<GraphicsShader>();
        shader->bitmap->input = BitmapData::fromPixels(3, 1, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu});
        s->get_graphics()->beginShaderFill(shader);
        s->get_graphics()->drawQuads(rects, indices, transforms);
        scene.render();
        const Rgb colours[3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
        int wrong = 0;
        for (int at = 0; at < pixels; ++at) {
            Rgb seen = scene.at(at % side, at / side);
            if (!near(seen, colours[last[static_cast<size_t>(at)]]) && wrong++ < 5)
                ADD_FAILURE() << c.what << ": pixel " << at % side << "," << at / side << " is " << seen;
        }
        EXPECT_EQ(wrong, 0) << c.what;
        EXPECT_EQ(scene.probe->seen.drawCalls, c.drawCalls) << c.what;
    }
}

TEST(ShaderRender, ShaderTrianglesAndBitmapFillsDrawInOrder) {
    GlScene scene;
    auto s = scene.sprite();
    auto g = s->get_graphics();
    auto shader = rt::make<GraphicsShader>();
    shader->bitmap->input = BitmapData::fromPixels(1, 1, {0xFF00FF00u});
    g->beginFill(0xFF0000);
    g->drawRect(0, 0, 30, 30);
    g->beginShaderFill(shader);
    g->drawTriangles({0, 0, 20, 0, 0, 20}, {}, {0, 0, 1, 0, 0, 1});
    g->beginFill(0x0000FF);
    g->drawRect(0, 0, 5, 5);
    scene.render();
    EXPECT_TRUE(near(scene.at(2, 2), {0, 0, 255})) << scene.at(2, 2);
    EXPECT_TRUE(near(scene.at(8, 3), {0, 255, 0})) << scene.at(8, 3);
    EXPECT_TRUE(near(scene.at(25, 25), {255, 0, 0})) << scene.at(25, 25);
    EXPECT_EQ(scene.probe->seen.drawCalls, 3u);
}

TEST(ShaderRender, OneProgramServesEveryShaderWithTheSameSources) {
    GlScene scene;
    auto bitmap = whitePixel();
    for (int i = 0; i < 50; ++i) {
        auto shader = rt::make<GraphicsShader>();
        shader->bitmap->input = bitmap;
        auto s = scene.sprite();
        s->get_graphics()->beginShaderFill(shader);
        s->get_graphics()->drawQuads({0, 0, 1, 1}, {}, {static_cast<double>(i), 0});
    }
    auto tinted = rt::make<TintShader>();
    tinted->bitmap->input = bitmap;
    tinted->tint->value = {1, 1, 1, 1};
    tinted->alpha->value = {1, 1, 1, 1};
    auto s = scene.sprite();
    s->get_graphics()->beginShaderFill(tinted);
    s->get_graphics()->drawQuads({0, 0, 1, 1});
    scene.render();
    EXPECT_EQ(scene.probe->seen.programsCompiled, 2u);
    scene.render();
    EXPECT_EQ(scene.probe->seen.programsCompiled, 2u) << "kept across frames";
}

TEST(ShaderRender, AShaderThatDoesNotCompileDrawsNothingAndSparesTheRest) {
    GlScene scene;
    auto broken = rt::make<GraphicsShader>();
    broken->glFragmentSource = "void main(void) { gl_FragColor = undeclared; }";
    broken->bitmap->input = whitePixel();
    auto s = scene.sprite();
    auto g = s->get_graphics();
    g->beginShaderFill(broken);
    g->drawQuads({0, 0, 1, 1}, {}, {10, 0, 0, 10, 0, 0});
    g->beginFill(0x00FF00);
    g->drawRect(20, 0, 10, 10);
    scene.render();
    scene.render();
    EXPECT_TRUE(near(scene.at(5, 5), {0, 0, 0})) << scene.at(5, 5);
    EXPECT_TRUE(near(scene.at(25, 5), {0, 255, 0})) << scene.at(25, 5);
    EXPECT_EQ(scene.probe->seen.programsCompiled, 0u);
}

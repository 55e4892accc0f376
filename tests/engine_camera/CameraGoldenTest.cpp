// A small scene of sprites and text through a zoomed, turned, scrolled and tinted camera, drawn
// on a headless GL stage once in the tile mode (batches and the default shader) and once in the
// blit mode (the camera's buffer): the two pictures agree within a per-channel tolerance, and
// the tile picture matches the checked-in image. TUNEVALE_WRITE_GOLDENS=1 writes it anew.
#include <string>

#include "CameraTestSupport.h"
#include "engine/text/FlxText.h"
#include "tests/platform_gl/GlScene.h"
#include "tests/support/GoldenImage.h"

using zazovu::FlxCamera;
using zazovu::FlxG;
using zazovu::math::FlxMatrix;

namespace {

constexpr int tolerance = 3;
// Colour within the tolerance; the checked-in picture is the tile mode's.
const testsupport::GoldenOptions golden{.suite = "engine_camera", .tolerance = tolerance, .alpha = false};
// Red kept, green at 3/4, blue at 1/2.
constexpr uint32_t sceneTint = 0xFFFFC080u;

// Stands in for a sprite: places its frame in camera space (minus the scroll) and hands it to
// the camera, with its colour as a transform in the tile mode and baked into its pixels in
// the blit mode, as sprites do.
struct Drawable {
    rt::Ref<zazovu::graphics::FlxGraphic> graphic;
    rt::Ref<platform::display::BitmapData> tinted;
    rt::Ref<platform::geom::ColorTransform> colour;
    double x, y;

    void draw(FlxCamera& camera) const {
        auto matrix = rt::make<FlxMatrix>(1, 0, 0, 1, x - camera.scroll->x, y - camera.scroll->y);
        auto frame = graphic->get_imageFrame()->get_frame();
        if (FlxG::renderTile)
            camera.drawPixels(frame, nullptr, matrix, colour);
        else
            camera.drawPixels(frame, tinted ? tinted : graphic->bitmap, matrix);
    }
};

// One frame of the scene in the current render mode; returns the stage's picture.
std::vector<std::uint8_t> renderScene(int& width, int& height, uint32_t cameraColour = sceneTint) {
    GlScene scene;
    auto camera = rt::make<FlxCamera>(0, 0, 64, 64, 1);
    camera->set_zoom(2);
    camera->set_angle(90);
    camera->scroll->set(4, 2);
    camera->set_color(static_cast<rt::Int>(cameraColour));
    camera->bgColor = static_cast<rt::Int>(0xFF202040u);
    FlxG::cameras->add(camera);
    scene.stage->addChild(camera->flashSprite);

    auto pattern = zazovu::graphics::FlxGraphic::fromBitmapData(quarterPicture(), true);
    auto square = zazovu::graphics::FlxGraphic::fromRectangle(6, 6, static_cast<rt::Int>(0xFFFFFF00u), true);
    auto halfRed = rt::make<platform::geom::ColorTransform>(1, 0.5, 0.5, 1);
    auto bakedRed = square->bitmap->clone();
    bakedRed->colorTransform(bakedRed->get_rect(), halfRed);
    std::vector<Drawable> drawables = {
        {pattern, nullptr, nullptr, 20, 20}, {pattern, nullptr, nullptr, 30, 16}, {square, bakedRed, halfRed, 24, 34},
        {pattern, nullptr, nullptr, 40, 40}, {square, nullptr, nullptr, 14, 40},
    };

    // Real sprites too: a text (its colour baked into its bitmap, so an uncoloured batch) and a
    // sprite tinted through its own colour (a coloured batch in the tile mode).
    auto shownBy = rt::newList<rt::Ref<FlxCamera>>({camera});
    auto label = rt::make<zazovu::text::FlxText>(22, 38, 0, std::string("Hi"), 8);
    label->set_color(static_cast<rt::Int>(0xFF40E0FFu));
    label->set_cameras(shownBy);
    auto tinted = rt::make<zazovu::FlxSprite>(36, 26);
    tinted->loadGraphic(rt::toDynamic(pattern));
    tinted->set_color(static_cast<rt::Int>(0xFF80FFFFu));
    tinted->set_cameras(shownBy);

    FlxG::cameras->lock();
    for (const auto& d : drawables) d.draw(*camera);
    label->draw();
    tinted->draw();
    // A mesh: a bitmap fill in the tile mode, which the renderer tints with the canvas.
    camera->drawTriangles(square, {0, 0, 4, 0, 4, 12, 0, 12}, {0, 1, 2, 2, 3, 0}, {0, 0, 1, 0, 1, 1, 0, 1}, nullptr,
                          zazovu::math::FlxPoint::get(44, 28));
    FlxG::cameras->render();
    FlxG::cameras->unlock();
    scene.render();
    width = scene.width;
    height = scene.height;
    FlxG::cameras->remove(camera);
    return scene.pixels;
}

class CameraGolden : public ::testing::Test, public cameratest::EngineFixture {
protected:
    void TearDown() override { tearDownEngine(); }
};

}  // namespace

TEST_F(CameraGolden, TileAndBlitModesDrawTheSamePicture) {
    setUpEngine(false);
    FlxG::width = FlxG::height = 64;
    int w = 0, h = 0;
    auto tile = renderScene(w, h);
    ASSERT_EQ(tile.size(), static_cast<size_t>(w * h * 4));
    tearDownEngine();

    setUpEngine(true);
    FlxG::width = FlxG::height = 64;
    int bw = 0, bh = 0;
    auto blit = renderScene(bw, bh);
    ASSERT_EQ(bw, w);
    ASSERT_EQ(bh, h);

    // The scene is really there, through the camera's tint: the background, a turned pattern
    // and a tinted square.
    auto at = [&](const std::vector<std::uint8_t>& p, int x, int y) {
        size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        return Rgb{p[i], p[i + 1], p[i + 2]};
    };
    testsupport::expectSamePictures(tile, "camera_tile", blit, "camera_blit", w, h, tolerance, golden.alpha);

    ASSERT_NO_FATAL_FAILURE(testsupport::expectMatchesGolden(tile, w, h, "camera_scene", golden));
    EXPECT_TRUE(near(at(tile, 1, 1), Rgb{0x20, 0x18, 0x20}, tolerance)) << at(tile, 1, 1);
    EXPECT_TRUE(near(at(tile, 6, 42), Rgb{0, 0, 128}, tolerance)) << "the turned pattern's blue quarter";
    EXPECT_TRUE(near(at(tile, 24, 10), Rgb{255, 96, 0}, tolerance)) << "the yellow square at half green and blue";
}

// The camera's colour tints everything it shows in both modes: the clearing fill, plain
// batches (the shader gets the tint folded into colour arrays of their own) and batches with a
// colour transform (the sprite's tint followed by the camera's) and meshes, each exactly once.
TEST_F(CameraGolden, CameraColourTintsFillsAndEveryBatchOnceInBothModes) {
    struct Probe {
        const char* what;
        int x, y;
        Rgb white, tinted;  // under a white camera, under 0xFFFFE0C0
    };
    const Probe probes[] = {
        {"the clearing fill", 1, 1, {0x20, 0x20, 0x40}, {0x20, 0x1C, 0x30}},
        {"an uncoloured pattern's white quarter", 6, 50, {255, 255, 255}, {255, 224, 192}},
        {"the yellow square at half green and blue", 24, 10, {255, 128, 0}, {255, 112, 0}},
        {"the yellow mesh", 28, 60, {255, 255, 0}, {255, 224, 0}},
        {"the white quarter of the sprite tinted at half red", 36, 44, {128, 255, 255}, {128, 224, 192}},
    };
    bool first = true;
    for (bool blit : {false, true}) {
        for (uint32_t colour : {0xFFFFFFFFu, 0xFFFFE0C0u}) {
            if (!first) tearDownEngine();  // the fixture's TearDown ends the last one
            first = false;
            setUpEngine(blit);
            FlxG::width = FlxG::height = 64;
            int w = 0, h = 0;
            auto picture = renderScene(w, h, colour);
            for (const auto& p : probes) {
                size_t i = (static_cast<size_t>(p.y) * static_cast<size_t>(w) + static_cast<size_t>(p.x)) * 4;
                Rgb seen{picture[i], picture[i + 1], picture[i + 2]};
                Rgb expected = colour == 0xFFFFFFFFu ? p.white : p.tinted;
                EXPECT_TRUE(near(seen, expected, tolerance))
                    << p.what << (blit ? " (blit)" : " (tile)") << " camera " << std::hex << colour << ": " << seen;
            }
        }
    }
}

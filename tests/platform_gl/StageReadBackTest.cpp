#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "tests/platform_gl/FilterShaders.h"
#include "tests/platform_gl/GlScene.h"

using platform::display::BitmapData;

namespace {

// A red square on a grey stage, and a white square that only a GPU filter turns green: a
// software repaint of the display list would show it white.
void buildScene(GlScene& scene) {
    scene.stage->color = 0x404040;
    auto red = scene.sprite();
    red->get_graphics()->beginFill(0xFF0000);
    red->get_graphics()->drawRect(10, 10, 20, 20);
    auto filtered = scene.sprite();
    filtered->get_graphics()->beginFill(0xFFFFFF);
    filtered->get_graphics()->drawRect(40, 40, 10, 10);
    filtered->filters = filterArray({filterOf("gl_FragColor = vec4(0.0, picture.g, 0.0, picture.a);")});
}

}  // namespace

TEST(StageReadBack, CaptureGivesTheStageAsAnOpaqueBitmap) {
    GlScene scene;
    buildScene(scene);
    auto shot = scene.window->captureStage();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->get_width(), 64);
    EXPECT_EQ(shot->get_height(), 64);
    struct Case {
        int x, y;
        std::uint32_t expected;
        const char* what;
    };
    for (auto c : {Case{15, 15, 0xFFFF0000u, "red square"}, Case{5, 5, 0xFF404040u, "stage colour"},
                   Case{45, 45, 0xFF00FF00u, "filtered square"}, Case{63, 63, 0xFF404040u, "bottom-right corner"}})
        EXPECT_EQ(shot->getPixel32(c.x, c.y), c.expected) << c.what;
}

TEST(StageReadBack, DrawingTheStageIntoABitmapPaintsWhatTheRendererShows) {
    GlScene scene;
    buildScene(scene);
    auto target = rt::make<BitmapData>(32, 32, true, 0);
    target->draw(scene.stage, rt::make<platform::geom::Matrix>(1, 0, 0, 1, -20, -20));
    EXPECT_EQ(target->getPixel32(0, 0), 0xFFFF0000u) << "stage (20, 20)";
    EXPECT_EQ(target->getPixel32(25, 25), 0xFF00FF00u) << "stage (45, 45), filtered on the GPU";
    EXPECT_EQ(target->getPixel32(15, 5), 0xFF404040u) << "stage (35, 25)";
    // A bitmap that is not the stage is drawn as before.
    auto copy = rt::make<BitmapData>(32, 32, true, 0);
    copy->draw(target);
    EXPECT_EQ(copy->getPixel32(25, 25), 0xFF00FF00u);
}

TEST(StageReadBack, ScreenshotWritesTheCapturedStage) {
    GlScene scene;
    buildScene(scene);
    auto path = std::filesystem::temp_directory_path() / ("stage-shot-" + std::to_string(::getpid()) + ".png");
    scene.app->writeScreenshot(path.string());
    auto written = BitmapData::fromFile(path.string());
    std::filesystem::remove(path);
    ASSERT_TRUE(written) << BitmapData::lastLoadError();
    EXPECT_EQ(written->getPixel32(15, 15), 0xFFFF0000u);
    EXPECT_EQ(written->getPixel32(45, 45), 0xFF00FF00u);
    EXPECT_THROW(scene.app->writeScreenshot("/nonexistent-folder/shot.png"), rt::Failure);
}

TEST(StageReadBack, TheWindowTakesADesktopContextWhereOffered) {
    GlScene scene;
    EXPECT_EQ(scene.window->context.type, "opengl") << "llvmpipe offers desktop GL";
    EXPECT_GE(std::stoi(scene.window->context.version), 2) << scene.window->context.version;
}

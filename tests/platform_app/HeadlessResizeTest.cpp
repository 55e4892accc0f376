/*
 * Checks that a resized window yields a picture of the stage at its new size, on two routes. One
 * resizes the window directly, runs a frame and reads the stage back as a bitmap; the other lets
 * an input script do the resize and decodes the PNG written at the end of the run. Both place
 * solid patches against the new edges and compare pixels on either side of each patch border, so a
 * picture that is stretched, shifted or still at the old size fails.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "HeadlessRun.h"
#include "platform/display/BitmapData.h"
#include "platform/render/RenderContext.h"

using platform::Lib;
using rt::make;

namespace {

// A display object that fills its own rectangle.
struct Patch : platform::display::DisplayObject {
    double w = 0, h = 0;
    // Alpha is in the top byte and the default 0 is fully transparent, so a patch must be given a
    // colour with 0xFF on top to show. The pixels read back are compared without alpha: 0xFFFF8000
    // is expected as 0xFF8000.
    std::uint32_t argb = 0;
    void render(platform::render::RenderContext& context) override { context.fillRect(0, 0, w, h, argb); }
    // The same rectangle that render fills; the two have to change together.
    platform::display::ScrollRect localBounds() override { return {0, 0, w, h}; }
};

}  // namespace

// After the window changes size, the picture read back is the stage drawn at the new size:
// background everywhere the content is not, content where it is, in every corner.
TEST(HeadlessResize, TheCaptureAfterAResizeShowsTheStageAtItsNewSize) {
    platform::app::WindowAttributes attributes;
    attributes.width = 320;
    attributes.height = 200;
    attributes.context.background = 0x204060;
    HeadlessRun run({}, attributes);
    struct Case {
        int width, height;
    };
    // Larger both ways, smaller both ways, wider but lower, then back to the starting size. Each
    // case starts from the size the previous one left.
    for (auto c : {Case{480, 300}, Case{200, 120}, Case{640, 90}, Case{320, 200}}) {
        // One patch at the top-left and one touching the bottom-right corner of the new size.
        auto topLeft = make<Patch>();
        topLeft->w = 10, topLeft->h = 10, topLeft->argb = 0xFFFF8000;
        auto bottomRight = make<Patch>();
        bottomRight->w = 12, bottomRight->h = 8, bottomRight->argb = 0xFF00FF00;
        // At 480x300 the patch starts at (468, 292) and its last pixel is (479, 299), the corner
        // of the picture.
        bottomRight->x = c.width - 12, bottomRight->y = c.height - 8;
        Lib::current()->addChild(topLeft);
        Lib::current()->addChild(bottomRight);

        run.window->resize(c.width, c.height);
        // The capture shows what was drawn, so a frame has to run between the resize and the
        // reading.
        run.frames(1);
        ASSERT_EQ(run.stage->get_stageWidth(), c.width);
        ASSERT_EQ(run.stage->get_stageHeight(), c.height);
        auto shot = run.window->captureStage();
        ASSERT_TRUE(shot) << c.width << "x" << c.height;
        EXPECT_EQ(shot->get_width(), c.width);
        EXPECT_EQ(shot->get_height(), c.height);
        auto at = [&](int x, int y) { return shot->getPixel(x, y); };
        EXPECT_EQ(at(0, 0), 0xFF8000) << c.width << "x" << c.height;
        // (9, 9) is the last pixel of the 10x10 patch and (10, 10) the first beyond it, which pins
        // its size to the pixel.
        EXPECT_EQ(at(9, 9), 0xFF8000) << c.width << "x" << c.height;
        EXPECT_EQ(at(10, 10), 0x204060) << c.width << "x" << c.height;
        EXPECT_EQ(at(c.width - 1, 0), 0x204060) << c.width << "x" << c.height;
        EXPECT_EQ(at(0, c.height - 1), 0x204060) << c.width << "x" << c.height;
        EXPECT_EQ(at(c.width / 2, c.height / 2), 0x204060) << c.width << "x" << c.height;
        EXPECT_EQ(at(c.width - 12, c.height - 8), 0x00FF00) << c.width << "x" << c.height;
        EXPECT_EQ(at(c.width - 1, c.height - 1), 0x00FF00) << c.width << "x" << c.height;
        EXPECT_EQ(at(c.width - 13, c.height - 1), 0x204060) << c.width << "x" << c.height;

        // Otherwise the corner patch would stay at the old size's position and could show up
        // inside a later, larger picture.
        Lib::current()->removeChild(topLeft);
        Lib::current()->removeChild(bottomRight);
    }
}

// The same through the switches a whole-game run uses: a scripted resize, then the
// screenshot written when the run ends.
TEST(HeadlessResize, AScriptedResizeEndsInAScreenshotOfTheNewSize) {
    auto folder = std::filesystem::temp_directory_path();
    // The process id keeps test runs that share the temporary folder from overwriting each other's
    // files.
    auto script = folder / ("platform_app_resize_" + std::to_string(getpid()) + ".txt");
    auto shotPath = folder / ("platform_app_resize_" + std::to_string(getpid()) + ".png");
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the run is made.
    std::ofstream(script) << "2 resize 400 260\n";
    platform::app::RunOptions options;
    options.inputScript = script.string();
    options.screenshot = shotPath.string();
    options.frames = 4;
    platform::app::WindowAttributes attributes;
    attributes.width = 320;
    attributes.height = 200;
    attributes.context.background = 0x204060;
    HeadlessRun run(options, attributes);
    auto corner = make<Patch>();
    corner->w = 20, corner->h = 20, corner->argb = 0xFFFF8000;
    // Covers x 380 to 399 and y 240 to 259, wholly outside the initial 320x200, so it can appear
    // only if the scripted resize took effect.
    corner->x = 380, corner->y = 240;
    Lib::current()->addChild(corner);
    EXPECT_EQ(run.app->exec(), 0);
    Lib::current()->removeChild(corner);
    std::filesystem::remove(script);

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, shotPath.c_str()));
    // Set between the two read calls: libpng converts to this format, and PNG_IMAGE_SIZE below
    // computes three bytes per pixel from it.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    std::filesystem::remove(shotPath);
    // The lookup below has the width 400 built in, so the size is asserted before any pixel is
    // read.
    ASSERT_EQ(image.width, 400u);
    ASSERT_EQ(image.height, 260u);
    auto at = [&](int x, int y) {
        // Rows are packed without padding. Pixel (380, 240) starts at (240 * 400 + 380) * 3 =
        // 289140, within the 312000 bytes of the picture.
        const std::uint8_t* p = rgb.data() + (static_cast<size_t>(y) * 400 + x) * 3;
        return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    };
    EXPECT_EQ(at(0, 0), 0x204060u);
    EXPECT_EQ(at(200, 130), 0x204060u);
    EXPECT_EQ(at(379, 259), 0x204060u);
    EXPECT_EQ(at(380, 240), 0xFF8000u);
    EXPECT_EQ(at(399, 259), 0xFF8000u);
}

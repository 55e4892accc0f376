#include <gtest/gtest.h>

#include "HeadlessRun.h"
#include "platform/display/BitmapData.h"
#include "platform/gl/RenderContext.h"

using platform::Lib;
using rt::make;

namespace {

// A display object that fills its own rectangle.
struct Patch : platform::display::DisplayObject {
    double w = 0, h = 0;
    std::uint32_t argb = 0;
    void render(platform::gl::RenderContext& context) override { context.fillRect(0, 0, w, h, argb); }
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
    struct Case { int width, height; };
    for (auto c : {Case{480, 300}, Case{200, 120}, Case{640, 90}, Case{320, 200}}) {
        // One patch at the top-left and one touching the bottom-right corner of the new size.
        auto topLeft = make<Patch>();
        topLeft->w = 10, topLeft->h = 10, topLeft->argb = 0xFFFF8000;
        auto bottomRight = make<Patch>();
        bottomRight->w = 12, bottomRight->h = 8, bottomRight->argb = 0xFF00FF00;
        bottomRight->x = c.width - 12, bottomRight->y = c.height - 8;
        Lib::current()->addChild(topLeft);
        Lib::current()->addChild(bottomRight);

        run.window->resize(c.width, c.height);
        run.frames(1);
        ASSERT_EQ(run.stage->get_stageWidth(), c.width);
        ASSERT_EQ(run.stage->get_stageHeight(), c.height);
        auto shot = run.window->captureStage();
        ASSERT_TRUE(shot) << c.width << "x" << c.height;
        EXPECT_EQ(shot->get_width(), c.width);
        EXPECT_EQ(shot->get_height(), c.height);
        auto at = [&](int x, int y) { return shot->getPixel(x, y); };
        EXPECT_EQ(at(0, 0), 0xFF8000) << c.width << "x" << c.height;
        EXPECT_EQ(at(9, 9), 0xFF8000) << c.width << "x" << c.height;
        EXPECT_EQ(at(10, 10), 0x204060) << c.width << "x" << c.height;
        EXPECT_EQ(at(c.width - 1, 0), 0x204060) << c.width << "x" << c.height;
        EXPECT_EQ(at(0, c.height - 1), 0x204060) << c.width << "x" << c.height;
        EXPECT_EQ(at(c.width / 2, c.height / 2), 0x204060) << c.width << "x" << c.height;
        EXPECT_EQ(at(c.width - 12, c.height - 8), 0x00FF00) << c.width << "x" << c.height;
        EXPECT_EQ(at(c.width - 1, c.height - 1), 0x00FF00) << c.width << "x" << c.height;
        EXPECT_EQ(at(c.width - 13, c.height - 1), 0x204060) << c.width << "x" << c.height;

        Lib::current()->removeChild(topLeft);
        Lib::current()->removeChild(bottomRight);
    }
}

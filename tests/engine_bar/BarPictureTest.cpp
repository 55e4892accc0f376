// A bar in each fill direction drawn on a headless GL stage, once in tile rendering (the
// empty sprite and the clipped front quad) and once in blit rendering (the composed picture):
// both show the filled colour exactly over the fill and the empty colour elsewhere.
#include "BarTestSupport.h"
#include "engine/FlxCamera.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "tests/engine_camera/CameraTestSupport.h"
#include "tests/platform_gl/GlScene.h"

using bartest::FlxBar;
using bartest::FlxBarFillDirection;
using zazovu::FlxCamera;
using zazovu::FlxG;
using D = FlxBarFillDirection;

namespace {

constexpr int at = 2;  // where each bar stands on the 64 x 64 stage
const Rgb background{0, 0, 0}, emptyColour{0x00, 0x51, 0x00}, filledColour{0x00, 0xF4, 0x00};

struct Picture {
    std::vector<Rgb> pixels;  // 64 x 64, rows from the top
    bartest::Rect fill;       // where the filled part should be, on the stage
    int barWidth = 0, barHeight = 0;
};

Picture drawBar(D direction, double value) {
    GlScene scene;
    auto camera = rt::make<FlxCamera>(0, 0, 64, 64, 1);
    camera->bgColor = static_cast<rt::Int>(0xFF000000u);
    FlxG::cameras->add(camera);
    scene.stage->addChild(camera->flashSprite);
    bool horizontal = direction == D::LEFT_TO_RIGHT || direction == D::RIGHT_TO_LEFT || direction == D::HORIZONTAL_INSIDE_OUT ||
                      direction == D::HORIZONTAL_OUTSIDE_IN;
    auto bar = rt::make<FlxBar>(at, at, direction, horizontal ? 60 : 8, horizontal ? 8 : 60);
    bar->set_cameras(rt::newList<rt::Ref<FlxCamera>>({camera}));
    bar->set_value(value);
    FlxG::cameras->lock();
    bar->draw();
    FlxG::cameras->render();
    FlxG::cameras->unlock();
    scene.render();
    FlxG::cameras->remove(camera);

    Picture picture;
    // Blit rendering places the filled part by the point, tile rendering by the rectangle;
    // the two agree, so either says where it is.
    picture.fill = {at + bar->_filledBarPoint->x, at + bar->_filledBarPoint->y, bar->_filledBarRect->width, bar->_filledBarRect->height};
    picture.barWidth = bar->barWidth;
    picture.barHeight = bar->barHeight;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) picture.pixels.push_back(scene.at(x, y));
    return picture;
}

// Pixels that are not what the fill says, in "(x, y)" form, at most a few.
std::string wrongPixels(const Picture& p) {
    std::string wrong;
    int count = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            bool onBar = x >= at && x < at + p.barWidth && y >= at && y < at + p.barHeight;
            bool filled = x >= p.fill.x && x < p.fill.x + p.fill.width && y >= p.fill.y && y < p.fill.y + p.fill.height;
            Rgb expected = !onBar ? background : filled ? filledColour : emptyColour;
            if (!near(p.pixels[static_cast<size_t>(y * 64 + x)], expected) && count++ < 4)
                wrong += "(" + std::to_string(x) + ", " + std::to_string(y) + ") ";
        }
    return count ? wrong + "and " + std::to_string(count) + " in all" : std::string();
}

class BarPicture : public ::testing::Test, public cameratest::EngineFixture {
protected:
    void TearDown() override { tearDownEngine(); }
};

}  // namespace

TEST_F(BarPicture, EveryDirectionFillsTheSamePixelsInBothModes) {
    const D directions[] = {D::LEFT_TO_RIGHT,         D::RIGHT_TO_LEFT,         D::TOP_TO_BOTTOM,       D::BOTTOM_TO_TOP,
                            D::HORIZONTAL_INSIDE_OUT, D::HORIZONTAL_OUTSIDE_IN, D::VERTICAL_INSIDE_OUT, D::VERTICAL_OUTSIDE_IN};
    for (D direction : directions) {
        const std::string name = rt::enumName(direction);
        Picture pictures[2];
        for (bool blit : {false, true}) {
            setUpEngine(blit);
            FlxG::width = FlxG::height = 64;
            pictures[blit] = drawBar(direction, 30);
            tearDownEngine();
            EXPECT_EQ(wrongPixels(pictures[blit]), "") << name << (blit ? " (blit)" : " (tile)");
        }
        EXPECT_EQ(pictures[0].fill, pictures[1].fill) << name;
        // 30 % of 60 px is 18 px; an outside-in band is the other 42.
        double length = pictures[0].barWidth > pictures[0].barHeight ? pictures[0].fill.width : pictures[0].fill.height;
        bool outsideIn = direction == D::HORIZONTAL_OUTSIDE_IN || direction == D::VERTICAL_OUTSIDE_IN;
        EXPECT_EQ(length, outsideIn ? 42 : 18) << name;
    }
}

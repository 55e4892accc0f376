#pragma once
// What the trail, wave and screen-grab tests share: a blit-mode engine with one camera whose
// buffer is the picture, small pictures to draw, and comparison with checked-in images.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "platform/image/PngWriter.h"
#include "tests/support/EngineState.h"

namespace trailstest {

using platform::display::BitmapData;

// A blit-mode engine of the camera's size: a fresh graphics cache and camera front end, one
// camera with an opaque background. Its buffer after draw() is what the camera shows.
class BlitScene : public ::testing::Test {
protected:
    static constexpr int width = 64;
    static constexpr int height = 48;
    static constexpr uint32_t background = 0xFF101020u;

    void SetUp() override {
        state_.emplace();
        testsupport::useRenderMode(testsupport::RenderMode::Blit);
        zazovu::FlxG::width = width;
        zazovu::FlxG::height = height;
        savedCameras_ = zazovu::FlxG::cameras;
        zazovu::FlxG::cameras = rt::make<zazovu::system::frontEnds::CameraFrontEnd>();
        camera = rt::make<zazovu::FlxCamera>(0, 0, width, height, 1);
        camera->bgColor = static_cast<rt::Int>(background);
        zazovu::FlxG::cameras->add(camera);
    }
    void TearDown() override {
        zazovu::FlxG::cameras = savedCameras_;
        camera = nullptr;
        state_.reset();
    }

    // One frame's draw of the objects, in order; the camera's buffer afterwards.
    template <class... Drawn>
    const rt::Ref<BitmapData>& draw(Drawn&... drawn) {
        zazovu::FlxG::cameras->lock();
        (drawn.draw(), ...);
        zazovu::FlxG::cameras->unlock();
        return camera->buffer;
    }

    rt::Ref<zazovu::FlxCamera> camera;

private:
    std::optional<testsupport::EngineDrawState> state_;
    rt::Ref<zazovu::system::frontEnds::CameraFrontEnd> savedCameras_;
};

// A strip of four 8×8 frames in red, green, blue and yellow, each with a white pixel at its
// top-left corner so flips show.
inline rt::Ref<BitmapData> fourFrameStrip() {
    const uint32_t colours[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u};
    std::vector<uint32_t> pixels(32 * 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 32; ++x) pixels[static_cast<size_t>(y * 32 + x)] = (x % 8 == 0 && y == 0) ? 0xFFFFFFFFu : colours[x / 8];
    return BitmapData::fromPixels(32, 8, pixels);
}

// Compares the bitmap with tests/engine_trails/golden/<name>.png (channels within
// `tolerance`); TUNEVALE_WRITE_GOLDENS=1 writes the image anew instead. A mismatch writes the
// actual picture beside the build for a look.
inline void expectMatchesGolden(const BitmapData& picture, const std::string& name, int tolerance = 0) {
    std::string path = std::string(TUNEVALE_SOURCE_DIR) + "/tests/engine_trails/golden/" + name + ".png";
    int w = picture.get_width(), h = picture.get_height();
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4));
    for (int i = 0; i < w * h; ++i) {
        uint32_t p = picture.pixels()[i];
        rgba[static_cast<size_t>(i * 4)] = (p >> 16) & 0xFF;
        rgba[static_cast<size_t>(i * 4 + 1)] = (p >> 8) & 0xFF;
        rgba[static_cast<size_t>(i * 4 + 2)] = p & 0xFF;
        rgba[static_cast<size_t>(i * 4 + 3)] = p >> 24;
    }
    if (const char* write = std::getenv("TUNEVALE_WRITE_GOLDENS"); write && std::string(write) == "1") {
        std::string error;
        ASSERT_TRUE(platform::image::writePng(path, w, h, rgba.data(), &error)) << error;
        return;
    }
    auto expected = BitmapData::fromFile(path);
    ASSERT_TRUE(expected) << BitmapData::lastLoadError();
    ASSERT_EQ(expected->get_width(), w) << name;
    ASSERT_EQ(expected->get_height(), h) << name;
    int wrong = 0, worst = 0;
    for (int i = 0; i < w * h; ++i) {
        uint32_t a = picture.pixels()[i], b = expected->pixels()[i];
        int d = 0;
        for (int shift = 0; shift < 32; shift += 8) d = std::max(d, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
        worst = std::max(worst, d);
        if (d > tolerance) ++wrong;
    }
    if (wrong > 0) platform::image::writePng(std::string(TUNEVALE_BINARY_DIR) + "/" + name + ".actual.png", w, h, rgba.data());
    EXPECT_EQ(wrong, 0) << name << ": pixels differing from the golden image by more than " << tolerance << " (worst " << worst << ")";
}

}  // namespace trailstest

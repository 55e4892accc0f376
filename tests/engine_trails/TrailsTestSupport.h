#pragma once
// What the trail, wave and screen-grab tests share: a blit-mode engine with one camera whose
// buffer is the picture, small pictures to draw, and comparison with checked-in images.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "tests/support/EngineState.h"
#include "tests/support/GoldenImage.h"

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

// Compares the bitmap with tests/engine_trails/golden/<name>.png, every channel alpha included
// within `tolerance`; a mismatch writes the actual picture beside the build for a look.
inline void expectMatchesGolden(const BitmapData& picture, const std::string& name, int tolerance = 0) {
    testsupport::expectMatchesGolden(picture, name, {.suite = "engine_trails", .tolerance = tolerance, .alpha = true, .writeActual = true});
}

}  // namespace trailstest

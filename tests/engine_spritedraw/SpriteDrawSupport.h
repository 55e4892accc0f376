/*
 * Gives sprite drawing tests a known camera and bitmaps whose pixels can be told apart. SetUp
 * saves the facade's camera and default camera list, sets the facade's size to match and starts in
 * tile mode; a test calls useMode to change the mode, and TearDown puts the saved camera and list
 * back. A sprite from spriteOf can carry a bitmap from numbered, so the expected colour of a drawn
 * point can be computed with pixel.
 */
#pragma once
#include <vector>

#include <gtest/gtest.h>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"
#include "runtime/List.h"
#include "tests/support/EngineState.h"

namespace spritedraw {

// A fresh graphics cache and one default camera of 100 × 80 in the chosen render mode; the
// facade's previous state comes back after the test.
class DrawTest : public testsupport::EngineTest {
protected:
    using FlxSprite = zazovu::FlxSprite;
    using FlxCamera = zazovu::FlxCamera;
    using FlxG = zazovu::FlxG;
    using BitmapData = platform::display::BitmapData;

    void useMode(bool blit) {
        if (camera) camera->destroy();
        // The mode changes between the two cameras, so the new camera is constructed under the
        // mode it will draw in.
        testsupport::useRenderMode(blit ? testsupport::RenderMode::Blit : testsupport::RenderMode::Tile);
        camera = rt::make<FlxCamera>(0, 0, 100, 80, 1);
        FlxG::camera = camera;
        FlxCamera::_defaultCameras = rt::newList<rt::Ref<FlxCamera>>({camera});
    }
    void SetUp() override {
        EngineTest::SetUp();
        // Both values must be saved before useMode below overwrites them.
        previousCamera_ = FlxG::camera;
        previousDefaults_ = FlxCamera::_defaultCameras;
        FlxG::width = 100;
        FlxG::height = 80;
        useMode(false);
    }
    void TearDown() override {
        if (camera) {
            camera->clearDrawStack();
            camera->destroy();
        }
        camera = nullptr;
        FlxG::camera = previousCamera_;
        FlxCamera::_defaultCameras = previousDefaults_;
        EngineTest::TearDown();
    }

    // A bitmap whose every pixel differs: ARGB FF, red = 10 × x + 1, green = 10 × y + 1, blue 0.
    static rt::Ref<BitmapData> numbered(rt::Int w, rt::Int h) {
        auto bitmap = rt::make<BitmapData>(w, h, true, 0u);
        for (rt::Int y = 0; y < h; ++y)
            for (rt::Int x = 0; x < w; ++x) bitmap->setPixel32(x, y, pixel(x, y));
        return bitmap;
    }
    static uint32_t pixel(rt::Int x, rt::Int y) {
        // For example, (2, 1) gives red 21 and green 11, so 0xFF150B00. A coordinate may be at
        // most 25, which gives 251; 26 would give 261 and spill into the next channel.
        return 0xFF000000u | static_cast<uint32_t>(10 * x + 1) << 16 | static_cast<uint32_t>(10 * y + 1) << 8;
    }

    rt::Ref<FlxSprite> spriteOf(const rt::Ref<BitmapData>& bitmap, double x = 0, double y = 0) {
        auto sprite = rt::make<FlxSprite>(x, y);
        sprite->loadGraphic(rt::toDynamic(bitmap));
        return sprite;
    }

    rt::Ref<FlxCamera> camera;

private:
    rt::Ref<FlxCamera> previousCamera_;
    zazovu::FlxCameraList previousDefaults_;
};

}  // namespace spritedraw

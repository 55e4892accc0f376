#pragma once
#include <gtest/gtest.h>

#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "tests/support/EngineState.h"

namespace drawtest {

// Every test gets an empty graphics cache and a 1280 × 720 game size of its own.
class DrawTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        zazovu::FlxG::width = 1280;
        zazovu::FlxG::height = 720;
    }
    // A sprite with a graphic of its own, filled with one colour.
    static rt::Ref<zazovu::FlxSprite> solid(double x, double y, rt::Int width, rt::Int height, uint32_t argb) {
        auto sprite = rt::make<zazovu::FlxSprite>(x, y);
        sprite->makeGraphic(width, height, static_cast<rt::Int>(argb), true);
        return sprite;
    }
    static uint32_t pixel(const rt::Ref<zazovu::FlxSprite>& sprite, rt::Int x, rt::Int y) { return sprite->get_pixels()->getPixel32(x, y); }
};

}  // namespace drawtest

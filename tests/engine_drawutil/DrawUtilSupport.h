#pragma once
#include <gtest/gtest.h>

#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/display/BitmapData.h"

namespace drawtest {

// Every test gets an empty graphics cache and a 1280 × 720 game size of its own.
class DrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousCache_ = zazovu::FlxG::bitmap;
        previousWidth_ = zazovu::FlxG::width;
        previousHeight_ = zazovu::FlxG::height;
        zazovu::FlxG::bitmap = rt::make<zazovu::system::frontEnds::BitmapFrontEnd>();
        zazovu::FlxG::width = 1280;
        zazovu::FlxG::height = 720;
    }
    void TearDown() override {
        zazovu::FlxG::bitmap->reset();
        zazovu::FlxG::bitmap = previousCache_;
        zazovu::FlxG::width = previousWidth_;
        zazovu::FlxG::height = previousHeight_;
    }
    // A sprite with a graphic of its own, filled with one colour.
    static rt::Ref<zazovu::FlxSprite> solid(double x, double y, rt::Int width, rt::Int height, uint32_t argb) {
        auto sprite = rt::make<zazovu::FlxSprite>(x, y);
        sprite->makeGraphic(width, height, static_cast<rt::Int>(argb), true);
        return sprite;
    }
    static uint32_t pixel(const rt::Ref<zazovu::FlxSprite>& sprite, rt::Int x, rt::Int y) { return sprite->get_pixels()->getPixel32(x, y); }

private:
    rt::Ref<zazovu::system::frontEnds::BitmapFrontEnd> previousCache_;
    rt::Int previousWidth_ = 0, previousHeight_ = 0;
};

}  // namespace drawtest

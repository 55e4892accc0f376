/*
 * Builds the fixture for the atlas tests and the small bitmaps they compare. Each test swaps the
 * engine's signal object for a new one once the base fixture is up, and puts the saved one back
 * before the base fixture is torn down. The static helpers make one-colour or position-coded
 * bitmaps and compare two of them pixel by pixel.
 */
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"
#include "tests/support/EngineState.h"

namespace atlastest {

// Every test starts with an empty graphics cache and fresh engine signals of its own.
class CacheTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        previousSignals_ = zazovu::FlxG::signals;
        zazovu::FlxG::signals = rt::make<zazovu::system::frontEnds::SignalFrontEnd>();
    }
    void TearDown() override {
        // Restored before the base teardown, the reverse of SetUp, so the base fixture ends with
        // the signals it started with.
        zazovu::FlxG::signals = previousSignals_;
        EngineTest::TearDown();
    }
    static rt::Ref<platform::display::BitmapData> bitmap(rt::Int w, rt::Int h, uint32_t color = 0xFF00FF00u) {
        return rt::make<platform::display::BitmapData>(w, h, true, color);
    }
    // A bitmap whose every pixel is distinct, so placement and turns can be checked exactly.
    static rt::Ref<platform::display::BitmapData> pattern(rt::Int w, rt::Int h) {
        auto b = rt::make<platform::display::BitmapData>(w, h, true, 0u);
        // x goes into green and y into blue: (3, 2) gives 0xFF000302. The colours stay distinct up
        // to a height of 256; a y of 256 would run into the bits of x.
        for (rt::Int y = 0; y < h; ++y)
            for (rt::Int x = 0; x < w; ++x) b->setPixel32(x, y, 0xFF000000u | static_cast<uint32_t>(x << 8) | static_cast<uint32_t>(y));
        return b;
    }
    static bool samePixels(const rt::Ref<platform::display::BitmapData>& a, const rt::Ref<platform::display::BitmapData>& b) {
        // Sizes are compared first so that one set of bounds is valid for both bitmaps below.
        if (a->get_width() != b->get_width() || a->get_height() != b->get_height()) return false;
        for (rt::Int y = 0; y < a->get_height(); ++y)
            for (rt::Int x = 0; x < a->get_width(); ++x)
                if (a->getPixel32(x, y) != b->getPixel32(x, y)) return false;
        return true;
    }

private:
    rt::Ref<zazovu::system::frontEnds::SignalFrontEnd> previousSignals_;
};

}  // namespace atlastest

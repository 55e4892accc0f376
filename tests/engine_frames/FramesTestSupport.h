#pragma once
#include <array>
#include <cstdint>

#include <gtest/gtest.h>

#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxRect.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "tests/support/EngineState.h"

namespace framestest {

// Every test starts with an empty graphics cache of its own, in the tile render mode.
class FramesTest : public testsupport::EngineTest {
protected:
    FramesTest() : EngineTest(testsupport::RenderMode::Tile) {}

    // A bitmap whose every pixel is distinct and opaque: 0xFF, x, y, 0x5A.
    static rt::Ref<platform::display::BitmapData> pattern(rt::Int w, rt::Int h) {
        auto bitmap = rt::make<platform::display::BitmapData>(w, h, true, 0u);
        for (rt::Int y = 0; y < h; ++y)
            for (rt::Int x = 0; x < w; ++x) bitmap->setPixel32(x, y, patternPixel(x, y));
        return bitmap;
    }
    static uint32_t patternPixel(rt::Int x, rt::Int y) {
        return 0xFF00005Au | (static_cast<uint32_t>(x & 0xFF) << 16) | (static_cast<uint32_t>(y & 0xFF) << 8);
    }
    static rt::Ref<zazovu::graphics::FlxGraphic> graphic(rt::Int w, rt::Int h, const char* key = "sheet") {
        return zazovu::graphics::FlxGraphic::fromBitmapData(pattern(w, h), false, std::string(key));
    }
};

inline std::array<double, 4> box(const rt::Ref<zazovu::math::FlxRect>& r) { return {r->x, r->y, r->width, r->height}; }

}  // namespace framestest

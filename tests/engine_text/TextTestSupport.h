#pragma once
#include <algorithm>
#include <cstdint>

#include <gtest/gtest.h>

#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/text/FlxText.h"
#include "platform/display/BitmapData.h"
#include "tests/support/EngineState.h"

namespace texttest {

// Every test starts with an empty graphics cache of its own, in blit mode unless it says otherwise.
class TextTest : public testsupport::EngineTest {
protected:
    TextTest() : EngineTest(testsupport::RenderMode::Blit) {}
    static rt::Ref<zazovu::text::FlxText> text(const std::string& s, rt::Int size = 16, double fieldWidth = 0) {
        return rt::make<zazovu::text::FlxText>(0, 0, fieldWidth, s, size);
    }
    // The bitmap after a rebuild.
    static rt::Ref<platform::display::BitmapData> pixels(const rt::Ref<zazovu::text::FlxText>& t) {
        t->regenGraphic();
        return t->graphic->bitmap;
    }
};

// Where the pixels of a colour (or any colour, rgb < 0) lie, and how opaque they get.
struct Ink {
    int count = 0;
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    uint32_t maxAlpha = 0;
};
// RED_ISH / BLUE_ISH: any pixel whose colour is clearly red / blue (edges blend with the text on top).
constexpr int64_t RED_ISH = -2, BLUE_ISH = -3;
inline Ink ink(const platform::display::BitmapData& b, int64_t rgb = -1, uint32_t minAlpha = 1) {
    Ink i;
    for (int y = 0; y < b.get_height(); ++y)
        for (int x = 0; x < b.get_width(); ++x) {
            uint32_t p = b.getPixel32(x, y);
            if ((p >> 24) < minAlpha) continue;
            if (rgb == RED_ISH) {
                uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, bl = p & 0xFF;
                if (r < 200 || g > 60 || bl > 60) continue;
            } else if (rgb == BLUE_ISH) {
                uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, bl = p & 0xFF;
                if (bl < 200 || g > 60 || r > 60) continue;
            } else if (rgb >= 0 && (p & 0xFFFFFF) != static_cast<uint32_t>(rgb)) {
                continue;
            }
            ++i.count;
            i.minX = std::min(i.minX, x);
            i.minY = std::min(i.minY, y);
            i.maxX = std::max(i.maxX, x);
            i.maxY = std::max(i.maxY, y);
            i.maxAlpha = std::max(i.maxAlpha, p >> 24);
        }
    return i;
}

}  // namespace texttest

// The trail area: its fade per pass, how it stamps members, its own bitmap, and its picture.
#include <functional>

#include "engine/effects/FlxTrailArea.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "tests/engine_trails/TrailsTestSupport.h"

using zazovu::FlxSprite;
using zazovu::effects::FlxTrailArea;

namespace {

// Adds small solid blocks to a trail area, draws it, and reads the area's own bitmap back pixel by
// pixel. A pass first fades what the bitmap holds, then stamps the members on top, so hiding a
// block with set_exists(false) leaves the fade alone to be measured. Areas and blocks are
// destroyed inside the tests, while the engine state that BlitScene sets up is still in place.
class TrailArea : public trailstest::BlitScene {
protected:
    static rt::Ref<FlxSprite> block(double x, double y, rt::Int w, rt::Int h, uint32_t colour) {
        auto sprite = rt::make<FlxSprite>(x, y);
        // The last argument asks for a graphic of its own, so blocks of equal size and colour do
        // not share one cached bitmap.
        sprite->makeGraphic(w, h, static_cast<rt::Int>(colour), true);
        return sprite;
    }
    static uint32_t at(const rt::Ref<FlxTrailArea>& area, int x, int y) { return area->_areaPixels->getPixel32(x, y); }
};

TEST_F(TrailArea, EachPassMultipliesEveryPixelsAlphaAndKeepsItsColour) {
    auto area = rt::make<FlxTrailArea>(0, 0, 16, 16, 0.8, 1);
    auto brush = block(2, 2, 4, 4, 0xFF40C080u);
    area->add(brush);
    area->draw();
    // Full alpha after the first pass: had the fade come after the stamp, this would read 204 (255
    // × 0.8).
    EXPECT_EQ(at(area, 3, 3), 0xFF40C080u);
    brush->set_exists(false);  // absent members are skipped: only the fade runs now
    // The fade works on the stored, rounded alpha: 204 × 0.8 = 163.2 gives 163, then 163 × 0.8 =
    // 130.4 gives 130. Carrying 163.2 on would give 130.56, which rounds to 131.
    const uint32_t alphas[] = {204, 163, 130, 104};
    for (uint32_t alpha : alphas) {
        area->draw();
        EXPECT_EQ(at(area, 3, 3) >> 24, alpha);
        EXPECT_EQ(at(area, 3, 3) & 0xFFFFFFu, 0x40C080u) << "the colour stays";
    }
    EXPECT_EQ(at(area, 10, 10), 0u);
    area->destroy();
    brush->destroy();
}

TEST_F(TrailArea, APassRunsEveryDelayDraws) {
    auto area = rt::make<FlxTrailArea>(0, 0, 8, 8, 0.5, 3);
    auto brush = block(0, 0, 2, 2, 0xFFFFFFFFu);
    area->add(brush);
    std::vector<uint32_t> seen;
    for (int i = 0; i < 6; ++i) {
        area->draw();
        seen.push_back(at(area, 0, 0) >> 24);
        if (i == 2) brush->set_exists(false);  // stamped once, on the first pass
    }
    // With a delay of 3 the passes fall on draws 3 and 6. The second pass turns 255 into 127.5,
    // rounded to 128.
    EXPECT_EQ(seen, (std::vector<uint32_t>{0, 0, 255, 255, 255, 128}));
    area->destroy();
    brush->destroy();
}

TEST_F(TrailArea, SimpleRenderCopiesTheFrameOneToOneIgnoringScaleAndAngle) {
    struct Case {
        bool simple;
        uint32_t farCorner;  // the area's pixel at (9, 9), outside the unscaled frame
    };
    for (auto c : {Case{true, 0u}, Case{false, 0xFFFFFFFFu}}) {
        auto area = rt::make<FlxTrailArea>(0, 0, 16, 16, 0.8, 1, c.simple);
        auto brush = block(4, 4, 4, 4, 0xFFFFFFFFu);
        // Scaled by 3 about its centre (6, 6), the block spans 0 to 12 and covers (9, 9); unscaled
        // it ends at pixel 7.
        brush->scale->set(3, 3);
        brush->set_angle(c.simple ? 45 : 0);
        area->add(brush);
        area->draw();
        EXPECT_EQ(at(area, 5, 5), 0xFFFFFFFFu) << "simple " << c.simple;
        EXPECT_EQ(at(area, 9, 9), c.farCorner) << "simple " << c.simple;
        area->destroy();
        brush->destroy();
    }
}

TEST_F(TrailArea, TheAreaBitmapIsItsOwnAndStartsEmptyAfterEveryResize) {
    auto first = rt::make<FlxTrailArea>(0, 0, 16, 16, 0.8, 1);
    auto second = rt::make<FlxTrailArea>(0, 0, 16, 16, 0.8, 1);
    ASSERT_NE(first->_areaPixels, second->_areaPixels);
    EXPECT_NE(first->graphic, second->graphic);
    auto brush = block(0, 0, 4, 4, 0xFFFF0000u);
    first->add(brush);
    first->draw();
    second->draw();
    EXPECT_EQ(at(first, 1, 1), 0xFFFF0000u);
    EXPECT_EQ(at(second, 1, 1), 0u) << "the second area shares nothing with the first";

    // Every new size gives a new, fully transparent bitmap (not the bitmap's default white).
    struct Resize {
        const char* what;
        std::function<void()> apply;
        int w, h;
    };
    // The sizes build on one another: 16×16 becomes 20×16, then 20×10, then 24×12, so the order of
    // the cases matters.
    for (const auto& r :
         {Resize{"set_width", [&] { first->set_width(20); }, 20, 16}, Resize{"set_height", [&] { first->set_height(10); }, 20, 10},
          Resize{"setSize", [&] { first->setSize(24, 12); }, 24, 12}}) {
        first->draw();  // a stamp in the old bitmap
        // Holding the old bitmap keeps its address taken, so the pointer comparison below cannot
        // be fooled by a reused address.
        auto before = first->_areaPixels;
        r.apply();
        const auto& pixels = first->_areaPixels;
        ASSERT_NE(pixels, before) << r.what;
        EXPECT_EQ(pixels->get_width(), r.w) << r.what;
        EXPECT_EQ(pixels->get_height(), r.h) << r.what;
        int opaque = 0;
        for (int i = 0; i < r.w * r.h; ++i) opaque += pixels->pixels()[i] != 0;
        EXPECT_EQ(opaque, 0) << r.what;
    }
    EXPECT_EQ(first->get_width(), 24);
    first->draw();
    EXPECT_EQ(first->get_pixels(), first->_areaPixels);
    EXPECT_EQ(at(first, 20, 2), 0u);
    EXPECT_EQ(at(first, 1, 1), 0xFFFF0000u);

    first->resetTrail();
    EXPECT_EQ(at(first, 1, 1), 0u);
    first->destroy();
    second->destroy();
    brush->destroy();
}

TEST_F(TrailArea, ZeroSizesTakeTheGameSize) {
    auto area = rt::make<FlxTrailArea>();
    EXPECT_EQ(area->get_width(), width);
    EXPECT_EQ(area->get_height(), height);
    EXPECT_EQ(area->_areaPixels->get_width(), width);
    area->set_width(0);
    EXPECT_EQ(area->get_width(), width);
    area->destroy();
}

TEST_F(TrailArea, MembersAreStampedRelativeToTheAreaAndTheirOffset) {
    auto area = rt::make<FlxTrailArea>(10, 5, 16, 16, 0.8, 1);
    auto brush = block(14, 9, 2, 2, 0xFF00FF00u);
    brush->offset->set(1, 2);
    area->add(brush);
    area->draw();
    EXPECT_EQ(at(area, 3, 2), 0xFF00FF00u);
    // Without the offset the block would start here: 14 - 10 = 4 and 9 - 5 = 4.
    EXPECT_EQ(at(area, 4, 4), 0u);
    area->destroy();
    brush->destroy();
}

// A square sliding right and turning leaves a smear that fades toward its start.
TEST_F(TrailArea, DrawsAFadingSmearBehindAMovingSprite) {
    auto area = rt::make<FlxTrailArea>(0, 0, width, height, 0.7, 1);
    auto brush = block(4, 16, 8, 8, 0xFFFFC040u);
    area->add(brush);
    const rt::Ref<trailstest::BitmapData>* picture = nullptr;
    for (int i = 0; i < 8; ++i) {
        // Steps of 6 are shorter than the 8-pixel block, so neighbouring stamps overlap into one
        // smear.
        brush->set_x(4 + 6 * i);
        brush->set_angle(i * 10);
        picture = &draw(*area);
    }
    trailstest::expectMatchesGolden(**picture, "trail_area");
    area->destroy();
    brush->destroy();
}

}  // namespace

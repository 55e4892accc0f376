// Tile rendering draws the empty picture as the sprite and the clipped front frame over it,
// placed by the sprite's own transform.
#include "BarTestSupport.h"
#include "engine/FlxCamera.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/tile/FlxDrawQuadsItem.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "tests/engine_camera/CameraTestSupport.h"

using bartest::FlxBar;
using bartest::FlxBarFillDirection;
using zazovu::FlxCamera;
using zazovu::FlxG;
using zazovu::graphics::FlxGraphic;
using zazovu::graphics::tile::FlxDrawQuadsItem;

namespace {

using BarDraw = cameratest::TileTest;

// The quads drawn with each graphic on the camera, one transform (six numbers) a quad.
std::vector<std::vector<double>> quadsOf(const FlxCamera& camera, const rt::Ref<FlxGraphic>& graphic) {
    std::vector<std::vector<double>> quads;
    for (auto item = camera._headOfDrawStack; item; item = item->next) {
        auto quadsItem = std::dynamic_pointer_cast<FlxDrawQuadsItem>(item);
        if (!quadsItem || quadsItem->graphics != graphic) continue;
        auto& t = quadsItem->transforms;
        for (size_t i = 0; i + 6 <= t.size(); i += 6) quads.emplace_back(t.begin() + i, t.begin() + i + 6);
    }
    return quads;
}

}  // namespace

TEST_F(BarDraw, TheFrontQuadMovesScalesTurnsAndFlipsWithTheBar) {
    auto camera = rt::make<FlxCamera>(0, 0, 640, 360);
    auto empty = [] { return FlxG::bitmap->get("empty: 100x10:0xFF005100"); };
    auto filled = [] { return FlxG::bitmap->get("filled: 100x10:0xFF00F400"); };
    struct Case {
        const char* name;
        double scaleX, scaleY, angle;
        bool flipX, flipY;
    };
    for (auto c : {Case{"plain", 1, 1, 0, false, false}, Case{"scaled", 2, 1.5, 0, false, false}, Case{"turned", 1, 1, 30, false, false},
                   Case{"flipped", 1, 1, 0, true, true}, Case{"all at once", 0.5, 3, -45, true, false}}) {
        auto bar = rt::make<FlxBar>(200, 120);
        bar->set_cameras(rt::newList<rt::Ref<FlxCamera>>({camera}));
        bar->scale->set(c.scaleX, c.scaleY);
        bar->set_angle(c.angle);
        bar->set_flipX(c.flipX);
        bar->set_flipY(c.flipY);
        bar->set_value(50);
        camera->clearDrawStack();
        bar->draw();
        auto back = quadsOf(*camera, empty());
        auto front = quadsOf(*camera, filled());
        ASSERT_EQ(back.size(), 1u) << c.name;
        ASSERT_EQ(front.size(), 1u) << c.name;
        // Filling from the left, the clip starts where the picture does, so the two quads
        // share one placement.
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(front[0][i], back[0][i], 1e-9) << c.name << " [" << i << "]";
    }
}

TEST_F(BarDraw, NoFrontQuadAtZeroOrBelowOnePercent) {
    auto camera = rt::make<FlxCamera>(0, 0, 640, 360);
    auto filled = [] { return FlxG::bitmap->get("filled: 100x10:0xFF00F400"); };
    struct Case {
        const char* name;
        double value;
        std::size_t frontQuads;
    };
    for (auto c : {Case{"empty", 0, 0}, Case{"below one percent", 0.5, 0}, Case{"one percent", 1, 1}, Case{"full", 100, 1}}) {
        auto bar = rt::make<FlxBar>(10, 10);
        bar->set_cameras(rt::newList<rt::Ref<FlxCamera>>({camera}));
        bar->set_numDivisions(1000);
        bar->set_value(c.value);
        camera->clearDrawStack();
        bar->draw();
        EXPECT_EQ(quadsOf(*camera, filled()).size(), c.frontQuads) << c.name;
    }
    // A filled part on an invisible bar or off every camera is not drawn either.
    auto bar = rt::make<FlxBar>(1000, 1000);
    bar->set_cameras(rt::newList<rt::Ref<FlxCamera>>({camera}));
    bar->set_value(50);
    camera->clearDrawStack();
    bar->draw();
    EXPECT_TRUE(quadsOf(*camera, filled()).empty()) << "off screen";
    bar->setPosition(0, 0);
    bar->set_alpha(0);
    bar->draw();
    EXPECT_TRUE(quadsOf(*camera, filled()).empty()) << "transparent";
}

// The outside-in band is centred in tile rendering as it is in blit rendering.
TEST_F(BarDraw, TheOutsideInBandIsDrawnCentred) {
    auto camera = rt::make<FlxCamera>(0, 0, 640, 360);
    auto bar = rt::make<FlxBar>(0, 0, FlxBarFillDirection::HORIZONTAL_OUTSIDE_IN);
    bar->set_cameras(rt::newList<rt::Ref<FlxCamera>>({camera}));
    bar->set_value(20);
    camera->clearDrawStack();
    bar->draw();
    auto front = quadsOf(*camera, FlxG::bitmap->get("filled: 100x10:0xFF00F400"));
    ASSERT_EQ(front.size(), 1u);
    EXPECT_EQ(front[0][4], 10) << "the 80 px band starts 10 px in";
    EXPECT_EQ(bar->_frontFrame->frame->width, 80);
}

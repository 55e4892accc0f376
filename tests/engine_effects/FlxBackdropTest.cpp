// The backdrop's tiling, wrapping, regeneration triggers and graphic use count, in both
// render paths, on a 1280 × 720 game with one camera.
#include <gtest/gtest.h>

#include "EffectsTestSupport.h"
#include "engine/effects/FlxBackdrop.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "platform/display/BitmapData.h"

using zazovu::FlxG;
using zazovu::effects::FlxBackdrop;
using zazovu::graphics::FlxGraphic;

namespace {

// There is no SetUp here: each test calls setUpEngine with the mode and size it needs. Tests that
// loop over modes also tear down inside the loop, and the further call at the end just writes the
// same saved values back.
class BackdropTest : public ::testing::Test, public effectstest::EffectsFixture {
protected:
    void TearDown() override { tearDownEngine(); }

    static rt::Ref<FlxGraphic> tile(rt::Int w, rt::Int h, uint32_t argb = 0xFFFF0000u) {
        auto graphic = FlxGraphic::fromRectangle(w, h, static_cast<rt::Int>(argb), true);
        // A persistent graphic is kept when its use count falls, so a test can still read the
        // count after a backdrop has let go of it.
        graphic->persist = true;
        return graphic;
    }
    // With the default gaps of 10 and 0, a 100 by 50 tile repeats in steps of 110 by 50, the
    // figures behind most expectations below.
    rt::Ref<FlxBackdrop> backdrop(const rt::Ref<FlxGraphic>& graphic, bool repeatX = true, bool repeatY = true, rt::Int spaceX = 10,
                                  rt::Int spaceY = 0) {
        auto b = rt::make<FlxBackdrop>(rt::toDynamic(graphic), 1, 1, repeatX, repeatY, spaceX, spaceY);
        b->set_cameras(cameraList);
        return b;
    }
    // The covered area: the graphic in blit mode, the sprite's size in tile mode.
    static std::pair<rt::Int, rt::Int> covered(FlxBackdrop& b) {
        if (FlxG::renderBlit) return {b.graphic->width, b.graphic->height};
        return {static_cast<rt::Int>(b.get_width()), static_cast<rt::Int>(b.get_height())};
    }
};

TEST_F(BackdropTest, TheGridCoversTheGameAndOneTileMoreOnEachRepeatingAxis) {
    struct Case {
        bool repeatX, repeatY;
        rt::Int width, height, columns, rows;
    };
    for (bool blit : {false, true}) {
        // A repeating axis covers the game plus one step: 1280 + 110 = 1390 and 720 + 50 = 770.
        // Rounded up, 1390 / 110 gives 13 columns and 770 / 50 gives 16 rows. An axis that does
        // not repeat covers a single step.
        for (auto c : {Case{true, true, 1390, 770, 13, 16}, Case{false, true, 110, 770, 1, 16}, Case{true, false, 1390, 50, 13, 1}}) {
            setUpEngine(blit);
            auto b = backdrop(tile(100, 50), c.repeatX, c.repeatY);
            EXPECT_EQ(b->_scrollW, 110);
            EXPECT_EQ(b->_scrollH, 50);
            EXPECT_EQ(covered(*b), std::make_pair(c.width, c.height)) << (blit ? "blit " : "tile ") << c.repeatX << c.repeatY;
            if (!blit) {
                EXPECT_EQ(b->_numTiles, c.columns * c.rows);
                // Each tile stores an x and a y, hence two numbers per tile and the last pair at
                // the end of the list.
                EXPECT_EQ(b->_tileInfo.size(), static_cast<size_t>(2 * b->_numTiles));
                // The last tile starts one step before the covered area's far corner.
                EXPECT_DOUBLE_EQ(b->_tileInfo[b->_tileInfo.size() - 2], 110.0 * (c.columns - 1));
                EXPECT_DOUBLE_EQ(b->_tileInfo.back(), 50.0 * (c.rows - 1));
            }
            tearDownEngine();
        }
    }
}

TEST_F(BackdropTest, TheFirstTileStartsWithinOneStepLeftOfTheViewOnARepeatingAxis) {
    struct Case {
        double scrollX;
        bool repeatX;
        double firstX;
    };
    setUpEngine(false);
    // On a repeating axis the start is minus the scroll, brought into the range above -110 up to
    // 0. Scroll 250 gives -250 + 220 = -30, scroll -250 gives 250 - 330 = -80, and 220 is two
    // whole steps, so 0. Without repeating, the tile simply sits at -250.
    for (auto c : {Case{250, true, -30}, Case{-250, true, -80}, Case{0, true, 0}, Case{220, true, 0}, Case{250, false, -250}}) {
        auto b = backdrop(tile(100, 50), c.repeatX);
        b->useScaleHack = false;
        camera->scroll->set(c.scrollX, 0);
        camera->clearDrawStack();
        b->draw();
        auto batches = quadBatches();
        ASSERT_EQ(batches.size(), 1u);
        // Six numbers per quad, in the order a, b, c, d, tx, ty, so index 4 is the x of the first
        // tile and 6 + 4 that of the second.
        const auto& t = batches[0]->transforms;
        ASSERT_EQ(t.size(), static_cast<size_t>(6 * b->_numTiles)) << "one quad per tile";
        EXPECT_DOUBLE_EQ(t[4], c.firstX) << c.scrollX << (c.repeatX ? " repeating" : " once");
        EXPECT_DOUBLE_EQ(t[6 + 4], c.repeatX ? c.firstX + 110 : c.firstX) << "the next tile: one step on, or the row below";
    }
}

TEST_F(BackdropTest, TheScaleHackGrowsEachTileByAboutOneScreenPixel) {
    setUpEngine(false);
    auto b = backdrop(tile(100, 50));
    // The added amount is one pixel divided by the tile's size: 2 + 1/100 = 2.01 across and -1 +
    // 1/50 = -0.98 down. It is added to the signed scale, so a mirrored axis comes out slightly
    // smaller in size.
    b->scale->set(2, -1);
    camera->clearDrawStack();
    b->draw();
    ASSERT_EQ(quadBatches().size(), 1u);
    const auto& t = quadBatches()[0]->transforms;
    EXPECT_DOUBLE_EQ(t[0], 2 + 1.0 / 100);
    EXPECT_DOUBLE_EQ(t[3], -1 + 1.0 / 50) << "the signed scale mirrors each tile about its place";
}

// The steps build on one another, so their order matters. The gap is scaled along with the tile:
// (100 + 10) × 2 = 220, and (1280 + 220) / 220 rounds up to 7 columns. On the smaller game, 750 /
// 110 rounds up to 7 and 410 / 50 to 9.
TEST_F(BackdropTest, ScaleChangesAndResizesLayTheTilesOutAnew) {
    setUpEngine(false);
    auto b = backdrop(tile(100, 50));
    struct Step {
        const char* what;
        std::function<void()> change;
        rt::Int tiles;
    };
    const Step steps[] = {
        {"scale.x 2: steps of 220", [&] { b->scale->set_x(2); }, 7 * 16},
        {"scale.set(1, 2): steps of 110 × 100", [&] { b->scale->set(1, 2); }, 13 * 9},
        {"a negative scale steps by its size", [&] { b->scale->set(-1, -1); }, 13 * 16},
        {"a game of 640 × 360",
         [&] {
             FlxG::width = 640;
             FlxG::height = 360;
             FlxG::signals->gameResized->dispatch(640, 360);
         },
         7 * 9},
        {"spacing alone waits for the next regeneration", [&] { b->_spaceX = 100; }, 7 * 9},
        {"a zero scale leaves the tiling as it was", [&] { b->scale->set_x(0); }, 7 * 9},
    };
    // No draw or update is called between a change and its check, so a change of scale or a resize
    // signal must lay the tiles out at once.
    for (const auto& s : steps) {
        s.change();
        EXPECT_EQ(b->_numTiles, s.tiles) << s.what;
    }
    camera->clearDrawStack();
    b->draw();  // a zero step must not divide by zero or loop
}

TEST_F(BackdropTest, TheTileFrameHoldsOneUseOfItsGraphicUntilReplacedOrDestroyed) {
    setUpEngine(false);
    auto first = tile(16, 16), second = tile(8, 8);
    // The counts are compared with these starting values, because a graphic may already be in use
    // before a backdrop takes it.
    rt::Int firstUses = first->get_useCount(), secondUses = second->get_useCount();
    auto b = backdrop(first);
    EXPECT_EQ(first->get_useCount(), firstUses + 1);
    EXPECT_EQ(FlxG::signals->gameResized->handlers->size(), 1u) << "it listens for resizes";
    b->loadFrame(first->get_imageFrame()->get_frame());
    EXPECT_EQ(first->get_useCount(), firstUses + 1) << "the same frame again takes no second use";
    // Replacing the tile must give back the use of the old graphic and take one of the new. The
    // step then follows the new tile: 8 wide plus the gap of 10 is 18.
    b->loadGraphic(rt::toDynamic(second));
    EXPECT_EQ(first->get_useCount(), firstUses);
    EXPECT_EQ(second->get_useCount(), secondUses + 1);
    EXPECT_EQ(b->_scrollW, 18);
    b->destroy();
    EXPECT_EQ(second->get_useCount(), secondUses);
    EXPECT_EQ(b->_tileFrame, nullptr);
    EXPECT_EQ(b->scale, nullptr);
    EXPECT_TRUE(FlxG::signals->gameResized->handlers->empty()) << "destroy stops listening";

    // Destroyed backdrops are no longer told of resizes, and draw nothing.
    FlxG::signals->gameResized->dispatch(320, 200);
    camera->clearDrawStack();
    b->draw();
    EXPECT_TRUE(quadBatches().empty());
}

// A backdrop made without arguments has no tile to draw. Drawing it must neither fail nor hand the
// camera a batch, whichever mode is set.
TEST_F(BackdropTest, NothingIsDrawnWithoutATileOrAGraphic) {
    for (bool blit : {false, true}) {
        setUpEngine(blit);
        auto empty = rt::make<FlxBackdrop>();
        empty->set_cameras(cameraList);
        camera->clearDrawStack();
        empty->draw();
        EXPECT_TRUE(quadBatches().empty()) << blit;
        tearDownEngine();
    }
}

TEST_F(BackdropTest, BlittingCopiesThePaintedAreaWithItsGapsToTheCamera) {
    setUpEngine(true, 320, 200);
    // The camera has to be in the front end's list, since lock and unlock work through that list
    // and the buffer is read directly below.
    FlxG::cameras->reset(camera);
    camera->bgColor = static_cast<rt::Int>(0xFF000000u);
    auto b = backdrop(tile(20, 10, 0xFF00FF00u), true, true, 5, 5);
    camera->scroll->set(7, 3);
    FlxG::cameras->lock();
    b->draw();
    // Steps of 25 × 15 starting at (-7, -3): tiles cover x -7 … 12, 18 … 37 and y -3 … 6, 12 … 21.
    struct Probe {
        int x, y;
        bool lit;
    };
    // The probes sit on both sides of the edges: x 12 is the last column of the first tile, 13 and
    // 17 bound the gap, and 18 starts the next tile. For the far corner, 326 % 25 = 1 and 202 % 15
    // = 7, both inside a tile, so it is lit and the tiling reaches the end of the view.
    for (auto p : {Probe{0, 0, true}, Probe{12, 0, true}, Probe{13, 0, false}, Probe{17, 0, false}, Probe{18, 0, true}, Probe{0, 7, false},
                   Probe{0, 12, true}, Probe{319, 199, (319 + 7) % 25 < 20 && (199 + 3) % 15 < 10}}) {
        // The background is black and the tile green, so the green channel alone tells them apart.
        bool lit = (camera->buffer->getPixel32(p.x, p.y) & 0x00FF00) != 0;
        EXPECT_EQ(lit, p.lit) << p.x << "," << p.y;
    }
    FlxG::cameras->unlock();
}

}  // namespace

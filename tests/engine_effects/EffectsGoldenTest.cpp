// Typing text, a backdrop, grids and skewed sprites drawn through a camera on a headless GL
// stage and compared with checked-in pictures within a per-channel tolerance (the software GL
// driver may round blends differently). TUNEVALE_WRITE_GOLDENS=1 writes the pictures anew.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EffectsTestSupport.h"
#include "engine/effects/FlxBackdrop.h"
#include "engine/effects/FlxGridOverlay.h"
#include "engine/effects/FlxSkewedSprite.h"
#include "engine/effects/FlxTypeText.h"
#include "engine/embedded/EmbeddedLibrary.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "tests/platform_gl/GlScene.h"
#include "tests/support/GoldenImage.h"

using zazovu::FlxBasic;
using zazovu::FlxG;
using zazovu::FlxSprite;
using zazovu::effects::FlxBackdrop;
using zazovu::effects::FlxGridOverlay;
using zazovu::effects::FlxSkewedSprite;
using zazovu::effects::FlxTypeText;

namespace {

// Width and height of the stage, the camera and the checked-in pictures alike. Changing it makes
// the pictures unusable until they are written anew.
constexpr int size = 64;
// Colour within 3 per channel: the software GL driver may round blends differently.
const testsupport::GoldenOptions golden{.suite = "engine_effects", .tolerance = 3, .alpha = false, .writeActual = true};

rt::Ref<zazovu::graphics::FlxGraphic> quarters() { return zazovu::graphics::FlxGraphic::fromBitmapData(quarterPicture(), true); }

// The engine is set up inside render rather than in SetUp, so that one test can render twice in
// different modes. A non-null camera marks an engine that is currently set up, since
// tearDownEngine sets it back to null.
class EffectsGolden : public ::testing::Test, public effectstest::EffectsFixture {
protected:
    void SetUp() override {
        // The reset comes before the install, so that it cannot undo what the install has just
        // registered.
        platform::assets::Assets::reset();
        zazovu::embedded::EmbeddedLibrary::install();
    }
    void TearDown() override {
        // Without a render there are no saved globals, and tearing down would put empty members
        // into FlxG.
        if (camera) tearDownEngine();
    }

    // One frame of the objects the builder makes, in the given render mode; the stage's picture.
    std::vector<std::uint8_t> render(bool blit, const std::function<std::vector<rt::Ref<FlxBasic>>()>& build) {
        // A second render first restores the globals. Otherwise setUpEngine would save the first
        // render's front ends as if they were the originals.
        if (camera) tearDownEngine();
        setUpEngine(blit, size, size);
        GlScene scene;
        camera->bgColor = static_cast<rt::Int>(0xFF203040u);
        FlxG::cameras->reset(camera);
        scene.stage->addChild(camera->flashSprite);
        // The builder runs after the cameras are reset, because backdropScene reaches the camera
        // through FlxG::camera.
        auto objects = build();
        // Drawing has to happen between lock and render, where the camera collects it. Only after
        // unlock does the scene turn the stage, which holds the camera's flashSprite, into pixels.
        FlxG::cameras->lock();
        for (auto& o : objects) {
            o->set_cameras(cameraList);
            o->draw();
        }
        FlxG::cameras->render();
        FlxG::cameras->unlock();
        scene.render();
        EXPECT_EQ(scene.width, size);
        EXPECT_EQ(scene.height, size);
        // The objects are destroyed while this engine is still up: a backdrop listens to
        // FlxG::signals, which tearDownEngine replaces.
        for (auto& o : objects) o->destroy();
        return scene.pixels;
    }

    static void expectGolden(const std::vector<std::uint8_t>& picture, const std::string& name) {
        testsupport::expectMatchesGolden(picture, size, size, name, golden);
    }
};

std::vector<rt::Ref<FlxBasic>> typingScene() {
    auto t = rt::make<FlxTypeText>(2, 4, 60, std::string("Type me out slowly"), 8);
    t->set_color(static_cast<rt::Int>(0xFFFFFF80u));
    t->showCursor = true;
    t->start(0.05);
    // 0.333 s: six characters, and the cursor in the second half of its blink.
    for (int i = 0; i < 40; ++i) t->update(1.0 / 120);
    // Four characters at 0.01 s need 0.04 s, and ten steps of 1/120 s give 0.083 s, so the text is
    // complete and the picture shows it whole behind its prefix.
    auto prefixed = rt::make<FlxTypeText>(2, 36, 60, std::string("done"), 8);
    prefixed->prefix = "> ";
    prefixed->start(0.01);
    for (int i = 0; i < 10; ++i) prefixed->update(1.0 / 120);
    return {t, prefixed};
}

// The sizes are chosen to cut cells: 20 rows hold two and a half cells of 8, 48 columns hold nine
// stripes of 5 and 3 pixels more, and 16 rows hold two cells of 6 and 4 pixels more. The three
// pieces stand below one another without overlapping.
std::vector<rt::Ref<FlxBasic>> gridScene() {
    auto checker = FlxGridOverlay::create(8, 8, 48, 20);
    checker->setPosition(8, 4);
    auto stripes = FlxGridOverlay::create(5, 5, 48, 12, false, static_cast<rt::Int>(0xFFFF8000u), static_cast<rt::Int>(0xFF004080u));
    stripes->setPosition(8, 28);
    auto base = rt::make<FlxSprite>(8, 44);
    base->makeGraphic(48, 16, static_cast<rt::Int>(0xFFC02020u), true);
    FlxGridOverlay::overlay(base, 6, 6, 48, 16);
    return {checker, stripes, base};
}

// The first sprite is skewed along x and has its hitbox updated after scaling. The second combines
// a negative skew along y with a turn and keeps its unscaled hitbox, so the two cover different
// origins and orders of transformation.
std::vector<rt::Ref<FlxBasic>> skewScene() {
    auto sheared = rt::make<FlxSkewedSprite>(12, 6);
    sheared->loadGraphic(rt::toDynamic(quarters()));
    sheared->scale->set(3, 3);
    sheared->updateHitbox();
    sheared->skew->set(20, 0);
    auto turned = rt::make<FlxSkewedSprite>(36, 38);
    turned->loadGraphic(rt::toDynamic(quarters()));
    turned->scale->set(2, 2);
    turned->skew->set(0, -25);
    turned->set_angle(15);
    return {sheared, turned};
}

// The first backdrop repeats both ways with gaps of 3 and 2. The second is a single tile at twice
// its size, whose horizontal scroll factor of 0.5 takes 2.5 of the camera's 5. The scroll is set
// on the live camera, so this must run inside render.
std::vector<rt::Ref<FlxBasic>> backdropScene(bool scaleHack) {
    auto b = rt::make<FlxBackdrop>(rt::toDynamic(quarters()), 1, 1, true, true, 3, 2);
    b->useScaleHack = scaleHack;
    b->setPosition(0, 0);
    FlxG::camera->scroll->set(5, 7);
    auto once = rt::make<FlxBackdrop>(rt::toDynamic(quarters()), 0.5, 1, false, false);
    once->useScaleHack = scaleHack;
    once->setPosition(40, 20);
    once->scale->set(2, 2);
    return {b, once};
}

TEST_F(EffectsGolden, TypingTextShowsItsTypedPartCursorAndPrefix) { expectGolden(render(false, typingScene), "typing_text"); }

TEST_F(EffectsGolden, GridsShowCheckerboardsStripesAndOverlays) { expectGolden(render(false, gridScene), "grid_overlay"); }

TEST_F(EffectsGolden, SkewedSpritesShearAboutTheirOrigins) { expectGolden(render(false, skewScene), "skewed_sprite"); }

TEST_F(EffectsGolden, BackdropsTileAndWrapAcrossTheView) {
    expectGolden(render(false, [] { return backdropScene(true); }), "backdrop");
}

// Without the seam hack the tile positions and the painted area are the same pixels.
TEST_F(EffectsGolden, BothBackdropPathsDrawTheSamePicture) {
    // No checked-in picture is read here. The two results are held against each other, with the
    // same tolerance as the golden pictures.
    auto tile = render(false, [] { return backdropScene(false); });
    auto blit = render(true, [] { return backdropScene(false); });
    testsupport::expectSamePictures(tile, "backdrop_tile", blit, "backdrop_blit", size, size, golden.tolerance, golden.alpha);
}

}  // namespace

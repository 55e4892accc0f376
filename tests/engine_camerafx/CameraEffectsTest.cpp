// Flash, fade and shake with their callbacks, the overlays they draw, stopFX and filters,
// driven through the camera's update with fixed elapsed times.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <variant>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/GraphicsCommand.h"
#include "platform/display/Sprite.h"
#include "runtime/Reflect.h"
#include "tests/engine_camerafx/CameraGame.h"

using namespace zazovu;
using platform::display::GraphicsCommand;

namespace {

// Gives each test its own camera in a 1280 by 720 tile-mode game. Nothing is drawn unless a test
// calls drawFX itself, so updating and drawing can be checked apart.
class CameraEffects : public ::testing::Test {
protected:
    // The game must be booted before the camera is made, because the camera is constructed without
    // a size and the shake limits below rely on 1280 by 720.
    void SetUp() override {
        camerafx::bootGame(1280, 720, true);
        FlxG::scaleMode->scale->set(1, 1);  // no stage to measure: the game fills it 1:1
        // A fixed seed makes the shake offsets the same on every run, so checks on their spread
        // and on a non-zero offset are repeatable.
        FlxG::random->set_initialSeed(42);
        camera = rt::make<FlxCamera>();
    }
    // The camera goes first, while the game it belongs to is still up.
    void TearDown() override {
        camera->destroy();
        FlxG::shutdown();
    }
    static void useTileMode(bool tile) {
        FlxG::renderTile = tile;
        FlxG::renderBlit = !tile;
    }
    void frames(int count, double elapsed) {
        for (int i = 0; i < count; ++i) camera->update(elapsed);
    }
    // The fills drawn into the canvas since it was last cleared: (rgb, alpha) pairs.
    std::vector<GraphicsCommand::BeginFill> canvasFills() {
        std::vector<GraphicsCommand::BeginFill> fills;
        // Other kinds of command are skipped, and the fills keep the order in which they were
        // recorded.
        for (auto& command : camera->canvas->get_graphics()->commands())
            if (auto fill = std::get_if<GraphicsCommand::BeginFill>(&command.kind)) fills.push_back(*fill);
        return fills;
    }

    rt::Ref<FlxCamera> camera;
};

}  // namespace

TEST_F(CameraEffects, FlashFadesOutOverItsDurationAndCallsBackOnce) {
    int calls = 0;
    camera->flash(0xFFFFFFFF, 1, [&] { ++calls; });
    frames(3, 0.25);
    // Alpha starts at 1 and loses elapsed / duration per update: 1 - 3·0.25 = 0.25. The fourth
    // update brings it to 0 and fires the callback.
    EXPECT_DOUBLE_EQ(camera->_fxFlashAlpha, 0.25);
    EXPECT_EQ(calls, 0);
    frames(1, 0.25);
    EXPECT_EQ(calls, 1);
    frames(5, 0.25);
    EXPECT_EQ(calls, 1);

    // A duration of 0 ends at the first update.
    int quick = 0;
    camera->flash(0xFFFFFFFF, 0, [&] { ++quick; });
    // A tiny duration replaces 0, so the division by it stays finite. One step of 1/60 s then
    // overshoots by far, which is why the alpha below is only required to be at most 0.
    EXPECT_DOUBLE_EQ(camera->_fxFlashDuration, 0.000001);
    frames(1, 1.0 / 60);
    EXPECT_EQ(quick, 1);
    EXPECT_LE(camera->_fxFlashAlpha, 0);
    frames(3, 1.0 / 60);
    EXPECT_EQ(quick, 1);
}

TEST_F(CameraEffects, ASecondFlashOrFadeWaitsUnlessForcedWhileASecondShakeReplaces) {
    camera->flash(0xFFFF0000, 1);
    frames(2, 0.25);
    // The red flash is at half strength, so this call is dropped whole: neither colour nor alpha
    // changes.
    camera->flash(0xFF00FF00, 1);
    EXPECT_EQ(camera->_fxFlashColor, static_cast<rt::Int>(0xFFFF0000));
    EXPECT_DOUBLE_EQ(camera->_fxFlashAlpha, 0.5);
    // Forcing restarts the effect with the new colour at full alpha.
    camera->flash(0xFF00FF00, 1, {}, true);
    EXPECT_EQ(camera->_fxFlashColor, static_cast<rt::Int>(0xFF00FF00));
    EXPECT_DOUBLE_EQ(camera->_fxFlashAlpha, 1);

    camera->fade(0xFF000000, 2);
    // Ignored, since the black fade has not completed; forcing it below replaces the colour.
    camera->fade(0xFFFFFFFF, 5);
    EXPECT_EQ(camera->_fxFadeColor, static_cast<rt::Int>(0xFF000000));
    camera->fade(0xFFFFFFFF, 5, false, {}, true);
    EXPECT_EQ(camera->_fxFadeColor, static_cast<rt::Int>(0xFFFFFFFF));

    camera->shake(0.1, 2);
    // Shake forces by default, unlike flash and fade. Passing false, as the third call does, makes
    // it wait like them.
    camera->shake(0.2, 3);
    EXPECT_DOUBLE_EQ(camera->_fxShakeIntensity, 0.2);
    camera->shake(0.3, 3, {}, false);
    EXPECT_DOUBLE_EQ(camera->_fxShakeIntensity, 0.2);
}

TEST_F(CameraEffects, FadeOutReachesFullAndKeepsItsOverlay) {
    int calls = 0;
    camera->fade(0xFF000000, 2, false, [&] { ++calls; });
    frames(4, 0.25);
    // One second of a two-second fade gives about a half. The tolerance is for this midpoint; the
    // end value is checked without it.
    EXPECT_NEAR(camera->_fxFadeAlpha, 0.5, 1e-5);
    EXPECT_EQ(calls, 0);
    frames(4, 0.25);
    EXPECT_DOUBLE_EQ(camera->_fxFadeAlpha, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(camera->_fxFadeCompleted);
    frames(4, 0.25);
    EXPECT_EQ(calls, 1);

    // The finished fade-out is drawn on every frame from then on.
    for (int frame = 0; frame < 2; ++frame) {
        // Clearing first makes the single fill found below the work of this drawFX call.
        camera->canvas->get_graphics()->clear();
        camera->drawFX();
        auto fills = canvasFills();
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].rgb, 0x000000u);
        EXPECT_DOUBLE_EQ(fills[0].alpha, 1);
    }
}

TEST_F(CameraEffects, FadeInEndsAtExactlyZero) {
    int calls = 0;
    camera->fade(0xFF000000, 1, true, [&] { ++calls; });
    // The fade starts just below 1, so four steps of 0.25 would carry it to about -0.000001.
    // Ending at exactly 0 shows that the value is held at the limit.
    EXPECT_DOUBLE_EQ(camera->_fxFadeAlpha, 0.999999);
    frames(4, 0.25);
    EXPECT_EQ(camera->_fxFadeAlpha, 0.0);
    EXPECT_EQ(calls, 1);
    // At alpha 0 no overlay is recorded, whereas a finished fade-out keeps its own.
    camera->drawFX();
    EXPECT_TRUE(canvasFills().empty());
}

TEST_F(CameraEffects, OverlayAlphaInTileMode) {
    struct Case {
        uint32_t color;
        double flashAlpha;
        uint32_t rgb;
        double alpha;
    };
    // An alpha byte of 0 counts as opaque.
    for (auto c : {Case{0xFFFFFFFF, 1, 0xFFFFFF, 1}, Case{0x80FFFFFF, 0.5, 0xFFFFFF, 128 * 0.5 / 255}, Case{0x00FF0000, 1, 0xFF0000, 1}}) {
        camera->canvas->get_graphics()->clear();
        // No update runs between the cases, so the previous flash is still active and this one
        // must be forced.
        camera->flash(static_cast<rt::Int>(c.color), 1, {}, true);
        // Set by hand, as a new flash starts at 1. The drawn alpha is the colour's alpha byte
        // times this value over 255: 128 · 0.5 / 255 is about 0.251.
        camera->_fxFlashAlpha = c.flashAlpha;
        camera->drawFX();
        auto fills = canvasFills();
        ASSERT_EQ(fills.size(), 1u) << std::hex << c.color;
        EXPECT_EQ(fills[0].rgb, c.rgb) << std::hex << c.color;
        EXPECT_DOUBLE_EQ(fills[0].alpha, c.alpha) << std::hex << c.color;
    }
}

// Boots its own small game in blit mode instead of using the fixture, so it must also destroy the
// camera and shut the game down itself.
TEST(CameraEffectsBlit, FlashPaintsTheBufferWithTheScaledAlphaByte) {
    camerafx::bootGame(64, 32, false);
    auto camera = rt::make<FlxCamera>();
    camera->flash(0x00FF0000, 1);  // alpha byte 0: opaque
    camera->drawFX();
    EXPECT_EQ(camera->buffer->getPixel32(10, 10), 0xFFFF0000u);
    camera->destroy();
    FlxG::shutdown();
}

TEST_F(CameraEffects, ShakeMovesTheDisplaySpriteByAFreshOffsetEachFrameWithinTheIntensity) {
    const double restX = camera->flashSprite->x, restY = camera->flashSprite->y;
    int calls = 0;
    camera->shake(0.05, 100, [&] { ++calls; });
    std::set<double> offsets;
    double largestX = 0, largestY = 0;
    for (int frame = 0; frame < 200; ++frame) {
        camera->update(1.0 / 60);
        const double dx = camera->flashSprite->x - restX, dy = camera->flashSprite->y - restY;
        // The intensity is a share of the camera's size: 0.05 · 1280 = 64 across and 0.05 · 720 =
        // 36 down.
        ASSERT_LE(std::abs(dx), 64);
        ASSERT_LE(std::abs(dy), 36);
        largestX = std::max(largestX, std::abs(dx));
        largestY = std::max(largestY, std::abs(dy));
        offsets.insert(dx);
    }
    EXPECT_GT(offsets.size(), 190u);  // not adding up, not repeating
    // 48 and 27 are three quarters of the limits, so the offsets have to use most of the range and
    // not stay near the middle.
    EXPECT_GT(largestX, 48);
    EXPECT_GT(largestY, 27);
    EXPECT_EQ(calls, 0);

    // Replaces the running shake. From its first update the sprite must be back at rest in y, with
    // nothing left of the earlier vertical offset.
    camera->shake(0.05, 100, {}, true, util::FlxAxes::X);
    for (int frame = 0; frame < 20; ++frame) {
        camera->update(1.0 / 60);
        EXPECT_DOUBLE_EQ(camera->flashSprite->y, restY);
    }
}

TEST_F(CameraEffects, ShakeEndsWithItsCallbackAndTheSpriteAtRest) {
    const double restX = camera->flashSprite->x;
    int calls = 0;
    camera->shake(0.05, 0.5, [&] { ++calls; });
    frames(1, 0.25);
    EXPECT_NE(camera->flashSprite->x, restX);
    // The second quarter second reaches the duration of 0.5. The same update calls back and puts
    // the sprite at rest, with no last offset left over.
    frames(1, 0.25);
    EXPECT_EQ(calls, 1);
    EXPECT_DOUBLE_EQ(camera->flashSprite->x, restX);
    frames(3, 0.25);
    EXPECT_EQ(calls, 1);
}

TEST_F(CameraEffects, StopFxEndsEverythingAtOnceWithoutCallbacks) {
    const double restX = camera->flashSprite->x, restY = camera->flashSprite->y;
    int calls = 0;
    camera->flash(0xFFFFFFFF, 1, [&] { ++calls; });
    camera->fade(0xFF000000, 1, false, [&] { ++calls; });
    camera->shake(0.05, 1, [&] { ++calls; });
    frames(1, 0.25);
    // Makes sure the sprite is off its rest position, or the checks after stopFX would prove
    // nothing. A shift on either axis is enough.
    ASSERT_TRUE(camera->flashSprite->x != restX || camera->flashSprite->y != restY);

    camera->stopFX();
    EXPECT_DOUBLE_EQ(camera->flashSprite->x, restX);
    EXPECT_DOUBLE_EQ(camera->flashSprite->y, restY);
    // A stopped fade neither starts again nor calls back later.
    frames(12, 0.25);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(camera->_fxFadeAlpha, 0.0);
    // Stopping marks the fade as completed although it never reached its end; that is what lets
    // the unforced fade below start.
    EXPECT_TRUE(camera->_fxFadeCompleted);
    camera->drawFX();
    EXPECT_TRUE(canvasFills().empty());

    // And a new fade may start at once.
    camera->fade(0xFF000000, 1, false, [&] { ++calls; });
    frames(4, 0.25);
    // The counter is shared with the stopped effects, so exactly 1 means that only the new fade
    // called back.
    EXPECT_EQ(calls, 1);
}

TEST_F(CameraEffects, FiltersReachTheDisplaySpriteAtTheNextUpdate) {
    auto list = rt::Dynamic(rt::make<rt::Array>());
    camera->setFilters(list);
    // setFilters only stores the list in the camera; the sprite receives it in update.
    EXPECT_TRUE(camera->flashSprite->filters.isNull());
    camera->update(0.1);
    EXPECT_EQ(camera->flashSprite->filters, list);
    // Switching filters off clears them on the sprite but keeps the stored list, so they can be
    // switched on again without another setFilters.
    camera->filtersEnabled = false;
    camera->update(0.1);
    EXPECT_TRUE(camera->flashSprite->filters.isNull());
    EXPECT_EQ(camera->_filters, list);
    camera->filtersEnabled = true;
    camera->setFilters(rt::Dynamic());
    camera->update(0.1);
    EXPECT_TRUE(camera->flashSprite->filters.isNull());
}

TEST_F(CameraEffects, EffectsByNameUseTheirDefaults) {
    camera->getFieldByName("flash")({});
    EXPECT_EQ(camera->_fxFlashColor, static_cast<rt::Int>(0xFFFFFFFF));
    EXPECT_DOUBLE_EQ(camera->_fxFlashDuration, 1);
    camera->getFieldByName("shake")({});
    EXPECT_DOUBLE_EQ(camera->_fxShakeIntensity, 0.05);
    EXPECT_DOUBLE_EQ(camera->_fxShakeDuration, 0.5);
    EXPECT_EQ(camera->_fxShakeAxes, util::FlxAxes::XY);
    int calls = 0;
    // The arguments are colour, duration, fade-in flag and callback, in the order of the direct
    // call. One update of 1 s passes the 0.5 s duration, so the callback runs once.
    camera->getFieldByName("fade")(
        {rt::Dynamic(0), rt::Dynamic(0.5), rt::Dynamic(true), rt::Dynamic::function([&](const std::vector<rt::Dynamic>&) {
             ++calls;
             return rt::Dynamic();
         })});
    frames(1, 1);
    EXPECT_EQ(calls, 1);

    std::vector<std::string> names;
    camera->listFieldNames(names);
    auto has = [&](const std::string& name) { return std::find(names.begin(), names.end(), name) != names.end(); };
    EXPECT_TRUE(has("_fxFadeCompleted"));
    EXPECT_TRUE(has("deadzone"));
    // The stored callbacks are not listed as fields, while plain state such as the completed flag
    // is.
    EXPECT_FALSE(has("_fxFlashComplete"));
    EXPECT_FALSE(has("_fxShakeComplete"));
}

/*
 * Drives the splash state through a game harness in 1 ms frames and checks its timeline, its sound
 * request, its layout and the global settings it borrows. The fixture starts a game, start()
 * plants recognisable global values and switches to a new splash, and runUntil() then moves the
 * clock and reports how long a condition took. FlxSplash::muted and FlxSplash::nextState are
 * static, so the fixture resets them between tests. Tests that need several games call TearDown()
 * and SetUp() themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/FlxState.h"
#include "engine/embedded/EmbeddedLibrary.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/system/FlxSplash.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/util/FlxSignal.h"
#include "platform/assets/Assets.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "tests/support/GameHarness.h"

using zazovu::FlxG;
using zazovu::system::FlxSplash;

namespace {

// An empty state that exists to be recognised by rt::cast once the splash has handed over.
class AfterSplash : public zazovu::FlxState {
    RT_CLASS(AfterSplash)
};

// A game whose first state has run; the splash is then asked for with chosen global settings,
// and frames of 1 ms move the clock.
struct Splash : ::testing::Test {
    std::optional<enginegame::GameHarness> harness;
    rt::Ref<FlxSplash> splash;
    int gameStarts = 0;

    void SetUp() override {
        FlxSplash::muted = false;
        harness.emplace(&zazovu::FlxState::staticClass());
        harness->frame(10);
    }
    void TearDown() override {
        // The test's own reference goes first, so it does not keep the splash alive past its game.
        splash = nullptr;
        harness.reset();
        FlxSplash::nextState = nullptr;
        FlxSplash::muted = false;
    }
    void start(bool keysEnabled) {
        // These three values differ from what the splash sets (black, false, false), so both the
        // takeover and the later restoration can be seen.
        FlxG::cameras->set_bgColor(rt::Int(0xFF112233));
        FlxG::fixedTimestep = true;
        FlxG::autoPause = true;
        FlxG::keys->enabled = keysEnabled;
        FlxSplash::nextState = &AfterSplash::staticClass();
        gameStarts = 0;
        FlxG::signals->postGameStart->add(rt::Listener<void()>([this] { ++gameStarts; }));
        splash = rt::make<FlxSplash>();
        FlxG::switchState(splash);
        harness->frame(1);  // the switch and the splash's create
        // A fatal assertion in a helper ends the helper, not the test that called it.
        ASSERT_EQ(FlxG::get_state(), splash);
    }
    // Milliseconds of 1-ms frames until the condition holds (at most `limit`).
    template <class Condition>
    int runUntil(Condition done, int limit = 5000) {
        // Counting starts at 1, so a condition met by the first frame gives 1 and the result is
        // the number of frames run.
        for (int ms = 1; ms <= limit; ++ms) {
            harness->frame(1);
            if (done()) return ms;
        }
        // Also the normal way out when a caller passes a condition that stays false just to let a
        // fixed time pass.
        return -1;
    }
};

TEST_F(Splash, ShapesAppearOnTimeAndTheTextTakesTheirColours) {
    start(true);
    EXPECT_EQ(FlxG::cameras->get_bgColor(), rt::Int(0xFF000000));
    EXPECT_FALSE(FlxG::fixedTimestep);
    EXPECT_FALSE(FlxG::autoPause);
    EXPECT_FALSE(FlxG::keys->enabled);
    EXPECT_EQ(splash->_text->get_text(), "Marrowkit");
    EXPECT_EQ(splash->_text->get_textColor(), 0xFFFFFF);
    struct Shape {
        int atMs;
        rt::Int color;
    };
    // Times count from the end of start(), not from the previous shape.
    const std::vector<Shape> shapes = {{41, 0x00B922}, {184, 0xFFC132}, {334, 0xF5274E}, {495, 0x3641FF}, {636, 0x04CDFB}};
    int elapsed = 0;
    for (size_t i = 0; i < shapes.size(); ++i) {
        // runUntil() returns the time since the previous shape, so the parts are summed: about 41,
        // then 143 more for the second shape at 184.
        elapsed += runUntil([&] { return splash->_curPart == static_cast<rt::Int>(i + 1); });
        EXPECT_NEAR(elapsed, shapes[i].atMs, 2) << "shape " << i;
        EXPECT_EQ(splash->_text->get_textColor(), shapes[i].color) << "shape " << i;
        EXPECT_EQ(splash->_text->get_text(), "Marrowkit");
    }
    // One fill of begin, points and end per shape: nine points for the diamond, six for each corner.
    EXPECT_EQ(splash->_gfx->commands().size(), (1 + 9 + 1) + 4 * (1 + 6 + 1));
    // Then both fade out together, eased.
    runUntil([] { return false; }, 1500);
    // Halfway through the 3 second fade the eased progress is 1 - 0.5 * 0.5 = 0.75, which leaves
    // an alpha of 0.25.
    EXPECT_NEAR(splash->_sprite->alpha, 1 - (1 - std::pow(1 - 1.5 / 3, 2)), 0.01);
    EXPECT_DOUBLE_EQ(splash->_text->alpha, splash->_sprite->alpha);
}

TEST_F(Splash, AfterTheFadeTheNextStateFollowsAndTheSettingsComeBack) {
    struct Case {
        bool keysEnabled;
    };
    // Both values are needed: a splash that simply switched the keys back on would pass the first
    // case and fail the second.
    for (auto c : {Case{true}, Case{false}}) {
        // The test framework has already run SetUp() once, so a round begins by taking that game
        // down; the last round's game is left to the framework.
        TearDown();
        SetUp();
        start(c.keysEnabled);
        // Held here because the splash drops its own references when it is destroyed, and the
        // parents are checked after that.
        auto sprite = splash->_sprite;
        auto text = splash->_text;
        ASSERT_TRUE(sprite->parent());
        int switchedAt = runUntil([] { return rt::cast<AfterSplash>(FlxG::get_state()) != nullptr; });
        // The last shape at 636 ms plus the 3000 ms fade.
        EXPECT_NEAR(switchedAt, 3636, 25) << c.keysEnabled;
        EXPECT_EQ(FlxG::cameras->get_bgColor(), rt::Int(0xFF112233));
        EXPECT_TRUE(FlxG::fixedTimestep);
        EXPECT_TRUE(FlxG::autoPause);
        EXPECT_EQ(FlxG::keys->enabled, c.keysEnabled);  // as it was found, not always on
        EXPECT_FALSE(sprite->parent());
        EXPECT_FALSE(text->parent());
        EXPECT_EQ(gameStarts, 1) << c.keysEnabled;
        EXPECT_FALSE(splash->_sprite);  // the splash was destroyed by the switch
    }
}

TEST_F(Splash, MutedPlaysNothingAndKeepsTheTiming) {
    zazovu::embedded::EmbeddedLibrary::install();
    std::vector<std::string> asked;
    auto savedDecoder = platform::assets::Assets::soundDecoder;
    // Stands in for the real decoder: it notes the id and returns no sound, so requests are
    // counted without playback.
    platform::assets::Assets::soundDecoder = [&](const rt::Bytes&, const std::string& id, bool) -> rt::Ref<rt::Object> {
        asked.push_back(id);
        return nullptr;
    };
    std::vector<int> switches;
    std::vector<size_t> requests;
    for (bool muted : {false, true}) {
        TearDown();
        SetUp();
        // A sound cached by the first round could otherwise hide a request made in the second.
        platform::assets::Assets::cache.clear();
        asked.clear();
        // Set after SetUp(), which puts it back to false, and before start(), which creates the
        // splash.
        FlxSplash::muted = muted;
        start(true);
        requests.push_back(asked.size());
        if (!muted) {
            EXPECT_EQ(asked, (std::vector<std::string>{"zazovu/sounds/zazovu.ogg"}));
        }
        switches.push_back(runUntil([] { return rt::cast<AfterSplash>(FlxG::get_state()) != nullptr; }));
    }
    platform::assets::Assets::soundDecoder = savedDecoder;
    EXPECT_EQ(requests, (std::vector<size_t>{1, 0}));
    EXPECT_EQ(switches[0], switches[1]);
}

TEST_F(Splash, AResizePlacesTheLogoAndTheTextForTheStage) {
    start(true);
    struct Case {
        double scale;
        rt::Int width, height;
        double spriteX, spriteY, textY, textWidth;
    };
    // The sprite sits at half the width and 20 * scale above the middle, the text 60 * scale below
    // it. At scale 2 on 1280 by 720 that is y = 360 - 40 = 320 and 360 + 120 = 480, with a text
    // width of 1280 / 2 = 640.
    for (auto c :
         {Case{1, 1280, 720, 640, 340, 420, 1280}, Case{2, 1280, 720, 640, 320, 480, 640}, Case{1, 800, 600, 400, 280, 360, 800}}) {
        FlxG::game->scaleX = FlxG::game->scaleY = c.scale;
        // Back to 1 so that a scale left by the previous case cannot satisfy the checks.
        splash->_text->scaleX = splash->_text->scaleY = 1;
        splash->onResize(c.width, c.height);
        EXPECT_EQ(splash->_sprite->x, c.spriteX) << c.width << " at " << c.scale;
        EXPECT_EQ(splash->_sprite->y, c.spriteY) << c.width << " at " << c.scale;
        EXPECT_EQ(splash->_text->x, 0);
        EXPECT_EQ(splash->_text->y, c.textY) << c.width << " at " << c.scale;
        // The field is Width / scale wide in its own units, so it spans the stage once scaled.
        EXPECT_EQ(splash->_text->get_width(), c.textWidth * c.scale) << c.width << " at " << c.scale;
        EXPECT_EQ(splash->_text->scaleX, c.scale);
        EXPECT_EQ(splash->_sprite->scaleY, c.scale);
    }
    FlxG::game->scaleX = FlxG::game->scaleY = 1;
}

}  // namespace

RT_REGISTER(AfterSplash, "tests.AfterSplash", zazovu::FlxState) {}

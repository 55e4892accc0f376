// The game's own modchart song as a player meets it: Dad Battle picked in free play runs its
// generated script, which sways the receptors, leans the camera and starts the light show
// behind the stage, and the video plays as the song does, to the song's end.
#include <cmath>

#include "engine/FlxCamera.h"
#include "source/menus/FreeplayState.h"
#include "source/script/ModchartState.h"
#include "source/video/GlobalVideo.h"
#include "tests/play/GameDriver.h"
#include "tests/support/TraceCapture.h"

namespace {

using zazovu::FlxG;

struct ModchartSong : wholegame::Game {};

TEST_F(ModchartSong, DadBattleInFreePlayMovesTheReceptorsAndTheCameraOverItsVideo) {
    testsupport::TraceCapture traces;
    setting("scoreScreen", false);
    toMainMenu();
    press(wholegame::keys::DOWN);  // to free play
    press(wholegame::keys::ENTER);
    ASSERT_TRUE(waitFor([] { return bool(current<FreeplayState>()); })) << "free play follows";
    step(120);
    for (int i = 0; i < 4; ++i) press(wholegame::keys::DOWN);  // Tutorial, Zodave, Lesson, Dismissal, Dad Battle
    press(wholegame::keys::ENTER);
    ASSERT_TRUE(waitFor([] { return playScreenAfter(nullptr) != nullptr; })) << "the song starts";
    auto screen = PlayState::instance->self<PlayState>();
    EXPECT_EQ(screen->SONG->song, "Dad Battle");
    EXPECT_TRUE(traces.has("Mod chart: true - assets/data/vivuririr/modchart.lua"));
    ASSERT_TRUE(PlayState::luaModchart && ModchartState::lua) << "the script runs";
    EXPECT_TRUE(traces.has("playing assets/videos/stageLights.webm"));
    ASSERT_TRUE(screen->videoSprite);
    auto handler = GlobalVideo::getWebm();
    ASSERT_TRUE(handler);

    ASSERT_TRUE(waitFor([&] { return screen->songStarted; }));
    step(240);  // two seconds of the song
    EXPECT_TRUE(handler->get_playing());
    EXPECT_GT(handler->webm->renderedCount, 40) << "the video's pictures come as the song plays";
    EXPECT_NEAR(handler->webm->getElapsedTime(), 2.0, 0.1);
    // The receptors stand away from where the song put them, and the camera leans.
    double moved = 0;
    for (int i = 0; i < 8; ++i) {
        auto& receptor = *(*PlayState::strumLineNotes->members)[size_t(i)];
        double home = PlayState::luaModchart->getVar("defaultStrum" + std::to_string(i) + "X", "float").asFloat();
        moved = std::max(moved, std::fabs(receptor.x - home));
    }
    EXPECT_GT(moved, 5);
    EXPECT_NE(FlxG::camera->angle, 0);
    EXPECT_FALSE(traces.contains("modchart error")) << "the generated script runs without errors";

    wholegame::Played played = playThrough(screen);
    EXPECT_TRUE(played.finished) << "the song plays to its end";
    EXPECT_FALSE(ModchartState::lua) << "the end of the song closes the script";
    EXPECT_TRUE(handler->stopped || handler->ended);
    EXPECT_FALSE(traces.contains("modchart error"));
}

}  // namespace

/*
 * Plays a generated chart on a real play screen and checks how it hands over to the pause menu,
 * the rare pause and the game-over screen. SetUp seeds the random generator before the screen is
 * built, since a draw decides which pause comes up. The tests then press keys or set the health,
 * run frames, and read the sub-screen or the pending switch.
 */
#include <gtest/gtest.h>

#include "PauseTestSupport.h"
#include "engine/FlxG.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/FlxSound.h"
#include "source/characters/Boyfriend.h"
#include "source/menus/MainMenuState.h"
#include "source/play/GameOverSubstate.h"
#include "source/play/PauseSubState.h"
#include "source/song/Highscore.h"

using zazovu::FlxG;
using zazovu::input::keyboard::FlxKey;

namespace {

// A real play screen of the generated "Zodave" chart, paused and killed through its own rules.
struct PlayScreenFixture : pausetest::GameFixture {
    rt::Ref<PlayState> screen;

    void SetUp() override {
        GameFixture::SetUp();
        if (IsSkipped()) return;
        std::string error;
        PlayState::SONG = Song::loadFromJson(Highscore::formatSong("Zodave", 1), "Zodave", &error);
        ASSERT_TRUE(PlayState::SONG) << error;
        // Matches the difficulty the chart was just loaded with and replaces the 2 set by the base
        // fixture.
        PlayState::storyDifficulty = 1;
        // A seed whose draws never open the rare alternative pause in these runs (a small seed's
        // first draw is tiny, below the 0.1 % chance).
        FlxG::random->set_initialSeed(987654321);
        screen = rt::make<PlayState>();
        FlxG::switchState(screen);
        frames(2);
        ASSERT_EQ(FlxG::get_state(), screen);
        ASSERT_TRUE(screen->startedCountdown);
    }
    // The reference is dropped before the base ends the game, so the fixture does not keep the
    // screen alive past it.
    void TearDown() override {
        screen = nullptr;
        GameFixture::TearDown();
    }
    // Opens nothing itself: it views the play screen's current sub-screen as a T, and callers
    // assert on the result before using it.
    template <class T>
    rt::Ref<T> open() {
        return rt::cast<T>(screen->subState);
    }
};

}  // namespace

TEST_F(PlayScreenFixture, PauseResumeAndExitFromARunningSong) {
    press(FlxKey::ENTER);
    up(FlxKey::ENTER);
    frames(1);
    auto pause = open<PauseSubState>();
    ASSERT_TRUE(pause) << "the pause key opens the pause menu"
                       << (traces->has("GITAROO MAN EASTER EGG") ? " (the rare pause came up)" : "");
    EXPECT_TRUE(screen->paused);

    tap(FlxKey::ENTER);  // resume
    EXPECT_FALSE(screen->subState);

    press(FlxKey::ENTER);
    // ENTER also confirms in the menu, so it is released before the menu is used.
    up(FlxKey::ENTER);
    frames(1);
    ASSERT_TRUE(open<PauseSubState>());
    // Up from the first of three lines wraps to the last.
    tap(FlxKey::UP);  // "Exit to menu"
    press(FlxKey::ENTER);
    EXPECT_TRUE(switchingTo<MainMenuState>());
}

TEST_F(PlayScreenFixture, TheRarePauseReplacesTheScreen) {
    // Reseeding after the screen has started makes the pause key's draw come from the start of
    // this seed's sequence.
    FlxG::random->set_initialSeed(11);
    press(FlxKey::ENTER);
    // With no switch pending the name is empty, so the test fails with a readable mismatch instead
    // of following a null reference.
    EXPECT_EQ(requested() ? requested()->classInfo().fullName() : "", "GitarooPause");
}

TEST_F(PlayScreenFixture, DeathOpensTheGameOverScreenAtThePlayer) {
    screen->health = 0;
    frames(2);
    auto death = open<GameOverSubstate>();
    ASSERT_TRUE(death);
    EXPECT_EQ(death->bf->curCharacter, "bf");
    EXPECT_NE(death->bf->x, 0) << "placed at the player's screen position";
}

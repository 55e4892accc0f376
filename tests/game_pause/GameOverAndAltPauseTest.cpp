/*
 * Checks two screens reached from a song: the game-over substate, with its fall animation, camera,
 * death music and ways out, and the alternative pause screen with its replay and cancel buttons.
 * Both fixtures build on the same game fixture, whose helpers press keys, run frames and report
 * which state has been requested. Game over opens over the current state, while the pause screen
 * replaces it. Many checks depend on frame counts, so the order of key presses and frames matters.
 */
#include <gtest/gtest.h>

#include "PauseTestSupport.h"
#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "source/characters/Boyfriend.h"
#include "source/menus/FreeplayState.h"
#include "source/menus/MainMenuState.h"
#include "source/play/GameOverSubstate.h"
#include "source/play/GitarooPause.h"
#include "source/script/ModchartState.h"
#include "source/song/Replay.h"
#include "tests/support/ScriptHost.h"

using zazovu::FlxG;
using zazovu::input::keyboard::FlxKey;

TEST(GameOverCharacter, TheChartsPlayerChoosesTheFallAndTheSounds) {
    struct Case {
        const char *player1, *name, *suffix;
    };
    // Names are matched exactly and by case, so BF-PENDO falls back to bf like an unrelated or
    // empty name. Only bf-pixel brings a sound suffix.
    for (const Case& c : {Case{"bf-pendo", "bf-pendo", ""}, Case{"bf-pixel", "bf-pixel-dead", "-pixel"}, Case{"bf", "bf", ""},
                          Case{"dad", "bf", ""}, Case{"BF-PENDO", "bf", ""}, Case{"", "bf", ""}}) {
        auto death = GameOverSubstate::deathCharacterFor(c.player1);
        EXPECT_EQ(death.name, c.name) << c.player1;
        EXPECT_EQ(death.suffix, c.suffix) << c.player1;
    }
}

namespace {

struct GameOverFixture : pausetest::GameFixture {
    rt::Ref<GameOverSubstate> screen;

    void open() {
        screen = rt::make<GameOverSubstate>(700.0, 400.0);
        FlxG::get_state()->openSubState(screen);
        frames(1);
    }
    // Looked up anew on each call, because the screen moves from the fall to the loop or the
    // confirm animation.
    rt::Ref<zazovu::animation::FlxAnimation> anim() { return screen->bf->animation->get_curAnim(); }
    // Frames until the fall has ended and the loop plays.
    void fall() {
        // The bound ends the loop even if the animation never changes; the caller's next check
        // then fails instead of hanging.
        for (int i = 0; i < 1000 && anim()->name == "firstDeath"; ++i) frames(1);
    }
};

}  // namespace

TEST_F(GameOverFixture, ThePlayScreenOpensItByNameAtThePlayersPlace) {
    for (const char* name : {"GameOverSubstate", "PauseSubState"}) {
        // The class is found by name and given boxed arguments, so both screens must accept the
        // same two coordinates in their constructors.
        auto made = rt::ClassInfo::byName(name)->create({rt::Dynamic(700.0), rt::Dynamic(400.0)});
        ASSERT_TRUE(made) << name;
        if (auto death = rt::cast<GameOverSubstate>(made)) {
            EXPECT_DOUBLE_EQ(death->bf->x, 700);
            EXPECT_DOUBLE_EQ(death->bf->y, 400);
        }
        // Never opened on a state, so nothing else would destroy it.
        rt::cast<zazovu::FlxBasic>(made)->destroy();
    }
}

TEST_F(GameOverFixture, ThePixelPlayerFallsAsAKnownCharacterWithThePixelSounds) {
    PlayState::SONG->player1 = "bf-pixel";
    open();
    EXPECT_EQ(screen->stageSuffix, "-pixel");
    // For this player deathCharacterFor names bf-pixel-dead, yet the character built is bf; the
    // pixel suffix for the sounds is kept all the same.
    EXPECT_EQ(screen->bf->curCharacter, "bf");
    ASSERT_TRUE(anim());
    EXPECT_EQ(anim()->name, "firstDeath");
    fall();
    EXPECT_EQ(anim()->name, "deathLoop");
    ASSERT_TRUE(FlxG::sound->music);
    EXPECT_TRUE(FlxG::sound->music->get_playing());
}

TEST_F(GameOverFixture, TheCameraFollowsFromFrame12AndTheMusicStartsWhenTheFallEnds) {
    open();
    EXPECT_FALSE(FlxG::camera->target);
    // Both conditions are needed: the frame number ends the loop normally, and the name ends it if
    // the fall is already over. Until then the camera must have no target.
    while (anim()->name == "firstDeath" && anim()->curFrame < 12) {
        EXPECT_FALSE(FlxG::camera->target) << anim()->curFrame;
        frames(1);
    }
    EXPECT_EQ(FlxG::camera->target, screen->camFollow);
    EXPECT_FALSE(FlxG::sound->music && FlxG::sound->music->get_playing()) << "not at frame 12";
    fall();
    ASSERT_TRUE(FlxG::sound->music);
    EXPECT_TRUE(FlxG::sound->music->get_playing());
    // The beat follows the death music at 100 beats a minute.
    frames(130);
    EXPECT_NEAR(Conductor::songPosition, FlxG::sound->music->get_time(), 0.001);
    // At 100 beats a minute a beat lasts 60000 / 100 = 600 ms, and the cast drops the part beat,
    // so a position of 1500 ms is beat 2.
    EXPECT_EQ(screen->curBeat, rt::Int(Conductor::songPosition / 600));
}

TEST_F(GameOverFixture, AcceptRetriesOnceThroughTheFade) {
    open();
    press(FlxKey::ENTER);
    up(FlxKey::ENTER);
    EXPECT_TRUE(screen->isEnding);
    EXPECT_EQ(anim()->name, "deathConfirm");
    frames(1);
    tap(FlxKey::ENTER);  // a second accept changes nothing
    EXPECT_EQ(anim()->name, "deathConfirm");
    // 0.7 s to the fade, 2 s of fade: 270 frames after the first accept.
    int waited = framesUntilRequested(400);
    ASSERT_GT(waited, 0);
    // The count starts only now, so the three frames run since the first accept are added. Had the
    // second Enter restarted the wait, the total would be too high.
    EXPECT_NEAR(waited + 3, 270, 2);
    EXPECT_TRUE(switchingTo<PlayState>());
}

TEST_F(GameOverFixture, BackLeavesForTheSongMenuOfTheModeAndEndsAReplay) {
    // The story menu is found by name; a build without one goes to the main menu.
    const char* storyMenu = rt::ClassInfo::byName("StoryMenuState") ? "StoryMenuState" : "MainMenuState";
    struct Case {
        bool story;
        const char* menu;
    };
    for (const Case& c : {Case{false, "FreeplayState"}, Case{true, storyMenu}}) {
        PlayState::isStoryMode = c.story;
        // Set on each pass, so that the check below shows this exit clearing it.
        PlayState::loadRep = true;
        open();
        press(FlxKey::ESCAPE);
        up(FlxKey::ESCAPE);
        ASSERT_TRUE(requested()) << c.story;
        EXPECT_EQ(requested()->classInfo().fullName(), c.menu) << c.story;
        EXPECT_FALSE(PlayState::loadRep) << c.story;
        EXPECT_FALSE(FlxG::sound->music && FlxG::sound->music->get_playing()) << "back during the fall: no death music";
        FlxG::game->_requestedState = FlxG::game->_state;  // stay for the next case
        // Closed and stepped once, so that the next case can open a new screen over the same
        // state.
        screen->close();
        frames(1);
    }
}

namespace {

struct AltPauseFixture : pausetest::GameFixture {
    rt::Ref<GitarooPause> screen;

    void open() {
        screen = rt::make<GitarooPause>();
        // This screen is a full state and not a substate, so it has to be switched to and needs
        // frames to become the current one.
        FlxG::switchState(screen);
        frames(2);
        ASSERT_EQ(FlxG::get_state(), screen);
    }
    // The button's animation frame tells its state: 1 is selected and 0 is not.
    static rt::Int shown(const rt::Ref<zazovu::FlxSprite>& button) { return button->animation->get_curAnim()->curFrame; }
};

}  // namespace

TEST_F(AltPauseFixture, OpensOnReplayAndLeftOrRightToggleOnceAFrame) {
    open();
    EXPECT_TRUE(screen->replaySelect);
    EXPECT_EQ(shown(screen->replayButton), 1);
    EXPECT_EQ(shown(screen->cancelButton), 0);
    // Both keys go down before a frame runs. Two toggles would cancel out and leave replay
    // selected, so the cancel button being lit proves there was just one.
    down(FlxKey::LEFT);
    down(FlxKey::RIGHT);
    frames(1);
    EXPECT_FALSE(screen->replaySelect) << "both in one frame toggle once";
    EXPECT_EQ(shown(screen->replayButton), 0);
    EXPECT_EQ(shown(screen->cancelButton), 1);
}

TEST_F(AltPauseFixture, ReplayRestartsTheSong) {
    open();
    // Replay is already selected when the screen opens, so Enter alone is enough.
    press(FlxKey::ENTER);
    EXPECT_TRUE(switchingTo<PlayState>());
}

TEST_F(AltPauseFixture, CancelLeavesWithoutTheReplayOrTheScript) {
    PlayState::loadRep = true;
    PlayState::rep = rt::make<Replay>("na");
    PlayStateChangeables::useDownscroll = true;
    // The same setting is on both in the save and for the running song. Cancel has to clear the
    // song's copy and leave the player's stored choice alone.
    setSaved("downscroll", true);
    PlayState::luaModchart = testsupport::emptyModchartHost();
    // A reference of the test's own, because cancel clears the static one and the script state
    // must still be reachable to see that it was closed.
    auto state = ModchartState::lua;
    open();
    tap(FlxKey::LEFT);
    press(FlxKey::ENTER);
    EXPECT_TRUE(switchingTo<MainMenuState>());
    EXPECT_FALSE(PlayState::loadRep);
    EXPECT_FALSE(PlayState::rep);
    EXPECT_FALSE(state->isOpen()) << "the script's state is closed";
    EXPECT_FALSE(ModchartState::lua);
    EXPECT_FALSE(PlayState::luaModchart);
    EXPECT_FALSE(PlayStateChangeables::useDownscroll);
    EXPECT_EQ(saved("downscroll"), rt::Dynamic(true));
}

TEST_F(AltPauseFixture, TheSongsMusicStops) {
    FlxG::sound->playMusic(rt::Dynamic(Paths::music("breakfast")));
    // Makes sure that music was playing beforehand, as the last check would otherwise pass without
    // anything having been stopped.
    ASSERT_TRUE(FlxG::sound->music->get_playing());
    open();
    EXPECT_FALSE(FlxG::sound->music->get_playing());
}

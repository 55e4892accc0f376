// The pause menu's entries and the game-over screen, reached during a play of the shortest
// generated song. Labelled "play": each case plays part of a song or more.
#include <gtest/gtest.h>

#include "tests/play/GameDriver.h"
#include "tests/support/AskedAssetIds.h"

#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "source/characters/Boyfriend.h"
#include "source/menus/Alphabet.h"
#include "source/menus/FreeplayState.h"
#include "source/options/VeskEngineData.h"
#include "source/play/GameOverSubstate.h"
#include "source/play/PauseSubState.h"

using namespace wholegame;
using zazovu::FlxG;

namespace {

struct Interruptions : Game {
    rt::Ref<PlayState> startTestSong(bool storyMode = false) {
        // The settings and key binds a first start of the game makes.
        VeskEngineData::initSave();
        setting("scoreScreen", false);
        PlayState::isStoryMode = storyMode;
        PlayState::storyDifficulty = 0;
        if (storyMode) PlayState::storyPlaylist = rt::newList<std::string>({"Test"});
        auto chart = Song::loadFromJson("test-easy", "test");
        EXPECT_TRUE(chart);
        return chart ? start(chart) : nullptr;
    }
    // The pause key, on a fixed random state whose next draw is high: one pause in a thousand
    // opens the other pause screen.
    void pauseKey(const char* type) {
        if (FlxG::random) FlxG::random->set_currentSeed(2147483646);
        key(type, keys::ENTER);
    }
    static rt::Ref<PauseSubState> pauseMenu(const rt::Ref<PlayState>& screen) { return rt::cast<PauseSubState>(screen->subState); }
    static std::string animationOf(const rt::Ref<Boyfriend>& bf) {
        auto anim = bf && bf->animation ? bf->animation->get_curAnim() : nullptr;
        return anim && anim->name ? *anim->name : std::string();
    }
};

// Pauses at frame 700, waits two seconds, then picks a pause-menu entry by its place.
struct PauseChoice {
    const char* entry;
    int downs;
};

TEST_F(Interruptions, PauseHoldsTheSongAndResumeCarriesOnToTheEndWithEveryNoteHit) {
    auto screen = startTestSong();
    ASSERT_TRUE(screen);
    double pausedAt = -1, afterWait = -1;
    bool menuSeen = false;
    Played out = playThrough(screen, nullptr, 120 * 60, [&](int frame) {
        if (frame == 700) pauseKey("keyDown");
        if (frame == 702) pauseKey("keyUp");
        if (frame == 704) {
            menuSeen = bool(pauseMenu(screen));
            pausedAt = Conductor::songPosition;
        }
        if (frame == 944) {
            afterWait = Conductor::songPosition;
            key("keyDown", keys::ENTER);  // "Resume" is the first entry
        }
        if (frame == 946) key("keyUp", keys::ENTER);
    });
    EXPECT_TRUE(menuSeen) << "the pause key opened the pause menu";
    EXPECT_GT(pausedAt, 0) << "paused during the song";
    EXPECT_EQ(afterWait, pausedAt) << "the song stands still while paused";
    ASSERT_TRUE(out.finished) << "after resuming, the song ran to its end";
    EXPECT_TRUE(bool(current<FreeplayState>()));
    EXPECT_EQ(out.misses, 0) << "no note passed while the game was paused";
    EXPECT_EQ(out.sicks, rt::Int(out.pressed));
    EXPECT_EQ(out.score, rt::Int(out.pressed) * 350);
}

TEST_F(Interruptions, RestartAndExitFromThePauseMenu) {
    testsupport::AskedAssetIds ids;
    const PauseChoice choices[] = {{"Restart Song", 1}, {"Exit to menu", 2}};
    for (const auto& choice : choices) {
        SCOPED_TRACE(choice.entry);
        auto screen = startTestSong();
        ASSERT_TRUE(screen);
        step(700);
        ASSERT_GT(Conductor::songPosition, 0);
        ASSERT_GT(screen->misses, 0) << "the song was under way, its notes passing unpressed";
        pauseKey("keyDown");
        step(2);
        pauseKey("keyUp");
        step(240);
        auto menu = pauseMenu(screen);
        ASSERT_TRUE(menu);
        for (int i = 0; i < choice.downs; ++i) press(keys::DOWN);
        ASSERT_EQ(menu->menuItems.at(size_t(menu->curSelected)), choice.entry);
        press(keys::ENTER);
        if (std::string(choice.entry) == "Restart Song") {
            rt::Ref<PlayState> again;
            ASSERT_TRUE(waitFor([&] { return bool(again = playScreenAfter(screen.get())); })) << "a new play of the song starts";
            EXPECT_EQ(again->SONG->song, screen->SONG->song);
            EXPECT_LT(Conductor::songPosition, 0) << "from its countdown";
            EXPECT_EQ(again->songScore, 0);
            EXPECT_EQ(again->misses, 0);
            // The new play works as the first did.
            Played out = playThrough(again);
            ASSERT_TRUE(out.finished);
            EXPECT_EQ(out.misses, 0);
            EXPECT_EQ(out.score, rt::Int(out.pressed) * 350);
        } else {
            ASSERT_TRUE(waitFor([] { return bool(current<MainMenuState>()); })) << "the main menu follows";
            EXPECT_FALSE(PlayState::loadRep);
            // The left screen is destroyed but stays the instance while it is held.
            EXPECT_TRUE(!PlayState::instance || PlayState::instance == screen.get());
            EXPECT_FALSE(screen->members) << "the play screen is destroyed";
        }
    }
    EXPECT_EQ(ids.unlisted(), std::vector<std::string>{}) << "asked for on the way, but not in assets/asset-ids.txt";
}

// Nothing pressed: the misses take the health to zero and the game-over screen opens; its
// keys lead to a new play of the song or back to the menu the song came from.
struct GameOverWay {
    bool storyMode;
    rt::Int keyCode;
    const char* leadsTo;
};

TEST_F(Interruptions, MissingEveryNoteEndsInTheGameOverScreenAndItsKeysLeadOn) {
    testsupport::AskedAssetIds ids;
    const GameOverWay ways[] = {
        {false, keys::ENTER, "PlayState"},
        {false, keys::ESCAPE, "FreeplayState"},
        {true, keys::ESCAPE, "StoryMenuState"},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(std::string(way.leadsTo) + (way.storyMode ? " from story mode" : ""));
        auto screen = startTestSong(way.storyMode);
        ASSERT_TRUE(screen);
        rt::Ref<GameOverSubstate> over;
        ASSERT_TRUE(waitFor([&] { return bool(over = rt::cast<GameOverSubstate>(screen->subState)); }, 120 * 30))
            << "the game-over screen opens";
        EXPECT_LE(screen->health, 0);
        EXPECT_GT(screen->misses, 0);
        EXPECT_TRUE(screen->paused);
        EXPECT_EQ(animationOf(over->bf), "firstDeath");
        step(120 * 4);
        EXPECT_EQ(animationOf(over->bf), "deathLoop") << "the fall ends in the loop";
        EXPECT_TRUE(FlxG::sound->music && FlxG::sound->music->get_playing()) << "the game-over music plays";
        press(way.keyCode);
        ASSERT_TRUE(waitFor([&] {
            auto state = FlxG::get_state();
            return state && state != screen && state->classInfo().name() == way.leadsTo &&
                   (!PlayState::instance || PlayState::instance->generatedMusic);
        })) << "the "
            << way.leadsTo << " follows";
        if (std::string(way.leadsTo) == "PlayState") {
            EXPECT_EQ(PlayState::instance->SONG->song, screen->SONG->song);
            EXPECT_EQ(PlayState::instance->health, 1) << "the new play starts with full health";
            EXPECT_EQ(PlayState::instance->misses, 0);
        }
        EXPECT_FALSE(PlayState::loadRep);
    }
    EXPECT_EQ(ids.unlisted(), std::vector<std::string>{}) << "asked for on the way, but not in assets/asset-ids.txt";
}

// The pause menu's offset line near the foot of the screen stands clear of the song's own
// texts there (its name and difficulty on the left, the score line in the middle), in both
// scroll directions, and of the menu's own lines, so nothing writes over it; and it stays on
// the screen.
struct PauseLayout : Interruptions {
    PauseLayout() { fullSize = true; }
};

TEST_F(PauseLayout, TheOffsetLineStandsClearOfTheSongsTextsInBothScrollDirections) {
    for (bool downscroll : {false, true}) {
        SCOPED_TRACE(downscroll ? "downscroll" : "upscroll");
        VeskEngineData::initSave();
        setting("downscroll", downscroll);
        auto screen = startTestSong();
        ASSERT_TRUE(screen);
        step(120);
        pauseKey("keyDown");
        step(2);
        pauseKey("keyUp");
        step(60);
        auto menu = pauseMenu(screen);
        ASSERT_TRUE(menu);
        auto box = [](zazovu::FlxSprite& text) {
            struct Box {
                double left, top, right, bottom;
            };
            return Box{text.x, text.y, text.x + text.get_width(), text.y + text.get_height()};
        };
        const auto line = box(*menu->perSongOffset);
        EXPECT_LE(line.bottom, FlxG::height);
        std::vector<zazovu::FlxSprite*> texts = {screen->veskEngineWatermark.get(), screen->scoreTxt.get()};
        for (auto& entry : *menu->grpMenuShit->members)
            if (entry) texts.push_back(entry.get());
        for (zazovu::FlxSprite* hud : texts) {
            const auto other = box(*hud);
            const bool apart = line.right <= other.left || other.right <= line.left || line.bottom <= other.top || other.bottom <= line.top;
            EXPECT_TRUE(apart) << "the offset line (" << line.left << ", " << line.top << ")-(" << line.right << ", " << line.bottom
                               << ") over the text (" << other.left << ", " << other.top << ")-(" << other.right << ", " << other.bottom
                               << ")";
        }
    }
}

}  // namespace

// A song played in free play records a replay; the replay browser, reached from the main menu
// through the options screen, lists it and plays it back through the whole song to the same
// results.
// Labelled "play": the song is played twice.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/play/GameDriver.h"

#include "source/app/SaveData.h"
#include "source/menus/FreeplayState.h"
#include "source/menus/LoadReplayState.h"
#include "source/options/OptionsMenu.h"
#include "source/session/PlayStateChangeables.h"

using namespace wholegame;
using zazovu::FlxG;

namespace {

struct ReplayBrowser : Game {
    // From the free-play list a song ended in, through the main menu and the options, to the
    // replay browser.
    void toReplayBrowser() {
        ASSERT_TRUE(waitFor([] { return bool(current<FreeplayState>()); }));
        step(30);
        press(keys::ESCAPE);
        ASSERT_TRUE(waitFor([] { return bool(current<MainMenuState>()); }));
        step(60);
        press(keys::UP);  // from the top to "options"
        press(keys::ENTER);
        ASSERT_TRUE(waitFor([] { return bool(current<OptionsMenu>()); })) << "the options screen follows";
        step(30);
        press(keys::DOWN);
        press(keys::DOWN);  // "Misc"
        press(keys::ENTER);
        step(10);
        press(keys::DOWN);  // "View replays"
        press(keys::ENTER);
        ASSERT_TRUE(waitFor([] { return bool(current<LoadReplayState>()); })) << "the replay browser follows";
        step(30);
    }

    // Every fifth note 70 ms late (good), every seventh 110 ms late (bad), every eleventh not
    // pressed at all, the rest on time: a play whose judgements a playback must reproduce.
    static Timing mixedTiming() {
        auto count = std::make_shared<int>(0);
        return [count](const Note&) -> std::optional<double> {
            int n = ++*count;
            if (n % 11 == 0) return std::nullopt;
            if (n % 7 == 0) return 110.0;
            if (n % 5 == 0) return 70.0;
            return 0.0;
        };
    }
};

TEST_F(ReplayBrowser, ASavedReplayPlaysBackThroughTheSongToTheSameJudgementsAndScore) {
    // The title binds the game's own save, whose settings show the results after a song.
    toMainMenu();
    if (HasFatalFailure()) return;
    // The shortest generated song, easy, started as free play starts a song.
    PlayState::storyDifficulty = 0;
    PlayState::isStoryMode = false;
    auto screen = start(Song::loadFromJson("test-easy", "test"));
    ASSERT_TRUE(screen);
    const std::string song = screen->SONG->song;
    Played original = playThrough(screen, mixedTiming());
    ASSERT_TRUE(original.resultsFollowed) << "the game's save shows the results after a song";
    ASSERT_GT(original.goods, 0);
    ASSERT_GT(original.bads, 0);
    ASSERT_GT(original.misses, 0);
    const bool downscroll = SaveData::flag("downscroll");

    press(keys::ENTER);  // results → free play
    toReplayBrowser();
    if (HasFatalFailure()) return;
    auto browser = current<LoadReplayState>();
    ASSERT_EQ(browser->actualNames.size(), 1u) << "the play wrote one replay";
    EXPECT_NE(browser->controlsStrings.at(0).find("EASY"), std::string::npos) << browser->controlsStrings.at(0);
    EXPECT_NE(browser->poggerDetails->text.find("Song: " + song), std::string::npos) << browser->poggerDetails->text;
    EXPECT_NE(browser->poggerDetails->text.find("(Latest)"), std::string::npos) << browser->poggerDetails->text;

    press(keys::ENTER);
    rt::Ref<PlayState> playback;
    ASSERT_TRUE(waitFor([&] { return bool(playback = playScreenAfter(screen.get())); })) << "the replay starts";
    EXPECT_TRUE(PlayState::loadRep);
    EXPECT_EQ(playback->SONG->song, song);
    EXPECT_EQ(PlayState::storyDifficulty, 0);
    // The player's keys play no part: nothing is pressed during the playback.
    Played replayed = playThrough(playback, [](const Note&) { return std::nullopt; });
    ASSERT_TRUE(replayed.resultsFollowed) << "the playback reached the results";
    EXPECT_EQ(replayed.pressed, 0u);
    EXPECT_EQ(replayed.sicks, original.sicks);
    EXPECT_EQ(replayed.goods, original.goods);
    EXPECT_EQ(replayed.bads, original.bads);
    EXPECT_EQ(replayed.shits, original.shits);
    EXPECT_EQ(replayed.misses, original.misses);
    EXPECT_EQ(replayed.score, original.score);
    EXPECT_NEAR(replayed.accuracy, original.accuracy, 1e-9);

    // Leaving the results of a playback keeps the player's own settings and the best score.
    press(keys::ENTER);
    ASSERT_TRUE(waitFor([] { return bool(current<FreeplayState>()); }));
    EXPECT_FALSE(PlayState::loadRep);
    EXPECT_FALSE(PlayStateChangeables::botPlay);
    EXPECT_EQ(SaveData::flag("downscroll"), downscroll);
    EXPECT_EQ(Highscore::getScore(ResultsScreen::songKey(song), 0), original.score);
}

// With the score screen off, a replay watched from the browser ends in the free-play list as a
// song does, and its playback ends with it: the next song the player starts there is theirs,
// played on their keys, shown without "REPLAY", and its score is kept.
TEST_F(ReplayBrowser, WithoutTheScoreScreenAWatchedReplayEndsAndTheNextSongIsThePlayersOwn) {
    toMainMenu();
    if (HasFatalFailure()) return;
    setting("scoreScreen", false);
    PlayState::storyDifficulty = 0;
    PlayState::isStoryMode = false;
    auto screen = start(Song::loadFromJson("test-easy", "test"));
    ASSERT_TRUE(screen);
    Played original = playThrough(screen);
    ASSERT_TRUE(original.finished);
    ASSERT_FALSE(original.resultsFollowed);
    toReplayBrowser();
    if (HasFatalFailure()) return;
    press(keys::ENTER);
    rt::Ref<PlayState> playback;
    ASSERT_TRUE(waitFor([&] { return bool(playback = playScreenAfter(screen.get())); })) << "the replay starts";
    ASSERT_TRUE(PlayState::loadRep);
    Played replayed = playThrough(playback, [](const Note&) { return std::nullopt; });
    ASSERT_TRUE(replayed.finished);
    EXPECT_EQ(replayed.score, original.score);
    ASSERT_TRUE(waitFor([] { return bool(current<FreeplayState>()); })) << "the free-play list follows the replay";
    EXPECT_FALSE(PlayState::loadRep) << "the playback ended with its replay";
    EXPECT_FALSE(PlayState::rep);

    // The first song of the list, on easy, played on the player's own keys.
    step(30);
    press(keys::LEFT);
    press(keys::ENTER);
    rt::Ref<PlayState> own;
    ASSERT_TRUE(waitFor([&] { return bool(own = playScreenAfter(playback.get())); })) << "the player's song starts";
    EXPECT_FALSE(PlayState::loadRep);
    EXPECT_FALSE(PlayStateChangeables::botPlay);
    auto& members = *own->members;
    EXPECT_EQ(std::find(members.begin(), members.end(), own->replayTxt), members.end()) << "no \"REPLAY\" shown";
    const std::string song = own->SONG->song;
    Played played = playThrough(own);
    ASSERT_TRUE(played.finished);
    EXPECT_GT(played.pressed, 10u);
    EXPECT_EQ(played.misses, rt::Int(played.avoidedTrail)) << "every note pressed was hit";
    EXPECT_GT(played.score, 0);
    EXPECT_EQ(Highscore::getScore(ResultsScreen::songKey(song), 0), played.score) << "the player's score is kept";
}

}  // namespace

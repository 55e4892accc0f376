// A story week played from the main menu to its end and back to the story menu, with the
// week's score and the unlocked weeks kept in the game's save across a restart. Labelled
// "play": the week is a few minutes of songs.
#include <gtest/gtest.h>

#include "tests/play/GameDriver.h"
#include "tests/support/AskedAssetIds.h"

#include "source/app/SaveData.h"

using namespace wholegame;
using zazovu::FlxG;

namespace {

struct StoryWeek : Game {
    static rt::Ref<rt::Array> weeks(std::initializer_list<bool> flags) {
        auto list = std::make_shared<rt::Array>();
        for (bool flag : flags) list->push_back(rt::Dynamic(flag));
        return list;
    }
    static bool unlocked(const rt::Dynamic& list, size_t week) {
        auto flags = list.arr();
        return flags && week < flags->size() && (*flags)[week].asBool();
    }
};

TEST_F(StoryWeek, TheFirstWeekPlaysThroughItsSongsAndItsScoreAndUnlockOutliveARestart) {
    testsupport::AskedAssetIds ids;
    // Only the first week is open, so that the week's end visibly unlocks the next.
    StoryMenuState::weekUnlocked = weeks({true, false, false, false, false, false, false});
    toMainMenu();
    if (HasFatalFailure()) return;
    press(keys::ENTER);  // "story mode" is the first entry
    ASSERT_TRUE(waitFor([] { return bool(current<StoryMenuState>()); })) << "the story menu follows";
    step(60);
    auto menu = current<StoryMenuState>();
    const std::vector<std::string> playlist = menu->weekData.at(0);
    ASSERT_FALSE(playlist.empty());
    press(keys::LEFT);  // normal → easy
    EXPECT_EQ(menu->curDifficulty, 0);
    press(keys::ENTER);

    frameGap = 16;
    std::vector<Played> songs;
    const PlayState* previous = nullptr;
    for (size_t i = 0; i < playlist.size(); ++i) {
        rt::Ref<PlayState> screen;
        ASSERT_TRUE(waitFor([&] { return bool(screen = playScreenAfter(previous)); })) << "song " << i + 1 << " of the week starts";
        previous = screen.get();
        EXPECT_TRUE(PlayState::isStoryMode);
        EXPECT_EQ(PlayState::storyDifficulty, 0);
        EXPECT_EQ(screen->SONG->song, playlist[i]) << "the week's songs come in order";
        songs.push_back(playThrough(screen));
        const Played& song = songs.back();
        ASSERT_TRUE(song.finished) << song.song << " ended";
        EXPECT_GT(song.pressed, 20u) << song.song;
        // Every note pressed on time is a sick; only the trails of the notes left alone pass.
        EXPECT_EQ(song.misses, rt::Int(song.avoidedTrail)) << song.song;
        EXPECT_EQ(song.score, rt::Int(song.pressed) * 350 - 10 * song.misses) << song.song;
        EXPECT_EQ(song.resultsFollowed, i + 1 == playlist.size()) << "only the week's end shows the results";
    }

    rt::Int weekScore = 0;
    for (auto& song : songs) weekScore += song.score;
    EXPECT_EQ(PlayState::campaignScore, weekScore);
    EXPECT_EQ(Highscore::getWeekScore(0, 0), weekScore);
    EXPECT_EQ(Highscore::getWeekScore(0, 1), 0) << "another difficulty keeps its own score";
    EXPECT_TRUE(unlocked(rt::Dynamic(StoryMenuState::weekUnlocked), 1)) << "the week's end opens the next week";
    EXPECT_TRUE(unlocked(SaveData::field("weekUnlocked"), 1));
    EXPECT_NE(SaveData::field("weekUnlocked").arr(), StoryMenuState::weekUnlocked) << "the save keeps a copy of the list";

    frameGap = 8;
    // The results lead to the main menu, and from there back to the story menu, whose score
    // line comes to the week's score.
    press(keys::ENTER);
    ASSERT_TRUE(waitFor([] { return bool(current<MainMenuState>()); })) << "the main menu follows the results";
    step(60);
    press(keys::ENTER);
    ASSERT_TRUE(waitFor([] { return bool(current<StoryMenuState>()); }));
    step(60);
    press(keys::LEFT);
    step(60);
    menu = current<StoryMenuState>();
    EXPECT_EQ(menu->intendedScore, weekScore);
    EXPECT_EQ(menu->lerpScore, weekScore);
    EXPECT_EQ(menu->scoreText->text, "XP:" + std::to_string(weekScore));

    // A restart reads the save from its folder: the unlock and the week's score come back.
    StoryMenuState::weekUnlocked = weeks({true, false, false, false, false, false, false});
    Highscore::songScores = std::make_shared<rt::StringMap>();
    FlxG::save = rt::make<zazovu::util::FlxSave>();
    toMainMenu();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(unlocked(rt::Dynamic(StoryMenuState::weekUnlocked), 1));
    EXPECT_FALSE(unlocked(rt::Dynamic(StoryMenuState::weekUnlocked), 2));
    EXPECT_EQ(Highscore::getWeekScore(0, 0), weekScore);
    EXPECT_EQ(ids.unlisted(), std::vector<std::string>{}) << "asked for on the way, but not in assets/asset-ids.txt";
}

}  // namespace

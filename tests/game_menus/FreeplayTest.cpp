// The free-play list: the song list file, selection and difficulty, the score panel, the
// preview, starting a song, unreadable charts and an empty list.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/text/FlxText.h"
#include "source/characters/HealthIcon.h"
#include "source/menus/Alphabet.h"
#include "source/menus/FreeplayState.h"
#include "source/menus/MainMenuState.h"
#include "source/menus/SongMetadata.h"
#include "source/play/PlayState.h"
#include "source/song/Song.h"
#include "tests/support/TestPads.h"

using zazovu::FlxG;
using zazovu::input::keyboard::FlxKey;

// Checks two static helpers on plain values, then drives the whole list through simulated input.
// The helper tests need no game; the others use the Freeplay fixture, where open() builds the
// screen and a tap or pad push runs the frames in which it is seen. Results are read from the
// screen's own fields and from what it leaves in FlxG::sound and PlayState. Replaced file texts
// and saved scores are put in place before the screen that reads them is opened.
TEST(FreeplaySongList, LinesGiveNameCharacterAndWeek) {
    struct Case {
        const char* line;
        const char *name, *character;
        rt::Int week;
    };
    // A missing character stays empty, a missing week is 0, and fields after the third are
    // ignored. The week is read from the front as far as it makes a number: "2x" gives 2, "x"
    // gives 0, "0x1A" is hexadecimal 26, and the space before "-3" is skipped.
    for (auto c : {Case{"Tutorial:gf:0", "Tutorial", "gf", 0}, Case{"Tutorial:gf", "Tutorial", "gf", 0}, Case{"Solo", "Solo", "", 0},
                   Case{"Dad Battle:dad:1", "Dad Battle", "dad", 1}, Case{"A:b:2x", "A", "b", 2}, Case{"A:b:x", "A", "b", 0},
                   Case{"A:b:0x1A", "A", "b", 26}, Case{"A:b: -3", "A", "b", -3}, Case{"A:b:", "A", "b", 0},
                   Case{"A:b:4:more", "A", "b", 4}, Case{"", "", "", 0}}) {
        auto song = FreeplayState::parseLine(c.line);
        EXPECT_EQ(song->songName, c.name) << c.line;
        EXPECT_EQ(song->songCharacter, c.character) << c.line;
        EXPECT_EQ(song->week, c.week) << c.line;
    }
}

TEST(FreeplayScore, EasesTowardTheSavedScoreAndSnapsWhenClose) {
    std::vector<rt::Int> shown;
    rt::Int score = 0;
    // Each call covers 40 % of what is left and drops the fraction: 0 to 400, then 400 + 240 =
    // 640, and 784 + 86.4 becomes 870. Dropping fractions could stall short of the target, so a
    // close value jumps: 989 is 11 away and stays, but the next step, 993, is only 7 away and
    // becomes 1000.
    for (int frame = 0; frame < 10; ++frame) shown.push_back(score = FreeplayState::easeScore(score, 1000));
    EXPECT_EQ(shown, (std::vector<rt::Int>{400, 640, 784, 870, 922, 953, 971, 982, 989, 1000}));
    EXPECT_EQ(FreeplayState::easeScore(1000, 0), 600) << "falling";
    EXPECT_EQ(FreeplayState::easeScore(8, 0), 0);
}

namespace {

struct Freeplay : menutest::MenuGame {
    static std::vector<std::string> lineTexts(FreeplayState& list) {
        std::vector<std::string> texts;
        for (auto& line : *list.grpSongs->members) texts.push_back(line->text);
        return texts;
    }
};

}  // namespace

TEST_F(Freeplay, ListsTheSongListFileWithIconsAndTheFirstSongSelected) {
    auto list = open<FreeplayState>();
    EXPECT_EQ(lineTexts(*list), (std::vector<std::string>{"Tutorial", "Zodave", "Lesson", "Dismissal", "Dad Battle", "Philly Nice"}));
    ASSERT_EQ(list->iconArray.size(), 6u);
    EXPECT_EQ(list->iconArray[4]->sprTracker, (*list->grpSongs->members)[4]);
    EXPECT_EQ(list->songs[4]->week, 1);
    EXPECT_EQ(list->curSelected, 0);
    EXPECT_EQ(list->diffText->text, "NORMAL");
    frames(1);
    EXPECT_EQ(list->scoreText->text, "PERSONAL BEST:0");
    EXPECT_EQ(list->comboText->text, "\n");
    EXPECT_DOUBLE_EQ(list->iconArray[0]->alpha, 1);
    EXPECT_DOUBLE_EQ(list->iconArray[1]->alpha, 0.6);
}

TEST_F(Freeplay, ThePreviewFadesInAndRestartsOnlyWithTheSelection) {
    auto list = open<FreeplayState>();
    // A reference to the global slot, so the checks below read the current sound even if a new
    // selection puts another object there.
    auto& music = FlxG::sound->music;
    ASSERT_TRUE(music);
    EXPECT_LT(music->get_volume(), 0.02) << "the preview starts silent";
    // With the frame open() ran, 1.43 s pass, enough for the volume to reach 0.7 and the position
    // to go beyond 1000 ms.
    frames(142);
    EXPECT_GE(music->get_volume(), 0.7);
    double played = music->get_time();
    EXPECT_GT(played, 1000);
    tap(FlxKey::RIGHT);
    frames(5);
    EXPECT_GT(music->get_time(), played) << "a difficulty change keeps the preview going";
    // tap() runs a single frame, so a restarted preview is only about 10 ms in; one that went on
    // would be past 1000 ms.
    tap(FlxKey::DOWN);
    EXPECT_LT(music->get_time(), 100) << "a new selection starts its preview";
    EXPECT_LT(music->get_volume(), 0.02);
}

TEST_F(Freeplay, SelectionAndDifficultyWrapAround) {
    auto list = open<FreeplayState>();
    struct Step {
        rt::Int key;
        rt::Int selected;
        const char* difficulty;
    };
    // The steps build on one another. With six songs, UP from 0 lands on 5. The difficulties run
    // EASY, NORMAL, HARD, so LEFT from EASY gives HARD and RIGHT from there gives EASY. The last
    // step shows that changing the song keeps the difficulty.
    for (auto step : {Step{FlxKey::UP, 5, "NORMAL"}, Step{FlxKey::DOWN, 0, "NORMAL"}, Step{FlxKey::LEFT, 0, "EASY"},
                      Step{FlxKey::LEFT, 0, "HARD"}, Step{FlxKey::RIGHT, 0, "EASY"}, Step{FlxKey::DOWN, 1, "EASY"}}) {
        tap(step.key);
        EXPECT_EQ(list->curSelected, step.selected);
        EXPECT_EQ(list->diffText->text, step.difficulty);
        for (rt::Int i = 0; i < list->grpSongs->length; ++i) {
            auto& line = (*list->grpSongs->members)[static_cast<size_t>(i)];
            EXPECT_EQ(line->targetY, i - step.selected);
            EXPECT_DOUBLE_EQ(line->alpha, i == step.selected ? 1 : 0.6);
        }
    }
}

TEST_F(Freeplay, TheScorePanelShowsTheSavedBestOfTheSelection) {
    Highscore::setScore("Zodave", 1000);
    Highscore::setCombo("Zodave", "FC");
    Highscore::setScore("Vivuririr-hard", 4321);
    auto list = open<FreeplayState>();
    tap(FlxKey::DOWN);
    // The shown score climbs in steps, ten of them from 0 to 1000, so the text is final only after
    // some frames.
    frames(12);
    EXPECT_EQ(list->scoreText->text, "PERSONAL BEST:1000");
    EXPECT_EQ(list->comboText->text, "FC\n");
    for (int i = 0; i < 3; ++i) tap(FlxKey::DOWN);
    // Hard scores are stored with "-hard" after the song name, so the panel has to be on HARD to
    // find the 4321 saved above.
    tap(FlxKey::RIGHT);
    frames(12);
    EXPECT_EQ(list->scoreText->text, "PERSONAL BEST:4321") << "Dad Battle keeps its scores as Vivuririr";
}

TEST_F(Freeplay, AcceptLoadsTheChartAndStartsThePlayScreen) {
    auto list = open<FreeplayState>();
    for (int i = 0; i < 4; ++i) tap(FlxKey::DOWN);
    tap(FlxKey::RIGHT);
    tap(FlxKey::ENTER);
    EXPECT_TRUE(traces->has("loading vivuririr/vivuririr-hard"));
    EXPECT_TRUE(traces->has("CUR WEEK1"));
    ASSERT_TRUE(PlayState::SONG);
    EXPECT_EQ(PlayState::storyDifficulty, 2);
    EXPECT_EQ(PlayState::storyWeek, 1);
    EXPECT_FALSE(PlayState::isStoryMode);
    EXPECT_TRUE(switchingTo<PlayState>());
    EXPECT_TRUE(FlxG::sound->music->get_playing()) << "the preview plays on until the play screen";
}

TEST_F(Freeplay, AnUnreadableChartKeepsThePlayerOnTheList) {
    struct Case {
        const char* what;
        const char* chart;
    };
    for (auto c : {Case{"malformed", "{\"song\": [1, 2"}, Case{"not a chart", "[]"},
                   // Its audio would be looked up outside the songs folder: the play would find
                   // no music and its clock would never move on.
                   Case{"a song name that climbs",
                        R"({"song": {"song": "../../../../tmp/x", "notes": [], "bpm": 100, "needsVoices": true, "speed": 1}})"},
                   Case{"a song name with a separator", R"({"song": {"song": "tutorial/../tutorial", "notes": [], "bpm": 100}})"}}) {
        overlay->texts["assets/data/tutorial/tutorial-hard.json"] = c.chart;
        // PlayState::SONG is static and outlives a screen, so it is cleared first to prove that
        // the failed load sets nothing.
        PlayState::SONG = nullptr;
        auto list = open<FreeplayState>();
        // Two steps left go from NORMAL over EASY to HARD, the difficulty whose chart was
        // replaced.
        tap(FlxKey::LEFT);
        tap(FlxKey::LEFT);
        tap(FlxKey::ENTER);
        EXPECT_FALSE(requested()) << c.what;
        EXPECT_FALSE(PlayState::SONG) << c.what;
        // rfind with position 0 can match only at the start, so this checks the prefix and leaves
        // the reason after it open.
        EXPECT_EQ(list->messageText->text.rfind("Cannot start Tutorial: ", 0), 0u) << c.what << ": " << list->messageText->text;
        tap(FlxKey::DOWN);
        EXPECT_EQ(list->curSelected, 1) << c.what << ": the list still answers";
    }
}

TEST_F(Freeplay, AnEmptySongListShowsNothingAndIgnoresSelectionAndAccept) {
    for (const char* text : {"", "  \r\n  \n"}) {
        overlay->texts["assets/data/freeplaySonglist.txt"] = text;
        auto list = open<FreeplayState>();
        EXPECT_TRUE(list->songs.empty());
        EXPECT_EQ(list->grpSongs->length, 0);
        EXPECT_TRUE(list->iconArray.empty());
        // With no rows, UP and DOWN must leave the index at 0, and ENTER has no song to load. LEFT
        // still works, as the difficulty does not depend on the rows: NORMAL becomes EASY.
        for (rt::Int key : {FlxKey::UP, FlxKey::DOWN, FlxKey::LEFT, FlxKey::ENTER}) tap(key);
        frames(2);
        EXPECT_FALSE(requested());
        EXPECT_EQ(list->curSelected, 0);
        EXPECT_EQ(list->diffText->text, "EASY");
        tap(FlxKey::ESCAPE);
        EXPECT_TRUE(switchingTo<MainMenuState>());
        frames(1);
    }
}

TEST_F(Freeplay, TheFirstPadsDpadMovesSelectionAndDifficulty) {
    auto list = open<FreeplayState>();
    auto pad = testsupport::TestPad::plug();
    auto push = [&](rt::Int input) {
        // A press counts when the button goes down, so each push also runs a frame with it
        // released; otherwise the second DPAD_UP in a row would not register as new.
        pad.hold(FlxG::gamepads, input, true);
        frames(1);
        pad.hold(FlxG::gamepads, input, false);
        frames(1);
    };
    using zazovu::input::gamepad::FlxGamepadInputID;
    push(FlxGamepadInputID::DPAD_DOWN);
    EXPECT_EQ(list->curSelected, 1);
    push(FlxGamepadInputID::DPAD_UP);
    push(FlxGamepadInputID::DPAD_UP);
    EXPECT_EQ(list->curSelected, 5);
    push(FlxGamepadInputID::DPAD_RIGHT);
    EXPECT_EQ(list->diffText->text, "HARD");
    push(FlxGamepadInputID::DPAD_LEFT);
    push(FlxGamepadInputID::DPAD_LEFT);
    EXPECT_EQ(list->diffText->text, "EASY");
}

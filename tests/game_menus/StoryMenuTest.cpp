// The story menu: week and difficulty choice, the week score line, accepting a week, backing
// out, locked weeks and the saved week progress.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/math/FlxPoint.h"
#include "engine/text/FlxText.h"
#include "platform/presence/PresenceClient.h"
#include "source/menus/MainMenuState.h"
#include "source/menus/MenuItem.h"
#include "source/menus/StoryMenuState.h"
#include "source/menus/TitleState.h"
#include "source/play/PlayState.h"
#include "source/song/Highscore.h"
#include "source/song/Song.h"
#include "tests/support/TestPads.h"

using zazovu::input::keyboard::FlxKey;

namespace {

// Makes a new list on each call, so a test that changes its flags cannot alter another's.
rt::Ref<rt::Array> flags(std::initializer_list<bool> values) {
    auto list = std::make_shared<rt::Array>();
    for (bool value : values) list->push_back(rt::Dynamic(value));
    return list;
}

// Copies the flags into plain bools so that lists compare by content; comparing two references
// would only tell whether they are the same list. The list must not be null.
std::vector<bool> flagsOf(const rt::Ref<rt::Array>& list) {
    std::vector<bool> out;
    for (auto& value : *list) out.push_back(value.asBool());
    return out;
}

// weekUnlocked is static and outlives a test, so the fixture puts the earlier list back
// afterwards. Each test starts with seven open weeks unless it sets its own.
struct StoryMenu : menutest::MenuGame {
    rt::Ref<rt::Array> savedFlags;
    void SetUp() override {
        // Keeping the reference is enough, because the next line installs a new list and leaves
        // this one unchanged.
        savedFlags = StoryMenuState::weekUnlocked;
        StoryMenuState::weekUnlocked = flags({true, true, true, true, true, true, true});
        MenuGame::SetUp();
    }
    void TearDown() override {
        MenuGame::TearDown();
        StoryMenuState::weekUnlocked = savedFlags;
    }
    // Gives an empty string when no animation is playing or it has no name, so a check fails with
    // a readable mismatch and not on a null pointer.
    static std::string animationOf(zazovu::FlxSprite& sprite) {
        auto current = sprite.animation->get_curAnim();
        return current && current->name ? *current->name : std::string();
    }
};

}  // namespace

TEST_F(StoryMenu, OpensOnWeekZeroAtNormalWithItsTracks) {
    auto menu = open<StoryMenuState>();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->curWeek, 0);
    EXPECT_EQ(menu->curDifficulty, 1);
    EXPECT_EQ(animationOf(*menu->sprDifficulty), "normal");
    // Only the "normal" picture is shifted, by 20; "easy" and "hard" have offset 0.
    EXPECT_EQ(menu->sprDifficulty->offset->x, 20);
    EXPECT_EQ(menu->txtTracklist->text, "TRACKS\n\nZODAVE\nLESSON\nDISMISSAL\n");
    ASSERT_EQ(menu->grpWeekText->length, 1);
    // One frame covers 0.085 of the 14 px between 466 and 480, which puts the title at 467.19.
    EXPECT_DOUBLE_EQ((*menu->grpWeekText->members)[0]->y, 466 + (480 - 466) * 0.085) << "built below the yellow band, one frame on its way";
    EXPECT_EQ(menu->grpLocks->length, 0);
    frames(1);
    EXPECT_EQ(menu->scoreText->text, "XP:0");
}

TEST_F(StoryMenu, TheDifficultyWrapsAndDropsIn) {
    auto menu = open<StoryMenuState>();
    struct Step {
        rt::Int key;
        const char* shown;
        double offsetX;
    };
    // Each step starts where the last one ended. From normal, left gives easy and left again wraps
    // to hard; right then wraps to easy and goes on through normal and hard to easy.
    for (auto step : {Step{FlxKey::LEFT, "easy", 0}, Step{FlxKey::LEFT, "hard", 0}, Step{FlxKey::RIGHT, "easy", 0},
                      Step{FlxKey::RIGHT, "normal", 20}, Step{FlxKey::RIGHT, "hard", 0}, Step{FlxKey::RIGHT, "easy", 0}}) {
        tap(step.key);
        EXPECT_EQ(animationOf(*menu->sprDifficulty), step.shown);
        EXPECT_EQ(menu->sprDifficulty->offset->x, step.offsetX) << step.shown;
        // Checked straight after the tap, while the picture is still dropping towards 145.
        EXPECT_LT(menu->sprDifficulty->y, 145) << step.shown << ": it starts 15 px above the arrow";
        // Nine more frames must finish the drop, with the picture exactly in place and fully
        // opaque.
        frames(9);
        EXPECT_DOUBLE_EQ(menu->sprDifficulty->y, 145) << step.shown;
        EXPECT_DOUBLE_EQ(menu->sprDifficulty->alpha, 1) << step.shown;
    }
}

// A left Joy-Con alone has no d-pad: its stick changes the difficulty, and the arrows beside
// it show the direction held, as they do for the keys and the d-pad.
TEST_F(StoryMenu, ThePadsLeftStickChangesTheDifficultyAndPressesTheArrows) {
    auto menu = open<StoryMenuState>();
    auto pad = testsupport::TestPad::plug("Joy-Con (L)");
    frames(1);
    using ID = zazovu::input::gamepad::FlxGamepadInputID;
    // The order matters for the last check: right takes normal to hard, and left then brings it
    // back to normal.
    for (rt::Int direction : {ID::LEFT_STICK_DIGITAL_RIGHT, ID::LEFT_STICK_DIGITAL_LEFT}) {
        const bool right = direction == ID::LEFT_STICK_DIGITAL_RIGHT;
        SCOPED_TRACE(right ? "right" : "left");
        auto& pushed = right ? menu->rightArrow : menu->leftArrow;
        auto& other = right ? menu->leftArrow : menu->rightArrow;
        pad.hold(zazovu::FlxG::gamepads, direction, true);
        // The stick is held for more than one frame but may change the difficulty only once; a
        // step on each held frame would go past hard to easy.
        frames(2);
        EXPECT_EQ(animationOf(*pushed), "press");
        EXPECT_EQ(animationOf(*other), "idle");
        pad.hold(zazovu::FlxG::gamepads, direction, false);
        frames(2);
        EXPECT_EQ(animationOf(*pushed), "idle");
        EXPECT_EQ(animationOf(*menu->sprDifficulty), right ? "hard" : "normal");
    }
    pad.unplug();
}

TEST_F(StoryMenu, TheScoreLineReachesTheStoredScoreEitherWay) {
    // Scores are kept per week and difficulty: 1 is normal, where the menu opens, and 2 is hard.
    // Easy has none and shows 0.
    Highscore::setScore(Highscore::formatSong("week0", 1), 1000);
    Highscore::setScore(Highscore::formatSong("week0", 2), 7);
    auto menu = open<StoryMenuState>();
    // The number shown moves towards the stored score over several frames, so it needs time to
    // settle.
    frames(30);
    EXPECT_EQ(menu->scoreText->text, "XP:1000") << "a rising score settles on the stored one, not one below";
    tap(FlxKey::LEFT);  // easy: nothing stored
    // Now the line has to come down, from 1000 to 0, and must again end on the exact value.
    frames(30);
    EXPECT_EQ(menu->scoreText->text, "XP:0");
    tap(FlxKey::LEFT);  // hard
    frames(30);
    EXPECT_EQ(menu->scoreText->text, "XP:7");
}

TEST_F(StoryMenu, AcceptSetsTheStoryStaticsAndGoesOnASecondLater) {
    // Values other than zero, so that the zeros checked below can only come from the accept.
    PlayState::campaignScore = 99;
    PlayState::sicks = 5;
    auto menu = open<StoryMenuState>();
    tap(FlxKey::RIGHT);  // hard
    tap(FlxKey::ENTER);
    EXPECT_TRUE(menu->selectedWeek);
    EXPECT_TRUE(PlayState::isStoryMode);
    EXPECT_EQ(PlayState::storyDifficulty, 2);
    EXPECT_EQ(PlayState::storyWeek, 0);
    EXPECT_EQ(PlayState::campaignScore, 0);
    EXPECT_EQ(PlayState::sicks, 0);
    ASSERT_TRUE(PlayState::storyPlaylist);
    // The playlist still contains its first song although that song's chart is already loaded into
    // SONG.
    EXPECT_EQ(*PlayState::storyPlaylist, (std::vector<std::string>{"Zodave", "Lesson", "Dismissal"}));
    ASSERT_TRUE(PlayState::SONG);
    EXPECT_EQ(PlayState::SONG->song, "Zodave");
    EXPECT_TRUE(traces->has("loading zodave/zodave-hard"));

    tap(FlxKey::ESCAPE);
    EXPECT_FALSE(menu->movedBack) << "back is ignored once a week is chosen";
    int waited = framesUntilRequested(150);
    // If no switch were requested within 150 frames the result would be -1, which fails here as
    // well.
    EXPECT_GE(waited, 95) << "about a second after the accept";
    EXPECT_TRUE(switchingTo<PlayState>());
}

TEST_F(StoryMenu, AnUnreadableChartKeepsThePlayerOnTheMenuWithAMessage) {
    struct Case {
        const char* what;
        std::vector<std::string> week;
        const char* brokenChart;
        const char* reason;
    };
    // The reader's position counts from 1: "oops" starts at character 22 of its text and 1e999 at
    // character 18 of the other. 1e999 is valid JSON but larger than a double can hold. The first
    // case has no chart text because its song has no chart at all.
    for (const auto& c : {Case{"missing", {"Nochart"}, nullptr, "no such asset"},
                          Case{"malformed",
                               {"Zodave"},
                               "{\"song\": {\"notes\": [ oops ]}}",
                               "unexpected \"oops\" where a value should be at line 1, column 22"},
                          Case{"huge tempo", {"Zodave"}, "{\"song\": {\"bpm\": 1e999}}", "number out of range at line 1, column 18"}}) {
        // The overlay is shared by the cases, so a broken chart from the previous one is removed
        // first.
        overlay->texts.clear();
        if (c.brokenChart) overlay->texts["assets/data/zodave/zodave.json"] = c.brokenChart;
        auto menu = open<StoryMenuState>();
        // Replaces the weeks of the menu already open, so it has to come after open and before the
        // accept. The difficulty is still normal, which is why the broken chart is zodave.json
        // without a suffix.
        menu->weekData = {c.week};
        PlayState::SONG = nullptr;
        PlayState::isStoryMode = false;
        tap(FlxKey::ENTER);
        // This flag also blocks the back key, so if a failed start left it set, the escape below
        // would do nothing.
        EXPECT_FALSE(menu->selectedWeek) << c.what;
        EXPECT_FALSE(PlayState::isStoryMode) << c.what;
        EXPECT_FALSE(PlayState::SONG) << c.what;
        EXPECT_NE(menu->messageText->text.find("Cannot start " + c.week[0]), std::string::npos)
            << c.what << ": " << menu->messageText->text;
        EXPECT_NE(menu->messageText->text.find(c.reason), std::string::npos) << c.what << ": " << menu->messageText->text;
        // Waits longer than the 150 frames in which an accepted week must switch, so a delayed
        // start would be noticed.
        EXPECT_EQ(framesUntilRequested(200), -1) << c.what;
        tap(FlxKey::ESCAPE);
        EXPECT_TRUE(switchingTo<MainMenuState>()) << c.what << ": the menu still answers";
        frames(1);
    }
}

TEST_F(StoryMenu, BackReturnsToTheMainMenu) {
    auto menu = open<StoryMenuState>();
    tap(FlxKey::ESCAPE);
    EXPECT_TRUE(menu->movedBack);
    EXPECT_TRUE(switchingTo<MainMenuState>());
    // Until this frame the switch is only requested; afterwards the main menu is the running
    // state.
    frames(1);
    EXPECT_TRUE(rt::cast<MainMenuState>(harness->game->_state));
}

TEST_F(StoryMenu, AWeekPastTheEndOfTheFlagsIsLocked) {
    // With an empty list even index 0 is past the end, and a flag that is not there counts as
    // locked.
    StoryMenuState::weekUnlocked = std::make_shared<rt::Array>();
    auto menu = open<StoryMenuState>();
    ASSERT_EQ(menu->grpLocks->length, 1);
    auto lock = (*menu->grpLocks->members)[0];
    // The lock carries the index of its week in ID.
    EXPECT_EQ(lock->ID, 0);
    EXPECT_EQ(animationOf(*lock), "lock");
    frames(1);
    EXPECT_FALSE(menu->difficultySelectors->visible);
    EXPECT_GT(lock->y, 460) << "the lock follows its week";
    // There is only one week, so down selects it again, and its title must stay dimmed at 0.6.
    tap(FlxKey::DOWN);
    EXPECT_DOUBLE_EQ((*menu->grpWeekText->members)[0]->alpha, 0.6) << "a locked week is never shown as selected";
    tap(FlxKey::ENTER);
    EXPECT_FALSE(menu->selectedWeek);
    EXPECT_EQ(framesUntilRequested(150), -1);
}

TEST_F(StoryMenu, SavedWeekProgressIsReadBackWithWeekZeroAlwaysOpen) {
    struct Case {
        const char* what;
        rt::Dynamic saved;
        std::vector<bool> expected;
    };
    const std::vector<bool> builtIn(7, true);
    // A saved list replaces the built-in one, length included, so five saved flags give five and
    // not seven. Week zero is opened in any case. The two-flag list is handled differently: it
    // gets an open week in front, so {false, true} becomes {true, false, true}, while the
    // four-flag list keeps its length.
    for (const auto& c :
         {Case{"nothing saved", rt::Dynamic(), builtIn},
          Case{"a locked later week", rt::Dynamic(flags({true, true, false, false, true})), {true, true, false, false, true}},
          Case{"week zero saved locked", rt::Dynamic(flags({false, false, true, true})), {true, false, true, true}},
          Case{"a short list", rt::Dynamic(flags({false, true})), {true, false, true}}, Case{"not a list", rt::Dynamic("yes"), builtIn}}) {
        // When nothing usable is saved the current list stays, so it is reset here to keep the
        // previous case's flags from showing through.
        StoryMenuState::weekUnlocked = flags({true, true, true, true, true, true, true});
        setSaved("weekUnlocked", c.saved);
        StoryMenuState::loadWeekProgress();
        EXPECT_EQ(flagsOf(StoryMenuState::weekUnlocked), c.expected) << c.what;
    }
}

TEST_F(StoryMenu, FinishingAWeekUnlocksTheNextAndSavesTheList) {
    struct Case {
        rt::Int week;
        std::vector<bool> expected;
    };
    // Week 0 opens index 1, and week 1 opens index 2 even though its own flag stays closed. Past
    // the end the last flag is opened and the list does not grow: weeks 4 and 9 both open index 4.
    for (const auto& c : {Case{0, {true, true, false, false, false}}, Case{1, {true, false, true, false, false}},
                          Case{4, {true, false, false, false, true}}, Case{9, {true, false, false, false, true}}}) {
        StoryMenuState::weekUnlocked = flags({true, false, false, false, false});
        StoryMenuState::unlockWeekAfter(c.week);
        EXPECT_EQ(flagsOf(StoryMenuState::weekUnlocked), c.expected) << "week " << c.week;
        auto saved = zazovu::FlxG::save->data.field("weekUnlocked").arr();
        ASSERT_TRUE(saved);
        EXPECT_EQ(flagsOf(saved), c.expected);
        // Equal flags in a different list: a later change to the live one must not reach the saved
        // data until it is saved again.
        EXPECT_NE(saved, StoryMenuState::weekUnlocked) << "the save keeps a copy";
    }
    // Read back as after a restart.
    StoryMenuState::weekUnlocked = flags({true, true, true, true, true, true, true});
    // The save still holds the last case, week 9, so its five flags replace the seven set just
    // before.
    StoryMenuState::loadWeekProgress();
    EXPECT_EQ(flagsOf(StoryMenuState::weekUnlocked), (std::vector<bool>{true, false, false, false, true}));
}

TEST_F(StoryMenu, TheTitleScreenReadsTheSavedWeekProgressBack) {
    // Opening the title screen may start the presence client, so its socket path is set first, to
    // one under the test's own root.
    platform::presence::PresenceClient::setSocketPath((root / "no-presence.sock").string());
    // Bound before the flags are set, so that they are in the save which the flush writes out.
    zazovu::FlxG::save->bind("tunevale", std::string("lanternfoxy99"));
    setSaved("weekUnlocked", rt::Dynamic(flags({false, true, false, true, false})));
    ASSERT_TRUE(zazovu::FlxG::save->flush());
    // All open, so the closed weeks expected below can only come from the save. Of the saved flags
    // only week zero's changes, from closed to open.
    StoryMenuState::weekUnlocked = flags({true, true, true, true, true, true, true});
    open<TitleState>();
    EXPECT_EQ(flagsOf(StoryMenuState::weekUnlocked), (std::vector<bool>{true, true, false, true, false}));
    // This static outlives the test; cleared, it lets a later title screen start as the first one
    // does.
    TitleState::initialized = false;
}

// What every stage, character and note skin asks of the content, built directly as a play of
// its week builds it, against the hand-kept list assets/asset-ids.txt.
#include <gtest/gtest.h>

#include "StageFixture.h"
#include "source/characters/CharacterRoster.h"
#include "source/characters/DialogueBox.h"
#include "source/play/GameOverSubstate.h"
#include "source/play/Note.h"
#include "tests/support/AskedAssetIds.h"

namespace {

using StageIds = stagetest::StageFixture;

}  // namespace

TEST_F(StageIds, EveryStageCharacterAndNoteSkinAsksOnlyForListedIds) {
    testsupport::AskedAssetIds ids;
    struct Case {
        const char* stage;
        rt::Int week;
        const char* songKey;
    };
    const Case cases[] = {
        {"stage", 1, "bopeebo"}, {"classroom", 1, "bopeebo"},  {"unknownfile", 1, "bopeebo"}, {"halloween", 2, "spookeez"},
        {"philly", 3, "pico"},   {"limo", 4, "satin-panties"}, {"mall", 5, "cocoa"},          {"mallEvil", 5, "winter-horrorland"},
        {"school", 6, "senpai"}, {"school", 6, "roses"},       {"schoolEvil", 6, "thorns"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stage) + " " + c.songKey);
        // The loading step sets the week's level before the play screen is made.
        Paths::setCurrentLevel("week" + std::to_string(c.week));
        PlayState::storyWeek = c.week;
        screen->destroy();
        screen = rt::make<PlayState>();
        makeCharacters();
        screen->buildStage(c.stage, c.songKey);
        screen->addCharactersForStage();
        frames(1);
    }
    for (const CharacterRow& row : CharacterRoster::rows()) {
        rt::make<Character>(0.0, 0.0, row.name);
        rt::make<Boyfriend>(0.0, 0.0, row.name);
    }
    // Every note skin: the plain sheet and its special types, then the pixel one, heads and trails.
    PlayState::SONG = Song::parseJSONshit(R"({"song":{"song":"t","speed":1,"notes":[]}})");
    for (const char* style : {"normal", "pixel"}) {
        PlayState::SONG->noteStyle = style;
        for (rt::Int type = 0; type <= 3; ++type) {
            auto head = rt::make<Note>(1000.0, 1, nullptr, false, type);
            rt::make<Note>(1100.0, 1, head, true, type);
        }
    }
    EXPECT_FALSE(ids.asked.empty());
    EXPECT_EQ(ids.unlisted(), std::vector<std::string>{}) << "asked for, but not in assets/asset-ids.txt";
}

// What a play of each week asks for besides its stage: the countdown in either style, the
// storm's thunder, the death screen of each player, and the dialogue boxes.
TEST_F(StageIds, TheWeeksPlayTimePicturesAndSoundsAreListed) {
    testsupport::AskedAssetIds ids;
    Paths::setCurrentLevel("week6");
    PlayState::SONG = Song::parseJSONshit(R"({"song":{"song":"t","speed":1,"notes":[]}})");
    for (const char* stage : {"stage", "school", "schoolEvil"}) {
        SCOPED_TRACE(stage);
        screen->destroy();
        screen = rt::make<PlayState>();
        PlayState::curStage = stage;
        for (rt::Int tick = 1; tick <= 3; ++tick) screen->countdownTick(tick);
    }
    Paths::setCurrentLevel("week2");
    // The thunder is one of two, drawn at random.
    for (int strike = 0; strike < 12; ++strike) screen->lightningStrikeShit();
    for (const char* player : {"bf", "bf-pixel", "bf-pendo"}) {
        PlayState::SONG->player1 = player;
        rt::make<GameOverSubstate>(0.0, 0.0);
    }
    Paths::setCurrentLevel("week6");
    for (const char* song : {"Senpai", "Roses", "Thorns"}) {
        PlayState::SONG->song = song;
        auto box = rt::make<DialogueBox>(false, rt::newList<std::string>({":dad:Hello", ":bf:Beep"}));
        frames(5);
        box->destroy();
    }
    EXPECT_FALSE(ids.asked.empty());
    EXPECT_EQ(ids.unlisted(), std::vector<std::string>{}) << "asked for, but not in assets/asset-ids.txt";
}

/*
 * Presses the options line that starts the offset test and checks both outcomes: a chart that
 * cannot be read leaves the player where they were with the reason in the line's description, and
 * a readable one leads to the play screen. The fixture registers an in-memory text library as the
 * default one, so each test decides what the chart file holds. The static fields of PlayState are
 * cleared before and after each test.
 */
#include <gtest/gtest.h>

#include "OptionsTestSupport.h"
#include "engine/FlxState.h"
#include "platform/assets/Assets.h"
#include "source/app/Paths.h"
#include "source/options/Options.h"
#include "source/play/PlayState.h"
#include "tests/game_song/SongTestSupport.h"
#include "tests/support/GameHarness.h"

using platform::assets::Assets;

namespace {

struct OffsetTestFixture : optionstest::SaveFixture {
    rt::Ref<songtest::TextLibrary> library = rt::make<songtest::TextLibrary>();
    std::unique_ptr<enginegame::GameHarness> game;
    void SetUp() override {
        SaveFixture::SetUp();
        platform::Lib::current()->removeChildren();
        stage->removeChildren();
        Assets::reset();
        Paths::currentLevel.reset();
        // Registered after the reset and before the game starts, so lookups find the test's texts
        // from the first frame.
        Assets::registerLibrary("default", library);
        game = std::make_unique<enginegame::GameHarness>(&zazovu::FlxState::staticClass());
        game->frame(10);
        PlayState::SONG = nullptr;
        PlayState::offsetTesting = false;
    }
    void TearDown() override {
        game.reset();
        Assets::reset();
        Paths::currentLevel.reset();
        PlayState::SONG = nullptr;
        PlayState::offsetTesting = false;
        SaveFixture::TearDown();
    }
};

}  // namespace

TEST_F(OffsetTestFixture, AChartThatCannotBeReadLeavesThePlayerOnTheMenuWithTheReason) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> texts;
        const char* reason;
    };
    // One case has no file at all; the other has JSON cut off inside an array, where the reason
    // must name the file.
    for (const auto& c :
         {Case{"missing", {}, "no such asset"},
          Case{"malformed", {{"assets/data/tutorial/tutorial.json", "{\"song\": [1, 2"}}, "assets/data/tutorial/tutorial.json"}}) {
        library->texts = c.texts;
        auto before = zazovu::FlxG::get_state();
        auto line = rt::make<OffsetMenu>("");
        EXPECT_FALSE(line->press()) << c.name;
        // Ten frames give a requested switch time to happen, so an unchanged state afterwards
        // means none took place.
        game->frame(10);
        EXPECT_EQ(zazovu::FlxG::get_state(), before) << c.name;
        EXPECT_FALSE(PlayState::offsetTesting) << c.name;
        EXPECT_FALSE(PlayState::SONG) << c.name;
        EXPECT_NE(line->getDescription().find("The offset test cannot start: "), std::string::npos) << c.name;
        EXPECT_NE(line->getDescription().find(c.reason), std::string::npos) << c.name << ": " << line->getDescription();
    }
}

TEST_F(OffsetTestFixture, ATutorialChartStartsTheTestPlay) {
    library->texts = {{"assets/data/tutorial/tutorial.json", R"({"song":{"song":"Tutorial","bpm":100,"speed":1,"notes":[]}})"}};
    // Both start away from the values expected below, so the checks show that the press itself
    // clears them.
    PlayState::isStoryMode = true;
    PlayState::storyDifficulty = 2;
    EXPECT_FALSE(rt::make<OffsetMenu>("")->press());
    ASSERT_TRUE(PlayState::SONG);
    EXPECT_TRUE(PlayState::offsetTesting);
    EXPECT_FALSE(PlayState::isStoryMode);
    EXPECT_EQ(PlayState::storyDifficulty, 0);
    game->frame(10);
    EXPECT_TRUE(rt::cast<PlayState>(zazovu::FlxG::get_state()));
}

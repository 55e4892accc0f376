// What the options screens (every category, the key binds, the HUD editor) and the results
// screen ask of the content, against the hand-kept list assets/asset-ids.txt.
#include <gtest/gtest.h>

#include "PauseTestSupport.h"
#include "engine/FlxG.h"
#include "engine/input/keyboard/FlxKey.h"
#include "runtime/Json.h"
#include "source/options/GameplayCustomizeState.h"
#include "source/options/OptionsMenu.h"
#include "source/results/ResultsScreen.h"
#include "source/song/Replay.h"
#include "tests/support/AskedAssetIds.h"

using zazovu::FlxG;
using zazovu::input::keyboard::FlxKey;

namespace {

using ScreenIds = pausetest::GameFixture;

}  // namespace

TEST_F(ScreenIds, TheOptionsScreensAskOnlyForListedIds) {
    testsupport::AskedAssetIds ids;
    auto options = rt::make<OptionsMenu>();
    FlxG::switchState(options);
    frames(2);
    ASSERT_EQ(FlxG::get_state(), options);
    // Each category in turn, down from the first.
    for (int category = 0; category < 3; ++category) {
        for (int i = 0; i < category; ++i) tap(FlxKey::DOWN);
        tap(FlxKey::ENTER);
        ASSERT_TRUE(options->isCat) << category;
        frames(2);
        tap(FlxKey::ESCAPE);
        ASSERT_FALSE(options->isCat) << category;
    }
    tap(FlxKey::ENTER);  // Gameplay; its first line opens the key binds
    tap(FlxKey::ENTER);
    ASSERT_TRUE(options->subState);
    frames(5);
    tap(FlxKey::ESCAPE);
    frames(150);
    EXPECT_FALSE(options->subState);

    auto editor = rt::make<GameplayCustomizeState>();
    FlxG::switchState(editor);
    frames(5);
    ASSERT_EQ(FlxG::get_state(), editor);
    EXPECT_FALSE(ids.asked.empty());
    EXPECT_EQ(ids.unlisted(), std::vector<std::string>{}) << "asked for, but not in assets/asset-ids.txt";
}

TEST_F(ScreenIds, TheResultsScreenAsksOnlyForListedIds) {
    testsupport::AskedAssetIds ids;
    PlayState::rep = rt::make<Replay>("na");
    PlayState::rep->replay.rec()->set("songNotes", rt::Json::parse("[[100,0,0,-10],[200,0,1,166]]"));
    PlayState::rep->replay.rec()->set("songJudgements", rt::Json::parse(R"(["sick","miss"])"));
    auto results = rt::make<ResultsScreen>();
    FlxG::get_state()->openSubState(results);
    frames(100);
    EXPECT_TRUE(results->members);
    EXPECT_FALSE(ids.asked.empty());
    EXPECT_EQ(ids.unlisted(), std::vector<std::string>{}) << "asked for, but not in assets/asset-ids.txt";
}

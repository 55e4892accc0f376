// The main menu: the first visit's fly-in, moving the highlight, confirming an entry, the
// hidden key sequence and the version line.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/text/FlxText.h"
#include "source/menus/FreeplayState.h"
#include "source/menus/MainMenuState.h"
#include "source/menus/StoryMenuState.h"
#include "source/play/PlayState.h"
#include "source/song/Song.h"
#include "source/startup/Main.h"
#include "tests/support/TraceCapture.h"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>

using zazovu::FlxG;
using zazovu::input::keyboard::FlxKey;

namespace {

// Runs the main menu through its first visit and later ones and checks what confirming an entry
// does. The menu keeps its fly-in progress in static flags, so a test opens it either fresh, to
// see the fly-in, or through openLater(), which sets those flags as if it were over. URLs the menu
// opens land in a list instead of a browser, except where a test restores the real opener. Waits
// are counted in frames of 10 ms, and requested() tells whether a screen change was asked for.
struct MainMenu : menutest::MenuGame {
    std::vector<std::string> opened;
    void SetUp() override {
        MenuGame::SetUp();
        // The lambda captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed; otherwise a later call would reach a dead object.
        platform::Lib::setUrlOpener([this](const std::string& url, const std::string&) { opened.push_back(url); });
    }
    void TearDown() override {
        platform::Lib::setUrlOpener(nullptr);
        Main::watermarks = true;
        MenuGame::TearDown();
    }
    // A later visit: the entries are in place and story mode is highlighted at once.
    rt::Ref<MainMenuState> openLater() {
        MainMenuState::firstStart = false;
        MainMenuState::finishedFunnyMove = true;
        return open<MainMenuState>();
    }
    // The entries showing their highlighted look.
    static std::vector<rt::Int> highlighted(MainMenuState& menu) {
        std::vector<rt::Int> ids;
        for (auto& item : *menu.menuItems->members) {
            auto current = item->animation->get_curAnim();
            if (current && current->name == std::optional<std::string>("selected")) ids.push_back(item->ID);
        }
        return ids;
    }
};

}  // namespace

TEST_F(MainMenu, TheFirstVisitFliesTheEntriesInAndHoldsTheSelectionUntilThen) {
    auto menu = open<MainMenuState>();
    EXPECT_FALSE(MainMenuState::firstStart);
    EXPECT_GT((*menu->menuItems->members)[0]->y, FlxG::height) << "the entries start below the screen";
    frames(30);
    tap(FlxKey::DOWN);
    EXPECT_EQ(menu->curSelected, 0);
    EXPECT_TRUE(highlighted(*menu).empty());
    // The fly-in ends between the ignored press, about 0.3 s in, and this point at 107 frames, or
    // 1.07 s. Positions are read only after another 80 frames, at 1.87 s, when the entries rest at
    // 60, 220, 380 and 540.
    frames(75);
    EXPECT_TRUE(MainMenuState::finishedFunnyMove);
    EXPECT_EQ(highlighted(*menu), std::vector<rt::Int>{0});
    frames(80);
    for (rt::Int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ((*menu->menuItems->members)[static_cast<size_t>(i)]->y, 60 + 160 * i) << i;
    tap(FlxKey::UP);
    EXPECT_EQ(menu->curSelected, 3) << "up from the top wraps to options";
    EXPECT_EQ(highlighted(*menu), std::vector<rt::Int>{3});
    tap(FlxKey::DOWN);
    EXPECT_EQ(menu->curSelected, 0);
}

TEST_F(MainMenu, AFirstMenuLeftDuringItsFlyInDoesNotLockLaterMenus) {
    open<MainMenuState>();
    frames(30);
    // Leaving now means this menu does not see its fly-in through. The later menu finds firstStart
    // already false and has to count itself as ready, or the selection would stay locked.
    FlxG::switchState(rt::make<StoryMenuState>());  // left before the fly-in ends
    frames(5);
    auto later = open<MainMenuState>();
    EXPECT_DOUBLE_EQ((*later->menuItems->members)[1]->y, 220) << "no second fly-in";
    EXPECT_EQ(highlighted(*later), std::vector<rt::Int>{0});
    tap(FlxKey::DOWN);
    EXPECT_EQ(later->curSelected, 1);
    EXPECT_EQ(highlighted(*later), std::vector<rt::Int>{1});
}

TEST_F(MainMenu, ConfirmingAnEntrySwitchesASecondLaterAndIgnoresInputMeanwhile) {
    struct Case {
        bool flashing;
        int downs;
        bool (MainMenu::*landed)();
    };
    for (auto c : {Case{false, 1, &MainMenu::switchingTo<FreeplayState>}, Case{true, 1, &MainMenu::switchingTo<FreeplayState>},
                   Case{true, 0, &MainMenu::switchingTo<StoryMenuState>}}) {
        setSaved("flashing", c.flashing);
        auto menu = openLater();
        for (int i = 0; i < c.downs; ++i) tap(FlxKey::DOWN);
        rt::Int chosen = menu->curSelected;
        tap(FlxKey::ENTER);
        EXPECT_TRUE(menu->selectedSomethin);
        // With the frame of the ENTER tap, 41 frames pass, so DOWN and ESCAPE arrive while the
        // confirmed entry is still waiting and the others are only partly faded.
        frames(40);
        tap(FlxKey::DOWN);
        tap(FlxKey::ESCAPE);
        EXPECT_EQ(menu->curSelected, chosen) << "flashing " << c.flashing;
        for (auto& item : *menu->menuItems->members)
            if (item->ID != chosen) {
                EXPECT_LT(item->alpha, 1) << "the others fade";
                EXPECT_GT(item->alpha, 0);
            }
        // 43 frames have passed since ENTER went down, so a wait above 40 puts the switch beyond
        // 0.83 s.
        int waited = framesUntilRequested(100);
        EXPECT_GT(waited, 40) << "flashing " << c.flashing;
        EXPECT_TRUE((this->*c.landed)()) << "flashing " << c.flashing << ", entry " << chosen;
        // Completes the switch before the next case opens a menu.
        frames(1);
    }
}

TEST_F(MainMenu, DonateOpensThePageAndLeavesTheMenuAsItWas) {
    auto menu = openLater();
    tap(FlxKey::DOWN);
    tap(FlxKey::DOWN);
    tap(FlxKey::ENTER);
    EXPECT_EQ(opened, std::vector<std::string>{MainMenuState::donateURL});
    EXPECT_FALSE(menu->selectedSomethin);
    // -1 means that no switch was requested; 150 frames are 1.5 s, longer than the second a
    // confirmed entry takes.
    EXPECT_EQ(framesUntilRequested(150), -1);
    tap(FlxKey::DOWN);
    EXPECT_EQ(menu->curSelected, 3);
}

TEST_F(MainMenu, ADonatePageThatCannotBeOpenedIsReportedAndTheMenuGoesOn) {
    // The real opener, with nothing on the search path to start: a machine without a browser.
    platform::Lib::setUrlOpener(nullptr);
    auto nowhere = std::filesystem::temp_directory_path() / ("menu-no-opener-" + std::to_string(::getpid()));
    std::filesystem::create_directories(nowhere);
    const char* was = std::getenv("PATH");
    // setenv can invalidate the pointer getenv returned, so the value is copied first.
    std::string savedPath = was ? was : "";
    // An empty folder as the whole search path makes starting xdg-open fail with the error text
    // expected below. The path is restored before the checks, as it belongs to the whole process
    // and not just to this test.
    setenv("PATH", nowhere.c_str(), 1);
    testsupport::TraceCapture traces;
    auto menu = openLater();
    tap(FlxKey::DOWN);
    tap(FlxKey::DOWN);
    tap(FlxKey::ENTER);
    setenv("PATH", savedPath.c_str(), 1);
    std::filesystem::remove_all(nowhere);

    const std::string why = "cannot open \"" + MainMenuState::donateURL + "\": xdg-open: No such file or directory";
    EXPECT_TRUE(traces.has(why));
    EXPECT_EQ(menu->messageText->text, why) << "the player sees why";
    EXPECT_FALSE(menu->selectedSomethin);
    tap(FlxKey::DOWN);
    EXPECT_EQ(menu->curSelected, 3) << "the menu goes on";
    EXPECT_EQ(rt::cast<MainMenuState>(harness->game->_state), menu);
}

TEST_F(MainMenu, TheOptionsEntryGoesToTheOptionsScreenWhenThereIsOne) {
    auto menu = openLater();
    tap(FlxKey::UP);
    tap(FlxKey::ENTER);
    // Looked up by name at run time, so the test builds whether or not the program has that class.
    const rt::ClassInfo* options = rt::ClassInfo::byName("OptionsMenu");
    if (!options) {
        EXPECT_FALSE(menu->selectedSomethin);
        EXPECT_EQ(menu->messageText->text, "The options screen is not available.");
        EXPECT_EQ(framesUntilRequested(150), -1);
    } else {
        EXPECT_TRUE(menu->selectedSomethin);
        ASSERT_GT(framesUntilRequested(150), 0);
        EXPECT_EQ(&requested()->classInfo(), options);
    }
}

TEST_F(MainMenu, TheHiddenSequenceCountsMatchedDigitsAndRestartsOnAWrongKey) {
    auto menu = openLater();
    struct Step {
        rt::Int key;
        rt::Int order;
    };
    // The sequence is 2, 7, 1, 5, 0, and digits of the number pad count too. The A key drops the
    // count to 0, but TWO after three matches gives 1: a wrong key that is itself the first digit
    // starts a new attempt.
    for (auto step : {Step{FlxKey::TWO, 1}, Step{FlxKey::NUMPADSEVEN, 2}, Step{FlxKey::ONE, 3}, Step{FlxKey::A, 0}, Step{FlxKey::TWO, 1},
                      Step{FlxKey::SEVEN, 2}, Step{FlxKey::ONE, 3}, Step{FlxKey::TWO, 1}, Step{FlxKey::SEVEN, 2}, Step{FlxKey::ONE, 3},
                      Step{FlxKey::NUMPADFIVE, 4}, Step{FlxKey::SIX, 0}}) {
        tap(step.key);
        EXPECT_EQ(menu->theCodeOrder, step.order) << "after key " << step.key;
        // ZERO is by default also a mute key of the sound front end, so the list has to be empty
        // while that digit is awaited and filled again when SIX breaks the sequence.
        EXPECT_EQ(FlxG::sound->muteKeys->empty(), step.order == 4) << "the mute keys are off only while the last digit is awaited";
    }
    EXPECT_FALSE(requested());
}

TEST_F(MainMenu, TheHiddenSequenceStartsTheHiddenSongOnHard) {
    PlayState::storyWeek = 3;
    auto menu = openLater();
    for (rt::Int key : {FlxKey::TWO, FlxKey::SEVEN, FlxKey::ONE, FlxKey::FIVE}) tap(key);
    // The last digit goes down and is not released, so the mute check below holds for a key still
    // pressed when the play screen is requested.
    key(platform::events::KeyboardEvent::KEY_DOWN, FlxKey::ZERO);
    frames(1);
    EXPECT_TRUE(switchingTo<PlayState>());
    ASSERT_TRUE(PlayState::SONG);
    EXPECT_EQ(PlayState::SONG->song, "Piracy");
    EXPECT_EQ(PlayState::storyDifficulty, 2);
    EXPECT_FALSE(PlayState::isStoryMode);
    EXPECT_EQ(PlayState::storyWeek, 3) << "kept";
    EXPECT_TRUE(FlxG::sound->muteKeys->empty()) << "the last digit does not mute the play screen";
}

TEST_F(MainMenu, AnUnreadableHiddenSongKeepsThePlayerOnTheMenu) {
    overlay->texts["assets/data/piracy/piracy-hard.json"] = "not a chart";
    auto menu = openLater();
    for (rt::Int key : {FlxKey::TWO, FlxKey::SEVEN, FlxKey::ONE, FlxKey::FIVE, FlxKey::ZERO}) tap(key);
    EXPECT_FALSE(requested());
    EXPECT_FALSE(PlayState::SONG);
    EXPECT_EQ(menu->messageText->text.rfind("Cannot start Piracy: ", 0), 0u) << menu->messageText->text;
    tap(FlxKey::DOWN);
    EXPECT_EQ(menu->curSelected, 1) << "the menu still answers";
}

TEST_F(MainMenu, TheVersionLineNamesTheEngineOnlyWithTheWatermark) {
    struct Case {
        bool watermarks;
        std::string text;
    };
    for (const auto& c : {Case{false, "0.2.7.1"}, Case{true, "0.2.7.1 TVL - 1.5.4 Vesk Engine"}}) {
        Main::watermarks = c.watermarks;
        auto menu = openLater();
        EXPECT_EQ(menu->versionShit->text, c.text);
    }
}

TEST_F(MainMenu, TheCameraFollowLerpScalesWithTheFrameRateCap) {
    struct Case {
        double cap, lerp;
    };
    // The lerp is 36 divided by the cap: 36 / 60 = 0.6 and 36 / 240 = 0.15. With more frames a
    // second, each moves the camera less, which keeps its speed about the same.
    for (auto c : {Case{60, 0.6}, Case{120, 0.3}, Case{240, 0.15}}) EXPECT_DOUBLE_EQ(MainMenuState::followLerpFor(c.cap), c.lerp) << c.cap;
}

// The outdated-version notice and the portal glue while logged out.
#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/FlxSprite.h"
#include "platform/Lib.h"
#include "platform/app/Application.h"
#include "platform/events/KeyboardEvent.h"
#include "source/app/PLio.h"
#include "source/controls/PlayerSettings.h"
#include "source/menus/MainMenuState.h"
#include "source/menus/OutdatedSubState.h"
#include "tests/support/GameHarness.h"
#include "tests/support/RecordingPortal.h"
#include "tests/support/TraceCapture.h"

// The running version is taken from MainMenuState, so raising it does not break this test, while
// the rest of the wording is pinned letter by letter.
TEST(OutdatedNotice, TheTextShowsBothVersionsAndTheChanges) {
    EXPECT_EQ(OutdatedSubState::noticeText(),
              "Your Vesk Engine is outdated!\nYou are on " + MainMenuState::veskEngineVer +
                  "\nwhile the most recent version is IDFK LOL.\n\nWhat's new:\n\ndk\n& more changes and bugfixes in the full changelog"
                  "\n\nPress Space to view the full changelog and update\nor ESCAPE to ignore this");
}

TEST(OutdatedNotice, AcceptOpensTheChangelogAndStaysBackGoesToTheMainMenu) {
    std::vector<std::string> opened;
    // Records the address instead of opening a browser. The lambda refers to the local vector, so
    // the opener has to be taken out again before the test ends.
    platform::Lib::setUrlOpener([&](const std::string& url, const std::string&) { opened.push_back(url); });
    // Declared before the harness and so destroyed after it: the game still has its save while it
    // shuts down.
    screentest::ScratchSave save;
    enginegame::GameHarness harness(&OutdatedSubState::staticClass(), 100);
    PlayerSettings::init();
    harness.frame(10);
    // One whole key stroke. The frame between down and up lets the state see the key as pressed;
    // the frame after the release lets the next stroke count as a new one and lets a requested
    // switch take place.
    auto press = [&](rt::Int key) {
        harness.stage->dispatchEvent(
            rt::make<platform::events::KeyboardEvent>(platform::events::KeyboardEvent::KEY_DOWN, true, false, key, key));
        harness.frame(10);
        harness.stage->dispatchEvent(
            rt::make<platform::events::KeyboardEvent>(platform::events::KeyboardEvent::KEY_UP, true, false, key, key));
        harness.frame(10);
    };
    // The cast gives null when the current state is of another class, so it doubles as the check
    // of which screen is showing.
    auto notice = rt::cast<OutdatedSubState>(harness.game->_state);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->logo->y, -180);
    EXPECT_EQ(notice->logo->x, 1280 - notice->logo->frameHeight);
    // 32 is the space key: it opens the changelog address, made of the base and the version text,
    // and leaves the notice up with leftState unset.
    press(32);
    EXPECT_EQ(opened, std::vector<std::string>{OutdatedSubState::changelogBase + "IDFK LOL"});
    EXPECT_TRUE(rt::cast<OutdatedSubState>(harness.game->_state));
    EXPECT_FALSE(OutdatedSubState::leftState);
    // 27 is the escape key. It sets leftState and goes to the main menu, which is already current
    // when press() returns because of its second frame.
    press(27);
    EXPECT_TRUE(OutdatedSubState::leftState);
    EXPECT_TRUE(rt::cast<MainMenuState>(harness.game->_state));
    platform::Lib::setUrlOpener(nullptr);
}

TEST(OutdatedNotice, TheBackgroundWalksItsColoursEveryTwoSeconds) {
    enginegame::GameHarness harness(&OutdatedSubState::staticClass(), 100);
    screentest::ScratchSave save;
    harness.frame(10);
    auto notice = rt::cast<OutdatedSubState>(harness.game->_state);
    ASSERT_TRUE(notice);
    // colorRotation holds the index the next tween will take. It starts at 1, and each firing uses
    // it and then moves it on by one, wrapping from 3 to 0. After the firing at 2 s it is 2, so
    // the sample at 3 s reads 2; the one at 7 s, after three firings, reads 0.
    std::vector<rt::Int> rotations;
    // Looked at halfway between the timer's firings, at 3, 5, 7, 9 and 11 s.
    for (int second = 1; second <= 11; ++second) {
        // 100 frames of 10 ms make one second of game time.
        for (int frame = 0; frame < 100; ++frame) harness.frame(10);
        if (second % 2 == 1 && second >= 3) rotations.push_back(notice->colorRotation);
    }
    // The first tween goes to colour 1, then each timer tween takes the next: 1, 1, 2, 3, 0, ...
    EXPECT_EQ(rotations, (std::vector<rt::Int>{2, 3, 0, 1, 2}));
}

// The same calls are made logged out and logged in, so the login flag alone decides whether the
// client is reached.
TEST(Portal, LoggedOutCallsTouchNoClientLoggedInOnesReachIt) {
    auto portal = std::make_shared<testsupport::RecordingPortal>();
    PLio::client = portal;
    PLio::isLoggedIn = false;
    PLio::unlockMedal(60960);
    PLio::postScore(100, "Bopeebo");
    EXPECT_TRUE(portal->calls.empty());

    PLio::isLoggedIn = true;
    PLio::unlockMedal(60960);
    // The client reports this medal as unlocked already, so the glue asks and stops there; 60960
    // was asked about and then unlocked.
    PLio::unlockMedal(1);
    PLio::postScore(100, "Bopeebo");
    // No board bears this song's name, so nothing is posted. "Bopeebo" matches two boards, 7 and
    // 9, and its score goes to both.
    PLio::postScore(5, "Nothing");
    EXPECT_EQ(portal->calls,
              (std::vector<std::string>{"unlocked? 60960", "unlock 60960", "unlocked? 1", "post 7 100 Uhh meow?", "post 9 100 Uhh meow?"}));
    // Client and login flag are statics; left set, they would send later tests' calls to this
    // recorder.
    PLio::isLoggedIn = false;
    PLio::client = nullptr;
}

// Follows the login handler with a client that keeps the completions it is given, so the test
// decides when the medals and the boards arrive.
TEST(Portal, TheLoginHandlerLogsInKeepsTheSessionAndAsksForMedalsAndBoards) {
    auto portal = std::make_shared<testsupport::RecordingPortal>();
    PLio::client = portal;
    PLio::isLoggedIn = false;
    PLio::scoreboardsLoaded = false;
    int dataLoaded = 0, scoresLoaded = 0;
    PLio::plDataLoaded->add(rt::Listener<void()>([&] { ++dataLoaded; }));
    PLio::plScoresLoaded->add(rt::Listener<void()>([&] { ++scoresLoaded; }));
    testsupport::TraceCapture traces;

    auto glue = rt::make<PLio>();
    rt::Dynamic login = glue->getFieldByName("onPLLogin");  // the client's completions reach the handlers by name too
    ASSERT_TRUE(login.fn());
    login.fn()->call({});
    EXPECT_TRUE(PLio::isLoggedIn);
    EXPECT_EQ(dataLoaded, 1);
    // The order matters to the check: the session is kept first, then medals and boards are asked
    // for.
    EXPECT_EQ(portal->calls, (std::vector<std::string>{"keep session", "medals", "boards"}));
    ASSERT_TRUE(portal->medalsDone && portal->boardsDone);
    portal->medalsDone();
    portal->boardsDone();
    EXPECT_EQ(traces.lines, (std::vector<std::string>{"logged in! user:tester", "shoulda got score by NOW!"}));

    // The arrival of the boards does not set this flag; the separate score handler does, and it
    // also fires plScoresLoaded.
    EXPECT_FALSE(PLio::scoreboardsLoaded);
    glue->onPLScoresFetch();
    EXPECT_TRUE(PLio::scoreboardsLoaded);
    EXPECT_EQ(scoresLoaded, 1);

    // The signals outlive the test while the listeners refer to its local counters, so they must
    // go before those counters do.
    PLio::plDataLoaded->removeAll();
    PLio::plScoresLoaded->removeAll();
    PLio::isLoggedIn = PLio::scoreboardsLoaded = false;
    PLio::client = nullptr;
}

TEST(Portal, NoLoginWithoutAnIdSetsTheVersionAndMakesNoClient) {
    bool made = false;
    // Stands in for the factory that makes the https client and notes whether it was called, so
    // the test needs no network.
    PLio::clientFactory = [&](const std::string&, const std::string&) -> std::shared_ptr<PortalClient> {
        made = true;
        return nullptr;
    };
    {
        // The application lives just for this block. Inside it the version is read from its meta
        // data and gets a "v" in front; once it is gone there is no version to read, and the same
        // code yields "vnull".
        auto application = rt::make<platform::app::Application>();
        application->meta->set("version", "0.2.7");
        PLio::noLogin("");
        EXPECT_EQ(PLio::GAME_VER, "v0.2.7");
    }
    PLio::noLogin("");
    EXPECT_EQ(PLio::GAME_VER, "vnull");
    EXPECT_FALSE(made);
    // The factory is a static as well, so the usual one is put back for the tests that follow.
    PLio::clientFactory = &PLio::httpsClient;
}

// The loading step and the loading screen: the level it sets, the joined completions of the
// loads, and the switch to the target once everything and the minimum showing time are done.
#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "platform/app/MainQueue.h"
#include "platform/assets/Assets.h"
#include "runtime/Failure.h"
#include "source/app/LoadingState.h"
#include "source/app/Paths.h"
#include "source/session/PlaySession.h"
#include "source/song/Conductor.h"
#include "source/song/Song.h"
#include "tests/support/GameHarness.h"

using platform::assets::Assets;
using screentest::MemoryLibrary;

// Each add() hands out a completion labelled with a running number and the name, where nullopt and
// no argument both become "untitled". The joined function runs at the moment the count of
// outstanding completions falls to 0, whatever order they were called in.
TEST(MultiCallback, JoinsCompletionsOnceEachInFiringOrder) {
    int joined = 0;
    auto callbacks = rt::make<MultiCallback>([&] { ++joined; }, std::string("test"));
    auto first = callbacks->add(std::string("first"));
    auto second = callbacks->add(std::nullopt);
    auto third = callbacks->add();
    EXPECT_EQ(callbacks->getUnfired(), (std::vector<std::string>{"0:first", "1:untitled", "2:untitled"}));

    screentest::TraceCapture traces;
    // Called out of order on purpose: the fired list below has to follow the calls (2, 0, 1) and
    // not the order of adding.
    third();
    first();
    first();  // a second call counts nothing
    EXPECT_EQ(joined, 0);
    // Three were added and two distinct ones have fired, so 1 is left. Had the repeated first()
    // counted, the count would be 0 and the join would have run too early.
    EXPECT_EQ(callbacks->numRemaining, 1);
    second();
    EXPECT_EQ(joined, 1);
    EXPECT_TRUE(callbacks->getUnfired().empty());
    EXPECT_EQ(callbacks->getFired(), (std::vector<std::string>{"2:untitled", "0:first", "1:untitled"}));
    EXPECT_TRUE(traces.has("test: already fired 0:first"));
    EXPECT_TRUE(traces.has("test: all callbacks fired"));

    // One more after the count reached 0 arms it again.
    auto late = callbacks->add(std::string("late"));
    // The numbering goes on from the earlier adds instead of starting again at 0, so the label
    // cannot clash with one already in the fired list.
    EXPECT_EQ(callbacks->getUnfired(), (std::vector<std::string>{"3:late"}));
    late();
    EXPECT_EQ(joined, 2);
}

namespace {

// Fixture for tests that run the loading step in a real game loop. The asset registry, the song,
// the week and the level are statics, so they are set before and cleared after each test.
struct Loading : ::testing::Test {
    // Holds no paths, so whatever a test wants present it must register or cache itself.
    rt::Ref<MemoryLibrary> plain = rt::make<MemoryLibrary>();
    std::unique_ptr<enginegame::GameHarness> harness;

    void SetUp() override {
        Assets::reset();
        Assets::registerLibrary("default", plain);
        resetConductor();
        PlaySession::storyWeek = 0;
        PlaySession::SONG = rt::make<Song>("Lesson");
        Paths::currentLevel.reset();
        // Built after the libraries and the song are in place, since the first frame already runs
        // game code that may look at them.
        harness = std::make_unique<enginegame::GameHarness>(&zazovu::FlxState::staticClass());
        harness->frame(10);
    }
    void TearDown() override {
        // The game goes first, so that completions still queued find no running screen to switch.
        // The queue is then drained until nothing is pending, as one completion may post another,
        // and before the registry they may use is reset.
        harness.reset();
        while (platform::app::MainQueue::pending()) platform::app::MainQueue::drain();
        Assets::reset();
        PlaySession::SONG = nullptr;
        PlaySession::storyWeek = 0;
        Paths::currentLevel.reset();
    }
    // Frames of 10 ms for `ms` milliseconds.
    void run(int ms) {
        // The step is a whole frame, so a length that is no multiple of 10 rounds up: run(25)
        // gives three frames, run(2000) gives 200.
        for (int t = 0; t < ms; t += 10) harness->frame(10);
    }
    // switchState just files a request; the frame after it makes the screen current. Callers can
    // therefore read screen->callbacks at once, but one frame of showing time has already gone by.
    rt::Ref<LoadingState> openLoadingScreen(const rt::Ref<zazovu::FlxState>& target) {
        auto screen = rt::make<LoadingState>(target, false);
        zazovu::FlxG::switchState(screen);
        harness->frame(10);
        return screen;
    }
};

}  // namespace

TEST_F(Loading, TheStepSetsTheWeekLevelAndSwitchesStraightToTheTarget) {
    auto target = rt::make<zazovu::FlxState>();
    LoadingState::loadAndSwitchState(target, true);  // no music playing: nothing to stop
    EXPECT_EQ(Paths::currentLevel, std::optional<std::string>("week0"));
    // Read without running a frame: the request is filed during the call itself, with no loading
    // screen in between.
    EXPECT_EQ(harness->game->_requestedState, target);
    PlaySession::storyWeek = 3;
    // getNextState returns the very target it was given, and setting the level is its side effect:
    // storyWeek 3 becomes "week3".
    EXPECT_EQ(LoadingState::getNextState(target), target);
    EXPECT_EQ(Paths::currentLevel, std::optional<std::string>("week3"));
}

// Takes away each reason to wait but the intro: no vocals are needed, the song's sound is cached
// and the libraries are registered. For storyWeek 0 the library to have is "tutorial", although
// the level is named "week0".
TEST_F(Loading, WithEverythingPresentOnlyTheMinimumShowingTimeIsWaitedFor) {
    PlaySession::SONG->needsVoices = false;
    for (auto name : {"songs", "shared", "tutorial"}) Assets::registerLibrary(name, rt::make<MemoryLibrary>());
    // Being in the cache under the song's path is what counts as loaded, so an empty object will
    // do for the sound.
    Assets::cache.setSound(LoadingState::getSongPath(), rt::make<rt::Object>());
    auto target = rt::make<zazovu::FlxState>();
    auto screen = openLoadingScreen(target);
    ASSERT_EQ(harness->game->_state, screen);
    ASSERT_TRUE(screen->callbacks);
    // "introComplete" is added even with nothing to load; it alone holds the screen for the
    // minimum time.
    EXPECT_EQ(screen->callbacks->getUnfired(), (std::vector<std::string>{"0:introComplete"}));
    // Game time, not the frames' gaps, counts: the switch comes once 1.5 s of it passed.
    double gameTime = 0;
    // The 3 s bound, twice the expected time, ends the loop if the switch does not come; the check
    // after it then fails instead of the test hanging.
    while (harness->game->_state == screen && gameTime < 3) {
        harness->frame(10);
        gameTime += zazovu::FlxG::elapsed;
    }
    EXPECT_EQ(harness->game->_state, target);
    // The tolerance is two frames of 10 ms, because the switch can fall on a frame boundary only
    // and the frame that opened the screen is not summed.
    EXPECT_NEAR(gameTime, LoadingState::MIN_SHOW_SECONDS, 0.02);
    EXPECT_EQ(screen->callbacks, nullptr);  // dropped when the screen went
}

// Makes the loads fail in two ways: "songs" is registered but empty, so song and vocals are not
// found, and the other two libraries have manifest paths that do not exist. A failed load must
// still fire its completion, or the count would not reach 0 and the player would be stuck here.
TEST_F(Loading, EveryLoadIsJoinedInOrderAndFailedLoadsStillLetTheScreenGoOn) {
    PlaySession::storyWeek = 2;
    Assets::registerLibrary("songs", rt::make<MemoryLibrary>());
    // A path entry makes the library known though not yet loaded. Without one, checkLibrary fails
    // outright, as the next test shows.
    Assets::libraryPaths["shared"] = "/nonexistent/shared.json";
    Assets::libraryPaths["week2"] = "/nonexistent/week2.json";
    auto target = rt::make<zazovu::FlxState>();
    // Opened before the screen, so that traces made while the loads start are caught as well.
    screentest::TraceCapture traces;
    auto screen = openLoadingScreen(target);
    ASSERT_TRUE(screen->callbacks);
    EXPECT_EQ(screen->callbacks->getUnfired(),
              (std::vector<std::string>{"0:introComplete", "1:song:" + LoadingState::getSongPath(),
                                        "2:song:" + LoadingState::getVocalPath(), "3:library:shared", "4:library:week2"}));
    // Longer than the 1.5 s minimum, which leaves the failed loads time to report back.
    run(2000);
    EXPECT_EQ(harness->game->_state, target);
    EXPECT_EQ(screen->callbacks, nullptr);
    EXPECT_TRUE(traces.has("false"));
}

// "week9" is neither registered nor given a manifest path, so there is nothing to load it from and
// the failure has to name it.
TEST_F(Loading, AnUnknownLevelLibraryIsAFailureNamingIt) {
    Assets::registerLibrary("songs", rt::make<MemoryLibrary>());
    Assets::registerLibrary("shared", rt::make<MemoryLibrary>());
    PlaySession::SONG->needsVoices = false;
    auto screen = rt::make<LoadingState>(rt::make<zazovu::FlxState>(), false);
    // The screen is not switched to here, so the joined callback is put in by hand before
    // checkLibrary is called directly.
    screen->callbacks = rt::make<MultiCallback>();
    try {
        screen->checkLibrary("week9");
        FAIL() << "no failure";
    } catch (const rt::Failure& failure) {
        EXPECT_EQ(failure.message(), "Missing library: week9");
    }
}

// Scripts reach the song library's future and a joined callback's handed-out completions by name.
TEST_F(Loading, TheSongLibraryFutureAndTheJoinedCompletionsAnswerByName) {
    auto songs = rt::make<MemoryLibrary>();
    Assets::registerLibrary("songs", songs);
    // The library is already registered, so the future is complete when it is handed out.
    rt::Dynamic future = LoadingState::staticClass().getStaticByName("initSongsManifest").fn()->call({});
    ASSERT_TRUE(future.rec());
    rt::Dynamic got;
    // The listener gets the library as its first argument. It runs within this call, which is why
    // `got` can be checked with no frame or drain in between.
    rt::Dynamic chained = future.rec()->get("onComplete").fn()->call({rt::Dynamic::function([&](const std::vector<rt::Dynamic>& a) {
        got = a.at(0);
        return rt::Dynamic();
    })});
    EXPECT_EQ(got.object(), songs);
    // onComplete answers with the same future, so script calls can be chained.
    EXPECT_EQ(chained.rec(), future.rec());

    int joined = 0;
    auto callbacks = rt::make<MultiCallback>([&] { ++joined; });
    // The completion comes back as a callable value; calling it by way of rt::Dynamic moves "0:by
    // name" from the unfired map to the fired list and runs the join, just as the typed call does.
    rt::Dynamic done = callbacks->getFieldByName("add").fn()->call({"by name"});
    ASSERT_TRUE(done.fn());
    ASSERT_TRUE(callbacks->getFieldByName("unfired").stringMap());
    EXPECT_TRUE(callbacks->getFieldByName("unfired").stringMap()->has("0:by name"));
    done.fn()->call({});
    EXPECT_EQ(joined, 1);
    EXPECT_EQ(callbacks->getFieldByName("fired").arr()->at(0), rt::Dynamic("0:by name"));
    EXPECT_EQ(callbacks->getFieldByName("unfired").stringMap()->size(), 0u);
}

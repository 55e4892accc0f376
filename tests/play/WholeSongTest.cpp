// The whole play of a generated song, from the set-up to the next screen; labelled "play", since
// each play takes half a minute.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/FlxG.h"
#include "platform/app/MainQueue.h"
#include "platform/assets/FolderAssetLibrary.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/storage/StorageFolder.h"
#include "source/app/Paths.h"
#include "source/menus/FreeplayState.h"
#include "source/menus/MainMenuState.h"
#include "source/menus/TitleState.h"
#include "source/play/Note.h"
#include "source/results/ResultsScreen.h"
#include "tests/game_play/PlayFixture.h"
#include "tests/support/AskedAssetIds.h"
#include "tests/support/EngineState.h"

namespace fs = std::filesystem;
using zazovu::FlxG;

namespace {

// The generated game's files, from tools/contentgen.
fs::path generatedAssets() { return fs::path(TUNEVALE_BINARY_DIR) / "assets"; }

struct Outcome {
    rt::Int score = 0;
    double accuracy = 0;
    rt::Int sicks = 0, goods = 0, bads = 0, shits = 0, misses = 0;
    double endedAt = 0;     // the song position when the next screen followed
    double songLength = 0;  // the instrumental's length
    bool freePlayFollowed = false;
    bool resultsFollowed = false;
    double healthAfterMiss = 0, healthBeforeMiss = 0;
    rt::Int comboAfterMiss = -1;
    std::string replay;  // the replay file's text
    size_t heads = 0;
};

// Plays the shortest generated song, easy, in free play: every player note is pressed on the
// frame its time is reached (inside the sick window at 120 frames a second) and held through its
// trail, except the one at `missedAt`, which is never pressed.
struct WholeSong : gameplay::PlayScreen {
    double missedAt = 6800;

    void SetUp() override {
        if (!fs::is_directory(generatedAssets() / "data" / "test"))
            GTEST_SKIP() << "build the game_content target first (" << generatedAssets() << ")";
        // Played for its numbers and files, not its pictures: a small game draws less.
        harnessSetup.gameWidth = 320;
        harnessSetup.gameHeight = 180;
        gameplay::PlayScreen::SetUp();
        // The song's files below the scratch folder; replays are written into a folder of its own.
        fs::create_directories(work / "assets" / "replays");
        for (auto& entry : fs::directory_iterator(generatedAssets()))
            if (entry.path().filename() != "replays") fs::create_directory_symlink(entry.path(), work / "assets" / entry.path().filename());
        auto library = rt::make<platform::assets::FolderAssetLibrary>(work.string());
        platform::assets::Assets::reset();
        for (const char* name : {"default", "songs", "shared"}) platform::assets::Assets::registerLibrary(name, library);
        Paths::currentLevel.reset();
        Replay::clock = [] { return 1.7e12; };
        TitleState::initialized = false;
        testsupport::resetTransitionStatics();
    }
    void TearDown() override {
        Replay::clock = nullptr;
        platform::assets::Assets::reset();
        gameplay::PlayScreen::TearDown();
    }

    void key(const char* type, rt::Int code) {
        harness->stage->dispatchEvent(rt::make<platform::events::KeyboardEvent>(type, true, false, 0, code));
    }

    Outcome play() {
        Outcome out;
        setting("scoreScreen", false);
        setting("frames", 10);
        setting("scrollSpeed", 1);
        PlayState::storyDifficulty = 0;
        PlayState::SONG = Song::loadFromJson("test-easy", "test");
        EXPECT_TRUE(PlayState::SONG);
        if (!PlayState::SONG) return out;
        auto screen = start(PlayState::SONG);
        if (!screen) return out;
        playThrough(screen, out);
        return out;
    }

    // Presses the notes of the running play screen until the next screen follows.
    void playThrough(const rt::Ref<PlayState>& screen, Outcome& out) {
        static const rt::Int arrows[] = {37, 40, 38, 39};
        struct Press {
            double at, until;
            rt::Int lane;
        };
        std::vector<Press> presses;
        auto collect = [&](const rt::Ref<Note>& n) {
            if (n && n->mustPress && !n->isSustainNote && n->strumTime != missedAt)
                presses.push_back({n->strumTime, n->strumTime + n->sustainLength + 60, n->noteData});
            if (n && n->mustPress && !n->isSustainNote) ++out.heads;
        };
        for (auto& n : *screen->notes->members) collect(n);
        for (auto& n : *screen->unspawnNotes) collect(n);
        std::vector<bool> down(presses.size(), false), up(presses.size(), false);

        for (int frame = 0; frame < 120 * 60; ++frame) {
            double now = Conductor::songPosition;
            for (size_t i = 0; i < presses.size(); ++i) {
                if (!down[i] && now >= presses[i].at - 4) {
                    key("keyDown", arrows[presses[i].lane]);
                    down[i] = true;
                }
                if (down[i] && !up[i] && now >= presses[i].until) {
                    key("keyUp", arrows[presses[i].lane]);
                    up[i] = true;
                }
            }
            if (out.comboAfterMiss < 0 && now > missedAt + 200 && PlayState::instance == screen.get()) {
                out.comboAfterMiss = screen->combo;
                out.healthAfterMiss = screen->health;
            }
            if (now < missedAt) out.healthBeforeMiss = screen->health;
            frames(1);
            platform::app::MainQueue::drain();
            bool results = bool(rt::cast<ResultsScreen>(screen->subState));
            if (results || rt::cast<FreeplayState>(FlxG::get_state())) {
                out.resultsFollowed = results;
                out.freePlayFollowed = !results;
                out.endedAt = Conductor::songPosition;
                break;
            }
        }
        out.score = screen->songScore;
        out.accuracy = screen->accuracy;
        out.songLength = screen->songLength;
        out.sicks = PlayState::sicks;
        out.goods = PlayState::goods;
        out.bads = PlayState::bads;
        out.shits = PlayState::shits;
        out.misses = PlayState::misses;
        for (auto& entry : fs::directory_iterator(work / "assets" / "replays")) {
            std::ifstream file(entry.path());
            std::stringstream text;
            text << file.rdbuf();
            out.replay = text.str();
            fs::remove(entry.path());
        }
    }
};

}  // namespace

TEST_F(WholeSong, EveryNoteHitOnTimeScoresSickAndTheMissCostsHealthAndTheCombo) {
    Outcome out = play();
    ASSERT_TRUE(out.freePlayFollowed) << "the song ended and the free-play list followed";
    ASSERT_EQ(out.heads, 15u);
    EXPECT_EQ(out.sicks, 14);
    EXPECT_EQ(out.goods + out.bads + out.shits, 0);
    EXPECT_EQ(out.misses, 1);
    EXPECT_EQ(out.comboAfterMiss, 0) << "the late note broke the combo";
    EXPECT_LT(out.healthAfterMiss, out.healthBeforeMiss);
    // 350 for each sick head, 10 off for the miss.
    EXPECT_EQ(out.score, 14 * 350 - 10);
    EXPECT_GT(out.accuracy, 80);
    EXPECT_LT(out.accuracy, 100);
    // The song ends with its instrumental.
    EXPECT_GT(out.songLength, 14000);
    EXPECT_NEAR(out.endedAt, out.songLength, 50);
    EXPECT_FALSE(out.replay.empty()) << "the play was recorded";
}

TEST_F(WholeSong, TheSamePlayTwiceGivesTheSameScoreAccuracyAndReplay) {
    Outcome first = play();
    ASSERT_TRUE(first.freePlayFollowed);
    Outcome second = play();
    ASSERT_TRUE(second.freePlayFollowed);
    EXPECT_EQ(first.score, second.score);
    EXPECT_EQ(first.accuracy, second.accuracy);
    EXPECT_EQ(first.misses, second.misses);
    EXPECT_EQ(first.replay, second.replay);
}

TEST_F(WholeSong, FromTheTitleThroughTheMenusToTheSongAndBack) {
    testsupport::AskedAssetIds ids;
    platform::storage::setRoot((work / "save").string());
    setting("scoreScreen", false);
    auto press = [&](rt::Int code) {
        key("keyDown", code);
        frames(2);
        key("keyUp", code);
        frames(2);
    };
    auto waitFor = [&](auto isThere) {
        for (int frame = 0; frame < 3000 && !isThere(); ++frame) {
            platform::app::MainQueue::drain();
            frames(1);
        }
        return isThere();
    };
    FlxG::switchState(rt::make<TitleState>());
    frames(130);
    press(13);  // past the intro
    press(13);  // confirm
    ASSERT_TRUE(waitFor([] { return bool(shown<MainMenuState>()); })) << "the main menu follows the title";
    frames(300);  // the menu items fly in
    press(40);    // to free play
    press(13);
    ASSERT_TRUE(waitFor([] { return bool(shown<FreeplayState>()); })) << "free play follows";
    frames(120);
    press(37);  // easy
    press(13);
    ASSERT_TRUE(waitFor([] { return PlayState::instance && PlayState::instance->generatedMusic; })) << "the first song starts";
    auto screen = PlayState::instance->self<PlayState>();
    EXPECT_EQ(PlayState::storyDifficulty, 0);
    // Miss the second of the player's notes.
    std::vector<double> heads;
    for (auto& n : *screen->notes->members)
        if (n && n->mustPress && !n->isSustainNote) heads.push_back(n->strumTime);
    for (auto& n : *screen->unspawnNotes)
        if (n->mustPress && !n->isSustainNote) heads.push_back(n->strumTime);
    ASSERT_GE(heads.size(), 2u);
    missedAt = heads[1];
    Outcome out;
    playThrough(screen, out);
    // The title bound the game's own save, whose settings show the results after a song.
    ASSERT_TRUE(out.resultsFollowed) << "the song ended and the results followed";
    EXPECT_EQ(out.misses, 1);
    EXPECT_EQ(out.sicks, rt::Int(heads.size()) - 1);
    EXPECT_EQ(out.score, (rt::Int(heads.size()) - 1) * 350 - 10);
    EXPECT_NEAR(out.endedAt, out.songLength, 50);
    EXPECT_FALSE(out.replay.empty());
    // The list of what the content must hold keeps up with what the code asks for.
    EXPECT_GT(ids.asked.size(), 20u);
    EXPECT_EQ(ids.unlisted(), std::vector<std::string>{}) << "asked for on the way, but not in assets/asset-ids.txt";
}

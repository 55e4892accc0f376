// The pre-cache screen: what its loader lists and decodes, that the caches are filled and the
// title switched to on the main thread, and that missing folders still lead on.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include "ScreenTestSupport.h"
#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/FlxSprite.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/text/FlxText.h"
#include "platform/app/MainQueue.h"
#include "platform/display/BitmapData.h"
#include "platform/image/PngWriter.h"
#include "platform/presence/PresenceClient.h"
#include "source/menus/TitleState.h"
#include "source/startup/Caching.h"
#include "tests/support/GameHarness.h"

namespace fs = std::filesystem;
using platform::app::MainQueue;
using platform::assets::Assets;
using platform::assets::AssetType;

namespace {

// A sound the decoder stand-in makes, with the thread it was made on.
class FakeSound : public rt::Object {
    RT_CLASS(FakeSound)
public:
    // Compared with the test's own thread to prove that decoding didn't happen on the main thread.
    std::thread::id madeOn;
};

// Runs the pre-cache screen against a throwaway game folder. The screen's loader works on its own
// thread and passes results on through MainQueue. The fixture keeps that queue in the tests'
// hands, so they can look at the state before and after each hand-over.
struct PreCache : ::testing::Test {
    // The process id in the name keeps test processes running at the same time out of each other's
    // files.
    fs::path folder = fs::temp_directory_path() / ("precache-" + std::to_string(::getpid()));
    // Taken when the fixture is constructed, before SetUp changes the working directory. The saved
    // decoder relies on the same order.
    fs::path savedFolder = fs::current_path();
    Assets::SoundDecoder savedDecoder = Assets::soundDecoder;
    std::unique_ptr<enginegame::GameHarness> harness;
    std::unique_ptr<screentest::ScratchSave> save;
    // Guards the list below: the decoder appends to it on the loader's thread, and the test reads
    // it on the main one.
    std::mutex decodedLock;
    std::vector<std::string> decoded;

    void SetUp() override {
        // Clears whatever a run that broke off may have left under the same name.
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::current_path(folder);
        Caching::gameFolder = (folder / "game").string();
        platform::presence::PresenceClient::setSocketPath((folder / "no-presence.sock").string());
        Assets::reset();
        // Records the id together with the file's contents, so a test can tell that the right
        // bytes reached the right id. It captures the fixture, so TearDown must put the saved
        // decoder back.
        Assets::soundDecoder = [this](const rt::Bytes& bytes, const std::string& id, bool) -> rt::Ref<rt::Object> {
            std::lock_guard hold(decodedLock);
            decoded.push_back(id + " " + std::string(bytes.begin(), bytes.end()));
            auto sound = rt::make<FakeSound>();
            sound->madeOn = std::this_thread::get_id();
            return sound;
        };
    }
    void TearDown() override {
        // The game goes first, while the save, the decoder and the folder it uses still exist.
        harness.reset();
        save.reset();
        Assets::soundDecoder = savedDecoder;
        Assets::reset();
        Caching::gameFolder.clear();
        TitleState::initialized = false;
        // The working directory has to leave the folder before it is deleted: some platforms
        // refuse to remove the current directory, and others leave the process without a valid
        // one.
        fs::current_path(savedFolder);
        fs::remove_all(folder);
    }

    void file(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and complete when a loader reads it.
        std::ofstream(path) << text;
    }
    void picture(const fs::path& path) {
        fs::create_directories(path.parent_path());
        // Two pixels wide, three high and four bytes each, 24 bytes in all. The unequal sides let
        // a test recognise the picture by its width.
        std::vector<std::uint8_t> rgba(2 * 3 * 4, 0xFF);
        ASSERT_TRUE(platform::image::writePng(path.string(), 2, 3, rgba.data()));
    }
    // Call it after the files and libraries are in place, because the loader may begin listing
    // folders as soon as the screen runs. The result is null if the game isn't showing a Caching
    // screen, so callers check it first.
    rt::Ref<Caching> start() {
        harness = std::make_unique<enginegame::GameHarness>(&Caching::staticClass(), 100);
        // These tests hand the loader's work to the main thread themselves.
        harness->runsMainQueue = false;
        save = std::make_unique<screentest::ScratchSave>();
        harness->frame(10);
        return rt::cast<Caching>(harness->game->_state);
    }
    // Frames, without running what the loader hands over, until it is done.
    void waitForLoader(const rt::Ref<Caching>& screen) {
        // Looks every 5 ms, for about 2.5 seconds at most, and leaves the queue undrained. Both
        // conditions are needed: before the loader has counted anything, done and toBeDone are
        // equal at 0, and a queued hand-over doesn't by itself mean that the count is complete.
        // Running out of time isn't reported here, so the caller's own checks have to show it.
        for (int i = 0; i < 500 && !(MainQueue::pending() > 0 && screen->done == screen->toBeDone); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Frames that run the hand-overs, until the title shows.
    bool reachTitle() {
        for (int i = 0; i < 500; ++i) {
            // The harness doesn't run the queue itself, so without this the switch to the title
            // would never be carried out. The frame after it lets the game act on the switch.
            MainQueue::drain();
            harness->frame(10);
            if (rt::cast<TitleState>(harness->game->_state)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
};

}  // namespace

RT_REGISTER(FakeSound, "PreCacheFakeSound", rt::Object) {}

// The loader should count one picture and three song folders. The upper-case extension and the
// text file are left out, while a song folder counts even when it holds no audio.
TEST_F(PreCache, DecodesOnItsThreadAndCachesOnTheMainThread) {
    fs::path game = folder / "game";
    picture(game / "assets/shared/images/characters/BOYFRIEND.png");
    picture(game / "assets/shared/images/characters/SHOUTY.PNG");  // the test is case-sensitive
    file(game / "assets/shared/images/characters/readme.txt", "not a picture");
    file(game / "assets/songs/Dad Battle/notes.txt", "");
    file(game / "assets/songs/vivuririr/Inst.ogg", "inst");
    file(game / "assets/songs/vivuririr/Voices.ogg", "voices");
    fs::create_directories(game / "assets/songs/bopeebo");  // no audio: counted all the same
    auto songs = rt::make<screentest::MemoryLibrary>();
    // Only ids that a library knows are cached, so both files are declared here and the library is
    // registered before the screen starts.
    songs->types["assets/songs/vivuririr/Inst.ogg"] = AssetType::MUSIC;
    songs->types["assets/songs/vivuririr/Voices.ogg"] = AssetType::SOUND;
    Assets::registerLibrary("songs", songs);

    auto screen = start();
    ASSERT_TRUE(screen);
    waitForLoader(screen);
    EXPECT_EQ(screen->toBeDone, 1 + 3);
    EXPECT_EQ(screen->done, 4);
    const std::string picture = "shared:assets/shared/images/characters/BOYFRIEND.png";
    const std::string inst = "songs:assets/songs/vivuririr/Inst.ogg";
    // Decoded already, but nothing is in the caches before the main thread takes it.
    EXPECT_FALSE(zazovu::FlxG::bitmap->get(picture));
    EXPECT_FALSE(Assets::cache.hasSound(inst));
    // A frame alone doesn't drain the queue, so the screen must still be the pre-cache one.
    harness->frame(10);
    EXPECT_TRUE(rt::cast<Caching>(harness->game->_state)) << "the switch waits for the main thread too";

    // The main thread takes the hand-overs in order: the caches first, then the switch.
    MainQueue::drain();
    auto graphic = zazovu::FlxG::bitmap->get(picture);
    ASSERT_TRUE(graphic);
    EXPECT_EQ(graphic->bitmap->get_width(), 2);
    EXPECT_EQ(zazovu::FlxG::bitmap->get("shared:assets/shared/images/characters/SHOUTY.png"), nullptr);
    auto sound = rt::cast<FakeSound>(Assets::cache.getSound(inst));
    ASSERT_TRUE(sound);
    // Cached by the main thread but made on another.
    EXPECT_NE(sound->madeOn, std::this_thread::get_id());
    EXPECT_TRUE(Assets::cache.hasSound("songs:assets/songs/vivuririr/Voices.ogg"));
    // The switch was already taken from the queue above; this runs the frames in which it takes
    // effect.
    EXPECT_TRUE(reachTitle());
    std::lock_guard hold(decodedLock);
    // A multiset, because the order in which folders are listed isn't fixed but the number of
    // decodes matters: two song folders lead to the same two files, so each is decoded twice.
    std::multiset<std::string> got(decoded.begin(), decoded.end());
    // "Dad Battle" and "vivuririr" name the same folder of audio.
    EXPECT_EQ(got, (std::multiset<std::string>{inst + " inst", inst + " inst", "songs:assets/songs/vivuririr/Voices.ogg voices",
                                               "songs:assets/songs/vivuririr/Voices.ogg voices"}));
}

// The file is on disk, but no library was registered to vouch for its id.
TEST_F(PreCache, AudioTheLibrariesDoNotKnowIsNotCached) {
    file(folder / "game/assets/songs/fresh/Inst.ogg", "inst");
    auto screen = start();
    // Reaching the title first makes sure that the loader has finished; an earlier look could find
    // the cache empty merely because nothing had been handed over yet.
    ASSERT_TRUE(reachTitle());
    EXPECT_FALSE(Assets::cache.hasSound("songs:assets/songs/fresh/Inst.ogg"));
}

TEST_F(PreCache, MissingOrEmptyFoldersLeadStraightToTheTitle) {
    for (bool empty : {false, true}) {
        if (empty) {
            fs::create_directories(folder / "game/assets/shared/images/characters");
            fs::create_directories(folder / "game/assets/songs");
        }
        auto screen = start();
        ASSERT_TRUE(screen);
        EXPECT_TRUE(reachTitle()) << (empty ? "empty" : "missing");
        // The reference held here keeps the screen readable after the title has replaced it.
        EXPECT_EQ(screen->toBeDone, 0);
        // TearDown runs once, after both passes, so the first pass has to clear its game and the
        // title's static flag itself.
        harness.reset();
        TitleState::initialized = false;
    }
}

TEST_F(PreCache, TheLogoAndTextFadeInWithTheProgress) {
    auto screen = start();
    ASSERT_TRUE(screen);
    // The loader must be finished before the test writes its own numbers into the counters, or it
    // could overwrite them.
    waitForLoader(screen);
    struct Case {
        rt::Int done, total;
        double alpha;
        // Alpha is done / total kept to four decimals, so 1 / 3 is exactly 0.3333.
        const char* text;
    } cases[] = {{3, 10, 0.3, "Loading... (3/10)"}, {1, 3, 0.3333, "Loading... (1/3)"}, {0, 7, 0, "Loading... (0/7)"}};
    for (const auto& c : cases) {
        screen->toBeDone = c.total;
        screen->done = c.done;
        screen->update(0.01);
        EXPECT_DOUBLE_EQ(screen->veskLogo->alpha, c.alpha) << c.text;
        EXPECT_DOUBLE_EQ(screen->text->alpha, c.alpha) << c.text;
        EXPECT_EQ(screen->text->text, c.text);
    }
    // All done: the display keeps what it showed last.
    screen->done = 7;
    screen->update(0.01);
    EXPECT_EQ(screen->text->text, "Loading... (0/7)");
}

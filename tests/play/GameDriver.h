#pragma once
// The whole game driven as a player drives it: the generated content below a scratch folder,
// the game's own save there, key events on the headless stage, and the notes of a running play
// screen pressed on the frame their time is reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/FlxG.h"
#include "platform/app/MainQueue.h"
#include "platform/assets/FolderAssetLibrary.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/storage/StorageFolder.h"
#include "source/app/Paths.h"
#include "source/app/VersionCheck.h"
#include "source/menus/MainMenuState.h"
#include "source/menus/StoryMenuState.h"
#include "source/menus/TitleState.h"
#include "source/play/Note.h"
#include "source/results/ResultsScreen.h"
#include "source/song/Highscore.h"
#include "tests/game_play/PlayFixture.h"
#include "tests/support/EngineState.h"

namespace wholegame {

namespace keys {
constexpr rt::Int ENTER = 13, ESCAPE = 27, LEFT = 37, UP = 38, RIGHT = 39, DOWN = 40, R = 82;
constexpr rt::Int ARROWS[] = {LEFT, DOWN, UP, RIGHT};
}  // namespace keys

// What one play of a song came to, read when the next screen followed.
struct Played {
    rt::Int score = 0;
    double accuracy = 0;
    rt::Int sicks = 0, goods = 0, bads = 0, shits = 0, misses = 0;
    size_t pressed = 0;       // the notes the player pressed
    size_t avoidedTrail = 0;  // trail pieces of the notes left alone because they hurt
    bool finished = false;    // the next screen followed within the frame limit
    bool resultsFollowed = false;
    std::string song;
};

struct Game : gameplay::PlayScreen {
    rt::Ref<rt::Array> savedWeeks;
    std::string savedVersionEndpoint;
    bool fullSize = false;

    static std::filesystem::path generatedAssets() { return std::filesystem::path(TUNEVALE_BINARY_DIR) / "assets"; }

    void SetUp() override {
        if (!std::filesystem::is_directory(generatedAssets() / "data" / "zodave"))
            GTEST_SKIP() << "build the game_content target first (" << generatedAssets() << ")";
        // The whole game is played for what it keeps and shows in numbers, not for pictures:
        // a small game draws a sixteenth of the pixels of a full-size one. A test of what the
        // camera shows sets fullSize first.
        harnessSetup.gameWidth = fullSize ? 1280 : 320;
        harnessSetup.gameHeight = fullSize ? 720 : 180;
        gameplay::PlayScreen::SetUp();
        namespace fs = std::filesystem;
        // The song offset files and replays are written below the scratch folder, so the data
        // and replay folders are copies of their own; the rest is linked.
        fs::create_directories(work / "assets" / "replays");
        for (auto& entry : fs::directory_iterator(generatedAssets())) {
            auto name = entry.path().filename();
            if (name == "replays") continue;
            if (name == "data")
                fs::copy(entry.path(), work / "assets" / "data", fs::copy_options::recursive);
            else
                fs::create_directory_symlink(entry.path(), work / "assets" / name);
        }
        auto library = rt::make<platform::assets::FolderAssetLibrary>(work.string());
        platform::assets::Assets::reset();
        for (const char* name : {"default", "songs", "shared"}) platform::assets::Assets::registerLibrary(name, library);
        Paths::currentLevel.reset();
        Replay::clock = [] { return 1.7e12; };
        platform::storage::setRoot((work / "save").string());
        // Each test starts as the program does: no title shown yet, so no screen transitions
        // set (the first title sets them for every later screen).
        TitleState::initialized = false;
        testsupport::resetTransitionStatics();
        // The title's version check asks a port where nothing listens: it fails at once, where
        // the real address would wait on the network's name lookup within the frame limits.
        savedVersionEndpoint = VersionCheck::endpoint;
        VersionCheck::endpoint = "https://localhost:1/version.txt";
        savedWeeks = StoryMenuState::weekUnlocked;
        StoryMenuState::weekUnlocked = std::make_shared<rt::Array>(*savedWeeks);
        Highscore::songScores = std::make_shared<rt::StringMap>();
        Highscore::songCombos = std::make_shared<rt::StringMap>();
    }
    void TearDown() override {
        if (savedWeeks) StoryMenuState::weekUnlocked = savedWeeks;
        if (!savedVersionEndpoint.empty()) VersionCheck::endpoint = savedVersionEndpoint;
        Highscore::songScores = std::make_shared<rt::StringMap>();
        Highscore::songCombos = std::make_shared<rt::StringMap>();
        Replay::clock = nullptr;
        platform::assets::Assets::reset();
        gameplay::PlayScreen::TearDown();
    }

    void key(const char* type, rt::Int code) {
        harness->stage->dispatchEvent(rt::make<platform::events::KeyboardEvent>(type, true, false, 0, code));
    }
    void press(rt::Int code) {
        key("keyDown", code);
        step(2);
        key("keyUp", code);
        step(2);
    }
    // The time between two frames, in milliseconds: 8 is the game's 120 frames a second; a
    // longer week is played at 16, whose presses still land well inside the sick window.
    rt::Int frameGap = 8;

    // Frames as the program runs them: the main thread's queued work first.
    void step(int count) {
        for (int i = 0; i < count; ++i) {
            platform::app::MainQueue::drain();
            clock->advance(frameGap);
            platform::sound::SoundMixer::update();
            harness->frame(frameGap);
        }
    }
    bool waitFor(const std::function<bool()>& isThere, int limit = 3000) {
        for (int frame = 0; frame < limit && !isThere(); ++frame) step(1);
        return isThere();
    }
    // The screen shown, once no screen transition plays over it.
    template <class Screen>
    static rt::Ref<Screen> current() {
        return shown<Screen>();
    }
    // The play screen once its song is made, when it is another one than `before`.
    static rt::Ref<PlayState> playScreenAfter(const PlayState* before) {
        auto* now = PlayState::instance;
        if (!now || now == before || !now->generatedMusic) return nullptr;
        return now->self<PlayState>();
    }

    // From a new title screen (which binds the game's save) to the main menu, ready for input.
    void toMainMenu() {
        zazovu::FlxG::switchState(rt::make<TitleState>());
        // A title left and come back to plays the screen wipes first.
        ASSERT_TRUE(waitFor([] { return bool(current<TitleState>()); })) << "the title screen shows";
        step(130);
        press(keys::ENTER);  // past the intro
        press(keys::ENTER);  // confirm
        ASSERT_TRUE(waitFor([] { return bool(current<MainMenuState>()); })) << "the main menu follows the title";
        step(300);  // the entries fly in
    }

    // When the player presses a note, in milliseconds after its time; none: not pressed.
    using Timing = std::function<std::optional<double>(const Note&)>;

    // Presses the player's notes of `screen`, on time unless `timing` says otherwise, holding
    // each through its trail, until another screen or the results follow. Notes that hurt
    // when hit are always left alone, as a player would.
    // `onFrame`, when given, runs before each frame with the frame's number: what the player
    // does besides the notes. `lane`, when given, presses (true) and lets go of a lane in place
    // of its arrow key.
    using LaneInput = std::function<void(rt::Int lane, bool down)>;
    Played playThrough(const rt::Ref<PlayState>& screen, const Timing& timing = nullptr, int frameLimit = 120 * 240,
                       const std::function<void(int)>& onFrame = nullptr, const LaneInput& lane = nullptr) {
        auto hold = [&](rt::Int which, bool down) {
            if (lane)
                lane(which, down);
            else
                key(down ? "keyDown" : "keyUp", keys::ARROWS[which]);
        };
        struct Press {
            double at, until;
            rt::Int lane;
            bool down = false, up = false;
        };
        std::vector<Press> presses;
        std::set<const Note*> seen;
        auto hurts = [](const Note& n) { return n.noteType != 0 && n.noteType != 1; };
        size_t avoidedTrail = 0;
        auto collect = [&](const rt::Ref<Note>& n) {
            if (!n || !n->mustPress || !seen.insert(n.get()).second) return;
            if (n->isSustainNote) {
                // A trail piece follows its head; one whose head is left alone passes unhit.
                Note* head = n.get();
                while (head->isSustainNote && &head->previous() != head) head = &head->previous();
                avoidedTrail += hurts(*head);
                return;
            }
            if (hurts(*n)) return;
            std::optional<double> late = timing ? timing(*n) : std::optional<double>(-4);
            if (!late) return;
            presses.push_back({n->strumTime + *late, n->strumTime + n->sustainLength + 60 + std::max(0.0, *late), n->noteData});
        };
        for (auto& n : *screen->notes->members) collect(n);
        for (auto& n : *screen->unspawnNotes) collect(n);

        Played out;
        out.song = screen->SONG ? screen->SONG->song : std::string();
        out.avoidedTrail = avoidedTrail;
        // The counters are the play screen's statics: read while it runs, since the next play
        // screen of a story week sets them back as it is made.
        auto read = [&] {
            out.score = screen->songScore;
            out.accuracy = screen->accuracy;
            out.sicks = PlayState::sicks;
            out.goods = PlayState::goods;
            out.bads = PlayState::bads;
            out.shits = PlayState::shits;
            out.misses = PlayState::misses;
        };
        for (int frame = 0; frame < frameLimit; ++frame) {
            if (onFrame) onFrame(frame);
            double now = Conductor::songPosition;
            if (PlayState::instance == screen.get() && !screen->paused)
                for (auto& p : presses) {
                    if (!p.down && now >= p.at) {
                        hold(p.lane, true);
                        p.down = true;
                    }
                    if (p.down && !p.up && now >= p.until) {
                        hold(p.lane, false);
                        p.up = true;
                    }
                }
            step(1);
            if (PlayState::instance == screen.get()) read();
            bool results = bool(rt::cast<ResultsScreen>(screen->subState));
            if (results || zazovu::FlxG::get_state() != screen) {
                out.finished = true;
                out.resultsFollowed = results;
                break;
            }
        }
        for (auto& p : presses)
            if (p.down && !p.up) hold(p.lane, false);
        for (auto& p : presses) out.pressed += p.down;
        return out;
    }
};

}  // namespace wholegame

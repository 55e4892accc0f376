#pragma once
// Helpers of the pause suite: a headless game at 100 updates a second on a hand-moved clock with
// the virtual sound output, the generated content loaded, a save bound in a scratch folder that
// is also the working directory (the pause menu renames offset files below it), player one's
// controls, and keys sent as stage events.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/util/FlxSave.h"
#include "platform/Lib.h"
#include "platform/app/Clock.h"
#include "platform/assets/Assets.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/net/SharedObject.h"
#include "platform/sound/SoundMixer.h"
#include "platform/storage/StorageFolder.h"
#include "source/Conductor.h"
#include "source/KeyBinds.h"
#include "source/ManifestResources.h"
#include "source/Paths.h"
#include "source/PlayState.h"
#include "source/PlayStateChangeables.h"
#include "source/PlayerSettings.h"
#include "source/Song.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TraceCapture.h"

namespace pausetest {

inline const char* const SAVE_NAME = "pausetest";
inline const char* const SAVE_PATH = "tunevale";

struct GameFixture : ::testing::Test {
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("pause-" + std::to_string(::getpid()));
    std::filesystem::path previousDirectory;
    std::shared_ptr<platform::app::ManualClock> clock;
    std::shared_ptr<platform::app::Clock> previousClock;
    std::unique_ptr<enginegame::GameHarness> harness;
    std::unique_ptr<testsupport::TraceCapture> traces;
    // The play screen the sub-screens read; never the current state, so its set-up never runs.
    rt::Ref<PlayState> play;

    void SetUp() override {
        namespace fs = std::filesystem;
        const fs::path built = TUNEVALE_BINARY_DIR;
        if (!fs::exists(built / "manifest" / "default.json")) GTEST_SKIP() << "no generated content in " << (built / "manifest").string();

        fs::remove_all(root);
        fs::create_directories(root);
        previousDirectory = fs::current_path();
        fs::current_path(root);
        platform::storage::setRoot((root / "save").string());
        platform::net::SharedObject::forgetAll();

        previousClock = platform::Lib::clock();
        clock = std::make_shared<platform::app::ManualClock>(0);
        platform::Lib::setClock(clock);
        platform::sound::SoundMixer::restart(platform::sound::SoundOutputKind::Virtual);
        traces = std::make_unique<testsupport::TraceCapture>();

        harness = std::make_unique<enginegame::GameHarness>(&zazovu::FlxState::staticClass(), 100);
        platform::assets::Assets::reset();
        for (auto& library : ManifestResources::LIBRARIES) {
            platform::assets::Assets::libraryPaths[library.name] = (built / library.manifest).string();
            ASSERT_TRUE(platform::assets::Assets::loadLibrary(library.name)) << "library " << library.name << " has no manifest";
        }
        Paths::currentLevel.reset();
        frames(1);

        bindSave();
        KeyBinds::gamepad = false;
        // Fresh controls: an action answers again from what it read at the same game tick, and
        // every test's game counts its ticks from the same start.
        PlayerSettings::reset();
        PlayerSettings::init();

        auto chart = rt::make<Song>();
        chart->song = "Zodave";
        chart->player1 = "bf";
        PlayState::SONG = chart;
        PlayState::storyDifficulty = 2;
        PlayState::isStoryMode = false;
        PlayState::songOffset = 0;
        PlayState::loadRep = false;
        PlayState::rep = nullptr;
        PlayState::luaModchart = nullptr;
        Conductor::changeBPM(100);
        Conductor::songPosition = 0;
        play = rt::make<PlayState>();
    }

    void TearDown() override {
        if (!harness) return;
        play = nullptr;
        PlayState::instance = nullptr;
        harness.reset();
        platform::sound::SoundMixer::shutdown();
        platform::Lib::setClock(previousClock);
        traces.reset();
        platform::assets::Assets::reset();
        Paths::currentLevel.reset();
        zazovu::FlxG::save = nullptr;
        platform::net::SharedObject::forgetAll();
        platform::storage::setRoot("");
        std::filesystem::current_path(previousDirectory);
        std::filesystem::remove_all(root);
        PlayState::SONG = nullptr;
        PlayState::rep = nullptr;
        PlayState::loadRep = false;
        PlayState::luaModchart = nullptr;
        PlayState::songOffset = 0;
        PlayState::isStoryMode = false;
        PlayStateChangeables::botPlay = false;
        PlayStateChangeables::scrollSpeed = 0;
        PlayStateChangeables::useDownscroll = false;
        KeyBinds::gamepad = false;
        Conductor::songPosition = 0;
        PlayerSettings::reset();
    }

    void bindSave() {
        zazovu::FlxG::save = rt::make<zazovu::util::FlxSave>();
        zazovu::FlxG::save->bind(SAVE_NAME, SAVE_PATH);
    }
    void setSaved(const std::string& name, rt::Dynamic value) { zazovu::FlxG::save->data.rec()->set(name, std::move(value)); }
    rt::Dynamic saved(const std::string& name) { return zazovu::FlxG::save->data.field(name); }
    // The field as the next run of the game reads it from disk.
    rt::Dynamic onDisk(const std::string& name) {
        platform::net::SharedObject::forgetAll();
        auto reread = rt::make<zazovu::util::FlxSave>();
        reread->bind(SAVE_NAME, SAVE_PATH);
        return reread->data.field(name);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock->advance(10);
            platform::sound::SoundMixer::update();
            harness->frame(10);
        }
    }
    // A key as the platform delivers it: a letter or digit also carries the character it types.
    void key(const char* type, rt::Int code) {
        rt::Int typed = code >= 65 && code <= 90 ? code - 65 + 'a' : (code == 32 || (code >= 48 && code <= 57)) ? code : 0;
        harness->stage->dispatchEvent(rt::make<platform::events::KeyboardEvent>(type, true, false, typed, code));
    }
    void down(rt::Int code) { key(platform::events::KeyboardEvent::KEY_DOWN, code); }
    void up(rt::Int code) { key(platform::events::KeyboardEvent::KEY_UP, code); }
    // A key that goes down and is seen by one update; a switch it asks for has not happened yet.
    void press(rt::Int code) {
        down(code);
        frames(1);
    }
    // Frames, one at a time, until a switch is asked for (at most `limit`); the frames it took.
    int framesUntilRequested(int limit) {
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (requested()) return i;
        }
        return -1;
    }
    // A press seen by exactly one update, then the release.
    void tap(rt::Int code) {
        down(code);
        frames(1);
        up(code);
        frames(1);
    }

    // The state a switch was asked for that has not happened yet, or null.
    rt::Ref<zazovu::FlxState> requested() {
        auto& game = zazovu::FlxG::game;
        return game->_requestedState != game->_state ? game->_requestedState : nullptr;
    }
    template <class T>
    bool switchingTo() {
        return dynamic_cast<T*>(requested().get()) != nullptr;
    }

    // An empty file, as the play screen leaves an offset file.
    static void touch(const std::filesystem::path& file) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream{file};
    }
};

}  // namespace pausetest

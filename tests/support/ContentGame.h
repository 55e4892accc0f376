#pragma once
// What the screen suites share: a headless game at 100 updates a second on a hand-moved clock,
// the virtual sound output, the generated content loaded from the build folder, a scratch
// folder that is the working directory and holds the save, and the trace lines collected. A
// suite's fixture calls the steps in the order its screens need, then adds its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/FlxState.h"
#include "engine/util/FlxSave.h"
#include "platform/Lib.h"
#include "platform/app/Clock.h"
#include "platform/assets/Assets.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/net/SharedObject.h"
#include "platform/sound/SoundMixer.h"
#include "platform/storage/StorageFolder.h"
#include "source/app/Paths.h"
#include "source/session/PlaySession.h"
#include "source/startup/ManifestResources.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TraceCapture.h"

namespace testsupport {

struct ContentGame : ::testing::Test {
    const std::filesystem::path built = TUNEVALE_BINARY_DIR;
    std::filesystem::path root;
    std::filesystem::path previousDirectory;
    std::shared_ptr<platform::app::ManualClock> clock;
    std::shared_ptr<platform::app::Clock> previousClock;
    std::unique_ptr<TraceCapture> traces;
    std::unique_ptr<enginegame::GameHarness> harness;

    bool haveContent() const { return std::filesystem::exists(built / "manifest" / "default.json"); }

    // A new scratch folder, made the working directory, with the save's root below it.
    void enterScratchFolder(const std::string& prefix) {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        previousDirectory = fs::current_path();
        fs::current_path(root);
        platform::storage::setRoot((root / "save").string());
        platform::net::SharedObject::forgetAll();
    }

    // The hand-moved clock, the virtual sound output and the trace capture.
    void startClockAndSound() {
        previousClock = platform::Lib::clock();
        clock = std::make_shared<platform::app::ManualClock>(0);
        platform::Lib::setClock(clock);
        platform::sound::SoundMixer::restart(platform::sound::SoundOutputKind::Virtual);
        traces = std::make_unique<TraceCapture>();
    }

    // Every library of the generated content, from the build folder.
    void loadLibraries() {
        platform::assets::Assets::reset();
        for (auto& library : ManifestResources::LIBRARIES) {
            platform::assets::Assets::libraryPaths[library.name] = (built / library.manifest).string();
            ASSERT_TRUE(platform::assets::Assets::loadLibrary(library.name)) << "library " << library.name << " has no manifest";
        }
        Paths::currentLevel.reset();
    }

    void bindSave(const std::string& name) {
        zazovu::FlxG::save = rt::make<zazovu::util::FlxSave>();
        zazovu::FlxG::save->bind(name, std::string("tunevale"));
    }
    void setSaved(const std::string& name, rt::Dynamic value) { zazovu::FlxG::save->data.rec()->set(name, std::move(value)); }

    // Undoes every step above that ran, the game first.
    void endGame() {
        harness.reset();
        if (clock) {
            platform::sound::SoundMixer::shutdown();
            platform::Lib::setClock(previousClock);
            clock = nullptr;
        }
        traces.reset();
        platform::assets::Assets::reset();
        Paths::currentLevel.reset();
        zazovu::FlxG::save = nullptr;
        platform::net::SharedObject::forgetAll();
        platform::storage::setRoot("");
        if (!root.empty()) {
            std::filesystem::current_path(previousDirectory);
            std::error_code ignored;
            std::filesystem::remove_all(root, ignored);
            root.clear();
        }
    }

    // The song session as a run of the game starts it: no chart, no replay, no story week.
    static void forgetSession() {
        PlaySession::SONG = nullptr;
        PlaySession::rep = nullptr;
        PlaySession::loadRep = false;
        PlaySession::isStoryMode = false;
        PlaySession::storyDifficulty = 1;
        PlaySession::storyWeek = 0;
        PlaySession::songOffset = 0;
    }

    // A key event on the stage; `typed` is the character it types (0: none).
    void key(const char* type, rt::Int code, rt::Int typed = 0) {
        harness->stage->dispatchEvent(rt::make<platform::events::KeyboardEvent>(type, true, false, typed, code));
    }

    // Frames of 10 ms, the sound mixed for each.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock->advance(10);
            platform::sound::SoundMixer::update();
            harness->frame(10);
        }
    }

    // The screen a switch was asked for and not yet carried out; null when none.
    rt::Ref<zazovu::FlxState> requested() {
        auto& game = harness->game;
        return game->_requestedState != game->_state ? game->_requestedState : nullptr;
    }
    template <class T>
    bool switchingTo() {
        return dynamic_cast<T*>(requested().get()) != nullptr;
    }
    // Frames, one at a time, until a switch is asked for (it is not carried out); the frames it
    // took, or -1 when none was asked for within `limit`.
    int framesUntilRequested(int limit) {
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (requested()) return i;
        }
        return -1;
    }
};

}  // namespace testsupport

#pragma once
// A play screen outside the state machine, on a headless game with the generated content and a
// scratch save: the stage steps and the beat and step reactions are driven by hand, and the
// game's frames run its timers and tweens.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/math/FlxRandom.h"
#include "engine/util/FlxSave.h"
#include "platform/assets/Assets.h"
#include "platform/net/SharedObject.h"
#include "platform/storage/StorageFolder.h"
#include "source/app/Paths.h"
#include "source/characters/Boyfriend.h"
#include "source/characters/Character.h"
#include "source/play/PlayState.h"
#include "source/session/PlayStateChangeables.h"
#include "source/song/Conductor.h"
#include "source/song/Song.h"
#include "source/startup/ManifestResources.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TraceCapture.h"

namespace stagetest {

namespace fs = std::filesystem;

struct StageFixture : ::testing::Test {
    std::unique_ptr<enginegame::GameHarness> harness;
    fs::path saveRoot = fs::temp_directory_path() / ("stage-" + std::to_string(::getpid()));
    rt::Ref<PlayState> screen;
    testsupport::TraceCapture traces;

    void SetUp() override {
        const fs::path built = TUNEVALE_BINARY_DIR;
        if (!fs::exists(built / "manifest" / "default.json")) GTEST_SKIP() << "no generated content in " << (built / "manifest").string();
        harness = std::make_unique<enginegame::GameHarness>(rt::ClassInfo::byName("zazovu.FlxState"));
        platform::assets::Assets::reset();
        for (auto& library : ManifestResources::LIBRARIES) {
            platform::assets::Assets::libraryPaths[library.name] = (built / library.manifest).string();
            ASSERT_TRUE(platform::assets::Assets::loadLibrary(library.name)) << library.name;
        }
        // As the loading step leaves it before a play of week 0: "shared" is asked only once a
        // level is set.
        Paths::setCurrentLevel("week0");
        fs::remove_all(saveRoot);
        fs::create_directories(saveRoot);
        platform::storage::setRoot(saveRoot.string());
        platform::net::SharedObject::forgetAll();
        zazovu::FlxG::save = rt::make<zazovu::util::FlxSave>();
        zazovu::FlxG::save->bind("stagetest", "tunevale");
        setSaved("distractions", true);
        setSaved("camzoom", true);
        zazovu::FlxG::random->set_initialSeed(20);

        resetConductor();
        Conductor::changeBPM(100);
        PlayState::curStage = "";
        PlayState::SONG = nullptr;
        PlayState::storyWeek = 0;
        PlayState::dad = PlayState::gf = nullptr;
        PlayState::boyfriend = nullptr;
        PlayState::luaModchart = nullptr;
        PlayStateChangeables::Optimize = false;
        PlayStateChangeables::useDownscroll = false;
        screen = rt::make<PlayState>();
    }

    void TearDown() override {
        if (screen) screen->destroy();
        screen = nullptr;
        PlayState::dad = PlayState::gf = nullptr;
        PlayState::boyfriend = nullptr;
        PlayState::SONG = nullptr;
        PlayState::luaModchart = nullptr;
        PlayStateChangeables::Optimize = false;
        harness.reset();
        resetConductor();
        Paths::currentLevel.reset();
        platform::assets::Assets::reset();
        zazovu::FlxG::save = nullptr;
        platform::net::SharedObject::forgetAll();
        platform::storage::setRoot("");
        fs::remove_all(saveRoot);
    }

    void setSaved(const std::string& name, rt::Dynamic value) { zazovu::FlxG::save->data.rec()->set(name, std::move(value)); }

    // The three characters as the set-up makes them, at the set-up's start positions.
    void makeCharacters(const std::string& opponent = "dad") {
        PlayState::gf = rt::make<Character>(400.0, 130.0, std::string("gf"));
        PlayState::dad = rt::make<Character>(100.0, 100.0, opponent);
        PlayState::boyfriend = rt::make<Boyfriend>(770.0, 450.0, std::string("bf"));
    }

    // Frames of the game, `ms` apart: timers and tweens advance.
    void frames(int count, int ms = 10) {
        for (int i = 0; i < count; ++i) harness->frame(ms);
    }

    // Sets the screen's step and beat and runs the step reaction, as the screen base does.
    void enterStep(rt::Int step) {
        screen->curStep = step;
        screen->curBeat = step / 4;
        screen->stepHit();
    }
    void enterBeat(rt::Int beat) {
        screen->curStep = beat * 4;
        screen->curBeat = beat;
        screen->beatHit();
    }
};

}  // namespace stagetest

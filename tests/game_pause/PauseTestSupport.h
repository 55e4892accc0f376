#pragma once
// Helpers of the pause suite: a headless game at 100 updates a second on a hand-moved clock with
// the virtual sound output, the generated content loaded, a save bound in a scratch folder that
// is also the working directory (the pause menu renames offset files below it), player one's
// controls, and keys sent as stage events.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/FlxG.h"
#include "engine/util/FlxSave.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/net/SharedObject.h"
#include "source/controls/KeyBinds.h"
#include "source/controls/PlayerSettings.h"
#include "source/play/PlayState.h"
#include "source/session/PlayStateChangeables.h"
#include "source/song/Conductor.h"
#include "source/song/Song.h"
#include "tests/support/ContentGame.h"

namespace pausetest {

inline const char* const SAVE_NAME = "pausetest";
inline const char* const SAVE_PATH = "tunevale";

struct GameFixture : testsupport::ContentGame {
    // The play screen the sub-screens read; never the current state, so its set-up never runs.
    rt::Ref<PlayState> play;

    void SetUp() override {
        if (!haveContent()) GTEST_SKIP() << "no generated content in " << (built / "manifest").string();
        enterScratchFolder("pause");
        startClockAndSound();
        harness = std::make_unique<enginegame::GameHarness>(&zazovu::FlxState::staticClass(), 100);
        loadLibraries();
        if (HasFatalFailure()) return;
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
        endGame();
        forgetSession();
        PlayState::luaModchart = nullptr;
        PlayStateChangeables::botPlay = false;
        PlayStateChangeables::scrollSpeed = 0;
        PlayStateChangeables::useDownscroll = false;
        KeyBinds::gamepad = false;
        Conductor::songPosition = 0;
        PlayerSettings::reset();
    }

    void bindSave() { ContentGame::bindSave(SAVE_NAME); }
    rt::Dynamic saved(const std::string& name) { return zazovu::FlxG::save->data.field(name); }
    // The field as the next run of the game reads it from disk.
    rt::Dynamic onDisk(const std::string& name) {
        platform::net::SharedObject::forgetAll();
        auto reread = rt::make<zazovu::util::FlxSave>();
        reread->bind(SAVE_NAME, SAVE_PATH);
        return reread->data.field(name);
    }

    // A key as the platform delivers it: a letter or digit also carries the character it types.
    void key(const char* type, rt::Int code) {
        rt::Int typed = code >= 65 && code <= 90 ? code - 65 + 'a' : (code == 32 || (code >= 48 && code <= 57)) ? code : 0;
        ContentGame::key(type, code, typed);
    }
    void down(rt::Int code) { key(platform::events::KeyboardEvent::KEY_DOWN, code); }
    void up(rt::Int code) { key(platform::events::KeyboardEvent::KEY_UP, code); }
    // A key that goes down and is seen by one update; a switch it asks for has not happened yet.
    void press(rt::Int code) {
        down(code);
        frames(1);
    }
    // A press seen by exactly one update, then the release.
    void tap(rt::Int code) {
        down(code);
        frames(1);
        up(code);
        frames(1);
    }

    // An empty file, as the play screen leaves an offset file.
    static void touch(const std::filesystem::path& file) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream{file};
    }
};

}  // namespace pausetest

#pragma once
// A play screen made the way the game makes one: a headless game of 120 frames a second
// switches to a new PlayState for a chart built in the test, with a scratch save, the virtual
// sound output and a scratch working folder (the song offset files live below it).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/FlxG.h"
#include "engine/FlxState.h"
#include "engine/effects/transition/Transition.h"
#include "engine/util/FlxSave.h"
#include "platform/Lib.h"
#include "platform/app/Clock.h"
#include "platform/assets/Assets.h"
#include "platform/log/Trace.h"
#include "platform/sound/SoundMixer.h"
#include "source/controls/PlayerSettings.h"
#include "source/play/PlayState.h"
#include "source/session/PlayStateChangeables.h"
#include "source/song/Conductor.h"
#include "source/song/Replay.h"
#include "source/song/Song.h"
#include "tests/support/GameHarness.h"

namespace gameplay {

// A chart note as the chart file gives it.
struct ChartNote {
    double time;
    double code;
    double sustain = 0;
};

inline rt::Ref<Section> section(bool mustHit, std::vector<ChartNote> entries) {
    auto s = rt::make<Section>();
    s->mustHitSection = mustHit;
    for (auto& e : entries) {
        SongNote n;
        n.strumTime = e.time;
        n.lane = e.code;
        n.sustainLength = e.sustain;
        n.count = 3;
        s->sectionNotes.push_back(n);
    }
    return s;
}

inline rt::Ref<Song> chart(const std::string& name, double bpm, std::vector<rt::Ref<Section>> sections) {
    auto song = rt::make<Song>(name, std::move(sections), bpm);
    song->needsVoices = false;
    song->validScore = true;
    return song;
}

struct PlayScreen : ::testing::Test {
    std::filesystem::path work = std::filesystem::temp_directory_path() / ("game-play-" + std::to_string(::getpid()));
    std::filesystem::path previousDir;
    std::unique_ptr<enginegame::GameHarness> harness;
    std::shared_ptr<platform::app::ManualClock> clock;
    std::shared_ptr<platform::app::Clock> previousClock;
    platform::log::TraceSink previousSink;
    std::vector<std::string> traces;
    // The harness's set-up; a fixture that checks no picture may make the game smaller.
    enginegame::GameHarness::Setup harnessSetup{.framerate = 120};

    void SetUp() override {
        std::filesystem::remove_all(work);
        std::filesystem::create_directories(work);
        previousDir = std::filesystem::current_path();
        std::filesystem::current_path(work);
        previousClock = platform::Lib::clock();
        clock = std::make_shared<platform::app::ManualClock>(0);
        platform::Lib::setClock(clock);
        platform::sound::SoundMixer::restart(platform::sound::SoundOutputKind::Virtual);
        previousSink = platform::log::setTraceSink([this](const std::string& line) { traces.push_back(line); });
        harness = std::make_unique<enginegame::GameHarness>(&zazovu::FlxState::staticClass(), harnessSetup);
        frames(1);
        zazovu::FlxG::save = rt::make<zazovu::util::FlxSave>();
        zazovu::FlxG::save->data = rt::Dynamic::record();
        PlayerSettings::init();
        PlayState::SONG = nullptr;
        PlayState::isStoryMode = false;
        PlayState::storyWeek = 0;
        PlayState::storyDifficulty = 1;
        PlayState::loadRep = false;
        PlayState::rep = nullptr;
        PlayState::offsetTesting = false;
        PlayState::songOffset = 0;
        PlayState::prevCamFollow = nullptr;
        PlayState::storyPlaylist = rt::newList<std::string>();
    }

    void TearDown() override {
        harness.reset();
        platform::sound::SoundMixer::shutdown();
        platform::Lib::setClock(previousClock);
        platform::log::setTraceSink(previousSink);
        std::filesystem::current_path(previousDir);
        std::filesystem::remove_all(work);
        PlayState::SONG = nullptr;
        PlayState::rep = nullptr;
        PlayState::loadRep = false;
        PlayState::isStoryMode = false;
        PlayState::offsetTesting = false;
        PlayState::songOffset = 0;
        PlayState::prevCamFollow = nullptr;
        PlayState::dad = PlayState::gf = nullptr;
        PlayState::boyfriend = nullptr;
        PlayState::strumLineNotes = PlayState::playerStrums = PlayState::cpuStrums = nullptr;
        PlayStateChangeables::botPlay = false;
        PlayStateChangeables::Optimize = false;
        PlayStateChangeables::useDownscroll = false;
    }

    void setting(const char* name, rt::Dynamic value) { zazovu::FlxG::save->data.rec()->set(name, value); }

    // Switches to a new play screen of the chart and lets it set up: once the screen left has
    // played its out transition, when the title screen has set the game's transitions.
    rt::Ref<PlayState> start(rt::Ref<Song> song) {
        PlayState::SONG = std::move(song);
        auto screen = rt::make<PlayState>();
        zazovu::FlxG::switchState(screen);
        frames(1);
        for (int frame = 0; frame < 600 && (zazovu::FlxG::get_state() != screen || !screen->notes); ++frame) frames(1);
        return PlayState::instance ? PlayState::instance->self<PlayState>() : nullptr;
    }

    // The screen shown, once no screen transition plays over it (so it takes the player's keys).
    template <class Screen>
    static rt::Ref<Screen> shown() {
        auto screen = rt::cast<Screen>(zazovu::FlxG::get_state());
        if (screen && rt::cast<zazovu::effects::transition::Transition>(screen->subState)) return nullptr;
        return screen;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock->advance(8);
            platform::sound::SoundMixer::update();
            harness->frame(8);
        }
    }
};

}  // namespace gameplay

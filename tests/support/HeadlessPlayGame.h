#pragma once
// A headless game of 120 frames a second on a manual clock (the program timer moves with it,
// and the sound output is the virtual one), drawn in the tile mode a GL window sets, for the
// tests and benchmarks that run the real play screen. `frame` runs one game frame as the
// program's loop does; `playSong` starts the play screen on a chart as free play does.
#include <memory>
#include <string>

#include "engine/FlxG.h"
#include "engine/FlxState.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/util/FlxSave.h"
#include "platform/Lib.h"
#include "platform/app/Clock.h"
#include "platform/app/MainQueue.h"
#include "platform/sound/SoundMixer.h"
#include "source/play/PlayState.h"
#include "source/session/PlayStateChangeables.h"
#include "source/song/Song.h"
#include "tests/support/GameHarness.h"

namespace testsupport {

struct HeadlessPlayGame {
    // The song clock's step per frame, in milliseconds.
    static constexpr rt::Int frameMs = 8;

    std::shared_ptr<platform::app::ManualClock> clock = std::make_shared<platform::app::ManualClock>(0);
    std::unique_ptr<enginegame::GameHarness> harness;

    HeadlessPlayGame() {
        platform::Lib::setClock(clock);
        platform::sound::SoundMixer::restart(platform::sound::SoundOutputKind::Virtual);
        harness = std::make_unique<enginegame::GameHarness>(&zazovu::FlxState::staticClass(),
                                                            enginegame::GameHarness::Setup{.framerate = 120, .engineAssets = true});
        // The headless stage has no GL context, so the mode is set as a GL window sets it: a
        // frame then records the quads the renderer would draw, without the GPU's work.
        zazovu::FlxG::renderMethod = zazovu::FlxRenderMethod::DRAW_TILES;
        zazovu::FlxG::renderTile = true;
        zazovu::FlxG::renderBlit = false;
        zazovu::FlxG::cameras->reset();
        frame();
        zazovu::FlxG::save = rt::make<zazovu::util::FlxSave>();
        zazovu::FlxG::save->data = rt::Dynamic::record();
    }
    ~HeadlessPlayGame() {
        harness.reset();
        zazovu::FlxG::save = nullptr;
        platform::Lib::setClock(nullptr);
    }
    HeadlessPlayGame(const HeadlessPlayGame&) = delete;
    HeadlessPlayGame& operator=(const HeadlessPlayGame&) = delete;

    void save(const char* name, rt::Dynamic value) { zazovu::FlxG::save->data.rec()->set(name, std::move(value)); }

    // Plays the chart in free play on normal, on `stage` against "dad" with "gf" and no vocals,
    // the random source seeded (the same draws every run), bot play on from its first frame;
    // answers the play screen (null when it did not open).
    rt::Ref<PlayState> playSong(const rt::Ref<Song>& song, const std::string& stage) {
        song->stage = stage;
        song->player2 = "dad";
        song->gfVersion = "gf";
        song->needsVoices = false;
        PlayState::isStoryMode = false;
        PlayState::storyDifficulty = 1;
        PlayState::SONG = song;
        zazovu::FlxG::random->set_initialSeed(7);
        zazovu::FlxG::switchState(rt::make<PlayState>());
        frame();
        PlayStateChangeables::botPlay = true;
        return PlayState::instance ? PlayState::instance->self<PlayState>() : nullptr;
    }

    // One game frame: the clock, the sound events, the frame, the work handed to the main thread.
    void frame() {
        clock->advance(frameMs);
        platform::sound::SoundMixer::update();
        harness->frame(frameMs);
        platform::app::MainQueue::drain();
    }
};

}  // namespace testsupport

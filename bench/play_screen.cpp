// One frame of the real play screen: a headless game of 120 frames a second switched to a
// PlayState made as the game makes one, on the limousine stage (dancers, car, the most moving
// parts) with its characters, for a generated 2,000-note chart (heads and hold trails on both
// sides) played by the bot over a generated song. Reports the CPU time of a whole game frame
// (update and draw) over the 8.33 ms of a 120 Hz frame, and the heap allocations per frame after
// warm-up, of frames without a hit and of frames that score a hit. Needs the generated content
// (build the game_content target).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "bench/AllocationCounter.h"
#include "bench/RatioReporter.h"
#include "engine/FlxG.h"
#include "engine/FlxObject.h"
#include "engine/FlxState.h"
#include "engine/graphics/tile/FlxDrawBaseItem.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/util/FlxSave.h"
#include "platform/Lib.h"
#include "platform/app/Clock.h"
#include "platform/app/MainQueue.h"
#include "platform/assets/Assets.h"
#include "platform/assets/FolderAssetLibrary.h"
#include "platform/sound/SoundMixer.h"
#include "source/Conductor.h"
#include "source/Paths.h"
#include "source/PlayState.h"
#include "source/PlayStateChangeables.h"
#include "source/PlayerSettings.h"
#include "source/Song.h"
#include "tests/support/GameHarness.h"

using benchalloc::allocations;
using benchalloc::counting;

namespace {

namespace fs = std::filesystem;
constexpr double frameBudgetMs = 1000.0 / 120.0;
constexpr int noteCount = 2000;
// Past the 3 s countdown and the first 2 s of the chart, then 4 s of hits: the pop-up pictures
// are all loaded and their spare sprites cover those in flight, as in the rest of a song.
constexpr int warmUpFrames = 1080;

struct Screen {
    std::unique_ptr<enginegame::GameHarness> harness;
    std::shared_ptr<platform::app::ManualClock> clock;
    rt::Ref<PlayState> play;
    bool content = false;

    Screen() {
        const fs::path built = fs::path(TUNEVALE_SOURCE_DIR) / "build";
        content = fs::is_directory(built / "assets" / "songs" / "lesson");
        if (!content) return;
        clock = std::make_shared<platform::app::ManualClock>(0);
        platform::Lib::setClock(clock);
        platform::sound::SoundMixer::restart(platform::sound::SoundOutputKind::Virtual);
        harness = std::make_unique<enginegame::GameHarness>(&zazovu::FlxState::staticClass(),
                                                            enginegame::GameHarness::Setup{.framerate = 120, .engineAssets = true});
        // The game draws through GL in the tile mode; the headless stage has no GL context, so
        // the mode is set as a GL window sets it: the frame then records the quads the renderer
        // would draw, and the time is the game's update and draw without the GPU's work.
        zazovu::FlxG::renderMethod = zazovu::FlxRenderMethod::DRAW_TILES;
        zazovu::FlxG::renderTile = true;
        zazovu::FlxG::renderBlit = false;
        zazovu::FlxObject::defaultPixelPerfectPosition = false;
        zazovu::FlxG::cameras->reset();
        frame();
        zazovu::FlxG::save = rt::make<zazovu::util::FlxSave>();
        zazovu::FlxG::save->data = rt::Dynamic::record();
        auto set = [](const char* name, rt::Dynamic value) { zazovu::FlxG::save->data.rec()->set(name, value); };
        set("scoreScreen", false);
        set("frames", 10);
        set("scrollSpeed", 1);
        set("botplay", true);
        set("distractions", true);
        PlayerSettings::init();
        auto library = rt::make<platform::assets::FolderAssetLibrary>(built.string());
        for (const char* name : {"default", "songs", "shared", "week4"}) platform::assets::Assets::registerLibrary(name, library);
        Paths::setCurrentLevel("week4");

        // Sixteenth notes at 150 BPM, sides taking turns by section; every eighth a head with a
        // two-step trail.
        const double bpm = 150, step = 60000.0 / bpm / 4;
        std::vector<rt::Ref<Section>> sections;
        for (int i = 0; i < noteCount; ++i) {
            if (i % 16 == 0) {
                sections.push_back(rt::make<Section>());
                sections.back()->mustHitSection = (i / 16) % 2 == 0;
            }
            SongNote note;
            note.strumTime = 2000 + i * step;
            note.lane = i % 4 + ((i / 32) % 2 ? 4 : 0);
            note.sustainLength = i % 8 == 0 ? step * 2 : 0;
            note.count = 3;
            sections.back()->sectionNotes.push_back(note);
        }
        auto song = rt::make<Song>("lesson", std::move(sections), bpm);
        song->speed = 2.2;
        song->stage = "limo";
        song->player2 = "dad";
        song->gfVersion = "gf";
        song->needsVoices = false;
        PlayState::isStoryMode = false;
        PlayState::storyDifficulty = 1;
        PlayState::SONG = song;
        zazovu::FlxG::switchState(rt::make<PlayState>());
        frame();
        if (PlayState::instance) play = PlayState::instance->self<PlayState>();
        PlayStateChangeables::botPlay = true;
    }

    void frame() {
        clock->advance(8);
        platform::sound::SoundMixer::update();
        harness->frame(8);
        platform::app::MainQueue::drain();
    }
};

Screen& shared() {
    static Screen s;
    return s;
}

long quietAllocations = 0, hitAllocations = 0;
int quietFrames = 0, hitFrames = 0;

void BM_PlayScreenFrame(benchmark::State& state) {
    Screen& s = shared();
    if (!s.content || !s.play) {
        state.SkipWithError(s.content ? "the play screen was not made" : "no generated content: build the game_content target");
        for (auto _ : state) {
        }
        return;
    }
    static bool warm = false;
    if (!warm) {
        for (int i = 0; i < warmUpFrames; ++i) s.frame();
        warm = true;
    }
    for (auto _ : state) {
        if (PlayState::instance != s.play.get()) {
            state.SkipWithError("the play screen was left");
            break;
        }
        const rt::Int scoreBefore = s.play->songScore;
        const size_t before = s.play->saveNotes->size();
        allocations = 0;
        counting = true;
        s.frame();
        counting = false;
        const bool hit = s.play->saveNotes->size() != before || s.play->songScore != scoreBefore;
        (hit ? hitAllocations : quietAllocations) += allocations.load();
        ++(hit ? hitFrames : quietFrames);
    }
    state.counters["liveNotes"] = static_cast<double>(s.play->notes->length);
    state.counters["members"] = static_cast<double>(s.play->members->size());
    state.counters["drawCalls"] = static_cast<double>(zazovu::graphics::tile::FlxDrawBaseItem::drawCalls);
}

}  // namespace

// Five repetitions of 600 frames after 9 s of warm-up stay inside the song's first 35 s.
BENCHMARK(BM_PlayScreenFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!runInterleaved(argc, argv, reporter)) return 1;
    const double ms = reporter.timeOf("BM_PlayScreenFrame");
    std::printf("\nplay screen frame (update + draw): %.3f ms; over the 8.33 ms of a 120 Hz frame: %.3f (goal under 0.12)\n", ms, ms / frameBudgetMs);
    std::printf("allocations per frame after warm-up: %.2f in %d frames without a hit, %.2f in %d frames with a hit\n",
                quietFrames ? double(quietAllocations) / quietFrames : 0.0, quietFrames, hitFrames ? double(hitAllocations) / hitFrames : 0.0,
                hitFrames);
    return 0;
}

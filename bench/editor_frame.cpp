// One frame of the chart editor with a 5,000-note chart: the generated song "Test" playing
// (150 BPM, looping), 64 sections of some 78 notes each (every tenth held), the editor following
// the song section by section. Reports the thread-CPU time of a game frame (update and draw)
// over the 8.33 ms of a 120 Hz frame, the same for the frames in which the section changed (the
// grid, its notes and sustain bars drawn anew) and the worst of them (the song's end, which
// starts it over on section 0, among them), wall times beside them, and the heap allocations
// after warm-up (tests/play_frames holds them to none). Thread-CPU time is the figure: the wall
// time of a frame on a shared machine is as long as the other programs make it. Needs the
// generated content (build the game_content target).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "bench/RatioReporter.h"
#include "engine/FlxG.h"
#include "engine/FlxObject.h"
#include "engine/FlxState.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/util/FlxSave.h"
#include "platform/Lib.h"
#include "platform/app/Clock.h"
#include "platform/app/MainQueue.h"
#include "platform/assets/Assets.h"
#include "platform/assets/FolderAssetLibrary.h"
#include "platform/sound/SoundMixer.h"
#include "platform/storage/StorageFolder.h"
#include "source/app/Paths.h"
#include "source/controls/PlayerSettings.h"
#include "source/editor/ChartingState.h"
#include "source/play/PlayState.h"
#include "source/session/PlaySession.h"
#include "source/song/Song.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/GameHarness.h"

using testsupport::allocations;
using testsupport::counting;

namespace {

constexpr double frameBudgetMs = 1000.0 / 120.0;
constexpr int noteCount = 5000;
constexpr int sectionCount = 64;
constexpr rt::Int frameMs = 8;

struct Editor {
    std::unique_ptr<enginegame::GameHarness> harness;
    std::shared_ptr<platform::app::ManualClock> clock;
    std::filesystem::path saves;
    rt::Ref<ChartingState> editor;
    bool content = false;

    Editor() {
        namespace fs = std::filesystem;
        const fs::path built = fs::path(TUNEVALE_SOURCE_DIR) / "build";
        content = fs::is_directory(built / "assets" / "songs" / "test");
        if (!content) return;
        // The editor binds the game's save: it goes to a folder of the benchmark's own.
        saves = fs::temp_directory_path() / ("bench-editor-" + std::to_string(::getpid()));
        platform::storage::setRoot(saves.string());
        clock = std::make_shared<platform::app::ManualClock>(0);
        platform::Lib::setClock(clock);
        platform::sound::SoundMixer::restart(platform::sound::SoundOutputKind::Virtual);
        harness = std::make_unique<enginegame::GameHarness>(
            &zazovu::FlxState::staticClass(), enginegame::GameHarness::Setup{.framerate = 120, .insideRoot = true, .engineAssets = true});
        harness->drawAsAGlWindowDoes();
        frame();
        zazovu::FlxG::save = rt::make<zazovu::util::FlxSave>();
        zazovu::FlxG::save->data = rt::Dynamic::record();
        PlayerSettings::init();
        auto library = rt::make<platform::assets::FolderAssetLibrary>(built.string());
        for (const char* name : {"default", "songs", "shared"}) platform::assets::Assets::registerLibrary(name, library);
        Paths::currentLevel.reset();

        const double span = 1600.0 * sectionCount;
        std::vector<rt::Ref<Section>> sections;
        for (int s = 0; s < sectionCount; ++s) {
            sections.push_back(rt::make<Section>());
            sections.back()->mustHitSection = s % 2 == 0;
        }
        for (int i = 0; i < noteCount; ++i) {
            SongNote note;
            note.strumTime = i * span / noteCount;
            note.lane = i % 8;
            note.sustainLength = i % 10 == 0 ? 200 : 0;
            note.count = 4;
            sections[static_cast<size_t>(note.strumTime / 1600)]->sectionNotes.push_back(note);
        }
        auto song = rt::make<Song>("Test", std::move(sections), 150.0);
        song->needsVoices = true;
        song->stage = "stage";
        song->gfVersion = "gf";
        PlaySession::SONG = song;
        ChartingState::lastSection = 0;
        zazovu::FlxG::switchState(rt::make<ChartingState>());
        frame();
        editor = rt::cast<ChartingState>(zazovu::FlxG::get_state());
        if (!editor) return;
        if (auto music = zazovu::FlxG::sound->music) music->play();
        if (editor->vocals) editor->vocals->play();
    }
    ~Editor() {
        if (!content) return;
        editor = nullptr;
        harness.reset();
        PlaySession::SONG = nullptr;
        platform::assets::Assets::reset();
        zazovu::FlxG::save = nullptr;
        platform::Lib::setClock(nullptr);
        platform::storage::setRoot("");
        std::error_code ignored;
        std::filesystem::remove_all(saves, ignored);
    }

    void frame() {
        clock->advance(frameMs);
        platform::sound::SoundMixer::update();
        harness->frame(frameMs);
        platform::app::MainQueue::drain();
    }
};

Editor& shared() {
    static Editor& e = *new Editor();
    return e;
}

struct Counts {
    long allocations = 0;
    int frames = 0;
};
Counts quiet, changing;
// The worst frame with a section change, in thread-CPU time and in wall time.
double worstChangeMs = 0, worstChangeWallMs = 0;
int changes = 0;

void warm(Editor& e) {
    static bool done = false;
    // Past the song's end (16 s) and its first sections again: the spare notes, bars and grids
    // are made, and the channels the song loops through have played once.
    if (!done)
        for (int i = 0; i < 2200; ++i) e.frame();
    done = true;
}

// The times of one frame, in milliseconds.
struct FrameTimes {
    double cpu = 0, wall = 0;
};

// A frame, timed and counted, after `first` (timed and counted with it); the frames in which
// the shown section changed are kept apart.
template <class First>
FrameTimes timedFrame(Editor& e, First first) {
    const rt::Int before = e.editor->curSection;
    allocations = 0;
    counting = true;
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = threadCpuMilliseconds();
    first();
    e.frame();
    const FrameTimes times{threadCpuMilliseconds() - cpuStart,
                           std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count()};
    counting = false;
    const bool changed = e.editor->curSection != before;
    Counts& into = changed ? changing : quiet;
    into.allocations += allocations.load();
    ++into.frames;
    if (changed) {
        worstChangeMs = std::max(worstChangeMs, times.cpu);
        worstChangeWallMs = std::max(worstChangeWallMs, times.wall);
        ++changes;
    }
    return times;
}

// Runs the benchmark's frames: each frame's wall time is the iteration's (manual) time, and the
// thread-CPU time of the frames, per frame, goes to the counter the reporter reads it from.
template <class Frame>
void runFrames(benchmark::State& state, Frame frame) {
    double cpu = 0;
    for (auto _ : state) {
        const FrameTimes times = frame();
        cpu += times.cpu;
        state.SetIterationTime(times.wall / 1000);
    }
    state.counters[RatioReporter::threadCpuCounter] = cpu / static_cast<double>(state.iterations());
}

void BM_EditorFrame(benchmark::State& state) {
    Editor& e = shared();
    if (!e.content || !e.editor) {
        state.SkipWithError(e.content ? "the editor was not made" : "no generated content: build the game_content target");
        for (auto _ : state) {}
        return;
    }
    warm(e);
    runFrames(state, [&] { return timedFrame(e, [] {}); });
    state.counters["drawnNotes"] = static_cast<double>(e.editor->curRenderedNotes->length);
}

// The frame in which the section changes: the next section asked for just before it.
void BM_EditorSectionChange(benchmark::State& state) {
    Editor& e = shared();
    if (!e.content || !e.editor) {
        state.SkipWithError("no editor");
        for (auto _ : state) {}
        return;
    }
    warm(e);
    runFrames(state, [&] {
        const rt::Int next = (e.editor->curSection + 1) % sectionCount;
        return timedFrame(e, [&] { e.editor->changeSection(next, false); });
    });
}

}  // namespace

BENCHMARK(BM_EditorFrame)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorSectionChange)->Iterations(120)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!runInterleaved(argc, argv, reporter)) return 1;
    const bool framesRan = reporter.require("BM_EditorFrame"), changesRan = reporter.require("BM_EditorSectionChange");
    if (!framesRan || !changesRan) return reporter.exitStatus();
    // Medians of the repetitions, thread-CPU time first.
    const double change = reporter.cpuTimeOf("BM_EditorSectionChange"), changeWall = reporter.timeOf("BM_EditorSectionChange");
    std::printf("\n");
    reporter.printFrame("editor frame (update + draw), " + std::to_string(noteCount) + " notes", "BM_EditorFrame", 0.25);
    std::printf(
        "frame with a section change (grid, notes and bars drawn anew): %.3f ms thread-CPU (wall %.3f), %.3f thread-CPU (goal under 1.0); "
        "worst of %d: %.3f ms thread-CPU (wall %.3f), %.3f (goal under 0.5)\n",
        change, changeWall, change / frameBudgetMs, changes, worstChangeMs, worstChangeWallMs, worstChangeMs / frameBudgetMs);
    std::printf("allocations after warm-up: %ld in %d frames in one section, %ld in %d frames that changed section (goal: none)\n",
                quiet.allocations, quiet.frames, changing.allocations, changing.frames);
    testsupport::printSites();
    return reporter.exitStatus();
}

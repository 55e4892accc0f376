// One frame of the play screen with a dense chart: a generated 2,000-note chart (heads and
// hold trails on both sides) played by the bot, its receptors, score line and pop-ups, updated
// and drawn through the camera's tile-mode batches. Reports the thread-CPU time of update + draw
// per frame over the 8.33 ms of a 120 Hz frame (wall time beside it), and the heap allocations
// per frame after warm-up, counted inside the measured frames only: of frames without a hit,
// and of frames that score a hit (the replay records it).
//
// The screen is put together here, not by the game's set-up (PlayState::create and the song's
// start): the preparations that set-up makes through public calls (batches, canvas commands,
// shader fill copies, sort room, point and rectangle pools) are made here too, but the replay's
// spare entries are the screen's own, made only by its set-up, and the notes made here show no
// frame at their first draw. So the allocations counted here are this benchmark's, not the
// screen's (TUNEVALE_ALLOCATION_SITES=N prints where they are made): in frames with a hit, two
// for each replay entry the set-up would have made ahead; in the others, the default picture
// looked up (some five allocations) for each note drawn for the first time. The real screen's
// figures, with the game's own set-up, are bench_play_screen's and tests/play_frames'.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "bench/RatioReporter.h"
#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/embedded/EmbeddedLibrary.h"
#include "engine/graphics/tile/FlxDrawQuadsItem.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRandom.h"
#include "engine/math/FlxRect.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/text/FlxText.h"
#include "platform/assets/Assets.h"
#include "source/app/Paths.h"
#include "source/play/Note.h"
#include "source/play/PlayState.h"
#include "source/session/PlayStateChangeables.h"
#include "source/song/Conductor.h"
#include "source/song/Song.h"
#include "source/startup/ManifestResources.h"
#include "tests/support/CountingAllocator.h"

using testsupport::allocations;
using testsupport::counting;

namespace {

using namespace zazovu;
constexpr int noteCount = 2000;
constexpr double frameSeconds = 1.0 / 120.0;
// Counted over every measured frame, hit or not, to split the update's part from the draw's.
long updateAllocations = 0;

struct Play {
    rt::Ref<PlayState> play;
    bool content = false;

    Play() {
        FlxG::boot();
        FlxG::renderTile = true;
        FlxG::renderBlit = false;
        FlxG::width = 1280;
        FlxG::height = 720;
        if (!FlxG::bitmap) FlxG::bitmap = rt::make<system::frontEnds::BitmapFrontEnd>();
        FlxG::cameras = rt::make<system::frontEnds::CameraFrontEnd>();
        FlxG::camera = FlxG::cameras->add(rt::make<FlxCamera>(0, 0, 1280, 720, 1));
        FlxG::random->set_initialSeed(3);

        // The generated content, when the build has made it, so notes and pop-ups draw their art.
        const std::filesystem::path built = std::filesystem::path(TUNEVALE_SOURCE_DIR) / "build";
        platform::assets::Assets::reset();
        // The engine's compiled-in library stands behind "default" as in the game, so a sprite
        // without a graphic gets the default picture once instead of failing on every draw.
        embedded::EmbeddedLibrary::install();
        if (std::filesystem::exists(built / "manifest" / "default.json")) {
            content = true;
            for (auto& library : ManifestResources::LIBRARIES) {
                platform::assets::Assets::libraryPaths[library.name] = (built / library.manifest).string();
                content = platform::assets::Assets::loadLibrary(library.name) && content;
            }
        }

        resetConductor();
        Conductor::changeBPM(150);
        Conductor::setSafeFrames(10);
        PlayStateChangeables::safeFrames = 10;
        PlayStateChangeables::scrollSpeed = 1;
        PlayStateChangeables::botPlay = true;
        PlayState::SONG =
            Song::parseJSONshit(R"({"song":{"song":"Bench","speed":2.2,"notes":[{"sectionNotes":[],"mustHitSection":true}]}})");
        PlayState::curStage = "stage";
        play = rt::make<PlayState>();
        play->notes = rt::make<PlayState::NoteGroup>();
        PlayState::strumLineNotes = rt::make<PlayState::SpriteGroup>();
        PlayState::playerStrums = rt::make<PlayState::SpriteGroup>();
        PlayState::cpuStrums = rt::make<PlayState::SpriteGroup>();
        for (int side = 0; side < 2; ++side)
            for (rt::Int lane = 0; lane < 4; ++lane) {
                auto receptor = rt::make<FlxSprite>(50 + 112 * lane + 640 * side, 50);
                receptor->ID = lane;
                PlayState::strumLineNotes->add(receptor);
                (side == 0 ? PlayState::cpuStrums : PlayState::playerStrums)->add(receptor);
                play->add(receptor);
            }
        play->strumLine = rt::make<FlxSprite>(0, 50);
        play->scoreTxt = rt::make<text::FlxText>(400, 650, 0, std::string(""), 20);
        play->add(play->scoreTxt);
        play->add(play->notes);
        play->camHUD = FlxG::camera;

        // Sixteenth notes at 150 BPM alternate sides; every eighth is a head with a two-step trail.
        const double spacing = Conductor::stepCrochet;
        rt::Ref<Note> previous;
        for (int i = 0; i < noteCount; ++i) {
            const double time = 2000 + i * spacing;
            auto note = rt::make<Note>(time, i % 4, previous);
            note->mustPress = (i / 8) % 2 == 0;
            play->unspawnNotes->push_back(note);
            previous = note;
            if (i % 8 == 0) {
                note->sustainLength = spacing * 2;
                for (int piece = 1; piece <= 2 && i + 1 < noteCount; ++piece) {
                    auto trail = rt::make<Note>(time + piece * spacing, i % 4, previous, true);
                    trail->mustPress = note->mustPress;
                    play->unspawnNotes->push_back(trail);
                    previous = trail;
                }
            }
        }
        std::stable_sort(play->unspawnNotes->begin(), play->unspawnNotes->end(),
                         [](const rt::Ref<Note>& a, const rt::Ref<Note>& b) { return a->strumTime < b->strumTime; });
        play->generatedMusic = true;
        Conductor::songPosition = 0;
        // The preparations the game's set-up makes for a song (PlayState::generateSong and
        // startSong), with the same sizes.
        constexpr size_t batchesAtMost = 64, quadsInABatch = 64;
        graphics::tile::FlxDrawQuadsItem::prepareDefaultFills(batchesAtMost);
        FlxCamera::prepareQuadBatches(batchesAtMost, quadsInABatch);
        FlxCamera::prepareCanvasCommands(batchesAtMost);
        play->notes->reserveSort(play->unspawnNotes->size());
        math::FlxPoint::get_pool()->reserve(16 * play->unspawnNotes->size());
        math::FlxRect::get_pool()->reserve(4 * play->unspawnNotes->size());
    }
    ~Play() {
        play->destroy();
        PlayState::strumLineNotes = PlayState::playerStrums = PlayState::cpuStrums = nullptr;
        PlayState::SONG = nullptr;
        PlayStateChangeables::botPlay = false;
    }

    void frame() {
        FlxG::elapsed = frameSeconds;
        long a0 = allocations.load();
        play->update(frameSeconds);
        updateAllocations += allocations.load() - a0;
        FlxG::cameras->lock();
        play->draw();
        FlxG::cameras->render();
        FlxG::cameras->unlock();
    }
};

Play& shared() {
    static Play p;
    return p;
}

long quietAllocations = 0, hitAllocations = 0;
int quietFrames = 0, hitFrames = 0;

void BM_PlayFrame(benchmark::State& state) {
    Play& p = shared();
    // Warm up for 4 s of song: the pools and buffers reach their working sizes.
    for (int i = 0; i < 480; ++i) p.frame();
    for (auto _ : state) {
        // Loop the song's busy stretch rather than running off its end.
        if (p.play->unspawnNotes->size() < 200) state.SkipWithError("the chart ran out");
        const rt::Int scoreBefore = p.play->songScore;
        const size_t before = p.play->savedNoteCount();
        allocations = 0;
        counting = true;
        p.frame();
        counting = false;
        const bool hit = p.play->savedNoteCount() != before || p.play->songScore != scoreBefore;
        (hit ? hitAllocations : quietAllocations) += allocations.load();
        ++(hit ? hitFrames : quietFrames);
    }
    state.counters["liveNotes"] = static_cast<double>(p.play->notes->length);
    state.counters["contentLoaded"] = p.content ? 1 : 0;
}

}  // namespace

BENCHMARK(BM_PlayFrame)->Iterations(1200)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!runInterleaved(argc, argv, reporter)) return 1;
    std::printf("\n");
    if (!reporter.printFrame("play frame (update + draw)", "BM_PlayFrame", 0.12)) return reporter.exitStatus();
    std::printf(
        "allocations per frame after warm-up, of this benchmark's set-up (see its first comment): %.2f in %d frames without a hit, "
        "%.2f in %d frames with a hit\n",
        quietFrames ? double(quietAllocations) / quietFrames : 0.0, quietFrames, hitFrames ? double(hitAllocations) / hitFrames : 0.0,
        hitFrames);
    const int frames = quietFrames + hitFrames;
    std::printf("of those, in the play screen's update: %.2f per frame (the rest are the draw's)\n",
                frames ? double(updateAllocations) / frames : 0.0);
    testsupport::printSites();
    return reporter.exitStatus();
}

// One frame of the real play screen (tests/support/BusyPlayScreen.h: the limousine stage with
// its characters, a generated 2,000-note chart played by the bot over a generated song).
// Reports the thread-CPU time of a whole game frame (update and draw; the wall time beside it)
// over the 8.33 ms of a 120 Hz frame, and the heap allocations per frame after warm-up, of frames without a hit and of
// frames that score a hit, with the number of frames that allocated at all
// (TUNEVALE_ALLOCATION_SITES=N adds the N most frequent call stacks). Needs the generated
// content (build the game_content target).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "bench/RatioReporter.h"
#include "engine/graphics/tile/FlxDrawBaseItem.h"
#include "tests/support/BusyPlayScreen.h"
#include "tests/support/CountingAllocator.h"

using testsupport::allocations;
using testsupport::counting;

namespace {

// Past the 3 s countdown and the first 2 s of the chart, then 24 s of hits: the pop-up
// pictures are loaded, their spare sprites cover those in flight, and the draw batches and
// their shader fills have met (and made spares past) the most batches the pop-ups put on
// screen at once, which grows now and then as the combo's digits change. Every frame after
// that is counted.
constexpr int warmUpFrames = 3600;

using Screen = testsupport::BusyPlayScreen;

Screen& shared() {
    // Left standing at exit, as the benchmark's other statics are.
    static Screen& s = *new Screen(std::filesystem::path(TUNEVALE_SOURCE_DIR) / "build");
    return s;
}

long quietAllocations = 0, hitAllocations = 0, worstFrame = 0;
int quietFrames = 0, hitFrames = 0, allocatingFrames = 0;

void BM_PlayScreenFrame(benchmark::State& state) {
    Screen& s = shared();
    if (!s.content || !s.play) {
        state.SkipWithError(s.content ? "the play screen was not made" : "no generated content: build the game_content target");
        for (auto _ : state) {}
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
        const size_t before = s.play->savedNoteCount();
        allocations = 0;
        counting = true;
        s.frame();
        counting = false;
        const bool hit = s.play->savedNoteCount() != before || s.play->songScore != scoreBefore;
        const long made = allocations.load();
        (hit ? hitAllocations : quietAllocations) += made;
        ++(hit ? hitFrames : quietFrames);
        if (made) ++allocatingFrames;
        worstFrame = std::max(worstFrame, made);
    }
    state.counters["liveNotes"] = static_cast<double>(s.play->notes->length);
    state.counters["members"] = static_cast<double>(s.play->members->size());
    state.counters["drawCalls"] = static_cast<double>(zazovu::graphics::tile::FlxDrawBaseItem::drawCalls);
}

}  // namespace

// Five repetitions of 400 frames after 29 s of warm-up end 13 s before the 50 s song does.
BENCHMARK(BM_PlayScreenFrame)->Iterations(400)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!runInterleaved(argc, argv, reporter)) return 1;
    std::printf("\n");
    if (!reporter.printFrame("play screen frame (update + draw)", "BM_PlayScreenFrame", 0.12)) return reporter.exitStatus();
    std::printf("allocations per frame after warm-up: %.2f in %d frames without a hit, %.2f in %d frames with a hit\n",
                quietFrames ? double(quietAllocations) / quietFrames : 0.0, quietFrames,
                hitFrames ? double(hitAllocations) / hitFrames : 0.0, hitFrames);
    std::printf("frames that allocated: %d of %d, the most in one frame %ld\n", allocatingFrames, quietFrames + hitFrames, worstFrame);
    testsupport::printSites();
    return reporter.exitStatus();
}

// The memory a chart's notes take: heads and hold trail pieces made as the play screen makes
// them (tests/support/BusyPlayScreen.h, so the note sheet and its animations are the game's),
// a thousand at a time, kept alive while the heap in use is read. Reports the heap bytes and
// the allocations per note, and the time to make one. Needs the generated content (build the
// game_content target).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "tests/support/CountingAllocator.h"
#include "bench/RatioReporter.h"
#include "source/play/Note.h"
#include "tests/support/BusyPlayScreen.h"

namespace {

constexpr int notesPerIteration = 1000;

testsupport::BusyPlayScreen& shared() {
    // Left standing at exit, as the benchmark's other statics are.
    static auto& s = *new testsupport::BusyPlayScreen(std::filesystem::path(TUNEVALE_SOURCE_DIR) / "build");
    return s;
}

double bytesPerNote = 0, allocationsPerNote = 0;

void BM_MakeNotes(benchmark::State& state) {
    auto& s = shared();
    if (!s.content || !s.play) {
        state.SkipWithError(s.content ? "the play screen was not made" : "no generated content: build the game_content target");
        for (auto _ : state) {
        }
        return;
    }
    std::vector<rt::Ref<Note>> notes;
    notes.reserve(notesPerIteration);
    size_t bytes = 0;
    long made = 0, allocated = 0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        const long allocationsBefore = testsupport::allocations.load();
        testsupport::counting = true;
        rt::Ref<Note> previous;
        for (int i = 0; i < notesPerIteration; ++i) {
            // Every eighth note a head, then its trail: the pieces follow their head.
            const bool trail = i % 8 != 0;
            auto note = rt::make<Note>(2000.0 + i * 100, i % 4, previous, trail);
            notes.push_back(note);
            previous = note;
        }
        testsupport::counting = false;
        state.PauseTiming();
        bytes += mallinfo2().uordblks - before;
        allocated += testsupport::allocations.load() - allocationsBefore;
        made += notesPerIteration;
        previous = nullptr;
        for (auto& note : notes) note->destroy();
        notes.clear();
        state.ResumeTiming();
    }
    bytesPerNote = double(bytes) / double(made);
    allocationsPerNote = double(allocated) / double(made);
    state.counters["bytes_per_note"] = bytesPerNote;
    state.counters["allocations_per_note"] = allocationsPerNote;
}

BENCHMARK(BM_MakeNotes)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!runInterleaved(argc, argv, reporter)) return 1;
    std::printf("\nheap per note (one head in eight, the rest trail pieces): %.0f bytes, %.1f allocations; %.1f us to make one\n", bytesPerNote,
                allocationsPerNote, reporter.timeOf("BM_MakeNotes") * 1000.0 / notesPerIteration);
    testsupport::printSites();
    return 0;
}

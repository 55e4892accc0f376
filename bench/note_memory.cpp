// The memory a chart's notes take: heads and hold trail pieces made as the play screen makes
// them (tests/support/BusyPlayScreen.h, so the note sheet and its animations are the game's),
// a thousand at a time, all kept alive to the end, as a loaded chart keeps them: so the points
// they take from the pools are fresh ones, not those of notes gone before. Reports the heap
// bytes and the allocations per note, and the time to make one. Needs the generated content
// (build the game_content target).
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

// The heap in use, large blocks the allocator maps on their own (the pools' slabs) included.
size_t heapInUse() {
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void BM_MakeNotes(benchmark::State& state) {
    auto& s = shared();
    if (!s.content || !s.play) {
        state.SkipWithError(s.content ? "the play screen was not made" : "no generated content: build the game_content target");
        for (auto _ : state) {
        }
        return;
    }
    std::vector<rt::Ref<Note>> notes;
    notes.reserve(static_cast<size_t>(notesPerIteration * state.max_iterations));
    size_t bytes = 0;
    long made = 0, allocated = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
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
        bytes += heapInUse() - before;
        allocated += testsupport::allocations.load() - allocationsBefore;
        made += notesPerIteration;
        previous = nullptr;
        state.ResumeTiming();
    }
    for (auto& note : notes) note->destroy();
    state.counters["bytes_per_note"] = double(bytes) / double(made);
    state.counters["allocations_per_note"] = double(allocated) / double(made);
    // The figures printed are the first run's: later runs find the pools holding the points
    // of the notes destroyed before them and so would not count those.
    if (bytesPerNote == 0) {
        bytesPerNote = double(bytes) / double(made);
        allocationsPerNote = double(allocated) / double(made);
    }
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

// The memory a chart's notes take: heads and hold trail pieces made as the play screen makes
// them (tests/support/BusyPlayScreen.h, so the note sheet and its animations are the game's),
// a thousand at a time, all kept alive to the end, as a loaded chart keeps them: so the points
// they take from the pools are fresh ones, not those of notes gone before. Reports the heap
// bytes and the allocations per note (counted in a pass of their own, before the timed runs),
// and the thread-CPU time to make one with the counter off (the wall time beside it). Needs the
// generated content (build the game_content target).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "bench/RatioReporter.h"
#include "source/play/Note.h"
#include "tests/support/BusyPlayScreen.h"
#include "tests/support/CountingAllocator.h"

namespace {

constexpr int notesPerIteration = 1000;

testsupport::BusyPlayScreen& shared() {
    // Left standing at exit, as the benchmark's other statics are.
    static auto& s = *new testsupport::BusyPlayScreen(std::filesystem::path(TUNEVALE_SOURCE_DIR) / "build");
    return s;
}

// The heap in use, large blocks the allocator maps on their own (the pools' slabs) included.
size_t heapInUse() {
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A thousand notes as a chart lays them out: every eighth a head, then its trail (the pieces
// follow their head).
void makeNotes(std::vector<rt::Ref<Note>>& into) {
    rt::Ref<Note> previous;
    for (int i = 0; i < notesPerIteration; ++i) {
        const bool trail = i % 8 != 0;
        auto note = rt::make<Note>(2000.0 + i * 100, i % 4, previous, trail);
        into.push_back(note);
        previous = note;
    }
}

struct Cost {
    double bytes = 0, allocations = 0;
};

// The heap and the allocations a note takes, counted before anything is timed: later runs find
// the pools holding the points of the notes destroyed before them, and the counter's look at
// the call stack of every allocation would make the time many times too long.
Cost countPerNote() {
    constexpr int runs = 10;
    std::vector<rt::Ref<Note>> notes;
    notes.reserve(size_t(notesPerIteration * runs));
    const size_t before = heapInUse();
    const long allocationsBefore = testsupport::allocations.load();
    testsupport::counting = true;
    for (int run = 0; run < runs; ++run) makeNotes(notes);
    testsupport::counting = false;
    const double made = double(notesPerIteration * runs);
    const Cost cost{double(heapInUse() - before) / made, double(testsupport::allocations.load() - allocationsBefore) / made};
    for (auto& note : notes) note->destroy();
    return cost;
}

void BM_MakeNotes(benchmark::State& state) {
    auto& s = shared();
    if (!s.content || !s.play) {
        state.SkipWithError(s.content ? "the play screen was not made" : "no generated content: build the game_content target");
        for (auto _ : state) {}
        return;
    }
    std::vector<rt::Ref<Note>> notes;
    notes.reserve(static_cast<size_t>(notesPerIteration * state.max_iterations));
    for (auto _ : state) makeNotes(notes);
    for (auto& note : notes) note->destroy();
}

BENCHMARK(BM_MakeNotes)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    auto& s = shared();
    const Cost cost = s.content && s.play ? countPerNote() : Cost{};
    RatioReporter reporter;
    if (!runInterleaved(argc, argv, reporter)) return 1;
    if (reporter.require("BM_MakeNotes"))
        std::printf(
            "\nheap per note (one head in eight, the rest trail pieces): %.0f bytes, %.1f allocations; %.2f us of thread CPU to make one "
            "(wall %.2f)\n",
            cost.bytes, cost.allocations, reporter.cpuTimeOf("BM_MakeNotes") * 1000.0 / notesPerIteration,
            reporter.timeOf("BM_MakeNotes") * 1000.0 / notesPerIteration);
    testsupport::printSites();
    return reporter.exitStatus();
}

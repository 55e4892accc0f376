// The real game, headless with the software GL driver, played from the title to the end of a
// song with voices by a recorded human input (tests/support/RecordedPlay.h: presses early and
// late, misses, presses on empty lanes, held trails, the keyboard's repeat). Every frame from
// the song's first note to its last is measured: its whole cost (input, update, draw and the
// GL driver's work, thread CPU and wall time) over the 8.33 ms of a 120 Hz frame, and its heap
// allocations (malloc, calloc, realloc and operator new; the GL driver's own inside its calls
// counted apart), by kind of frame; and the memory held at the title, once the play screen is
// up and at the song's end, with the peak of the loads and that of the play apart (the
// resident size and its peak from /proc/self/status). TUNEVALE_ALLOCATION_SITES=N adds the N
// most frequent call stacks; TUNEVALE_MEMORY_PICTURES=1 lists the cached pictures and the
// largest mappings at the song's end. Needs the generated content (build the game_content target).
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/FlxState.h"
#include "engine/graphics/tile/FlxDrawQuadsItem.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "source/play/PlayState.h"
#include "source/session/PlayStateChangeables.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/MemoryReport.h"
#include "tests/support/RecordedPlay.h"

namespace {

double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
double wallMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * v.size()))];
}

// What a frame sent to be drawn: its batches over every camera (a draw call of the GL driver's
// each), the quads of the largest, and the batches of one quad.
struct DrawnBatches {
    size_t batches = 0, largest = 0, single = 0;
    static DrawnBatches ofLastFrame() {
        DrawnBatches seen;
        if (!zazovu::FlxG::cameras || !zazovu::FlxG::cameras->list) return seen;
        for (const auto& camera : *zazovu::FlxG::cameras->list)
            for (auto* item = camera ? camera->_headOfDrawStack.get() : nullptr; item; item = item->next.get()) {
                ++seen.batches;
                if (auto* quads = dynamic_cast<zazovu::graphics::tile::FlxDrawQuadsItem*>(item)) {
                    seen.largest = std::max(seen.largest, quads->rects.size() / 4);
                    seen.single += quads->rects.size() == 4;
                }
            }
        return seen;
    }
};

}  // namespace

int main(int argc, char** argv) {
    constexpr double frameBudgetMs = 1000.0 / 120.0;
    // Held to one processor (taskset -c N), the GL driver's rasteriser threads share it with the
    // game's, and the game's thread CPU takes in its waits for them: the frame read 3.05 of the
    // budget so, against 0.05 free. Said before such a figure can mislead.
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0 && CPU_COUNT(&allowed) == 1)
        std::printf("warning: this run may use one processor only, so its frame costs take in the GL driver's waits: run it unpinned\n");
    testsupport::RecordedPlay play(std::filesystem::path(TUNEVALE_SOURCE_DIR) / "build");
    if (!play.content) {
        std::printf("no generated content: build the game_content target\n");
        return 1;
    }
    // The game's own 1280x720 window by default; --small draws a sixteenth of the pixels, as
    // the whole-game tests do. --notes N plays the song with a chart of N notes and hold pieces
    // in place of its own (Song::MAX_PLAYED_NOTES, the most a chart may have, for the memory
    // of the busiest song the game accepts).
    play.width = 1280, play.height = 720;
    size_t notes = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--small")
            play.width = 320, play.height = 180;
        else if (arg == "--notes" && i + 1 < argc)
            notes = std::strtoul(argv[++i], nullptr, 10);
        else {
            std::printf("usage: %s [--small] [--notes N]\n", argv[0]);
            return 1;
        }
    }
    // Such a chart is played by the bot from the play screen's first frame, its health kept
    // full: misses among so many trails laid over each other would end the song early.
    if (notes) {
        play.useChart(testsupport::withPlayedNotes(play.builtChart, notes));
        play.keys.clear();
    }
    testsupport::FrameTally tally;
    std::vector<double> cpu, wall, batches, singles;
    size_t largestBatch = 0, mostBatches = 0;
    double cpuAt = 0, wallAt = 0;
    // The memory at the title (start-up), once the play screen is up (the peak so far is that
    // of the loads), and at the song's end (the peak counted from the play screen's first frame).
    testsupport::MemorySnapshot atTitle, atPlayScreen, atSongEnd;
    bool titleSeen = false, playScreenSeen = false, peakReset = false;
    std::string picturesAtSongEnd;
    bool ended = false;
    // TUNEVALE_MEMORY_TIMELINE=1: the resident size and its peak at every change of screen and
    // every second of frames, to see which screen's loads make the peak.
    const char* timelineText = std::getenv("TUNEVALE_MEMORY_TIMELINE");
    const bool timeline = timelineText != nullptr;
    // A number above 1 prints every that many frames instead of every 120.
    const long timelineEvery = timeline && std::atol(timelineText) > 1 ? std::atol(timelineText) : 120;
    std::string screenWas;
    testsupport::RecordedPlay::Hooks hooks;
    hooks.before = [&](const testsupport::PlayedFrame& f) {
        if (notes && f.playingBefore && PlayState::instance) PlayState::instance->health = 2;
        testsupport::allocations = 0;
        testsupport::driverAllocations = 0;
        testsupport::counting = f.playingBefore && f.songAtBefore >= play.span.first - 20;
        cpuAt = threadMs();
        wallAt = wallMs();
    };
    hooks.after = [&](const testsupport::PlayedFrame& f) {
        const double c = threadMs() - cpuAt, w = wallMs() - wallAt;
        testsupport::counting = false;
        if (timeline) {
            const auto& state = zazovu::FlxG::game ? zazovu::FlxG::game->_state : nullptr;
            std::string screen = state ? state->classInfo().name() : "none";
            if (screen != screenWas || f.number % timelineEvery == 0) {
                const auto m = testsupport::MemorySnapshot::take();
                std::printf("frame %5ld %-16s resident %4.0f MiB, peak %4.0f MiB, heap in use %4.0f MiB, free in it %4.0f MiB\n",
                            long(f.number), screen.c_str(), m.residentMiB, m.peakMiB, m.heapMiB, m.heapFreeMiB);
                screenWas = screen;
            }
        }
        if (f.titleShown && !titleSeen) titleSeen = true, atTitle = testsupport::MemorySnapshot::take();
        if (f.playing && !playScreenSeen) {
            playScreenSeen = true;
            atPlayScreen = testsupport::MemorySnapshot::take();
            if (notes) PlayStateChangeables::botPlay = true;
            peakReset = testsupport::MemorySnapshot::resetPeak();
        }
        if (f.playingBefore && f.playing && f.songAt >= play.span.first && f.songAtBefore <= play.span.last) {
            tally.add(f, testsupport::allocations.load(), testsupport::driverAllocations.load());
            const DrawnBatches drawn = DrawnBatches::ofLastFrame();
            batches.push_back(double(drawn.batches));
            singles.push_back(double(drawn.single));
            largestBatch = std::max(largestBatch, drawn.largest);
            mostBatches = std::max(mostBatches, drawn.batches);
            cpu.push_back(c);
            wall.push_back(w);
        }
        if (f.playing && !ended && f.songAt > play.span.last) {
            ended = true;
            atSongEnd = testsupport::MemorySnapshot::take();
            if (std::getenv("TUNEVALE_MEMORY_PICTURES"))
                picturesAtSongEnd =
                    testsupport::MemorySnapshot::pictureList() + "resident by mapping:\n" + testsupport::MemorySnapshot::mappingList();
        }
    };
    if (!play.run(hooks)) {
        std::printf("the song was never reached\n");
        return 1;
    }
    testsupport::printSites();
    std::printf("\nrecorded play of \"%s\" (hard, with voices%s), %zu key events, %zu frames from the first note to the last\n", play.song,
                notes ? (", a chart of " + std::to_string(notes) + " notes and hold pieces").c_str() : "", play.keys.size(), cpu.size());
    std::printf(
        "whole frame (input, update, draw, GL driver) at %dx%d: thread CPU median %.3f ms, 99th percentile %.3f ms; wall median %.3f ms\n",
        play.width, play.height, median(cpu), percentile(cpu, 0.99), median(wall));
    std::printf("over the 8.33 ms of a 120 Hz frame: %.3f by thread CPU, %.3f by wall time (goal under 0.12)\n",
                median(cpu) / frameBudgetMs, median(wall) / frameBudgetMs);
    std::printf(
        "draw batches a frame (a draw call each): median %.0f, most %zu; batches of one quad, median %.0f; largest batch %zu quads\n",
        median(batches), mostBatches, median(singles), largestBatch);
    std::printf("allocations by kind of frame (ours; the GL driver's own apart):\n%s", tally.table().c_str());
    std::printf("memory at the title: %s\n", atTitle.line().c_str());
    std::printf("memory at the play screen's first frame (peak of the loads): %s\n", atPlayScreen.line().c_str());
    std::printf("memory at the song's end (peak %s): %s\n%s", peakReset ? "since the play screen's first frame" : "of the whole run",
                atSongEnd.line().c_str(), picturesAtSongEnd.c_str());
    std::printf("peak resident size of the whole run: %.0f MiB\n", std::max(atPlayScreen.peakMiB, atSongEnd.peakMiB));
    return 0;
}

// The game's modchart song with its background video against a plain song on the same stage:
// Dad Battle (its script sways the receptors and leans the cameras, the light show plays on the
// wall) and Philly Nice (the same stage, singers and tempo, no script, no video), each picked in
// free play and played by a recorded human input in the real game, headless with the software
// GL driver at 1280x720 (tests/support/RecordedPlay.h). The same frames of both are measured,
// the song's seconds 2 to 12: the CPU time a frame takes on the game's thread, and that of the
// whole process (the GL driver's rasteriser threads, the mixer's and any other). Each run is a
// process of its own, the two songs' runs interleaved, and plays its song to the end: besides
// the medians and the modchart song's frame over the plain song's, the program prints each
// run's memory, its peak resident size from start-up to the song's end (the loads and every
// moment of the song) and the resident size at the end. Needs the generated content (the
// game_content target). `bench_song_video N` runs each song N times (3 by default); with
// `--plays M` each run plays its song M times, one after another from the results screen, as
// a player does in a long session; TUNEVALE_MEMORY_TIMELINE=1 prints the memory every second
// of a run, TUNEVALE_MEMORY_PICTURES=1 the cached pictures and the largest mappings 12 s into
// each play.
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/MemoryReport.h"
#include "tests/support/RecordedPlay.h"

namespace {

constexpr double fromMs = 2000, toMs = 12000;

double clockMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A run's medians: the game thread's CPU time a frame and the whole process's, in ms (of its
// first play); and its memory, the peak resident size of each play (the first from start-up,
// each later one from the end of the one before, its load included) and the resident size at
// the last song's end, in MiB.
struct RunMedians {
    static constexpr int MOST_PLAYS = 32;
    double thread = 0, process = 0;
    int frames = 0, plays = 0;
    double peakMiB[MOST_PLAYS] = {}, endMiB = 0;
};

// Plays the song `plays` times in this process; false when the measured frames were never reached.
bool playSong(const testsupport::FreePlaySong& song, int plays, RunMedians& out) {
    testsupport::RecordedPlay play(std::filesystem::path(TUNEVALE_SOURCE_DIR) / "build", song);
    if (!play.content) return false;
    play.width = 1280, play.height = 720;
    play.plays = plays;
    std::vector<double> thread, process;
    double threadAt = 0, processAt = 0;
    testsupport::RecordedPlay::Hooks hooks;
    hooks.before = [&](const testsupport::PlayedFrame&) {
        threadAt = clockMs(CLOCK_THREAD_CPUTIME_ID);
        processAt = clockMs(CLOCK_PROCESS_CPUTIME_ID);
    };
    const bool timeline = std::getenv("TUNEVALE_MEMORY_TIMELINE") != nullptr;
    const bool pictures = std::getenv("TUNEVALE_MEMORY_PICTURES") != nullptr;
    int playNow = 0;
    bool ended = false;
    out = {};
    hooks.after = [&](const testsupport::PlayedFrame& f) {
        const double t = clockMs(CLOCK_THREAD_CPUTIME_ID) - threadAt, p = clockMs(CLOCK_PROCESS_CPUTIME_ID) - processAt;
        if (f.play == 0 && f.playingBefore && f.playing && f.songAtBefore >= fromMs && f.songAt <= toMs)
            thread.push_back(t), process.push_back(p);
        if (timeline && f.number % 120 == 0)
            std::printf("%s play %d frame %5ld: %s\n", song.chart, f.play + 1, long(f.number),
                        testsupport::MemorySnapshot::take().line().c_str());
        if (pictures && f.playing && f.songAtBefore < toMs && f.songAt >= toMs)
            std::printf("%s play %d at %.0f s, cached pictures:\n%sresident by mapping:\n%s", song.chart, f.play + 1, toMs / 1000,
                        testsupport::MemorySnapshot::pictureList().c_str(), testsupport::MemorySnapshot::mappingList().c_str());
        // A play's peak is taken at its song's end (its last note past), and the peak counted
        // again from there: the next play's takes in the results, the switch and its load.
        if (f.playing && f.songAt > play.span.last && f.play == playNow && playNow < RunMedians::MOST_PLAYS && out.peakMiB[playNow] == 0) {
            const auto m = testsupport::MemorySnapshot::take();
            out.peakMiB[playNow] = m.peakMiB;
            testsupport::MemorySnapshot::resetPeak();
            if (f.play + 1 >= plays) ended = true, out.endMiB = m.residentMiB;
        }
        playNow = f.play;
    };
    hooks.done = [&](const testsupport::PlayedFrame&) { return ended; };
    play.run(hooks, 20000 * plays);
    out.thread = median(thread), out.process = median(process), out.frames = int(thread.size());
    out.plays = ended ? std::min(plays, int(RunMedians::MOST_PLAYS)) : std::min(playNow, int(RunMedians::MOST_PLAYS));
    return !thread.empty();
}

// Runs one song in a child process and reads back its medians.
bool runChild(const testsupport::FreePlaySong& song, int plays, RunMedians& out) {
    int channel[2];
    if (pipe(channel) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        RunMedians medians;
        const bool reached = playSong(song, plays, medians);
        if (reached) (void)!write(channel[1], &medians, sizeof medians);
        std::fflush(stdout);
        std::_Exit(reached ? 0 : 1);
    }
    close(channel[1]);
    const bool read = child > 0 && ::read(channel[0], &out, sizeof out) == sizeof out;
    close(channel[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    return read;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 3, plays = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--plays" && i + 1 < argc)
            plays = std::clamp(std::atoi(argv[++i]), 1, RunMedians::MOST_PLAYS);
        else if (std::atoi(argv[i]) > 0)
            runs = std::atoi(argv[i]);
        else {
            std::printf("usage: %s [runs] [--plays N]\n", argv[0]);
            return 1;
        }
    }
    const testsupport::FreePlaySong modchart{"vivuririr", "vivuririr", 4}, plain{"philly", "philly", 5};
    if (!std::filesystem::exists(std::filesystem::path(TUNEVALE_SOURCE_DIR) / "build" / "manifest")) {
        std::printf("no generated content: build the game_content target\n");
        return 1;
    }
    std::vector<double> modThread, modProcess, plainThread, plainProcess, modPeak, plainPeak;
    for (int run = 0; run < runs; ++run) {
        for (const auto* song : {&modchart, &plain}) {
            RunMedians m;
            if (!runChild(*song, plays, m)) {
                std::printf("%s: the song's frames were never reached\n", song->chart);
                return 1;
            }
            std::string peaks;
            for (int p = 0; p < m.plays; ++p) peaks += (p ? ", " : "") + std::to_string(int(std::lround(m.peakMiB[p])));
            std::printf(
                "%-12s run %d: %d frames, a frame's CPU: game thread %.3f ms, whole process %.3f ms; resident peak of each of %d plays %s "
                "MiB, %.0f MiB at the last song's end\n",
                song->chart, run + 1, m.frames, m.thread, m.process, m.plays, peaks.c_str(), m.endMiB);
            std::fflush(stdout);
            (song == &modchart ? modThread : plainThread).push_back(m.thread);
            (song == &modchart ? modProcess : plainProcess).push_back(m.process);
            for (int p = 0; p < m.plays; ++p) (song == &modchart ? modPeak : plainPeak).push_back(m.peakMiB[p]);
        }
    }
    std::printf(
        "modchart song with video / plain song, a frame's CPU (medians of %d runs each): game thread %.3f / %.3f ms = %.2f; "
        "whole process %.3f / %.3f ms = %.2f\n",
        runs, median(modThread), median(plainThread), median(modThread) / median(plainThread), median(modProcess), median(plainProcess),
        median(modProcess) / median(plainProcess));
    if (modPeak.empty() || plainPeak.empty()) return 1;
    std::printf(
        "peak resident size at any moment of %zu plays of the modchart song with video: %.0f-%.0f MiB; of %zu plays of the plain "
        "song: %.0f-%.0f MiB (goal under 400)\n",
        modPeak.size(), *std::min_element(modPeak.begin(), modPeak.end()), *std::max_element(modPeak.begin(), modPeak.end()),
        plainPeak.size(), *std::min_element(plainPeak.begin(), plainPeak.end()), *std::max_element(plainPeak.begin(), plainPeak.end()));
    return 0;
}

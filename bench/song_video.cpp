// The game's modchart song with its background video against a plain song on the same stage:
// Dad Battle (its script sways the receptors and leans the cameras, the light show plays on the
// wall) and Philly Nice (the same stage, singers and tempo, no script, no video), each picked in
// free play and played by a recorded human input in the real game, headless with the software
// GL driver at 1280x720 (tests/support/RecordedPlay.h). The same frames of both are measured,
// the song's seconds 2 to 12: the CPU time a frame takes on the game's thread, and that of the
// whole process (the GL driver's rasteriser threads, the mixer's and any other). Each run is a
// process of its own, the two songs' runs interleaved; the program prints the medians and the
// modchart song's frame over the plain song's. Needs the generated content (the game_content
// target). `bench_song_video N` runs each song N times (3 by default).
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

// A run's medians: the game thread's CPU time a frame and the whole process's, in ms.
struct RunMedians {
    double thread = 0, process = 0;
    int frames = 0;
};

// Plays the song in this process; false when the measured frames were never reached.
bool playSong(const testsupport::FreePlaySong& song, RunMedians& out) {
    testsupport::RecordedPlay play(std::filesystem::path(TUNEVALE_SOURCE_DIR) / "build", song);
    if (!play.content) return false;
    play.width = 1280, play.height = 720;
    std::vector<double> thread, process;
    double threadAt = 0, processAt = 0;
    testsupport::RecordedPlay::Hooks hooks;
    hooks.before = [&](const testsupport::PlayedFrame&) {
        threadAt = clockMs(CLOCK_THREAD_CPUTIME_ID);
        processAt = clockMs(CLOCK_PROCESS_CPUTIME_ID);
    };
    hooks.after = [&](const testsupport::PlayedFrame& f) {
        const double t = clockMs(CLOCK_THREAD_CPUTIME_ID) - threadAt, p = clockMs(CLOCK_PROCESS_CPUTIME_ID) - processAt;
        if (f.playingBefore && f.playing && f.songAtBefore >= fromMs && f.songAt <= toMs) thread.push_back(t), process.push_back(p);
    };
    hooks.done = [&](const testsupport::PlayedFrame& f) { return f.playing && f.songAt > toMs; };
    play.run(hooks);
    out = {median(thread), median(process), int(thread.size())};
    return !thread.empty();
}

// Runs one song in a child process and reads back its medians.
bool runChild(const testsupport::FreePlaySong& song, RunMedians& out) {
    int channel[2];
    if (pipe(channel) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        RunMedians medians;
        const bool reached = playSong(song, medians);
        if (reached) (void)!write(channel[1], &medians, sizeof medians);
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
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const testsupport::FreePlaySong modchart{"vivuririr", "vivuririr", 4}, plain{"philly", "philly", 5};
    if (!std::filesystem::exists(std::filesystem::path(TUNEVALE_SOURCE_DIR) / "build" / "manifest")) {
        std::printf("no generated content: build the game_content target\n");
        return 1;
    }
    std::vector<double> modThread, modProcess, plainThread, plainProcess;
    for (int run = 0; run < runs; ++run) {
        for (const auto* song : {&modchart, &plain}) {
            RunMedians m;
            if (!runChild(*song, m)) {
                std::printf("%s: the song's frames were never reached\n", song->chart);
                return 1;
            }
            std::printf("%-12s run %d: %d frames, a frame's CPU: game thread %.3f ms, whole process %.3f ms\n", song->chart, run + 1,
                        m.frames, m.thread, m.process);
            std::fflush(stdout);
            (song == &modchart ? modThread : plainThread).push_back(m.thread);
            (song == &modchart ? modProcess : plainProcess).push_back(m.process);
        }
    }
    std::printf(
        "modchart song with video / plain song, a frame's CPU (medians of %d runs each): game thread %.3f / %.3f ms = %.2f; "
        "whole process %.3f / %.3f ms = %.2f\n",
        runs, median(modThread), median(plainThread), median(modThread) / median(plainThread), median(modProcess), median(plainProcess),
        median(modProcess) / median(plainProcess));
    return 0;
}

// The frames of a song, once the song is set up, allocate nothing: the game run as the program
// runs it (tests/support/RecordedPlay.h), its frames counted from the first note to the last.
// Played by a person (key presses and releases, misses, sound starts and ends), and by the bot
// on the densest charts the game plays: a chord on all eight lanes at every step, and a chart of
// trails laid over each other, whose pop-ups and notes fill more batches than any menu. The GL
// driver's own allocations inside its calls are counted apart and not held against the game.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>

#include "source/play/PlayState.h"
#include "source/session/PlayStateChangeables.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/MemoryReport.h"
#include "tests/support/RecordedPlay.h"

using testsupport::allocations;
using testsupport::counting;
using testsupport::driverAllocations;

namespace {

// Counts every frame of the song, and of the idle title once its intro was skipped.
struct CountedRun {
    testsupport::FrameTally song, title;
    // The most pop-up pieces fading at once.
    size_t mostPopUps = 0;
    testsupport::MemorySnapshot atTitle, atSongEnd;

    // `bot`: the bot plays from the play screen's first frame, its health kept full (misses
    // among so many notes would end the song early).
    bool run(testsupport::RecordedPlay& play, bool bot) {
        bool titleSeen = false, songEndSeen = false;
        testsupport::RecordedPlay::Hooks hooks;
        hooks.before = [&](const testsupport::PlayedFrame& f) {
            if (bot && f.playingBefore && PlayState::instance) PlayState::instance->health = 2;
            allocations = 0;
            driverAllocations = 0;
            counting = (f.playingBefore && f.songAtBefore >= play.span.first - 20) || (f.number > 720 && f.number < 760);
        };
        hooks.after = [&](const testsupport::PlayedFrame& f) {
            counting = false;
            if (bot && f.playing) PlayStateChangeables::botPlay = true;
            if (f.playing && PlayState::instance) mostPopUps = std::max(mostPopUps, PlayState::instance->popUpPieces.size());
            if (f.playingBefore && f.playing && f.songAt >= play.span.first && f.songAtBefore <= play.span.last)
                song.add(f, allocations.load(), driverAllocations.load());
            if (f.titleShown && f.number > 720 && f.number < 760) title.add(f, allocations.load(), driverAllocations.load());
            if (f.titleShown && !titleSeen) titleSeen = true, atTitle = testsupport::MemorySnapshot::take();
            if (f.playing && !songEndSeen && f.songAt > play.span.last) songEndSeen = true, atSongEnd = testsupport::MemorySnapshot::take();
        };
        const bool reached = play.run(hooks);
        PlayStateChangeables::botPlay = false;
        testsupport::printSites();
        std::printf("song frames:\n%sidle title frames:\n%s", song.table().c_str(), title.table().c_str());
        std::printf("memory at the title: %s\nmemory at the song's end: %s\n", atTitle.line().c_str(), atSongEnd.line().c_str());
        return reached;
    }
};

}  // namespace

TEST(RecordedPlayFrames, FramesFromTheFirstNoteToTheLastAllocateNothing) {
    if (!TESTS_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are counted in the build without sanitizers";
    testsupport::RecordedPlay play(TUNEVALE_BINARY_DIR);
    if (!play.content) GTEST_SKIP() << "no generated content in " << TUNEVALE_BINARY_DIR;
    CountedRun counted;
    ASSERT_TRUE(counted.run(play, false)) << "the song was never reached";

    // The frames of the song: each kind was met, and none of them allocates: key presses and
    // releases, score changes, misses, sound starts and ends and the frames between them.
    struct Budget {
        const char* kind;
        int allocatingFrames;
    };
    const Budget budgets[] = {{"key down", 0},  {"key up", 0},       {"miss", 0},          {"sound start", 0},
                              {"sound end", 0}, {"score change", 0}, {"none of these", 0}, {"all", 0}};
    ASSERT_GT(counted.song.all().frames, 1000);
    for (const auto& row : counted.song.rows) {
        EXPECT_GT(row.frames, 0) << row.kind;
        const Budget* budget =
            std::find_if(std::begin(budgets), std::end(budgets), [&](const Budget& b) { return std::string(b.kind) == row.kind; });
        ASSERT_NE(budget, std::end(budgets)) << row.kind;
        EXPECT_LE(row.allocating, budget->allocatingFrames)
            << row.kind << ": " << row.total << " allocations in " << row.frames << " frames, most " << row.worst;
    }
    EXPECT_GT(counted.title.all().frames, 20);
    EXPECT_EQ(counted.title.all().allocating, 0) << "the idle title: " << counted.title.all().total << " allocations";
}

namespace {

// What a dense chart's run found, sent back from the process it ran in.
struct DenseRun {
    bool reached = false;
    int frames = 0, allocating = 0;
    long total = 0, worst = 0;
    size_t mostPopUps = 0;
};

// Plays a chart of `notes` notes and hold pieces in a process of its own: the game is run once
// a process (a second run in one process would start from what the first left).
DenseRun playDenseChart(size_t notes) {
    DenseRun out;
    int channel[2];
    if (pipe(channel) != 0) return out;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        testsupport::RecordedPlay play(TUNEVALE_BINARY_DIR);
        DenseRun result;
        if (play.content) {
            play.useChart(testsupport::withPlayedNotes(play.builtChart, notes));
            play.keys.clear();
            CountedRun counted;
            result.reached = counted.run(play, true);
            const auto& all = counted.song.all();
            result.frames = all.frames, result.allocating = all.allocating, result.total = all.total, result.worst = all.worst;
            result.mostPopUps = counted.mostPopUps;
        }
        (void)!write(channel[1], &result, sizeof result);
        std::fflush(stdout);
        std::_Exit(0);
    }
    close(channel[1]);
    if (child > 0 && read(channel[0], &out, sizeof out) != sizeof out) out = {};
    close(channel[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    return out;
}

}  // namespace

// The busiest charts: a chord of eight heads at every step (a hundred pop-ups and more at once),
// and ten thousand notes whose trails lie over each other (more notes in play than one batch
// holds). Every frame of the song allocates nothing.
TEST(RecordedPlayFrames, DenseChartsAllocateInNoFrame) {
    if (!TESTS_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are counted in the build without sanitizers";
    if (!testsupport::RecordedPlay(TUNEVALE_BINARY_DIR).content) GTEST_SKIP() << "no generated content in " << TUNEVALE_BINARY_DIR;
    // A fork carries only the calling thread: after another test of this program has run a game,
    // the driver's and the mixer's threads it left would be missing in the child.
    const auto threads = std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator());
    if (threads > 1)
        GTEST_SKIP() << "plays each chart in a forked process, which needs a process without other threads: run it alone (ctest does)";
    struct Case {
        size_t notes;
        size_t popUpsAtLeast;
    };
    for (const Case c : {Case{1000, 100}, Case{10000, 100}}) {
        const DenseRun run = playDenseChart(c.notes);
        ASSERT_TRUE(run.reached) << c.notes << " notes: the song was never reached";
        ASSERT_GT(run.frames, 1000) << c.notes << " notes";
        EXPECT_GE(run.mostPopUps, c.popUpsAtLeast) << c.notes << " notes: the chart was not dense";
        EXPECT_EQ(run.allocating, 0) << c.notes << " notes: " << run.total << " allocations in " << run.frames << " frames, most "
                                     << run.worst;
    }
}

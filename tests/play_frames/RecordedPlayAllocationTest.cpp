// The frames of a song played by a person, once the song is set up, allocate nothing: the game
// run as the program runs it (tests/support/RecordedPlay.h), its frames counted from the first
// note to the last, key presses and releases, misses, sound starts and ends included. The GL
// driver's own allocations inside its calls are counted apart and not held against the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "tests/support/CountingAllocator.h"
#include "tests/support/MemoryReport.h"
#include "tests/support/RecordedPlay.h"

using testsupport::allocations;
using testsupport::counting;
using testsupport::driverAllocations;

TEST(RecordedPlayFrames, FramesFromTheFirstNoteToTheLastAllocateNothing) {
    if (!TESTS_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are counted in the build without sanitizers";
    testsupport::RecordedPlay play(TUNEVALE_BINARY_DIR);
    if (!play.content) GTEST_SKIP() << "no generated content in " << TUNEVALE_BINARY_DIR;

    testsupport::FrameTally song, title;
    // The memory of the run: once the title is up (start-up), and at the song's last note.
    testsupport::MemorySnapshot atTitle, atSongEnd;
    bool titleSeen = false, songEndSeen = false;
    testsupport::RecordedPlay::Hooks hooks;
    hooks.before = [&](const testsupport::PlayedFrame& f) {
        allocations = 0;
        driverAllocations = 0;
        counting = (f.playingBefore && f.songAtBefore >= play.span.first - 20) || (f.number > 720 && f.number < 760);
    };
    hooks.after = [&](const testsupport::PlayedFrame& f) {
        counting = false;
        if (f.playingBefore && f.playing && f.songAt >= play.span.first && f.songAtBefore <= play.span.last)
            song.add(f, allocations.load(), driverAllocations.load());
        // The title once its intro was skipped, waiting for the confirming key.
        if (f.titleShown && f.number > 720 && f.number < 760) title.add(f, allocations.load(), driverAllocations.load());
        if (f.titleShown && !titleSeen) titleSeen = true, atTitle = testsupport::MemorySnapshot::take();
        if (f.playing && !songEndSeen && f.songAt > play.span.last) songEndSeen = true, atSongEnd = testsupport::MemorySnapshot::take();
    };
    ASSERT_TRUE(play.run(hooks)) << "the song was never reached";
    testsupport::printSites();
    std::printf("song frames:\n%sidle title frames:\n%s", song.table().c_str(), title.table().c_str());
    std::printf("memory at the title: %s\nmemory at the song's end: %s\n", atTitle.line().c_str(), atSongEnd.line().c_str());

    // The frames of the song: each kind was met, and none of them allocates: key presses and
    // releases, score changes, misses, sound starts and ends and the frames between them.
    struct Budget {
        const char* kind;
        int allocatingFrames;
    };
    const Budget budgets[] = {{"key down", 0},  {"key up", 0},       {"miss", 0},          {"sound start", 0},
                              {"sound end", 0}, {"score change", 0}, {"none of these", 0}, {"all", 0}};
    ASSERT_GT(song.all().frames, 1000);
    for (const auto& row : song.rows) {
        EXPECT_GT(row.frames, 0) << row.kind;
        const Budget* budget =
            std::find_if(std::begin(budgets), std::end(budgets), [&](const Budget& b) { return std::string(b.kind) == row.kind; });
        ASSERT_NE(budget, std::end(budgets)) << row.kind;
        EXPECT_LE(row.allocating, budget->allocatingFrames)
            << row.kind << ": " << row.total << " allocations in " << row.frames << " frames, most " << row.worst;
    }
    EXPECT_GT(title.all().frames, 20);
    EXPECT_EQ(title.all().allocating, 0) << "the idle title: " << title.all().total << " allocations";
}

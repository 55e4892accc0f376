// Every frame of a song played by a person allocates nothing once the song is set up: the game
// run as the program runs it (tests/support/RecordedPlay.h), its frames counted from the first
// note to the last, key presses and releases, misses, sound starts and ends included. The GL
// driver's own allocations inside its calls are counted apart and not held against the game.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/CountingAllocator.h"
#include "tests/support/RecordedPlay.h"

using testsupport::allocations;
using testsupport::counting;
using testsupport::driverAllocations;

TEST(RecordedPlayFrames, EveryFrameFromTheFirstNoteToTheLastAllocatesNothing) {
    if (!TESTS_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are counted in the build without sanitizers";
    testsupport::RecordedPlay play(TUNEVALE_BINARY_DIR);
    if (!play.content) GTEST_SKIP() << "no generated content in " << TUNEVALE_BINARY_DIR;

    testsupport::FrameTally song, title;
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
    };
    ASSERT_TRUE(play.run(hooks)) << "the song was never reached";
    testsupport::printSites();
    std::printf("song frames:\n%sidle title frames:\n%s", song.table().c_str(), title.table().c_str());

    // The frames of the song: each kind was met, and none allocated.
    ASSERT_GT(song.all().frames, 1000);
    for (const auto& row : song.rows) {
        EXPECT_GT(row.frames, 0) << row.kind;
        EXPECT_EQ(row.allocating, 0) << row.kind << ": " << row.total << " allocations in " << row.frames << " frames, most " << row.worst;
    }
    EXPECT_GT(title.all().frames, 20);
    EXPECT_EQ(title.all().allocating, 0) << "the idle title: " << title.all().total << " allocations";
}

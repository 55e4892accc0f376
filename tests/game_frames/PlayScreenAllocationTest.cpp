// Counts heap allocations over whole frames of the real play screen at its busiest (the
// limousine stage, a dense chart played by the bot), once warmed up: frames that score hits
// (recording them for the replay, popping up their judgements) and frames that do not make
// nothing new.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/BusyPlayScreen.h"
#include "tests/support/CountingAllocator.h"

using testsupport::allocations;
using testsupport::counting;

TEST(PlayScreenFrames, BusyFramesWithAndWithoutHitsAllocateNothingAfterWarmUp) {
    if (!TESTS_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are counted in the build without sanitizers";
    testsupport::BusyPlayScreen screen(TUNEVALE_BINARY_DIR);
    if (!screen.content) GTEST_SKIP() << "no generated content in " << TUNEVALE_BINARY_DIR;
    ASSERT_TRUE(screen.play) << "the play screen was not made";
    auto& play = *screen.play;
    // The passing car starts a sound, and the sound layer makes a channel for every play: the
    // car stays parked, the dancers dance on.
    play.fastCarCanDrive = false;

    // The countdown, the chart's first 2 s and 12 s of hits: as in the frame benchmark.
    for (int i = 0; i < 3600; ++i) screen.frame();
    ASSERT_EQ(PlayState::instance, &play) << "the play screen was left during the warm-up";

    struct Count {
        int frames = 0, allocating = 0;
        long worst = 0;
    } hits, quiet;
    const size_t recordedBefore = play.saveNotes->size();
    for (int i = 0; i < 1200; ++i) {
        const size_t recorded = play.saveNotes->size();
        const rt::Int score = play.songScore;
        allocations = 0;
        counting = true;
        screen.frame();
        counting = false;
        const bool hit = play.saveNotes->size() != recorded || play.songScore != score;
        Count& count = hit ? hits : quiet;
        ++count.frames;
        if (allocations.load()) ++count.allocating;
        count.worst = std::max(count.worst, allocations.load());
    }
    ASSERT_EQ(PlayState::instance, &play) << "the play screen was left";
    EXPECT_EQ(hits.allocating, 0) << "of " << hits.frames << " frames with a hit; the worst allocated " << hits.worst << " blocks";
    EXPECT_EQ(quiet.allocating, 0) << "of " << quiet.frames << " frames without a hit; the worst allocated " << quiet.worst << " blocks";
    // The frames really scored: hits and hold pieces went into the replay record.
    EXPECT_GT(hits.frames, 50);
    EXPECT_GT(play.saveNotes->size(), recordedBefore + 50);
    EXPECT_GT(play.notes->length, 5) << "notes on screen";
}

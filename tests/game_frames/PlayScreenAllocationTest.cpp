// Counts heap allocations over whole frames of the real play screen at its busiest (the
// limousine stage, a dense chart played by the bot), once warmed up: frames that score hits
// (recording them for the replay, popping up their judgements), frames that do not, and frames
// where a sound effect starts or ends (the passing car's, or one played on purpose) make
// nothing new.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "source/controls/KeyBinds.h"
#include "source/controls/PlayerSettings.h"
#include "tests/support/BusyPlayScreen.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/TestPads.h"

using testsupport::allocations;
using testsupport::counting;

TEST(PlayScreenFrames, BusyFramesWithAndWithoutHitsAllocateNothingAfterWarmUp) {
    if (!TESTS_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are counted in the build without sanitizers";
    testsupport::BusyPlayScreen screen(TUNEVALE_BINARY_DIR);
    if (!screen.content) GTEST_SKIP() << "no generated content in " << TUNEVALE_BINARY_DIR;
    ASSERT_TRUE(screen.play) << "the play screen was not made";
    auto& play = *screen.play;

    // The countdown, the chart's first 2 s and 12 s of hits: as in the frame benchmark.
    for (int i = 0; i < 3600; ++i) screen.frame();
    ASSERT_EQ(PlayState::instance, &play) << "the play screen was left during the warm-up";

    struct Count {
        int frames = 0, allocating = 0;
        long worst = 0;
    } hits, quiet;
    // The music plays throughout; the car's pass adds a channel while its sound lasts. The
    // seeded draws send the car by some 14 s into the counted frames, hence 2,000 of them (as
    // the frame benchmark counts).
    int soundsStarted = 0, soundsEnded = 0;
    const size_t recordedBefore = play.savedNoteCount();
    for (int i = 0; i < 2000; ++i) {
        const size_t recorded = play.savedNoteCount();
        const rt::Int score = play.songScore;
        const int channels = platform::sound::SoundMixer::activeChannels();
        allocations = 0;
        counting = true;
        screen.frame();
        counting = false;
        const int now = platform::sound::SoundMixer::activeChannels();
        soundsStarted += now > channels;
        // An end counts once a start was counted: a whole pass inside the window.
        if (now < channels && soundsStarted > 0) ++soundsEnded;
        const bool hit = play.savedNoteCount() != recorded || play.songScore != score;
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
    EXPECT_GT(play.savedNoteCount(), recordedBefore + 50);
    EXPECT_GT(play.notes->length, 5) << "notes on screen";
    // The car drove by inside the counted frames: its sound started and then ended there.
    EXPECT_GE(soundsStarted, 1);
    EXPECT_GE(soundsEnded, 1);
}

TEST(PlayScreenFrames, SoundEffectsStartedAndEndedOnTheWarmScreenAllocateNothing) {
    if (!TESTS_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are counted in the build without sanitizers";
    testsupport::BusyPlayScreen screen(TUNEVALE_BINARY_DIR);
    if (!screen.content) GTEST_SKIP() << "no generated content in " << TUNEVALE_BINARY_DIR;
    ASSERT_TRUE(screen.play) << "the play screen was not made";
    auto& play = *screen.play;
    // Only the effects played here come and go.
    play.fastCarCanDrive = false;
    // Resolved once, as the stage resolves the car's (an id is looked up anew on every play).
    const rt::Dynamic effects[] = {rt::Dynamic(zazovu::FlxG::sound->cache(Paths::sound("carPass0"))),
                                   rt::Dynamic(zazovu::FlxG::sound->cache(Paths::sound("carPass1")))};
    ASSERT_TRUE(effects[0].isObject() && effects[1].isObject());
    auto playEvery = [&](int frame) {
        // Every quarter second, alternating two effects, so that they overlap and each ends.
        if (frame % 30 == 0) zazovu::FlxG::sound->play(effects[(frame / 30) % 2], 0.5);
    };
    for (int i = 0; i < 3000; ++i) screen.frame();
    for (int i = 0; i < 600; ++i) {
        playEvery(i);
        screen.frame();
    }
    ASSERT_EQ(PlayState::instance, &play) << "the play screen was left during the warm-up";

    int allocating = 0, started = 0, ended = 0;
    long worst = 0;
    for (int i = 0; i < 600; ++i) {
        const int channels = platform::sound::SoundMixer::activeChannels();
        allocations = 0;
        counting = true;
        playEvery(i);
        screen.frame();
        counting = false;
        const int now = platform::sound::SoundMixer::activeChannels();
        started += i % 30 == 0;
        ended += now < channels + (i % 30 == 0);
        if (allocations.load()) ++allocating;
        worst = std::max(worst, allocations.load());
    }
    ASSERT_EQ(PlayState::instance, &play) << "the play screen was left";
    EXPECT_EQ(allocating, 0) << "of 600 frames; the worst allocated " << worst << " blocks";
    EXPECT_EQ(started, 20);
    EXPECT_GE(ended, 10) << "effects that ended inside the counted frames";
}

// Gamepad presses judge notes and charge misses on the warm screen, as key presses do, and
// make nothing: the lists a press gathers its candidates in are the screen's own.
TEST(PlayScreenFrames, GamepadPressesOnTheWarmScreenAllocateNothing) {
    if (!TESTS_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are counted in the build without sanitizers";
    testsupport::BusyPlayScreen screen(TUNEVALE_BINARY_DIR);
    if (!screen.content) GTEST_SKIP() << "no generated content in " << TUNEVALE_BINARY_DIR;
    ASSERT_TRUE(screen.play) << "the play screen was not made";
    auto& play = *screen.play;
    using zazovu::input::gamepad::FlxGamepadInputID;
    const rt::Int buttons[] = {FlxGamepadInputID::DPAD_LEFT, FlxGamepadInputID::DPAD_DOWN, FlxGamepadInputID::DPAD_UP,
                               FlxGamepadInputID::DPAD_RIGHT};
    PlayerSettings::reset();
    auto pad = testsupport::TestPad::plug();
    PlayerSettings::init();
    KeyBinds::gamepad = true;
    // Every twelfth frame a lane goes down, held for four frames, the lanes in turn. The notes
    // the presses miss would end the play: the health is kept up.
    auto pressEvery = [&](int frame) {
        play.health = 2;
        if (frame % 12 == 0) pad.hold(zazovu::FlxG::gamepads, buttons[(frame / 12) % 4], true);
        if (frame % 12 == 4) pad.hold(zazovu::FlxG::gamepads, buttons[(frame / 12) % 4], false);
    };
    // The countdown and the chart's first notes; then the pad's presses until every kind of
    // frame they make was met (the busiest frames draw the most batches), all before the
    // song's music ends, some 51 s in.
    for (int i = 0; i < 1200; ++i) screen.frame();
    PlayStateChangeables::botPlay = false;
    for (int i = 0; i < 3600; ++i) {
        pressEvery(i);
        screen.frame();
    }
    ASSERT_EQ(PlayState::instance, &play) << "the play screen was left during the warm-up";
    ASSERT_FALSE(play.subState) << "the play goes on";

    int allocating = 0;
    long worst = 0;
    const size_t pressesBefore = play.replayAna->pressCount();
    const rt::Int missesBefore = PlayState::misses;
    for (int i = 0; i < 1200; ++i) {
        allocations = 0;
        counting = true;
        pressEvery(i);
        screen.frame();
        counting = false;
        if (allocations.load()) ++allocating;
        worst = std::max(worst, allocations.load());
    }
    ASSERT_EQ(PlayState::instance, &play) << "the play screen was left";
    EXPECT_EQ(allocating, 0) << "of 1200 frames with pad presses; the worst allocated " << worst << " blocks";
    EXPECT_EQ(play.replayAna->pressCount(), pressesBefore + 100) << "every press was judged";
    EXPECT_GT(PlayState::misses, missesBefore) << "presses without a note were charged";
    EXPECT_FALSE(play.subState);
    pad.unplug();
    KeyBinds::gamepad = false;
    PlayerSettings::reset();
}

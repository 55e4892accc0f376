/*
 * Steps tweens through time by hand and checks when they start, update, end, repeat and hand over
 * to one another. The fixture's run makes a tween in the manager, scales performs a number of
 * updates and returns the scale after each, and noting adds callbacks that write to the journal. A
 * tween's clock counts the delay as well, so its progress is (seconds - delay) / duration. Many
 * steps are quarters or halves of a second, which doubles hold exactly, so the scales can be
 * compared without a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tweens/FlxEase.h"
#include "tests/engine_tweens/TweenFixture.h"

using namespace tweentest;
using zazovu::tweens::FlxEase;
using Strings = std::vector<std::string>;
using Scales = std::vector<rt::Float>;

using TweenClock = TweenTest;

TEST_F(TweenClock, QuarterStepsOfASecond) {
    auto tween = run(1, noting("a"));
    EXPECT_EQ(scales(tween, 4, 0.25), (Scales{0.25, 0.5, 0.75, 1}));
    // The step that ends the run reports its completion in place of an update, so four steps give
    // three updates.
    EXPECT_EQ(journal, (Strings{"a start", "a update", "a update", "a update", "a complete"}));
    EXPECT_EQ(tween->executions, 1);
    // A one-shot tween leaves the list and is destroyed once it has ended.
    EXPECT_FALSE(listed(tween));
    EXPECT_FALSE(tween->active);
    EXPECT_FALSE(tween->onComplete);
}

TEST_F(TweenClock, AFirstUpdateOfNoTimeUpdatesButDoesNotStart) {
    auto tween = run(1, noting("a"));
    manager->update(0);
    EXPECT_EQ(tween->scale, 0);
    EXPECT_EQ(journal, (Strings{"a update"}));
    manager->update(0.5);
    EXPECT_EQ(journal, (Strings{"a update", "a start", "a update"}));
}

TEST_F(TweenClock, StartDelayHoldsEverythingUntilItHasPassed) {
    auto tween = run(1, noting("a", {.startDelay = -0.5}));  // a negative delay counts by its size
    EXPECT_EQ(tween->startDelay, 0.5);
    manager->update(0.25);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(tween->get_percent(), 0);
    manager->update(0.25);  // exactly at the delay: the run is at 0 and updates, but has not started
    EXPECT_EQ(tween->scale, 0);
    EXPECT_EQ(journal, (Strings{"a update"}));
    manager->update(0.25);
    EXPECT_EQ(tween->scale, 0.25);
    EXPECT_EQ(journal, (Strings{"a update", "a start", "a update"}));
}

TEST_F(TweenClock, OneUpdatePastTheDelayAndTheEndStartsAndEnds) {
    auto tween = run(1, noting("a", {.startDelay = 0.5}));
    manager->update(5);
    EXPECT_EQ(journal, (Strings{"a start", "a complete"}));
    EXPECT_EQ(tween->scale, 1);
}

TEST_F(TweenClock, TypeRules) {
    struct Case {
        rt::Int given, stored;
        bool backward;
    };
    // Bit 16 makes a tween run backward. Alone it gains bit 1, 16 + 1 = 17, which keeps the tween
    // listed after its end. 20 already has 4 beside it and is stored as given, and 0 becomes the
    // default of 8.
    for (auto c : {Case{0, 8, false}, Case{16, 17, true}, Case{2, 2, false}, Case{20, 20, true}, Case{9, 9, false}, Case{3, 3, false}}) {
        auto tween = rt::make<FlxTween>(TweenOptions{.type = c.given}, manager);
        EXPECT_EQ(tween->type, c.stored) << c.given;
        EXPECT_EQ(tween->backward, c.backward) << c.given;
    }
    EXPECT_EQ(rt::make<FlxTween>(TweenOptions{}, manager)->type, FlxTween::ONESHOT);
}

TEST_F(TweenClock, BackwardAloneRunsFromOneToZeroAndPersists) {
    auto tween = run(1, {.type = FlxTween::BACKWARD});
    EXPECT_EQ(scales(tween, 4, 0.25), (Scales{0.75, 0.5, 0.25, 0}));
    EXPECT_TRUE(listed(tween));
    EXPECT_FALSE(tween->active);
}

TEST_F(TweenClock, PersistStaysListedAndCanRunAgainWithTheLoopDelay) {
    auto tween = run(1, {.type = FlxTween::PERSIST, .startDelay = 0.5, .loopDelay = 0.25});
    scales(tween, 6, 0.25);
    EXPECT_TRUE(tween->finished);
    EXPECT_FALSE(tween->active);
    EXPECT_TRUE(listed(tween));
    EXPECT_EQ(tween->_secondsSinceStart, 1.5);
    EXPECT_EQ(tween->get_percent(), 1);
    tween->start();
    EXPECT_EQ(tween->_delayToUse, 0.25);
    // start puts the clock back and applies the loop delay this time, so the first quarter second
    // is waiting and the next two give 0.25 and 0.5.
    EXPECT_EQ(scales(tween, 3, 0.25), (Scales{0, 0.25, 0.5}));
}

TEST_F(TweenClock, PingPongRunsThereAndBack) {
    auto tween = run(1, noting("p", {.type = FlxTween::PINGPONG, .ease = FlxEase::quadInOut}));
    // Each pass counts as a run of its own, with its own start and complete. The first four steps
    // ease up, 0.125 at a quarter, the next four mirror them down to 0, and the third pass climbs
    // again.
    EXPECT_EQ(scales(tween, 12, 0.25), (Scales{0.125, 0.5, 0.875, 1, 0.875, 0.5, 0.125, 0, 0.125, 0.5, 0.875, 1}));
    EXPECT_EQ(tween->executions, 3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "p complete"), 3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "p start"), 3);
    EXPECT_TRUE(listed(tween));
}

TEST_F(TweenClock, LoopingWaitsTheStartDelayFirstAndTheLoopDelayAfter) {
    auto tween = run(1, noting("l", {.type = FlxTween::LOOPING, .startDelay = 2, .loopDelay = 1}));
    std::vector<int> ends;
    for (int frame = 1; frame <= 14; ++frame) {
        // A change in executions marks the frame in which a run ended. With steps of 0.5 s the
        // first end comes at 3 s, frame 6, and the later ones 2 s or 4 frames apart.
        rt::Int before = tween->executions;
        manager->update(0.5);
        if (tween->executions != before) ends.push_back(frame);
    }
    // 2 s of delay and 1 s of run, then 1 s of delay and 1 s of run each time.
    EXPECT_EQ(ends, (std::vector<int>{6, 10, 14}));
}

TEST_F(TweenClock, LoopingStoppedByItsOnCompleteRestartsWhenActivated) {
    rt::Ref<FlxTween> tween = run(1, {.type = FlxTween::LOOPING, .onComplete = [](rt::Ref<FlxTween> t) { t->set_active(false); }});
    scales(tween, 4, 0.25);
    EXPECT_FALSE(tween->active);
    // The loop restarts in the update after its end, not at the end itself. A tween made inactive
    // in onComplete is not updated, so the restart stays pending until set_active(true) carries it
    // out.
    EXPECT_TRUE(tween->_waitingForRestart);
    scales(tween, 2, 0.25);
    EXPECT_EQ(tween->executions, 1);
    tween->set_active(true);
    EXPECT_EQ(tween->_secondsSinceStart, 0);
    EXPECT_EQ(scales(tween, 2, 0.25), (Scales{0.25, 0.5}));
}

TEST_F(TweenClock, ALoopDelaySetDuringALaterRunKeepsTheProgress) {
    auto tween = run(2, {.type = FlxTween::LOOPING});
    scales(tween, 4, 0.5);  // the first run ends
    manager->update(0.8);
    EXPECT_DOUBLE_EQ(tween->get_percent(), 0.4);
    tween->set_loopDelay(1);
    // The clock moves with the delay: 0.4 of 2 s is 0.8 s, and the new delay of 1 s makes it 1.8
    // s.
    EXPECT_DOUBLE_EQ(tween->_secondsSinceStart, 1.8);
    EXPECT_EQ(tween->_delayToUse, 1);
    EXPECT_DOUBLE_EQ(tween->get_percent(), 0.4);
}

TEST_F(TweenClock, PercentReadsAndWritesTheClock) {
    auto tween = run(2, {.startDelay = 1});
    // The setter returns the new clock value, 0.25 * 2 + 1 = 1.5 s, and not the percentage.
    EXPECT_EQ(tween->set_percent(0.25), 1.5);
    EXPECT_EQ(tween->get_percent(), 0.25);
}

TEST_F(TweenClock, ThenRunsTheNextTweenFromTheFrameAfterTheEnd) {
    auto a = run(1, noting("a"));
    auto b = run(1, noting("b", {.startDelay = 0.5}));
    auto c = run(0.5, noting("c"));
    // then hands back the tween it was called on, so c is also added through a and queues up
    // behind b. Queued tweens are taken off the list and made inactive until their turn.
    EXPECT_EQ(a->then(b)->then(c), a);
    EXPECT_FALSE(listed(b));
    EXPECT_FALSE(listed(c));
    EXPECT_FALSE(b->active);
    scales(a, 4, 0.25);
    EXPECT_EQ(b->scale, 0);  // b did not move while a ran
    EXPECT_TRUE(listed(b));
    EXPECT_TRUE(b->active);
    journal.clear();
    // b waits out its own delay from the frame after a's end, then runs 4 frames; c follows.
    EXPECT_EQ(scales(b, 6, 0.25), (Scales{0, 0, 0.25, 0.5, 0.75, 1}));
    // b reaches its delay exactly after two steps, which gives an update at scale 0 before its
    // start is reported.
    EXPECT_EQ(journal, (Strings{"b update", "b start", "b update", "b update", "b update", "b complete"}));
    EXPECT_TRUE(listed(c));
    journal.clear();
    scales(c, 2, 0.25);
    EXPECT_EQ(journal, (Strings{"c start", "c update", "c complete"}));
}

TEST_F(TweenClock, WaitPutsAPauseInTheChain) {
    auto a = run(0.25, noting("a"));
    auto b = run(0.25, noting("b"));
    a->wait(0.5)->then(b);
    for (int i = 0; i < 3; ++i) manager->update(0.25);
    EXPECT_EQ(journal, (Strings{"a start", "a complete"}));
    manager->update(0.25);
    manager->update(0.25);
    EXPECT_EQ(journal, (Strings{"a start", "a complete", "b start", "b complete"}));
}

TEST_F(TweenClock, CancelStartsTheChainButCancelChainDoesNot) {
    auto a = run(1, noting("a"));
    auto b = run(1, noting("b"));
    a->then(b);
    manager->update(0.25);
    // cancel ends a without reporting a completion but still passes the turn to b.
    a->cancel();
    EXPECT_FALSE(listed(a));
    EXPECT_TRUE(listed(b));
    EXPECT_TRUE(b->active);
    manager->update(0.25);
    EXPECT_EQ(journal, (Strings{"a start", "a update", "b start", "b update"}));

    auto c = run(1, noting("c"));
    auto d = run(1, noting("d"));
    c->then(d);
    c->cancelChain();
    EXPECT_FALSE(listed(c));
    EXPECT_FALSE(listed(d));
    EXPECT_FALSE(d->active);
}

TEST_F(TweenClock, CancelChainOnAnEndedPersistentTweenCancelsWhatItStarted) {
    auto a = run(0.25, {.type = FlxTween::PERSIST});
    auto b = run(1);
    a->then(b);
    manager->update(0.25);
    EXPECT_TRUE(listed(b));
    // b is already running by now, so the chain has to be followed past the link that was started.
    a->cancelChain();
    EXPECT_FALSE(listed(b));
    EXPECT_FALSE(b->active);
}

// A run of no length used to be left inactive by its start, so it never reported anything and
// its chain never ran.
TEST_F(TweenClock, ARunOfNoLengthEndsAtItsNextUpdate) {
    auto zero = run(0, noting("zero"));
    auto next = run(0.25, noting("next"));
    zero->then(next);
    EXPECT_TRUE(zero->active);
    // With no length to run, an update of 0 s is enough to both start and end, unlike for a tween
    // of one second.
    manager->update(0);
    EXPECT_EQ(journal, (Strings{"zero start", "zero complete"}));
    EXPECT_EQ(zero->scale, 1);
    EXPECT_FALSE(listed(zero));
    EXPECT_TRUE(listed(next));
    manager->update(0.25);
    EXPECT_EQ(journal, (Strings{"zero start", "zero complete", "next start", "next complete"}));

    journal.clear();
    auto delayed = run(0, noting("delayed", {.startDelay = 0.5}));
    manager->update(0.25);
    EXPECT_TRUE(journal.empty());
    manager->update(0.25);
    EXPECT_EQ(journal, (Strings{"delayed start", "delayed complete"}));

    // Looping, it ends once a frame, with finite numbers throughout.
    auto looping = run(0, {.type = FlxTween::LOOPING});
    for (int i = 0; i < 3; ++i) manager->update(1.0 / 60);
    EXPECT_EQ(looping->executions, 3);
    // Dividing by a duration of 0 would give NaN or infinity, and a NaN clock would not recover by
    // adding time.
    EXPECT_FALSE(std::isnan(looping->scale));
    EXPECT_FALSE(std::isnan(looping->_secondsSinceStart));
}

TEST_F(TweenClock, ACallbackMayCancelItsOwnTween) {
    rt::Ref<NumTween> tween;
    int updates = 0;
    tween = run(1, {.onUpdate =
                        [&](rt::Ref<FlxTween> t) {
                            ++updates;
                            t->cancel();
                        },
                    .onComplete = [&](rt::Ref<FlxTween>) { journal.push_back("complete"); }});
    manager->update(0.25);
    // The first update cancelled the tween from within its own callback; this one shows that it is
    // not run again.
    manager->update(0.25);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(tween->onUpdate);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(listed(tween));
}

TEST_F(TweenClock, OptionsFromALooseRecord) {
    auto options = rt::Dynamic::record({{"startDelay", -2}});
    // A missing type is filled in as ONESHOT, also when no record is given, while a type already
    // present is kept.
    EXPECT_EQ(FlxTween::resolveTweenOptions(options), options);
    EXPECT_EQ(options.field("type").asInt(), FlxTween::ONESHOT);  // written into the caller's record
    EXPECT_EQ(FlxTween::resolveTweenOptions(nullptr).field("type").asInt(), FlxTween::ONESHOT);
    auto kept = rt::Dynamic::record({{"type", FlxTween::LOOPING}});
    FlxTween::resolveTweenOptions(kept);
    EXPECT_EQ(kept.field("type").asInt(), FlxTween::LOOPING);

    auto read = TweenOptions::fromRecord(rt::Dynamic::record({{"type", 4}, {"loopDelay", 1.5}, {"ease", nullptr}}));
    EXPECT_EQ(read.type, 4);
    EXPECT_EQ(read.loopDelay, 1.5);
    // An absent startDelay and a null ease both come out empty, without a failure.
    EXPECT_FALSE(read.startDelay);
    EXPECT_FALSE(read.ease);
}

/*
 * Drives timers by hand through FlxTimerManager::update and checks when their callbacks run. start
 * puts a timer on the manager's list and marks it with _inManager, and finishing, cancelling or
 * clearing takes it off again; list and mark have to agree, or a restarted timer would not run. An
 * update first advances the listed timers and then runs the callbacks of those that completed a
 * loop, so a callback may cancel or restart timers, itself included.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FlxG.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/FlxTimerManager.h"

using zazovu::util::FlxTimer;
using zazovu::util::FlxTimerManager;

namespace {

// Gives each test its own manager, so the timers made here do not depend on the global one.
struct Timers : ::testing::Test {
    rt::Ref<FlxTimerManager> manager = rt::make<FlxTimerManager>();
    std::vector<std::string> calls;

    rt::Ref<FlxTimer> timer() { return rt::make<FlxTimer>(manager); }
    // Callbacks add a name to calls, which gives both the number and the order of the runs.
    FlxTimer::Callback record(const std::string& name) {
        return [this, name](rt::Ref<FlxTimer>) { calls.push_back(name); };
    }
    void TearDown() override { manager->destroy(); }
};

TEST_F(Timers, StartWithDefaultsFiresOnceAfterOneSecondOfGameTime) {
    auto t = timer()->start();
    t->onComplete = record("t");
    EXPECT_EQ(t->time, 1.0);
    EXPECT_EQ(t->loops, 1);
    ASSERT_EQ(manager->_timers->size(), 1u);
    manager->update(0.5);
    EXPECT_TRUE(calls.empty());
    // Two halves add up to exactly 1.0 in floating point, so this also shows that reaching the
    // time is enough and it need not be passed.
    manager->update(0.5);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(t->finished);
    EXPECT_FALSE(t->active);
    EXPECT_FALSE(t->_inManager);
    EXPECT_TRUE(manager->_timers->empty());
    manager->update(5);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Timers, NegativeTimeAndLoopsAreMadeAbsolute) {
    auto t = timer()->start(-2, nullptr, -3);
    EXPECT_EQ(t->time, 2.0);
    EXPECT_EQ(t->loops, 3);
}

TEST_F(Timers, ALongFrameCompletesSeveralLoopsButCallsOnce) {
    auto t = timer()->start(0.1, record("t"), 3);
    manager->update(0.35);
    EXPECT_TRUE(t->finished);
    // The callback runs once per update, however many loops that update completed. A callback that
    // counts loops has to read them from the timer.
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(t->_loopsCounter, 3);
    // 0.35 - 3 * 0.1 leaves 0.05 in the counter. The tolerance is needed because 0.1 has no exact
    // binary form.
    EXPECT_NEAR(t->_timeCounter, 0.05, 1e-9);
}

TEST_F(Timers, AnEndlessTimerLoopsUntilCancelled) {
    auto t = timer()->start(1, record("t"), 0);
    for (int i = 0; i < 5; ++i) manager->update(1);
    EXPECT_EQ(calls.size(), 5u);
    EXPECT_FALSE(t->finished);
    // 0 loops means without end, so the loops left are 0 - 5 and keep falling below zero.
    EXPECT_EQ(t->get_loopsLeft(), -5);
    EXPECT_EQ(t->get_elapsedLoops(), 5);
    t->cancel();
    EXPECT_TRUE(t->finished);
    EXPECT_TRUE(manager->_timers->empty());
    manager->update(1);
    EXPECT_EQ(calls.size(), 5u);
}

TEST_F(Timers, ReadOnlyPropertiesFollowTheCounters) {
    auto t = timer()->start(2, nullptr, 4);
    // One loop of 2 s is complete and 0.5 s of the next has passed: 1.5 s left, 4 - 1 = 3 loops
    // left, and a progress of 0.5 / 2 = 0.25.
    manager->update(2.5);
    EXPECT_DOUBLE_EQ(t->get_timeLeft(), 1.5);
    EXPECT_DOUBLE_EQ(t->get_elapsedTime(), 0.5);
    EXPECT_EQ(t->get_loopsLeft(), 3);
    EXPECT_EQ(t->get_elapsedLoops(), 1);
    EXPECT_DOUBLE_EQ(t->get_progress(), 0.25);
    // Progress divides by time, so a length of 0 needs an answer of its own.
    t->time = 0;
    EXPECT_EQ(t->get_progress(), 0.0);
}

TEST_F(Timers, CallbacksRunOnlyAfterEveryTimerHasAdvancedInListOrder) {
    auto a = timer(), b = timer();
    a->start(
        1, [&](rt::Ref<FlxTimer>) { calls.push_back("a sees b at " + std::to_string(b->_loopsCounter)); }, 0);
    b->start(1, record("b"), 0);
    manager->update(1);
    // a is called first yet already sees the loop that b completed, so the counters are advanced
    // before the first callback runs.
    EXPECT_EQ(calls, (std::vector<std::string>{"a sees b at 1", "b"}));
}

TEST_F(Timers, CancellingALoopedTimerInAnotherCallbackStillRunsItsCallbackThatFrame) {
    auto a = timer(), b = timer();
    a->start(
        1,
        [&](rt::Ref<FlxTimer>) {
            calls.push_back("a");
            // b completed its loop in the same update, so its callback is already due and still
            // runs. The cancel takes effect from the next update on.
            b->cancel();
        },
        0);
    b->start(1, record("b"), 0);
    manager->update(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    manager->update(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));
}

TEST_F(Timers, StartingAgainInTheLastCallbackGivesAFreshListedTimer) {
    auto t = timer();
    int fired = 0;
    t->start(1, [&](rt::Ref<FlxTimer> self) {
        // Restarts from within the last callback of a run. Whatever ends the old run must not take
        // the newly started timer off the list afterwards.
        if (++fired == 1) self->start(2, self->onComplete, 1);
    });
    manager->update(1);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(t->active);
    EXPECT_TRUE(t->_inManager);
    EXPECT_EQ(manager->_timers->size(), 1u);
    manager->update(2);
    EXPECT_EQ(fired, 2);
    EXPECT_TRUE(t->finished);
}

TEST_F(Timers, ResetRestartsWithTheSameLoopsAndFunction) {
    auto t = timer()->start(1, record("t"), 2);
    manager->update(1.5);
    // Without an argument the length stays 1.0. Both counters go back to 0, so the half second
    // already spent on the second loop is lost.
    t->reset();
    EXPECT_EQ(t->time, 1.0);
    EXPECT_EQ(t->_timeCounter, 0.0);
    EXPECT_EQ(t->_loopsCounter, 0);
    t->reset(2.5);
    EXPECT_EQ(t->time, 2.5);
    EXPECT_EQ(t->loops, 2);
    manager->update(2.5);
    // One call came before the resets and one from the new run, which has completed one of its 2
    // loops and so stays listed.
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(manager->_timers->size(), 1u);  // listed once, however often restarted
}

TEST_F(Timers, RemovingFromTheMiddleMovesTheLastTimerIntoItsPlace) {
    auto a = timer()->start(), b = timer()->start(), c = timer()->start();
    manager->remove(b);
    EXPECT_EQ(*manager->_timers, (std::vector<rt::Ref<FlxTimer>>{a, c}));
    manager->remove(b);  // not listed: nothing happens
    EXPECT_EQ(manager->_timers->size(), 2u);
}

TEST_F(Timers, PausedTimersKeepTheirPlace) {
    auto t = timer()->start(1, record("t"), 0);
    t->active = false;
    // Time does not add up during a pause: after 3 s without running, one more second gives a
    // single call.
    manager->update(3);
    EXPECT_TRUE(calls.empty());
    t->active = true;
    manager->update(1);
    EXPECT_EQ(calls.size(), 1u);
}

// A timer of no length without end used to spin inside one update for ever.
TEST_F(Timers, ATimerOfNoLengthWithoutEndLoopsOncePerUpdate) {
    auto t = timer()->start(0, record("t"), 0);
    for (int i = 0; i < 3; ++i) manager->update(0.016);
    // With a length of 0 the time counter can always pay for another loop, so an endless timer is
    // held to one loop per update.
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(t->_loopsCounter, 3);
    EXPECT_FALSE(t->finished);
    // With a count of loops it still ends in one frame, as any long frame does.
    auto counted = timer()->start(0, record("counted"), 4);
    manager->update(0.016);
    EXPECT_TRUE(counted->finished);
    // The count itself ends the run here, so all 4 loops fit into one update, with a single call.
    EXPECT_EQ(counted->_loopsCounter, 4);
}

TEST_F(Timers, CompleteAllRunsTheRemainingLoopsOfCountedRunningTimers) {
    auto counted = timer()->start(1, record("counted"), 3);
    auto endless = timer()->start(1, record("endless"), 0);
    auto paused = timer()->start(1, record("paused"), 2);
    paused->active = false;
    manager->update(1);
    // Drops the calls of the first update. counted has 2 of its 3 loops left, and these are the
    // two calls expected below.
    calls.clear();
    manager->completeAll();
    // Unlike a long update, completeAll calls the function once for each loop. It passes over the
    // endless timer, which could not be completed, and the paused one.
    EXPECT_EQ(calls, (std::vector<std::string>{"counted", "counted"}));
    EXPECT_TRUE(counted->finished);
    EXPECT_FALSE(endless->finished);
    EXPECT_FALSE(paused->finished);
}

TEST_F(Timers, CompleteAllStopsAtAFunctionThatPausesOrRestartsItsTimer) {
    auto pausing = timer()->start(
        1,
        [&](rt::Ref<FlxTimer> t) {
            calls.push_back("pause");
            t->active = false;
        },
        5);
    auto restarting = timer()->start(
        1,
        [&](rt::Ref<FlxTimer> t) {
            calls.push_back("restart");
            // Each call begins 5 new loops, so working on until the timer is finished would go on
            // for ever.
            t->start(1, t->onComplete, 5);
        },
        5);
    manager->completeAll();  // must return
    EXPECT_EQ(calls, (std::vector<std::string>{"pause", "restart"}));
    EXPECT_FALSE(pausing->active);
    EXPECT_TRUE(restarting->active);
}

// Dropped at a state switch, a timer used to stay marked as listed, so starting it again
// left it out of the manager for good.
TEST_F(Timers, AStateSwitchDropsEveryTimerAndATimerStartedAgainRuns) {
    // The manager is made after the swap, so that it listens to the new signal object and the
    // dispatch below does not reach listeners on the old one.
    auto savedSignals = zazovu::FlxG::signals;
    zazovu::FlxG::signals = rt::make<zazovu::system::frontEnds::SignalFrontEnd>();
    auto switching = rt::make<FlxTimerManager>();
    auto running = rt::make<FlxTimer>(switching)->start(1, record("running"), 0);
    auto finished = rt::make<FlxTimer>(switching)->start(0.5, record("finished"), 1);
    // Finishes the short timer, which leaves the list before the switch, while the endless one is
    // halfway through its loop. Both kinds are started again later.
    switching->update(0.5);
    calls.clear();

    zazovu::FlxG::signals->preStateSwitch->dispatch();
    EXPECT_TRUE(switching->_timers->empty());
    switching->update(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(running->_inManager);

    running->start(1, record("running"), 0);
    finished->start(1, record("finished"), 1);
    EXPECT_EQ(switching->_timers->size(), 2u);
    switching->update(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"running", "finished"}));

    // Must come before the old signals are put back, because the manager has to unhook from the
    // object it was hooked to.
    switching->destroy();
    EXPECT_FALSE(zazovu::FlxG::signals->preStateSwitch->has(rt::Listener<void()>::bindWeak(switching, &FlxTimerManager::clear)));
    zazovu::FlxG::signals = savedSignals;
}

TEST_F(Timers, ATimerWithoutManagerTakesTheGlobalOneOfItsMoment) {
    auto saved = FlxTimer::globalManager;
    FlxTimer::globalManager = manager;
    auto t = rt::make<FlxTimer>();
    // Put back before start, which shows that the global manager is read when the timer is made
    // and kept from then on.
    FlxTimer::globalManager = saved;
    EXPECT_EQ(t->manager, manager);
    t->start();
    EXPECT_EQ(manager->_timers->size(), 1u);
}

TEST_F(Timers, DestroyOnlyDropsTheFunction) {
    auto t = timer()->start(1, record("t"), 2);
    t->destroy();
    EXPECT_FALSE(t->onComplete);
    EXPECT_TRUE(t->active);
    // The timer is still listed and completes a loop, so the manager has to accept a timer whose
    // function is empty.
    manager->update(1);
    EXPECT_TRUE(calls.empty());
}

}  // namespace

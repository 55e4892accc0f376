// The screen bases' step and beat calls from the song clock, the frame-rate cap, the counter's
// colour cycle and the address opener.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "engine/effects/transition/TransitionData.h"
#include "engine/math/FlxRect.h"
#include "platform/Lib.h"
#include "platform/display/Stage.h"
#include "source/app/MusicBeatState.h"
#include "source/app/MusicBeatSubstate.h"
#include "source/song/Conductor.h"
#include "source/startup/Main.h"
#include "tests/support/GameHarness.h"

namespace {

// The record that a screen writes and a test reads. The screens hold only a plain pointer to it,
// so its owner must outlive them and must set that pointer before the first update.
struct Calls {
    std::vector<std::string> log;
};

// Logs both kinds of call. Beats get into the log only through beatHit, so the order of entries
// shows which hook ran first within a frame.
class RecordingState : public MusicBeatState {
    RT_CLASS(RecordingState)
public:
    Calls* calls = nullptr;
    void stepHit() override {
        // Logging before the base call puts the step's entry ahead of any beat that the base call
        // leads to, such as "step 4" and then "beat 1".
        calls->log.push_back("step " + std::to_string(curStep));
        MusicBeatState::stepHit();
    }
    void beatHit() override { calls->log.push_back("beat " + std::to_string(curBeat)); }
};

// Overrides beatHit alone, so a step that isn't a whole beat leaves no entry in a sub-state's log.
class RecordingSubstate : public MusicBeatSubstate {
    RT_CLASS(RecordingSubstate)
public:
    Calls* calls = nullptr;
    void beatHit() override { calls->log.push_back("beat " + std::to_string(curBeat)); }
};

// The clock is static and shared by every test in the process, so it is reset both before and
// after each one. At 100 beats a minute a beat lasts 60000 / 100 = 600 ms, and a quarter of that
// is one step.
struct SongClock : ::testing::Test {
    void SetUp() override {
        resetConductor();
        Conductor::changeBPM(100);  // 150 ms a step
    }
    void TearDown() override { resetConductor(); }
};

// The calls of one frame each, at the given song positions.
template <class Screen>
std::vector<std::string> run(const std::vector<double>& positions) {
    // Declared before the screen, so it is destroyed after it and the screen's pointer stays valid
    // to the end.
    Calls calls;
    // One screen lives through all the positions, because whether a step counts as new depends on
    // what the frame before left in curStep.
    auto screen = rt::make<Screen>();
    screen->calls = &calls;
    for (double position : positions) {
        // The position has to be in place before update, which works out the step from it.
        Conductor::songPosition = position;
        screen->update(0.01);
        // The bar closes a frame. A frame that called nothing still leaves a lone bar, so the log
        // shows in which frame a call came as well as its order.
        calls.log.push_back("|");
    }
    return calls.log;
}

}  // namespace

RT_REGISTER(RecordingState, "RecordingState", MusicBeatState) {}
RT_REGISTER(RecordingSubstate, "RecordingSubstate", MusicBeatSubstate) {}

// Position divided by 150 gives the step: 610 / 150 = 4.07 is still step 4, so nothing is called
// again. The jump from 450 to 1350 goes from step 3 to step 9, and beats 1 and 2, at steps 4 and
// 8, are passed over without a call. Position -600 is step -4, a multiple of four, yet it calls
// nothing because it isn't positive.
TEST_F(SongClock, AStateCallsStepHitForEachNewPositiveStepAndBeatHitOnWholeBeats) {
    using Log = std::vector<std::string>;
    struct Case {
        const char* what;
        std::vector<double> positions;
        Log expected;
    } cases[] = {
        {"step 0 calls nothing", {0, 100}, {"|", "|"}},
        {"the first beat is at step 4", {150, 300, 450, 600}, {"step 1", "|", "step 2", "|", "step 3", "|", "step 4", "beat 1", "|"}},
        {"a long frame calls only the step it lands on", {450, 1350}, {"step 3", "|", "step 9", "|"}},
        {"a negative position calls nothing", {-1, -600}, {"|", "|"}},
        {"going back repeats steps and beats",
         {1200, 600, 1200},
         {"step 8", "beat 2", "|", "step 4", "beat 1", "|", "step 8", "beat 2", "|"}},
        {"an unchanged step calls nothing again", {600, 610}, {"step 4", "beat 1", "|", "|"}},
    };
    for (const auto& c : cases) EXPECT_EQ(run<RecordingState>(c.positions), c.expected) << c.what;
}

TEST_F(SongClock, ASubstateCallsBeatHitOnlyOnChangedPositiveWholeBeats) {
    using Log = std::vector<std::string>;
    // The steps are 1, 4, 4, 5, 8 and 0. Steps 1 and 5 are not multiples of four, the second 4 is
    // unchanged, and 0 is a change to a multiple of four but isn't positive, so only 4 and 8 give
    // beats.
    EXPECT_EQ(run<RecordingSubstate>({150, 600, 610, 750, 1200, 0}), (Log{"|", "beat 1", "|", "|", "|", "beat 2", "|", "|"}));
}

// At 2400 ms plain division gives 2400 / 150 = 16, while the map's entry says 10. The gap tells
// which of the two rules a screen used: the state accepts an entry whose time equals the position,
// the sub-state needs the position to be later.
TEST_F(SongClock, StepsCountFromTheLastTempoChangeReached) {
    // A change at 2400 ms that starts its own count at step 10, so the rules differ there.
    Conductor::bpmChangeMap = {{10, 2400, 120}};
    struct Case {
        double position;
        rt::Int stateStep, substateStep;
    } cases[] = {
        {1000, 6, 6},    // before the change: the default record
        {2400, 10, 16},  // at it: a state takes it, a sub-state not yet
        {2550, 11, 11},  // past it, in steps of the clock's current length
        {-1, -1, -1},    // floor toward minus infinity
    };
    for (const auto& c : cases) {
        Conductor::songPosition = c.position;
        // New screens for each case, so no count from an earlier position can carry over.
        auto state = rt::make<MusicBeatState>();
        auto substate = rt::make<MusicBeatSubstate>();
        state->updateCurStep();
        substate->updateCurStep();
        EXPECT_EQ(state->curStep, c.stateStep) << c.position;
        EXPECT_EQ(substate->curStep, c.substateStep) << c.position;
    }
    // The whole map is walked: the last entry that qualifies wins, even out of order.
    Conductor::bpmChangeMap = {{10, 2400, 120}, {4, 600, 100}};
    Conductor::songPosition = 3000;
    auto state = rt::make<MusicBeatState>();
    state->updateCurStep();
    // Counted from the second entry: (3000 - 600) / 150 = 16 steps on top of its 4. Stopping at
    // the first entry, or picking the latest time, would give 10 + 4 = 14.
    EXPECT_EQ(state->curStep, 4 + 16);
}

TEST_F(SongClock, TheEmptyMapCountsStepsFromTheSongsStart) {
    Conductor::songPosition = 1000;
    auto state = rt::make<MusicBeatState>();
    state->updateCurStep();
    // Must follow updateCurStep, since the beat comes from the step count: 6 / 4 gives beat 1.
    state->updateBeat();
    EXPECT_EQ(state->curStep, 6);
    EXPECT_EQ(state->curBeat, 1);
    // Despite its name, lastBeat is expected to hold the step count, 6, and not the beat.
    EXPECT_EQ(state->lastBeat, 6);
}

TEST(ScreenBase, FancyOpenURLAddsASchemeOnlyWhenTheTextLacksALowerCaseOne) {
    std::vector<std::string> opened;
    // Stands in for the real opener, so nothing is launched and both the final address and the
    // target are kept. It holds a reference to the local list.
    platform::Lib::setUrlOpener([&](const std::string& url, const std::string& target) { opened.push_back(url + " " + target); });
    auto state = rt::make<MusicBeatState>();
    for (const char* url : {"https://x.example/a", "http://x.example", "x.example/changelog", "HTTP://x.example"}) state->fancyOpenURL(url);
    // Has to be cleared before the test returns, or the opener would go on referring to a list
    // that no longer exists.
    platform::Lib::setUrlOpener(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://x.example/a _blank", "http://x.example _blank",
                                                "http://x.example/changelog _blank", "http://HTTP://x.example _blank"}));
}

namespace {

// Adds nothing to the base, so whatever create and update do to the stage or the trace comes from
// MusicBeatState. Its class also gives the harness a screen to start with.
class EmptyScreen : public MusicBeatState {
    RT_CLASS(EmptyScreen)
};

}  // namespace

RT_REGISTER(EmptyScreen, "EmptyScreen", MusicBeatState) {}

TEST(ScreenBase, TheSavedCapIsAppliedOnCreateAndOnlyCapsUpTo290EveryFrame) {
    struct Case {
        const char* what;
        rt::Dynamic cap;
        double afterCreate, afterUpdate;
    } cases[] = {
        // An unset cap reads 0, which the frame-rate setter keeps inside the caps a player can
        // choose; the frames after it leave an unset cap alone.
        {"no saved cap", rt::Dynamic(), 50, 120},
        {"a cap above 290 only on create, kept in range", rt::Dynamic(300), 290, 120},
        {"a cap up to 290 every frame", rt::Dynamic(144), 144, 144},
    };
    for (const auto& c : cases) {
        enginegame::GameHarness harness(&EmptyScreen::staticClass());
        screentest::ScratchSave save;
        auto stage = platform::Lib::current()->get_stage();
        ASSERT_TRUE(stage);
        // 120 differs from every value expected after create (50, 290 and 144), so a create that
        // left the rate alone would be noticed.
        stage->set_frameRate(120);
        // With no cap the key is left out altogether, which is the state of a save where the
        // player never chose one.
        if (!c.cap.isNull()) save.set("fpsCap", c.cap);
        auto screen = rt::make<EmptyScreen>();
        screen->create();
        EXPECT_EQ(stage->get_frameRate(), c.afterCreate) << c.what;
        // Put back to 120 to separate the two calls: a rate still at 120 afterwards means that
        // update didn't touch it.
        stage->set_frameRate(120);
        screen->update(0.01);
        EXPECT_EQ(stage->get_frameRate(), c.afterUpdate) << c.what;
        screen->destroy();
    }
}

TEST(ScreenBase, CreateTracesTheRegionOfAnInTransitionOnly) {
    enginegame::GameHarness harness(&EmptyScreen::staticClass());
    screentest::ScratchSave save;
    using zazovu::effects::transition::TransitionData;
    // The second pass, with a null transIn, shows that create copes without a transition and
    // traces no region.
    for (bool withTransition : {true, false}) {
        auto screen = rt::make<EmptyScreen>();
        auto region = rt::make<zazovu::math::FlxRect>(-200.0, -200.0, 1680.0, 1120.0);
        screen->transIn = withTransition ? TransitionData::create(std::string("fade"), 0xFF000000, 0.5, nullptr, nullptr, region) : nullptr;
        screentest::TraceCapture traces;
        screen->create();
        EXPECT_EQ(traces.has("reg " + region->toString()), withTransition) << withTransition;
        // Looks for any region line, not just this one, so the pass without a transition can't
        // slip through by tracing a different rectangle.
        EXPECT_EQ(traces.hasPrefix("reg "), withTransition) << withTransition;
        if (withTransition) {
            // The check above compares with toString itself and would hold for any format. This
            // literal pins the format, with whole numbers printed without decimals.
            EXPECT_TRUE(traces.hasPrefix("reg (x: -200 | y: -200 | w: 1680 | h: 1120")) << region->toString();
        }
        screen->destroy();
    }
}

TEST(ScreenBase, TheRainbowCounterMovesEverySeventhFrameAndCarriesAcrossScreens) {
    screentest::ScratchSave save;
    // The colour is static, so it is set to a known start here and put back at the end for the
    // tests that follow.
    MusicBeatState::currentColor = 0;
    auto first = rt::make<MusicBeatState>();
    std::vector<rt::Int> colours;
    // Six frames with the rainbow off still count toward the next change.
    for (int frame = 0; frame < 6; ++frame) first->update(0.01);
    EXPECT_EQ(MusicBeatState::currentColor, 0);
    save.set("fpsRain", true);
    // The seventh frame in all, and the first with the rainbow on: the colour moves at once
    // because the six before it were counted.
    first->update(0.01);
    EXPECT_EQ(MusicBeatState::currentColor, 1);
    // 42 frames make six more changes, from 1 to 7.
    for (int frame = 0; frame < 7 * 6; ++frame) first->update(0.01);
    EXPECT_EQ(MusicBeatState::currentColor, 7);
    auto second = rt::make<MusicBeatState>();
    for (int frame = 0; frame < 7; ++frame) second->update(0.01);
    // The colour after 7 is 1, not the 0 it started from.
    EXPECT_EQ(MusicBeatState::currentColor, 1) << "wraps after the seventh colour, on the next screen too";
    MusicBeatState::currentColor = 0;
}

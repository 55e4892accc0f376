/*
 * Checks the game loop: how elapsed time becomes update steps, in what order a reset and a state
 * switch do their work, and what focus loss, a paused recorder or an inactive state hold back.
 * Most tests build a GameHarness, set the facade's statics and step frames of a chosen length in
 * milliseconds. CountingState counts its updates and draws, while the recording front ends and the
 * signal listeners write into one shared journal that shows the order of calls. Settings are
 * changed after the harness is built, because starting a game resets them.
 */
#include "engine/FlxGame.h"

#include <gtest/gtest.h>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/FlxState.h"
#include "engine/system/FlxSound.h"
#include "engine/system/FlxSplash.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "engine/system/frontEnds/PluginFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/frontEnds/VCRFrontEnd.h"
#include "engine/system/ui/FlxSoundTray.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/FlxTimerManager.h"
#include "runtime/Listener.h"
#include "tests/support/GameHarness.h"

using enginegame::GameHarness;
using enginegame::journal;
using zazovu::FlxG;
using zazovu::FlxState;

namespace enginegame {

// Counts its updates and draws and writes its life into the journal.
class CountingState : public FlxState {
    RT_CLASS(CountingState)
public:
    rt::Int updates = 0;
    rt::Int draws = 0;
    std::vector<double> elapsedSeen;

    void create() override { journal().push_back("create"); }
    void update(rt::Float elapsed) override {
        ++updates;
        elapsedSeen.push_back(elapsed);
        FlxState::update(elapsed);
    }
    void draw() override {
        ++draws;
        FlxState::draw();
    }
    // Noted before the base class tears down, so the entry marks the start of the destruction.
    void destroy() override {
        journal().push_back("destroy");
        FlxState::destroy();
    }
};

// Answers switchTo with false.
class StubbornState : public CountingState {
    RT_CLASS(StubbornState)
public:
    // A refusal leaves _requestedState at the running state, so no switch is pending and the
    // request is lost, not postponed.
    bool switchTo(rt::Ref<FlxState>) override { return false; }
};

// Like the sound and bitmap recorders below, it notes the call and then forwards it, so the game
// still gets the real effect.
class RecordingCameras : public zazovu::system::frontEnds::CameraFrontEnd {
public:
    // The default argument is repeated because C++ takes defaults from the static type of the
    // call, not from the overridden method.
    void reset(rt::Ref<zazovu::FlxCamera> camera = nullptr) override {
        journal().push_back("cameras reset");
        CameraFrontEnd::reset(camera);
    }
};
// Sits in the input list only to mark when the game resets its inputs. The other calls stay silent
// so that they do not clutter the journal.
class RecordingInput : public rt::Object, public zazovu::input::IFlxInputManager {
public:
    void destroy() override {}
    void reset() override { journal().push_back("inputs reset"); }
    void update() override {}
    void onFocus() override {}
    void onFocusLost() override {}
};
class RecordingSound : public zazovu::system::frontEnds::SoundFrontEnd {
public:
    void destroy(bool force) override {
        // The two texts tell a game reset, which forces out persistent sounds as well, from a
        // plain switch, which spares them.
        journal().push_back(force ? "sounds destroyed (all)" : "sounds destroyed");
        SoundFrontEnd::destroy(force);
    }
};
class RecordingBitmaps : public zazovu::system::frontEnds::BitmapFrontEnd {
public:
    void clearCache() override {
        journal().push_back("bitmap cache cleared");
        BitmapFrontEnd::clearCache();
    }
};

}  // namespace enginegame

RT_REGISTER(enginegame::CountingState, "enginegame.CountingState", zazovu::FlxState) {}
RT_REGISTER(enginegame::StubbornState, "enginegame.StubbornState", enginegame::CountingState) {}

using enginegame::CountingState;

namespace {
// Looks up the running state at each call, so the result changes after a switch.
rt::Ref<CountingState> current(GameHarness& h) { return rt::cast<CountingState>(h.game->_state); }
}  // namespace

TEST(FlxGameTiming, FramerateSettersKeepTheStepInvariants) {
    GameHarness h(&CountingState::staticClass());
    // At 120 updates a second a step lasts 8.33 ms, and the accumulation limit is 2000 / 120 - 1,
    // about 15.67 ms.
    EXPECT_NEAR(h.game->_stepMS, 1000.0 / 120, 1e-12);
    EXPECT_NEAR(h.game->_stepSeconds, 1.0 / 120, 1e-12);
    EXPECT_NEAR(h.game->_maxAccumulation, 2000.0 / 120 - 1, 1e-12);
    EXPECT_EQ(h.stage->get_frameRate(), 120);
    // A draw rate so high that the formula falls below one step is raised to the step.
    FlxG::set_drawFramerate(1000);
    // The formula gives 2000 / 1000 - 1 = 1 ms here. An accumulator capped below the 8.33 ms step
    // could never pay for an update, so the step is the lower bound.
    EXPECT_EQ(h.game->_maxAccumulation, h.game->_stepMS);
}

TEST(FlxGameTiming, FixedStepRunsAtMostOneStepPerFrameAt120) {
    GameHarness h(&CountingState::staticClass());
    auto state = current(h);
    ASSERT_TRUE(state);
    struct Case {
        rt::Int gapMs;
        rt::Int steps;
    };
    // The first frame steps at once: the accumulator starts at one full step.
    h.frame(0);
    EXPECT_EQ(state->updates, 1);
    // The limit of 15.67 ms is less than two steps of 8.33, so no gap can buy more than one. After
    // the first frame the accumulator is empty; 33 is cut to 15.67 and leaves 7.33, and so does
    // 250. Then 8 makes 15.33 and leaves 7, 1 makes 8, which is too little, and 9 makes 17, cut to
    // 15.67, enough for a step.
    for (auto c : {Case{33, 1}, Case{250, 1}, Case{8, 1}, Case{1, 0}, Case{9, 1}}) {
        rt::Int before = state->updates;
        h.frame(c.gapMs);
        EXPECT_EQ(state->updates - before, c.steps) << "gap " << c.gapMs;
    }
    // All six frames draw, even the 1 ms one that had no update.
    EXPECT_EQ(state->draws, 6);
}

TEST(FlxGameTiming, FixedStepElapsedIsTheStepTimesTheTimeScale) {
    GameHarness h(&CountingState::staticClass());
    h.frame(33);
    // The 33 ms gap does not show in elapsed; a fixed step always reports its own length times the
    // time scale.
    EXPECT_NEAR(FlxG::elapsed, 1.0 / 120, 1e-12);
    FlxG::timeScale = 0.5;
    h.frame(33);
    EXPECT_NEAR(FlxG::elapsed, 0.5 / 120, 1e-12);
}

TEST(FlxGameTiming, VariableStepElapsedIsCappedByMaxElapsedTimesTimeScale) {
    struct Case {
        rt::Int gapMs;
        double timeScale;
        double elapsed;
    };
    // The gap in seconds is multiplied by the time scale, and so is the cap. 250 ms at scale 2
    // gives 0.5, cut to 0.1 * 2 = 0.2, while 50 ms at scale 0.5 gives 0.025 and stays below its
    // cap of 0.05.
    for (auto c : {Case{250, 1, 0.1}, Case{250, 2, 0.2}, Case{50, 1, 0.05}, Case{50, 0.5, 0.025}}) {
        GameHarness h(&CountingState::staticClass());
        // Has to follow the harness, since the reset at the start of a game puts the timestep and
        // time scale back to their defaults.
        FlxG::fixedTimestep = false;
        FlxG::timeScale = c.timeScale;
        h.frame(c.gapMs);
        EXPECT_NEAR(FlxG::elapsed, c.elapsed, 1e-12) << c.gapMs << " ms at " << c.timeScale;
        // Without the fixed step a frame makes exactly one update, whatever its gap.
        EXPECT_EQ(current(h)->updates, 1);
    }
}

TEST(FlxGameSwitch, FirstSwitchRunsInOrderWithGameStartSignals) {
    zazovu::FlxG::shutdown();
    zazovu::FlxG::boot();
    // The recorders must all be in place before addChild, which runs the reset and the first
    // switch on the spot.
    FlxG::cameras = rt::make<enginegame::RecordingCameras>();
    FlxG::bitmap = rt::make<enginegame::RecordingBitmaps>();
    auto s = FlxG::signals;
    auto note = [](const char* text) { return rt::Listener<void()>([text] { journal().push_back(text); }); };
    s->preGameReset->add(note("preGameReset"));
    s->postGameReset->add(note("postGameReset"));
    s->preStateSwitch->add(note("preStateSwitch"));
    s->preGameStart->add(note("preGameStart"));
    s->postGameStart->add(note("postGameStart"));
    s->postStateSwitch->add(note("postStateSwitch"));
    s->preStateCreate->add(rt::Listener<void(rt::Ref<FlxState>)>([](rt::Ref<FlxState>) { journal().push_back("preStateCreate"); }));
    // GameHarness would shut the facade down first; build the game by hand here.
    journal().clear();
    auto stage = rt::make<platform::display::Stage>(1280, 720);
    auto game = rt::make<zazovu::FlxGame>(1280, 720, &CountingState::staticClass(), 1.0, 120, 120, true, false);
    game->getTimer = [] { return 0; };
    // The journal writes inputs reset once for each pass over the input list, since only this one
    // manager in it takes notes.
    FlxG::inputs->add(rt::make<enginegame::RecordingInput>());
    FlxG::sound = rt::make<enginegame::RecordingSound>();
    stage->addChild(game);
    // The first four entries are the reset, the rest the switch it leads to. Inputs and sounds are
    // therefore cleared twice, the sounds by force only in the reset. There is no destroy entry,
    // as no CountingState was running yet.
    std::vector<std::string> expected = {"preGameReset",         "inputs reset",   "sounds destroyed (all)", "postGameReset",
                                         "cameras reset",        "inputs reset",   "sounds destroyed",       "preStateSwitch",
                                         "bitmap cache cleared", "preGameStart",   "preStateCreate",         "create",
                                         "postGameStart",        "postStateSwitch"};
    EXPECT_EQ(journal(), expected);

    // A later switch destroys the old state between the pre-switch signal and the cache,
    // and dispatches no game-start signal.
    journal().clear();
    FlxG::switchState(rt::make<CountingState>());
    // The clock jumps from 0 to 100 ms, so the frame dispatched next has time to work with and
    // carries out the pending switch.
    game->getTimer = [] { return 100; };
    stage->dispatchEnterFrame();
    std::vector<std::string> later = {"cameras reset",        "inputs reset",   "sounds destroyed", "preStateSwitch", "destroy",
                                      "bitmap cache cleared", "preStateCreate", "create",           "postStateSwitch"};
    EXPECT_EQ(journal(), later);
    // Takes down by hand what was built by hand: the state first, while the facade still serves
    // it, then the game's place on the stage, then the facade.
    game->_state->destroy();
    stage->removeChildren();
    FlxG::shutdown();
}

TEST(FlxGameSwitch, SwitchesMakeCamerasFreshAndKeepPersistentSounds) {
    GameHarness h(&CountingState::staticClass());
    auto firstCamera = FlxG::camera;
    ASSERT_TRUE(firstCamera);
    EXPECT_EQ(FlxG::cameras->list->size(), 1u);
    // Loaded sounds exist, with or without an asset behind the id.
    auto kept = rt::make<zazovu::system::FlxSound>()->loadEmbedded("no such sound");
    // The flag alone decides what survives the switch. The sound below is loaded without it and is
    // gone a frame later.
    kept->persist = true;
    auto passing = FlxG::sound->load("no such sound");
    FlxG::sound->music = kept;
    ASSERT_TRUE(passing->exists);
    FlxG::switchState(rt::make<CountingState>());
    h.frame(33);
    EXPECT_NE(FlxG::camera, firstCamera);
    // The local reference keeps the old camera readable after the switch has destroyed it.
    EXPECT_FALSE(firstCamera->exists);
    EXPECT_EQ(FlxG::cameras->list->size(), 1u);
    EXPECT_EQ(FlxG::camera->ID, 0);
    EXPECT_FALSE(passing->exists);
    EXPECT_EQ(FlxG::sound->music, kept);
    EXPECT_TRUE(kept->exists);
    // A game reset destroys persistent sounds too.
    FlxG::resetGame();
    h.frame(33);
    EXPECT_FALSE(FlxG::sound->music);
    // The reset destroys sounds by force, so the persist flag no longer protects this one.
    EXPECT_FALSE(kept->exists);
}

TEST(FlxGameSwitch, DroppedWhenTheStateRefusesAndWaitsWhileInactive) {
    GameHarness h(&enginegame::StubbornState::staticClass());
    auto stubborn = h.game->_state;
    FlxG::switchState(rt::make<CountingState>());
    // Already settled inside switchState: the refusing state remains the requested one, and the
    // frame below has nothing to switch to.
    EXPECT_EQ(h.game->_requestedState, stubborn);
    h.frame(33);
    EXPECT_EQ(h.game->_state, stubborn);

    // The facade now serves the second game, so the first harness must not be stepped from here
    // on.
    GameHarness g(&CountingState::staticClass());
    auto first = current(g);
    first->active = false;
    auto next = rt::make<CountingState>();
    FlxG::switchState(next);
    g.frame(33);
    // The request waits because switches are made on the updating side of the frame, which an
    // inactive state holds up.
    EXPECT_EQ(g.game->_state, first);
    EXPECT_EQ(first->updates, 0);
    EXPECT_EQ(first->draws, 1);  // still drawn: only updating stops
    first->active = true;
    g.frame(33);
    EXPECT_EQ(g.game->_state, next);
    // The new state gets its first update in the same frame that switched to it.
    EXPECT_EQ(next->updates, 1);
}

TEST(FlxGameDraw, InvisibleStateIsNotDrawn) {
    GameHarness h(&CountingState::staticClass());
    rt::Int preDraws = 0;
    FlxG::signals->preDraw->add(rt::Listener<void()>([&] { ++preDraws; }));
    current(h)->visible = false;
    h.frame(33);
    EXPECT_EQ(current(h)->updates, 1);
    EXPECT_EQ(current(h)->draws, 0);
    // The signal is held back along with the drawing, so listeners cannot count on it in each
    // frame.
    EXPECT_EQ(preDraws, 0);
}

TEST(FlxGameFocus, LosingFocusPausesAndSlowsTheStageRegainingRestoresTheDrawRate) {
    GameHarness h(&CountingState::staticClass());
    h.frame(33);
    auto state = current(h);
    rt::Int updates = state->updates, draws = state->draws;
    h.stage->set_frameRate(30);  // a cap set on the stage directly is not what focus restores
    h.stage->setFocused(false);
    // Losing focus lowers the stage to the game's focusLostFramerate, which is 10 by default.
    EXPECT_EQ(h.stage->get_frameRate(), 10);
    // Shown after the pause began, so any movement of the tray from here on must come from paused
    // frames.
    FlxG::game->soundTray->show();
    for (int i = 0; i < 5; ++i) h.frame(100);
    EXPECT_EQ(state->updates, updates);
    EXPECT_EQ(state->draws, draws);
    // The tray keeps moving while paused: it counted its second down and slid away.
    h.frame(1000);
    h.frame(1000);
    EXPECT_FALSE(FlxG::game->soundTray->active);
    h.stage->setFocused(true);
    // The rate comes back from FlxG::drawFramerate, so the 30 set on the stage above is gone.
    EXPECT_EQ(h.stage->get_frameRate(), 120);
    h.frame(33);
    // The long pause is not made up for: the first frame after it makes one update, not a burst.
    EXPECT_EQ(state->updates, updates + 1);
}

TEST(FlxGameFocus, WithoutAutoPauseFocusLossChangesNothing) {
    GameHarness h(&CountingState::staticClass());
    FlxG::autoPause = false;
    h.stage->setFocused(false);
    EXPECT_EQ(h.stage->get_frameRate(), 120);
    h.frame(33);
    EXPECT_EQ(current(h)->updates, 1);
}

TEST(FlxGameRecorder, PausedRecorderStopsFramesUnlessAStepOrASwitchIsPending) {
    GameHarness h(&CountingState::staticClass());
    auto state = current(h);
    FlxG::vcr->pause();
    h.frame(33);
    EXPECT_EQ(state->updates, 0);
    FlxG::vcr->stepRequested = true;
    h.frame(33);
    EXPECT_EQ(state->updates, 1);
    // The frame that uses the request also clears it; otherwise a single step would let the
    // recorder run on.
    EXPECT_FALSE(FlxG::vcr->stepRequested);
    auto next = rt::make<CountingState>();
    FlxG::switchState(next);
    h.frame(33);
    EXPECT_EQ(h.game->_state, next);
}

TEST(FlxGameReset, ResetRequestRestartsAtTheInitialStateAndRestoresTimeSettings) {
    GameHarness h(&CountingState::staticClass());
    auto first = h.game->_state;
    // Both settings are moved away from their defaults, so that the checks below can see them
    // restored.
    FlxG::timeScale = 3;
    FlxG::fixedTimestep = false;
    FlxG::resetGame();
    h.frame(33);
    EXPECT_NE(h.game->_state, first);
    EXPECT_TRUE(rt::cast<CountingState>(h.game->_state));
    EXPECT_EQ(FlxG::timeScale, 1);
    EXPECT_TRUE(FlxG::fixedTimestep);
    // The flag has to be lowered by the frame that serves it, or the game would restart in every
    // frame.
    EXPECT_FALSE(h.game->_resetGame);
}

TEST(FlxGameReset, WithoutSkippingTheSplashComesFirstThenTheInitialState) {
    // nextState is static and outlives a game. Clearing it before and after keeps a state class
    // from another game out of this splash and this one out of later ones.
    zazovu::system::FlxSplash::nextState = nullptr;
    GameHarness h(&CountingState::staticClass(), 120, false);
    EXPECT_EQ(h.game->_state->classInfo().fullName(), "zazovu.system.FlxSplash");
    // The splash plays for about 3.64 s before it hands over.
    for (int ms = 0; ms < 3500; ms += 33) h.frame(33);
    EXPECT_EQ(h.game->_state->classInfo().fullName(), "zazovu.system.FlxSplash");
    for (int ms = 0; ms < 500; ms += 33) h.frame(33);
    EXPECT_TRUE(rt::cast<CountingState>(h.game->_state));
    zazovu::system::FlxSplash::nextState = nullptr;
}

TEST(FlxGamePlugins, TimersRunBeforeTheStateInEachStep) {
    GameHarness h(&CountingState::staticClass());
    ASSERT_EQ(FlxG::plugins->list->size(), 2u);
    // The place in the list is the order of the updates, so timers go before tweens.
    EXPECT_EQ(FlxG::plugins->list->at(0), zazovu::util::FlxTimer::globalManager);
    EXPECT_EQ(FlxG::plugins->list->at(1)->classInfo().fullName(), "zazovu.tweens.FlxTweenManager");
}

// A timer still running when the game ends refers to its manager and is listed by it; the end
// of the game must let both go, whatever the timer's function holds.
TEST(FlxGamePlugins, TheEndOfTheGameLetsARunningTimerAndItsManagerGo) {
    // Weak pointers, so that the test itself does not keep alive what it expects to be freed.
    std::weak_ptr<zazovu::util::FlxTimer> timer;
    std::weak_ptr<zazovu::util::FlxTimerManager> manager;
    {
        // The inner block ends the harness, and with it the game, before the pointers are looked
        // at again.
        GameHarness h(&CountingState::staticClass());
        manager = zazovu::util::FlxTimer::globalManager;
        // No local keeps the timer, so its being alive after the frame shows that the manager's
        // list holds it. Ten seconds cannot run out in one 16 ms frame.
        timer = rt::make<zazovu::util::FlxTimer>()->start(
            10, [](rt::Ref<zazovu::util::FlxTimer>) {}, 0);
        h.frame(16);
        ASSERT_FALSE(timer.expired());
    }
    // Two objects that hold counted references to each other are never freed by counting alone, so
    // both pointers expire only if the end of the game breaks the cycle.
    EXPECT_TRUE(timer.expired());
    EXPECT_TRUE(manager.expired());
}

TEST(FlxGameByName, FieldsAndConstructionByClass) {
    GameHarness h(&CountingState::staticClass());
    EXPECT_EQ(h.game->getFieldByName("focusLostFramerate").asInt(), 10);
    EXPECT_EQ(h.game->getFieldByName("_initialState").classValue(), &CountingState::staticClass());
    h.game->setFieldByName("filtersEnabled", false);
    EXPECT_FALSE(h.game->filtersEnabled);
    auto info = rt::ClassInfo::byName("zazovu.FlxGame");
    ASSERT_TRUE(info);
    // Clears the sizes and rates left by the harness, so the values read below can come only from
    // the game constructed by name.
    FlxG::shutdown();
    // An empty Dynamic stands for an argument left out. The height and the initial state take
    // their defaults here, while the zoom of 2 and the update rate of 30 are given.
    auto made = rt::cast<zazovu::FlxGame>(info->create({640, rt::Dynamic(), rt::Dynamic(), 2.0, 30}));
    ASSERT_TRUE(made);
    EXPECT_EQ(FlxG::width, 640);
    EXPECT_EQ(made->_initialState, &FlxState::staticClass());
    EXPECT_EQ(FlxG::initialZoom, 2.0);
    EXPECT_NEAR(made->_stepMS, 1000.0 / 30, 1e-12);
    EXPECT_EQ(made->_maxAccumulation, made->_stepMS);  // 2000 / 60 - 1 is below one step
}

/*
 * Steps a running game frame by frame and checks when signals fire, which plugins run and end, and
 * what a paused recorder lets through. A test makes a request on the FlxG facade, steps a frame so
 * that the game carries it out, then reads the journal or the counters kept by its own states and
 * plugins. The facade and the journal outlive a single test, so the tests start a fresh game and
 * clear the journal just before the part they measure. The helper classes are registered with the
 * runtime because states and plugins are created and looked up by class.
 */
#include <gtest/gtest.h>

#include "engine/FlxG.h"
#include "engine/FlxState.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/system/frontEnds/PluginFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/system/frontEnds/VCRFrontEnd.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/FlxTweenManager.h"
#include "engine/tweens/misc/NumTween.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/FlxTimerManager.h"
#include "platform/ui/Mouse.h"
#include "runtime/Listener.h"
#include "tests/support/GameHarness.h"

using enginegame::GameHarness;
using enginegame::journal;
using zazovu::FlxBasic;
using zazovu::FlxG;
using zazovu::FlxState;
using zazovu::tweens::FlxTween;
using zazovu::tweens::FlxTweenManager;
using Strings = std::vector<std::string>;

namespace frontendtest {

// Counts its updates and draws.
class JournalState : public FlxState {
    RT_CLASS(JournalState)
public:
    rt::Int updates = 0;
    rt::Int draws = 0;
    // What was still running when the state was destroyed.
    size_t tweensAtDestroy = 99, timersAtDestroy = 99;

    void update(rt::Float elapsed) override {
        ++updates;
        FlxState::update(elapsed);
    }
    void draw() override {
        ++draws;
        FlxState::draw();
    }
    // The counts are taken before the base class tears down. The start value 99 cannot be mistaken
    // for an empty list, so a 0 read later proves that destroy ran while the manager still
    // existed; without a manager the 99 stays.
    void destroy() override {
        if (FlxTween::globalManager) tweensAtDestroy = FlxTween::globalManager->_tweens->size();
        if (zazovu::util::FlxTimer::globalManager) timersAtDestroy = zazovu::util::FlxTimer::globalManager->_timers->size();
        FlxState::destroy();
    }
};

class CountingPlugin : public FlxBasic {
    RT_CLASS(CountingPlugin)
public:
    rt::Int updates = 0;
    rt::Int draws = 0;
    void update(rt::Float) override { ++updates; }
    void draw() override { ++draws; }
};
class CountingPluginChild : public CountingPlugin {
    RT_CLASS(CountingPluginChild)
};
// A class of another package that happens to share the tween manager's simple name.
class FlxTweenManager : public FlxBasic {
    RT_CLASS(FlxTweenManager)
};

// A mouse that leaves the cursor to the operating system.
class SystemCursorMouse : public zazovu::input::mouse::FlxMouse {
    RT_CLASS(SystemCursorMouse)
public:
    bool useSystemCursor = true;
};

}  // namespace frontendtest

RT_REGISTER(frontendtest::JournalState, "frontendtest.JournalState", zazovu::FlxState) {}
RT_REGISTER(frontendtest::CountingPlugin, "frontendtest.CountingPlugin", zazovu::FlxBasic) {}
RT_REGISTER(frontendtest::CountingPluginChild, "frontendtest.CountingPluginChild", frontendtest::CountingPlugin) {}
RT_REGISTER(frontendtest::FlxTweenManager, "frontendtest.FlxTweenManager", zazovu::FlxBasic) {}
RT_REGISTER(frontendtest::SystemCursorMouse, "frontendtest.SystemCursorMouse", zazovu::input::mouse::FlxMouse) {
    // Registration makes the field readable by name. Code that holds the mouse only as a FlxMouse
    // cannot reach a member declared in this subclass through its static type.
    RT_FIELD(c, useSystemCursor);
}

using frontendtest::CountingPlugin;
using frontendtest::CountingPluginChild;
using frontendtest::JournalState;

namespace {
// Only the pointer is captured, not the characters, so the text must outlive the listener. The
// callers pass string literals, which do.
rt::Listener<void()> note(const char* text) {
    return rt::Listener<void()>([text] { journal().push_back(text); });
}
void noteSwitchSignals() {
    auto s = FlxG::signals;
    s->preGameReset->add(note("preGameReset"));
    s->postGameReset->add(note("postGameReset"));
    s->preStateSwitch->add(note("preStateSwitch"));
    s->preGameStart->add(note("preGameStart"));
    // Compares against _requestedState to prove that the signal carries the incoming state, and
    // that it fires while the request is still recorded in the game. FlxG::game must exist by
    // then.
    s->preStateCreate->add(rt::Listener<void(rt::Ref<FlxState>)>([](rt::Ref<FlxState> state) {
        journal().push_back(state == FlxG::game->_requestedState ? "preStateCreate(new state)" : "preStateCreate(other)");
    }));
    s->postGameStart->add(note("postGameStart"));
    s->postStateSwitch->add(note("postStateSwitch"));
}
// Reads _state anew at each call, so after a switch it returns the new state; keep the result in a
// local to look at the old one.
rt::Ref<JournalState> current(GameHarness& h) { return rt::cast<JournalState>(h.game->_state); }
}  // namespace

TEST(SignalFrontEnd, GameStartSignalsComeOnlyWithTheFirstSwitchAfterAReset) {
    GameHarness h(&JournalState::staticClass());
    // The listeners go on after the harness has started the game, so the start-up's own reset and
    // first switch are not noted.
    noteSwitchSignals();
    journal().clear();
    FlxG::switchState(rt::make<JournalState>());
    // switchState only records the request; the switch and its signals happen inside the next
    // frame.
    h.frame(10);
    EXPECT_EQ(journal(), (Strings{"preStateSwitch", "preStateCreate(new state)", "postStateSwitch"}));

    journal().clear();
    FlxG::resetGame();
    h.frame(10);
    // One frame does the reset and the switch that follows from it. The two reset signals come
    // first, then the usual three switch signals with the game start pair wrapped around the
    // creation of the state.
    EXPECT_EQ(journal(), (Strings{"preGameReset", "postGameReset", "preStateSwitch", "preGameStart", "preStateCreate(new state)",
                                  "postGameStart", "postStateSwitch"}));
    journal().clear();
    FlxG::switchState(rt::make<JournalState>());
    h.frame(10);
    EXPECT_EQ(journal(), (Strings{"preStateSwitch", "preStateCreate(new state)", "postStateSwitch"}));
}

TEST(SignalFrontEnd, AliasesResizeAtStartUpAndFocusWhateverTheAutoPause) {
    // Set up by hand because gameResized is dispatched while the game is being added to the stage;
    // a listener attached after a harness was built would miss it.
    FlxG::shutdown();
    FlxG::boot();
    EXPECT_EQ(FlxG::signals->get_stateSwitched(), FlxG::signals->preStateSwitch);
    EXPECT_EQ(FlxG::signals->get_gameStarted(), FlxG::signals->postGameStart);
    EXPECT_EQ(FlxG::signals->getFieldByName("stateSwitched"), rt::Dynamic(FlxG::signals->preStateSwitch));
    std::vector<std::pair<rt::Int, rt::Int>> sizes;
    // This listener and the next capture locals by reference, so neither signal may be dispatched
    // once the test has returned.
    FlxG::signals->gameResized->add(rt::Listener<void(rt::Int, rt::Int)>([&](rt::Int w, rt::Int h) { sizes.emplace_back(w, h); }));
    rt::Int lost = 0;
    FlxG::signals->focusLost->add(rt::Listener<void()>([&] { ++lost; }));

    auto stage = rt::make<platform::display::Stage>(1000, 600);
    auto game = rt::make<zazovu::FlxGame>(1000, 600, &JournalState::staticClass(), 1.0, 60, 60, true, false);
    // A clock fixed at 0 keeps the start-up independent of real time. It has to be set before
    // addChild, which starts the game.
    game->getTimer = [] { return 0; };
    stage->addChild(game);
    EXPECT_EQ(sizes, (std::vector<std::pair<rt::Int, rt::Int>>{{1000, 600}}));

    stage->setFocused(false);
    // Focus is regained in between so that the second loss is a real change. One loss is counted
    // with autoPause as it was after start-up and one with it off, which makes two.
    stage->setFocused(true);
    FlxG::autoPause = false;
    stage->setFocused(false);
    EXPECT_EQ(lost, 2);
    game->_state->destroy();
    stage->removeChildren();
    FlxG::shutdown();
}

TEST(PluginFrontEnd, HoldsTheTimerManagerThenTheTweenManager) {
    GameHarness h(&JournalState::staticClass());
    // A reference to the live list, not a copy, so the later size checks see what add has done.
    auto& list = *FlxG::plugins->list;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], zazovu::util::FlxTimer::globalManager);
    EXPECT_EQ(list[1], FlxTween::globalManager);
    EXPECT_EQ(FlxG::plugins->get(&FlxTweenManager::staticClass()), FlxTween::globalManager);
    EXPECT_FALSE(FlxTween::globalManager->visible);

    // Tweens made through the statics advance with the frames.
    auto tween = FlxTween::num(0, 1, 1);
    // The fixed timestep turns this 100 ms frame into a single short step, so the check asks only
    // for some progress and not for a tenth of the tween.
    h.frame(100);
    EXPECT_GT(tween->value, 0);

    // A second manager is refused but handed back; it never advances.
    auto second = rt::make<FlxTweenManager>();
    // add returns its argument even when it refuses it, so the return value does not tell whether
    // the plugin was listed; the list size does.
    EXPECT_EQ(FlxG::plugins->add(second), second);
    auto idle = second->num(0, 1, 1);
    h.frame(100);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(idle->value, 0);
    // So is any plugin whose class has the same simple name, whatever its package.
    FlxG::plugins->add(rt::make<frontendtest::FlxTweenManager>());
    EXPECT_EQ(list.size(), 2u);
}

TEST(PluginFrontEnd, ClassSearchesMatchSubclassesAndFlagsDecideTheWalks) {
    GameHarness h(&JournalState::staticClass());
    auto parent = FlxG::plugins->add(rt::make<CountingPlugin>());
    auto child = FlxG::plugins->add(rt::make<CountingPluginChild>());
    EXPECT_EQ(FlxG::plugins->list->size(), 4u);
    EXPECT_EQ(FlxG::plugins->get(&CountingPluginChild::staticClass()), child);
    // The child matches CountingPlugin as well, but the parent was added earlier and the search
    // returns the first match.
    EXPECT_EQ(FlxG::plugins->get(&CountingPlugin::staticClass()), parent);

    // Clearing active stops only the updates, while clearing exists stops both updates and draws.
    // One plugin is given each flag to tell the two apart.
    parent->active = false;
    child->exists = false;
    h.frame(100);
    EXPECT_EQ(parent->updates, 0);
    EXPECT_EQ(parent->draws, 1);  // inactive, but still drawn
    EXPECT_EQ(child->updates, 0);
    EXPECT_EQ(child->draws, 0);

    FlxG::plugins->remove(parent);
    EXPECT_EQ(FlxG::plugins->list->size(), 3u);
    EXPECT_TRUE(parent->exists);  // not destroyed
    FlxG::plugins->add(parent);
    // Takes out every match in one call, the subclass included: four entries become two. The child
    // goes although its exists flag is false, so flags do not hide a plugin from removal.
    EXPECT_TRUE(FlxG::plugins->removeType(&CountingPlugin::staticClass()));
    EXPECT_EQ(FlxG::plugins->list->size(), 2u);
    EXPECT_FALSE(FlxG::plugins->removeType(&CountingPlugin::staticClass()));
    // By name too, with class values.
    FlxG::plugins->add(child);
    // getFieldByName yields the method bound to the front end, which is then called with a
    // one-element argument list.
    auto byName = [&](const char* method, rt::Dynamic arg) { return FlxG::plugins->getFieldByName(method)({arg}); };
    // With the parent gone, the search for the base class now lands on the child.
    EXPECT_EQ(byName("get", &CountingPlugin::staticClass()), rt::Dynamic(child));
    EXPECT_EQ(byName("removeType", &CountingPlugin::staticClass()), rt::Dynamic(true));
    EXPECT_EQ(byName("removeType", &CountingPlugin::staticClass()), rt::Dynamic(false));
}

TEST(PluginFrontEnd, TimersAndTweensEndAtEverySwitchBeforeTheOldStateGoes) {
    GameHarness h(&JournalState::staticClass());
    // The second round repeats the check for a state that itself came in through a switch, and its
    // count of one tween shows that nothing was left over from the first.
    for (int round = 0; round < 2; ++round) {
        // Holding the old state keeps it readable after the game has destroyed it.
        auto old = current(h);
        bool completed = false;
        // Ten seconds is far longer than the frames stepped here, so the tween can end only by
        // being cancelled, and that must not call onComplete.
        FlxTween::num(0, 1, 10, {.onComplete = [&](rt::Ref<FlxTween>) { completed = true; }});
        rt::make<zazovu::util::FlxTimer>()->start(10);
        h.frame(10);
        ASSERT_EQ(FlxTween::globalManager->_tweens->size(), 1u) << round;
        FlxG::switchState(rt::make<JournalState>());
        h.frame(10);
        EXPECT_EQ(old->tweensAtDestroy, 0u) << round;
        EXPECT_EQ(old->timersAtDestroy, 0u) << round;
        EXPECT_FALSE(completed) << round;
    }
}

TEST(VCRFrontEnd, PausedFramesRunOnlyForAStepOrAPendingSwitch) {
    GameHarness h(&JournalState::staticClass());
    auto state = current(h);
    h.frame(10);
    rt::Int updates = state->updates, draws = state->draws;
    FlxG::vcr->pause();
    FlxG::vcr->pause();
    h.frame(10);
    h.frame(10);
    EXPECT_EQ(state->updates, updates);
    EXPECT_EQ(state->draws, draws);
    // The request pays for one frame only: two frames follow, but the counters rise by one.
    FlxG::vcr->stepRequested = true;
    h.frame(10);
    h.frame(10);
    EXPECT_EQ(state->updates, updates + 1);
    EXPECT_EQ(state->draws, draws + 1);
    auto next = rt::make<JournalState>();
    FlxG::switchState(next);
    h.frame(10);
    EXPECT_EQ(h.game->_state, next);
    FlxG::vcr->resume();  // once is enough after two pauses
    h.frame(10);
    // One update came from the paused frame that made the switch, the other from the frame after
    // resuming.
    EXPECT_EQ(next->updates, 2);
}

TEST(VCRFrontEnd, PauseShowsTheSystemCursorUnlessTheMouseUsesItAnyway) {
    GameHarness h(&JournalState::staticClass());
    platform::ui::Mouse::hide();
    FlxG::vcr->pause();
    EXPECT_TRUE(platform::ui::Mouse::visible());
    FlxG::vcr->resume();
    EXPECT_FALSE(platform::ui::Mouse::visible());

    FlxG::mouse = rt::make<frontendtest::SystemCursorMouse>();
    // Both starting values are needed. Hidden would expose a pause that shows the cursor
    // regardless, and shown would expose a resume that hides it regardless.
    for (bool shown : {false, true}) {
        if (shown)
            platform::ui::Mouse::show();
        else
            platform::ui::Mouse::hide();
        FlxG::vcr->pause();
        EXPECT_EQ(platform::ui::Mouse::visible(), shown);
        FlxG::vcr->resume();
        EXPECT_EQ(platform::ui::Mouse::visible(), shown);
    }
    // Cursor visibility is shared by the whole process, so it is left shown for whatever runs
    // next.
    platform::ui::Mouse::show();
}

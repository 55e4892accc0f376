/*
 * Plays screen changes in a small game and checks how transitions delay, allow or decorate them. A
 * test builds a TransitionGame, brings a screen in with enter, asks for the next through
 * FlxG::switchState or transitionOut, then moves time on with frame, runFor or timeUntil. The
 * outcome is read from the states' substates, the game's requested state and the journal that
 * Screen writes to. The skip flags and default transitions are static members of
 * FlxTransitionableState, so they are shared between screens rather than held by one.
 */
#include "engine/effects/transition/FlxTransitionableState.h"

#include <gtest/gtest.h>

#include "engine/effects/transition/Transition.h"
#include "engine/effects/transition/TransitionFade.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/FlxTweenManager.h"
#include "tests/engine_transition/TransitionGame.h"

using namespace transitiontest;
using enginegame::journal;
using zazovu::FlxG;
using zazovu::FlxState;
using zazovu::effects::transition::Transition;
using zazovu::effects::transition::TransitionFade;
using zazovu::tweens::FlxTween;

namespace transitiontest {

// A screen that journals its creation and destruction under its name.
class Screen : public FlxTransitionableState {
    RT_CLASS(Screen)
public:
    std::string name;

    // The transitions go to the base first. One that is null is replaced by the static default of
    // that moment, as DefaultsAreReadAtConstruction checks.
    void construct(std::string Name = "screen", rt::Ref<TransitionData> TransIn = nullptr, rt::Ref<TransitionData> TransOut = nullptr) {
        FlxTransitionableState::construct(std::move(TransIn), std::move(TransOut));
        name = std::move(Name);
    }
    void create() override {
        journal().push_back(name + " create");
        FlxTransitionableState::create();
    }
    void destroy() override {
        journal().push_back(name + " destroy");
        FlxTransitionableState::destroy();
    }
};

}  // namespace transitiontest

RT_REGISTER(transitiontest::Screen, "transitiontest.Screen", zazovu::effects::transition::FlxTransitionableState) {}

namespace {

rt::Ref<Screen> screen(const std::string& name, rt::Ref<TransitionData> in = nullptr, rt::Ref<TransitionData> out = nullptr) {
    return rt::make<Screen>(name, std::move(in), std::move(out));
}

// A null state is treated like one without a substate, so the caller gets a result to assert on
// instead of a null dereference.
rt::Ref<Transition> shownTransition(const rt::Ref<FlxState>& state) { return rt::cast<Transition>(state ? state->subState : nullptr); }

// A tween that has left the global manager's list is no longer updated by it, so this tells
// whether the tween can still move its sprite.
bool listedTween(const rt::Ref<zazovu::tweens::FlxTween>& tween) {
    for (auto& t : *FlxTween::globalManager->_tweens)
        if (t == tween) return true;
    return false;
}

}  // namespace

TEST(TransitionableState, ASwitchWaitsForTheOutTransitionAndKeepsItsFirstTarget) {
    TransitionGame g;
    auto a = screen("A", nullptr, data("fade", 0.2, 0, 1));
    g.enter(a);
    auto b = screen("B"), c = screen("C");
    // Entering A has journalled its creation; clearing here leaves the switch's own entries for
    // the comparison at the end.
    journal().clear();

    FlxG::switchState(b);
    EXPECT_EQ(g.game->_requestedState, a) << "nothing is recorded while the out transition plays";
    EXPECT_TRUE(a->_exiting);
    g.frame();
    auto shown = shownTransition(a);
    ASSERT_TRUE(shown) << "the out transition opens over the screen";
    FlxG::switchState(c);  // refused, and starts nothing new
    EXPECT_EQ(a->subState, shown);

    g.runFor(0.15);
    EXPECT_EQ(g.current(), a) << "still covering at " << g.seconds;
    rt::Float waited = g.timeUntil([&] { return g.current() != a; });
    EXPECT_EQ(g.current(), b) << "the first target wins";
    // 0.2 s of tween, the finish at the timer's next update, the switch at the next frame.
    EXPECT_NEAR(0.15 + waited, 0.22, 0.015);
    // A is gone before B is created, and C left no entry because its request was refused.
    EXPECT_EQ(journal(), (std::vector<std::string>{"A destroy", "B create"}));
    EXPECT_TRUE(a->transOutFinished);
}

TEST(TransitionableState, TheNewScreenPlaysItsInTransitionFromCreate) {
    TransitionGame g;
    auto b = screen("B", data("fade", 0.3, 0, -1));
    g.enter(b);
    auto shown = shownTransition(b);
    ASSERT_TRUE(shown) << "opened in the state step of the first frame";
    auto fade = rt::cast<TransitionFade>(shown->_effect);
    ASSERT_TRUE(fade);
    // Uncovering downward: from half the strip above to the bottom of the screen.
    EXPECT_EQ(fade->tweenValStart, -720);
    EXPECT_EQ(fade->tweenValEnd, 720);
    g.runFor(0.15);
    // The tween was first updated in the frame that created the screen.
    EXPECT_NEAR(fade->back->y, -720 + 1440 * 0.16 / 0.3, 1e-6);
    // 0.16 s of the 0.3 s tween is already used: the entering frame of 0.01 s plus the 0.15 s
    // above. The end is expected near 0.32 s, about two frames after the tween's own length.
    rt::Float left = g.timeUntil([&] { return !b->subState; });
    EXPECT_NEAR(0.16 + left, 0.32, 0.015) << "closed once the tween ended and the timer reported it";
    EXPECT_FALSE(b->_exiting);
}

TEST(TransitionableState, ScreensWithoutAPlayableOutTransitionSwitchAtTheNextUpdate) {
    // "wipe" names no effect: it plays as "none" rather than failing.
    for (const char* type : {"", "none", "wipe"}) {
        TransitionGame g;
        auto a = screen("A", nullptr, *type ? data(type, 0.2, 0, 1) : nullptr);
        g.enter(a);
        auto b = screen("B");
        FlxG::switchState(b);
        // Recorded inside switchState, before a frame has run. With a playable out transition the
        // game would still hold A here.
        EXPECT_EQ(g.game->_requestedState, b) << type;
        EXPECT_FALSE(a->_requestedSubState) << type;
        g.frame();
        EXPECT_EQ(g.current(), b) << type;
    }
}

TEST(TransitionableState, ScreensWithoutAPlayableInTransitionOpenNothingAndLeaveTheSkipFlag) {
    for (const char* type : {"none", "wipe"}) {
        TransitionGame g;
        // Set beforehand to show that a transition that cannot play does not use the flag up.
        FlxTransitionableState::skipNextTransIn = true;
        auto a = screen("A", data(type, 0.2, 0, -1));
        g.enter(a);
        EXPECT_FALSE(a->subState) << type;
        EXPECT_FALSE(a->get_hasTransIn()) << type;
        EXPECT_TRUE(FlxTransitionableState::skipNextTransIn) << type << ": kept for the next screen with an in transition";
    }
    TransitionGame g;
    // The local variable hides the helper of the same name, even in its own initialiser, so the
    // helper needs its namespace here.
    auto data = transitiontest::data("fade", 0.2);
    data->type = std::nullopt;  // a null type has no effect either
    g.enter(screen("A", data));
    EXPECT_FALSE(g.current()->subState);
}

TEST(TransitionableState, SkipFlagsAreUsedOnceByTheTransitionTheyStop) {
    TransitionGame g;
    auto fadeIn = data("fade", 0.2, 0, -1), fadeOut = data("fade", 0.2, 0, 1);
    auto a = screen("A", fadeIn, fadeOut);
    g.enter(a);
    g.runFor(0.3);
    ASSERT_FALSE(a->subState);

    FlxTransitionableState::skipNextTransOut = true;
    FlxTransitionableState::skipNextTransIn = true;
    auto b = screen("B", fadeIn, fadeOut);
    FlxG::switchState(b);
    // The out flag is used up in switchState itself, the in flag not until B is created in the
    // next frame.
    EXPECT_FALSE(FlxTransitionableState::skipNextTransOut);
    EXPECT_EQ(g.game->_requestedState, b);
    g.frame();
    EXPECT_EQ(g.current(), b) << "switched at the next update";
    EXPECT_FALSE(FlxTransitionableState::skipNextTransIn);
    EXPECT_FALSE(b->subState) << "no in transition is shown";

    // Without the flags the next pair plays both transitions again.
    auto c = screen("C", fadeIn, fadeOut);
    FlxG::switchState(c);
    g.frame();
    // One frame is not enough now: B stays while its out transition covers it.
    EXPECT_EQ(g.current(), b);
    EXPECT_TRUE(shownTransition(b));
    g.timeUntil([&] { return g.current() == c; });
    ASSERT_EQ(g.current(), c);
    EXPECT_TRUE(shownTransition(c));
}

TEST(TransitionableState, AFinishedOutTransitionGrantsEverySwitch) {
    TransitionGame g;
    auto a = screen("A", nullptr, data("fade", 0.1, 0, 1));
    g.enter(a);
    auto b = screen("B");
    a->transitionOut();  // no target: the screen just covers itself
    g.runFor(0.15);
    EXPECT_TRUE(a->transOutFinished);
    EXPECT_FALSE(a->subState) << "a screen that is not leaving uncovers itself";
    FlxG::switchState(b);
    // The cover has already been played, so the request goes through at once though A has no
    // transition open.
    EXPECT_EQ(g.game->_requestedState, b);
}

TEST(TransitionableState, ASwitchDuringTheInTransitionReplacesIt) {
    TransitionGame g;
    auto b = screen("B", data("fade", 0.5, 0, -1), data("fade", 0.2, 0, 1));
    g.enter(b);
    g.runFor(0.1);
    auto inTransition = shownTransition(b);
    ASSERT_TRUE(inTransition);
    auto inFade = rt::cast<TransitionFade>(inTransition->_effect);
    auto inTween = inFade->_tween;
    ASSERT_TRUE(inTween && listedTween(inTween));
    // The tween and the sprite are held here because the effect that leads to them is dropped when
    // the transition is replaced.
    auto inBack = inFade->back;

    auto c = screen("C");
    FlxG::switchState(c);
    g.frame();
    auto outTransition = shownTransition(b);
    ASSERT_TRUE(outTransition);
    EXPECT_NE(outTransition, inTransition);
    EXPECT_FALSE(inTransition->_effect) << "the in transition is destroyed";
    EXPECT_FALSE(listedTween(inTween)) << "its tween no longer drives its dropped sprite";
    // A tween still running would move the sprite during the next 0.1 s, so an unchanged y proves
    // that it was stopped.
    rt::Float y = inBack->y;
    g.runFor(0.1);
    EXPECT_EQ(inBack->y, y);
    g.timeUntil([&] { return g.current() == c; });
    EXPECT_EQ(g.current(), c);
}

TEST(TransitionableState, ADestroyedStateIsNeverToldItsOutTransitionFinished) {
    TransitionGame g;
    auto a = screen("A", nullptr, data("fade", 0.1, 0, 1));
    g.enter(a);
    int exits = 0;
    a->transitionOut([&] { ++exits; });
    g.frame();
    auto shown = shownTransition(a);
    ASSERT_TRUE(shown);
    g.enter(rt::make<FlxState>());  // carried out without asking A
    // Three times the 0.1 s tween, so a callback that had survived A's destruction would have been
    // called by now.
    g.runFor(0.3);
    EXPECT_EQ(exits, 0);
    EXPECT_FALSE(shown->get_finishCallback());
    a->destroy();  // a second destroy is harmless
    shown->destroy();
    EXPECT_FALSE(shown->_effect);
}

TEST(TransitionableState, DefaultsAreReadAtConstruction) {
    TransitionGame g;
    auto early = screen("early");
    auto in = data("fade", 1), out = data("fade", 0.7);
    FlxTransitionableState::defaultTransIn = in;
    FlxTransitionableState::defaultTransOut = out;
    auto late = screen("late");
    auto own = data("tiles", 1);
    // Defaults fill in one side at a time: this screen keeps its own in transition and takes the
    // default out transition.
    auto given = screen("given", own);
    EXPECT_FALSE(early->transIn);
    EXPECT_EQ(late->transIn, in);
    EXPECT_EQ(late->transOut, out);
    EXPECT_EQ(given->transIn, own);
    EXPECT_EQ(given->transOut, out);
    given->destroy();
    EXPECT_FALSE(given->transIn);
    EXPECT_EQ(own->type, "tiles") << "the state does not destroy shared records";
}

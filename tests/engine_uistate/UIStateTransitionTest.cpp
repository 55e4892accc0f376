/*
 * Checks how a layout-driven screen fits in with the transitions it inherits: the layout loads
 * first, the in transition then opens as a sub-state, and a switch is held back until the out
 * transition ends. LoadWatchingState takes the in and out transitions as constructor arguments,
 * and TransitionGame enters states and moves time forward.
 */
#include <gtest/gtest.h>

#include "engine/FlxG.h"
#include "engine/effects/transition/Transition.h"
#include "engine/ui/FlxUIState.h"
#include "tests/engine_transition/TransitionGame.h"

using transitiontest::data;
using transitiontest::TransitionGame;
using zazovu::FlxG;
using zazovu::effects::transition::FlxTransitionableState;
using zazovu::effects::transition::Transition;

namespace uistatetransition {

// Notes whether an in transition was open when the layout told the screen it had loaded.
class LoadWatchingState : public zazovu::ui::FlxUIState {
    RT_CLASS(LoadWatchingState)
public:
    int finishLoads = 0;
    bool transitionOpenAtLoad = false;
    void getEvent(const std::string& name, const rt::Dynamic&, const rt::Dynamic&, const rt::Ref<rt::Array>&) override {
        // Transitions are sub-states, so a non-null subState at the moment of finish_load means
        // that one was already open.
        if (name != "finish_load") return;
        ++finishLoads;
        transitionOpenAtLoad = subState != nullptr;
    }
};

}  // namespace uistatetransition

RT_REGISTER(uistatetransition::LoadWatchingState, "uistatetransition.LoadWatchingState", zazovu::ui::FlxUIState) {}

using uistatetransition::LoadWatchingState;

TEST(UIStateTransition, TheLayoutLoadsBeforeTheInTransitionOpens) {
    TransitionGame game;
    auto state = rt::make<LoadWatchingState>(data("fade", 0.5), nullptr);
    game.enter(state);
    EXPECT_EQ(state->finishLoads, 1);
    EXPECT_FALSE(state->transitionOpenAtLoad);
    EXPECT_TRUE(std::dynamic_pointer_cast<Transition>(state->subState)) << "the in transition plays after create";
    // 0.7 is past the fade's 0.5, which leaves time for the transition to close.
    game.runFor(0.7);
    EXPECT_FALSE(state->subState) << "and closes when it ends";
}

TEST(UIStateTransition, ASwitchWaitsForTheOutTransition) {
    TransitionGame game;
    auto first = rt::make<LoadWatchingState>(nullptr, data("fade", 0.3));
    game.enter(first);
    auto next = rt::make<LoadWatchingState>();
    FlxG::switchState(next);
    // One frame after the request the old state is still current; the wait measured next should be
    // close to the fade's 0.3.
    game.frame();
    EXPECT_EQ(game.current(), first) << "the out transition plays first";
    rt::Float waited = game.timeUntil([&] { return game.current() == next; });
    EXPECT_NEAR(waited, 0.3, 0.05);
    EXPECT_EQ(next->finishLoads, 1);
}

TEST(UIStateTransition, NoTransitionsGiveTheDefaultsOfTheTransitionableState) {
    TransitionGame game;
    auto in = data("fade", 0.2), out = data("fade", 0.4);
    // The constructor reads these static defaults, so they must be set before the state is made.
    FlxTransitionableState::defaultTransIn = in;
    FlxTransitionableState::defaultTransOut = out;
    auto state = rt::make<LoadWatchingState>();
    EXPECT_EQ(state->transIn, in);
    EXPECT_EQ(state->transOut, out);
    auto own = data("fade", 1.0);
    // An in transition passed explicitly wins over the default.
    EXPECT_EQ(rt::make<LoadWatchingState>(own, nullptr)->transIn, own);
}

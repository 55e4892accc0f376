#pragma once
#include <functional>

#include "engine/FlxState.h"
#include "engine/effects/transition/TransitionData.h"

namespace zazovu::effects::transition {

class Transition;

// A screen that plays an in transition when it is created and an out transition before it
// lets the game leave it: `switchTo` refuses the switch until the out transition has
// finished, then the state asks for the same switch again itself.
class FlxTransitionableState : public FlxState {
    RT_CLASS(FlxTransitionableState)
public:
    // Copied into new states that are given no transition of their own.
    static inline rt::Ref<TransitionData> defaultTransIn;
    static inline rt::Ref<TransitionData> defaultTransOut;
    // Used (and cleared) by the next state that would play that transition.
    static inline bool skipNextTransIn = false;
    static inline bool skipNextTransOut = false;

    rt::Ref<TransitionData> transIn;
    rt::Ref<TransitionData> transOut;
    bool transOutFinished = false;
    bool _exiting = false;
    std::function<void()> _onExit;

    void construct(rt::Ref<TransitionData> TransIn = nullptr, rt::Ref<TransitionData> TransOut = nullptr);

    void destroy() override;
    void create() override;
    bool switchTo(rt::Ref<FlxState> nextState) override;

    void transitionIn();
    // Calls `OnExit` at once when there is no out transition to play.
    void transitionOut(std::function<void()> OnExit = nullptr);

    // Whether the transition plays an effect. Types other than "fade" and "tiles" (a null one
    // included) play as "none", since no effect exists for them.
    bool get_hasTransIn();
    bool get_hasTransOut();

    void transitionToState(rt::Ref<FlxState> nextState);
    void finishTransIn();
    void finishTransOut();
    // A transition sub-state for the data, or null when its type plays no effect.
    rt::Ref<Transition> createTransition(const rt::Ref<TransitionData>& data);
};

}  // namespace zazovu::effects::transition

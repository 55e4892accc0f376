/*
 * Holds back a change of screen until a covering transition has played. The first switchTo starts
 * the out transition and answers false; when the transition ends, finishTransOut sets
 * transOutFinished and runs the stored exit call, which requests the switch again and is now let
 * through. The in transition runs from create and only has its sub-state closed at the end.
 */
#include "engine/effects/transition/FlxTransitionableState.h"

#include "engine/FlxG.h"
#include "engine/effects/transition/Transition.h"

namespace zazovu::effects::transition {

void FlxTransitionableState::construct(rt::Ref<TransitionData> TransIn, rt::Ref<TransitionData> TransOut) {
    transOutFinished = false;
    _exiting = false;
    // Takes the default object itself, not a clone, so changing its fields through one state
    // changes it for others that share it. Replacing the default later does not reach states
    // already constructed.
    transIn = TransIn ? std::move(TransIn) : defaultTransIn;
    transOut = TransOut ? std::move(TransOut) : defaultTransOut;
    FlxState::construct();
}

void FlxTransitionableState::destroy() {
    FlxState::destroy();
    transIn = nullptr;
    transOut = nullptr;
    _onExit = nullptr;
}

void FlxTransitionableState::create() {
    FlxState::create();
    transitionIn();
}

bool FlxTransitionableState::switchTo(rt::Ref<FlxState> nextState) {
    if (!get_hasTransOut()) return true;
    // While an exit is under way a further call starts nothing, and its target is dropped in
    // favour of the first one.
    if (!_exiting) transitionToState(std::move(nextState));
    return transOutFinished;
}

bool FlxTransitionableState::get_hasTransIn() { return transIn && TransitionData::playsEffect(transIn->type); }
bool FlxTransitionableState::get_hasTransOut() { return transOut && TransitionData::playsEffect(transOut->type); }

void FlxTransitionableState::transitionToState(rt::Ref<FlxState> nextState) {
    // Set first, so that a switch request made during the exit cannot start a second transition.
    _exiting = true;
    transitionOut([nextState] { FlxG::switchState(nextState); });
    // Tested only after transitionOut has stored the exit call, which finishTransOut needs. The
    // switch is then requested within this call.
    if (skipNextTransOut) {
        skipNextTransOut = false;
        finishTransOut();
    }
}

void FlxTransitionableState::transitionIn() {
    if (!get_hasTransIn()) return;
    if (skipNextTransIn) {
        skipNextTransIn = false;
        finishTransIn();
        return;
    }
    auto t = createTransition(transIn);
    // Covered before it opens, so the new screen does not show for a moment before the uncovering
    // starts.
    t->setStatus(TransitionStatus::FULL);
    openSubState(t);
    // Weak: the state owns the transition that would call back.
    rt::WeakRef<FlxTransitionableState> weak = self<FlxTransitionableState>();
    t->set_finishCallback([weak] {
        if (auto state = weak.lock()) state->finishTransIn();
    });
    t->start(TransitionStatus::OUT);
}

void FlxTransitionableState::transitionOut(std::function<void()> OnExit) {
    _onExit = std::move(OnExit);
    if (!get_hasTransOut()) {
        if (_onExit) _onExit();
        return;
    }
    auto t = createTransition(transOut);
    // The reverse of the in transition: it opens uncovered and then plays towards full cover.
    t->setStatus(TransitionStatus::EMPTY);
    openSubState(t);
    rt::WeakRef<FlxTransitionableState> weak = self<FlxTransitionableState>();
    t->set_finishCallback([weak] {
        if (auto state = weak.lock()) state->finishTransOut();
    });
    t->start(TransitionStatus::IN);
}

void FlxTransitionableState::finishTransIn() { closeSubState(); }

void FlxTransitionableState::finishTransOut() {
    // Must precede the exit call: the switch it requests asks switchTo again, which answers with
    // this flag.
    transOutFinished = true;
    // A state on its way out keeps the screen covered until the switch.
    if (!_exiting) closeSubState();
    if (_onExit) {
        auto onExit = _onExit;  // the call may replace or drop the field
        onExit();
    }
}

// Both callers test for an effect first, so they use the answer without a null check.
rt::Ref<Transition> FlxTransitionableState::createTransition(const rt::Ref<TransitionData>& data) {
    if (!data || !TransitionData::playsEffect(data->type)) return nullptr;
    return rt::make<Transition>(data);
}

}  // namespace zazovu::effects::transition

using zazovu::effects::transition::FlxTransitionableState;

RT_REGISTER(zazovu::effects::transition::FlxTransitionableState, "zazovu.effects.transition.FlxTransitionableState", zazovu::FlxState) {
    RT_FIELD(c, transIn);
    RT_FIELD(c, transOut);
    RT_FIELD(c, transOutFinished);
    RT_FIELD(c, _exiting);
    RT_FIELD(c, _onExit);
    RT_COMPUTED_GET(c, hasTransIn);
    RT_COMPUTED_GET(c, hasTransOut);
    RT_METHOD(c, get_hasTransIn);
    RT_METHOD(c, get_hasTransOut);
    RT_METHOD(c, transitionIn);
    RT_METHOD(c, transitionOut);
    RT_METHOD(c, transitionToState);
    RT_METHOD(c, finishTransIn);
    RT_METHOD(c, finishTransOut);
    RT_METHOD(c, createTransition);
    RT_STATIC(c, defaultTransIn);
    RT_STATIC(c, defaultTransOut);
    RT_STATIC(c, skipNextTransIn);
    RT_STATIC(c, skipNextTransOut);
}

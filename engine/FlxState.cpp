/*
 * Runs a state that may hold one sub-state, itself a state that can hold another, forming a chain.
 * Opening and closing only record a request, which tryUpdate carries out through resetSubState
 * after that state's turn to update. Drawing recurses down the same chain, parent before
 * sub-state.
 */
#include "engine/FlxState.h"

#include "engine/FlxG.h"
#include "engine/FlxSubState.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "engine/util/FlxDestroyUtil.h"

namespace zazovu {

void FlxState::construct(rt::Int maxSize) {
    _requestSubStateReset = false;
    persistentDraw = true;
    destroySubStates = true;
    persistentUpdate = false;
    group::FlxGroup::construct(maxSize);
}

void FlxState::create() {}

void FlxState::openSubState(rt::Ref<FlxSubState> requested) {
    _requestedSubState = std::move(requested);
    _requestSubStateReset = true;
}

// Leaves _requestedSubState alone: normally null since the last swap, so nothing replaces the
// closed one. After an openSubState in the same pass, the requested sub-state still opens.
void FlxState::closeSubState() { _requestSubStateReset = true; }

bool FlxState::switchTo(rt::Ref<FlxState>) { return true; }

void FlxState::onResize(rt::Int, rt::Int) {}

rt::Int FlxState::get_bgColor() { return FlxG::cameras ? FlxG::cameras->get_bgColor() : rt::Int(0xFF000000); }

rt::Int FlxState::set_bgColor(rt::Int value) { return FlxG::cameras ? FlxG::cameras->set_bgColor(value) : value; }

void FlxState::destroy() {
    _subStateOpened = util::FlxDestroyUtil::destroy(_subStateOpened);
    _subStateClosed = util::FlxDestroyUtil::destroy(_subStateClosed);
    // Torn down without closeCallback or the closed signal, unlike a close through resetSubState.
    if (subState) {
        auto shown = subState;
        shown->destroy();
        subState = nullptr;
    }
    group::FlxGroup::destroy();
}

void FlxState::draw() {
    if (persistentDraw || !subState) group::FlxGroup::draw();
    if (subState) subState->draw();
}

void FlxState::resetSubState() {
    if (auto closing = subState) {
        // Listeners run before destroy, so they still see the sub-state intact.
        if (closing->closeCallback) closing->closeCallback();
        if (_subStateClosed) _subStateClosed->dispatch(closing);
        if (destroySubStates) closing->destroy();
    }
    subState = _requestedSubState;
    _requestedSubState = nullptr;
    if (auto opening = subState) {
        if (!persistentUpdate && FlxG::inputs) FlxG::inputs->onStateSwitch();
        opening->_parentState = self<FlxState>();
        // With destroySubStates off, a sub-state can be opened again; create is then skipped and
        // its contents stay, while openCallback runs at each opening.
        if (!opening->_created) {
            opening->_created = true;
            opening->create();
        }
        if (opening->openCallback) opening->openCallback();
        if (_subStateOpened) _subStateOpened->dispatch(opening);
    }
}

void FlxState::tryUpdate(rt::Float elapsed) {
    // Each state of the chain is kept alive while its pass runs: a close may drop the last
    // reference to a sub-state whose update is on the stack.
    rt::Ref<FlxState> state = self<FlxState>();
    while (state) {
        // Tested before the swap below. If a sub-state closes itself through its parent during
        // pass 1, the parent is still skipped in pass 2, where the swap happens, and updates again
        // in pass 3, unless persistentUpdate kept it running.
        if (state->persistentUpdate || !state->subState) state->update(elapsed);
        if (state->_requestSubStateReset) {
            // Cleared before the swap, so a request made from the new sub-state's create or
            // openCallback stays raised for the next pass.
            state->_requestSubStateReset = false;
            state->resetSubState();
        }
        // Read after the swap: a sub-state just opened gets its first update in this same pass.
        state = state->subState;
    }
}

// Made on first request, hence the null checks before each dispatch.
rt::Ref<FlxState::SubStateSignal> FlxState::get_subStateOpened() {
    if (!_subStateOpened) _subStateOpened = rt::make<SubStateSignal>();
    return _subStateOpened;
}

rt::Ref<FlxState::SubStateSignal> FlxState::get_subStateClosed() {
    if (!_subStateClosed) _subStateClosed = rt::make<SubStateSignal>();
    return _subStateClosed;
}

}  // namespace zazovu

using zazovu::FlxState;

RT_REGISTER(zazovu::FlxState, "zazovu.FlxState", zazovu::group::FlxGroup) {
    RT_FIELD(c, persistentUpdate);
    RT_FIELD(c, persistentDraw);
    RT_FIELD(c, destroySubStates);
    RT_COMPUTED(c, bgColor);
    RT_FIELD(c, subState);
    RT_FIELD(c, _requestedSubState);
    RT_FIELD(c, _requestSubStateReset);
    RT_COMPUTED_GET(c, subStateOpened);
    RT_COMPUTED_GET(c, subStateClosed);
    RT_FIELD(c, _subStateOpened);
    RT_FIELD(c, _subStateClosed);
    RT_METHOD(c, create);
    RT_METHOD(c, openSubState);
    RT_METHOD(c, closeSubState);
    RT_METHOD(c, switchTo);
    RT_METHOD(c, onResize);
    RT_METHOD(c, get_bgColor);
    RT_METHOD(c, set_bgColor);
    RT_METHOD(c, resetSubState);
    RT_METHOD(c, tryUpdate);
    RT_METHOD(c, onFocus);
    RT_METHOD(c, onFocusLost);
    RT_METHOD(c, get_subStateOpened);
    RT_METHOD(c, get_subStateClosed);
}

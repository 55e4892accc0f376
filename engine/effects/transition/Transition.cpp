/*
 * Wraps one transition effect in a sub-state. construct picks the effect from the data's type and
 * adds it as a group member, so the inherited update runs it; start, setStatus and the callback
 * accessors forward to it. With null data or a type that has no effect the sub-state stays empty:
 * those calls do nothing and no finish is reported, so a caller that waits for one must check the
 * type first.
 */
#include "engine/effects/transition/Transition.h"

#include "engine/effects/transition/TransitionEffect.h"
#include "engine/effects/transition/TransitionFade.h"
#include "engine/effects/transition/TransitionTiles.h"

namespace zazovu::effects::transition {

void Transition::construct(rt::Ref<TransitionData> data) {
    FlxSubState::construct(0);
    _effect = createEffect(data);
    if (!_effect) return;
    // Keeps the effect fixed to the screen while the camera scrolls.
    _effect->scrollFactor.assign(0, 0);
    add(_effect);
}

rt::Ref<TransitionEffect> Transition::createEffect(const rt::Ref<TransitionData>& data) {
    if (!data || !data->type) return nullptr;
    if (*data->type == "fade") return rt::make<TransitionFade>(data);
    if (*data->type == "tiles") return rt::make<TransitionTiles>(data);
    return nullptr;
}

void Transition::update(rt::Float elapsed) {
    // The group update already advances the effect: a second call would run tile delays and
    // tile animations at twice their configured speed.
    FlxSubState::update(elapsed);
}

void Transition::destroy() {
    // The group's destroy already reaches the effect as a member, so the effect must bear a second
    // destroy below. Taking the pointer out first makes a repeated call skip the block.
    FlxSubState::destroy();
    if (auto effect = std::move(_effect)) {
        _effect = nullptr;
        effect->finishCallback = nullptr;
        effect->destroy();
    }
}

void Transition::start(rt::Int NewStatus) {
    if (_effect) _effect->start(NewStatus);
}

void Transition::setStatus(rt::Int NewStatus) {
    if (_effect) _effect->setStatus(NewStatus);
}

std::function<void()> Transition::get_finishCallback() { return _effect ? _effect->finishCallback : nullptr; }

std::function<void()> Transition::set_finishCallback(std::function<void()> callback) {
    if (!_effect) return nullptr;
    _effect->finishCallback = callback;
    return callback;
}

}  // namespace zazovu::effects::transition

RT_REGISTER(zazovu::effects::transition::Transition, "zazovu.effects.transition.Transition", zazovu::FlxSubState) {
    RT_FIELD(c, _effect);
    RT_COMPUTED(c, finishCallback);
    RT_METHOD(c, start);
    RT_METHOD(c, setStatus);
    RT_METHOD(c, get_finishCallback);
    RT_METHOD(c, set_finishCallback);
    RT_STATIC_METHOD(c, createEffect);
}

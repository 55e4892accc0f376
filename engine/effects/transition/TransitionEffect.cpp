#include "engine/effects/transition/TransitionEffect.h"

#include "engine/util/FlxTimer.h"

namespace zazovu::effects::transition {

void TransitionEffect::construct(rt::Ref<TransitionData> data) {
    _finalDelayTime = 0;
    finished = false;
    _started = false;
    _data = std::move(data);
    group::FlxSpriteGroup::construct(0, 0, 0);
}

void TransitionEffect::destroy() {
    group::FlxSpriteGroup::destroy();
    finishCallback = nullptr;
}

void TransitionEffect::start(rt::Int NewStatus) {
    _started = true;
    _endStatus = NewStatus == TransitionStatus::IN ? TransitionStatus::FULL : TransitionStatus::EMPTY;
}

void TransitionEffect::setStatus(rt::Int) {}

void TransitionEffect::delayThenFinish() {
    // Weak: a pending timer must not keep a dropped effect alive; a destroyed one has no
    // callback left to call anyway.
    rt::WeakRef<TransitionEffect> weak = self<TransitionEffect>();
    rt::make<util::FlxTimer>()->start(_finalDelayTime, [weak](rt::Ref<util::FlxTimer>) {
        if (auto effect = weak.lock()) effect->onFinish();
    });
}

void TransitionEffect::onFinish() {
    finished = true;
    if (!finishCallback) return;
    // Cleared before the call: the callback may destroy this effect or end its transition.
    auto callback = std::move(finishCallback);
    finishCallback = nullptr;
    callback();
}

}  // namespace zazovu::effects::transition

RT_REGISTER(zazovu::effects::transition::TransitionEffect, "zazovu.effects.transition.TransitionEffect", zazovu::group::FlxSpriteGroup) {
    RT_FIELD(c, finishCallback);
    RT_FIELD(c, finished);
    RT_FIELD(c, _started);
    RT_FIELD(c, _endStatus);
    RT_FIELD(c, _finalDelayTime);
    RT_FIELD(c, _data);
    RT_METHOD(c, start);
    RT_METHOD(c, setStatus);
    RT_METHOD(c, delayThenFinish);
    RT_METHOD(c, onFinish);
}

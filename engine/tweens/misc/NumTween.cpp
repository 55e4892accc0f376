/*
 * Runs a plain number by the base tween's scale and reports it to a function on each update.
 */
#include "engine/tweens/misc/NumTween.h"

#include "engine/tweens/FlxTweenManager.h"

namespace zazovu::tweens::misc {

void NumTween::construct(const TweenOptions& options, rt::Ref<FlxTweenManager> manager_) { FlxTween::construct(options, manager_); }

rt::Ref<NumTween> NumTween::tween(rt::Float fromValue, rt::Float toValue, rt::Float duration_, ValueFunction tweenFunction) {
    value = _start = fromValue;
    _range = toValue - fromValue;
    duration = duration_;
    _tweenFunction = std::move(tweenFunction);
    // Starting comes last, once the range, duration and function are all in place.
    start();
    return self<NumTween>();
}

void NumTween::destroy() {
    FlxTween::destroy();
    // Lets go of whatever the function captured.
    _tweenFunction = nullptr;
}

// Also inside a delay, where the scale keeps its last value: the function hears the start value.
void NumTween::update(rt::Float elapsed) {
    FlxTween::update(elapsed);
    // From 10 to 30 the range is 20, so a scale of 0.25 gives 15. The field is set before the
    // call, so the function sees the same number in both places.
    value = _start + _range * scale;
    callHeld(_tweenFunction, value);
}

}  // namespace zazovu::tweens::misc

using zazovu::tweens::misc::NumTween;

RT_REGISTER(zazovu::tweens::misc::NumTween, "zazovu.tweens.misc.NumTween", zazovu::tweens::FlxTween) {
    RT_FIELD(c, value);
    RT_FIELD(c, _tweenFunction);
    RT_FIELD(c, _start);
    RT_FIELD(c, _range);
    RT_METHOD(c, tween);
    RT_METHOD(c, destroy);
    RT_METHOD(c, update);
}

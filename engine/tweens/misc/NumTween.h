#pragma once
#include <functional>

#include "engine/tweens/FlxTween.h"

namespace zazovu::tweens::misc {

// Runs a number from one value to another and hands each update's value to a function.
class NumTween : public FlxTween {
    RT_CLASS(NumTween)
public:
    using ValueFunction = std::function<void(rt::Float)>;

    rt::Float value = 0;
    ValueFunction _tweenFunction;
    rt::Float _start = 0;
    rt::Float _range = 0;

    void construct(const TweenOptions& options = {}, rt::Ref<FlxTweenManager> manager = nullptr);

    rt::Ref<NumTween> tween(rt::Float fromValue, rt::Float toValue, rt::Float duration, ValueFunction tweenFunction = {});
    void destroy() override;
    void update(rt::Float elapsed) override;
};

}  // namespace zazovu::tweens::misc

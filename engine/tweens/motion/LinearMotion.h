#pragma once
#include "engine/tweens/motion/Motion.h"

namespace zazovu::tweens::motion {

// Moves an object along a straight line, in a given time or at a given speed.
class LinearMotion : public Motion {
    RT_CLASS(LinearMotion)
public:
    rt::Float _fromX = 0;
    rt::Float _fromY = 0;
    rt::Float _moveX = 0;
    rt::Float _moveY = 0;
    // -1 until measured.
    rt::Float _distance = -1;

    void construct(const TweenOptions& options = {}, rt::Ref<FlxTweenManager> manager = nullptr);

    // With useDuration false, durationOrSpeed is pixels per second.
    rt::Ref<LinearMotion> setMotion(rt::Float fromX, rt::Float fromY, rt::Float toX, rt::Float toY, rt::Float durationOrSpeed,
                                    bool useDuration = true);
    void update(rt::Float elapsed) override;
    rt::Float get_distance();
};

}  // namespace zazovu::tweens::motion

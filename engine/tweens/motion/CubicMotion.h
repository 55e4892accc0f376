#pragma once
#include "engine/tweens/motion/Motion.h"

namespace zazovu::tweens::motion {

// Moves an object along a cubic curve with two control points, in a given time.
class CubicMotion : public Motion {
    RT_CLASS(CubicMotion)
public:
    rt::Float _fromX = 0;
    rt::Float _fromY = 0;
    rt::Float _aX = 0;
    rt::Float _aY = 0;
    rt::Float _bX = 0;
    rt::Float _bY = 0;
    rt::Float _toX = 0;
    rt::Float _toY = 0;

    void construct(const TweenOptions& options = {}, rt::Ref<FlxTweenManager> manager = nullptr);

    rt::Ref<CubicMotion> setMotion(rt::Float fromX, rt::Float fromY, rt::Float aX, rt::Float aY, rt::Float bX, rt::Float bY, rt::Float toX,
                                   rt::Float toY, rt::Float duration);
    void update(rt::Float elapsed) override;
};

}  // namespace zazovu::tweens::motion

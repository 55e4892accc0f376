#pragma once
#include "engine/tweens/motion/Motion.h"

namespace zazovu::math {
class FlxPoint;
}

namespace zazovu::tweens::motion {

// Moves an object along a quadratic curve, in a given time or at a given speed.
class QuadMotion : public Motion {
    RT_CLASS(QuadMotion)
public:
    rt::Float _fromX = 0;
    rt::Float _fromY = 0;
    rt::Float _controlX = 0;
    rt::Float _controlY = 0;
    rt::Float _toX = 0;
    rt::Float _toY = 0;
    rt::Float _distance = -1;

    void construct(const TweenOptions& options = {}, rt::Ref<FlxTweenManager> manager = nullptr);

    rt::Ref<QuadMotion> setMotion(rt::Float fromX, rt::Float fromY, rt::Float controlX, rt::Float controlY, rt::Float toX, rt::Float toY,
                                  rt::Float durationOrSpeed, bool useDuration = true);
    void update(rt::Float elapsed) override;
    // The arc length from the current point through the control point to the end, measured
    // afresh on every call.
    rt::Float get_distance();

    // The exact arc length of the quadratic curve start → control → end.
    static rt::Float curveLength(rt::Float startX, rt::Float startY, rt::Float controlX, rt::Float controlY, rt::Float endX,
                                 rt::Float endY);
};

}  // namespace zazovu::tweens::motion

#pragma once
#include "engine/tweens/motion/Motion.h"

namespace zazovu::tweens::motion {

// Moves an object once round a circle, in a given time or at a given speed. Angles count
// counterclockwise on screen from the right of the centre; the turn itself may go either way.
class CircularMotion : public Motion {
    RT_CLASS(CircularMotion)
public:
    // Radians.
    rt::Float angle = 0;
    rt::Float _centerX = 0;
    rt::Float _centerY = 0;
    rt::Float _radius = 0;
    rt::Float _angleStart = 0;
    // +2π clockwise on screen, −2π counterclockwise.
    rt::Float _angleFinish = 0;

    void construct(const TweenOptions& options = {}, rt::Ref<FlxTweenManager> manager = nullptr);

    // `angle` in degrees; with useDuration false, durationOrSpeed is pixels per second.
    rt::Ref<CircularMotion> setMotion(rt::Float centerX, rt::Float centerY, rt::Float radius, rt::Float angle, bool clockwise,
                                      rt::Float durationOrSpeed, bool useDuration = true);
    void update(rt::Float elapsed) override;
    rt::Float get_circumference() const;
};

}  // namespace zazovu::tweens::motion

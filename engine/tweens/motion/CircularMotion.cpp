/*
 * Carries an object once round a circle by turning the tween's scale into an angle and the angle
 * into a point. setMotion fixes the start angle, the signed turn and the duration; each update
 * then works out the point from these.
 */
#include "engine/tweens/motion/CircularMotion.h"

#include <cmath>
#include <numbers>

#include "engine/tweens/FlxTweenManager.h"

namespace zazovu::tweens::motion {

void CircularMotion::construct(const TweenOptions& options, rt::Ref<FlxTweenManager> manager_) { Motion::construct(options, manager_); }

rt::Ref<CircularMotion> CircularMotion::setMotion(rt::Float centerX, rt::Float centerY, rt::Float radius, rt::Float angle_, bool clockwise,
                                                  rt::Float durationOrSpeed, bool useDuration) {
    _centerX = centerX;
    _centerY = centerY;
    _radius = radius;
    // The screen's y points down: negating turns degrees counted counterclockwise on screen
    // into the radians that the cosine and sine below expect.
    angle = _angleStart = angle_ * std::numbers::pi / -180;
    // This is the sweep added to the start angle, not the angle to end on.
    _angleFinish = clockwise ? 2 * std::numbers::pi : -2 * std::numbers::pi;
    // An angle of 90 has become -π/2, so with radius 10 the motion starts 10 pixels above the
    // centre.
    x = _centerX + std::cos(angle) * _radius;
    y = _centerY + std::sin(angle) * _radius;
    // The circumference reads _radius, which must be set by now. Radius 50 at 100 pixels per
    // second gives about 314.16 / 100 = 3.14 s.
    duration = useDuration ? durationOrSpeed : get_circumference() / durationOrSpeed;
    start();
    return self<CircularMotion>();
}

void CircularMotion::update(rt::Float elapsed) {
    Motion::update(elapsed);
    angle = _angleStart + _angleFinish * scale;
    x = _centerX + std::cos(angle) * _radius;
    y = _centerY + std::sin(angle) * _radius;
    // The base update wrote the previous point, and no further update follows to write this last
    // one.
    if (finished) postUpdate();
}

rt::Float CircularMotion::get_circumference() const { return 2 * std::numbers::pi * _radius; }

}  // namespace zazovu::tweens::motion

using zazovu::tweens::motion::CircularMotion;

RT_REGISTER(zazovu::tweens::motion::CircularMotion, "zazovu.tweens.motion.CircularMotion", zazovu::tweens::motion::Motion) {
    RT_FIELD(c, angle);
    RT_FIELD(c, _centerX);
    RT_FIELD(c, _centerY);
    RT_FIELD(c, _radius);
    RT_FIELD(c, _angleStart);
    RT_FIELD(c, _angleFinish);
    RT_COMPUTED_GET(c, circumference);
    RT_METHOD(c, setMotion);
    RT_METHOD(c, update);
    RT_METHOD(c, get_circumference);
}

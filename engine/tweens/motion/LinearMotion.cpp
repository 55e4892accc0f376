#include "engine/tweens/motion/LinearMotion.h"

#include <cmath>

#include "engine/tweens/FlxTweenManager.h"

namespace zazovu::tweens::motion {

void LinearMotion::construct(const TweenOptions& options, rt::Ref<FlxTweenManager> manager_) { Motion::construct(options, manager_); }

rt::Ref<LinearMotion> LinearMotion::setMotion(rt::Float fromX, rt::Float fromY, rt::Float toX, rt::Float toY, rt::Float durationOrSpeed,
                                              bool useDuration) {
    _distance = -1;
    x = _fromX = fromX;
    y = _fromY = fromY;
    _moveX = toX - fromX;
    _moveY = toY - fromY;
    // A line of no length at any speed lasts 0 s, and the clock ends such a run at its next update.
    duration = useDuration ? durationOrSpeed : get_distance() / durationOrSpeed;
    start();
    return self<LinearMotion>();
}

void LinearMotion::update(rt::Float elapsed) {
    Motion::update(elapsed);
    x = _fromX + _moveX * scale;
    y = _fromY + _moveY * scale;
    // The start delay is not added here: an eased point on the end after `duration` seconds of
    // the clock ends the run, even while the delay would still hold it.
    if (x == _fromX + _moveX && y == _fromY + _moveY && active && _secondsSinceStart >= duration) finished = true;
    if (finished) postUpdate();
}

rt::Float LinearMotion::get_distance() {
    if (_distance >= 0) return _distance;
    return _distance = std::sqrt(_moveX * _moveX + _moveY * _moveY);
}

}  // namespace zazovu::tweens::motion

using zazovu::tweens::motion::LinearMotion;

RT_REGISTER(zazovu::tweens::motion::LinearMotion, "zazovu.tweens.motion.LinearMotion", zazovu::tweens::motion::Motion) {
    RT_FIELD(c, _fromX);
    RT_FIELD(c, _fromY);
    RT_FIELD(c, _moveX);
    RT_FIELD(c, _moveY);
    RT_FIELD(c, _distance);
    RT_COMPUTED_GET(c, distance);
    RT_METHOD(c, setMotion);
    RT_METHOD(c, update);
    RT_METHOD(c, get_distance);
}

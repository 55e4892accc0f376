/*
 * Moves an object along a cubic Bézier curve, with the tween's scale as the curve parameter.
 * setMotion stores the four points and the duration, and update evaluates the curve after the base
 * class has written the previous point.
 */
#include "engine/tweens/motion/CubicMotion.h"

#include "engine/tweens/FlxTweenManager.h"

namespace zazovu::tweens::motion {

void CubicMotion::construct(const TweenOptions& options, rt::Ref<FlxTweenManager> manager_) { Motion::construct(options, manager_); }

rt::Ref<CubicMotion> CubicMotion::setMotion(rt::Float fromX, rt::Float fromY, rt::Float aX, rt::Float aY, rt::Float bX, rt::Float bY,
                                            rt::Float toX, rt::Float toY, rt::Float duration_) {
    // The first update writes x and y before computing a new point, so they must already hold the
    // start.
    x = _fromX = fromX;
    y = _fromY = fromY;
    _aX = aX;
    _aY = aY;
    _bX = bX;
    _bY = bY;
    _toX = toX;
    _toY = toY;
    duration = duration_;
    start();
    return self<CubicMotion>();
}

void CubicMotion::update(rt::Float elapsed) {
    Motion::update(elapsed);
    rt::Float t = scale;
    // The Bézier formula gathered by powers of t: 0 gives the start and 1 the end. For 0, 0, 100,
    // 100 at t = 0.5 the terms are -25 + 75 + 0 + 0 = 50.
    x = t * t * t * (3 * (_aX - _bX) + _toX - _fromX) + 3 * t * t * (_fromX - 2 * _aX + _bX) + 3 * t * (_aX - _fromX) + _fromX;
    y = t * t * t * (3 * (_aY - _bY) + _toY - _fromY) + 3 * t * t * (_fromY - 2 * _aY + _bY) + 3 * t * (_aY - _fromY) + _fromY;
    if (finished) postUpdate();
}

}  // namespace zazovu::tweens::motion

using zazovu::tweens::motion::CubicMotion;

RT_REGISTER(zazovu::tweens::motion::CubicMotion, "zazovu.tweens.motion.CubicMotion", zazovu::tweens::motion::Motion) {
    RT_FIELD(c, _fromX);
    RT_FIELD(c, _fromY);
    RT_FIELD(c, _aX);
    RT_FIELD(c, _aY);
    RT_FIELD(c, _bX);
    RT_FIELD(c, _bY);
    RT_FIELD(c, _toX);
    RT_FIELD(c, _toY);
    RT_METHOD(c, setMotion);
    RT_METHOD(c, update);
}

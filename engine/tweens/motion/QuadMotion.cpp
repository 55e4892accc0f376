#include "engine/tweens/motion/QuadMotion.h"

#include <cmath>

#include "engine/math/FlxPoint.h"
#include "engine/tweens/FlxTweenManager.h"

namespace zazovu::tweens::motion {

namespace {
// A curve whose points lie on one line: the closed formula divides by zero there (its
// acceleration is zero, or the curve turns back on itself). Along that line the position is
// b·t + a·t², so the length is the integral of |b + 2a·t| over 0 … 1, split where the
// speed changes sign.
rt::Float straightCurveLength(rt::Float ax, rt::Float ay, rt::Float bx, rt::Float by) {
    rt::Float aLength = std::sqrt(ax * ax + ay * ay);
    if (aLength == 0) return std::sqrt(bx * bx + by * by);
    rt::Float alpha = aLength;                       // a along its own direction
    rt::Float beta = (ax * bx + ay * by) / aLength;  // b along the same direction
    rt::Float turn = -beta / (2 * alpha);            // where the speed β + 2α·t is 0
    if (turn <= 0 || turn >= 1) return std::fabs(beta + alpha);
    return std::fabs(beta) * turn / 2 + std::fabs(beta + 2 * alpha) * (1 - turn) / 2;
}
}  // namespace

void QuadMotion::construct(const TweenOptions& options, rt::Ref<FlxTweenManager> manager_) { Motion::construct(options, manager_); }

rt::Ref<QuadMotion> QuadMotion::setMotion(rt::Float fromX, rt::Float fromY, rt::Float controlX, rt::Float controlY, rt::Float toX,
                                          rt::Float toY, rt::Float durationOrSpeed, bool useDuration) {
    _distance = -1;
    x = _fromX = fromX;
    y = _fromY = fromY;
    _controlX = controlX;
    _controlY = controlY;
    _toX = toX;
    _toY = toY;
    duration = useDuration ? durationOrSpeed : get_distance() / durationOrSpeed;
    start();
    return self<QuadMotion>();
}

void QuadMotion::update(rt::Float elapsed) {
    Motion::update(elapsed);
    rt::Float u = 1 - scale;
    x = _fromX * u * u + 2 * _controlX * u * scale + _toX * scale * scale;
    y = _fromY * u * u + 2 * _controlY * u * scale + _toY * scale * scale;
    if (finished) postUpdate();
}

rt::Float QuadMotion::get_distance() { return curveLength(x, y, _controlX, _controlY, _toX, _toY); }

rt::Float QuadMotion::curveLength(rt::Float startX, rt::Float startY, rt::Float controlX, rt::Float controlY, rt::Float endX,
                                  rt::Float endY) {
    auto a = math::FlxPoint::get(startX - 2 * controlX + endX, startY - 2 * controlY + endY);
    auto b = math::FlxPoint::get(2 * controlX - 2 * startX, 2 * controlY - 2 * startY);
    rt::Float A = 4 * (a->x * a->x + a->y * a->y);
    rt::Float B = 4 * (a->x * b->x + a->y * b->y);
    rt::Float C = b->x * b->x + b->y * b->y;
    rt::Float S = 2 * std::sqrt(A + B + C);
    rt::Float A2 = std::sqrt(A);
    rt::Float A32 = 2 * A * A2;
    rt::Float C2 = 2 * std::sqrt(C);
    rt::Float BA = B / A2;
    rt::Float ax = a->x, ay = a->y, bx = b->x, by = b->y;
    a->put();
    b->put();
    // On one line the formula is 0 ÷ 0 or a rounded logarithm of almost 0: measure it apart.
    rt::Float cross = ax * by - ay * bx;
    if (A == 0 || std::fabs(cross) <= 1e-12 * std::sqrt(A * C)) return straightCurveLength(ax, ay, bx, by);
    return (A32 * S + A2 * B * (S - C2) + (4 * C * A - B * B) * std::log((2 * A2 + BA + S) / (BA + C2))) / (4 * A32);
}

}  // namespace zazovu::tweens::motion

using zazovu::tweens::motion::QuadMotion;

RT_REGISTER(zazovu::tweens::motion::QuadMotion, "zazovu.tweens.motion.QuadMotion", zazovu::tweens::motion::Motion) {
    RT_FIELD(c, _fromX);
    RT_FIELD(c, _fromY);
    RT_FIELD(c, _controlX);
    RT_FIELD(c, _controlY);
    RT_FIELD(c, _toX);
    RT_FIELD(c, _toY);
    RT_FIELD(c, _distance);
    RT_COMPUTED_GET(c, distance);
    RT_METHOD(c, setMotion);
    RT_METHOD(c, update);
    RT_METHOD(c, get_distance);
}

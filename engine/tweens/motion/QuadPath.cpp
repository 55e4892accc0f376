/*
 * Runs a tween along joined quadratic curves, giving each a share of the run by its length. Points
 * gather in _points; updatePath() measures the curves and turns the lengths into _curveT, the
 * share of the whole reached at each joint. update() then finds the curve whose shares enclose
 * scale and blends its three points into x and y. Points have to be added before setMotion(),
 * which measures, times and starts the run in that order.
 */
#include "engine/tweens/motion/QuadPath.h"

#include <algorithm>

#include "engine/math/FlxPoint.h"
#include "engine/tweens/FlxTweenManager.h"
#include "engine/tweens/motion/QuadMotion.h"
#include "runtime/Failure.h"

namespace zazovu::tweens::motion {

void QuadPath::construct(const TweenOptions& options, rt::Ref<FlxTweenManager> manager_) {
    Motion::construct(options, manager_);
    _points.clear();
    _curveT.clear();
    _curveD.clear();
    _updateCurve = true;
}

rt::Ref<QuadPath> QuadPath::addPoint(rt::Float px, rt::Float py) {
    // Only marks the lengths as stale; measuring waits for updatePath(), so a chain of calls costs
    // one measuring.
    _updateCurve = true;
    _points.push_back(math::FlxPoint::get(px, py));
    return self<QuadPath>();
}

rt::Ref<math::FlxPoint> QuadPath::getPoint(rt::Int index) { return pathPoint(_points, index); }

rt::Ref<QuadPath> QuadPath::setMotion(rt::Float durationOrSpeed, bool useDuration) {
    // _distance feeds the timing and _numSegs tells start() where a backward run begins, so both
    // must be fresh first.
    updatePath();
    timeRun(_distance, durationOrSpeed, useDuration, _speed);
    start();
    return self<QuadPath>();
}

void QuadPath::updatePath() {
    if (_points.size() % 2 == 0 || _points.size() < 3)
        rt::fail("A QuadPath must have at least 3 points to operate and number of points must be a odd.");
    if (!_updateCurve) return;
    _updateCurve = false;
    _distance = 0;
    // Neighbouring curves share a joint: 5 points make (5 - 1) / 2 = 2 curves, from points 0, 1, 2
    // and 2, 3, 4.
    _numSegs = static_cast<rt::Int>((_points.size() - 1) / 2);
    auto curves = static_cast<size_t>(_numSegs);
    _curveD.resize(std::max(_curveD.size(), curves), 0);
    _curveT.resize(curves, 0);
    for (size_t j = 0; j < curves; ++j) {
        _curveD[j] = getCurveLength(_points[2 * j], _points[2 * j + 1], _points[2 * j + 2]);
        _distance += _curveD[j];
    }
    // Curves of no length at all have no shares to give: the run waits at their one place.
    rt::Float sum = 0;
    for (size_t j = 0; j < curves; ++j) {
        sum += _curveD[j];
        // Lengths 30 and 10 give 0.75 and 1; with the 0 put in front below, curve i spans entries
        // i and i + 1.
        _curveT[j] = _distance > 0 ? sum / _distance : 0;
    }
    // Written outright so that rounding in the sum cannot leave the end of the run short of a full
    // share.
    _curveT[curves - 1] = 1;
    _curveT.insert(_curveT.begin(), 0);
}

rt::Ref<FlxTween> QuadPath::start() {
    // update() moves _index only in the run's direction, so each run has to begin at its own end
    // of the path.
    _index = backward ? _numSegs - 1 : 0;
    return FlxTween::start();
}

void QuadPath::update(rt::Float elapsed) {
    Motion::update(elapsed);
    // Not measured yet (or points added since, which the next measuring takes in): the run
    // follows the curves that have shares.
    rt::Int curves = std::min(_numSegs, static_cast<rt::Int>(_curveT.size()) - 1);
    if (_points.empty() || curves < 1 || _points.size() < static_cast<size_t>(2 * curves + 1)) {
        postUpdate();
        return;
    }
    _index = std::clamp(_index, 0, curves - 1);
    auto at = [this](rt::Int i) { return _curveT[static_cast<size_t>(i)]; };
    rt::Float t0, t1;
    auto i = [this] { return static_cast<size_t>(_index); };
    if (!backward) {
        if (_index < curves - 1) {
            // A loop, not a single step, because one long frame can pass several short curves.
            while (scale > at(_index + 1)) {
                ++_index;
                if (_index == curves - 1) break;
            }
        }
        t0 = at(_index);
        t1 = at(_index + 1);
        _a = _points[2 * i()];
        _b = _points[2 * i() + 1];
        _c = _points[2 * i() + 2];
    } else {
        if (_index > 0) {
            while (scale < at(_index)) {
                --_index;
                if (_index == 0) break;
            }
        }
        // Backward, the curve's ends swap: with shares 0, 0.75, 1 and scale 0.9, curve 1 has t0 =
        // 1 and t1 = 0.75, so u = 0.4 counted from its end point.
        t0 = at(_index + 1);
        t1 = at(_index);
        _a = _points[2 * i() + 2];
        _b = _points[2 * i() + 1];
        _c = _points[2 * i()];
    }
    // A curve of no length has no share of the run; it is all one place.
    rt::Float u = t1 == t0 ? 0 : (scale - t0) / (t1 - t0);
    rt::Float v = 1 - u;
    x = _a->x * v * v + 2 * _b->x * v * u + _c->x * u * u;
    y = _a->y * v * v + 2 * _b->y * v * u + _c->y * u * u;
    postUpdate();
}

void QuadPath::destroy() {
    Motion::destroy();
    for (auto& point : _points)
        if (point) point->put();
    // Points of the list, already back in the pool: putting them again does nothing.
    if (_a) _a->put();
    if (_b) _b->put();
    if (_c) _c->put();
    _a = _b = _c = nullptr;
}

rt::Float QuadPath::getCurveLength(const rt::Ref<math::FlxPoint>& start_, const rt::Ref<math::FlxPoint>& control,
                                   const rt::Ref<math::FlxPoint>& finish_) {
    return QuadMotion::curveLength(start_->x, start_->y, control->x, control->y, finish_->x, finish_->y);
}

}  // namespace zazovu::tweens::motion

using zazovu::tweens::motion::QuadPath;

RT_REGISTER(zazovu::tweens::motion::QuadPath, "zazovu.tweens.motion.QuadPath", zazovu::tweens::motion::Motion) {
    RT_FIELD(c, _points);
    RT_FIELD(c, _distance);
    RT_FIELD(c, _speed);
    RT_FIELD(c, _index);
    RT_FIELD(c, _numSegs);
    RT_FIELD(c, _updateCurve);
    RT_FIELD(c, _curveT);
    RT_FIELD(c, _curveD);
    RT_FIELD(c, _a);
    RT_FIELD(c, _b);
    RT_FIELD(c, _c);
    RT_METHOD(c, addPoint);
    RT_METHOD(c, getPoint);
    RT_METHOD(c, setMotion);
    RT_METHOD(c, updatePath);
    RT_METHOD(c, start);
    RT_METHOD(c, update);
    RT_METHOD(c, destroy);
    RT_METHOD(c, getCurveLength);
}

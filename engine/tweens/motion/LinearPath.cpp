/*
 * Moves an object along straight segments, sharing out the run by their lengths. addPoint builds
 * up the distance from the start to each point, updatePath turns these into shares from 0 to 1,
 * and update finds the segment whose shares enclose the scale. The points must be added before
 * setMotion, which measures and times the path.
 */
#include "engine/tweens/motion/LinearPath.h"

#include <algorithm>
#include <cmath>

#include "engine/math/FlxPoint.h"
#include "engine/tweens/FlxTweenManager.h"
#include "runtime/Failure.h"

namespace zazovu::tweens::motion {

void LinearPath::construct(const TweenOptions& options, rt::Ref<FlxTweenManager> manager_) {
    Motion::construct(options, manager_);
    points.clear();
    // The first point lies at distance 0, so its slot exists before any point is added.
    _pointD.assign(1, 0);
    _pointT.assign(1, 0);
}

rt::Ref<LinearPath> LinearPath::addPoint(rt::Float px, rt::Float py) {
    if (_last) {
        distance += std::sqrt((px - _last->x) * (px - _last->x) + (py - _last->y) * (py - _last->y));
        // Taken before the push, this is the index the new point will get, so _pointD and points
        // stay in step.
        size_t index = points.size();
        if (_pointD.size() <= index) _pointD.resize(index + 1, 0);
        _pointD[index] = distance;
    }
    _last = math::FlxPoint::get(px, py);
    points.push_back(_last);
    return self<LinearPath>();
}

// With three points, index 4 answers the second one, -1 answers null and -3, whose remainder is 0,
// the first.
rt::Ref<math::FlxPoint> LinearPath::getPoint(rt::Int index) { return pathPoint(points, index); }

rt::Ref<LinearPath> LinearPath::setMotion(rt::Float durationOrSpeed, bool useDuration) {
    // Comes first, so that a path of fewer than two points fails before anything is timed or
    // started.
    updatePath();
    timeRun(distance, durationOrSpeed, useDuration, _speed);
    start();
    return self<LinearPath>();
}

void LinearPath::updatePath() {
    if (points.size() < 2) rt::fail("A LinearPath must have at least 2 points to operate.");
    // Equal sizes mean that no point was added since the shares were last worked out.
    if (_pointD.size() == _pointT.size()) return;
    // Points at distances 0, 30 and 40 get the shares 0, 0.75 and 1.
    _pointT.resize(points.size(), 0);
    // Points that all coincide have no length to share out: the run is at the one place they
    // are, from the first share to the last.
    for (size_t i = 0; i < points.size(); ++i) _pointT[i] = distance > 0 ? _pointD[i] / distance : (i + 1 == points.size() ? 1 : 0);
}

rt::Ref<FlxTween> LinearPath::start() {
    // Within a run update moves the index one way only, so each start sets it back to the proper
    // end.
    _index = backward ? static_cast<rt::Int>(points.size()) - 1 : 0;
    return FlxTween::start();
}

void LinearPath::update(rt::Float elapsed) {
    Motion::update(elapsed);
    // Points added after the last measuring have no share yet: the run follows the measured ones.
    size_t measured = std::min(points.size(), _pointT.size());
    if (measured < 2) return;
    rt::Int last = static_cast<rt::Int>(measured) - 1;
    rt::Float t0, t1;
    if (!backward) {
        // Going forward, the index names the point a segment starts from, so it must stay below
        // the last one.
        _index = std::clamp(_index, 0, last - 1);
        if (_index < last) {
            // With shares 0, 0.75 and 1, a scale of 0.8 steps to index 1, where u is 0.05 / 0.25 =
            // 0.2.
            while (scale > _pointT[static_cast<size_t>(_index) + 1]) {
                ++_index;
                // A scale above 1 would run off the list; stepping back keeps the last segment.
                if (_index == last) {
                    --_index;
                    break;
                }
            }
        }
        t0 = _pointT[static_cast<size_t>(_index)];
        t1 = _pointT[static_cast<size_t>(_index) + 1];
        _prevPoint = points[static_cast<size_t>(_index)];
        _nextPoint = points[static_cast<size_t>(_index) + 1];
    } else {
        // Going backward, a segment leads from the index to the point before it, so 0 is not a
        // valid start.
        _index = std::clamp(_index, 1, last);
        if (_index > 0) {
            while (scale < _pointT[static_cast<size_t>(_index) - 1]) {
                --_index;
                if (_index == 0) {
                    ++_index;
                    break;
                }
            }
        }
        // t0 is now the larger share. At scale 0.8 u is -0.2 / -0.25 = 0.8 of the way back from
        // the last point, the same place as in a forward run.
        t0 = _pointT[static_cast<size_t>(_index)];
        t1 = _pointT[static_cast<size_t>(_index) - 1];
        _prevPoint = points[static_cast<size_t>(_index)];
        _nextPoint = points[static_cast<size_t>(_index) - 1];
    }
    // A segment without length has no share of the run; its two ends are one place.
    rt::Float u = t1 == t0 ? 0 : (scale - t0) / (t1 - t0);
    x = _prevPoint->x + (_nextPoint->x - _prevPoint->x) * u;
    y = _prevPoint->y + (_nextPoint->y - _prevPoint->y) * u;
    // Written on every update, not just the last, so the object does not trail by one step here.
    postUpdate();
}

void LinearPath::destroy() {
    Motion::destroy();
    for (auto& point : points)
        if (point) point->put();
    // Points of the list, already back in the pool: putting them again does nothing.
    if (_last) _last->put();
    if (_prevPoint) _prevPoint->put();
    if (_nextPoint) _nextPoint->put();
    _last = _prevPoint = _nextPoint = nullptr;
}

}  // namespace zazovu::tweens::motion

using zazovu::tweens::motion::LinearPath;

RT_REGISTER(zazovu::tweens::motion::LinearPath, "zazovu.tweens.motion.LinearPath", zazovu::tweens::motion::Motion) {
    RT_FIELD(c, distance);
    RT_FIELD(c, points);
    RT_FIELD(c, _pointD);
    RT_FIELD(c, _pointT);
    RT_FIELD(c, _speed);
    RT_FIELD(c, _index);
    RT_FIELD(c, _last);
    RT_FIELD(c, _prevPoint);
    RT_FIELD(c, _nextPoint);
    RT_METHOD(c, addPoint);
    RT_METHOD(c, getPoint);
    RT_METHOD(c, setMotion);
    RT_METHOD(c, updatePath);
    RT_METHOD(c, start);
    RT_METHOD(c, update);
    RT_METHOD(c, destroy);
}

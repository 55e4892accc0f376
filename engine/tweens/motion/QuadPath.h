#pragma once
#include <vector>

#include "engine/tweens/motion/Motion.h"

namespace zazovu::math {
class FlxPoint;
}

namespace zazovu::tweens::motion {

// Moves an object along a chain of quadratic curves: a start point, then a control point and
// an end point per curve. Each curve takes the share of the run that its length has.
class QuadPath : public Motion {
    RT_CLASS(QuadPath)
public:
    // Pooled points the tween owns.
    std::vector<rt::Ref<math::FlxPoint>> _points;
    rt::Float _distance = 0;
    rt::Float _speed = 0;
    rt::Int _index = 0;
    rt::Int _numSegs = 0;
    bool _updateCurve = true;
    std::vector<rt::Float> _curveT;
    std::vector<rt::Float> _curveD;
    rt::Ref<math::FlxPoint> _a;
    rt::Ref<math::FlxPoint> _b;
    rt::Ref<math::FlxPoint> _c;

    void construct(const TweenOptions& options = {}, rt::Ref<FlxTweenManager> manager = nullptr);

    rt::Ref<QuadPath> addPoint(rt::Float x = 0, rt::Float y = 0);
    // The point at index modulo the count: a negative index answers null.
    rt::Ref<math::FlxPoint> getPoint(rt::Int index = 0);
    rt::Ref<QuadPath> setMotion(rt::Float durationOrSpeed, bool useDuration = true);
    void updatePath();
    rt::Ref<FlxTween> start() override;
    void update(rt::Float elapsed) override;
    void destroy() override;
    rt::Float getCurveLength(const rt::Ref<math::FlxPoint>& start, const rt::Ref<math::FlxPoint>& control,
                             const rt::Ref<math::FlxPoint>& finish);
};

}  // namespace zazovu::tweens::motion

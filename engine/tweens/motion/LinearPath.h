#pragma once
#include <vector>

#include "engine/tweens/motion/Motion.h"

namespace zazovu::math {
class FlxPoint;
}

namespace zazovu::tweens::motion {

// Moves an object along a polyline at an even speed: each segment takes the share of the
// run that its length has of the whole.
class LinearPath : public Motion {
    RT_CLASS(LinearPath)
public:
    rt::Float distance = 0;
    // Pooled points the tween owns.
    std::vector<rt::Ref<math::FlxPoint>> points;
    std::vector<rt::Float> _pointD{0};
    std::vector<rt::Float> _pointT{0};
    rt::Float _speed = 0;
    rt::Int _index = 0;
    rt::Ref<math::FlxPoint> _last;
    rt::Ref<math::FlxPoint> _prevPoint;
    rt::Ref<math::FlxPoint> _nextPoint;

    void construct(const TweenOptions& options = {}, rt::Ref<FlxTweenManager> manager = nullptr);

    rt::Ref<LinearPath> addPoint(rt::Float x = 0, rt::Float y = 0);
    // The point at index modulo the count: a negative index answers null.
    rt::Ref<math::FlxPoint> getPoint(rt::Int index = 0);
    rt::Ref<LinearPath> setMotion(rt::Float durationOrSpeed, bool useDuration = true);
    void updatePath();
    rt::Ref<FlxTween> start() override;
    void update(rt::Float elapsed) override;
    void destroy() override;
};

}  // namespace zazovu::tweens::motion

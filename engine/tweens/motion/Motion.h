#pragma once
#include <vector>

#include "engine/tweens/FlxTween.h"

namespace zazovu {
class FlxObject;
}
namespace zazovu::math {
class FlxPoint;
}

namespace zazovu::tweens::motion {

// The base of the tweens that move an object along a shape: it holds the current point and
// writes it into the bound object, which it keeps immovable while the motion runs.
class Motion : public FlxTween {
    RT_CLASS(Motion)
public:
    rt::Float x = 0;
    rt::Float y = 0;
    rt::Ref<FlxObject> _object;
    bool _wasObjectImmovable = false;

    // A motion dropped without a destroy (one waiting in a dropped chain) lets its object go too.
    ~Motion() override { letGo(); }
    void construct(const TweenOptions& options = {}, rt::Ref<FlxTweenManager> manager = nullptr);

    // Binds the object without moving it; a motion cannot run without one.
    rt::Ref<Motion> setObject(const rt::Ref<FlxObject>& object);
    void destroy() override;
    // Puts the object on the point computed by the previous step, so it trails the tween by
    // one update; the subclasses compute the next point after calling this.
    void update(rt::Float elapsed) override;
    void onEnd() override;
    bool isTweenOf(const rt::Dynamic& object, const std::string& field = "") override;
    // Puts the object on the current point.
    void postUpdate();

protected:
    // What the path motions share: the point at index modulo the count (a negative index answers
    // null; a path without points fails), and the run's duration and speed over the path's
    // distance, from either.
    static rt::Ref<math::FlxPoint> pathPoint(const std::vector<rt::Ref<math::FlxPoint>>& points, rt::Int index);
    void timeRun(rt::Float distance, rt::Float durationOrSpeed, bool useDuration, rt::Float& speed);

private:
    // The object this motion holds immovable, from binding until its end or its destroy (every
    // tween is destroyed at a state switch) lets it go; null when it holds none.
    const FlxObject* holding_ = nullptr;
    void hold(const rt::Ref<FlxObject>& object);
    void letGo();
};

}  // namespace zazovu::tweens::motion

#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/FlxBasic.h"
#include "engine/tweens/FlxTween.h"
#include "runtime/List.h"

namespace zazovu {
class FlxObject;
}
namespace zazovu::math {
class FlxPoint;
}
namespace zazovu::tweens::motion {
class LinearMotion;
class QuadMotion;
class CubicMotion;
class CircularMotion;
class LinearPath;
class QuadPath;
}  // namespace zazovu::tweens::motion

namespace zazovu::tweens {

// The plugin that advances the running tweens once a frame, then ends those that reached
// their end; the plugin list holds it right after the timer manager, so timers run first.
// Every state switch drops all of its tweens. It also makes every kind of tween.
class FlxTweenManager : public FlxBasic {
    RT_CLASS(FlxTweenManager)
public:
    rt::List<rt::Ref<FlxTween>> _tweens;

    void construct();

    void destroy() override;
    void update(rt::Float elapsed) override;

    // Lists the tween (once more if it is listed already) and starts it when asked to.
    template <class T>
    rt::Ref<T> add(const rt::Ref<T>& tween, bool start = false) {
        addTween(tween, start);
        return tween;
    }
    // Deactivates the tween (and by default destroys it), then moves the last listed tween
    // into its place.
    template <class T>
    rt::Ref<T> remove(const rt::Ref<T>& tween, bool destroy = true) {
        removeTween(tween, destroy);
        return tween;
    }
    void addTween(const rt::Ref<FlxTween>& tween, bool start);
    void removeTween(const rt::Ref<FlxTween>& tween, bool destroy);
    // Deactivates and destroys every tween without a callback, then empties the list.
    void clear();
    void forEach(const std::function<void(rt::Ref<FlxTween>)>& function);
    // Brings every running tween that neither loops nor ping-pongs to its end; its onComplete
    // follows at the next update.
    void completeAll();
    void cancelTweensOf(const rt::Dynamic& object, const std::vector<std::string>& fieldPaths = {});
    void completeTweensOf(const rt::Dynamic& object, const std::vector<std::string>& fieldPaths = {});
    // Calls the function for each tween of the object (or of the fields the dotted paths
    // name), from the last listed to the first, so the function may remove the tween.
    void forEachTweensOf(const rt::Dynamic& object, const std::vector<std::string>& fieldPaths,
                         const std::function<void(rt::Ref<FlxTween>)>& function);

    rt::Ref<misc::VarTween> tween(const rt::Dynamic& object, const rt::Dynamic& values, rt::Float duration = 1,
                                  const TweenOptions& options = {});
    rt::Ref<misc::NumTween> num(rt::Float fromValue, rt::Float toValue, rt::Float duration = 1, const TweenOptions& options = {},
                                std::function<void(rt::Float)> tweenFunction = {});
    rt::Ref<misc::AngleTween> angle(const rt::Ref<FlxSprite>& sprite, rt::Float fromAngle, rt::Float toAngle, rt::Float duration = 1,
                                    const TweenOptions& options = {});
    rt::Ref<misc::ColorTween> color(const rt::Ref<FlxSprite>& sprite, rt::Float duration, rt::Int fromColor, rt::Int toColor,
                                    const TweenOptions& options = {});
    // The motions move the object along a shape; with useDuration false, durationOrSpeed is
    // pixels per second. The paths copy the points they are given.
    rt::Ref<motion::LinearMotion> linearMotion(const rt::Ref<FlxObject>& object, rt::Float fromX, rt::Float fromY, rt::Float toX,
                                               rt::Float toY, rt::Float durationOrSpeed = 1, bool useDuration = true,
                                               const TweenOptions& options = {});
    rt::Ref<motion::QuadMotion> quadMotion(const rt::Ref<FlxObject>& object, rt::Float fromX, rt::Float fromY, rt::Float controlX,
                                           rt::Float controlY, rt::Float toX, rt::Float toY, rt::Float durationOrSpeed = 1,
                                           bool useDuration = true, const TweenOptions& options = {});
    rt::Ref<motion::CubicMotion> cubicMotion(const rt::Ref<FlxObject>& object, rt::Float fromX, rt::Float fromY, rt::Float aX, rt::Float aY,
                                             rt::Float bX, rt::Float bY, rt::Float toX, rt::Float toY, rt::Float duration = 1,
                                             const TweenOptions& options = {});
    rt::Ref<motion::CircularMotion> circularMotion(const rt::Ref<FlxObject>& object, rt::Float centerX, rt::Float centerY, rt::Float radius,
                                                   rt::Float angle, bool clockwise = false, rt::Float durationOrSpeed = 1,
                                                   bool useDuration = true, const TweenOptions& options = {});
    rt::Ref<motion::LinearPath> linearPath(const rt::Ref<FlxObject>& object, const std::vector<rt::Ref<math::FlxPoint>>& points,
                                           rt::Float durationOrSpeed = 1, bool useDuration = true, const TweenOptions& options = {});
    rt::Ref<motion::QuadPath> quadPath(const rt::Ref<FlxObject>& object, const std::vector<rt::Ref<math::FlxPoint>>& points,
                                       rt::Float durationOrSpeed = 1, bool useDuration = true, const TweenOptions& options = {});

private:
    std::vector<rt::Ref<FlxTween>> _finished;
};

}  // namespace zazovu::tweens

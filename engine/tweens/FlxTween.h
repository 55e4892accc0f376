#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/util/IFlxDestroyable.h"
#include "runtime/Dynamic.h"
#include "runtime/List.h"
#include "runtime/Num.h"
#include "runtime/Reflect.h"

namespace zazovu {
class FlxObject;
class FlxSprite;
}  // namespace zazovu
namespace zazovu::math {
class FlxPoint;
}

namespace zazovu::tweens {

class FlxTween;
class FlxTweenManager;
namespace misc {
class VarTween;
class NumTween;
class AngleTween;
class ColorTween;
}  // namespace misc
namespace motion {
class LinearMotion;
class QuadMotion;
class CubicMotion;
class CircularMotion;
class LinearPath;
class QuadPath;
}  // namespace motion

using TweenCallback = std::function<void(rt::Ref<FlxTween>)>;
using EaseFunction = std::function<rt::Float(rt::Float)>;

// What a tween is made with; every entry may be left out. By name the same entries come as
// a record with the keys "type", "onStart", "onUpdate", "onComplete", "ease", "startDelay"
// and "loopDelay".
struct TweenOptions {
    std::optional<rt::Int> type = std::nullopt;
    TweenCallback onStart = nullptr;
    TweenCallback onUpdate = nullptr;
    TweenCallback onComplete = nullptr;
    EaseFunction ease = nullptr;
    std::optional<rt::Float> startDelay = std::nullopt;
    std::optional<rt::Float> loopDelay = std::nullopt;

    // Reads a loose record (null or absent keys stay unset); anything but a record gives no options.
    static TweenOptions fromRecord(const rt::Dynamic& record);
};

// The clock of every tween: turns the elapsed time its manager hands it into the eased
// progress `scale`, with delays, run types, callbacks and chains. It changes nothing by
// itself; the kinds of tween derive from it and apply `scale` to their targets.
class FlxTween : public rt::Object, public util::IFlxDestroyable {
    RT_CLASS(FlxTween)
public:
    static constexpr rt::Int PERSIST = 1;
    static constexpr rt::Int LOOPING = 2;
    static constexpr rt::Int PINGPONG = 4;
    static constexpr rt::Int ONESHOT = 8;
    static constexpr rt::Int BACKWARD = 16;

    // The manager the static factories use; made with the plugin front end.
    static inline rt::Ref<FlxTweenManager> globalManager;

    // The manager that runs this tween; it holds its tweens, so the link back is weak.
    rt::WeakRef<FlxTweenManager> manager;
    bool active = false;
    rt::Float duration = 0;
    EaseFunction ease;
    TweenCallback onStart;
    TweenCallback onUpdate;
    TweenCallback onComplete;
    rt::Int type = 0;
    bool finished = false;
    rt::Float scale = 0;
    bool backward = false;
    rt::Int executions = 0;
    rt::Float startDelay = 0;
    rt::Float loopDelay = 0;
    rt::Float _secondsSinceStart = 0;
    rt::Float _delayToUse = 0;
    bool _running = false;
    bool _waitingForRestart = false;
    rt::List<rt::Ref<FlxTween>> _chainedTweens;
    rt::Ref<FlxTween> _nextTweenInChain;

    // Neither starts the tween nor lists it: the factories do both. Without a manager the
    // tween belongs to the global one.
    void construct(const TweenOptions& options = {}, rt::Ref<FlxTweenManager> manager = nullptr);

    void destroy() override;
    virtual void update(rt::Float elapsed);
    virtual rt::Ref<FlxTween> start();
    // Ends the run that reached its end; the manager calls it after the frame's updates.
    void finish();
    virtual void onEnd();
    void setVarsOnEnd();
    // Ends the tween without onComplete; its chain still starts.
    void cancel();
    // Cancels the tween and every tween it has started or would start.
    void cancelChain();
    rt::Ref<FlxTween> then(const rt::Ref<FlxTween>& tween);
    // A pause in the chain: a number tween of `delay` seconds.
    rt::Ref<FlxTween> wait(rt::Float delay);
    rt::Ref<FlxTween> addChainedTween(const rt::Ref<FlxTween>& tween);
    void processTweenChain();
    void doNextTween(const rt::Ref<FlxTween>& tween);
    void setChain(const rt::List<rt::Ref<FlxTween>>& tweens);
    void restart();
    rt::Ref<FlxTween> setDelays(std::optional<rt::Float> startDelay = std::nullopt, std::optional<rt::Float> loopDelay = std::nullopt);
    virtual bool isTweenOf(const rt::Dynamic& object, const std::string& field = "");

    bool set_active(bool value);
    rt::Float set_startDelay(rt::Float value);
    rt::Float set_loopDelay(rt::Float value);
    rt::Float get_percent();
    rt::Float set_percent(rt::Float value);
    rt::Int set_type(rt::Int value);

    // The options record a tween is made with: a new one-shot record for null, and "type" = 8
    // written into a record that has none.
    static rt::Dynamic resolveTweenOptions(const rt::Dynamic& options);

    // The factories and searches of the global manager.
    static rt::Ref<misc::VarTween> tween(const rt::Dynamic& object, const rt::Dynamic& values, rt::Float duration = 1,
                                         const TweenOptions& options = {});
    static rt::Ref<misc::NumTween> num(rt::Float fromValue, rt::Float toValue, rt::Float duration = 1, const TweenOptions& options = {},
                                       std::function<void(rt::Float)> tweenFunction = {});
    static rt::Ref<misc::AngleTween> angle(const rt::Ref<FlxSprite>& sprite, rt::Float fromAngle, rt::Float toAngle, rt::Float duration = 1,
                                           const TweenOptions& options = {});
    static rt::Ref<misc::ColorTween> color(const rt::Ref<FlxSprite>& sprite, rt::Float duration, rt::Int fromColor, rt::Int toColor,
                                           const TweenOptions& options = {});
    static rt::Ref<motion::LinearMotion> linearMotion(const rt::Ref<FlxObject>& object, rt::Float fromX, rt::Float fromY, rt::Float toX,
                                                      rt::Float toY, rt::Float durationOrSpeed = 1, bool useDuration = true,
                                                      const TweenOptions& options = {});
    static rt::Ref<motion::QuadMotion> quadMotion(const rt::Ref<FlxObject>& object, rt::Float fromX, rt::Float fromY, rt::Float controlX,
                                                  rt::Float controlY, rt::Float toX, rt::Float toY, rt::Float durationOrSpeed = 1,
                                                  bool useDuration = true, const TweenOptions& options = {});
    static rt::Ref<motion::CubicMotion> cubicMotion(const rt::Ref<FlxObject>& object, rt::Float fromX, rt::Float fromY, rt::Float aX,
                                                    rt::Float aY, rt::Float bX, rt::Float bY, rt::Float toX, rt::Float toY,
                                                    rt::Float duration = 1, const TweenOptions& options = {});
    static rt::Ref<motion::CircularMotion> circularMotion(const rt::Ref<FlxObject>& object, rt::Float centerX, rt::Float centerY,
                                                          rt::Float radius, rt::Float angle, bool clockwise = false,
                                                          rt::Float durationOrSpeed = 1, bool useDuration = true,
                                                          const TweenOptions& options = {});
    static rt::Ref<motion::LinearPath> linearPath(const rt::Ref<FlxObject>& object, const std::vector<rt::Ref<math::FlxPoint>>& points,
                                                  rt::Float durationOrSpeed = 1, bool useDuration = true, const TweenOptions& options = {});
    static rt::Ref<motion::QuadPath> quadPath(const rt::Ref<FlxObject>& object, const std::vector<rt::Ref<math::FlxPoint>>& points,
                                              rt::Float durationOrSpeed = 1, bool useDuration = true, const TweenOptions& options = {});
    static void cancelTweensOf(const rt::Dynamic& object, const std::vector<std::string>& fieldPaths = {});
    static void completeTweensOf(const rt::Dynamic& object, const std::vector<std::string>& fieldPaths = {});

protected:
    // Calls a callback held in one of the tween's fields. The callback may cancel or destroy
    // the tween, which clears that field while the callback runs; so the callable is moved out
    // for the call (no copy on the frame path) and put back only if nothing replaced or
    // dropped it meanwhile.
    template <class F, class... Args>
    void callHeld(F& slot, Args&&... args) {
        if (!slot) return;
        F call = std::move(slot);
        slot = nullptr;
        unsigned generation = _destroyCount;
        call(std::forward<Args>(args)...);
        if (!slot && generation == _destroyCount) slot = std::move(call);
    }

    // Counts destroy calls, so a callback running during one can tell.
    unsigned _destroyCount = 0;
};

}  // namespace zazovu::tweens

// By name, tween options come as a loose record, completed in place with the one-shot type as
// the factories complete it (see FlxTween::resolveTweenOptions).
template <>
struct rt::Convert<zazovu::tweens::TweenOptions> {
    static zazovu::tweens::TweenOptions from(const Dynamic& v);
};

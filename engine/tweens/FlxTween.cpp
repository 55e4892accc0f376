/*
 * Runs the life of a tween: construct sets it up, start resets its clock, and update advances the
 * clock and works out the progress. When a run reaches its end, update only raises a flag; finish
 * then reports completion and either ends the tween or restarts it. Ending a tween, by completion
 * or cancelling, starts the first tween in its chain and passes the rest on to it. The static
 * factories forward to one global manager, which must exist before they are called. The last part
 * registers the class by name and converts loose records into options.
 */
#include "engine/tweens/FlxTween.h"

#include <cmath>

#include "engine/FlxObject.h"
#include "engine/FlxSprite.h"
#include "engine/math/FlxPoint.h"
#include "engine/tweens/FlxTweenManager.h"
#include "engine/tweens/misc/AngleTween.h"
#include "engine/tweens/misc/ColorTween.h"
#include "engine/tweens/misc/NumTween.h"
#include "engine/tweens/misc/VarTween.h"
#include "engine/tweens/motion/CircularMotion.h"
#include "engine/tweens/motion/CubicMotion.h"
#include "engine/tweens/motion/LinearMotion.h"
#include "engine/tweens/motion/LinearPath.h"
#include "engine/tweens/motion/QuadMotion.h"
#include "engine/tweens/motion/QuadPath.h"
#include "runtime/Args.h"
#include "runtime/Failure.h"

namespace zazovu::tweens {

TweenOptions TweenOptions::fromRecord(const rt::Dynamic& record) {
    TweenOptions options;
    auto fields = record.rec();
    if (!fields) return options;
    // An absent number stays unset instead of becoming 0, so the choice of a default is left to
    // construct.
    auto number = [&](const char* key) -> std::optional<rt::Float> {
        rt::Dynamic value = fields->get(key);
        if (value.isNull()) return std::nullopt;
        return value.asFloat();
    };
    if (rt::Dynamic value = fields->get("type"); !value.isNull()) options.type = value.asInt();
    options.onStart = rt::fromDynamic<TweenCallback>(fields->get("onStart"));
    options.onUpdate = rt::fromDynamic<TweenCallback>(fields->get("onUpdate"));
    options.onComplete = rt::fromDynamic<TweenCallback>(fields->get("onComplete"));
    options.ease = rt::fromDynamic<EaseFunction>(fields->get("ease"));
    options.startDelay = number("startDelay");
    options.loopDelay = number("loopDelay");
    return options;
}

void FlxTween::construct(const TweenOptions& options, rt::Ref<FlxTweenManager> manager_) {
    active = false;
    finished = false;
    scale = 0;
    executions = 0;
    _secondsSinceStart = 0;
    _delayToUse = 0;
    _running = false;
    _waitingForRestart = false;
    // Goes through the setter so that 0 and a bare BACKWARD are turned into full run types and the
    // direction flag is set to match.
    set_type(options.type.value_or(ONESHOT));
    onStart = options.onStart;
    onUpdate = options.onUpdate;
    onComplete = options.onComplete;
    ease = options.ease;
    // Must come after executions is set to 0: set_startDelay then also fills _delayToUse, and
    // set_loopDelay skips its division by a duration that is not set yet.
    setDelays(options.startDelay, options.loopDelay);
    manager = manager_ ? manager_ : globalManager;
}

void FlxTween::destroy() {
    // Raised before the callbacks are cleared, so that callHeld, if a callback is what led here,
    // sees the change and does not put that callback back.
    ++_destroyCount;
    ease = nullptr;
    onStart = nullptr;
    onUpdate = nullptr;
    onComplete = nullptr;
    manager.reset();
    _chainedTweens = nullptr;
    // Only lets go of the next tween; one that has already started is not cancelled by this.
    _nextTweenInChain = nullptr;
}

void FlxTween::update(rt::Float elapsed) {
    _secondsSinceStart += elapsed;
    rt::Float delay = executions > 0 ? loopDelay : startDelay;
    // While the delay lasts, scale keeps its earlier value and no callback runs. A clock exactly
    // equal to the delay passes, which lets a run of no length end on time.
    if (delay > _secondsSinceStart) return;
    // A run of no length is over as soon as its delay is: it counts as all done, not 0 ÷ 0.
    scale = duration == 0 ? 1 : std::max(_secondsSinceStart - delay, 0.0) / duration;
    // The ease comes before the reversal, so a backward run retraces the same curve. With quadIn
    // at half time, forward gives 0.25 and backward 0.75.
    if (ease) scale = ease(scale);
    if (backward) scale = 1 - scale;
    // The comparison is strict: an update landing exactly on the delay has made no progress yet,
    // so the start is reported by a later one.
    if (_secondsSinceStart > delay && !_running) {
        _running = true;
        if (onStart) callHeld(onStart, self<FlxTween>());
    }
    if (_secondsSinceStart >= delay + duration) {
        // Replaces the eased value with the exact end, which matters for curves such as expoOut
        // that stop at about 0.999, and for clocks that overshoot the end.
        scale = backward ? 0 : 1;
        // Only marks the end. The tween stays active until finish handles it, so subclasses can
        // still write their end values in this update.
        finished = true;
        // A run of no length at a clock equal to its delay ends in the same update it starts:
        // its start is still reported, before the end.
        if (!_running) {
            _running = true;
            if (onStart) callHeld(onStart, self<FlxTween>());
        }
        // The update that ends a run reports no update: the subclasses write their end values
        // after this base step, so onUpdate would see the values of the step before. What
        // must follow the end takes it from onComplete.
        return;
    }
    if (onUpdate) callHeld(onUpdate, self<FlxTween>());
}

rt::Ref<FlxTween> FlxTween::start() {
    _waitingForRestart = false;
    _secondsSinceStart = 0;
    // Remembers the delay of this run. finish raises executions before it does its sums, so it
    // could no longer tell from the count which delay applied.
    _delayToUse = executions > 0 ? loopDelay : startDelay;
    // A run of no length is started like any other, so it ends at its next update and reports
    // its start, its end and its chain instead of staying listed and silent for ever.
    active = true;
    _running = false;
    finished = false;
    return self<FlxTween>();
}

void FlxTween::finish() {
    auto me = self<FlxTween>();  // the callbacks may drop every other holder
    // Counted before the callback, so onComplete sees a total that includes the run just ended.
    executions = rt::num::add(executions, 1);
    // Runs before onEnd, so tweens that the callback adds to the chain are still started by this
    // ending.
    callHeld(onComplete, me);
    // Direction plays no part in how a run ends: a type of 24 (ONESHOT + BACKWARD) is handled here
    // as 8.
    rt::Int run = type & ~BACKWARD;
    if (run == PERSIST || run == ONESHOT) {
        onEnd();
        // Leaves the clock at the end of a first run: with a start delay of 1 and a duration of 2
        // it is 3, and the percent is (3 - 1) / 2 = 1.
        _secondsSinceStart = startDelay + duration;
        // Only a one-shot leaves its manager. A PERSIST tween stays listed, inactive, and can be
        // started again.
        if (auto owner = manager.lock(); owner && run == ONESHOT) owner->remove(me);
        return;
    }
    if (run == LOOPING || run == PINGPONG) {
        // Kept apart because fmod and the division below have no usable result for a duration of
        // 0.
        if (duration == 0) {
            _secondsSinceStart = _delayToUse;
            scale = 1;
        } else {
            // Wraps the overshoot into the next run. With a delay of 1, a duration of 2 and a
            // clock of 3.5, it gives fmod(2.5, 2) + 1 = 1.5, and scale becomes 0.25. For an active
            // tween, start then sets the clock back to 0, so only scale keeps this result.
            _secondsSinceStart = std::fmod(_secondsSinceStart - _delayToUse, duration) + _delayToUse;
            scale = std::max(_secondsSinceStart - _delayToUse, 0.0) / duration;
            if (ease && scale > 0 && scale < 1) scale = ease(scale);
        }
        if (run == PINGPONG) {
            // Flips the direction for the next run; set_type would set it back to what the type
            // says.
            backward = !backward;
            if (backward) scale = 1 - scale;
        }
        // If onComplete made the tween inactive, for example by cancelling it, this only notes the
        // restart and the loop stops.
        restart();
    }
    // Any other run type neither ends nor restarts: the tween is finished again next frame.
}

// Its own state is closed first, so the tween is already inactive and finished when the next one
// starts.
void FlxTween::onEnd() {
    setVarsOnEnd();
    processTweenChain();
}

void FlxTween::setVarsOnEnd() {
    set_active(false);
    _running = false;
    // Also set for cancelled and chained tweens, so finished alone does not prove that a run
    // reached its end.
    finished = true;
}

void FlxTween::cancel() {
    auto me = self<FlxTween>();
    // Comes before the removal, because the next tween is listed through this tween's manager
    // link, which destroy clears.
    onEnd();
    if (auto owner = manager.lock()) owner->remove(me);
}

void FlxTween::cancelChain() {
    auto me = self<FlxTween>();
    // Follows the tween already started from this chain, which in turn cancels the one it started,
    // down to the last.
    if (_nextTweenInChain) _nextTweenInChain->cancelChain();
    // The waiting tweens must be dropped before cancel, whose onEnd would otherwise start the
    // first of them.
    _chainedTweens = nullptr;
    cancel();
}

// Returns this tween and not the argument, so a.then(b).then(c) queues both b and c on a, to run
// in that order.
rt::Ref<FlxTween> FlxTween::then(const rt::Ref<FlxTween>& tween) { return addChainedTween(tween); }

// The factory makes the pause on the global manager, so that manager must exist; chaining then
// takes the pause off its list until its turn comes.
rt::Ref<FlxTween> FlxTween::wait(rt::Float delay) { return addChainedTween(FlxTween::num(0, 0, delay)); }

rt::Ref<FlxTween> FlxTween::addChainedTween(const rt::Ref<FlxTween>& tween) {
    if (!tween) return self<FlxTween>();
    // Makes the tween inactive, which is what later lets doNextTween start it.
    tween->setVarsOnEnd();
    // A tween made by a factory is already listed, and would run at once beside this one if it
    // stayed there.
    if (auto owner = tween->manager.lock()) owner->remove(tween, false);
    if (!_chainedTweens) _chainedTweens = rt::newList<rt::Ref<FlxTween>>();
    _chainedTweens->push_back(tween);
    return self<FlxTween>();
}

// Starts one tween and gives it the rest. If a holds [b, c, d], b starts and receives [c, d], so
// each ending moves the chain on by one.
void FlxTween::processTweenChain() {
    if (!_chainedTweens || _chainedTweens->empty()) return;
    rt::Ref<FlxTween> next = _chainedTweens->front();
    // Removed before the hand-over, or the next tween would receive itself in its own chain.
    _chainedTweens->erase(_chainedTweens->begin());
    // Kept so that cancelChain on this tween can still reach the one now running.
    _nextTweenInChain = next;
    doNextTween(next);
    // A second ending, such as a cancel after the tween has finished, then finds nothing left to
    // start.
    _chainedTweens = nullptr;
}

void FlxTween::doNextTween(const rt::Ref<FlxTween>& tween) {
    if (!tween) return;
    if (!tween->active) {
        tween->start();
        // Lists the tween with the manager of the tween that ended, whatever manager it had
        // before.
        if (auto owner = manager.lock()) owner->add(tween);
    }
    // Also done for a tween that was already active: it is not restarted, but it still takes over
    // the rest.
    if (_chainedTweens) tween->setChain(_chainedTweens);
}

// A tween's own chain goes before the one it inherits: [x] joined with [c, d] gives [x, c, d]. The
// joined list is new, so neither source list is altered.
void FlxTween::setChain(const rt::List<rt::Ref<FlxTween>>& tweens) {
    if (!tweens) return;
    if (!_chainedTweens) {
        _chainedTweens = tweens;
        return;
    }
    auto joined = rt::newList<rt::Ref<FlxTween>>();
    joined->insert(joined->end(), _chainedTweens->begin(), _chainedTweens->end());
    joined->insert(joined->end(), tweens->begin(), tweens->end());
    _chainedTweens = joined;
}

// An inactive tween is not woken by this. The request is remembered, and set_active(true) carries
// it out.
void FlxTween::restart() {
    if (active)
        start();
    else
        _waitingForRestart = true;
}

// A delay left out is set to 0 and does not keep its old value, so passing only a start delay
// clears the loop delay.
rt::Ref<FlxTween> FlxTween::setDelays(std::optional<rt::Float> startDelay_, std::optional<rt::Float> loopDelay_) {
    set_startDelay(startDelay_.value_or(0));
    set_loopDelay(loopDelay_.value_or(0));
    return self<FlxTween>();
}

// The base clock has no target, so it matches nothing; a kind of tween that has one must override
// this.
bool FlxTween::isTweenOf(const rt::Dynamic&, const std::string&) { return false; }

bool FlxTween::set_active(bool value) {
    // Stored before the check because restart reads it: true starts a waiting tween, while false
    // leaves it waiting.
    active = value;
    if (_waitingForRestart) restart();
    return value;
}

rt::Float FlxTween::set_startDelay(rt::Float value) {
    // The sign is dropped, so -2 means a delay of 2.
    rt::Float d = std::fabs(value);
    // Once a run has completed, the loop delay applies, and a new start delay must not disturb the
    // current run.
    if (executions == 0) _delayToUse = d;
    return startDelay = d;
}

rt::Float FlxTween::set_loopDelay(rt::Float value) {
    rt::Float d = std::fabs(value);
    // Until a first run has completed, the value is only stored, as the start delay is the one in
    // use.
    if (executions > 0) {
        rt::Float progress = std::max(_secondsSinceStart - _delayToUse, 0.0) / duration;
        _delayToUse = d;
        _secondsSinceStart = duration * progress + std::max(d - loopDelay, 0.0);
    }
    return loopDelay = d;
}

// The linear share of the run that has passed, before ease and direction: 0 during the delay, and
// above 1 if the clock has passed the end. It needs a duration other than 0.
rt::Float FlxTween::get_percent() { return std::max(_secondsSinceStart - _delayToUse, 0.0) / duration; }

// Moves only the clock: 0.25 with a duration of 2 and a delay of 1 sets it to 1.5. scale follows
// at the next update.
rt::Float FlxTween::set_percent(rt::Float value) { return _secondsSinceStart = duration * value + _delayToUse; }

rt::Int FlxTween::set_type(rt::Int value) {
    if (value == 0)
        value = ONESHOT;
    else if (value == BACKWARD)
        value = PERSIST + BACKWARD;
    type = value;
    backward = (type & BACKWARD) != 0;
    return type;
}

rt::Dynamic FlxTween::resolveTweenOptions(const rt::Dynamic& options) {
    auto record = options.rec();
    // Any value that is not a record gets the fresh one-shot record, not just null.
    if (!record) return rt::Dynamic::record({{"type", ONESHOT}});
    if (record->get("type").isNull()) record->set("type", ONESHOT);
    return options;
}

namespace {
// The factories and searches below go through here, so a missing manager is reported with a clear
// message at the call.
rt::Ref<FlxTweenManager> globalManagerOrFail() {
    if (!FlxTween::globalManager) rt::fail("FlxTween: there is no global tween manager (the plugin front end makes it)");
    return FlxTween::globalManager;
}
}  // namespace

rt::Ref<misc::VarTween> FlxTween::tween(const rt::Dynamic& object, const rt::Dynamic& values, rt::Float duration,
                                        const TweenOptions& options) {
    return globalManagerOrFail()->tween(object, values, duration, options);
}

rt::Ref<misc::NumTween> FlxTween::num(rt::Float fromValue, rt::Float toValue, rt::Float duration, const TweenOptions& options,
                                      std::function<void(rt::Float)> tweenFunction) {
    return globalManagerOrFail()->num(fromValue, toValue, duration, options, std::move(tweenFunction));
}

rt::Ref<misc::AngleTween> FlxTween::angle(const rt::Ref<FlxSprite>& sprite, rt::Float fromAngle, rt::Float toAngle, rt::Float duration,
                                          const TweenOptions& options) {
    return globalManagerOrFail()->angle(sprite, fromAngle, toAngle, duration, options);
}

rt::Ref<misc::ColorTween> FlxTween::color(const rt::Ref<FlxSprite>& sprite, rt::Float duration, rt::Int fromColor, rt::Int toColor,
                                          const TweenOptions& options) {
    return globalManagerOrFail()->color(sprite, duration, fromColor, toColor, options);
}

rt::Ref<motion::LinearMotion> FlxTween::linearMotion(const rt::Ref<FlxObject>& object, rt::Float fromX, rt::Float fromY, rt::Float toX,
                                                     rt::Float toY, rt::Float durationOrSpeed, bool useDuration,
                                                     const TweenOptions& options) {
    return globalManagerOrFail()->linearMotion(object, fromX, fromY, toX, toY, durationOrSpeed, useDuration, options);
}

rt::Ref<motion::QuadMotion> FlxTween::quadMotion(const rt::Ref<FlxObject>& object, rt::Float fromX, rt::Float fromY, rt::Float controlX,
                                                 rt::Float controlY, rt::Float toX, rt::Float toY, rt::Float durationOrSpeed,
                                                 bool useDuration, const TweenOptions& options) {
    return globalManagerOrFail()->quadMotion(object, fromX, fromY, controlX, controlY, toX, toY, durationOrSpeed, useDuration, options);
}

rt::Ref<motion::CubicMotion> FlxTween::cubicMotion(const rt::Ref<FlxObject>& object, rt::Float fromX, rt::Float fromY, rt::Float aX,
                                                   rt::Float aY, rt::Float bX, rt::Float bY, rt::Float toX, rt::Float toY,
                                                   rt::Float duration, const TweenOptions& options) {
    return globalManagerOrFail()->cubicMotion(object, fromX, fromY, aX, aY, bX, bY, toX, toY, duration, options);
}

rt::Ref<motion::CircularMotion> FlxTween::circularMotion(const rt::Ref<FlxObject>& object, rt::Float centerX, rt::Float centerY,
                                                         rt::Float radius, rt::Float angle, bool clockwise, rt::Float durationOrSpeed,
                                                         bool useDuration, const TweenOptions& options) {
    return globalManagerOrFail()->circularMotion(object, centerX, centerY, radius, angle, clockwise, durationOrSpeed, useDuration, options);
}

rt::Ref<motion::LinearPath> FlxTween::linearPath(const rt::Ref<FlxObject>& object, const std::vector<rt::Ref<math::FlxPoint>>& points,
                                                 rt::Float durationOrSpeed, bool useDuration, const TweenOptions& options) {
    return globalManagerOrFail()->linearPath(object, points, durationOrSpeed, useDuration, options);
}

rt::Ref<motion::QuadPath> FlxTween::quadPath(const rt::Ref<FlxObject>& object, const std::vector<rt::Ref<math::FlxPoint>>& points,
                                             rt::Float durationOrSpeed, bool useDuration, const TweenOptions& options) {
    return globalManagerOrFail()->quadPath(object, points, durationOrSpeed, useDuration, options);
}

void FlxTween::cancelTweensOf(const rt::Dynamic& object, const std::vector<std::string>& fieldPaths) {
    globalManagerOrFail()->cancelTweensOf(object, fieldPaths);
}

void FlxTween::completeTweensOf(const rt::Dynamic& object, const std::vector<std::string>& fieldPaths) {
    globalManagerOrFail()->completeTweensOf(object, fieldPaths);
}

}  // namespace zazovu::tweens

using zazovu::FlxSprite;
using zazovu::tweens::FlxTween;
using zazovu::tweens::FlxTweenManager;
using zazovu::tweens::TweenOptions;

zazovu::tweens::TweenOptions rt::Convert<zazovu::tweens::TweenOptions>::from(const Dynamic& v) {
    // The type is filled in first, so fromRecord is handed a record even when the value was null.
    return TweenOptions::fromRecord(FlxTween::resolveTweenOptions(v));
}

RT_REGISTER(zazovu::tweens::FlxTween, "zazovu.tweens.FlxTween", rt::Object) {
    // The link is weak, so it needs its own accessors: reading gives null once the manager is
    // gone, and writing does not keep the manager alive.
    c.fieldBy(
        "manager", [](FlxTween& t) { return rt::toDynamic(t.manager.lock()); },
        [](FlxTween& t, const rt::Dynamic& v) { t.manager = rt::fromDynamic<rt::Ref<FlxTweenManager>>(v); });
    // Registered as a property with a setter because a plain write would skip the deferred restart
    // in set_active. The type and the two delays have setters with side effects too.
    RT_PROPERTY_SET(c, active);
    RT_FIELD(c, duration);
    RT_FIELD(c, ease);
    RT_FIELD(c, onStart);
    RT_FIELD(c, onUpdate);
    RT_FIELD(c, onComplete);
    RT_PROPERTY_SET(c, type);
    RT_FIELD(c, finished);
    RT_FIELD(c, scale);
    RT_FIELD(c, backward);
    RT_FIELD(c, executions);
    RT_PROPERTY_SET(c, startDelay);
    RT_PROPERTY_SET(c, loopDelay);
    RT_FIELD(c, _secondsSinceStart);
    RT_FIELD(c, _delayToUse);
    RT_FIELD(c, _running);
    RT_FIELD(c, _waitingForRestart);
    RT_FIELD(c, _chainedTweens);
    RT_FIELD(c, _nextTweenInChain);
    // Has no field behind it; the value comes from the clock, the delay in use and the duration.
    RT_COMPUTED(c, percent);
    RT_METHOD(c, destroy);
    RT_METHOD(c, update);
    RT_METHOD(c, start);
    RT_METHOD(c, finish);
    RT_METHOD(c, onEnd);
    RT_METHOD(c, setVarsOnEnd);
    RT_METHOD(c, cancel);
    RT_METHOD(c, cancelChain);
    RT_METHOD(c, then);
    RT_METHOD(c, wait);
    RT_METHOD(c, addChainedTween);
    RT_METHOD(c, processTweenChain);
    RT_METHOD(c, doNextTween);
    RT_METHOD(c, setChain);
    RT_METHOD(c, restart);
    RT_METHOD(c, setDelays);
    RT_METHOD(c, isTweenOf);
    RT_METHOD(c, set_active);
    RT_METHOD(c, set_startDelay);
    RT_METHOD(c, set_loopDelay);
    RT_METHOD(c, get_percent);
    RT_METHOD(c, set_percent);
    RT_METHOD(c, set_type);
    // The run types are compile-time constants, so each is given a getter and no setter.
    c.staticProperty(
        "PERSIST", static_cast<rt::Int*>(nullptr), [] { return FlxTween::PERSIST; }, nullptr);
    c.staticProperty(
        "LOOPING", static_cast<rt::Int*>(nullptr), [] { return FlxTween::LOOPING; }, nullptr);
    c.staticProperty(
        "PINGPONG", static_cast<rt::Int*>(nullptr), [] { return FlxTween::PINGPONG; }, nullptr);
    c.staticProperty(
        "ONESHOT", static_cast<rt::Int*>(nullptr), [] { return FlxTween::ONESHOT; }, nullptr);
    c.staticProperty(
        "BACKWARD", static_cast<rt::Int*>(nullptr), [] { return FlxTween::BACKWARD; }, nullptr);
    RT_STATIC(c, globalManager);
    RT_STATIC_METHOD(c, resolveTweenOptions);
    RT_STATIC_METHOD(c, tween);
    RT_STATIC_METHOD(c, num);
    RT_STATIC_METHOD(c, angle);
    RT_STATIC_METHOD(c, color);
    RT_STATIC_METHOD(c, linearMotion);
    RT_STATIC_METHOD(c, quadMotion);
    RT_STATIC_METHOD(c, cubicMotion);
    RT_STATIC_METHOD(c, circularMotion);
    RT_STATIC_METHOD(c, linearPath);
    RT_STATIC_METHOD(c, quadPath);
    RT_STATIC_METHOD(c, cancelTweensOf);
    RT_STATIC_METHOD(c, completeTweensOf);
    // Options given here go through the conversion above, so a record without a type has one
    // written into it. A null manager leads construct to the global one.
    c.factory([](const std::vector<rt::Dynamic>& a) -> rt::Ref<rt::Object> {
        return rt::make<FlxTween>(rt::fromDynamic<TweenOptions>(rt::argAt(a, 0)),
                                  rt::fromDynamic<rt::Ref<FlxTweenManager>>(rt::argAt(a, 1)));
    });
}

/*
 * Runs a shared list of tweens and builds new ones for it. The factory methods make a tween that
 * knows this manager, set it up and list it; from then on update() steps it and ends it once it
 * reports that it is finished. The list can change while it is walked, since tweens call user
 * code, so the loops over it go by index and check the length at each step. A state switch empties
 * the list through the signal hooked up in construct().
 */
#include "engine/tweens/FlxTweenManager.h"

#include <algorithm>

#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/tweens/TweenFieldAccess.h"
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
#include "engine/util/FlxArrayUtil.h"
#include "runtime/Failure.h"
#include "runtime/Listener.h"

namespace zazovu::tweens {

namespace {
// Weak, so that the signal never keeps a dropped manager alive; equal to itself when taken again.
rt::Listener<void()> clearListener(FlxTweenManager& manager) {
    return rt::Listener<void()>::bindWeak(manager.self<FlxTweenManager>(), &FlxTweenManager::clear);
}

// Without the facade's signals (a manager made outside a game) there is no switch to hear.
template <class Change>
void withStateSwitchSignal(Change change) {
    if (FlxG::signals && FlxG::signals->preStateSwitch) change(*FlxG::signals->preStateSwitch);
}

// A huge step: any tween that is not waiting for ever reaches its end in it.
constexpr rt::Float TO_THE_END = 1.79e308;

// True when either bit is set. Such a tween starts over at its end, so completeAll() and
// completeTweensOf() leave it alone.
bool loops(const FlxTween& tween) { return (tween.type & (FlxTween::LOOPING | FlxTween::PINGPONG)) != 0; }
}  // namespace

// The list is made first and the listener added last, so a state switch can't reach clear() before
// there is a list to empty.
void FlxTweenManager::construct() {
    _tweens = rt::newList<rt::Ref<FlxTween>>();
    FlxBasic::construct();
    set_visible(false);
    auto listener = clearListener(*this);
    withStateSwitchSignal([&](auto& signal) { signal.add(listener); });
}

// The listener is not stored: the one built here compares equal to the one added in construct(),
// which is how remove() finds it.
void FlxTweenManager::destroy() {
    FlxBasic::destroy();
    auto listener = clearListener(*this);
    withStateSwitchSignal([&](auto& signal) { signal.remove(listener); });
}

void FlxTweenManager::update(rt::Float elapsed) {
    if (!_tweens || _tweens->empty()) return;
    // The buffer of ended tweens is taken for this update and handed back, so a steady game
    // allocates nothing here, and a nested update (from a callback) gets a buffer of its own.
    std::vector<rt::Ref<FlxTween>> ended;
    ended.swap(_finished);
    // By index with the length read afresh: tweens made by callbacks run in this same pass.
    for (size_t i = 0; _tweens && i < _tweens->size(); ++i) {
        // A reference of its own keeps the tween alive even if its callback takes it off the list
        // during update().
        rt::Ref<FlxTween> tween = (*_tweens)[i];
        if (!tween || !tween->active) continue;
        tween->update(elapsed);
        // Moving from the local reference leaves the list entry as it is; the tween stays listed
        // while it waits for finish().
        if (tween->finished) ended.push_back(std::move(tween));
    }
    // Only now, so every onComplete sees every tween already advanced for this frame.
    for (size_t i = 0; i < ended.size(); ++i) ended[i]->finish();
    // Clearing drops the references but keeps the capacity for the next update. If a callback ran
    // a nested update, that one has already handed back its own empty buffer; the swap then puts
    // this one in its place, and the other is freed on return.
    ended.clear();
    if (_finished.empty()) _finished.swap(ended);
}

// Listing comes before starting, so whatever start() sets off already finds the tween in the list.
// There is no check for duplicates, and a null tween is ignored.
void FlxTweenManager::addTween(const rt::Ref<FlxTween>& tween, bool start) {
    if (!tween) return;
    if (_tweens) _tweens->push_back(tween);
    if (start) tween->start();
}

// The splice looks the tween up by reference, so it still finds it after destroy(). The order of
// the list is not kept: removing B from [A, B, C, D] leaves [A, D, C].
void FlxTweenManager::removeTween(const rt::Ref<FlxTween>& tween, bool destroy) {
    if (!tween) return;
    tween->set_active(false);
    if (destroy) tween->destroy();
    util::FlxArrayUtil::fastSplice(_tweens, tween);
}

// When a callback inside update() calls this, the emptied list ends that loop at its next length
// check.
void FlxTweenManager::clear() {
    if (!_tweens) return;
    for (size_t i = 0; i < _tweens->size(); ++i) {
        // The local reference holds the tween through destroy(), even if the list changes
        // meanwhile.
        rt::Ref<FlxTween> tween = (*_tweens)[i];
        if (!tween) continue;
        tween->set_active(false);
        tween->destroy();
    }
    _tweens->clear();
}

// An empty function is turned away because calling one would throw. Tweens that the function adds
// go to the end of the list and are visited in the same walk.
void FlxTweenManager::forEach(const std::function<void(rt::Ref<FlxTween>)>& function) {
    if (!function) return;
    for (size_t i = 0; _tweens && i < _tweens->size(); ++i) function((*_tweens)[i]);
}

// Only the tween's own update() runs here. The call to finish() is left to the manager's update(),
// which picks up the tweens that report finished.
void FlxTweenManager::completeAll() {
    for (size_t i = 0; _tweens && i < _tweens->size(); ++i) {
        rt::Ref<FlxTween> tween = (*_tweens)[i];
        // The step is finite, as infinity would turn into NaN once subtracted from or divided by
        // itself. It also stays about 7.7e305 below the largest double, so adding the time already
        // elapsed can't overflow it.
        if (tween && !loops(*tween) && tween->active) tween->update(TO_THE_END);
    }
}

// Cancelling may shorten the list in the middle of the walk; going from the back in
// forEachTweensOf() allows for that.
void FlxTweenManager::cancelTweensOf(const rt::Dynamic& object, const std::vector<std::string>& fieldPaths) {
    forEachTweensOf(object, fieldPaths, [](const rt::Ref<FlxTween>& tween) { tween->cancel(); });
}

// Applies the same test as completeAll(), but only to the tweens matched by object and field.
void FlxTweenManager::completeTweensOf(const rt::Dynamic& object, const std::vector<std::string>& fieldPaths) {
    forEachTweensOf(object, fieldPaths, [](const rt::Ref<FlxTween>& tween) {
        if (!loops(*tween) && tween->active) tween->update(TO_THE_END);
    });
}

void FlxTweenManager::forEachTweensOf(const rt::Dynamic& object, const std::vector<std::string>& fieldPaths,
                                      const std::function<void(rt::Ref<FlxTween>)>& function) {
    // This check comes first, so a null object is an error even when no tween is listed.
    if (object.isNull()) rt::fail("Cannot cancel tween variables of an object that is null.");
    if (!_tweens || !function) return;
    if (fieldPaths.empty()) {
        // The test comes before the decrement, so the unsigned index never wraps: a size of 3
        // gives 2, 1, 0. A removal fills the gap with the last tween, which this walk has already
        // passed, so none is skipped.
        for (size_t i = _tweens->size(); i-- > 0;) {
            // The function may remove more than the tween it was given. If five tweens shrink to
            // two at index 4, indexes 3 and 2 are passed over and the walk goes on at 1.
            if (i >= _tweens->size()) continue;
            rt::Ref<FlxTween> tween = (*_tweens)[i];
            if (tween && tween->isTweenOf(object)) function(tween);
        }
        return;
    }
    // A path after it has been followed: the value that holds the last member, and that member's
    // name.
    struct Target {
        rt::Dynamic object;
        std::string field;
    };
    // Paths are followed once, before any call, so changes the function makes to the members don't
    // alter what is matched.
    std::vector<Target> targets;
    for (auto& path : fieldPaths) {
        rt::Dynamic target = object;
        std::string field = path;
        // Each round reads the part before the first dot and cuts it off. For "a.b.c" it reads a,
        // then b from that, and leaves "c" as the field; a path without a dot keeps the object
        // itself.
        for (size_t dot; (dot = field.find('.')) != std::string::npos;) {
            if (!fieldAccess::hasMembers(target)) break;
            target = fieldAccess::read(target, field.substr(0, dot));
            field.erase(0, dot + 1);
        }
        // A path that ran into null or a plain number on its way is dropped without an error, and
        // the other paths still count.
        if (fieldAccess::hasMembers(target)) targets.push_back({target, field});
    }
    for (size_t i = _tweens->size(); i-- > 0;) {
        if (i >= _tweens->size()) continue;
        rt::Ref<FlxTween> tween = (*_tweens)[i];
        if (!tween) continue;
        for (auto& target : targets) {
            if (tween->isTweenOf(target.object, target.field)) {
                function(tween);
                // One match is enough: a tween that drives two of the named fields is handed over
                // once, not twice.
                break;
            }
        }
    }
}

rt::Ref<misc::VarTween> FlxTweenManager::tween(const rt::Dynamic& object, const rt::Dynamic& values, rt::Float duration,
                                               const TweenOptions& options) {
    auto made = rt::make<misc::VarTween>(options, self<FlxTweenManager>());
    // Set-up comes before listing, so if it throws, the list is left untouched.
    made->tween(object, values, duration);
    return add(made);
}

rt::Ref<misc::NumTween> FlxTweenManager::num(rt::Float fromValue, rt::Float toValue, rt::Float duration, const TweenOptions& options,
                                             std::function<void(rt::Float)> tweenFunction) {
    auto made = rt::make<misc::NumTween>(options, self<FlxTweenManager>());
    made->tween(fromValue, toValue, duration, std::move(tweenFunction));
    // The default start of false is right here, because NumTween::tween() has already called
    // start(). The same holds for angle() and color().
    return add(made);
}

rt::Ref<misc::AngleTween> FlxTweenManager::angle(const rt::Ref<FlxSprite>& sprite, rt::Float fromAngle, rt::Float toAngle,
                                                 rt::Float duration, const TweenOptions& options) {
    auto made = rt::make<misc::AngleTween>(options, self<FlxTweenManager>());
    // The sprite may be null; the tween then only carries its own angle.
    made->tween(fromAngle, toAngle, duration, sprite);
    return add(made);
}

rt::Ref<misc::ColorTween> FlxTweenManager::color(const rt::Ref<FlxSprite>& sprite, rt::Float duration, rt::Int fromColor, rt::Int toColor,
                                                 const TweenOptions& options) {
    auto made = rt::make<misc::ColorTween>(options, self<FlxTweenManager>());
    made->tween(duration, fromColor, toColor, sprite);
    return add(made);
}

// The motions are started by their set-up, so they are listed without starting them again.
rt::Ref<motion::LinearMotion> FlxTweenManager::linearMotion(const rt::Ref<FlxObject>& object, rt::Float fromX, rt::Float fromY,
                                                            rt::Float toX, rt::Float toY, rt::Float durationOrSpeed, bool useDuration,
                                                            const TweenOptions& options) {
    auto made = rt::make<motion::LinearMotion>(options, self<FlxTweenManager>());
    made->setObject(object);
    made->setMotion(fromX, fromY, toX, toY, durationOrSpeed, useDuration);
    return add(made);
}

rt::Ref<motion::QuadMotion> FlxTweenManager::quadMotion(const rt::Ref<FlxObject>& object, rt::Float fromX, rt::Float fromY,
                                                        rt::Float controlX, rt::Float controlY, rt::Float toX, rt::Float toY,
                                                        rt::Float durationOrSpeed, bool useDuration, const TweenOptions& options) {
    auto made = rt::make<motion::QuadMotion>(options, self<FlxTweenManager>());
    made->setObject(object);
    made->setMotion(fromX, fromY, controlX, controlY, toX, toY, durationOrSpeed, useDuration);
    return add(made);
}

// Takes a duration only; unlike the other motions it can't be given a speed.
rt::Ref<motion::CubicMotion> FlxTweenManager::cubicMotion(const rt::Ref<FlxObject>& object, rt::Float fromX, rt::Float fromY, rt::Float aX,
                                                          rt::Float aY, rt::Float bX, rt::Float bY, rt::Float toX, rt::Float toY,
                                                          rt::Float duration, const TweenOptions& options) {
    auto made = rt::make<motion::CubicMotion>(options, self<FlxTweenManager>());
    made->setObject(object);
    made->setMotion(fromX, fromY, aX, aY, bX, bY, toX, toY, duration);
    return add(made);
}

rt::Ref<motion::CircularMotion> FlxTweenManager::circularMotion(const rt::Ref<FlxObject>& object, rt::Float centerX, rt::Float centerY,
                                                                rt::Float radius, rt::Float angle, bool clockwise,
                                                                rt::Float durationOrSpeed, bool useDuration, const TweenOptions& options) {
    auto made = rt::make<motion::CircularMotion>(options, self<FlxTweenManager>());
    made->setObject(object);
    made->setMotion(centerX, centerY, radius, angle, clockwise, durationOrSpeed, useDuration);
    return add(made);
}

rt::Ref<motion::LinearPath> FlxTweenManager::linearPath(const rt::Ref<FlxObject>& object,
                                                        const std::vector<rt::Ref<math::FlxPoint>>& points, rt::Float durationOrSpeed,
                                                        bool useDuration, const TweenOptions& options) {
    auto made = rt::make<motion::LinearPath>(options, self<FlxTweenManager>());
    // The coordinates are passed on as numbers, so the caller may change or reuse its points
    // afterwards. Null points are left out, and the whole path must be in place before setMotion()
    // starts it.
    for (auto& point : points)
        if (point) made->addPoint(point->x, point->y);
    made->setObject(object);
    made->setMotion(durationOrSpeed, useDuration);
    return add(made);
}

rt::Ref<motion::QuadPath> FlxTweenManager::quadPath(const rt::Ref<FlxObject>& object, const std::vector<rt::Ref<math::FlxPoint>>& points,
                                                    rt::Float durationOrSpeed, bool useDuration, const TweenOptions& options) {
    auto made = rt::make<motion::QuadPath>(options, self<FlxTweenManager>());
    for (auto& point : points)
        if (point) made->addPoint(point->x, point->y);
    made->setObject(object);
    made->setMotion(durationOrSpeed, useDuration);
    return add(made);
}

}  // namespace zazovu::tweens

using zazovu::tweens::FlxTween;
using zazovu::tweens::FlxTweenManager;

// Makes the class reachable by name at run time.
RT_REGISTER(zazovu::tweens::FlxTweenManager, "zazovu.tweens.FlxTweenManager", zazovu::FlxBasic) {
    RT_FIELD(c, _tweens);
    RT_METHOD(c, destroy);
    RT_METHOD(c, update);
    // add and remove are templates and have no single address, so the version for the base tween
    // type is named outright.
    c.method("add", &FlxTweenManager::add<FlxTween>, RT_CALL_MEMBER(add));
    c.method("remove", &FlxTweenManager::remove<FlxTween>, RT_CALL_MEMBER(remove));
    RT_METHOD(c, clear);
    RT_METHOD(c, forEach);
    RT_METHOD(c, completeAll);
    RT_METHOD(c, cancelTweensOf);
    RT_METHOD(c, completeTweensOf);
    c.method("forEachTweensOf", [](FlxTweenManager& m, const std::vector<rt::Dynamic>& a) {
        // Arguments left out are read as null rather than past the end of the list.
        auto at = [&](size_t i) { return i < a.size() ? a[i] : rt::Dynamic(); };
        m.forEachTweensOf(at(0), rt::fromDynamic<std::vector<std::string>>(at(1)),
                          rt::fromDynamic<std::function<void(rt::Ref<FlxTween>)>>(at(2)));
        return rt::Dynamic();
    });
    RT_METHOD(c, tween);
    RT_METHOD(c, num);
    RT_METHOD(c, angle);
    RT_METHOD(c, color);
    RT_METHOD(c, linearMotion);
    RT_METHOD(c, quadMotion);
    RT_METHOD(c, cubicMotion);
    RT_METHOD(c, circularMotion);
    RT_METHOD(c, linearPath);
    RT_METHOD(c, quadPath);
}

#include "engine/effects/FlxFlicker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/FlxG.h"
#include "engine/FlxObject.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/util/FlxTimer.h"
#include "runtime/Args.h"
#include "runtime/Listener.h"

namespace zazovu::effects {

namespace {
// The timer's loops for a run: the whole intervals in the duration (the timer takes their
// size), but never 0, which the timer reads as without end: a run shorter than its interval,
// of no length or without a positive interval toggles once and completes.
rt::Int loopsFor(rt::Float duration, rt::Float interval) {
    if (!(interval > 0)) return 1;
    rt::Float loops = std::trunc(duration / interval);
    if (!(std::fabs(loops) >= 1)) return 1;
    constexpr auto most = static_cast<rt::Float>(std::numeric_limits<rt::Int>::max());
    return static_cast<rt::Int>(std::clamp(loops, -most, most));
}

// A state switch empties the global timer manager, whose timers drive every flicker: the
// flickers stop with it, so none stays bound to (and keeps alive) an object of the old state.
void stopEveryFlicker() {
    std::vector<rt::Ref<FlxFlicker>> running;
    for (auto& bound : FlxFlicker::boundObjects()) running.push_back(bound.second);
    for (auto& flicker : running) flicker->stop();
}

void stopFlickersAtStateSwitch() {
    static const char identity = 0;
    if (FlxG::signals && FlxG::signals->preStateSwitch)
        FlxG::signals->preStateSwitch->add(rt::Listener<void()>::withIdentity(stopEveryFlicker, &identity, "stopEveryFlicker"));
}
}  // namespace

const rt::Ref<util::FlxPool<FlxFlicker>>& FlxFlicker::get__pool() {
    static const rt::Ref<util::FlxPool<FlxFlicker>> pool = rt::make<util::FlxPool<FlxFlicker>>();
    return pool;
}

std::unordered_map<const FlxObject*, rt::Ref<FlxFlicker>>& FlxFlicker::boundObjects() {
    static std::unordered_map<const FlxObject*, rt::Ref<FlxFlicker>> bound;
    return bound;
}

rt::Ref<FlxFlicker> FlxFlicker::flicker(const rt::Ref<FlxObject>& object, rt::Float duration, rt::Float interval, bool endVisibility,
                                        bool forceRestart, Callback completionCallback, Callback progressCallback) {
    if (!object) return nullptr;
    if (isFlickering(object)) {
        if (!forceRestart) return boundObjects()[object.get()];
        stopFlickering(object);
    }
    if (interval <= 0) interval = FlxG::elapsed;
    stopFlickersAtStateSwitch();
    auto flicker = get__pool()->get();
    flicker->start(object, duration, interval, endVisibility, std::move(completionCallback), std::move(progressCallback));
    boundObjects()[object.get()] = flicker;
    return flicker;
}

bool FlxFlicker::isFlickering(const rt::Ref<FlxObject>& object) { return object && boundObjects().count(object.get()) > 0; }

void FlxFlicker::stopFlickering(const rt::Ref<FlxObject>& object) {
    if (!object) return;
    auto found = boundObjects().find(object.get());
    if (found == boundObjects().end()) return;
    rt::Ref<FlxFlicker> running = found->second;
    running->stop();
}

void FlxFlicker::start(const rt::Ref<FlxObject>& object_, rt::Float duration_, rt::Float interval_, bool endVisibility_,
                       Callback completionCallback_, Callback progressCallback_) {
    object = object_;
    duration = duration_;
    interval = interval_;
    completionCallback = std::move(completionCallback_);
    progressCallback = std::move(progressCallback_);
    endVisibility = endVisibility_;
    timer = rt::make<util::FlxTimer>();
    // Weak: the timer must not keep its flicker (which holds the timer) alive by itself.
    rt::WeakRef<FlxFlicker> weakSelf = self<FlxFlicker>();
    timer->start(
        interval,
        [weakSelf](rt::Ref<util::FlxTimer> ticked) {
            if (auto me = weakSelf.lock()) me->flickerProgress(ticked);
        },
        loopsFor(duration, interval));
}

void FlxFlicker::flickerProgress(const rt::Ref<util::FlxTimer>& ticked) {
    // A timer that looped in the same frame as the flicker was stopped (by another callback of
    // that frame) still reports; by then the flicker is pooled or runs for another object.
    if (!object || !ticked || ticked != timer) return;
    auto me = self<FlxFlicker>();  // a callback may stop this flicker and drop its last holder
    object->set_visible(!object->visible);
    if (progressCallback) {
        Callback progress = progressCallback;
        progress(me);
        if (ticked != timer) return;  // stopped or restarted by the callback
    }
    if (ticked->loops > 0 && ticked->get_elapsedLoops() == ticked->loops) {
        object->set_visible(endVisibility);
        if (completionCallback) {
            Callback complete = completionCallback;
            complete(me);
            if (ticked != timer) return;
        }
        release();
    }
}

void FlxFlicker::stop() {
    if (timer) timer->cancel();
    if (object) object->set_visible(true);
    release();
}

void FlxFlicker::release() {
    auto me = self<FlxFlicker>();
    if (object) {
        auto found = boundObjects().find(object.get());
        if (found != boundObjects().end() && found->second == me) boundObjects().erase(found);
    }
    get__pool()->put(me);
}

void FlxFlicker::destroy() {
    object = nullptr;
    timer = nullptr;
    completionCallback = nullptr;
    progressCallback = nullptr;
}

}  // namespace zazovu::effects

using zazovu::effects::FlxFlicker;

RT_REGISTER(zazovu::effects::FlxFlicker, "zazovu.effects.FlxFlicker", rt::Object) {
    RT_FIELD(c, object);
    RT_FIELD(c, endVisibility);
    RT_FIELD(c, timer);
    RT_FIELD(c, completionCallback);
    RT_FIELD(c, progressCallback);
    RT_FIELD(c, duration);
    RT_FIELD(c, interval);
    c.staticProperty("_pool", static_cast<rt::Ref<zazovu::util::FlxPool<FlxFlicker>>*>(nullptr), &FlxFlicker::get__pool, nullptr);
    RT_STATIC_METHOD(c, flicker);
    RT_STATIC_METHOD(c, isFlickering);
    RT_STATIC_METHOD(c, stopFlickering);
    RT_METHOD(c, start);
    RT_METHOD(c, flickerProgress);
    RT_METHOD(c, stop);
    RT_METHOD(c, release);
    RT_METHOD(c, destroy);
}

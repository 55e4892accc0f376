#include "engine/util/FlxTimer.h"

#include <cmath>

#include "engine/util/FlxTimerManager.h"

namespace zazovu::util {

void FlxTimer::construct(rt::Ref<FlxTimerManager> manager_) { manager = manager_ ? manager_ : globalManager; }

void FlxTimer::destroy() { onComplete = nullptr; }

rt::Ref<FlxTimer> FlxTimer::start(rt::Float time_, Callback onComplete_, rt::Int loops_) {
    if (manager && !_inManager) {
        manager->add(self<FlxTimer>());
        _inManager = true;
    }
    time = std::fabs(time_);
    // Wrapping, as all int arithmetic here: the most negative count stays negative (endless).
    loops = loops_ < 0 ? rt::num::neg(loops_) : loops_;
    active = true;
    finished = false;
    onComplete = std::move(onComplete_);
    _timeCounter = 0;
    _loopsCounter = 0;
    return self<FlxTimer>();
}

rt::Ref<FlxTimer> FlxTimer::reset(rt::Float newTime) {
    if (newTime < 0) newTime = time;
    return start(newTime, onComplete, loops);
}

void FlxTimer::cancel() {
    finished = true;
    active = false;
    if (manager && _inManager) {
        manager->remove(self<FlxTimer>());
        _inManager = false;
    }
}

void FlxTimer::update(rt::Float elapsed) {
    _timeCounter += elapsed;
    while (_timeCounter >= time && active && !finished) {
        rt::Float before = _timeCounter;
        _timeCounter -= time;
        _loopsCounter = rt::num::add(_loopsCounter, 1);
        if (loops > 0 && _loopsCounter >= loops) finished = true;
        // A loop that takes no time off the counter (a time of 0, or one too small to
        // change it) would repeat for ever without end of loops: one loop per update then.
        if (loops <= 0 && _timeCounter == before) break;
    }
}

void FlxTimer::onLoopFinished() {
    if (finished) cancel();
    // A copy: the function may restart the timer with another function.
    if (onComplete) {
        Callback callback = onComplete;
        callback(self<FlxTimer>());
    }
}

}  // namespace zazovu::util

using zazovu::util::FlxTimer;
using zazovu::util::FlxTimerManager;

RT_REGISTER(zazovu::util::FlxTimer, "zazovu.util.FlxTimer", rt::Object) {
    RT_FIELD(c, manager);
    RT_FIELD(c, time);
    RT_FIELD(c, loops);
    RT_FIELD(c, active);
    RT_FIELD(c, finished);
    RT_FIELD(c, onComplete);
    RT_FIELD(c, _timeCounter);
    RT_FIELD(c, _loopsCounter);
    RT_FIELD(c, _inManager);
    RT_COMPUTED_GET(c, timeLeft);
    RT_COMPUTED_GET(c, elapsedTime);
    RT_COMPUTED_GET(c, loopsLeft);
    RT_COMPUTED_GET(c, elapsedLoops);
    RT_COMPUTED_GET(c, progress);
    RT_METHOD(c, start);
    RT_METHOD(c, reset);
    RT_METHOD(c, cancel);
    RT_METHOD(c, update);
    RT_METHOD(c, onLoopFinished);
    RT_METHOD(c, destroy);
    RT_METHOD(c, get_timeLeft);
    RT_METHOD(c, get_elapsedTime);
    RT_METHOD(c, get_loopsLeft);
    RT_METHOD(c, get_elapsedLoops);
    RT_METHOD(c, get_progress);
    RT_STATIC(c, globalManager);
    c.factory([](const std::vector<rt::Dynamic>& args) -> rt::Ref<rt::Object> {
        return rt::make<FlxTimer>(args.empty() ? nullptr : rt::fromDynamic<rt::Ref<FlxTimerManager>>(args[0]));
    });
}

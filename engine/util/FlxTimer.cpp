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
    c.field("manager", &FlxTimer::manager);
    c.field("time", &FlxTimer::time);
    c.field("loops", &FlxTimer::loops);
    c.field("active", &FlxTimer::active);
    c.field("finished", &FlxTimer::finished);
    c.field("onComplete", &FlxTimer::onComplete);
    c.field("_timeCounter", &FlxTimer::_timeCounter);
    c.field("_loopsCounter", &FlxTimer::_loopsCounter);
    c.field("_inManager", &FlxTimer::_inManager);
    c.computed("timeLeft", &FlxTimer::get_timeLeft);
    c.computed("elapsedTime", &FlxTimer::get_elapsedTime);
    c.computed("loopsLeft", &FlxTimer::get_loopsLeft);
    c.computed("elapsedLoops", &FlxTimer::get_elapsedLoops);
    c.computed("progress", &FlxTimer::get_progress);
    c.method("start", [](FlxTimer& t, const std::vector<rt::Dynamic>& args) {
        auto arg = [&](size_t i) { return i < args.size() ? args[i] : rt::Dynamic(); };
        rt::Float time = arg(0).isNull() ? 1.0 : arg(0).asFloat();
        rt::Int loops = arg(2).isNull() ? 1 : arg(2).asInt();
        return rt::toDynamic(t.start(time, rt::fromDynamic<FlxTimer::Callback>(arg(1)), loops));
    });
    c.method("reset", [](FlxTimer& t, const std::vector<rt::Dynamic>& args) {
        return rt::toDynamic(t.reset(args.empty() || args[0].isNull() ? -1 : args[0].asFloat()));
    });
    c.method("cancel", &FlxTimer::cancel);
    c.method("update", &FlxTimer::update);
    c.method("onLoopFinished", &FlxTimer::onLoopFinished);
    c.method("destroy", &FlxTimer::destroy);
    c.method("get_timeLeft", &FlxTimer::get_timeLeft);
    c.method("get_elapsedTime", &FlxTimer::get_elapsedTime);
    c.method("get_loopsLeft", &FlxTimer::get_loopsLeft);
    c.method("get_elapsedLoops", &FlxTimer::get_elapsedLoops);
    c.method("get_progress", &FlxTimer::get_progress);
    c.staticField("globalManager", &FlxTimer::globalManager);
    c.factory([](const std::vector<rt::Dynamic>& args) -> rt::Ref<rt::Object> {
        return rt::make<FlxTimer>(args.empty() ? nullptr : rt::fromDynamic<rt::Ref<FlxTimerManager>>(args[0]));
    });
}

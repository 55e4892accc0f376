#pragma once
#include <functional>

#include "engine/util/IFlxDestroyable.h"
#include "runtime/Num.h"
#include "runtime/Reflect.h"

namespace zazovu::util {

class FlxTimerManager;

// Counts game time handed to it by its manager; calls onComplete after each of `loops`
// loops of `time` seconds (0 loops: without end).
class FlxTimer : public rt::Object, public IFlxDestroyable {
    RT_CLASS(FlxTimer)
public:
    using Callback = std::function<void(rt::Ref<FlxTimer>)>;

    // The manager that timers made without one register with; set when the plugins are made.
    static inline rt::Ref<FlxTimerManager> globalManager;

    rt::Ref<FlxTimerManager> manager;
    rt::Float time = 0;
    rt::Int loops = 0;
    bool active = false;
    bool finished = false;
    Callback onComplete;
    rt::Float _timeCounter = 0;
    rt::Int _loopsCounter = 0;
    bool _inManager = false;

    // Without a manager the timer takes the global one as it is at this moment.
    void construct(rt::Ref<FlxTimerManager> manager = nullptr);

    void destroy() override;
    rt::Ref<FlxTimer> start(rt::Float time = 1.0, Callback onComplete = {}, rt::Int loops = 1);
    // A negative time keeps the current one.
    rt::Ref<FlxTimer> reset(rt::Float newTime = -1);
    void cancel();
    void update(rt::Float elapsed);
    void onLoopFinished();

    rt::Float get_timeLeft() const { return time - _timeCounter; }
    rt::Float get_elapsedTime() const { return _timeCounter; }
    rt::Int get_loopsLeft() const { return rt::num::sub(loops, _loopsCounter); }
    rt::Int get_elapsedLoops() const { return _loopsCounter; }
    rt::Float get_progress() const { return time > 0 ? _timeCounter / time : 0; }
};

}  // namespace zazovu::util

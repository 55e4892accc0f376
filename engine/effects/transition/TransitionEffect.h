#pragma once
#include <functional>

#include "engine/effects/transition/TransitionData.h"
#include "engine/group/FlxSpriteGroup.h"

namespace zazovu::effects::transition {

// The base of the transition effects (fade, tiles): a sprite group that knows the status it
// ends in and reports its finish once, through a timer, after a subclass has seen its end.
class TransitionEffect : public group::FlxSpriteGroup {
    RT_CLASS(TransitionEffect)
public:
    std::function<void()> finishCallback;
    bool finished = false;
    bool _started = false;
    rt::Int _endStatus = 0;
    rt::Float _finalDelayTime = 0;
    rt::Ref<TransitionData> _data;

    void construct(rt::Ref<TransitionData> data);

    void destroy() override;
    // Full after a start in, empty after any other start.
    virtual void start(rt::Int NewStatus);
    virtual void setStatus(rt::Int NewStatus);

    // Reports the finish at the timer manager's next update (after `_finalDelayTime`).
    void delayThenFinish();
    void onFinish();
};

}  // namespace zazovu::effects::transition

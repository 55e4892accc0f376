#pragma once
#include <functional>

#include "engine/FlxSubState.h"
#include "engine/effects/transition/TransitionData.h"

namespace zazovu::effects::transition {

class TransitionEffect;

// The sub-state a transitionable state opens over itself while a transition plays: it holds
// the one effect its data asks for and hands start, status and the finish callback to it.
class Transition : public FlxSubState {
    RT_CLASS(Transition)
public:
    rt::Ref<TransitionEffect> _effect;

    void construct(rt::Ref<TransitionData> data);

    // Advances the effect once a frame, through the group update like any member.
    void update(rt::Float elapsed) override;
    // May run more than once; the effect's callback is cleared so the state is never told.
    void destroy() override;

    void start(rt::Int NewStatus);
    void setStatus(rt::Int NewStatus);
    // The effect's callback; without an effect nothing is stored and null is given back.
    std::function<void()> get_finishCallback();
    std::function<void()> set_finishCallback(std::function<void()> callback);

    // The fade for "fade", the tiles for "tiles", null for any other type.
    static rt::Ref<TransitionEffect> createEffect(const rt::Ref<TransitionData>& data);
};

}  // namespace zazovu::effects::transition

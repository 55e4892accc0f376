#pragma once
#include "engine/group/FlxGroup.h"
#include "engine/util/FlxTypedSignal.h"

namespace zazovu {

class FlxSubState;

// One screen of the game: a group of engine objects, with at most one sub-state shown over
// it; sub-states open and close at a fixed point of the state's update (tryUpdate).
class FlxState : public group::FlxGroup {
    RT_CLASS(FlxState)
public:
    using SubStateSignal = util::FlxTypedSignal<void(rt::Ref<FlxSubState>)>;

    bool persistentUpdate = false;
    bool persistentDraw = true;
    bool destroySubStates = true;
    rt::Ref<FlxSubState> subState;
    rt::Ref<FlxSubState> _requestedSubState;
    bool _requestSubStateReset = false;
    rt::Ref<SubStateSignal> _subStateOpened;
    rt::Ref<SubStateSignal> _subStateClosed;

    void construct(rt::Int maxSize = 0);

    virtual void create();
    virtual void openSubState(rt::Ref<FlxSubState> subState);
    virtual void closeSubState();
    // Whether a switch away from this state may happen now.
    virtual bool switchTo(rt::Ref<FlxState> nextState);
    virtual void onResize(rt::Int width, rt::Int height);
    virtual rt::Int get_bgColor();
    virtual rt::Int set_bgColor(rt::Int value);

    void destroy() override;
    void draw() override;

    void resetSubState();
    // The per-frame entry: updates this state and the chain of sub-states below it.
    void tryUpdate(rt::Float elapsed);
    void onFocus() {}
    void onFocusLost() {}
    rt::Ref<SubStateSignal> get_subStateOpened();
    rt::Ref<SubStateSignal> get_subStateClosed();
};

}  // namespace zazovu

#pragma once
#include <functional>

#include "engine/FlxState.h"

namespace zazovu {

// A state shown over another (pause, game over, results): it fills its cameras with its own
// background colour before drawing, and knows the state that shows it so it can close itself.
class FlxSubState : public FlxState {
    RT_CLASS(FlxSubState)
public:
    std::function<void()> openCallback;
    std::function<void()> closeCallback;
    // The background sprite of tile rendering; the sprite class comes with the sprite subsystem,
    // until then tile rendering fills the cameras as blit rendering does.
    rt::Ref<FlxBasic> _bgSprite;
    // Weak: the parent owns its sub-state, and a sub-state kept for reopening may outlive it.
    rt::WeakRef<FlxState> _parentState;
    rt::Int _bgColor = 0;
    bool _created = false;

    void construct(rt::Int bgColor = 0);

    void draw() override;
    void destroy() override;
    rt::Int get_bgColor() override;
    rt::Int set_bgColor(rt::Int value) override;

    void close();
};

}  // namespace zazovu

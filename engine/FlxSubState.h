#pragma once
#include <functional>

#include "engine/FlxState.h"

namespace zazovu::system {
class FlxBGSprite;
}

namespace zazovu {

// A state shown over another (pause, game over, results): it fills its cameras with its own
// background colour before drawing, and knows the state that shows it so it can close itself.
class FlxSubState : public FlxState {
    RT_CLASS(FlxSubState)
public:
    std::function<void()> openCallback;
    std::function<void()> closeCallback;
    // The background of tile rendering: made when the sub-state is, in tile mode only; its one
    // pixel holds the background colour.
    rt::Ref<system::FlxBGSprite> _bgSprite;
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

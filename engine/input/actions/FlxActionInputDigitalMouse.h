#pragma once
#include "engine/input/actions/FlxActionInput.h"

namespace zazovu::input::actions {

// A mouse button (-1 left, -2 middle, -3 right), read live from the mouse's frame state.
class FlxActionInputDigitalMouse : public FlxActionInputDigital {
    RT_CLASS(FlxActionInputDigitalMouse)
public:
    void construct(rt::Int buttonID, rt::Int triggerState) {
        FlxActionInputDigital::construct(FlxInputDevice::MOUSE, buttonID, triggerState);
    }
    bool check(const rt::Ref<FlxAction>& action) override;
};

}  // namespace zazovu::input::actions

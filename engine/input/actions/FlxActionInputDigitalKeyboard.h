#pragma once
#include "engine/input/actions/FlxActionInput.h"

namespace zazovu::input::actions {

// A keyboard key (or ANY, NONE), read live from the keyboard's frame state.
class FlxActionInputDigitalKeyboard : public FlxActionInputDigital {
    RT_CLASS(FlxActionInputDigitalKeyboard)
public:
    void construct(rt::Int key, rt::Int triggerState) { FlxActionInputDigital::construct(FlxInputDevice::KEYBOARD, key, triggerState); }
    bool check(const rt::Ref<FlxAction>& action) override;
};

}  // namespace zazovu::input::actions

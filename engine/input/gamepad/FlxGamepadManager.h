#pragma once
#include "engine/input/IFlxInputManager.h"
#include "runtime/Reflect.h"

namespace zazovu::input::gamepad {

// The gamepad input manager (FlxG.gamepads). For now it only counts the calls the frame loop makes, so the loop can be checked.
class FlxGamepadManager : public rt::Object, public IFlxInputManager {
    RT_CLASS(FlxGamepadManager)
public:
    bool enabled = true;
    rt::Int updates = 0;
    rt::Int resets = 0;
    bool focused = true;

    void construct() {}
    void destroy() override {}
    void reset() override { resets = rt::num::add(resets, 1); }
    void update() override { updates = rt::num::add(updates, 1); }
    void onFocus() override { focused = true; }
    void onFocusLost() override { focused = false; }
};

}  // namespace zazovu::input::gamepad

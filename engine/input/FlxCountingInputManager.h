#pragma once
#include "engine/input/IFlxInputManager.h"
#include "runtime/Reflect.h"

namespace zazovu::input {

// The least input manager: it only counts the calls the frame loop makes, so the loop can be
// checked.
class FlxCountingInputManager : public rt::Object, public IFlxInputManager {
    RT_CLASS(FlxCountingInputManager)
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

}  // namespace zazovu::input

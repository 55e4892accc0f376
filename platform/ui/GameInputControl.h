#pragma once
// One control of a game controller (an axis or a button) with its current value: sticks from
// -1 to 1 (up and left negative), triggers from 0 to 1, buttons 0 or 1.
#include "runtime/Reflect.h"

namespace platform::ui {

class GameInputDevice;

class GameInputControl : public rt::Object {
    RT_CLASS(GameInputControl)
public:
    rt::Int index = 0;

    void construct(const rt::Ref<GameInputDevice>& owner, rt::Int controlIndex);
    // The value the platform last saw; 0 while the device is disabled.
    double get_value() const;

private:
    // The device owns its controls; a control kept past its device reads 0.
    rt::WeakRef<GameInputDevice> device_;
};

}  // namespace platform::ui

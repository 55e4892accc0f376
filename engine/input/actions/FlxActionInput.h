#pragma once
#include "engine/input/FlxInputState.h"
#include "engine/input/actions/FlxInputDevice.h"
#include "engine/util/IFlxDestroyable.h"
#include "runtime/Reflect.h"

namespace zazovu::input::actions {

class FlxAction;

// One source tied to one trigger state: a key, a button, a wheel direction, a stick, the mouse,
// or any pressable object. The action that lists it updates it, then asks it, once per frame.
class FlxActionInput : public rt::Object, public util::IFlxDestroyable {
    RT_CLASS(FlxActionInput)
public:
    FlxInputType type = FlxInputType::DIGITAL;
    FlxInputDevice device = FlxInputDevice::UNKNOWN;
    rt::Int deviceID = FlxInputDeviceID::FIRST_ACTIVE;
    bool destroyed = false;
    rt::Int inputID = 0;
    rt::Int trigger = FlxInputState::RELEASED;

    void construct(FlxInputType inputType, FlxInputDevice inputDevice, rt::Int id, rt::Int triggerState,
                   rt::Int deviceIndex = FlxInputDeviceID::FIRST_ACTIVE) {
        type = inputType;
        device = inputDevice;
        inputID = id;
        trigger = triggerState;
        deviceID = deviceIndex;
        destroyed = false;
    }

    virtual void update() {}
    // Only marks the input; the owning action drops it at its next fresh evaluation.
    void destroy() override { destroyed = true; }
    virtual bool check(const rt::Ref<FlxAction>& action);

    // Whether the state satisfies the trigger: PRESSED also on the tick of the press, RELEASED
    // also on the tick of the release; a trigger outside -1..2 never.
    static bool compareState(rt::Int trigger, rt::Int state);
};

// A digital input: fires or not.
class FlxActionInputDigital : public FlxActionInput {
    RT_CLASS(FlxActionInputDigital)
public:
    void construct(FlxInputDevice inputDevice, rt::Int id, rt::Int triggerState, rt::Int deviceIndex = FlxInputDeviceID::FIRST_ACTIVE) {
        FlxActionInput::construct(FlxInputType::DIGITAL, inputDevice, id, triggerState, deviceIndex);
    }
};

}  // namespace zazovu::input::actions

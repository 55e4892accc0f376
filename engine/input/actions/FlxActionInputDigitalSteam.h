#pragma once
#include "engine/input/FlxInput.h"
#include "engine/input/actions/FlxActionInput.h"

namespace zazovu::input::actions {

// A digital Steam action on one controller (or the first active one), mirrored into a state of
// its own at each evaluation.
class FlxActionInputDigitalSteam : public FlxActionInputDigital {
    RT_CLASS(FlxActionInputDigitalSteam)
public:
    rt::Ref<FlxInput> steamInput;

    void construct(rt::Int actionHandle, rt::Int triggerState, rt::Int deviceHandle = FlxInputDeviceID::FIRST_ACTIVE);
    void update() override;
    bool check(const rt::Ref<FlxAction>& action) override;
    bool getSteamControllerData(rt::Int controllerHandle);
    // Marks the input and lets its state go; later updates and checks answer released.
    void destroy() override;
};

}  // namespace zazovu::input::actions

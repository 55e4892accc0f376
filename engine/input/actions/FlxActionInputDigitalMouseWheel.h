#pragma once
#include "engine/input/FlxInput.h"
#include "engine/input/actions/FlxActionInput.h"

namespace zazovu::input::actions {

// One direction of the mouse wheel, sampled into a state of its own at each evaluation.
class FlxActionInputDigitalMouseWheel : public FlxActionInputDigital {
    RT_CLASS(FlxActionInputDigitalMouseWheel)
public:
    rt::Ref<FlxInput> input;
    rt::Int sign = 1;

    void construct(bool positive, rt::Int triggerState);
    void update() override;
    bool check(const rt::Ref<FlxAction>& action) override;
};

}  // namespace zazovu::input::actions

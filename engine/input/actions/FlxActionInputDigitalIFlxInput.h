#pragma once
#include "engine/input/IFlxInput.h"
#include "engine/input/actions/FlxActionInput.h"

namespace zazovu::input::actions {

// Any pressable object, read live; the object is not owned and is let go by destroy.
class FlxActionInputDigitalIFlxInput : public FlxActionInputDigital {
    RT_CLASS(FlxActionInputDigitalIFlxInput)
public:
    rt::Ref<rt::Object> input;  // an object that is an IFlxInput

    void construct(const rt::Ref<rt::Object>& pressable, rt::Int triggerState);
    bool check(const rt::Ref<FlxAction>& action) override;
    void destroy() override;
};

}  // namespace zazovu::input::actions

#pragma once
#include "engine/input/FlxInput.h"
#include "engine/input/actions/FlxActionInput.h"

namespace zazovu::input::actions {

// An analog input: two values a frame, each with a moved flag pressed while it is not 0. It
// fires by its trigger on the flags of its axis and hands its values to the asking action.
class FlxActionInputAnalog : public FlxActionInput {
    RT_CLASS(FlxActionInputAnalog)
public:
    static inline bool A_X = true;
    static inline bool A_Y = false;

    rt::Int axis = FlxAnalogAxis::EITHER;
    rt::Float x = 0;
    rt::Float y = 0;
    rt::Ref<FlxInput> xMoved;
    rt::Ref<FlxInput> yMoved;

    void construct(FlxInputDevice inputDevice, rt::Int id, rt::Int triggerState, rt::Int axisCode = FlxAnalogAxis::EITHER,
                   rt::Int deviceIndex = FlxInputDeviceID::FIRST_ACTIVE);

    bool check(const rt::Ref<FlxAction>& action) override;
    bool checkAxis(bool isX, rt::Int state);
    // New values: a flag is pressed for a value other than 0 (not-a-number included, -0 not).
    virtual void updateValues(rt::Float newX, rt::Float newY);

    rt::Float get_x() const { return x; }
    rt::Float get_y() const { return y; }
};

}  // namespace zazovu::input::actions

#pragma once
#include "runtime/Reflect.h"

namespace zazovu::input::gamepad {

// One analog stick: the raw axes of its x and y.
class FlxGamepadAnalogStick : public rt::Object {
    RT_CLASS(FlxGamepadAnalogStick)
public:
    rt::Int x = -1;
    rt::Int y = -1;

    void construct(rt::Int xAxis = -1, rt::Int yAxis = -1) {
        x = xAxis;
        y = yAxis;
    }
};

// Logical inputs (FlxGamepadInputID) to the raw buttons and axes of the platform's game
// controller layout. Raw buttons: A, B, X, Y, BACK, GUIDE, START, the two stick clicks, the two
// shoulders, the four directions of the pad (0 to 14), the two trigger buttons (15, 16) and
// the four digital directions of each stick (17 to 20 left, 21 to 24 right, in the order up,
// right, down, left). Raw axes: left x and y, right x and y, left and right trigger (0 to 5).
class FlxGamepadMapping : public rt::Object {
    RT_CLASS(FlxGamepadMapping)
public:
    static constexpr rt::Int BUTTON_COUNT = 25;
    static constexpr rt::Int AXIS_COUNT = 6;

    rt::Ref<FlxGamepadAnalogStick> leftStick;
    rt::Ref<FlxGamepadAnalogStick> rightStick;

    void construct();

    // The raw button of a logical button id; -1 when the layout has none.
    virtual rt::Int getRawID(rt::Int id);
    // The raw axis of a logical trigger or pointer id; -1 when the layout has none.
    virtual rt::Int getRawAxisID(rt::Int id);
    // The left stick for LEFT_ANALOG_STICK, the right one for RIGHT_ANALOG_STICK, else null.
    rt::Ref<FlxGamepadAnalogStick> getAnalogStick(rt::Int id);
};

}  // namespace zazovu::input::gamepad

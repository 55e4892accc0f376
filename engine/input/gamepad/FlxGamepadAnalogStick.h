#pragma once
#include "engine/input/gamepad/FlxAnalogToDigitalMode.h"
#include "runtime/Reflect.h"

namespace zazovu::input::gamepad {

// One analog stick of a controller model: its two raw axes, the raw ids of the buttons its four
// directions press when read as digital (-1: none), and how far it must be pushed for that.
class FlxGamepadAnalogStick : public rt::Object {
    RT_CLASS(FlxGamepadAnalogStick)
public:
    rt::Int x = 0;
    rt::Int y = 0;
    rt::Int rawUp = -1;     // pushed up: negative y
    rt::Int rawDown = -1;   // positive y
    rt::Int rawLeft = -1;   // negative x
    rt::Int rawRight = -1;  // positive x
    rt::Float digitalThreshold = 0.5;
    FlxAnalogToDigitalMode mode = FlxAnalogToDigitalMode::BOTH;

    // `settings` is null or a record with any of "up", "down", "left", "right", "threshold" and
    // "mode"; a field that is absent or null keeps its default.
    void construct(rt::Int xAxis, rt::Int yAxis, const rt::Dynamic& settings = {});
    std::string toString() override;
};

}  // namespace zazovu::input::gamepad

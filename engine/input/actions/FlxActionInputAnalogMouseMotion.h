#pragma once
#include "engine/input/actions/FlxActionInputAnalog.h"

namespace zazovu::input::actions {

// The mouse's movement since the previous evaluation, in units of `pixelsPerUnit` pixels, with
// values below the dead zone taken as 0.
class FlxActionInputAnalogMouseMotion : public FlxActionInputAnalog {
    RT_CLASS(FlxActionInputAnalogMouseMotion)
public:
    rt::Float lastX = 0;
    rt::Float lastY = 0;
    rt::Int pixelsPerUnit = 10;
    rt::Float deadZone = 0.1;
    bool invertX = false;
    bool invertY = false;

    // A pixels-per-unit of 0 or less becomes 1.
    void construct(rt::Int triggerState, rt::Int axisCode = FlxAnalogAxis::EITHER, rt::Int unitPixels = 10, rt::Float zone = 0.1,
                   bool invertYAxis = false, bool invertXAxis = false);
    void update() override;
    void updateXYPosition(rt::Float mouseX, rt::Float mouseY);
};

}  // namespace zazovu::input::actions
